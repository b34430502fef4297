// Memory of the real server under hostile traffic: starts the executable on a free loopback
// port, reads its resident size once it answers, sends ten thousand hostile requests (junk
// bytes, broken HTTP, oversize headers and bodies, abandoned and trickling connections, junk
// forms) and reads it again once the server has ended them. Fails when it grew by more than
// a fifth.
//   fuzz_server_memory SERVER_EXE [REQUESTS]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/server/http_answer.h"

namespace {

int free_port() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    close(fd);
    return ntohs(a.sin_port);
}

// A connection from 127.0.0.<host>: hostile clients stand at several addresses.
int connect_to(int port, int host = 1) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(0x7F000000u | static_cast<std::uint32_t>(host));
    bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}


// Sends the bytes and reads one answer (or until the server hangs up, or 5 s of silence).
// A client that stops sending early (`hang_up`) has the server answer at once instead of
// at the end of its request time.
bool exchange(int port, const std::string& bytes, int host = 1, bool hang_up = false) {
    int fd = connect_to(port, host);
    if (fd < 0) return false;
    send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (hang_up) shutdown(fd, SHUT_WR);
    std::string got;
    while (!servertest::whole_answer(got)) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0) break;
        char buf[4096];
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        got.append(buf, static_cast<std::size_t>(n));
    }
    close(fd);
    return got.rfind("HTTP/1.", 0) == 0;
}

long rss_kb(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

const std::string kOkRequest = "GET /timestamp/?random=1&sign=x HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";

// One hostile client's share of the requests, from 127.0.0.<2 + c>.
void hostile(int port, int c, int count, std::atomic<int>& sent, std::atomic<int>& answered,
             std::atomic<long>& peak_kb, int pid) {
    const int host = 2 + c;
    std::mt19937 rng(12345u + static_cast<unsigned>(c));
    auto junk = [&](std::size_t n) {
        std::string s(n, '\0');
        for (char& ch : s) ch = static_cast<char>(rng() & 0xFF);
        return s;
    };
    std::vector<int> held;
    for (int i = 0; i < count; ++i, ++sent) {
        std::string req;
        switch (i % 10) {
            case 0: req = junk(1 + rng() % 400) + "\r\n\r\n"; break;
            case 1: req = "GET /" + std::string(9000, 'a') + " HTTP/1.1\r\n\r\n"; break;
            case 2: req = "GET / HTTP/1.1\r\nX: " + std::string(9000, 'h') + "\r\n\r\n"; break;
            case 3: req = "POST /user/ HTTP/1.1\r\nContent-Length: 2000000\r\n\r\n" + junk(4096); break;
            case 4:
                req = "POST /user/ HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                      "60000\r\nConnection: close\r\n\r\ncmd=upload&save=" + std::string(60000 - 16, '%');
                break;
            case 5: req = "GET /item/?" + std::string(3000, '&') + "=%%%&x HTTP/1.1\r\nConnection: close\r\n\r\n"; break;
            case 6: {   // left open with half a request, a few dozen at a time
                int fd = connect_to(port, host + 20);
                if (fd >= 0) {
                    send(fd, "GET /timestamp/?ran", 19, MSG_NOSIGNAL);
                    held.push_back(fd);
                }
                if (held.size() >= 40) {
                    for (int h : held) close(h);
                    held.clear();
                }
                continue;
            }
            case 7: req = "POST /user/ HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nfffffff\r\n" + junk(100); break;
            case 8: req = "GET /register/?name=" + junk(64) + " HTTP/1.1\r\nConnection: close\r\n\r\n"; break;
            default: req = kOkRequest; break;
        }
        if (exchange(port, req, host, i % 10 == 3 || i % 10 == 7)) ++answered;
        if (i % 200 == 0) {
            long now = rss_kb(pid), seen = peak_kb.load();
            while (now > seen && !peak_kb.compare_exchange_weak(seen, now)) {}
        }
    }
    for (int h : held) close(h);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_server_memory SERVER_EXE [REQUESTS]\n");
        return 2;
    }
    const int total = argc > 2 ? std::atoi(argv[2]) : 10000;
    const auto dir = std::filesystem::temp_directory_path() / ("fuzz_srv_mem_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const int port = free_port();
    const std::string port_text = std::to_string(port), data = dir.string(), config = data + "/none.json";
    int pid = fork();
    if (pid == 0) {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execl(argv[1], argv[1], "--port", port_text.c_str(), "--data", data.c_str(), "--config", config.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    bool up = false;
    for (int i = 0; i < 100 && !up; ++i) {
        up = exchange(port, kOkRequest);
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!up) {
        std::fprintf(stderr, "fuzz_server_memory: the server never answered\n");
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return 1;
    }
    for (int i = 0; i < 20; ++i) exchange(port, kOkRequest);
    const long start_kb = rss_kb(pid);

    // Eight clients at once, each from an address of its own, each with its share.
    std::atomic<int> sent{0}, answered{0};
    std::atomic<long> peak_kb{start_kb};
    std::vector<std::thread> clients;
    for (int c = 0; c < 8; ++c)
        clients.emplace_back([&, c] { hostile(port, c, total / 8 + (c < total % 8), sent, answered, peak_kb, pid); });
    for (std::thread& t : clients) t.join();
    // The server ends what is left within its request time.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    for (int i = 0; i < 20; ++i) exchange(port, kOkRequest);
    const long end_kb = rss_kb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::filesystem::remove_all(dir);
    const double growth = start_kb > 0 ? static_cast<double>(end_kb - start_kb) / static_cast<double>(start_kb) : 1;
    std::printf("fuzz_server_memory: %d hostile requests (%d answered); resident %ld kB after start, %ld kB peak, "
                "%ld kB after (%+.1f%%)\n",
                sent.load(), answered.load(), start_kb, peak_kb.load(), end_kb, growth * 100);
    if (growth > 0.2) {
        std::printf("fuzz_server_memory: memory grew by more than 20%%\n");
        return 1;
    }
    return 0;
}
