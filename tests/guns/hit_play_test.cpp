// Landed hits of tapped shots in a played duel: what a kind does after the head damage, the
// attack a kill gains, and the cluster's bomblets.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "core/markup.h"
#include "effects/ef_num.h"
#include "effects/fx_util.h"
#include "effects/gain_fx.h"
#include "enemies/statuses.h"
#include "engine/input/keys.h"
#include "equipment/attributes.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/system.h"
#include "tests/player/duel_fixture.h"
#include "tests/support/heard.h"

namespace game::testing {
namespace {

class HitPlay : public Duel {
protected:
    // A duel whose opponent holds its own fire and takes every shot on the head.
    player& ready(double gun, double ammo = 100) {
        player& p = quiet_duel(1000);
        foe_now().must_head_shot = 1;
        hold(p, gun, ammo);
        return p;
    }
    enemy& foe_now() { return *g().first<enemy>(); }
    // The player's tap on the fire half, timed as the sweep crosses the opponent's body.
    void fire_at_foe(player& p) {
        enemy& e = foe_now();
        ASSERT_TRUE(g().step_until([&] {
            const double aim = fx::point_direction(p.x, p.y + p.digy, e.x, e.y + e.digy);
            return p.nofire <= 0 && std::fabs(fx::angle_difference(p.shotangle, aim)) < 1.5;
        }, 600));
        g().press(200, 900);
        g().step();
        g().release();
    }
    // Steps until the opponent has been hit (its HP fell) or the frames run out.
    bool until_hit(double hp_before, int frames = 60) {
        return g().step_until([&] { return foe_now().hp < hp_before || foe_now().die != 0; }, frames);
    }
};

TEST_F(HitPlay, AnAirSplitterThatKillsWithItsCutEarnsTheHeadKill) {
    player& p = ready(40);
    enemy& e = foe_now();
    // Its armour swallows the main damage; only the splitter's cut of at least 100 lands.
    e.def_point = 0;
    e.hp = e.hpmax = 80;
    g().tap(600, 700);   // the jump half
    ASSERT_GT(p.jump, 0);
    fire_at_foe(p);
    ASSERT_EQ(g().count<o_bu>(), 1);
    EXPECT_GT(g().first<o_bu>()->spc, 0) << "an air shot";
    ASSERT_TRUE(until_hit(80));
    EXPECT_LE(e.hp, 0);
    EXPECT_EQ(get_v2s(0), 1) << "the head kill raised the combo";
    EXPECT_EQ(e.die_way, 2) << "a head kill in the air";
}

TEST_F(HitPlay, AnAirSplittersCutIsCappedForADevilButNotForATraitBossWithADevilsNumber) {
    // A boss line from the server may name any id: only a devil is capped like one.
    const struct {
        const char* name;
        double sin;
        bool capped;
    } cases[] = {{"greed_devil", 3, true}, {"boss_53_from_a_line", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_.reset();
        global = Globals{};
        player& p = ready(40);
        enemy& e = foe_now();
        e.boss = 53;
        e.is_sin = c.sin;
        e.def_point = 0;
        e.hp = e.hpmax = 1e6;
        e.gunnum = 1000;   // armed: a boss out of ammunition is weak and uncapped
        g().tap(600, 700);   // the jump half
        fire_at_foe(p);
        ASSERT_TRUE(until_hit(1e6));
        double cut = -1;
        eng::with<ef_num>([&](ef_num& n) {
            if (n.cc == 0x00FFFF) cut = n.num.num();   // the cut's yellow number
        });
        ASSERT_GT(cut, 0);
        if (c.capped) EXPECT_LE(cut, bbsafe_get(e));
        else EXPECT_EQ(cut, std::floor((e.hp + cut) * 0.07)) << "7 % of what the shot left";
    }
}

TEST_F(HitPlay, ABlindingHeadShotLetsTheOpponentsAnswerFlyTrue) {
    // An opponent that answers head hits with a shot of its gun aims that shot before the
    // blinder's head effect takes its sight.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        g_.reset();
        global = Globals{};
        player& p = ready(38);
        enemy& e = foe_now();
        e.boss = 27;
        e.hp = e.hpmax = 1e6;
        e.angle_area = 2;
        fire_at_foe(p);
        ASSERT_TRUE(until_hit(1e6));
        EXPECT_GT(e.blind, 0);
        const double aim = fx::point_direction(e.x, e.y, p.x, p.y - 10);
        EXPECT_LE(std::fabs(fx::angle_difference(e.get_field("angle").num(), aim)), 2.0 + 1e-9);
    }
}

struct GainCase {
    const char* name;
    double gun;
    bool evolved;
};

TEST_F(HitPlay, AttackGainedByAKillIsKeptThroughTheNextRecompute) {
    const GainCase cases[] = {{"power on kill", 33, false}, {"evolved starter at level 2", 1, true}};
    for (const GainCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_.reset();
        global = Globals{};
        player& p = ready(c.gun, c.gun == 1 ? 0 : 100);
        if (c.evolved) {
            system* s = g().world().create<system>(0, 0);
            s->gunevo.set(1, 1);
            s_set_atr(p, 1);
            p.evo_1_lv = p.evo_1_clv = 2;
            p.evo_1_count = 2;
        }
        enemy& e = foe_now();
        e.hp = e.hpmax = 1;
        const double attack = get_v2s(3), bought = p.p_patk.num(4);
        fire_at_foe(p);
        ASSERT_TRUE(until_hit(1, 240));
        const double gain = get_v2s(3) - attack;
        ASSERT_GT(gain, 0);
        EXPECT_EQ(p.p_patk.num(4) - bought, gain);
        // A token carries the gain from the opponent to the hero.
        bool token = false;
        eng::with<ef_to_point>([&](ef_to_point& t) { token = token || (t.type == 2 && t.num == gain); });
        EXPECT_TRUE(token);
        // The attributes are worked out again, as a gun change does: the gain stays.
        s_set_atr(p, 1);
        EXPECT_EQ(get_v2s(3), attack + gain);
    }
}

TEST_F(HitPlay, ClusterBombletsRiseThenFallOnTheirOwnFlightAtGameSpeed) {
    player& p = ready(35);
    enemy& e = foe_now();
    e.hp = e.hpmax = 1e6;
    e.must_head_shot = 0;
    fire_at_foe(p);
    ASSERT_TRUE(until_hit(1e6));
    std::vector<o_bu*> bomblets;
    eng::with<o_bu>([&](o_bu& b) {
        if (b.stype == 1) bomblets.push_back(&b);
    });
    ASSERT_GE(bomblets.size(), 1u);
    ASSERT_LE(bomblets.size(), 5u);
    for (o_bu* b : bomblets) {
        EXPECT_EQ(b->turn, -1);
        EXPECT_EQ(b->image_blend, s_get_color(5));
        EXPECT_EQ(b->spc, 0) << "the hero's jumps are not the bomblet's";
        EXPECT_EQ(b->hspeed, 0);
        EXPECT_EQ(b->vspeed, 0);
        EXPECT_GE(b->dir, -3);
        EXPECT_LE(b->dir, 3);
        EXPECT_GE(b->rsp, -20);
        EXPECT_LE(b->rsp, -9) << "they start upward";
    }
    // In slow motion they drift and fall a fifth as far a step.
    const o_bu& first = *bomblets.front();
    const double id = first.id(), x0 = first.x, y0 = first.y, rsp = first.rsp, dir = first.dir;
    global.GAME_SPEED = 0.2;
    g().step();
    const o_bu* b = eng::find<o_bu>(id);
    ASSERT_NE(b, nullptr) << "the bomblet is still rising";
    EXPECT_NEAR(b->x - x0, dir * 0.2, 1e-6);
    EXPECT_NEAR(b->y - y0, rsp * 0.2, 1e-6);
    EXPECT_NEAR(b->rsp, rsp + 0.2, 1e-6);
}

// Each evolved mark that lands sounds its own numbered sound at its own pitch, heard as the
// tapped shot strikes the opponent's head.
TEST_F(HitPlay, EvolvedMarksSoundTheirOwnSoundsAtTheirPitchesWhenTheyStrike) {
    struct Case {
        const char* what;
        void (*mark)(o_bu&, enemy&, player&);
        bool follow_lock;   // the opponent's lock height kept on the bullet
        const char* sound;
        double pitch;
    } cases[] = {
        {"evolved 20's head streak", [](o_bu& b, enemy&, player&) { b.bu_evo_20_count = 1; }, false, "snd_35", 0.9},
        {"evolved 27's stored burn", [](o_bu& b, enemy& e, player&) { b.bu_evo_27_count = 1; e.e_evo_27_count = 40; },
         false, "snd_157", 1.5},
        {"evolved 32's jackpot on the kill", [](o_bu& b, enemy& e, player&) { b.bu_evo_32_count = 1; e.hp = 1; }, false,
         "snd_207", 1.5},
        {"evolved 35 knocks the gun away", [](o_bu& b, enemy& e, player&) { b.bu_evo_35_count = 1; e.gunid = 5; }, false,
         "snd_203", 0.7},
        {"evolved 6's third hit blasts", [](o_bu& b, enemy& e, player&) { b.bu_evo_6_count = 1; e.e_evo_6_count = 2; },
         false, "snd_272", 2},
        {"the knife at the lock height", [](o_bu& b, enemy& e, player&) { b.bu_ako_5_count = 1; e.e_ako_5_on = 1; }, true,
         "snd_202", 4},
        {"the star counter's milestone", [](o_bu& b, enemy& e, player& p) {
             b.estar = 1;
             e.hp = 1;
             p.item_sp.set(29, eng::Value("00000000"));
             p.item_sp.set(28, 14);
         }, false, "snd_223", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_.reset();
        global = Globals{};
        player& p = ready(2);
        enemy& e = foe_now();
        e.boss = 0;
        e.hp = e.hpmax = 1e6;
        fire_at_foe(p);
        ASSERT_EQ(g().count<o_bu>(), 1);
        o_bu& b = *g().first<o_bu>();
        c.mark(b, e, p);
        const double hp = e.hp;
        g().audio().clear_calls();
        ASSERT_TRUE(g().step_until([&] {
            if (c.follow_lock && b.alive()) e.lock_y = b.y;
            return e.hp < hp || e.die != 0;
        }, 60));
        EXPECT_TRUE(heard_at(g().audio(), c.sound, c.pitch));
        EXPECT_EQ(g().count_plays("snd_41") + g().count_plays("snd_77"), 0) << "no borrowed gun sound";
    }
}

// A copy of a shot is the shot as it stands, not a new one: treasure 10's counter climbs by
// one a pull, whatever knives and splits the pull throws off.
TEST_F(HitPlay, CopiesOfAShotLeaveTreasureTensCounterAtOneAPull) {
    struct Case {
        const char* what;
        void (*arm)(player&);
    } cases[] = {
        {"awakening 5's knives", [](player& p) { p.ako_5_count = 20; }},
        {"treasure 31's splits", [](player& p) { p.db_item.set(31, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_.reset();
        global = Globals{};
        player& p = ready(2);
        foe_now().hp = foe_now().hpmax = 1e9;
        p.db_item.set(10, 1);
        c.arm(p);
        p.item_sp.set(2, 0);
        std::set<double> copies;
        for (int pull = 1; pull <= 8; ++pull) {
            fire_at_foe(p);
            g().step(2);   // settled: the copies are out
            eng::with<o_bu>([&](o_bu& b) {
                if (b.clone == 1) copies.insert(b.id());
            });
            EXPECT_EQ(p.item_sp.num(2), pull);
        }
        EXPECT_GT(copies.size(), 0u) << "the pulls threw off copies";
    }
}

}  // namespace
}  // namespace game::testing
