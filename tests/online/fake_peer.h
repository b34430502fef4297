#pragma once
// A scripted game server on a free 127.0.0.1 port whose answers each test writes, for the
// replies a real server would never send (wrong signatures, stale answers, odd bodies).
// By default it answers the start-up chain correctly, signing with the client's key.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "online/net_sign.h"
#include "tests/support/game_harness.h"

namespace game::testing {

struct Reply {
    int status = 200;
    std::string body;
};

// "cmd=token" for POSTs to user/, else the path without its slashes ("timestamp", "config").
using Handler = std::function<Reply(const httplib::Request&)>;

class FakePeer {
public:
    FakePeer();
    ~FakePeer();
    FakePeer(const FakePeer&) = delete;
    FakePeer& operator=(const FakePeer&) = delete;

    // Back to the default answers; hits and holds forgotten.
    void reset();
    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // Replaces the answer of a route ("timestamp", "register", "config", "config/index2.php",
    // "item", "item/gift.php", "idcard", "token", "upload", "download", "submit").
    void on(const std::string& route, Handler h);
    // Requests seen per route, and the last one's fields.
    int hits(const std::string& route);
    std::map<std::string, std::string> last(const std::string& route);
    // Holds every reply of a route until released (answers then go out in any order).
    void hold(const std::string& route);
    void release(const std::string& route);

    // Signed replies as the server builds them.
    static std::string time_reply(const std::string& random, double unix_seconds = 1704067200,
                                  const std::string& datetime = "2024-01-01 08:00:00");
    static std::string registration_reply(const std::string& random, const std::string& uuid = "10001",
                                          const std::string& name = "123456789012", int code = 0);
    static std::string center_reply(const std::string& random, const std::string& inner = "{}",
                                    const std::string& extra_top = "");
    static std::string token_reply(const std::string& random, const std::string& str = "");
    static std::string signed_reply(const std::string& random, const std::string& fields_json,
                                    std::initializer_list<std::string> signed_values);

private:
    std::string route_of(const httplib::Request& q) const;

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex m_;
    std::map<std::string, Handler> routes_;
    std::map<std::string, int> hits_;
    std::map<std::string, std::map<std::string, std::string>> last_;
    std::map<std::string, bool> held_;
    std::atomic<bool> stopping_{false};
};

// Steps the game until pred holds, letting real time pass for the network; false when
// `seconds` ran out first.
bool run_until(GameHarness& g, const std::function<bool()>& pred, double seconds = 5);
// Steps the game for a while of real time (replies that should not come, don't).
void run_for(GameHarness& g, int frames);

// A fresh save folder for one test, removed afterwards.
class TempSave {
public:
    TempSave();
    ~TempSave();
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    std::string previous_;
};

}  // namespace game::testing
