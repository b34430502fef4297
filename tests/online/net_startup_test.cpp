// The client's start-up chain, stale replies and what it does without a server.
#include "engine/net/http.h"
#include "online/net_requests.h"
#include "online/net_sign.h"
#include "tests/online/client_fixture.h"

namespace game::testing {
namespace {

TEST_F(ClientTest, ANewPlayerRegistersAfterTheTimeIsKnownAndGetsTheConfiguration) {
    net* n = start();
    EXPECT_EQ(n->ini_flag, 1);       // waiting for the time before registering
    EXPECT_EQ(n->d_name, "123456789012");
    ASSERT_TRUE(run_until(*g, [&] { return n->db_ok == 1 && n->get_net_data == 1 && peer.hits("config") == 2; }));
    EXPECT_EQ(peer.hits("register"), 1);
    EXPECT_EQ(peer.last("register")["name"], "123456789012");
    EXPECT_EQ(n->d_net_id, "10001");
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "d_net_id", ""), "10001");
    EXPECT_EQ(SC_INI_R(kSaveSection, "isNewUser", 0), 1);
    EXPECT_EQ(n->timeini, 1);
    EXPECT_EQ(n->netisok, 1);
    EXPECT_EQ(n->Notice, "&6004&welcome");
    // The first time sync asked once, the registration once more.
    EXPECT_EQ(peer.hits("config"), 2);
}

TEST_F(ClientTest, AReturningPlayerSkipsRegistrationBehindABusyBox) {
    returning_player();
    net* n = start();
    EXPECT_EQ(n->db_ok, 1);
    EXPECT_EQ(busy_open(), 1);
    EXPECT_EQ(n->ini_flag, 0);
    ASSERT_TRUE(run_until(*g, [&] { return n->get_net_data == 1; }));
    EXPECT_EQ(busy_open(), 0);
    EXPECT_EQ(peer.hits("register"), 0);
    EXPECT_EQ(peer.hits("config"), 1);
    EXPECT_EQ(n->d_name, "老玩家");
}

TEST_F(ClientTest, TheTimeSyncSetsServerTimeAndTheOffsetOfTheDeviceClock) {
    // The harness clock starts at 2024-01-01 00:00:00 in a UTC zone; the server stamps an
    // hour later, and its stamp is read as UTC+8.
    peer.on("timestamp", [](const httplib::Request& q) {
        return Reply{200, FakePeer::time_reply(q.get_param_value("random"), 1704067200 + 3600,
                                                "2024-01-01 09:00:00")};
    });
    returning_player();
    net* n = start();
    ASSERT_TRUE(run_until(*g, [&] { return n->timeini == 1; }));
    EXPECT_EQ(n->nettime, 1704067200 + 9 * 3600);
    EXPECT_EQ(n->NetStamp, 1704067200 + 9 * 3600);
    // The device's wall clock reads 00:00 against the server's 09:00.
    // (less the moments the harness ran), in whole seconds.
    EXPECT_GE(n->lntime, -9 * 3600);
    EXPECT_LE(n->lntime, -9 * 3600 + 5);
}

TEST_F(ClientTest, OnlyTheNewestRequestOfAKindIsActedOn) {
    // The older token check is answered with a token of another device; acting on it would
    // end the game.
    returning_player();
    net* n = online();
    auto older_random = std::make_shared<std::string>();
    peer.on("token", [older_random](const httplib::Request& q) {
        std::string r = q.get_param_value("random");
        return Reply{200, FakePeer::token_reply(r, r == *older_random ? "someone-else" : "")};
    });
    peer.hold("token");
    net_get_token(*n);
    double older = n->token;
    *older_random = net_num_text(n->net_random.at(static_cast<int>(older)));
    run_until(*g, [&] { return peer.hits("token") == 1; });
    net_get_token(*n);
    EXPECT_NE(n->token, older);
    run_until(*g, [&] { return peer.hits("token") == 2; });
    peer.release("token");
    ASSERT_TRUE(answered(n, n->token));
    run_for(*g, 20);
    EXPECT_EQ(n->gameend, 0);
    EXPECT_EQ(n->tokenisok, 1);
    EXPECT_EQ(box_starting("游戏数据已过期"), nullptr);
}

TEST_F(ClientTest, AFailedStaleReplyOpensTheGenericNoticeOnce) {
    net* n = online();
    peer.on("token", [](const httplib::Request&) { return Reply{500, "down"}; });
    peer.hold("token");
    net_get_token(*n);
    net_get_token(*n);
    net_get_token(*n);
    run_until(*g, [&] { return peer.hits("token") == 3; });
    peer.on("token", [](const httplib::Request& q) {
        return Reply{200, FakePeer::token_reply(q.get_param_value("random"))};
    });
    peer.release("token");
    run_for(*g, 40);
    int notices = 0;
    eng::with<ui_info>([&](ui_info& b) { notices += b.text == "请检查网络,保证网络畅通后启动游戏" ? 1 : 0; });
    EXPECT_EQ(notices, 1);
}

TEST_F(ClientTest, FailedAndSupersededRequestsLeaveNoRandomBehind) {
    net* n = online();
    // A server that keeps failing: the token check goes again after each wait.
    peer.on("token", [](const httplib::Request&) { return Reply{500, "down"}; });
    net_get_token(*n);
    run_for(*g, 1000);
    EXPECT_GE(peer.hits("token"), 4);
    ASSERT_TRUE(answered(n, n->token));
    EXPECT_TRUE(n->net_random.empty()) << n->net_random.size() << " left";
    // Two checks out at once, both answered: only the newer is read, the older is dropped.
    peer.on("token", [](const httplib::Request& q) {
        return Reply{200, FakePeer::token_reply(q.get_param_value("random"))};
    });
    peer.hold("token");
    const int before = peer.hits("token");
    net_get_token(*n);
    net_get_token(*n);
    ASSERT_TRUE(run_until(*g, [&] { return peer.hits("token") == before + 2; }));
    peer.release("token");
    run_for(*g, 40);
    EXPECT_TRUE(n->net_random.empty()) << n->net_random.size() << " left";
}

TEST_F(ClientTest, RetriesWaitLongerAfterEachFailureUpToThirtySeconds) {
    returning_player();
    net* n = start();
    int waits[8];
    for (int& w : waits) {
        n->retry_later(NetRetry::time);
        w = n->retry_wait(NetRetry::time);
    }
    EXPECT_EQ(waits[0], 60);
    EXPECT_EQ(waits[1], 120);
    EXPECT_EQ(waits[2], 240);
    EXPECT_EQ(waits[4], 960);
    EXPECT_EQ(waits[5], 1800);
    EXPECT_EQ(waits[7], 1800);
    // A success starts the doubling over.
    n->retry_succeeded(NetRetry::time);
    n->retry_later(NetRetry::time);
    EXPECT_EQ(n->retry_wait(NetRetry::time), 60);
}

TEST_F(ClientTest, WithoutAServerTheTimeSyncIsSentAgainOnlyAfterWaiting) {
    peer.on("timestamp", [](const httplib::Request&) { return Reply{503, ""}; });
    returning_player();
    net* n = start();
    // Sent at once, then after 60, 120 and 240 more steps.
    run_for(*g, 400);
    EXPECT_EQ(peer.hits("timestamp"), 3);
    EXPECT_EQ(n->timeini, 0);
    EXPECT_GT(n->retry_wait(NetRetry::time), 0);
}

TEST_F(ClientTest, ANewPlayerOfflineSendsOneTimeSyncAtATime) {
    peer.on("timestamp", [](const httplib::Request&) { return Reply{503, ""}; });
    net* n = start();
    run_for(*g, 400);
    // The registration alarm asks every 60 steps, but never beside a sync still waiting.
    EXPECT_EQ(peer.hits("timestamp"), 3);
    EXPECT_EQ(n->ini_flag, 1);
    EXPECT_EQ(peer.hits("register"), 0);
}

TEST_F(ClientTest, TheNetworkWarningShowsOnlyOnAQuietScreen) {
    net_set_servers("http://127.0.0.1:9/", "http://127.0.0.1:9/");
    returning_player();
    net* n = start();
    run_for(*g, 5);
    EXPECT_EQ(n->netisok, 0);
    // The busy box hides it.
    EXPECT_FALSE(g->drew_text("网络异常\n请查看网络"));
    net_close_boxes();
    g->step();
    EXPECT_TRUE(g->drew_text("网络异常\n请查看网络"));
    s_call_info(0, "any box");
    g->step();
    EXPECT_FALSE(g->drew_text("网络异常\n请查看网络"));
}

TEST_F(ClientTest, TheUploadIndicatorShowsProgressThenFadesOutAfterNinetyFrames) {
    net* n = online();
    n->netisok = 1;
    n->saveup_now = 1;
    g->step();
    EXPECT_TRUE(g->drew_text("存档上传中\n请保持网络通畅"));
    n->saveup_now = 2;
    g->step();
    EXPECT_TRUE(g->drew_text("存档上传完成!"));
    g->step(88);
    EXPECT_GT(n->saveup_now, 0);
    g->step(2);
    EXPECT_EQ(n->saveup_now, 0);
    g->step();
    EXPECT_FALSE(g->drew_text("存档上传完成!"));
}

TEST_F(ClientTest, OnlineRequestsSendNothingWhileOffline) {
    returning_player();
    net* n = start();
    net_set_servers("http://127.0.0.1:9/", "http://127.0.0.1:9/");
    struct Case {
        const char* what;
        double net::*field;
        std::function<void()> send;
    };
    n->tokenisok = 1;
    Case cases[] = {
        {"upload", &net::postsave, [&] { net_save(*n); }},
        {"download", &net::getself, [&] { net_set_self(*n, "code"); }},
        {"real name", &net::idcard, [&] { net_idcard(*n, "110", "名字"); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.send();
        EXPECT_EQ(n->*c.field, -1);
    }
    EXPECT_EQ(s_netisok(), 0);
}

}  // namespace
}  // namespace game::testing
