// Moving a save from one device to another the way a player does it, against the local game
// server: the code typed at the title of the new device, the restart there, and the old
// device refused from then on, with neither save lost.
#include <filesystem>

#include "engine/io/textfile.h"
#include "online/net_requests.h"
#include "tests/hub/hub_fixture.h"
#include "tests/support/server_process.h"

namespace game::testing {
namespace {

class TransferFlow : public HubTest {
protected:
    void SetUp() override {
        old_sink = set_endgame_sink([this](const std::string& t) { endings.push_back(t); });
        for (std::string* d : {&device_a, &device_b}) {
            char tmpl[] = "/tmp/stairduel-device-XXXXXX";
            if (char* p = ::mkdtemp(tmpl)) *d = p;
        }
        server = std::make_unique<ServerProcess>();
        ASSERT_TRUE(server->start()) << server->error();
        net_set_servers(server->base_url(), server->base_url());
    }
    void TearDown() override {
        g.reset();
        set_endgame_sink(std::move(old_sink));
        eng::http_cancel_all();
        net_reset_servers();
        set_save_dir("");
        std::error_code ec;
        for (const std::string& d : {device_a, device_b}) std::filesystem::remove_all(d, ec);
        server.reset();
    }
    // Opens the app on a device and waits at the title's menu, the start-up requests done.
    ui_logo* launch(const std::string& device) {
        g.reset();
        eng::http_cancel_all();
        set_save_dir(device);
        global = Globals{};
        global.IOS_CHECK = -1;
        // A player who has read the privacy notice and seen the hub's tour.
        SC_INI_W(kSaveSection, "privacy", 1);
        SC_INI_W(kSaveSection, "g_guide_r", 1);
        g = std::make_unique<GameHarness>(seed(5));
        g->step();
        g->tap(360, 640);
        g->tap(360, 640);
        g->step(125);
        g->tap(360, 640);
        ui_logo* t = g->first<ui_logo>();
        EXPECT_TRUE(run_until([&] { return t && t->pp == kLogoMenu; }, 20));
        EXPECT_TRUE(until_requests_settle());
        close_boxes();
        g->step(2);
        return t;
    }
    // The start button: the token check, then the hub unless the check stopped the game.
    net* press_start() {
        g->tap(kLogoStartX, kLogoButtonY);
        net* n = net_find();
        EXPECT_TRUE(run_until([&] { return n->tokenisok == 1 || n->gameend == 1; }, 20));
        return n;
    }
    std::unique_ptr<ServerProcess> server;
    std::string device_a, device_b;
    std::vector<std::string> endings;
    EndSink old_sink;
};

TEST_F(TransferFlow, TheCodeMovesTheSaveAndOnlyTheOldDeviceIsStoppedAfterwards) {
    // Device A: a new player who plays a little and uploads.
    launch(device_a);
    net* a = press_start();
    ASSERT_EQ(a->tokenisok, 1);
    const std::string account = a->d_net_id;
    ASSERT_FALSE(account.empty());
    for (int k = 0; k < 40; ++k) SC_INI_W(kSaveSection, "progress_" + std::to_string(k), k * 7);
    net_save(*a);
    ASSERT_TRUE(run_until([&] { return a->saveup_now >= 2; }));
    const std::string code = server->issue_transfer_code(account);
    ASSERT_FALSE(code.empty());

    // Device B: the code at the title's transfer button.
    launch(device_b);
    g->tap(kLogoTransferX, kLogoButtonY);
    ASSERT_NE(g->prompt(), nullptr);
    g->answer_prompt(code);
    ASSERT_TRUE(run_until([&] { return box_text() == "继承成功,重启游戏即可"; }, 20));
    EXPECT_EQ(net_find()->gameend, 1);
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "d_net_id", ""), account);
    EXPECT_EQ(SC_INI_R(kSaveSection, "progress_39", 0), 39 * 7);

    // B's next start runs on A's save and takes the account over.
    launch(device_b);
    net* b = press_start();
    EXPECT_EQ(b->tokenisok, 1);
    EXPECT_EQ(b->gameend, 0);
    EXPECT_EQ(b->d_net_id, account);
    ASSERT_TRUE(g->step_until([&] { return g->world().room() == kHubRoom; }, 30));

    // A is refused now, and its own save is still there, untouched.
    launch(device_a);
    net* old = press_start();
    EXPECT_EQ(old->gameend, 1);
    EXPECT_EQ(box_text(), "游戏数据已过期\n已在其他设备登录游戏\n请使用最后继承的设备进行游戏");
    // Closing the message closes the app: nothing more is played or saved on the old device.
    const std::size_t ended = endings.size();
    close_boxes();
    g->step(3);
    EXPECT_GT(endings.size(), ended);
    EXPECT_EQ(global.OFF_GAME, 1);
    EXPECT_EQ(Pload(kSaveFile), 1);
    for (int k = 0; k < 40; ++k) EXPECT_EQ(SC_INI_R(kSaveSection, "progress_" + std::to_string(k), -1), k * 7);
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "d_net_id", ""), account);
}

}  // namespace
}  // namespace game::testing
