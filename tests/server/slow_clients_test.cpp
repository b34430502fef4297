// Slow and hostile clients against the real server: connections that send their request a
// byte at a time or not at all are ended, one remote address cannot hold every worker, held
// loopback connections never turn the game away, and all the while an ordinary request is
// answered at once.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "server/rate_limit.h"
#include "tests/server/wire.h"
#include "tests/support/server_process.h"

namespace servertest {
namespace {

using Clock = std::chrono::steady_clock;

// A connection to the server from the loopback address 127.0.0.<host>, so a test can stand
// in for many clients.
int connect_from(int host, int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(0x7F000000u | static_cast<std::uint32_t>(host));
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool send_all(int fd, const std::string& s) {
    return send(fd, s.data(), s.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(s.size());
}

// Everything the server sends until it hangs up or `wait_ms` passes without a byte.
std::string read_until_closed(int fd, int wait_ms) {
    std::string out;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, wait_ms) <= 0) return out + "<still open>";
        char buf[1024];
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return out;
        out.append(buf, static_cast<std::size_t>(n));
    }
}

const std::string kTimeSync = "GET /timestamp/?random=7&sign=" + md5_sign({"7"}) + " HTTP/1.1\r\nHost: x\r\n";

// Answers one full time sync sent from 127.0.0.<host>.
std::string ask_from(int host, int port) {
    int fd = connect_from(host, port);
    if (fd < 0) return "<no connection>";
    send_all(fd, kTimeSync + "Connection: close\r\n\r\n");
    std::string out = read_until_closed(fd, 10000);
    close(fd);
    return out;
}

// The server takes connections in the order they come, each to a worker before the next: once
// a request made after them is answered, it holds every one of them.
bool holds_all_before(int port) { return ask_from(1, port).find(" 200 ") != std::string::npos; }

TEST(SlowClients, FiftySlowConnectionsLeaveAValidRequestAnsweredWithinASecondAndAreEnded) {
    game::ServerProcess srv;
    ASSERT_TRUE(srv.start()) << srv.error();
    // Half stop after part of their headers, half go on a byte at a time; ten addresses.
    std::vector<int> silent, trickling;
    for (int i = 0; i < 50; ++i) {
        int fd = connect_from(2 + i % 10, srv.port());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(send_all(fd, kTimeSync.substr(0, 20)));
        (i % 2 ? trickling : silent).push_back(fd);
    }
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        for (int k = 0; !done && k < 300; ++k) {
            for (int fd : trickling) send(fd, "X", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    ASSERT_TRUE(holds_all_before(srv.port()));

    httplib::Client c("127.0.0.1", srv.port());
    c.set_read_timeout(10, 0);
    const auto t0 = Clock::now();
    auto r = c.Get("/timestamp/?random=7&sign=" + md5_sign({"7"}));
    const double took = std::chrono::duration<double>(Clock::now() - t0).count();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(as_text(parse(r->body)["random"]), "7");
    EXPECT_LT(took, 1.0);

    // None of them is held for long: the server hangs up on each, trickling or silent.
    for (const auto* group : {&silent, &trickling})
        for (int fd : *group) {
            std::string rest = read_until_closed(fd, 15000);
            EXPECT_EQ(rest.find("<still open>"), std::string::npos) << rest;
            EXPECT_EQ(rest.find(" 200 "), std::string::npos) << rest;
        }
    done = true;
    trickle.join();
    for (const auto* group : {&silent, &trickling})
        for (int fd : *group) close(fd);
    EXPECT_TRUE(srv.running());
}

// Whether the server has hung up on (or answered) a connection: anything to read, or its end.
bool server_done_with(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0;
}

// Bursts of slow strangers, the later ones landing while the workers of the earlier sit idle,
// each followed at once by the game's own request. Its answer must not wait for a slow stranger's worker to come free, which
// would only happen once the server had given up on one of them (its request deadline).
TEST(SlowClients, TheGamesRequestIsAnsweredWhileABurstOfSlowConnectionsIsStillHeld) {
    game::ServerProcess srv;
    ASSERT_TRUE(srv.start()) << srv.error();
    // A head cut short, and a whole head whose body never comes.
    const std::string stalls[] = {kTimeSync.substr(0, 20),
                                  "POST /user/ HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\ncmd="};
    for (int strangers : {10, 25, 40}) {
        SCOPED_TRACE(std::to_string(strangers) + " slow connections");
        std::vector<int> slow;
        for (int i = 0; i < strangers; ++i) {
            int fd = connect_from(2 + i % 10, srv.port());
            ASSERT_GE(fd, 0);
            ASSERT_TRUE(send_all(fd, stalls[i % 2]));
            slow.push_back(fd);
        }
        int game = connect_from(1, srv.port());
        ASSERT_GE(game, 0);
        ASSERT_TRUE(send_all(game, kTimeSync + "Connection: close\r\n\r\n"));
        const std::string answer = read_until_closed(game, 30000);
        close(game);
        EXPECT_NE(answer.find(" 200 "), std::string::npos) << answer;
        int ended = 0;
        for (int fd : slow) ended += server_done_with(fd) ? 1 : 0;
        EXPECT_EQ(ended, 0) << "the answer waited for a slow connection's worker";
        // The server still ends every one of them by itself, head or body.
        for (int fd : slow) {
            const std::string rest = read_until_closed(fd, 15000);
            EXPECT_EQ(rest.find("<still open>"), std::string::npos) << rest;
            EXPECT_EQ(rest.find(" 200 "), std::string::npos) << rest;
            close(fd);
        }
    }
    EXPECT_TRUE(srv.running());
}

TEST(SlowClients, ConnectionsHeldOverLoopbackNeverMakeTheServerBusyForTheGame) {
    game::ServerProcess srv{game::in_process_options()};
    ASSERT_TRUE(srv.start()) << srv.error();
    // Far more than the cap of one remote address, from the game's own loopback address and
    // from a neighbour of it.
    std::vector<int> held;
    for (int i = 0; i < 40; ++i) {
        int fd = connect_from(i % 2 ? 1 : 30, srv.port());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(send_all(fd, "GET /"));
        held.push_back(fd);
    }
    ASSERT_TRUE(holds_all_before(srv.port()));
    for (int k = 0; k < 20; ++k) {
        const std::string answer = ask_from(k % 2 ? 1 : 30, srv.port());
        EXPECT_NE(answer.find(" 200 "), std::string::npos) << answer;
        EXPECT_EQ(answer.find("server busy"), std::string::npos) << answer;
    }
    for (int fd : held) close(fd);
}

TEST(SlowClients, NewAccountsFromAnyLoopbackAddressShareOneCount) {
    game::ServerProcess srv{game::in_process_options()};
    ASSERT_TRUE(srv.start()) << srv.error();
    auto register_from = [&](int host, int device) {
        int fd = connect_from(host, srv.port());
        if (fd < 0) return std::string("<no connection>");
        send_all(fd, "GET /register/?name=abc&mac=d" + std::to_string(device) +
                         "&random=5 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        std::string out = read_until_closed(fd, 10000);
        close(fd);
        return out;
    };
    // The cap of one peer is twenty an hour; a new loopback address each time changes nothing.
    for (int i = 0; i < 20; ++i) ASSERT_NE(register_from(2 + i, i).find(" 200 "), std::string::npos) << i;
    EXPECT_NE(register_from(40, 20).find(" 429 "), std::string::npos);
    EXPECT_NE(register_from(1, 21).find(" 429 "), std::string::npos);
}

TEST(ConnectionCap, ARemoteAddressHoldsAtMostItsCapAndLoopbackIsNotCounted) {
    server::ConnectionCap cap(16);
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(cap.hold("10.0.0.5")) << i;
    EXPECT_FALSE(cap.hold("10.0.0.5"));
    EXPECT_TRUE(cap.hold("10.0.0.6"));   // another remote address has its own count
    for (const char* local : {"127.0.0.1", "127.0.0.30", "::1"})
        for (int i = 0; i < 100; ++i) ASSERT_TRUE(cap.hold(local)) << local;
    cap.release("10.0.0.5");
    EXPECT_TRUE(cap.hold("10.0.0.5"));
    EXPECT_FALSE(cap.hold("10.0.0.5"));
}

TEST(SlowClients, AKeptAliveConnectionServesSeveralRequestsThenCloses) {
    game::ServerProcess srv{game::in_process_options()};
    ASSERT_TRUE(srv.start()) << srv.error();
    int fd = connect_from(1, srv.port());
    ASSERT_GE(fd, 0);
    std::string all;
    for (int i = 0; i < 20; ++i) all += kTimeSync + "\r\n";
    ASSERT_TRUE(send_all(fd, all));
    std::string out = read_until_closed(fd, 10000);
    close(fd);
    std::size_t answers = 0;
    for (std::size_t at = out.find("HTTP/1.1 200"); at != std::string::npos; at = out.find("HTTP/1.1 200", at + 1))
        ++answers;
    EXPECT_EQ(answers, 8u);   // then the server closes, the rest unread
    EXPECT_EQ(out.find("<still open>"), std::string::npos);
}

}  // namespace
}  // namespace servertest
