// A thousand malformed requests against the real server executable: damaged HTTP, unknown
// paths and methods, broken encodings, damaged UTF-8, oversize fields and bodies, and every
// kind's fields filled with junk. Each one gets an HTTP answer, and afterwards the server is
// still up and still holds its player.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <thread>

#include "tests/server/http_answer.h"
#include "tests/server/wire.h"
#include "tests/support/server_process.h"

namespace servertest {
namespace {


// Sends raw bytes on a fresh connection and reads the answer. The sending side stays open:
// a server may rightly skip answering a peer that has already hung up.
std::string raw_exchange(int port, const std::string& bytes, int wait_ms = 10000) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return {};
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string out;
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;  // the server may answer and hang up before reading it all
            sent += static_cast<std::size_t>(n);
        }
        while (!whole_answer(out)) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, wait_ms) <= 0) break;
            char buf[4096];
            ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
    }
    close(fd);
    return out;
}

class Junk {
public:
    explicit Junk(unsigned seed) : rng_(seed) {}
    int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    std::string bytes(int max_len) {
        std::string s(static_cast<std::size_t>(pick(max_len + 1)), '\0');
        for (char& c : s) c = static_cast<char>(rng_() & 0xFF);
        return s;
    }
    // A value as a damaged client might send it.
    std::string value() {
        switch (pick(9)) {
            case 0: return "";
            case 1: return "%";                       // a cut escape
            case 2: return "%G1%0";                    // not hex
            case 3: return "%00%FF%FE";                // NUL and damaged UTF-8
            case 4: return std::string(5000, 'A');     // oversize
            case 5: return std::to_string(static_cast<long long>(rng_()) - (1LL << 31));
            case 6: return eng::url_encode(bytes(40));
            case 7: return "1000001";
            default: return "\xe5\xb0";                // a cut multi-byte letter
        }
    }
    std::string fields(const std::vector<const char*>& names) {
        std::string out;
        int n = pick(static_cast<int>(names.size()) + 3);
        for (int i = 0; i < n; ++i) {
            if (!out.empty()) out += pick(5) ? "&" : "&&";
            out += pick(6) ? names[static_cast<std::size_t>(pick(static_cast<int>(names.size())))] : "x";
            if (pick(8)) out += "=" + value();
        }
        return out;
    }

private:
    std::mt19937 rng_;
};

const std::vector<const char*> kPaths = {"/timestamp/", "/register/", "/config/",  "/config/index2.php/",
                                         "/user/",      "/item/",     "/item/gift.php", "/idcard/",
                                         "/",           "/user",      "/../../etc/passwd", "/config/index2.php/x"};
const std::vector<const char*> kNames = {"random", "sign", "uuid", "cmd",  "type",   "name", "save",
                                         "iap",    "mt",   "flag", "detail", "sid",  "gift", "idcard",
                                         "ids",    "token"};

TEST(ServerFuzz, AThousandMalformedRequestsEachGetAnAnswerAndTheServerStaysUp) {
    game::ServerProcess srv;
    ASSERT_TRUE(srv.start()) << srv.error();
    httplib::Client c("127.0.0.1", srv.port());
    c.set_read_timeout(5, 0);
    auto reg = c.Get("/register/?name=keeper&mac=&random=1");
    ASSERT_TRUE(reg);
    const std::string keeper = parse(reg->body)["uuid"];

    Junk junk(20240601);
    int answered = 0, sent = 0;
    // Application-level junk through an ordinary client.
    for (int i = 0; i < 700; ++i, ++sent) {
        std::string path = kPaths[static_cast<std::size_t>(junk.pick(static_cast<int>(kPaths.size())))];
        std::string form = junk.fields(kNames);
        static const char* kCmds[] = {"upload", "submit", "mailok"};
        if (junk.pick(4) == 0) form = "cmd=" + std::string(kCmds[junk.pick(3)]) + "&" + form;
        httplib::Result r{nullptr, httplib::Error::Unknown};
        switch (junk.pick(4)) {
            case 0: r = c.Get(path + "?" + form); break;
            case 1: r = c.Post(path, form, "application/x-www-form-urlencoded"); break;
            case 2: r = c.Post(path, junk.bytes(300), "application/octet-stream"); break;
            default: r = c.Delete(path + "?" + form); break;
        }
        if (r) ++answered;
        else ADD_FAILURE() << "no answer to request " << i << " on " << path;
    }
    // Damaged HTTP on raw connections.
    const std::string long_target = "/timestamp/?random=" + std::string(10000, '1');
    const std::vector<std::string> broken = {
        "GARBAGE\r\n\r\n",
        "GET\r\n\r\n",
        "GET /timestamp/ HTTP/9.9\r\n\r\n",
        "GET " + long_target + " HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET / HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(10000, 'h') + "\r\n\r\n",
        "GET / HTTP/1.1\r\nno colon here\r\n\r\n",
        "POST /user/ HTTP/1.1\r\nHost: x\r\nContent-Length: abc\r\n\r\ncmd=token",
        "POST /user/ HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\ncmd=token&uuid=1",
        "POST /user/ HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n",
    };
    // Bodies announced but never sent: the server answers once its read time is up, so these
    // two wait beside the rest.
    std::string slow_answers[2];
    std::thread slow[2];
    const std::string never_sent[2] = {"POST /user/ HTTP/1.1\r\nHost: x\r\nContent-Length: -5\r\n\r\ncmd=token",
                                       "POST /user/ HTTP/1.1\r\nHost: x\r\nContent-Length: 2000000\r\n\r\n"};
    for (int i = 0; i < 2; ++i)
        slow[i] = std::thread([&, i] { slow_answers[i] = raw_exchange(srv.port(), never_sent[i], 30000); });
    for (int i = 0; i < 288; ++i, ++sent) {
        std::string req = i < static_cast<int>(broken.size()) * 20 ? broken[static_cast<std::size_t>(i) % broken.size()]
                                                                   : junk.bytes(200) + "\r\n\r\n";
        if (req.size() < 5) req = "X\r\n\r\n";
        std::string answer = raw_exchange(srv.port(), req);
        if (answer.rfind("HTTP/1.", 0) == 0) ++answered;
        else ADD_FAILURE() << "no HTTP answer to raw request " << i << ": " << req.substr(0, 60);
    }
    // Bodies over the cap are refused before they are read whole.
    for (int i = 0; i < 10; ++i, ++sent) {
        auto r = c.Post("/user/", "cmd=upload&save=" + std::string((1 << 20) + 10, 'Q'), "application/x-www-form-urlencoded");
        if (r) {
            ++answered;
            EXPECT_EQ(r->status, 413);
        } else {
            ADD_FAILURE() << "no answer to oversize body " << i;
        }
    }
    for (int i = 0; i < 2; ++i, ++sent) {
        slow[i].join();
        if (slow_answers[i].rfind("HTTP/1.", 0) == 0) ++answered;
        else ADD_FAILURE() << "no HTTP answer to a body that never came: " << never_sent[i].substr(0, 60);
    }
    EXPECT_EQ(sent, 1000);
    EXPECT_EQ(answered, sent);

    // Still up, still signing, still holding its player.
    ASSERT_TRUE(srv.running());
    httplib::Client after("127.0.0.1", srv.port());
    auto t = after.Get("/timestamp/?random=3&sign=" + md5_sign({"3"}));
    ASSERT_TRUE(t);
    auto j = parse(t->body);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(as_text(j["random"]), "3");
    auto tok = after.Post("/user/", "cmd=token&uuid=" + keeper + "&random=4&sign=" + md5_sign({"4", keeper}),
                          "application/x-www-form-urlencoded");
    ASSERT_TRUE(tok);
    EXPECT_EQ(tok->status, 200);
    EXPECT_TRUE(parse(tok->body).contains("str"));
}

}  // namespace
}  // namespace servertest
