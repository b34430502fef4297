// The client against the local game server, started as its own process on a free port.
#include <httplib.h>

#include "engine/crypto/hash.h"
#include "engine/io/textfile.h"
#include "online/cloud_save.h"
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

// ---- moving a save to another device -------------------------------------------------------

// Two devices in one test: each is a save folder of its own, and a launch on one starts a
// fresh client there, as opening the app on that phone would.
class TransferTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        device_a = save->dir();
        other = std::make_unique<TempSave>();
        device_b = other->dir();
        set_save_dir(device_a);
    }
    void TearDown() override {
        other.reset();
        ServerTest::TearDown();
    }
    net* launch(const std::string& device) {
        net_close_boxes();
        eng::with<net>([](net& n) { eng::instance_destroy(n); });
        g->step();
        set_save_dir(device);
        global = Globals{};
        Pfirst();
        return start();
    }
    // A launch on a device that already has its server id, up to its passed token check;
    // false when the check ended the game instead.
    bool token_passes(net* n) {
        EXPECT_TRUE(run_until(*g, [&] { return n->get_net_data == 1; }));
        net_get_token(*n);
        EXPECT_TRUE(run_until(*g, [&] { return n->tokenisok == 1 || n->gameend == 1; }));
        return n->tokenisok == 1 && n->gameend == 0;
    }
    // Device A: registered, renamed in Chinese, with an entry book, its save uploaded.
    net* device_a_uploaded() {
        net* a = registered();
        net_put_name(*a, "阿明");
        EXPECT_TRUE(answered(a, a->putname));
        net_close_boxes();
        fill_save();
        eng::write_text_file(save_path(kBookFile), "[mt]\nnum=1\nmt0=\"12\"\n");
        net_save(*a);
        EXPECT_TRUE(run_until(*g, [&] { return a->saveup_now >= 2; }));
        return a;
    }
    static std::string file(const std::string& device, std::string_view name) {
        return eng::read_text_file(device + "/" + std::string(name)).value_or("<none>");
    }
    std::string device_a, device_b;
    std::unique_ptr<TempSave> other;
};

TEST_F(TransferTest, TheNewDeviceGetsTheSaveAndTheOldOneStopsOnlyOnceItIsApplied) {
    net* a = device_a_uploaded();
    const std::string account = a->d_net_id;
    const std::string code = server->issue_transfer_code(account);
    ASSERT_FALSE(code.empty());

    net* b = launch(device_b);   // a new phone: it registers as a player of its own first
    ASSERT_TRUE(run_until(*g, [&] { return b->db_ok == 1 && b->get_net_data == 1 && busy_open() == 0; }));
    ASSERT_NE(b->d_net_id, account);
    net_set_self(*b, code);
    ASSERT_TRUE(answered(b, b->getself));
    ui_info* done = box_with("继承成功,重启游戏即可");
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(b->call_die, done->id());
    EXPECT_EQ(b->gameend, 1);
    // B's files are A's now: sealed, with the name the upload's filter had dropped.
    EXPECT_EQ(Pload(kSaveFile), 1);
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "d_net_id", ""), account);
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "d_name", ""), "阿明");
    EXPECT_EQ(SC_INI_R(kSaveSection, "key_7", 0), 7 * 1000.5);
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "token", "").size(), 32u);
    EXPECT_EQ(file(device_b, kBookFile), "[mt]\r\nnum=1\r\nmt0=\"12\"");

    // Until B has started on that save, A plays on.
    EXPECT_TRUE(token_passes(launch(device_a)));
    // B's restart runs on the transferred save, and its token check takes the account over.
    net* b_again = launch(device_b);
    EXPECT_EQ(b_again->d_net_id, account);
    EXPECT_TRUE(token_passes(b_again));
    // From then on A is told its data went to another device.
    net* a_again = launch(device_a);
    EXPECT_FALSE(token_passes(a_again));
    EXPECT_NE(box_with("游戏数据已过期\n已在其他设备登录游戏\n请使用最后继承的设备进行游戏"), nullptr);
    EXPECT_EQ(a_again->gameend, 1);
}

TEST_F(TransferTest, ADamagedSaveChangesNothingOnEitherDeviceAndTheCodeStaysUsable) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string& good_text)> damage;   // decoded save text
    };
    const Case cases[] = {
        {"cut short", [](const std::string& t) { return t.substr(0, t.size() * 2 / 3); }},
        {"not a save", [](const std::string&) {
             std::string t;
             for (int i = 0; i < 60; ++i) t += "line" + std::to_string(i) + "=1\r\n";
             return t;
         }},
        {"another account's save", [](const std::string& t) {
             std::string out = t;
             std::size_t at = out.find("d_net_id=");
             if (at != std::string::npos) out.insert(at + 10, "9");
             return out;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        net* a = device_a_uploaded();
        const std::string account = a->d_net_id;
        // The server holds a damaged copy: uploaded as the client signs an upload.
        const std::string good = *eng::base64_decode(url_64decode(sys_up_save()));
        const std::string bad = url_64encode(eng::base64_encode(c.damage(good)));
        const std::string rs = "4242";
        httplib::Client http("127.0.0.1", server->port());
        auto r = http.Post("/user/",
                           "cmd=upload&uuid=" + account + "&save=" + eng::url_encode(bad) +
                               "&iap=0&sign=" + net_sign({rs, account, bad, "0"}) + "&random=" + rs +
                               "&astar=0&star=0&mt=" + eng::url_encode("[mt]\r\nnum=0"),
                           "application/x-www-form-urlencoded");
        ASSERT_TRUE(r);
        ASSERT_NE(r->body.find("savetime"), std::string::npos) << r->body;
        const std::string code = server->issue_transfer_code(account);

        net* b = launch(device_b);
        ASSERT_TRUE(run_until(*g, [&] { return b->db_ok == 1 && b->get_net_data == 1 && busy_open() == 0; }));
        eng::write_text_file(save_path(kBookFile), "[mt]\nnum=0\n");
        const std::string b_save = file(device_b, kSaveFile), b_book = file(device_b, kBookFile);
        net_set_self(*b, code);
        ASSERT_TRUE(answered(b, b->getself));
        EXPECT_NE(box_with("继承的存档已损坏\n本机存档没有改动\n请加群联系群主"), nullptr);
        EXPECT_EQ(box_with("继承成功,重启游戏即可"), nullptr);
        EXPECT_EQ(b->gameend, 0);
        EXPECT_EQ(file(device_b, kSaveFile), b_save);
        EXPECT_EQ(file(device_b, kBookFile), b_book);

        // A plays on, uploads a whole save, and the same code now moves it.
        a = launch(device_a);
        ASSERT_TRUE(token_passes(a));
        net_save(*a);
        ASSERT_TRUE(run_until(*g, [&] { return a->saveup_now >= 2; }));
        b = launch(device_b);
        ASSERT_TRUE(run_until(*g, [&] { return b->get_net_data == 1 && busy_open() == 0; }));
        net_set_self(*b, code);
        ASSERT_TRUE(answered(b, b->getself));
        EXPECT_NE(box_with("继承成功,重启游戏即可"), nullptr);
        EXPECT_EQ(SC_INI_STR_R(kSaveSection, "d_net_id", ""), account);
    }
}

}  // namespace
}  // namespace game::testing
