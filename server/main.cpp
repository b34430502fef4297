// stairduel-server: the local game server beside the game.
//
//   stairduel-server [--port N] [--data DIR] [--config FILE]
//       serves on 127.0.0.1:N (0 picks a free port) and prints "listening on 127.0.0.1:<port>"
//   stairduel-server [--data DIR] transfer-code <player id>
//       prints a one-time transfer code that moves the player's cloud save to another device
//   stairduel-server [--data DIR] mail <player id> <reward list as JSON> <text>
//       puts an item in the player's mailbox, e.g. mail 10000001 '[1,500]' '补偿星星'
//
// The database lives in DIR (default: "data" beside the executable), the configuration
// content in FILE (default: "config.json" beside the executable).
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "server/game_server.h"

namespace {

std::filesystem::path exe_dir() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : p.parent_path();
}

int usage() {
    std::fprintf(stderr,
                 "usage: stairduel-server [--port N] [--data DIR] [--config FILE]\n"
                 "       stairduel-server [--data DIR] transfer-code <player id>\n"
                 "       stairduel-server [--data DIR] mail <player id> <reward list JSON> <text>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    server::Options options;
    options.data_dir = (exe_dir() / "data").string();
    options.config_path = (exe_dir() / "config.json").string();
    int port = STAIRDUEL_SERVER_PORT;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--port") {
            const char* v = value();
            char* end = nullptr;
            long p = v ? std::strtol(v, &end, 10) : -1;
            if (!v || *end || p < 0 || p > 65535) return usage();
            port = static_cast<int>(p);
        } else if (a == "--data") {
            const char* v = value();
            if (!v) return usage();
            options.data_dir = v;
        } else if (a == "--config") {
            const char* v = value();
            if (!v) return usage();
            options.config_path = v;
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            rest.push_back(a);
        }
    }

    // A client that hangs up mid-reply must not end the server.
    std::signal(SIGPIPE, SIG_IGN);

    // Stop cleanly on Ctrl-C and on `kill`: a thread waits for the signal, the server stops.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    try {
        server::GameServer s{options};
        if (!rest.empty()) {
            if (rest[0] == "transfer-code" && rest.size() == 2) {
                std::string code = s.issue_transfer_code(rest[1]);
                if (code.empty()) {
                    std::fprintf(stderr, "stairduel-server: no player %s\n", rest[1].c_str());
                    return 1;
                }
                std::printf("%s\n", code.c_str());
                return 0;
            }
            if (rest[0] == "mail" && rest.size() == 4) {
                if (!s.send_mail(rest[1], rest[3], rest[2])) {
                    std::fprintf(stderr, "stairduel-server: no player %s, or the reward is not a list of numbers\n",
                                 rest[1].c_str());
                    return 1;
                }
                return 0;
            }
            return usage();
        }
        std::thread waiter;
        bool ok = s.serve(port, [&](int bound) {
            std::printf("listening on 127.0.0.1:%d\n", bound);
            std::fflush(stdout);
            // Bound now: a signal from here on stops the server.
            waiter = std::thread([&] {
                int sig = 0;
                sigwait(&stop_signals, &sig);
                s.stop();
            });
        });
        if (waiter.joinable()) {
            // serve() returned: the waiter stopped it, or it failed on its own; wake the waiter.
            pthread_kill(waiter.native_handle(), SIGTERM);
            waiter.join();
        }
        if (!ok) {
            std::fprintf(stderr, "stairduel-server: cannot listen on 127.0.0.1:%d\n", port);
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stairduel-server: %s\n", e.what());
        return 1;
    }
}
