// Stuck bombs and the final bomb: arming, the order they go off in, what they do to the
// opponent and to the hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bullet_fixture.h"
#include "core/sound.h"
#include "engine/audio/audio.h"
#include "core/global.h"
#include "core/run_values.h"
#include "engine/gfx/draw.h"
#include "guns/bombs.h"
#include "objects/ef_ani.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "tests/support/heard.h"

using namespace game;
using game::testing::BulletRange;

// Runs both bomb kinds against an opponent that holds its fire and a hero with 100 HP. Stuck bombs
// are either built directly on a carrier or planted by a sticky hit. Arming moves them from pp 1
// to pp 2 with a countdown, after which they go off and vanish. Final bombs count down by
// themselves and reach pp 1 at the blast; type 0 acts on the opponent and type 1 on the hero. The
// hero's HP lives in run value 2, so tests set and read it there.
class Bombs : public BulletRange {
protected:
    void SetUp() override {
        // The base must run first: it creates the world and the opponent that hold_fire() and the
        // hero need. One test also calls this again by hand, so everything here has to be rebuilt
        // from nothing.
        BulletRange::SetUp();
        hold_fire();
        hero_ = eng::instance_create<player>(150, 1000);
        hero_->x = 150, hero_->y = 1000;
        set_v2s(2, 100);
    }
    // Builds a bomb that is already planted, skipping the hit that would plant it. tid ties it to
    // its carrier, and type must match the later trigger: arm_bombs(0) for those on the opponent,
    // type 1 for those on the hero.
    o_bomb& stuck(double type, eng::Instance& carrier, double atk) {
        o_bomb* b = eng::instance_create<o_bomb>(carrier.x, carrier.y - 40);
        b->type = type;
        b->tid = carrier.id();
        b->atk = atk;
        b->pp = 1;
        b->visible = true;
        b->sprite_index = sprite_of("spr_qq_bomb");
        b->fix_y = -40;
        b->fix_len = 20;
        return *b;
    }
    // Steps until the final bomb has gone off.
    void blast(obj_finalbomb& f) {
        // A failed ASSERT leaves only this helper, so the calling test carries on to its own
        // checks.
        ASSERT_TRUE(g().step_until([&] { return f.pp >= 1; }, 200));
    }
    player* hero_ = nullptr;
};

TEST_F(Bombs, ADetonatorArmsTheBombsInTurnThreeFramesApartWithGrowingDamage) {
    o_bomb* bombs[] = {&stuck(0, foe(), 10), &stuck(0, foe(), 10), &stuck(0, foe(), 10)};
    arm_bombs(0);
    // The n-th bomb gains 5n attack and waits 3n frames: 10 becomes 15, 20 and 25, with waits of
    // 3, 6 and 9.
    const double gains[] = {15, 20, 25}, waits[] = {3, 6, 9};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bombs[i]->pp, 2);
        EXPECT_EQ(bombs[i]->atk, gains[i]);
        EXPECT_EQ(bombs[i]->ptime, waits[i]);
    }
    std::vector<long long> gone_at;
    for (int f = 1; f <= 12; ++f) {
        g().step();
        for (int i = 0; i < 3; ++i)
            if (bombs[i] && !bombs[i]->alive()) {
                gone_at.push_back(f);
                // A bomb that has gone is dropped from the array at once, so it is counted once
                // and not touched in later frames.
                bombs[i] = nullptr;
            }
    }
    ASSERT_EQ(gone_at.size(), 3u);
    EXPECT_EQ(gone_at[1] - gone_at[0], 3);
    EXPECT_EQ(gone_at[2] - gone_at[1], 3);
    EXPECT_LT(foe().hp, 1000) << "each blast reaches the opponent";
}

TEST_F(Bombs, AStickyHitPlantsABombAndARedOneSetsThemAllOff) {
    // Puts an enemy bullet right on the hero, already in flight, and lets one step resolve the
    // hit. The colour alone decides the result: white plants a bomb, the red shade below sets off
    // those already planted.
    auto hit = [&](int colour) {
        ob_bu2* b = eng::instance_create<ob_bu2>(hero_->x, hero_->y + hero_->digy);
        b->alarms[1] = -1;
        b->pp = 1;
        b->hit_flag = 1;
        b->rsp = 0;
        b->type = 49;
        b->atk = 4;
        b->image_blend = colour;
        g().step();
        EXPECT_FALSE(b->alive());
    };
    hit(eng::c_white);
    hit(eng::c_white);
    ASSERT_EQ(g().count<o_bomb>(), 2);
    eng::with<o_bomb>([&](o_bomb& b) {
        EXPECT_EQ(b.type, 1);
        EXPECT_EQ(b.pp, 1);
        EXPECT_EQ(b.tid, hero_->id());
    });
    const double hp = get_v2s(2);
    hit(eng::make_colour_rgb(255, 95, 90));
    EXPECT_LT(get_v2s(2), hp) << "the detonator hurts first";
    eng::with<o_bomb>([](o_bomb& b) { EXPECT_EQ(b.pp, 2); });
    // Two bombs wait 3 and 6 frames, so twelve steps are enough for both.
    g().step(12);
    EXPECT_EQ(g().count<o_bomb>(), 0);
}

TEST_F(Bombs, BombsOnTheHeroFollowItAndGoOffWhenTheOpponentPaysOut) {
    o_bomb& b = stuck(1, *hero_, 5);
    hero_->x += 30;
    g().step();
    EXPECT_NEAR(b.x, hero_->x + b.fix_len * std::cos(b.fix_a * M_PI / 180), 1e-6);
    foe().pay_out();
    EXPECT_EQ(b.pp, 2);
    // While the hero is dying the bomb only fades with it.
    hero_->die = 1;
    hero_->image_alpha = 0.3;
    const double x = b.x;
    // A long countdown keeps the bomb from going off during the step that checks its fading.
    b.ptime = 100;
    g().step();
    EXPECT_EQ(b.image_alpha, hero_->image_alpha);
    EXPECT_LT(b.image_alpha, 1);
    EXPECT_EQ(b.x, x);
}

TEST_F(Bombs, AFadedBombGoesOffWithoutABlastPicture) {
    o_bomb& b = stuck(0, foe(), 5);
    b.image_alpha = 0.5;
    foe().image_alpha = 0.5;
    arm_bombs(0);
    const int before = g().count<ef_ani>();
    g().step(5);
    EXPECT_FALSE(b.alive());
    EXPECT_EQ(g().count<ef_ani>(), before);
}

TEST_F(Bombs, AnOrdinaryBombsRedBlastStandsOnTheBombAndAnEvolvedOnesScattersWithinTenPixels) {
    for (double ssb : {0.0, 1.0}) {
        SCOPED_TRACE(ssb);
        double most = 0;
        for (int k = 0; k < 12; ++k) {
            g().world().destroy_all<ef_ani>();
            o_bomb& b = stuck(0, foe(), 5);
            b.ssb = ssb;
            arm_bombs(0);
            // It goes off where it sits on its carrier in its last step.
            const double fx = b.fix_x, fy = b.fix_y;
            while (b.alive()) g().step();
            const double bx = foe().x + fx, by = foe().y + fy;
            const ef_ani* a = g().first<ef_ani>();
            ASSERT_NE(a, nullptr);
            // The largest offset over twelve blasts is kept. An ordinary bomb must give exactly 0
            // every time, while an evolved one need only stray once and must never pass 10 px on
            // either axis.
            most = std::max({most, std::fabs(a->xstart - bx), std::fabs(a->ystart - by)});
        }
        if (ssb == 0) EXPECT_EQ(most, 0);
        else EXPECT_GT(most, 0);
        EXPECT_LE(most, 10);
    }
}

TEST_F(Bombs, TheFinalBombsBlastSoundsGiveWayToTheSkillSoundsAlreadyPlaying) {
    struct Case {
        const char* playing;
        bool low_boom, thud;   // sounds 137 and 22
    } cases[] = {{"", true, true}, {"snd_bskill_start_03", false, true}, {"snd_devilshoot", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playing);
        obj_finalbomb* f = make_finalbomb(360, 640, 0, 1);
        // Stops one step before the blast. The sounds are then silenced, the case's own sound
        // started and the record cleared, in that order, so that only what the blast itself plays
        // is counted.
        ASSERT_TRUE(g().step_until([&] { return f->ptime >= 20 + f->m_time; }, 200));
        eng::audio_stop_all();
        if (*c.playing) SC_Sound(sound_of(c.playing), 1);
        g().audio().clear_calls();
        g().step();
        ASSERT_EQ(f->pp, 1);
        EXPECT_EQ(heard_at(g().audio(), "snd_137", 0.3), c.low_boom);
        EXPECT_EQ(heard_at(g().audio(), "snd_22", 0.2), c.thud);
        g().world().destroy_all<obj_finalbomb>();
    }
}

// One lord's state before the blast and the limits after it. mp is written to the opponent's
// gunnum; hp_after is exact, while mp_at_most is only an upper bound.
struct LordCase {
    const char* name;
    double lord, pp, boss_pp, mp, cri;
    double hp_after, mp_at_most;
};

TEST_F(Bombs, TheFinalBombEndsLordsByTheirState) {
    // A lord dies if it has no mp, if boss_pp is 99 or if the bomb has cri 1; otherwise the blast
    // takes its mp and leaves its hp. Two rows override that: pp 0 and lord 71 both keep their
    // 1000 hp even with cri 1.
    const LordCase cases[] = {
        {"no_mp_dies", 60, 1, -1, 0, 0, 0, 0},
        {"last_stand_dies", 60, 1, 99, 50, 0, 0, 50},
        {"sure_kill", 60, 1, -1, 50, 1, 0, 50},
        {"mp_is_taken", 60, 1, -1, 50, 0, 1000, 0},
        {"still_walking_in", 60, 0, -1, 0, 1, 1000, 0},
        {"lord_71_only_loses_mp", 71, 1, 99, 80, 1, 1000, 80},
    };
    for (const LordCase& c : cases) {
        SCOPED_TRACE(c.name);
        foe().big_boss = c.lord;
        foe().pp = c.pp;
        foe().boss_pp = c.boss_pp;
        foe().gunnum = c.mp;
        foe().hp = 1000;
        obj_finalbomb* f = make_finalbomb(360, 640, 0, 0);
        f->cri = c.cri;
        f->ptime = 20 + f->m_time;   // due now: its own frame, before the lord's state moves on
        f->step();
        ASSERT_EQ(f->pp, 1);
        EXPECT_EQ(foe().hp, c.hp_after);
        EXPECT_LE(foe().gunnum, c.mp_at_most);
        // Each row gets a new world, hero and opponent, so no damage or leftover bomb reaches the
        // next one.
        TearDown();
        SetUp();
    }
}

TEST_F(Bombs, TheHerosFinalBombLeavesExactlyOneHp) {
    // The loss is not a fixed amount or share: 2, 57 and 100000 all end at 1.
    for (double hp : {2.0, 57.0, 100000.0}) {
        set_v2s(2, hp);
        obj_finalbomb* f = make_finalbomb(360, 640, 0, 1);
        blast(*f);
        EXPECT_EQ(get_v2s(2), 1);
        eng::instance_destroy(*f);
    }
}

TEST_F(Bombs, SeveralFinalBombsGoOffTenFramesApartAndThenFade) {
    obj_finalbomb* a = make_finalbomb(360, 640, 0, 1);
    obj_finalbomb* b = make_finalbomb(360, 640, 0, 1);
    int fa = -1, fb = -1;
    for (int f = 1; f <= 60; ++f) {
        g().step();
        if (fa < 0 && a->pp >= 1) fa = f;
        if (fb < 0 && b->pp >= 1) fb = f;
    }
    // Both bombs are made in the same frame, so the gap of 10 comes from their waiting for each
    // other, not from their creation.
    EXPECT_EQ(fb - fa, 10);
    EXPECT_TRUE(g().step_until([&] { return !a->alive() && !b->alive(); }, 120));
}

TEST_F(Bombs, AFinisherThatLeavesTheRoomStillSetsOffTheFinalBombAtTheCentre) {
    // y 1400 is beyond the bottom of the room. The finisher's removal must place a type 1 bomb at
    // (360, 640) and set the hero's sp_bullet back to -1.
    ob_bu2* k = eng::instance_create<ob_bu2>(360, 1400);
    k->kill = 1;
    k->pp = 1;
    hero_->sp_bullet = k->id();
    g().step();
    ASSERT_FALSE(k->alive());
    obj_finalbomb* f = g().first<obj_finalbomb>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->type, 1);
    EXPECT_EQ(f->x, 360);
    EXPECT_NEAR(f->y, 640, 1e-9);
    EXPECT_EQ(hero_->sp_bullet, -1);
}
