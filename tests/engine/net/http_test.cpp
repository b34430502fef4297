/*
 * Drives the HTTP client against a real server on the loopback address. A request returns an id at
 * once; its outcome arrives later as an event, when http_poll hands it to a sink, and the tests
 * match the two by id. Peer supplies the replies, including held and oversized ones, and collect()
 * polls until enough events came. Requests live in state shared by the whole process, so the
 * fixture cancels what is left after each test. The last tests attach decoders, which turn a body
 * into a payload away from the polling thread.
 */
#include "engine/net/http.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A peer on a free port of 127.0.0.1, answering from the test's handlers.
class Peer {
public:
    Peer() {
        // Connections are not kept, so stopping the peer never waits on an idle one.
        server_.set_keep_alive_max_count(1);
        // The query value is echoed after httplib has decoded it, so "a%20b" in the address shows
        // up as "a b" in the reply.
        server_.Get("/echo", [](const httplib::Request& q, httplib::Response& r) {
            r.set_content("q=" + q.get_param_value("q") + " ct=" + q.get_header_value("Content-Type"),
                          "text/plain");
        });
        server_.Post("/echo", [](const httplib::Request& q, httplib::Response& r) {
            r.set_content(q.body, "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("{\"a\":1}", "application/json");
        });
        // Each held request occupies one of the server's worker threads until release_ is set;
        // other requests are served by the remaining ones.
        server_.Get("/slow", [this](const httplib::Request& q, httplib::Response& r) {
            while (!release_) std::this_thread::sleep_for(1ms);
            r.set_content("slow " + q.get_param_value("n"), "text/plain");
        });
        // Ten bytes over the client's limit, so the size alone makes the transfer fail.
        server_.Get("/huge", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(eng::kHttpMaxReply + 10, 'x'), "text/plain");
        });
        // Binding happens here and not in the thread, so url() has the real port as soon as the
        // constructor returns. The thread starts last, when all members are initialised.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // The order matters: release_ first, or a handler still looping in /slow would never return
    // and the join would hang. stop() then ends the listening loop, which lets the thread finish.
    ~Peer() {
        release_ = true;
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void release() { release_ = true; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Atomic because the test's thread sets it while server threads read it.
    std::atomic<bool> release_{false};
};

// Polls until `n` replies came or a few seconds passed; replies by id.
std::map<int, eng::AsyncEvent> collect(int n) {
    std::map<int, eng::AsyncEvent> got;
    // The deadline keeps a lost reply from hanging the run; the caller then sees a map that is too
    // small and fails on its count check.
    auto until = std::chrono::steady_clock::now() + 10s;
    while (static_cast<int>(got.size()) < n && std::chrono::steady_clock::now() < until) {
        // std::move is only a cast here: the event is emptied by the assignment itself, after its
        // id has been read for the key. Two events with one id would count once.
        eng::http_poll([&](eng::AsyncEvent e) { got[static_cast<int>(e.num("id"))] = std::move(e); });
        std::this_thread::sleep_for(1ms);
    }
    return got;
}

int closed_port() {
    // Bound and then released without listening: connections there are refused.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system to choose a free one; getsockname then reads back which it
    // was, in network byte order.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

class Http : public ::testing::Test {
protected:
    // Runs after the test body, so a local Peer is already gone by then. Without the cancel, an
    // unfinished request could deliver its event into the next test's poll.
    void TearDown() override { eng::http_cancel_all(); }
};

TEST_F(Http, AGetCarriesItsQueryAndHeadersAndComesBackUnderItsId) {
    Peer peer;
    int id = eng::http_get(peer.url("/echo?q=a%20b"), {{"Content-Type", "application/x-www-form-urlencoded"}});
    auto got = collect(1);
    ASSERT_EQ(got.count(id), 1u);
    const auto& e = got[id];
    EXPECT_EQ(e.kind, eng::AsyncKind::http);
    // "status" tells whether the transfer completed, 0 or -1, while "http_status" holds the
    // server's own code.
    EXPECT_EQ(e.num("status"), 0);
    EXPECT_EQ(e.num("http_status"), 200);
    EXPECT_EQ(e.text("result"), "q=a b ct=application/x-www-form-urlencoded");
    EXPECT_EQ(e.text("url"), peer.url("/echo?q=a%20b"));
    EXPECT_EQ(eng::http_in_flight(), 0);
}

// The body mixes raw Chinese text with an escaped "%26"; both must arrive as sent, neither encoded
// again nor decoded.
TEST_F(Http, APostBodyArrivesByteForByte) {
    Peer peer;
    // Large enough that curl would otherwise wait for "100 Continue"; Chinese and "&" kept.
    std::string body = "cmd=upload&save=" + std::string(3000, 'z') + "&name=改名&x=%26";
    int id = eng::http_post(peer.url("/echo"), body);
    auto got = collect(1);
    ASSERT_EQ(got.count(id), 1u);
    EXPECT_EQ(got[id].text("result"), body);
}

TEST_F(Http, AnErrorStatusIsACompletedTransferWithItsBody) {
    Peer peer;
    int id = eng::http_get(peer.url("/missing"));
    auto got = collect(1);
    ASSERT_EQ(got.count(id), 1u);
    EXPECT_EQ(got[id].num("status"), 0);
    EXPECT_EQ(got[id].num("http_status"), 404);
    EXPECT_EQ(got[id].text("result"), "{\"a\":1}");
}

// Even a request that is refused outright gets an id and reports through http_poll with status -1,
// so callers need only one path for errors.
TEST_F(Http, RequestsThatCannotSucceedFailWithoutAnswerText) {
    struct Case {
        const char* what;
        eng::HttpRequest request;
    };
    std::string refused = "http://127.0.0.1:" + std::to_string(closed_port()) + "/x";
    Case cases[] = {
        {"nothing listening", {"GET", refused, "", {}, 2000, 2000}},
        {"empty address", {"GET", "", "", {}, 2000, 2000}},
        {"not http", {"GET", "file:///etc/hostname", "", {}, 2000, 2000}},
        {"unknown method", {"DELETE", refused, "", {}, 2000, 2000}},
    };
    // Keyed by id, so the number of replies to wait for is the number of different ids, and each
    // reply can be traced to its case.
    std::map<int, const char*> ids;
    for (auto& c : cases) ids[eng::http_request(c.request)] = c.what;
    auto got = collect(static_cast<int>(ids.size()));
    for (auto& [id, what] : ids) {
        SCOPED_TRACE(what);
        ASSERT_EQ(got.count(id), 1u);
        EXPECT_EQ(got[id].num("status"), -1);
        EXPECT_EQ(got[id].text("result"), "");
    }
}

TEST_F(Http, AReplyTooLargeFailsInsteadOfFillingMemory) {
    Peer peer;
    int id = eng::http_get(peer.url("/huge"));
    auto got = collect(1);
    ASSERT_EQ(got.count(id), 1u);
    EXPECT_EQ(got[id].num("status"), -1);
    // The part received before the limit was hit is not handed over as if it were an answer.
    EXPECT_EQ(got[id].text("result"), "");
}

TEST_F(Http, PollingNeverWaitsForASlowPeerAndRepliesKeepTheirIds) {
    Peer peer;
    int a = eng::http_get(peer.url("/slow?n=1"));
    int b = eng::http_get(peer.url("/slow?n=2"));
    int c = eng::http_get(peer.url("/echo?q=fast"));
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    // The fast one comes back while the slow ones are held.
    auto first = collect(1);
    ASSERT_EQ(first.count(c), 1u);
    EXPECT_EQ(first[c].text("result").substr(0, 6), "q=fast");
    // Both held requests still count, though the poll has already delivered the third.
    EXPECT_EQ(eng::http_in_flight(), 2);
    // Must come before the second collect(), which would otherwise poll until its deadline with
    // both handlers still waiting.
    peer.release();
    auto rest = collect(2);
    ASSERT_EQ(rest.count(a), 1u);
    ASSERT_EQ(rest.count(b), 1u);
    EXPECT_EQ(rest[a].text("result"), "slow 1");
    EXPECT_EQ(rest[b].text("result"), "slow 2");
}

TEST_F(Http, ARequestStartedFromTheSinkIsDeliveredLater) {
    Peer peer;
    int first = eng::http_get(peer.url("/echo?q=1"));
    // Stays -1 unless the first reply arrives and its sink starts the second request; the check
    // after the loop tells that case apart.
    int second = -1;
    std::map<int, eng::AsyncEvent> got;
    auto until = std::chrono::steady_clock::now() + 10s;
    while (got.size() < 2 && std::chrono::steady_clock::now() < until) {
        eng::http_poll([&](eng::AsyncEvent e) {
            int id = static_cast<int>(e.num("id"));
            // Calls back into the client while http_poll is still running, so a poll has to
            // tolerate new requests in the middle of its deliveries.
            if (id == first) second = eng::http_get(peer.url("/echo?q=2"));
            got[id] = std::move(e);
        });
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_GE(second, 0);
    ASSERT_EQ(got.count(second), 1u);
    EXPECT_EQ(got[second].text("result").substr(0, 3), "q=2");
}

// What a decoder saw, carried back as the event's payload.
struct Seen : eng::AsyncPayload {
    std::thread::id thread;
    std::string body;
};

// Records the thread it runs on and the text it was given, so a test can check where decoding took
// place and on which body.
eng::HttpDecoder seeing() {
    return [](const std::string& body) -> std::shared_ptr<const eng::AsyncPayload> {
        auto s = std::make_shared<Seen>();
        s->thread = std::this_thread::get_id();
        s->body = body;
        return s;
    };
}

TEST_F(Http, ABodyIsReadOffThePollingThreadAndArrivesWithItsEvent) {
    Peer peer;
    int read = eng::http_get(peer.url("/echo?q=read"), {}, seeing());
    int plain = eng::http_get(peer.url("/echo?q=plain"));
    int failed = eng::http_get(peer.url("/huge"), {}, seeing());
    auto got = collect(3);
    ASSERT_EQ(got.size(), 3u);
    // The cast gives null both for a missing payload and for one of another type, so the next
    // check covers both.
    auto seen = std::dynamic_pointer_cast<const Seen>(got[read].payload);
    ASSERT_NE(seen, nullptr);
    EXPECT_NE(seen->thread, std::this_thread::get_id());
    EXPECT_EQ(seen->body, got[read].text("result"));
    EXPECT_EQ(seen->body.substr(0, 6), "q=read");
    EXPECT_EQ(got[plain].payload, nullptr);
    // A transfer that failed has no body to read.
    EXPECT_EQ(got[failed].num("status"), -1);
    EXPECT_EQ(got[failed].payload, nullptr);
    EXPECT_EQ(eng::http_in_flight(), 0);
}

// A throwing decoder costs only the payload: the transfer still counts as completed and the raw
// text is still delivered.
TEST_F(Http, ADecoderThatThrowsLeavesTheEventWithoutAPayload) {
    Peer peer;
    auto unreadable = [](const std::string&) -> std::shared_ptr<const eng::AsyncPayload> {
        throw std::runtime_error("unreadable");
    };
    int id = eng::http_get(peer.url("/echo?q=x"), {}, unreadable);
    auto got = collect(1);
    ASSERT_EQ(got.count(id), 1u);
    EXPECT_EQ(got[id].num("status"), 0);
    EXPECT_EQ(got[id].payload, nullptr);
    EXPECT_EQ(got[id].text("result").substr(0, 3), "q=x");
}

TEST_F(Http, ABodyBeingReadCountsAsInFlightAndCancellingDropsIt) {
    Peer peer;
    // Both flags are shared and captured by value because the decoder may still be running on its
    // own thread after this test's locals are gone.
    auto go = std::make_shared<std::atomic<bool>>(false);
    auto started = std::make_shared<std::atomic<bool>>(false);
    auto held = [go, started](const std::string&) -> std::shared_ptr<const eng::AsyncPayload> {
        *started = true;
        while (!*go) std::this_thread::sleep_for(1ms);
        return nullptr;
    };
    eng::http_get(peer.url("/echo?q=held"), {}, held);
    const auto until = std::chrono::steady_clock::now() + 10s;
    int delivered = 0;
    // Waits until the decoder has really begun, so the cancel below hits a body being read and not
    // a transfer still under way.
    while (!*started && std::chrono::steady_clock::now() < until) {
        eng::http_poll([&](eng::AsyncEvent) { ++delivered; });
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(*started);
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(eng::http_in_flight(), 1);
    // Cancelled while the decoder is held, and only then let go, so its result turns up after the
    // cancel and has to be dropped.
    eng::http_cancel_all();
    *go = true;
    // Keeps polling for at least 200 ms to give a wrongly kept event time to appear.
    for (int k = 0; k < 200; ++k) {
        eng::http_poll([&](eng::AsyncEvent) { ++delivered; });
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(eng::http_in_flight(), 0);
}

}  // namespace
