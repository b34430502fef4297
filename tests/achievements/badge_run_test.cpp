// Badges earned in a running game: a boss of each kind killed on its floor raises its
// badge once the next opponent arrives (the save point), the card pops up at the kill, and
// a no-death run keeps the high levels back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "achievements/badges.h"
#include "achievements/o_ac.h"
#include "core/digit_string.h"
#include "core/run_values.h"
#include "core/snapshot.h"
#include "core/str_catalogue.h"
#include "engine/gfx/draw.h"
#include "run/lord_result.h"
#include "run/ui_pass.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class BadgeRun : public RunTest {
protected:
    // The opponent met after `floors` floors, as the hero makes it.
    enemy& next_foe(double floors) {
        g().world().destroy_all<enemy>();
        set_v2s(1, floors);
        set_v2s(12, floors);
        return *eng::instance_create<enemy>(570, 920);
    }
    void until_fighting(enemy& e) {
        ASSERT_TRUE(g().step_until([&] { return e.pp == 1; }, 300));
    }
    // Kills the opponent and lets its death pay out.
    void kill(enemy& e) {
        const double id = e.id();
        e.hp = 0;
        ASSERT_TRUE(g().step_until([&] { return !eng::find<enemy>(id) || eng::find<enemy>(id)->die > 0; }, 300));
        g().step(2);
    }
    bool queued(double badge, double level) {
        bool found = false;
        eng::with<o_ac>([&](o_ac& r) { found = found || (r.type == 0 && r.ac_delay_id == badge && r.ac_delay_lv == level); });
        return found;
    }
    // The next floor's opponent arrives and settles: the records are written.
    void next_floor(double floors) {
        enemy& e = next_foe(floors);
        until_fighting(e);
        g().step(5);
    }
    // Award toasts leave by themselves: what each one reached is noted while the run steps.
    struct ToastSeen {
        double level = -1;
        double furthest = -1;   // furthest state: -1 waiting, 1 appearing, 2 shown, 9 leaving
    };
    std::map<double, ToastSeen> toasts_;
    void note_toasts() {
        eng::with<ui_acinfo>([&](ui_acinfo& c) {
            if (c.type != 1) return;
            ToastSeen& t = toasts_[c.acid];
            t.level = c.aclv;
            t.furthest = std::max(t.furthest, c.pp);
        });
    }
    ui_acinfo* card_for(double badge) {
        ui_acinfo* found = nullptr;
        eng::with<ui_acinfo>([&](ui_acinfo& c) {
            if (c.acid == badge) found = &c;
        });
        return found;
    }
};

TEST_F(BadgeRun, KillingATraitBossWithItsOwnGunRaisesItsBadgeAtTheNextFloor) {
    start_duel(0);
    set_ac(2, 2);
    run()->bossline.set(1, 2);
    enemy& boss = next_foe(4);
    until_fighting(boss);
    ASSERT_EQ(boss.boss, 2);
    EXPECT_EQ(run()->boss_ac_id, 2);
    EXPECT_EQ(run()->boss_ac_lv, 2);
    global.g_gunid = 1;   // boss 2's own gun
    kill(boss);
    EXPECT_TRUE(queued(2, 3));
    ui_acinfo* card = card_for(2);
    ASSERT_NE(card, nullptr) << "the card pops up at the kill";
    EXPECT_EQ(card->aclv, 3);
    EXPECT_EQ(card->type, 1);
    EXPECT_EQ(get_ac(2), 2) << "written only at the save point";
    next_floor(5);
    EXPECT_EQ(get_ac(2), 3);
    EXPECT_EQ(g().count<o_ac>(), 0);
}

// The boss panel under the fight: the armed condition and its progress line, kept as
// badge_banner.png for a look.
TEST_F(BadgeRun, TheBossPanelShowsTheArmedConditionAndItsProgress) {
    start_duel(0);
    set_ac(2, 1);
    run()->bossline.set(1, 2);
    enemy& boss = next_foe(4);
    until_fighting(boss);
    EXPECT_EQ(run()->boss_ac_text, text_get("ac_text", 2, 1));
    EXPECT_FALSE(run()->boss_ac_text.empty());
    for (int k = 0; k < 3; ++k) ac_eneny(0, 2, 0);
    EXPECT_EQ(run()->boss_ac_info, "[3/5]");
    g().step(240);   // the panel has unfolded and the map's name has gone
    EXPECT_TRUE(g().drew_text("[3/5]"));
    eng::Image shot = g().shot_frame();
    ASSERT_EQ(shot.w, 720);
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("badge_banner.png")));
}

TEST_F(BadgeRun, KillCountsOfATraitBossReachTheSaveOneKillAtATime) {
    start_duel(0);
    run()->bossline.set(1, 1);
    enemy& boss = next_foe(4);
    until_fighting(boss);
    EXPECT_EQ(run()->boss_ac_info, "[0/5]");
    kill(boss);
    next_floor(5);
    EXPECT_EQ(get_sv("ac_e", 1), 2);
    EXPECT_EQ(get_ac(1), 0);
}

TEST_F(BadgeRun, KillingADevilAtSamsaraOneRaisesItsBadge) {
    start_duel(0);
    set_v2s(v2s_rblv, 1);
    run()->sin_flag = 1;
    enemy& devil = next_foe(5);
    until_fighting(devil);
    ASSERT_EQ(devil.boss, 51);
    EXPECT_EQ(run()->boss_ac_id, 71);
    kill(devil);
    EXPECT_TRUE(queued(71, 1));
    next_floor(6);
    EXPECT_EQ(get_ac(71), 1);
}

// Boss 46 at level 1 is earned twenty seconds into its fight; the hero then dies. The
// settlement writes the level; a revive rewinds it with the run, leaving for the theatre
// keeps it.
class EarnedThenDied : public BadgeRun, public ::testing::WithParamInterface<bool> {};

TEST_P(EarnedThenDied, TheSettlementWritesAndARevivalRewinds) {
    const bool revive = GetParam();
    start_duel(0);
    set_v2s(9, 3);
    set_ac(46, 1);
    run()->bossline.set(1, 46);
    enemy& boss = next_foe(4);
    until_fighting(boss);
    ASSERT_EQ(run()->boss_ac_id, 46);
    boss.p_btime = 20.5 * 60;
    g().step(2);
    ASSERT_TRUE(queued(46, 2));
    EXPECT_EQ(run()->boss_ac_info, "已完成");
    EXPECT_EQ(get_ac(46), 1);

    SC_INI_W(kSaveSection, "d_star", 500);
    set_v2s(2, 1);
    run()->alarms[9] = 1;
    ASSERT_TRUE(g().step_until([&] { return run()->pp == 9 && get_player_die() == 1; }, 900));
    EXPECT_EQ(get_ac(46), 2) << "the settlement writes what the floor earned";
    if (revive) {
        load_now();
        g().step();
        EXPECT_EQ(get_ac(46), 1) << "the revive takes the fight back, the badge with it";
        EXPECT_EQ(g().count<o_ac>(), 0);
    } else {
        rm_to(kHubRoom);
        g().step(2);
        EXPECT_FALSE(g().exists<o_ac>());
        EXPECT_EQ(get_ac(46), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Then, EarnedThenDied, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Revived" : "WentHome"; });

// The pause menu's abandon goes home without a settlement: what the floor earned is lost.
TEST_F(BadgeRun, AnAbandonedRunDropsWhatTheFloorEarned) {
    start_duel(0);
    set_v2s(9, 3);
    set_ac(46, 1);
    run()->bossline.set(1, 46);
    enemy& boss = next_foe(4);
    until_fighting(boss);
    boss.p_btime = 20.5 * 60;
    g().step(2);
    ASSERT_TRUE(queued(46, 2));
    tap_pause();
    g().step();
    g().tap(run()->btn_x.num(0), run()->btn_y.num(0));
    ui_info* box = nullptr;
    eng::with<ui_info>([&](ui_info& b) { box = &b; });
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->my_back_id, 18);
    answer(box, 0);
    ASSERT_EQ(g().world().room(), kHubRoom);
    EXPECT_FALSE(g().exists<o_ac>());
    EXPECT_EQ(get_ac(46), 1);
}

class LordBadgeRun : public BadgeRun, public ::testing::WithParamInterface<int> {
protected:
    // Normal run at difficulty 3, the lord challenge taken after the first floor.
    enemy* reach_lord() {
        start_duel(0);
        set_v2s(9, 3);
        set_v2s(2, 100000);
        return await_lord();
    }
    // Every life of the lord taken until its result screen opens.
    void beat(double lord_id, bool perfect) {
        ASSERT_TRUE(g().step_until([&] {
            enemy* l = eng::find<enemy>(lord_id);
            if (l && l->die == 0) {
                l->hp = 0;
                if (perfect) run()->perfect = 1;
            }
            note_toasts();
            return g().exists<ui_result>();
        }, 6000));
    }
    // Closes the result, takes the first next map and waits for its first opponent.
    void on_to_next_map(double lord_id) {
        ui_result* r = g().first<ui_result>();
        ASSERT_TRUE(g().step_until([&] { return r->pp == 8; }, 1500));
        g().step(20);
        g().tap(570, 1060);
        g().step(20);
        ui_pass* pass = g().first<ui_pass>();
        ASSERT_NE(pass, nullptr);
        ASSERT_TRUE(g().step_until([&] { return pass->image_alpha >= 1; }, 60));
        g().step();
        g().tap(360, 640);
        ASSERT_TRUE(g().step_until([&] {
            enemy* next = g().first<enemy>();
            return next && next->big_boss == 0 && next->id() != lord_id && next->pp == 1;
        }, 1500));
        g().step(5);
    }
};

TEST_F(LordBadgeRun, AnUnhurtLordFightRaisesLevelFour) {
    set_ac(51, 4);
    enemy* lord = reach_lord();
    ASSERT_NE(lord, nullptr);
    ASSERT_EQ(lord->big_boss, 58);
    EXPECT_EQ(run()->boss_ac_id, 51);
    EXPECT_EQ(run()->boss_ac_info, "[0/5]");
    const double id = lord->id();
    beat(id, false);
    EXPECT_TRUE(queued(51, 5));
    on_to_next_map(id);
    EXPECT_EQ(get_ac(51), 5);
}

// A perfect lord fight earns level 8 with its toast at once; a no-death run refuses it.
TEST_P(LordBadgeRun, APerfectLordFightAndTheNoDeathRefusal) {
    const bool nodie = GetParam() == 1;
    set_ac(51, 7);
    enemy* lord = reach_lord();
    ASSERT_NE(lord, nullptr);
    if (nodie) run()->nodie_mode = 1;
    const double id = lord->id();
    beat(id, true);
    EXPECT_TRUE(queued(51, 8));
    ASSERT_TRUE(toasts_.count(51)) << "the toast for level 8 opens at the lord's death";
    EXPECT_EQ(toasts_[51].level, 8);
    // A no-death run never shows a gold toast; otherwise it comes up.
    if (nodie) {
        EXPECT_LT(toasts_[51].furthest, 1);
    } else {
        EXPECT_GE(toasts_[51].furthest, 1);
    }
    on_to_next_map(id);
    EXPECT_EQ(get_ac(51), nodie ? 7 : 8);
}

INSTANTIATE_TEST_SUITE_P(Modes, LordBadgeRun, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param ? "NoDeath" : "Normal"; });

}  // namespace
}  // namespace game::testing
