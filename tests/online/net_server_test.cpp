// The client against the local game server, started as its own process on a free port.
#include "engine/io/textfile.h"
#include "online/net_requests.h"
#include "online/net_sign.h"
#include "tests/online/client_fixture.h"
#include "tests/support/server_process.h"

namespace game::testing {
namespace {

class ServerTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // The server's content with one gift code of our own.
        ServerProcessOptions options;
        options.config_path = save->dir() + "/server_config.json";
        eng::write_text_file(options.config_path,
                             R"({"notice": "&6003&hello", "gifts": {"STAIRDUEL": {"details": "t", "item": [1, 10]}}})");
        server = std::make_unique<ServerProcess>(options);
        ASSERT_TRUE(server->start()) << server->error();
        net_set_servers(server->base_url(), server->base_url());
    }
    void TearDown() override {
        ClientTest::TearDown();
        server.reset();
    }
    // A save long enough to be uploaded.
    static void fill_save() {
        for (int i = 0; i < 40; ++i) SC_INI_W(kSaveSection, "key_" + std::to_string(i), i * 1000.5);
    }
    net* registered() {
        net* n = start();
        EXPECT_TRUE(run_until(*g, [&] { return n->db_ok == 1 && n->get_net_data == 1 && busy_open() == 0; }));
        net_get_token(*n);
        EXPECT_TRUE(run_until(*g, [&] { return n->tokenisok == 1; }));
        net_close_boxes();
        return n;
    }
    std::unique_ptr<ServerProcess> server;
};

TEST_F(ServerTest, ANewPlayerRegistersGetsTheConfigurationAndPassesTheTokenCheck) {
    net* n = start();
    ASSERT_TRUE(run_until(*g, [&] { return n->db_ok == 1 && n->get_net_data == 1 && busy_open() == 0; }));
    EXPECT_FALSE(n->d_net_id.empty());
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "d_net_id", ""), n->d_net_id);
    EXPECT_EQ(n->timeini, 1);
    EXPECT_EQ(n->netisok, 1);
    EXPECT_NE(n->Notice, "");
    EXPECT_EQ(n->gameend, 0);
    net_get_token(*n);
    ASSERT_TRUE(run_until(*g, [&] { return n->tokenisok == 1; }));
    EXPECT_EQ(n->netisok, 1);
    EXPECT_EQ(s_netisok(), 1);
    EXPECT_EQ(busy_open(), 0);
    EXPECT_EQ(box_containing("通信验证失败"), nullptr);
}

TEST_F(ServerTest, AReturningPlayerStartsAgainUnderTheSameId) {
    net* first = registered();
    std::string id = first->d_net_id;
    eng::instance_destroy(*first);
    g->step();
    net* again = start();   // the next launch on the same save
    EXPECT_EQ(again->db_ok, 1);
    EXPECT_EQ(busy_open(), 1);
    ASSERT_TRUE(run_until(*g, [&] { return again->get_net_data == 1; }));
    EXPECT_EQ(again->d_net_id, id);
    EXPECT_EQ(again->initial, -1);   // no registration
    net_get_token(*again);
    ASSERT_TRUE(run_until(*g, [&] { return again->tokenisok == 1; }));
    EXPECT_EQ(again->gameend, 0);
}

TEST_F(ServerTest, RegisteringAgainFromTheSameDeviceKeepsTheAccount) {
    net* n = start();
    ASSERT_TRUE(run_until(*g, [&] { return n->db_ok == 1 && n->get_net_data == 1 && busy_open() == 0; }));
    const std::string id = n->d_net_id;
    ASSERT_FALSE(id.empty());
    // The silent retry, sent when the first answer was slow, is answered after it was stored.
    net_initial_hide(*n);
    ASSERT_TRUE(answered(n, n->initial_hide));
    EXPECT_EQ(n->d_net_id, id);
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "d_net_id", ""), id);

    // The app closed before the answer was stored: the next launch registers again.
    eng::instance_destroy(*n);
    g->step();
    SC_INI_STR_W(kSaveSection, "d_net_id", "");
    net* again = start();
    ASSERT_TRUE(run_until(*g, [&] { return again->db_ok == 1; }));
    EXPECT_EQ(again->d_net_id, id);
    eng::instance_destroy(*again);
    g->step();
    net_close_boxes();

    // Another device (a save of its own) is another player.
    {
        TempSave other;
        Pfirst();
        net* stranger = start();
        ASSERT_TRUE(run_until(*g, [&] { return stranger->db_ok == 1; }));
        EXPECT_FALSE(stranger->d_net_id.empty());
        EXPECT_NE(stranger->d_net_id, id);
        eng::instance_destroy(*stranger);
        g->step();
    }
}

TEST_F(ServerTest, UploadRenameFlagAndGiftCodes) {
    net* n = registered();
    fill_save();
    net_save(*n);
    ASSERT_TRUE(run_until(*g, [&] { return n->saveup_now >= 2; }));
    EXPECT_GT(SC_INI_R(kSaveSection, "savetime", 0), 0);

    net_put_name(*n, "一个很长的新名字超过十个字");
    ASSERT_TRUE(answered(n, n->putname));
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "d_name", ""), "一个很长的新名字超过");
    EXPECT_EQ(SC_INI_R(kSaveSection, "name_first", 0), 1);

    net_change_flag(*n, 101002003, std::string("签名 & 内容"));
    ASSERT_TRUE(answered(n, n->putflag));
    EXPECT_EQ(SC_INI_R(kSaveSection, "flag_id", 0), 101002003);
    EXPECT_EQ(n->gameend, 0);

    const char* replies[][2] = {{"STAIRDUEL", "正确的暗号!"},
                                {"STAIRDUEL", "您的暗号已经被使用过啦"},
                                {"没有这个暗号", "您的暗号有误\n请输入正确的暗号"}};
    for (auto& [code, text] : replies) {
        SCOPED_TRACE(code);
        net_close_boxes();
        net_get_gift(*n, code);
        ASSERT_TRUE(run_until(*g, [&] { return box_with(text) != nullptr; }));
    }
    EXPECT_EQ(box_containing("通信验证失败"), nullptr);
}

TEST_F(ServerTest, ATransferCodeIsCheckedByTheServer) {
    net* n = registered();
    fill_save();
    net_save(*n);
    ASSERT_TRUE(run_until(*g, [&] { return n->saveup_now >= 2; }));
    net_set_self(*n, "WRONGCODE");
    ASSERT_TRUE(run_until(*g, [&] { return box_with("继承码有误，请联系群主") != nullptr; }));
    std::string code = server->issue_transfer_code(n->d_net_id);
    ASSERT_FALSE(code.empty());
    net_close_boxes();
    net_set_self(*n, code);
    ASSERT_TRUE(answered(n, n->getself));
    EXPECT_EQ(busy_open(), 0);
    EXPECT_EQ(box_with("继承码有误，请联系群主"), nullptr);
    EXPECT_EQ(box_containing("通信验证失败"), nullptr);
}

TEST_F(ServerTest, WithTheServerStoppedRetriesBackOffAndTheWarningShows) {
    net* n = registered();
    server->stop();
    net_get_token(*n);
    ASSERT_TRUE(run_until(*g, [&] { return n->netisok == 0; }));
    EXPECT_EQ(n->retry_wait(NetRetry::token), 60);
    g->step();
    EXPECT_TRUE(g->drew_text("网络异常\n请查看网络"));
    // The next attempt fails too and waits twice as long.
    ASSERT_TRUE(run_until(*g, [&] { return n->retry_wait(NetRetry::token) > 60; }));
    EXPECT_LE(n->retry_wait(NetRetry::token), 120);
    // Back online, the waiting check goes through and the warning leaves.
    ASSERT_TRUE(server->start()) << server->error();
    ASSERT_TRUE(run_until(*g, [&] { return n->netisok == 1; }, 10));
    g->step();
    EXPECT_FALSE(g->drew_text("网络异常\n请查看网络"));
}

}  // namespace
}  // namespace game::testing
