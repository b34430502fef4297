#pragma once
// One in-process server per test with its own database, a pinned clock and the built-in
// configuration content; requests go straight to the request layer, no sockets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "server/game_server.h"
#include "tests/server/wire.h"

namespace servertest {

// 2026-06-15 04:00:00 UTC, 12:00:00 in the server's zone (UTC+8).
inline constexpr std::int64_t kNoon = 1781496000;

class ServerTest : public ::testing::Test {
public:
    void SetUp() override { open(); }
    void TearDown() override {
        srv_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // (Re)opens the server on the same database, optionally with a configuration file.
    void open(const std::string& config_path = {}) {
        if (dir_.empty()) {
            std::string t = (std::filesystem::temp_directory_path() / "stairduel-srvtest-XXXXXX").string();
            ASSERT_NE(mkdtemp(t.data()), nullptr);
            dir_ = t;
        }
        srv_.reset();
        server::Options o;
        o.data_dir = dir_;
        o.config_path = config_path;
        o.clock = [this] { return now_; };
        o.league_min_players = league_players_;
        o.league_capacity = league_capacity_;
        srv_ = std::make_unique<server::GameServer>(o);
    }

    server::Reply get(const std::string& path, const std::string& query) {
        return srv_->handle({"GET", path, query, "", ""});
    }
    server::Reply post(const std::string& path, const std::string& body) {
        return srv_->handle({"POST", path, "", body, ""});
    }
    static nlohmann::json js(const server::Reply& r) { return parse(r.body); }

    // A new player's id, registered under `name`.
    std::string register_player(const std::string& name = "123456789012") {
        auto j = js(get("/register/", "name=" + enc(name) + "&mac=&random=11"));
        return j.value("uuid", std::string{});
    }

    // A signed POST to user/ with the fields in order and `sign` over `signed_values`.
    server::Reply user(const std::string& fields, std::initializer_list<std::string_view> signed_values) {
        return post("/user/", fields + "&sign=" + md5_sign(signed_values));
    }

    // A save text as the client uploads it: URL-safe base64 of more than 500 characters.
    static std::string save_text(const std::string& marker = "") {
        std::string ini = "[game_db]\r\n";
        for (int i = 0; i < 40; ++i) ini += "key" + std::to_string(i) + "=\"" + std::to_string(i * 37) + "\"\r\n";
        ini += "marker=\"" + marker + "\"\r\n";
        std::string b = eng::base64_encode(ini);
        for (char& c : b) c = c == '+' ? '!' : c == '/' ? '-' : c;
        return b;
    }

    server::Reply upload(const std::string& uuid, const std::string& save, const std::string& mt = "[mt]\r\nnum=0",
                         const std::string& R = "77") {
        return user("cmd=upload&uuid=" + uuid + "&save=" + save + "&iap=0&random=" + R + "&astar=5&star=9&mt=" + enc(mt),
                    {R, uuid, save, "0"});
    }

    std::int64_t now_ = kNoon;
    std::int64_t league_players_ = server::Options{}.league_min_players, league_capacity_ = 50;
    std::string dir_;
    std::unique_ptr<server::GameServer> srv_;
};

}  // namespace servertest
