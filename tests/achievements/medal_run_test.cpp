// The star medal in a running game: the run's table from the stored medal in each mode, the
// badge each slot remembers, what a medal changes on the player's screen, and the immediate
// effects a fusion grants.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "achievements/medal_eval.h"
#include "achievements/medal_tags.h"
#include "companions/hero_companions.h"
#include "core/snapshot.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/io/textfile.h"
#include "engine/util/numtext.h"
#include "equipment/items.h"
#include "objects/ef_circle.h"
#include "objects/o_jj.h"
#include "player/energy.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class MedalRun : public RunTest {
protected:
    // The stored medal and what its mysterious entry adds to `id` (the player has no
    // network id yet, as the run takes it).
    void wear(const std::string& medal) {
        SC_INI_STR_W("game_db", "starmedal_str", medal);
        extra_ = medal_eval(medal_slots(medal));
    }
    double mysterious(double id) const { return extra_.id == id ? extra_.value : 0; }
    MedalEval extra_;
};

TEST_F(MedalRun, EachModeTakesOrDropsTheMedalButAlwaysKnowsItsBadges) {
    struct Case {
        const char* name;
        double index;   // of the mode table
        double mode;
        bool applies;
    } cases[] = {
        {"normal", 0, 0, true},
        {"challenge", 3, 2, true},
        {"practice", 9, 9, true},
        {"arcade", 1, 3, false},
        {"tutorial", -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wear("2|2|14|62|");
        game_mode_set(c.index);
        enter_run_room();
        ASSERT_NE(run(), nullptr);
        ASSERT_EQ(global.g_mode, c.mode);
        const double on = c.applies ? 1 : 0;
        EXPECT_EQ(get_cab(2), on * (2 * 10 + mysterious(2)));
        EXPECT_EQ(get_cab(14), on * (25 + mysterious(14)));
        EXPECT_EQ(get_cab(62), on * (1 + mysterious(62)));
        double sum = 0;
        for (int id = 0; id < 100; ++id) sum += get_cab(id);
        EXPECT_EQ(sum, on * (20 + 25 + 1 + extra_.value));
        // Badge 11 unlocks entry 2, 101 entry 14, 149 entry 62.
        const double badges[] = {11, 11, 101, 149, -1, -1};
        for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(run()->acsmid.num(k), badges[k]) << k;
        EXPECT_EQ(run()->acsmid.size(), 28u);
        rm_to(kHubRoom);
        g().step();
        EXPECT_EQ(get_cab(2), 0) << "the hub has no medal effects";
    }
}

double doubled_map(double badge) {
    // Two badges for one entry: 3 and 7 both unlock entry 40.
    if (badge == 3 || badge == 7) return 40;
    return badge == 120 ? 41 : -1;
}

TEST_F(MedalRun, ASlotRemembersTheLowestBadgeOfItsEntry) {
    EXPECT_EQ(medal_badge_of(40, doubled_map), 3);
    EXPECT_EQ(medal_badge_of(41, doubled_map), 120);
    EXPECT_EQ(medal_badge_of(42, doubled_map), -1);
    const double cases[][2] = {{1, 6},   {2, 11},  {7, 16},  {8, 21},  {13, 26}, {14, 101},
                               {62, 149}, {81, 81}, {99, 99}, {63, -1}, {64, -1}, {80, -1},
                               {0, -1},  {100, -1}};
    for (const auto& c : cases) EXPECT_EQ(medal_badge_of(c[0]), c[1]) << c[0];
    // Secret badges (152 on) stand outside the search: their entries promote nothing.
    wear("64|1|99|150|");
    game_mode_set(0);
    enter_run_room();
    const double want[] = {-1, 6, 99, -1, -1};
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(run()->acsmid.num(k), want[k]) << k;
    EXPECT_EQ(get_cab(1), 10 + mysterious(1));
}

TEST_F(MedalRun, AWornMedalShowsOnTheHudHeartAndGold) {
    // Without a medal first, for the base values.
    SC_INI_W("game_db", "aac_200", 10);   // ten sign-in days
    SC_INI_STR_W("game_db", "starmedal_str", "");
    start_duel(0);
    const double d = get_v2s(9);
    const double hp0 = get_v2s(2), gold0 = get_v2s(5);
    rm_to(kHubRoom);
    g().step();

    // 好好强身健体 (HP 20 per difficulty) and 坚持打卡 (gold 5 per sign-in day).
    wear("15|96|");
    ASSERT_TRUE(extra_.id != 3 && extra_.id != 15 && extra_.id != 96) << extra_.id;
    start_duel(0);
    ASSERT_EQ(get_v2s(9), d);
    EXPECT_EQ(get_v2s(2), hp0 + 20 * d);
    EXPECT_EQ(get_v2s(5), gold0 + 5 * 10);
    g().step(30);
    EXPECT_TRUE(g().drew_text(eng::num_to_text(hp0 + 20 * d))) << "the heart shows the raised HP";
    EXPECT_TRUE(g().drew_text(eng::num_to_text(gold0 + 50))) << "the gold count shows the bonus";
    eng::Image shot = g().shot_frame();
    ASSERT_EQ(shot.w, 720);
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("medal_hud_heart.png")));
    // The heart's number is bright on the red heart.
    int bright = 0;
    for (int y = 1205; y < 1235; ++y)
        for (int x = 330; x < 390; ++x) bright += shot.at(x, y).r + shot.at(x, y).g + shot.at(x, y).b > 3 * 220;
    EXPECT_GT(bright, 10);
}

TEST_F(MedalRun, OnlyTheEntriesGrantedAtTheStartAnswerToAFusion) {
    start_duel(0);
    const std::set<int> immediate{2, 3, 11, 14, 15, 31, 32, 51, 60, 63, 68, 91, 92, 95, 96, 97};
    const double hp = get_v2s(2);
    for (int id = -1; id <= 101; ++id) {
        EXPECT_EQ(start_cab_do(id, 0), immediate.count(id) ? 1 : 0) << id;
    }
    EXPECT_EQ(get_v2s(2), hp) << "asking changes nothing";
    // An entry without an immediate effect answers 0 and does nothing with a real rise.
    const double gun_len = hero()->p_gunlen.num(6);
    EXPECT_EQ(start_cab_do(5, 10, 30), 0);
    EXPECT_EQ(hero()->p_gunlen.num(6), gun_len);
    EXPECT_EQ(start_cab_do(2.5, 10, 30), 0);
}

TEST_F(MedalRun, AFusionRiseGrantsTheStartEffectAtOnce) {
    SC_INI_W("game_db", "aac_200", 250);   // sign-in days count up to 100
    SC_INI_W("game_db", "aac_104", 50);    // expert deeds: the expert medal's share is 0.5
    start_duel(0);
    player& p = *hero();
    system& s = *run();
    const double d = get_v2s(9);
    struct Case {
        double id, rise, total;
        std::function<double()> read;
        double grows;
    } cases[] = {
        {3, 4, 9, [] { return get_v2s(2); }, 4 * d},
        {15, 1, 21, [] { return get_v2s(2); }, d},
        {11, 3, 13, [&] { return p.super_len; }, 3},
        {60, 2, 4, [] { return get_v2s(v2s_empty_star); }, 2},
        {60, 2, 6, [] { return get_v2s(v2s_star_glow); }, 2},
        {68, 5, 105, [&] { return p.run_point; }, 5},
        {91, 2, 4, [] { return get_v2s(v2s_add_level); }, 2},
        {97, 1, 2, [] { return get_v2s(v2s_rb_revive); }, 1},
        {96, 2, 7, [] { return get_v2s(5); }, 200},
        {63, 2, 3, [] { return s_item_num(72); }, 2},
        {95, 1, 2, [] { return s_item_num(64); }, 1},
        {3, -4, 0, [] { return get_v2s(2); }, 0},   // a fall grants nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const double before = c.read();
        EXPECT_EQ(start_cab_do(c.id, c.rise, c.total), 1);
        EXPECT_EQ(c.read() - before, c.grows);
    }
    EXPECT_EQ(p.run_time, 400);
    EXPECT_DOUBLE_EQ(p.xdaren, 0.5);
    // Energy: up by a share of the meter, at least 1, one below full; then the hero's own
    // gain for one deed (q_addps) comes on top, as at the start.
    s.hero_energy.set(1, 100);
    s.hero_energy.set(0, 10);
    q_addps(p, 1);
    const double deed = s.hero_energy.num(0) - 10;
    const struct {
        double from, rise, want;
    } energy[] = {{10, 25, 35}, {10, 0.1, 11}, {50, 90, 99}, {99, 5, 99}};
    for (const auto& e : energy) {
        s.hero_energy.set(0, e.from);
        start_cab_do(51, e.rise, e.rise + 10);
        EXPECT_EQ(s.hero_energy.num(0), std::min(e.want + deed, 100.0)) << e.from << "+" << e.rise;
    }
}

TEST_F(MedalRun, RaisingAttackMidRunScalesWithTheDifficulty) {
    wear("2|");
    ASSERT_TRUE(extra_.id != 2 && extra_.id != 14) << extra_.id;
    set_v2s(9, 3);
    start_duel(0);
    ASSERT_EQ(get_v2s(9), 3);
    EXPECT_EQ(hero()->p_patk.num(6), 30);
    const double atk = get_v2s(3);
    run()->cab.set(2, 15);
    EXPECT_EQ(start_cab_do(2, 5, 15), 1);
    EXPECT_EQ(hero()->p_patk.num(6), 45);
    EXPECT_EQ(get_v2s(3), atk + 15) << "the attributes are recomputed at once";
}

TEST_F(MedalRun, TheNoDeathEntryActsOnlyBeforeTheTenthOpponent) {
    start_duel(0);
    player& p = *hero();
    set_v2s(1, 10);
    const double items = s_item_num(80);
    EXPECT_EQ(start_cab_do(92, 1, 1), 1);
    EXPECT_EQ(s_item_num(80), items);
    EXPECT_EQ(p.nodie, 0);
    EXPECT_EQ(run()->nodie_mode, 0);
    set_v2s(1, 9);
    EXPECT_EQ(start_cab_do(92, 1, 1), 1);
    EXPECT_EQ(s_item_num(80), items + 1);
    EXPECT_GT(p.nodie, 0);
    EXPECT_LE(p.nodie, 1);
    EXPECT_GE(run()->nodie_mode, 10);
    EXPECT_LE(run()->nodie_mode, 10 + 99999);
}

TEST_F(MedalRun, GuardsTurretsAndFishFollowTheNewTotal) {
    start_duel(0);
    player& p = *hero();
    auto ring = [&](double type) {
        auto* c = static_cast<ef_circle*>(c_ef_circle(p.x, p.y, 0.2, 0xFFFFFF));
        c->type = type;
        c->myid = p.id();
        return c;
    };
    ef_circle* guard = ring(5);
    ef_circle* turret = ring(7);
    ef_circle* awake = ring(119);
    ef_circle* stray = ring(5);   // a guard the player does not hold
    p.safefs.set(0, guard->id());
    p.atks.set(1, turret->id());
    o_jj* fish = jj_fish_create(p, 0);
    const double stray_size = stray->size;

    EXPECT_EQ(start_cab_do(31, 0, 100), 1);
    EXPECT_EQ(guard->size, 0.2) << "no rise, no change";
    EXPECT_EQ(start_cab_do(31, 10, 100), 1);
    EXPECT_DOUBLE_EQ(guard->size, 0.3);
    EXPECT_DOUBLE_EQ(fish->image_xscale, 1.25);
    EXPECT_DOUBLE_EQ(fish->image_yscale, 1.25);
    EXPECT_EQ(stray->size, stray_size);

    EXPECT_EQ(start_cab_do(32, 30, 100), 1);
    EXPECT_DOUBLE_EQ(turret->ptime2, 30);
    EXPECT_DOUBLE_EQ(awake->ptime2, 30);
    EXPECT_DOUBLE_EQ(fish->ptime, 60);
    // A broken total leaves every size and interval as it was.
    for (double bad : {-100.0, -250.0, std::nan(""), HUGE_VAL}) {
        EXPECT_EQ(start_cab_do(31, 5, bad), 1);
        EXPECT_EQ(start_cab_do(32, 5, bad), 1);
    }
    EXPECT_DOUBLE_EQ(guard->size, 0.3);
    EXPECT_DOUBLE_EQ(fish->image_xscale, 1.25);
    EXPECT_DOUBLE_EQ(turret->ptime2, 30);
    EXPECT_DOUBLE_EQ(fish->ptime, 60);
}

// A lord beaten with entries in the medal makes their badges' trial level (5) their own (6).
TEST_F(MedalRun, BeatingALordKeepsTheTrialLevelOfEveryWornEntrysBadge) {
    set_ac(101, 5);   // 横冲直撞 (14)
    set_ac(6, 5);     // 兴奋 (1)
    set_ac(11, 4);    // 攻击 (2): not on trial yet
    set_ac(152, 5);   // 探险家 (64): a secret badge, outside the search
    set_ac(21, 5);    // 攻击属性加强 (8): on trial but not worn
    wear("14|1|2|64|");
    start_duel(0);
    set_v2s(2, 100000);
    enemy* lord = await_lord();
    ASSERT_NE(lord, nullptr);
    const double id = lord->id();
    std::set<double> toasts;
    ASSERT_TRUE(g().step_until([&] {
        enemy* l = eng::find<enemy>(id);
        if (l && l->die == 0) l->hp = 0;
        eng::with<ui_acinfo>([&](ui_acinfo& c) {
            if (c.type == 1 && c.aclv == 6) toasts.insert(c.acid);
        });
        return get_ac(101) == 6 && toasts.size() >= 2;
    }, 6000));
    EXPECT_EQ(get_ac(101), 6);
    EXPECT_EQ(get_ac(6), 6);
    EXPECT_EQ(get_ac(11), 4);
    EXPECT_EQ(get_ac(152), 5);
    EXPECT_EQ(get_ac(21), 5);
    EXPECT_EQ(toasts, (std::set<double>{6, 101}));
}

// The app closes mid-run and the run is continued: the table comes back as it stood, fusion
// included, whatever the stored medal says by then, and nothing of a fresh start is granted.
TEST_F(MedalRun, AContinuedRunGetsItsOwnTableBackNotTheStoredMedal) {
    wear("91|2|");
    start_duel(0);
    ASSERT_TRUE(g().step_until([&] { return eng::file_exists(save_path(kSnapshotFile)); }, 600));
    g().step();
    const double fused = get_cab(2) + 5;
    run()->cab.set(2, fused);
    start_cab_do(2, 5, fused);
    set_v2s(v2s_add_level, 777);
    save_now();
    const eng::GArray table = run()->cab;

    SC_INI_STR_W("game_db", "starmedal_str", "5|5|5|");
    g_.reset();
    reset_globals();
    g_ = std::make_unique<GameHarness>(seed(9));
    sys_all_ensure();
    if (!eng::exists<sys_ban>()) eng::instance_create<sys_ban>(0, 0);
    link_ = eng::instance_create<quiet_net>(0, 0);
    eng::instance_create<sys_guide>(0, 0);
    continue_game();
    ASSERT_NE(run(), nullptr);
    g().step(5);
    EXPECT_EQ(get_cab(2), fused);
    for (std::size_t k = 0; k < 100; ++k) EXPECT_EQ(run()->cab.num(k), table.num(k)) << k;
    EXPECT_EQ(get_v2s(v2s_add_level), 777) << "not refilled from entry 91";
}

}  // namespace
}  // namespace game::testing
