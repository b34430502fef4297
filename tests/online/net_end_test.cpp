// Game-end states, the answers of boxes opened in the client's name, and platform answers.
#include "core/run_values.h"
#include "engine/app/app.h"
#include "online/net_end.h"
#include "tests/online/client_fixture.h"

namespace game::testing {
namespace {

class EndTest : public ClientTest {
protected:
    net* n = nullptr;
    void SetUp() override {
        ClientTest::SetUp();
        net_set_servers("http://127.0.0.1:9/", "http://127.0.0.1:9/");
        returning_player();
        n = start();
        net_close_boxes();
        // The run values' holder, as the app controller makes it.
        if (!eng::exists<sys_ban>()) g->world().create<sys_ban>(0, 0);
    }
    // The player answers a box opened in the client's name with this callback id.
    void answer_callback(double id, double choice) {
        ui_info* box = s_call_info(1, "question");
        box->myid = n->id();
        box->my_back_id = id;
        answer(box, choice);
        g->step();
    }
};

TEST_F(EndTest, AFatalBoxEndsTheAppOnceClosedAndPagesOpenFirst) {
    struct Case {
        double state;
        eng::Value page0, page3;
        const char* opened;   // "" none
        double state_after;
    };
    const Case cases[] = {
        {1, 0, 0, "", 1},
        {9, 0, 0, "", 9},
        {2, "https://update.invalid/", 0, "https://update.invalid/", 0},
        {2, 0, 0, "", 0},                                     // no page text: nothing opens
        {4, 0, "https://get.invalid/", "https://get.invalid/", 0},
        {4, 0, "short", "", 0},                               // 5 characters or fewer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        TearDown();
        SetUp();
        n->up_url.set(0, c.page0);
        n->up_url.set(3, c.page3);
        ui_info* box = s_call_info(0, "fatal");
        n->call_die = box->id();
        n->gameend = c.state;
        g->step(3);
        EXPECT_EQ(global.OFF_GAME, 0);   // the game goes on under the box
        size_t before = eng::urls_asked().size();
        eng::instance_destroy(*box);
        g->step();
        EXPECT_EQ(global.OFF_GAME, 1);
        EXPECT_EQ(n->gameend, c.state_after);
        if (*c.opened) {
            ASSERT_EQ(eng::urls_asked().size(), before + 1);
            EXPECT_EQ(eng::urls_asked().back(), c.opened);
        } else {
            EXPECT_EQ(eng::urls_asked().size(), before);
        }
    }
}

// A page named by the server reaches the browser only as a web address.
TEST(PageAddresses, OnlyWebAddressesReachTheBrowser) {
    const struct {
        const char* url;
        bool handed_on;
    } cases[] = {
        {"https://example.invalid/update", true},
        {"http://example.invalid/a?b=1&c=%20", true},
        {"file:///home/player/.config", false},
        {"javascript:alert(1)", false},
        {"HTTPS://example.invalid", false},
        {"", false},
        {"https://example.invalid/a b", false},   // a space would split the address
        {"https://example.invalid/\n--flag", false},
        {"https://example.invalid/\x01", false},
        {"https://example.invalid/\x7f", false},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::web_address(c.url), c.handed_on) << c.url;
    EXPECT_FALSE(eng::web_address("https://example.invalid/" + std::string(3000, 'a')));
}

TEST_F(EndTest, ACallbackIsHandledOnceAndUnknownOnesAreDropped) {
    answer_callback(77, 1);
    EXPECT_EQ(n->call_id, -1);
    EXPECT_EQ(n->call_c_id, -1);
    const size_t before = endings.size();
    answer_callback(20, 2);   // Cancel on the quit question
    EXPECT_EQ(endings.size(), before);
    answer_callback(20, 1);
    ASSERT_EQ(endings.size(), before + 1);
    EXPECT_EQ(endings.back(), "退出游戏");
    EXPECT_EQ(global.OFF_GAME, 0);   // the player's own exit is not a forced end
}

TEST_F(EndTest, TheTimeStarSkipPaysItsRisingCost) {
    struct Case {
        double picked, skips;
        double picked_after, skips_after;
    };
    const Case cases[] = {
        {11, 0, 0, 1},    // 2^0 + 10
        {10, 0, 10, 0},   // one short: nothing happens
        {50, 3, 32, 4},   // 2^3 + 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked);
        TearDown();
        SetUp();
        global.GAME_SPEED = 1;
        set_v2s(10, c.picked);
        set_v2s(122, c.skips);
        answer_callback(40, 1);
        EXPECT_EQ(get_v2s(10), c.picked_after);
        EXPECT_EQ(get_v2s(122), c.skips_after);
        EXPECT_EQ(global.GAME_SPEED, c.picked_after == c.picked ? 1 : 0.05);
    }
}

TEST_F(EndTest, ARegistrationRetryAndAConfigurationRetrySendAgainBehindABusyBox) {
    n->db_ok = 1;
    n->timeini = 1;
    answer_callback(12, 1);
    EXPECT_EQ(busy_open(), 1);
    EXPECT_GE(n->Time, 0);
    net_close_boxes();
    n->d_net_id = "";
    answer_callback(9, 1);
    EXPECT_EQ(busy_open(), 1);
    EXPECT_GE(n->initial, 0);
}

TEST_F(EndTest, PlatformAnswers) {
    global.SDK_LOGIN = 0;  // the title marks a login in flight at start
    auto social = [&](const char* type, eng::Value code) {
        eng::AsyncEvent e;
        e.kind = eng::AsyncKind::social;
        e["type"] = eng::Value(type);
        e["code"] = code;
        g->world().post_async(std::move(e));
        g->step();
    };
    social("LOGIN", "0");
    EXPECT_EQ(global.SDK_LOGIN, 0);
    EXPECT_NE(box_with("登录失败,请重试"), nullptr);
    social("LOGIN", 1);
    EXPECT_EQ(global.SDK_LOGIN, 1);
    // Within ten steps of a paid offer every platform answer is ignored.
    global.SDK_LOGIN = 0;
    social("AD", "code:3");
    EXPECT_GT(n->ad_time, 0);
    social("LOGIN", "1");
    EXPECT_EQ(global.SDK_LOGIN, 0);
    g->step(10);
    social("LOGIN", "1");
    EXPECT_EQ(global.SDK_LOGIN, 1);
}

TEST_F(EndTest, TheDesktopLoginAnswersSuccess) {
    sdk_login();
    g->step();
    EXPECT_EQ(global.SDK_LOGIN, 1);
}

TEST_F(EndTest, ThePlayerBlockReadsTheSaveFileAsItIs) {
    EXPECT_EQ(get_str_playernfo(),
              "以下是你的个人信息\n名字:老玩家\n游戏ID:10001\n(如果没有别的备份建议截图保存)");
    TearDown();
    SetUp();
    std::remove(save_path(kSaveFile).c_str());
    EXPECT_EQ(get_str_playernfo(), "以下是你的个人信息\n名字:null\n游戏ID:null\n(如果没有别的备份建议截图保存)");
}

}  // namespace
}  // namespace game::testing
