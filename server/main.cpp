// stairduel-server: the local game server beside the game.
//
//   stairduel-server [--port N] [--data DIR] [--config FILE] [--league-players N]
//       serves on 127.0.0.1:N (0 picks a free port) and prints "listening on 127.0.0.1:<port>";
//       league contests start once N players have signed up (default 20)
//   stairduel-server [--data DIR] transfer-code <player id>
//       prints a one-time transfer code that moves the player's cloud save to another device
//   stairduel-server [--data DIR] mail <player id> <reward list as JSON> <text>
//       puts an item in the player's mailbox, e.g. mail 10000001 '[1,500]' '补偿星星'
//
// The database lives in DIR (default: the server's own data folder, $XDG_DATA_HOME or
// ~/.local/share, then stairduel-server), the configuration content in FILE (default:
// "config.json" beside the executable in the build, share/stairduel/server/ once installed).
#include <malloc.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/data_home.h"
#include "engine/io/textfile.h"
#include "server/game_server.h"

#ifndef STAIRDUEL_DATA_FROM_BIN
#error "the installed data folder, seen from the executable, is a setting of the build"
#endif

namespace {

namespace fs = std::filesystem;

constexpr const char* kDatabase = "stairduel.sqlite3";

fs::path exe_dir() {
    std::error_code ec;
    auto p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : p.parent_path();
}

// The user's data folder by the desktop's rule, as the game finds its own; "" without a home.
fs::path own_data_dir() {
    const std::string home = eng::user_data_home();
    return home.empty() ? fs::path() : fs::path(home) / "stairduel-server";
}

// Earlier versions kept the database beside the executable; it moves over once, never onto
// a database already there, and the move says so. SQLite's side files go first, the database
// last, so a move cut short is finished by the next start.
void move_old_database(const fs::path& old_dir, const fs::path& new_dir) {
    std::error_code ec;
    const std::string old_db = (old_dir / kDatabase).string();
    if (!eng::file_exists(old_db) || fs::equivalent(old_dir, new_dir, ec)) return;
    if (eng::file_exists((new_dir / kDatabase).string())) {
        std::fprintf(stderr, "stairduel-server: an older database stays in %s, since %s holds one already\n",
                     old_dir.c_str(), new_dir.c_str());
        return;
    }
    fs::create_directories(new_dir, ec);
    bool all = true;
    for (const char* suffix : {"-wal", "-shm", ""}) {
        const std::string from = old_db + suffix;
        if (!eng::file_exists(from)) continue;
        if (eng::move_file_no_replace(from, (new_dir / kDatabase).string() + suffix) != eng::MoveResult::moved) all = false;
    }
    std::fprintf(stderr, all ? "stairduel-server: moved the database from %s to %s\n"
                             : "stairduel-server: the database could not be moved whole from %s to %s\n",
                 old_dir.c_str(), new_dir.c_str());
}

// The configuration content: beside the executable in the build, in the data once installed.
fs::path default_config() {
    const fs::path beside = exe_dir() / "config.json";
    std::error_code ec;
    if (fs::is_regular_file(beside, ec)) return beside;
    return (exe_dir() / STAIRDUEL_DATA_FROM_BIN / "server" / "config.json").lexically_normal();
}

int usage() {
    std::fprintf(stderr,
                 "usage: stairduel-server [--port N] [--data DIR] [--config FILE] [--league-players N]\n"
                 "       stairduel-server [--data DIR] transfer-code <player id>\n"
                 "       stairduel-server [--data DIR] mail <player id> <reward list JSON> <text>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Workers come and go with the traffic; a few shared allocator arenas keep what a burst of
    // them leaves behind small.
    mallopt(M_ARENA_MAX, 2);
    server::Options options;
    options.config_path = default_config().string();
    bool data_given = false;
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
            data_given = true;
        } else if (a == "--config") {
            const char* v = value();
            if (!v) return usage();
            options.config_path = v;
        } else if (a == "--league-players") {
            const char* v = value();
            char* end = nullptr;
            long n = v ? std::strtol(v, &end, 10) : -1;
            if (!v || *end || n < 1 || n > 50) return usage();
            options.league_min_players = n;
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            rest.push_back(a);
        }
    }

    if (!data_given) {
        const fs::path own = own_data_dir();
        // Without a home folder the old place beside the executable is the only one left.
        options.data_dir = (own.empty() ? exe_dir() / "data" : own).string();
        if (!own.empty()) move_old_database(exe_dir() / "data", own);
    }
    std::fprintf(stderr, "stairduel-server: database in %s\n", options.data_dir.c_str());
    std::error_code ec;
    if (fs::is_regular_file(options.config_path, ec))
        std::fprintf(stderr, "stairduel-server: configuration from %s\n", options.config_path.c_str());
    else
        std::fprintf(stderr, "stairduel-server: no configuration at %s; built-in content\n", options.config_path.c_str());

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
                    std::fprintf(stderr,
                                 "stairduel-server: no player %s, the reward is not a list of numbers, or the mail is "
                                 "longer than the game takes (1000 characters)\n",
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
