// The settings screen's rename, from the question to the server's answer: the free first
// rename, the paid one taken only when the server accepts, the word filter and the length.
#include <algorithm>
#include <fstream>

#include "core/data_dir.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "growth/wallet.h"
#include "hub/ui_setting.h"
#include "tests/online/client_fixture.h"

namespace game::testing {
namespace {

class SettingsRename : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        client = online();
        screen = eng::instance_create<ui_setting>(0, 0);
        ASSERT_TRUE(run_until(*g, [&] { return screen->image_alpha >= 1; }));
    }
    // The player asks, says OK and types `name`.
    void rename(const std::string& name) {
        screen->call_id = 1;   // the question's answer: OK
        screen->call_c_id = 1;
        g->step();
        ASSERT_NE(g->prompt(), nullptr);
        g->answer_prompt(name);
        g->step(2);
    }
    void server_says(const std::string& code) {
        peer.on("submit", [code](const httplib::Request& q) {
            const std::string r = q.get_param_value("random");
            return Reply{200, FakePeer::signed_reply(r, "\"code\":\"" + code + "\"", {r, "1704067200"})};
        });
    }
    // The first word of the shipped list, so no word needs writing down here.
    static std::string listed_word() {
        std::ifstream in(data_dir() + "/mgc.txt");
        std::string w;
        std::getline(in, w);
        if (!w.empty() && w.back() == '\r') w.pop_back();
        return w;
    }
    net* client = nullptr;
    ui_setting* screen = nullptr;
};

TEST_F(SettingsRename, TheFirstRenameIsFreeAndTheSecondCostsFiveHundredOnlyWhenAccepted) {
    SC_INI_W(kSaveSection, "d_star", 800);   // the wallet as the save and the run values hold it
    set_v2s(51, 800);
    server_says("ok");
    rename("新的 名字");
    ASSERT_TRUE(answered(client, client->putname));
    EXPECT_EQ(client->put_name_str, "新的名字");
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "d_name", ""), "新的名字");
    EXPECT_EQ(SC_INI_R(kSaveSection, "name_first", 0), 1);
    EXPECT_EQ(get_v2s(51), 800);
    EXPECT_EQ(screen->name_str, "名字:新的名字");
    net_close_boxes();

    server_says("taken");
    rename("第二个名字");
    ASSERT_TRUE(answered(client, client->putname));
    EXPECT_NE(box_with("改名失败\n已有重名或其他异常"), nullptr);
    EXPECT_EQ(get_v2s(51), 800);
    EXPECT_EQ(screen->name_str, "名字:新的名字");
    net_close_boxes();

    server_says("ok");
    rename("第三个名字");
    ASSERT_TRUE(answered(client, client->putname));
    EXPECT_EQ(get_v2s(51), 300);
    EXPECT_EQ(screen->name_str, "名字:第三个名字");
}

TEST_F(SettingsRename, ShortOrFilteredNamesAreNeverSent) {
    const std::string word = listed_word();
    ASSERT_FALSE(word.empty());
    struct Case {
        std::string typed, message;
    };
    const Case cases[] = {
        {"阿明", "当前名字长度过短"},
        {"我是" + word, "当前名字包含敏感词"},
        {"星*星", "当前名字包含敏感词"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const double before = client->putname;
        rename(c.typed);
        EXPECT_EQ(client->putname, before);
        ASSERT_NE(g->prompt(), nullptr);
        EXPECT_TRUE(g->prompt()->message);
        EXPECT_EQ(g->prompt()->caption, c.message);
        EXPECT_EQ(global.G_TAPING, 0);
        g->answer_prompt("");
        g->step();
    }
}

}  // namespace
}  // namespace game::testing
