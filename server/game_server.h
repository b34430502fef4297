#pragma once
// The local game server: every request of the game-server protocol (time sync, registration,
// configuration, device token, cloud upload and transfer, rename, profile flag, mailbox and
// its delivery confirmation, gift codes, real-name check) answered as the client expects, signed replies carrying `time`,
// `random` and `sign`; and the league server's (sign-up, joined leagues, status, ranking,
// score submission, another player's record) with the version query. It listens on
// 127.0.0.1 only.
//
//     server::Options o;
//     o.data_dir = dir;
//     server::GameServer s{o};
//     int port = s.start(0);      // a free port, served on a background thread
//     ...
//     s.stop();
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/rate_limit.h"
#include "server/store.h"

namespace httplib {
class Server;
}

namespace server {

class Content;

struct Options {
    std::string data_dir;     // holds the database; created when missing
    std::string config_path;  // the configuration content; "" or missing: built-in content
    std::string sign_key;     // "" takes the build's key
    std::function<std::int64_t()> clock;  // Unix seconds; empty: the system clock
    std::size_t max_body = 1 << 20;       // larger bodies are refused with 413
    // New accounts per peer address within the window; more are refused with 429.
    std::size_t registrations_per_address = 20;
    std::int64_t registration_window = 3600;   // seconds
    // Real-name checks and gift-code tries per peer address within the window; more get 429,
    // so neither identity numbers nor codes can be tried in bulk.
    std::size_t id_checks_per_address = 10;
    std::size_t gift_tries_per_address = 30;
    std::int64_t check_window = 3600;          // seconds
    // League contests start once this many players have signed up, take at most
    // `league_capacity` and end `league_length` seconds after their start. One by default,
    // so a player alone on the local server can play a contest; a shared server raises it.
    std::int64_t league_min_players = 1;
    std::int64_t league_capacity = 50;
    std::int64_t league_length = 24 * 3600;
};

// One request as the handlers see it, apart from the HTTP layer.
struct Request {
    std::string method;  // "GET", "POST", ...
    std::string path;    // without the query
    std::string query;   // the raw text after "?"
    std::string body;
    std::string address;  // the peer's address; "" when not over a socket
};

struct Reply {
    int status = 200;
    std::string body;
    std::string content_type = "text/plain; charset=utf-8";
};

class GameServer {
public:
    // Throws StoreError when the database cannot be opened.
    explicit GameServer(Options options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds 127.0.0.1:port (0 picks a free port) and serves on a background thread.
    // The bound port, or -1 when it cannot bind.
    int start(int port);
    // Binds and serves on the calling thread until stop(); `ready` gets the bound port first.
    // False when it cannot bind.
    bool serve(int port, const std::function<void(int)>& ready = {});
    void stop();
    int port() const { return port_; }

    // Answers one request. Never throws: damaged input gets a plain error reply.
    Reply handle(const Request& request);

    // Operator tools, also used by tests: a fresh transfer code for a player ("" for an
    // unknown player), and a mailbox item (false for an unknown player, a reward that is not a
    // list of numbers, or a mail longer than the game takes).
    std::string issue_transfer_code(const std::string& uuid);
    bool send_mail(const std::string& uuid, const std::string& details, const std::string& item_json);

    std::int64_t now() const;
    // "YYYY-MM-DD HH:MM:SS" of a Unix time in the server's zone.
    std::string date_time_text(std::int64_t unix_seconds) const;

private:
    Reply route(const Request& request);
    Reply time_sync(const Request& r);
    Reply register_player(const Request& r);
    Reply configuration(const Request& r);
    Reply user(const Request& r);
    Reply token(const std::map<std::string, std::string>& f);
    Reply upload(const std::map<std::string, std::string>& f);
    Reply download(const std::map<std::string, std::string>& f);
    Reply rename(const std::map<std::string, std::string>& f);
    Reply profile_flag(const std::map<std::string, std::string>& f);
    Reply mailbox(const Request& r);
    Reply mail_applied(const std::map<std::string, std::string>& f);
    Reply gift(const Request& r);
    Reply id_card(const Request& r);
    Reply id_card_answer(const Request& r);
    Reply league(const Request& r);
    Reply league_signup(const std::map<std::string, std::string>& f);
    Reply league_status(const std::map<std::string, std::string>& f);
    Reply league_rank(const std::map<std::string, std::string>& f);
    Reply league_submit(const std::map<std::string, std::string>& f);
    Reply version(const Request& r);
    const Content& content();
    std::string random_code(std::size_t length, const char* alphabet);
    bool bind(int port);

    Options options_;
    std::unique_ptr<Store> store_;
    RateLimit registrations_;
    RateLimit id_checks_, gift_tries_;
    std::mutex mutex_;  // one request at a time reaches the store and the content
    std::unique_ptr<Content> content_;
    std::int64_t content_stamp_ = -1;  // the file's modification time when it was read
    class Listener;
    // Deleted where the HTTP server type is complete, so this header needs none of it.
    struct HttpDelete {
        void operator()(httplib::Server* s) const;
    };
    std::unique_ptr<httplib::Server, HttpDelete> http_;
    std::thread thread_;
    std::atomic<int> port_{-1};
    std::atomic<bool> loop_started_{false}, loop_done_{false};
};

}  // namespace server
