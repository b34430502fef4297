// The league screen over the theatre and over a run's result, against the local server: the
// join page with its fee, the waiting page, the ranking of a running contest with the own
// row, the ended contest cleared for a new sign-up, and the refusals.
#include <string>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "core/global.h"
#include "core/ui_notice.h"
#include "engine/crypto/hash.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/input/keys.h"
#include "growth/wallet.h"
#include "hub/draw_ui_high.h"
#include "online/league.h"
#include "online/net_sign.h"
#include "online/ui_battle_player_info.h"
#include "online/ui_high.h"
#include "run/run_record.h"
#include "tests/online/live_server_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

TEST(LeagueTimeLeft, CountsWholeHoursAndMinutesToTheEndTime) {
    // 2026-06-15 12:00:00 as the server's local seconds.
    const double noon = 1781524800;
    struct Case {
        double now;
        const char* end;
        const char* want;
    };
    const Case cases[] = {
        {noon, "2026-06-16 12:00:00", "联赛还有24小时0分结束"},
        {noon + 61, "2026-06-16 12:00:00", "联赛还有23小时58分结束"},
        {noon, "2026-06-15 12:30:59", "联赛还有0小时30分结束"},
        {noon + 10, "2026-06-15 12:00:00", "联赛还有0小时0分结束"},   // past the end
        {noon, "2026-06-1", ""},
        {noon, "soon", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(league_time_left(c.now, c.end), c.want) << c.end;
}

class LeagueScreen : public LiveServerTest {
protected:
    void SetUp() override {
        LiveServerTest::SetUp();
        ServerProcessOptions o;
        o.league_players = 2;
        o.in_process = true;
        o.clock = [this] { return clock_; };
        start_server(o);
        n = registered();
        give_stars(5000);
    }
    // The theatre's league tab, open and taking taps.
    ui_high* open_from_hub() {
        if (!enter_theatre()) return nullptr;
        g->step(2);
        net_close_boxes();
        draw_ui_high* bar = g->first<draw_ui_high>();
        if (!bar) return nullptr;
        // The bar's buttons stand in room pixels at the bottom of the view.
        const eng::ViewRect v = eng::view_get();
        g->tap(bar->btn_x.num(kTabLeague) - v.x, bar->btn_y.num(kTabLeague) - v.y);
        return settle();
    }
    ui_high* settle() {
        ui_high* s = g->first<ui_high>();
        if (!s) return nullptr;
        EXPECT_TRUE(run_until(*g, [&] { return s->pp == 1 && s->btn_grow >= 1 && s->rank_a >= 1; }));
        net_close_boxes();
        return s;
    }
    template <class Screen>
    void tap_button(const Screen& s, int b) {
        const auto bb = static_cast<std::size_t>(b);
        g->tap(s.btn_x.num(bb), s.btn_y.num(bb));
        g->step();
    }
    // Another player signed up to the contest type, with a posted result when given.
    void rival(const std::string& name, int type, const std::string& score = "", bool with_record = false) {
        httplib::Client c("127.0.0.1", server->port());
        auto reg = c.Get("/register/?name=" + eng::url_encode(name) + "&mac=&random=5");
        ASSERT_TRUE(reg);
        const std::string uuid = nlohmann::json::parse(reg->body, nullptr, false).value("uuid", std::string{});
        const std::string t = std::to_string(type);
        auto joined = c.Post("/league/", "cmd=signup&type=" + t + "&uuid=" + uuid, "application/x-www-form-urlencoded");
        ASSERT_TRUE(joined);
        if (score.empty()) return;
        const std::string id = joined->body;
        const std::string info = with_record ? record_field("v0", uuid) + record_field("v1", name) +
                                                   record_field("v4", score) + record_field("v17", "6003")
                                             : "[name]" + name + "[/name]";
        c.Post("/league/",
               "cmd=submit&uuid=" + uuid + "&leagueid=" + id + "&score=" + score + "&type=" + t + "&info=" +
                   eng::url_encode(info) + "&sign=" + net_sign({id, score, t, info}),
               "application/x-www-form-urlencoded");
    }
    static double stars() { return SC_INI_R(kSaveSection, "d_star", 0); }
    static void give_stars(double amount) {
        s_set_star(0);
        set_star(amount);
    }
    std::int64_t clock_ = 1781496000;   // a fixed server day
    net* n = nullptr;
};

// The local server as it starts without a league option.
class LeagueOnDefaults : public LeagueScreen {
protected:
    void SetUp() override {
        LiveServerTest::SetUp();
        n = registered();
        give_stars(5000);
    }
};

TEST_F(LeagueOnDefaults, APlayerAloneStartsTheContestAndTheRunsScoreCounts) {
    ui_high* s = open_from_hub();
    ASSERT_NE(s, nullptr);
    tap_button(*s, 6);
    ASSERT_TRUE(run_until(*g, [&] { return SC_INI_R(kSaveSection, "battle_id_1", 0) > 0; }));
    ASSERT_TRUE(run_until(*g, [&] { return s->battle_state == 2; }, 20));
    n->n_info = "[name]" + n->d_name + "[/name]";
    const double before = n->battle_post_score;
    net_post_score(90000);
    ASSERT_NE(n->battle_post_score, before);
    ASSERT_TRUE(answered(n, n->battle_post_score));
    EXPECT_NE(box_with("提交成功"), nullptr);
    EXPECT_EQ(box_containing("比赛未开始"), nullptr);
}

TEST_F(LeagueScreen, JoiningFromTheTheatrePaysTheFeeAndWaitsForTheContest) {
    ui_high* s = open_from_hub();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->canbe_join, 1);
    EXPECT_EQ(s->battle_state, 0);
    g->step();
    for (const char* t : {"-常规联赛-", "参赛费用: 100 星星", "参赛", "常规", "竞速", "街机"})
        EXPECT_TRUE(g->drew_text(t)) << t;
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(), shot_path("league_join.png")));
    tap_button(*s, 6);
    ASSERT_TRUE(run_until(*g, [&] { return SC_INI_R(kSaveSection, "battle_id_1", 0) > 0; }));
    EXPECT_EQ(stars(), 4900);
    // The sign-up's refresh asks for the status, which reports one entrant.
    ASSERT_TRUE(run_until(*g, [&] { return s->battle_state == 1 && s->player_num == 1; }));
    net_close_boxes();
    g->step();
    EXPECT_TRUE(g->drew_text("(已有 1 人报名)\n-比赛还未开始-"));
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(), shot_path("league_waiting.png")));

    // Another tab shows its own league: the speed fee, not joined.
    tap_button(*s, 1);
    EXPECT_EQ(s->type, 3);
    EXPECT_EQ(s->battle_state, 0);
    g->step();
    EXPECT_TRUE(g->drew_text("参赛费用: 500 星星"));
    EXPECT_TRUE(g->drew_text("-竞速联赛-"));
}

TEST_F(LeagueScreen, ARunningContestShowsItsRankingWithTheOwnRowAndItsRecords) {
    ui_high* s = open_from_hub();
    ASSERT_NE(s, nullptr);
    tap_button(*s, 6);
    ASSERT_TRUE(run_until(*g, [&] { return s->battle_state == 1; }));
    rival("快手", 1, "150000", true);   // the second player starts the contest
    n->n_info = "[name]" + n->d_name + "[/name]";
    const double before = n->battle_post_score;
    net_post_score(90000);
    ASSERT_NE(n->battle_post_score, before);
    ASSERT_TRUE(answered(n, n->battle_post_score));
    net_close_boxes();
    // The status poll finds it running and brings the ranking.
    ASSERT_TRUE(run_until(*g, [&] { return s->battle_state == 2 && s->net_ok == 1; }, 20));
    net_close_boxes();
    g->step();
    EXPECT_EQ(s->isme, 1);
    EXPECT_EQ(s->gName.get(0).text(), "快手");
    EXPECT_EQ(s->gScore.num(1), 90000);
    for (const char* t : {"名字", "分数", "第1", "第2", "第10", "快手", "150000", "90000", "查看奖励"})
        EXPECT_TRUE(g->drew_text(t)) << t;
    EXPECT_TRUE(g->drew_text("联赛还有24小时0分结束") || g->drew_text("联赛还有23小时59分结束"));
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(), shot_path("league_ranking.png")));

    // A ranked row asks for its record; an empty one says there is nobody.
    const double asked = n->battle_get_info;
    tap_button(*s, ui_high::kRowButton);
    EXPECT_NE(n->battle_get_info, asked);
    // The row's viewer shows the record the server kept with the score.
    auto* viewer = g->first<ui_battle_player_info>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->mode, 0);
    ASSERT_TRUE(run_until(*g, [&] { return viewer->net_ok == 1; }));
    EXPECT_EQ(viewer->p_name, "快手");
    EXPECT_EQ(viewer->result_str, "150000");
    g->step(30);
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(), shot_path("record_viewer_league.png")));
    tap_button(*viewer, 0);
    ASSERT_TRUE(run_until(*g, [&] { return !g->exists<ui_battle_player_info>(); }));
    tap_button(*s, ui_high::kRowButton + 5);
    EXPECT_NE(box_with("这个位置还木有玩家信息噢"), nullptr);
    net_close_boxes();
    g->step();
    // The pages: the arrows move between 0 and 4.
    tap_button(*s, 3);
    EXPECT_EQ(s->page_index, 0);
    for (int k = 0; k < 6; ++k) tap_button(*s, 4);
    EXPECT_EQ(s->page_index, 4);
    tap_button(*s, 7);
    g->step();
    EXPECT_TRUE(g->exists<ui_notice>());
}

TEST_F(LeagueScreen, AnEndedContestIsClearedForANewSignUp) {
    ui_high* s = open_from_hub();
    ASSERT_NE(s, nullptr);
    tap_button(*s, 6);
    ASSERT_TRUE(run_until(*g, [&] { return s->battle_state == 1; }));
    rival("甲", 1, "1000");
    clock_ += 25 * 3600;
    ASSERT_TRUE(run_until(*g, [&] { return s->battle_state == 3; }, 20));
    EXPECT_NE(box_with("比赛已经结束\n领取奖励请去星星剧场"), nullptr);
    net_close_boxes();
    ASSERT_TRUE(run_until(*g, [&] { return s->net_ok == 1; }));
    net_close_boxes();
    g->step();
    EXPECT_TRUE(g->drew_text("结束比赛"));
    EXPECT_TRUE(g->drew_text("比赛已结束"));
    tap_button(*s, 7);
    EXPECT_EQ(SC_INI_R(kSaveSection, "battle_id_1", -1), 0);
    EXPECT_EQ(s->battle_state, 0);
    g->step();
    EXPECT_TRUE(g->drew_text("参赛"));
}

TEST_F(LeagueScreen, OverARunsResultJoiningIsRefusedAndTheBackKeyCloses) {
    SC_INI_W(kSaveSection, "battle_id_1", 0);
    eng::instance_create<ui_high>(0, 0);
    ui_high* s = settle();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->in_home, 0);
    tap_button(*s, 6);
    EXPECT_NE(box_with("请返回主页进行报名"), nullptr);
    net_close_boxes();
    g->step();
    EXPECT_EQ(stars(), 5000);
    // Too few stars from the theatre: refused before anything is sent.
    s->canbe_join = 1;
    give_stars(99);
    const double sent = n->battle_join;
    tap_button(*s, 6);
    EXPECT_NE(box_with("星星不足"), nullptr);
    EXPECT_EQ(n->battle_join, sent);
    net_close_boxes();
    g->step();
    g->tap_key(eng::keys::back);
    EXPECT_TRUE(run_until(*g, [&] { return !g->exists<ui_high>(); }));
}

}  // namespace
}  // namespace game::testing
