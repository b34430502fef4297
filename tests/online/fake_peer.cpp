/*
 * Runs an HTTP server on its own thread for tests and supplies their stepping and save-folder
 * helpers. A request is reduced to a route key, counted and recorded, made to wait while its route
 * is held, then answered by the handler registered for it. One mutex guards the route tables,
 * which the server's threads and the test both touch. The reply builders echo the request's random
 * number and add a signature.
 */
#include "tests/online/fake_peer.h"

#include <filesystem>
#include <random>

#include <nlohmann/json.hpp>

#include "core/save_store.h"

namespace game::testing {

using namespace std::chrono_literals;

namespace {
const std::string kTime = "1704067200";
}

FakePeer::FakePeer() {
    // One request per connection, so no worker lingers on an idle keep-alive connection when the
    // server stops.
    server_.set_keep_alive_max_count(1);
    reset();
    auto serve = [this](const httplib::Request& q, httplib::Response& r) {
        std::string route = route_of(q);
        // The handler is copied out under the lock and called after it, so it may itself call
        // hits() or on() without deadlocking. A request already waiting keeps the handler it
        // found, even if on() replaces it meanwhile.
        Handler h;
        {
            std::lock_guard lock(m_);
            ++hits_[route];
            auto& fields = last_[route];
            fields.clear();
            for (const auto& [k, v] : q.params) fields[k] = v;
            auto it = routes_.find(route);
            if (it != routes_.end()) h = it->second;
        }
        // The lock is dropped between checks so that release() can get in. The hit is counted
        // before this wait, so a test can watch hits() rise while the reply is still held.
        while (!stopping_) {
            {
                std::lock_guard lock(m_);
                if (!held_[route]) break;
            }
            std::this_thread::sleep_for(1ms);
        }
        Reply reply = h ? h(q) : Reply{404, "no such page"};
        r.status = reply.status;
        r.set_content(reply.body, "text/plain");
    };
    server_.Get(".*", serve);
    server_.Post(".*", serve);
    // Binding happens before the thread starts, so base_url() has its port as soon as the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
}

void FakePeer::reset() {
    std::lock_guard lock(m_);
    routes_.clear();
    hits_.clear();
    last_.clear();
    held_.clear();
    routes_["timestamp"] = [](const httplib::Request& q) {
        return Reply{200, time_reply(q.get_param_value("random"))};
    };
    routes_["register"] = [](const httplib::Request& q) {
        return Reply{200, registration_reply(q.get_param_value("random"), "10001", q.get_param_value("name"))};
    };
    routes_["config"] = [](const httplib::Request& q) {
        return Reply{200, center_reply(q.get_param_value("random"))};
    };
    // This is a copy: a later on("config") leaves this route's answer as it was.
    routes_["config/index2.php"] = routes_["config"];
    routes_["token"] = [](const httplib::Request& q) {
        return Reply{200, token_reply(q.get_param_value("random"))};
    };
}

FakePeer::~FakePeer() {
    // Set first, because a handler still waiting on a held route would keep the join below from
    // finishing.
    stopping_ = true;
    server_.stop();
    thread_.join();
}

// "/item/gift.php" gives "item/gift.php", while "/user/" with cmd=token gives "token".
std::string FakePeer::route_of(const httplib::Request& q) const {
    std::string p = q.path;
    while (!p.empty() && p.front() == '/') p.erase(p.begin());
    while (!p.empty() && p.back() == '/') p.pop_back();
    if (p == "user") {
        std::string cmd = q.get_param_value("cmd");
        return cmd == "submit" ? "submit" : cmd;
    }
    return p;
}

void FakePeer::on(const std::string& route, Handler h) {
    std::lock_guard lock(m_);
    routes_[route] = std::move(h);
}

int FakePeer::hits(const std::string& route) {
    std::lock_guard lock(m_);
    return hits_[route];
}

std::map<std::string, std::string> FakePeer::last(const std::string& route) {
    std::lock_guard lock(m_);
    return last_[route];
}

void FakePeer::hold(const std::string& route) {
    std::lock_guard lock(m_);
    held_[route] = true;
}

void FakePeer::release(const std::string& route) {
    std::lock_guard lock(m_);
    held_[route] = false;
}

// The signature covers just signed_values, in their order, so callers list random and kTime
// themselves. With fields "code":0 and random 5 the body is
// {"code":0,"time":1704067200,"random":5,"sign":"..."}.
std::string FakePeer::signed_reply(const std::string& random, const std::string& fields_json,
                                   std::initializer_list<std::string> signed_values) {
    std::string joined;
    for (const auto& v : signed_values) joined += v;
    std::string body = "{" + fields_json + (fields_json.empty() ? "" : ",") + "\"time\":" + kTime +
                       ",\"random\":" + (random.empty() ? "0" : random) + ",\"sign\":\"" + net_sign({joined}) + "\"}";
    return body;
}

std::string FakePeer::time_reply(const std::string& random, double unix_seconds, const std::string& datetime) {
    std::string ts = std::to_string(static_cast<long long>(unix_seconds));
    return "{\"timestamp\":" + ts + ",\"datetime\":\"" + datetime + "\",\"time\":" + ts + ",\"random\":" +
           random + ",\"sign\":\"" + net_sign({ts, datetime, ts, random}) + "\"}";
}

std::string FakePeer::registration_reply(const std::string& random, const std::string& uuid,
                                         const std::string& name, int code) {
    std::string c = std::to_string(code);
    return signed_reply(random, "\"code\":" + c + ",\"uuid\":\"" + uuid + "\",\"name\":\"" + name + "\"",
                        {random, c, uuid, name, kTime});
}

std::string FakePeer::center_reply(const std::string& random, const std::string& inner,
                                   const std::string& extra_top) {
    // dump() quotes and escapes the inner JSON so it travels as a string, while the signature
    // covers its unescaped text.
    nlohmann::json str = inner;
    return signed_reply(random, "\"notice\":\"&6004&welcome\",\"str\":" + str.dump() +
                                    (extra_top.empty() ? "" : "," + extra_top),
                        {random, inner, kTime});
}

std::string FakePeer::token_reply(const std::string& random, const std::string& str) {
    nlohmann::json s = str;
    return signed_reply(random, "\"str\":" + s.dump(), {random, str, kTime});
}

// The condition is tested before the deadline, so one that already holds returns true without a
// step, and the last step's effect still counts.
bool run_until(GameHarness& g, const std::function<bool()>& pred, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until) return false;
        g.step();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

void run_for(GameHarness& g, int frames) {
    for (int i = 0; i < frames; ++i) {
        g.step();
        std::this_thread::sleep_for(1ms);
    }
}

TempSave::TempSave() : previous_(save_dir()) {
    std::random_device rd;
    dir_ = (std::filesystem::temp_directory_path() / ("netclient-" + std::to_string(rd()))).string();
    std::filesystem::create_directories(dir_);
    set_save_dir(dir_);
}

TempSave::~TempSave() {
    // Restored before the removal, so the save folder in use is never a deleted one.
    set_save_dir(previous_);
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

}  // namespace game::testing
