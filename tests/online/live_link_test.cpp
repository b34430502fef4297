// The streamer battle driven by a scripted live-room feed on 127.0.0.1: F8 opens sign-up,
// "报名" comments bring one avatar per nickname, order comments reach their avatars, F9 arms
// them and the last one left is announced. Hostile feeds never crash the hub and never
// put more than they should into the arena.
#include <httplib.h>

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/input/keys.h"
#include "engine/net/http.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/utf8.h"
#include "online/dm_sys.h"
#include "tests/hub/arena_fixture.h"

namespace game::testing {
namespace {

// The room's comment history as the test writes it.
class FakeFeed {
public:
    FakeFeed() {
        server_.Post("/xlive/web-room/v1/dM/gethistory", [this](const httplib::Request& q, httplib::Response& r) {
            std::lock_guard lock(m_);
            ++polls_;
            room_ = q.get_param_value("roomid");
            r.set_content(body_, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~FakeFeed() {
        server_.stop();
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void set(nlohmann::json admin, nlohmann::json room) {
        std::lock_guard lock(m_);
        body_ = nlohmann::json{{"code", 0}, {"data", {{"admin", admin}, {"room", room}}}}.dump();
    }
    int polls() {
        std::lock_guard lock(m_);
        return polls_;
    }
    std::string room() {
        std::lock_guard lock(m_);
        return room_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex m_;
    std::string body_ = "{\"data\":{}}";
    int polls_ = 0;
    std::string room_;
};

nlohmann::json comment(const std::string& nick, const std::string& text, double ts) {
    return {{"nickname", nick}, {"text", text}, {"uid", 1000 + ts}, {"timeline", "2024-01-01 08:00:00"},
            {"check_info", {{"ts", ts}}}};
}

class LiveLink : public ArenaTest {
protected:
    void SetUp() override {
        // The feed answers in step with the game, so every wait below is a count of frames
        // and the fight after F9 starts from the same field on every run.
        replies_in_lockstep = true;
        ArenaTest::SetUp();
        dm_set_feed(feed.base(), 7);
    }
    void TearDown() override {
        dm_reset_feed();
        eng::http_cancel_all();
        ArenaTest::TearDown();
    }
    // F8 and the 40 steps of the curtain: sign-up is open and the link exists.
    dm_sys* open_sign_up() {
        g->tap_key(eng::keys::f(8));
        EXPECT_EQ(lv->dotype, kBuildSignUp);
        EXPECT_EQ(lv->dm_pnum, 0);
        EXPECT_TRUE(until([&] { return lv->starting == kSignUp; }, 45));
        return eng::first<dm_sys>();
    }
    // Steps until the feed has been polled `n` more times and answered (a poll goes out
    // every 180 steps at most).
    bool polls(int n) {
        g->settle_replies();
        const int want = feed.polls() + n;
        return until([&] { return feed.polls() >= want && eng::http_in_flight() == 0; }, 200 * n);
    }
    phy_item* avatar(const std::string& name) {
        phy_item* found = nullptr;
        eng::with<phy_item>([&](phy_item& p) {
            if (p.name == name) found = &p;
        });
        return found;
    }
    std::string signed_up(std::size_t k) { return lv->dm_pname.get(k).text(); }
    // What the room's history holds from now on. A poll already on its way is answered first,
    // with the history it was sent for.
    void post(nlohmann::json admin, nlohmann::json room) {
        g->settle_replies();
        feed.set(std::move(admin), std::move(room));
    }

    FakeFeed feed;
};

TEST_F(LiveLink, F8OpensSignUpAndEachNewNicknameGetsOneAvatar) {
    // Typed just before the phase began: the new link's first poll still takes them.
    post(nlohmann::json::array(), {comment("阿明", "报名", 100), comment("小红", "报名 ", 101),
                                    comment("阿明", "报名", 102), comment("小蓝", "报名", 103),
                                    comment("小绿", "报名！", 104), comment("小紫", "你好", 105)});
    dm_sys* link = open_sign_up();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->dm_step_time, 180);
    EXPECT_EQ(puppets(), 0);
    int platforms = 0;
    eng::with<phy_obj>([&](phy_obj& o) { platforms += o.type == 2; });
    EXPECT_EQ(platforms, 2);
    ASSERT_TRUE(until([&] { return lv->dm_pnum >= 2; }, 200));
    // An avatar whose random spot is taken tries again each step, 100 tries at most.
    ASSERT_TRUE(until([&] {
        for (std::size_t k = 0; k < 2; ++k) {
            eng::Instance* inst = eng::find(lv->dm_pid.num(k));
            phy_item* p = inst ? inst->as<phy_item>() : nullptr;
            if (!p || p->pp != 1) return false;
        }
        return true;
    }, 110));
    EXPECT_EQ(feed.room(), "7");
    EXPECT_EQ(link->url, feed.base() + "/xlive/web-room/v1/dM/gethistory?roomid=7");
    EXPECT_EQ(link->GTS, 105);
    ASSERT_EQ(lv->dm_pnum, 2);
    EXPECT_EQ(signed_up(0), "阿明");
    EXPECT_EQ(signed_up(1), "小蓝");
    for (std::size_t k = 0; k < 2; ++k) {
        eng::Instance* inst = eng::find(lv->dm_pid.num(k));
        ASSERT_NE(inst, nullptr);
        phy_item* p = inst->as<phy_item>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->name, signed_up(k));
        EXPECT_EQ(p->stype, 1);
        EXPECT_EQ(p->pp, 1);   // signed up free: no gun, no fire
        EXPECT_EQ(p->gunid, 0);
    }
    EXPECT_EQ(puppets(), 2);
    EXPECT_TRUE(g->drew_text("阿明"));
    // Comments already taken are not taken again by later polls.
    ASSERT_TRUE(polls(2));
    EXPECT_EQ(lv->dm_pnum, 2);
    EXPECT_EQ(puppets(), 2);
}

TEST_F(LiveLink, OrdersReachTheirAvatarsAndF9ArmsThemAllUntilTheLastOneIsAnnounced) {
    post(nlohmann::json::array(), {comment("阿明", "报名", 100), comment("小蓝", "报名", 101),
                                    comment("小白", "报名", 102)});
    dm_sys* link = open_sign_up();
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(until([&] { return lv->dm_pnum == 3; }, 200));
    // An administrator's order is read at every poll; viewers' orders once.
    post({comment("小蓝", "升级", 1)}, {comment("阿明", "报名", 100), comment("小蓝", "报名", 101),
                                        comment("小白", "报名", 102), comment("阿明", "换枪", 200),
                                        comment("路人", "装弹", 201)});
    ASSERT_TRUE(polls(1));
    EXPECT_EQ(avatar("阿明")->order_pp, 1);
    EXPECT_EQ(avatar("小蓝")->order_pp, 4);
    EXPECT_EQ(avatar("小白")->order_pp, 0);
    // Unarmed avatars keep their orders waiting.
    g->step(400);
    EXPECT_EQ(avatar("阿明")->order_pp, 1);
    EXPECT_EQ(avatar("阿明")->gunid, 0);
    // F9: everyone a fighter; sign-ups are over.
    g->tap_key(eng::keys::f(9));
    EXPECT_EQ(lv->starting, kContest);
    EXPECT_EQ(link->dm_step_time, 60);
    eng::with<phy_item>([&](phy_item& p) {
        EXPECT_EQ(p.stype, 1);
        EXPECT_EQ(p.pp, 2);
        EXPECT_GE(p.gunid, 1);
        EXPECT_LE(p.gunid, 56);
        EXPECT_GE(p.bodyn, 1);
        EXPECT_LE(p.bodyn, 35);
    });
    post(nlohmann::json::array(), {comment("迟到", "报名", 300)});
    ASSERT_TRUE(polls(1));
    EXPECT_EQ(avatar("迟到"), nullptr);
    EXPECT_EQ(lv->dm_pnum, 3);
    eng::with<phy_item>([&](phy_item& p) {
        p.ghp = 1;   // a short fight
        p.gasp = 10;
    });
    // The fight is played from a known point of the seeded stream.
    eng::random_set_seed(11);
    // The fight runs to the last one left, whose score is announced.
    ASSERT_TRUE(until([&] { return lv->alarms[2] >= 0; }, 20000));
    std::string winner;
    double score = 0;
    eng::with<phy_item>([&](phy_item& p) {
        if (p.pp != 9 && p.stype == 1) {
            winner = p.name;
            score = p.kill;
        }
    });
    ASSERT_TRUE(until([&] { return lv->starting == kIdle; }, 80));
    if (!winner.empty()) {
        EXPECT_EQ(box_text(), "枪神争霸结束！\n恭喜[" + winner + "]取得胜利\n本次获得分数：" + eng::num_to_text(score));
        EXPECT_GE(score, 1);
    } else {
        // Both last fighters fell in one step: nobody to name.
        EXPECT_EQ(box_text().find("枪神争霸结束"), std::string::npos);
    }
    EXPECT_EQ(lv->dotype, kBuildIdle);
}

TEST_F(LiveLink, ASecondF8KeepsTheLinkAndItsMarkAndOnlyTheLatestPollCounts) {
    post(nlohmann::json::array(), {comment("阿明", "报名", 100)});
    dm_sys* link = open_sign_up();
    ASSERT_TRUE(until([&] { return lv->dm_pnum == 1; }, 200));
    g->tap_key(eng::keys::f(8));
    EXPECT_EQ(link->dm_step_time, 120);
    EXPECT_EQ(lv->dm_pnum, 0);
    EXPECT_EQ(signed_up(0), "");
    ASSERT_TRUE(until([&] { return lv->starting == kSignUp && puppets() == 0; }, 45));
    EXPECT_EQ(eng::first<dm_sys>(), link);
    ASSERT_TRUE(polls(1));
    EXPECT_EQ(lv->dm_pnum, 0);   // seen before the second sign-up: not taken again
    // A late answer to an older poll, and a poll that did not complete, change nothing.
    const std::string signup = nlohmann::json{{"data", {{"room", {comment("新人", "报名", 900)}}}}}.dump();
    eng::AsyncEvent late;
    late["id"] = link->dm_http - 1;
    late["status"] = 0.0;
    late["result"] = signup;
    link->async_http(late);
    eng::AsyncEvent failed;
    failed["id"] = link->dm_http;
    failed["status"] = -1.0;
    failed["result"] = signup;
    link->async_http(failed);
    EXPECT_EQ(lv->dm_pnum, 0);
    eng::AsyncEvent fresh = failed;
    fresh["status"] = 0.0;
    link->async_http(fresh);
    EXPECT_EQ(lv->dm_pnum, 1);
}

TEST_F(LiveLink, PollsGoOutOnScheduleWhetherOrNotTheLastOneAnswered) {
    dm_set_feed("http://127.0.0.1:1", 7);   // nothing answers there
    dm_sys* link = open_sign_up();
    ASSERT_NE(link, nullptr);
    auto sent_at = [&](int frames) {
        std::vector<long long> at;
        double last = link->dm_http;
        for (int k = 0; k < frames; ++k) {
            g->step();
            if (link->dm_http != last) at.push_back(g->frames());
            last = link->dm_http;
        }
        return at;
    };
    std::vector<long long> at = sent_at(420);
    ASSERT_GE(at.size(), 3u);
    EXPECT_EQ(at[1] - at[0], 180);
    EXPECT_EQ(at[2] - at[1], 180);
    // The fight polls every 60 steps from the next poll on.
    g->tap_key(eng::keys::f(9));
    at = sent_at(400);
    ASSERT_GE(at.size(), 3u);
    EXPECT_EQ(at[2] - at[1], 60);
}

TEST_F(LiveLink, HostileFeedsAreReadSafely) {
    dm_set_feed("http://127.0.0.1:1", 7);   // nothing answers there
    dm_sys* link = open_sign_up();
    ASSERT_NE(link, nullptr);
    const std::string long_name(300, 'x');
    std::string flood = "{\"data\":{\"room\":[";
    for (int k = 0; k < 5000; ++k)
        flood += (k ? "," : "") + comment("v" + std::to_string(k), "报名", 10 + k).dump();
    flood += "]}}";
    struct Case {
        const char* what;
        std::string body;
        double avatars;
        std::string name;   // the one signed-up name expected, when one
    };
    const Case cases[] = {
        {"empty body", "", 0, ""},
        {"not JSON", "<html>busy</html>", 0, ""},
        {"a list", "[1,2,3]", 0, ""},
        {"data not an object", "{\"data\":5}", 0, ""},
        {"lists of the wrong kind", "{\"data\":{\"admin\":{},\"room\":\"x\"}}", 0, ""},
        {"a timestamp as text", "{\"data\":{\"room\":[{\"nickname\":\"a\",\"text\":\"报名\",\"check_info\":{\"ts\":\"99\"}}]}}", 0, ""},
        {"a nickname that is a number", "{\"data\":{\"room\":[{\"nickname\":5,\"text\":\"报名\",\"check_info\":{\"ts\":1}}]}}", 0, ""},
        {"entries that are not objects", "{\"data\":{\"admin\":[1,null,\"报名\"],\"room\":[[],true]}}", 0, ""},
        {"markup and control marks in a name",
         nlohmann::json{{"data", {{"room", {comment("[$=cc(4)]坏#人\n\x01", "报名", 1)}}}}}.dump(), 1, "=cc(4)坏人"},
        {"a very long name", nlohmann::json{{"data", {{"room", {comment(long_name, "报名", 1)}}}}}.dump(), 1,
         std::string(kDmNameChars, 'x')},
        {"broken UTF-8 spoils the whole reply",
         "{\"data\":{\"room\":[{\"nickname\":\"ab\\udc00\xff\",\"text\":\"报名\",\"check_info\":{\"ts\":1}}]}}", 0, ""},
        {"a flood of sign-ups", flood, static_cast<double>(kDmAvatarsMax), "v0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_arena(*lv);
        lv->dm_pnum = 0;
        lv->dm_pname = eng::GArray{};
        link->GTS = 0;
        link->take_reply(c.body);
        EXPECT_EQ(lv->dm_pnum, c.avatars);
        EXPECT_EQ(eng::count<phy_item>(), static_cast<int>(c.avatars));
        if (!c.name.empty()) {
            EXPECT_EQ(signed_up(0), c.name);
        }
        EXPECT_LE(link->Name.size(), 2 * kDmListMax);
        g->step(2);
    }
}

TEST(LiveLinkNames, NamesAndTextsAreCleanedAndCut) {
    struct Case {
        std::string raw, name;
    };
    const Case cases[] = {
        {"阿明", "阿明"},
        {"  ", ""},
        {"a\tb\r\nc", "abc"},
        {"#[$]\\", ""},
        {"\xE2\x80\xAE" "evil", "evil"},   // a direction override
        {std::string(40, 'n'), std::string(kDmNameChars, 'n')},
        {"\xFF\xFEok", "ok"},
    };
    for (const Case& c : cases) EXPECT_EQ(dm_clean_name(c.raw), c.name) << c.raw;
    EXPECT_EQ(dm_clean_text("报名"), "报名");
    EXPECT_EQ(dm_clean_text("报名#"), "报名#");   // texts keep their marks; they are only compared
    EXPECT_EQ(eng::utf8_length(dm_clean_text(std::string(500, 'z'))), kDmTextChars);
}

}  // namespace
}  // namespace game::testing
