// The test helper that other tests use to bring the server up: the real executable as a
// child, or the same server in-process, each on a free port with its own database.
#include "tests/support/server_process.h"

#include <gtest/gtest.h>

#include "tests/server/wire.h"

namespace {

using game::ServerProcess;
using game::ServerProcessOptions;
using namespace servertest;

std::string time_sync(httplib::Client& c, int R) {
    std::string r = std::to_string(R);
    auto res = c.Get("/timestamp/?random=" + r + "&sign=" + md5_sign({r}));
    return res ? res->body : std::string{};
}

class BothModes : public ::testing::TestWithParam<bool> {};

TEST_P(BothModes, StartsOnAFreePortAndAnswersTheTimeSync) {
    ServerProcess srv{game::server_options(GetParam())};
    ASSERT_TRUE(srv.start()) << srv.error();
    EXPECT_GT(srv.port(), 0);
    EXPECT_EQ(srv.base_url(), "http://127.0.0.1:" + std::to_string(srv.port()) + "/");
    httplib::Client c("127.0.0.1", srv.port());
    auto j = parse(time_sync(c, 42));
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(as_text(j["random"]), "42");
}

TEST_P(BothModes, StoppedServerRefusesConnectionsAndComesBackOnTheSamePortWithItsPlayers) {
    ServerProcess srv{game::server_options(GetParam())};
    ASSERT_TRUE(srv.start()) << srv.error();
    const int port = srv.port();
    httplib::Client c("127.0.0.1", port);
    c.set_connection_timeout(1, 0);
    auto reg = c.Get("/register/?name=abc&mac=&random=1");
    ASSERT_TRUE(reg);
    const std::string uuid = parse(reg->body)["uuid"];

    srv.stop();
    EXPECT_FALSE(srv.running());
    EXPECT_FALSE(c.Get("/timestamp/?random=1&sign=" + md5_sign({"1"})));

    ASSERT_TRUE(srv.start()) << srv.error();
    EXPECT_EQ(srv.port(), port);
    // The player registered before the stop is still known: the mailbox tool accepts it.
    EXPECT_TRUE(srv.send_mail(uuid, "hello", "[1,5]"));
    EXPECT_FALSE(srv.send_mail("99999999", "hello", "[1,5]"));
}

TEST_P(BothModes, OneAddressMakesAtMostTwentyAccountsAnHour) {
    ServerProcess srv{game::server_options(GetParam())};
    ASSERT_TRUE(srv.start()) << srv.error();
    httplib::Client c("127.0.0.1", srv.port());
    for (int i = 0; i < 20; ++i) {
        auto reg = c.Get("/register/?name=abc&mac=d" + std::to_string(i) + "&random=1");
        ASSERT_TRUE(reg);
        ASSERT_EQ(reg->status, 200) << i;
    }
    auto refused = c.Get("/register/?name=abc&mac=d20&random=1");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    // A device registered before still gets its account.
    auto again = c.Get("/register/?name=abc&mac=d3&random=1");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
    // Only registration is capped.
    auto t = c.Get("/timestamp/?random=1&sign=" + md5_sign({"1"}));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->status, 200);
}

TEST_P(BothModes, TwoServersRunSideBySide) {
    ServerProcess a{game::server_options(GetParam())}, b{game::server_options(GetParam())};
    ASSERT_TRUE(a.start()) << a.error();
    ASSERT_TRUE(b.start()) << b.error();
    EXPECT_NE(a.port(), b.port());
    EXPECT_NE(a.data_dir(), b.data_dir());
}

TEST_P(BothModes, TheOperatorToolsReachTheRunningServersDatabase) {
    ServerProcess srv{game::server_options(GetParam())};
    ASSERT_TRUE(srv.start()) << srv.error();
    httplib::Client c("127.0.0.1", srv.port());
    auto reg = c.Get("/register/?name=abc&mac=&random=1");
    ASSERT_TRUE(reg);
    const std::string uuid = parse(reg->body)["uuid"];

    const std::string code = srv.issue_transfer_code(uuid);
    EXPECT_EQ(code.size(), 8u);
    EXPECT_NE(srv.issue_transfer_code(uuid), code);
    EXPECT_EQ(srv.issue_transfer_code("99999999"), "");

    ASSERT_TRUE(srv.send_mail(uuid, "补偿", "[1,500]"));
    EXPECT_FALSE(srv.send_mail(uuid, "bad", "[1,"));
    auto item = c.Get("/item/?uuid=" + uuid + "&random=2&sign=" + md5_sign({"2", uuid}));
    ASSERT_TRUE(item);
    auto list = parse(parse(item->body)["str"].get<std::string>());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["details"], "补偿");
}

INSTANTIATE_TEST_SUITE_P(ServerProcess, BothModes, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InProcess" : "Child"; });

}  // namespace
