// The boss frame and the fifty traits on the headless game: rage start and end, what each
// frame trait changes on which frame, what the dispatcher changes at each hook, the guards
// that take bullets, the devils' growing damage cap, and a raging boss as a player sees it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "art/art.h"
#include "bosses/scaling.h"
#include "bosses/trait_guards.h"
#include "core/boss_traits.h"
#include "core/markup.h"
#include "effects/ef_num.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/util/clock.h"
#include "guns/enemy_fire.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "player/jump.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/shots.h"

namespace game {
// Declared here so that a test can run the hero bullet's hit check on one bullet at once, without
// stepping the game.
void check_col(o_bu& self);
}

using namespace game;
using game::testing::EnemyTest;

namespace {

// Guards and other effects share the ef_circle class and differ by type, so counting by type tells
// how many guards stand.
int rings_of(double kind) {
    int n = 0;
    eng::with<ef_circle>([&](ef_circle& c) { n += c.type == kind ? 1 : 0; });
    return n;
}

// The tests set a trait by its number on a real opponent, then either step the game to see its
// frame work or call s_boss_skill to run a single hook. Helpers make bullets that have not yet
// been touched by a trait.
class Traits : public EnemyTest {
protected:
    // A fighting boss of the given traits with 1000 HP, a still reload bar and no guard
    // frames left, the hero alive and tough enough to stand its fire.
    enemy& boss(double trait, double second = 0) {
        start_run(0);
        EXPECT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
        enemy& e = next_foe(3);
        // The traits are set only once the opponent is fighting, so nothing of its entrance is
        // overwritten later by its own set-up.
        until_fighting(e);
        e.boss = trait;
        e.boss2 = second;
        // A maximum of 1000 makes shares easy to read: a hundredth is 10 and a thirtieth, rounded
        // down, is 33.
        e.hp = e.hpmax = 1000;
        // With no reload speed the boss does not shoot by itself. Tests that need shots set
        // guntimesp or guntime again.
        e.guntimesp = 0;
        e.guntime = 0;
        e.wudi = e.boss_wudi = 0;
        // Ammunition has to be above 0, since a boss without it counts as disarmed and some traits
        // then stay silent.
        e.gunnum = 1000;
        set_v2s(2, 100000);
        return e;
    }
    // A fresh enemy bullet made while the opponent has no trait, so only the call under test
    // touches it.
    ob_bu2& bullet(enemy& e, double atk, double rsp) {
        // Making a bullet already applies the opponent's traits to it. They are set to 0 for that
        // moment and put back, or the call under test would act a second time.
        const double b1 = e.boss, b2 = e.boss2;
        e.boss = e.boss2 = 0;
        ob_bu2* b = eng::instance_create<ob_bu2>(e.x, e.y - 60);
        e.boss = b1, e.boss2 = b2;
        b->atk = atk;
        b->rsp = rsp;
        return *b;
    }
    // A hero shot already flying, its first-step set-up behind it, as check_col meets it.
    o_bu& hero_shot(double x, double y, double atk) {
        o_bu* b = fire_bu(nullptr, x, y);
        b->atk = atk;
        b->pp = 1;
        // The first-step alarm is switched off so that it cannot run later and set the shot up
        // again.
        b->alarms[1] = -1;
        return *b;
    }
};

// ---- rage ----------------------------------------------------------------------------------

TEST_F(Traits, RageTriplesASlowReloadWidensTheAimAndEndsWhenTheBarDrains) {
    enemy& e = boss(8);
    e.guntimesp = 0.2;
    e.angle_area = 5;
    // Below 100 the bar only cools, faster while blind.
    e.crazy_time = 50;
    // One calm frame takes 0.03 from the bar, 50 to 49.97. Blindness takes 0.15 more in the next,
    // which leaves 49.79.
    g().step();
    EXPECT_NEAR(e.crazy_time, 50 - 0.03, 1e-9);
    e.blind = 100;
    g().step();
    EXPECT_NEAR(e.crazy_time, 50 - 0.06 - 0.15, 1e-9);
    e.blind = 0;
    EXPECT_EQ(e.crazy_pp, 0);

    // The bar is full at 100 and the next step starts the rage. The reload triples from 0.2 to
    // 0.6, the old speed is kept in crazy_gunsp, and the aim widens by 20.
    e.crazy_time = 100;
    g().step();
    ASSERT_EQ(e.crazy_pp, 1);
    EXPECT_DOUBLE_EQ(e.guntimesp, 0.6);
    EXPECT_DOUBLE_EQ(e.crazy_gunsp, 0.2);
    EXPECT_DOUBLE_EQ(e.angle_area, 25);

    int raging = 0;
    // The limit of 1000 keeps the test from hanging if the bar should stop draining.
    while (e.crazy_pp == 1 && raging < 1000) {
        // A slow value is forced in before each step, so finding 0.6 afterwards proves that the
        // rage sets the speed again and does not just leave it.
        e.guntimesp = 0.01;   // a slower bar is put back every raging frame
        g().step();
        if (e.crazy_pp == 1) {
            EXPECT_DOUBLE_EQ(e.guntimesp, 0.6);
        }
        ++raging;
    }
    // 100 drains by 0.3 a frame: 334 frames, and the frame after ends it.
    EXPECT_EQ(raging, 335);
    // Both values have to return to what they were before the rage, or a boss would get faster
    // with each one.
    EXPECT_DOUBLE_EQ(e.guntimesp, 0.2);
    EXPECT_DOUBLE_EQ(e.angle_area, 5);
}

// Slot 9 is the difficulty. On 1 even two hundred head hits must leave the bar at 0, while on 3
// fewer than a hundred must fill it.
TEST_F(Traits, HeadHitsDriveABossIntoRageExceptOnTheEasiestDifficulty) {
    for (double d : {1.0, 3.0}) {
        enemy& e = boss(13);
        set_v2s(9, d);
        e.hp = e.hpmax = 100000;
        // This makes a hit count as a head hit wherever it lands, so the shots need no aim.
        e.must_head_shot = 1;
        int hits = 0;
        while (e.crazy_pp == 0 && hits < 200) {
            o_bu* b = fire_bu(nullptr, e.x, e.y - 20);
            b->atk = 5000;
            b->pp = 1;
            check_col(*b);
            // HP is filled up after each hit so that the boss lives long enough to be driven into
            // rage.
            e.hp = e.hpmax;
            // The hit only fills the bar; the step is where a full bar turns into rage.
            g().step();
            ++hits;
        }
        if (d == 1) {
            EXPECT_EQ(e.crazy_pp, 0);
            EXPECT_EQ(e.crazy_time, 0);
        } else {
            EXPECT_EQ(e.crazy_pp, 1);
            EXPECT_LT(hits, 100);
        }
        TearDown();
        SetUp();
    }
}

// An ordinary boss bursts rings of size 7 in its colour. A devil's are of size 8 and drawn in
// colour 1, whatever its own colour is.
TEST_F(Traits, ARagingBossBurstsRingsInItsColourAndADevilInBlack) {
    struct Case {
        double sin, size, colour;
    };
    for (const Case& c : {Case{0, 7, 0x3050FF}, Case{3, 8, 1}}) {
        // A devil n carries trait 50 + n, so devil 3 runs trait 53. The plain case takes trait 13
        // instead.
        enemy& e = boss(c.sin > 0 ? 50 + c.sin : 13);
        e.is_sin = c.sin;
        e.cc = 0x3050FF;
        e.crazy_time = 100;
        g().step(2);
        std::vector<ef_circle*> rings;
        eng::with<ef_circle>([&](ef_circle& r) {
            // The sprite marks the rings of the rage. Shields and other circles share the class
            // and must not be counted.
            if (r.sprite_index == sprite_of("spr_shut")) rings.push_back(&r);
        });
        ASSERT_EQ(rings.size(), 1u) << "devil " << c.sin;
        EXPECT_DOUBLE_EQ(rings[0]->size, c.size);
        EXPECT_DOUBLE_EQ(rings[0]->image_blend, c.colour);
        EXPECT_NEAR(rings[0]->y, e.y + e.digy, 30);
        // One more every fourth frame while the bar lasts.
        g().step(8);
        int more = 0;
        eng::with<ef_circle>([&](ef_circle& r) { more += r.sprite_index == sprite_of("spr_shut") ? 1 : 0; });
        // Eight frames at one ring every four add two to the first, and all three must still be
        // there.
        EXPECT_EQ(more, 3) << "devil " << c.sin;
        TearDown();
        SetUp();
    }
}

// The rage is started by a full bar here, not by setting the state, so the volley is checked after
// a real start.
TEST_F(Traits, ADevilInRageFiresItsRagingVolley) {
    struct Case {
        double sin;
        std::function<void(enemy&)> check;
    };
    const Case cases[] = {
        // Gluttony heals by its hunger and loosens its cap.
        {2, [](enemy& e) {
             // The heal would pass the maximum from 500 HP, so the result is held at 1000.
             EXPECT_DOUBLE_EQ(e.hp, 1000);
             EXPECT_NEAR(e.bbsafe, 0.5 / 5, 1e-3);
         }},
        // Greed takes a fifth of the gold and fifty more.
        {3, [](enemy&) { EXPECT_EQ(get_v2s(5), 200 - 90); }},
    };
    for (const Case& c : cases) {
        enemy& e = boss(50 + c.sin);
        e.is_sin = c.sin;
        e.hp = 500;
        e.bbsafe = 0.5;
        // The cap's timer is kept away from 0 so that it does not tick in the frames of the test.
        e.boss_skill_time.set(5, 1000);
        set_v2s(5, 200);
        e.crazy_time = 100;
        g().step();
        ASSERT_EQ(e.crazy_pp, 1);
        // The bar is filled only after the rage has begun, so the first shot fired is already a
        // raging one.
        e.guntime = 10;
        g().step();
        c.check(e);
        // The volley emptied the bar: the next frame ends the rage.
        EXPECT_EQ(e.crazy_time, 0);
        // The volley leaves crazy_time at 0, but crazy_pp changes a frame later, when the bar is
        // next looked at.
        g().step();
        EXPECT_EQ(e.crazy_pp, 0) << c.sin;
        TearDown();
        SetUp();
    }
}

// The second trait is a jumper with its jump clock already run out, so it would leap at once if it
// were run.
TEST_F(Traits, ALordNeverRagesNorRunsASecondTrait) {
    enemy& e = boss(58, 7);
    // A value above 0 here makes the boss a lord, and that is what bars both the rage and the
    // second trait.
    e.big_boss = 58;
    e.boss_pp = -1;
    e.guntimesp = 0.2;
    e.jumptime = -1;
    const double y = e.y;
    for (int k = 0; k < 20; ++k) {
        // The bar is filled again before each step, so the rage has twenty chances to start and
        // must take none.
        e.crazy_time = 100;
        g().step();
        EXPECT_EQ(e.crazy_pp, 0);
    }
    EXPECT_DOUBLE_EQ(e.guntimesp, 0.2);
    EXPECT_DOUBLE_EQ(e.y, y);
    EXPECT_EQ(e.jumpvsp, 0);
}

// ---- frame traits ----------------------------------------------------------------------------

struct FrameCase {
    // One row of the frame table: set-up runs on a fresh boss, the game steps the given number of
    // frames, and check reads the result. The name shows in the message when a row fails.
    const char* what;
    double trait, second;
    std::function<void(enemy&)> setup;
    int frames;
    std::function<void(enemy&)> check;
};

// Rows often set a clock just short of its end or a height just off the ground, so that the trait
// acts within the few frames given.
TEST_F(Traits, EachFrameTraitActsOnItsFrames) {
    const std::vector<FrameCase> cases = {
        {"jumper leaves the ground when its clock runs out", 7, 0, [](enemy& e) { e.jumptime = 2; }, 6,
         [](enemy& e) {
             // local_y is the ground and y grows downward, so a smaller y is higher. The clock
             // runs out on the way and the boss must have risen over 40 px by the sixth frame.
             EXPECT_LT(e.y, e.local_y - 40);
             // The clock is drawn anew at the jump, at 60 frames or more, which keeps the boss
             // from leaping again the moment it lands.
             EXPECT_GE(e.jumptime, 60);
         }},
        {"jumper falls by one a frame", 7, 0,
         [](enemy& e) { e.y = e.local_y - 300, e.jumpvsp = -5, e.jumptime = 1000; }, 1,
         [](enemy& e) { EXPECT_DOUBLE_EQ(e.jumpvsp, -4); }},
        {"the same trait twice falls twice as fast", 7, 7,
         [](enemy& e) { e.y = e.local_y - 300, e.jumpvsp = -5, e.jumptime = 1000; }, 1,
         [](enemy& e) { EXPECT_DOUBLE_EQ(e.jumpvsp, -3); }},
        {"dodger jumps in the frame the hero fired", 17, 0, [](enemy& e) { e.player_fire = 1, e.y = e.local_y + 1; }, 1,
         [](enemy& e) {
             // Negative speed is upward. The strength is drawn at random, so the row checks its
             // range of 15 to 23.
             EXPECT_LE(e.jumpvsp, -15);
             EXPECT_GE(e.jumpvsp, -23);
             // The flag is cleared in the frame that uses it, or one shot would set off a jump in
             // each frame after it.
             EXPECT_EQ(e.player_fire, 0);
         }},
        {"the super reaction dodges too", 45, 0, [](enemy& e) { e.player_fire = 1, e.y = e.local_y + 1; }, 1,
         [](enemy& e) { EXPECT_LE(e.jumpvsp, -15); }},
        {"a dodger stays put while the hero holds fire", 17, 0, [](enemy&) {}, 30,
         [](enemy& e) { EXPECT_EQ(e.jumpvsp, 0); }},
        {"sway keeps to its post", 8, 0, [](enemy& e) { e.x = 575, e.atime2 = 1.5; }, 40,
         [](enemy& e) {
             EXPECT_GE(e.x, 570);
             // atime3 gains one per frame, 40 in 40 frames, while the boss moves about its post.
             EXPECT_NEAR(e.atime3, 40, 1e-6);
         }},
        {"regeneration heals a hundredth and half the stage", 9, 0, [](enemy& e) { e.hp = 500, e.hpretime = 2; },
         4,
         [](enemy& e) {
             // A hundredth of 1000 is 10, and half the stage number, rounded down, comes on top.
             EXPECT_DOUBLE_EQ(e.hp, 500 + 10 + std::floor(get_v2s(12) / 2));
             // A new wait of close to 60 frames follows, so four frames hold just one heal.
             EXPECT_GE(e.hpretime, 55);
         }},
        {"three shields rise at once", 20, 0, [](enemy&) {}, 2,
         [](enemy& e) {
             EXPECT_EQ(rings_of(kGuardShield), 3);
             // A slot at -10 means its shield stands. A positive value is the cooldown left before
             // a new one may rise.
             for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(e.safes.num(i), -10);
         }},
        {"shields wait out their cooldown", 20, 0, [](enemy& e) { e.safes = eng::GArray{5, 780, 780}; }, 4,
         [](enemy&) { EXPECT_EQ(rings_of(kGuardShield), 0); }},
        {"three orbit guards, made once", 32, 0, [](enemy&) {}, 20,
         [](enemy&) { EXPECT_EQ(rings_of(kGuardOrbit), 3); }},
        {"three attack orbs that fire", 39, 0, [](enemy&) {}, 110,
         [](enemy&) {
             // The guards are still three after 110 frames, so firing does not use an orb up or
             // make another.
             EXPECT_EQ(rings_of(kGuardOrb), 3);
             EXPECT_GE(eng::count<ob_bu2>(), 3);
         }},
        {"guard-only bosses are untouchable between shots", 34, 0, [](enemy& e) { e.fire_weak_time = -1; }, 1,
         [](enemy& e) { EXPECT_GT(e.wudi, 0); }},
        {"right after a shot it can be hit", 34, 0, [](enemy& e) { e.fire_weak_time = 10; }, 1,
         [](enemy& e) {
             // The ten-frame opening has already lost one frame, and within it the invulnerability
             // is not renewed.
             EXPECT_LE(e.wudi, 0);
             EXPECT_DOUBLE_EQ(e.fire_weak_time, 9);
         }},
        {"frozen it can be hit", 34, 0, [](enemy& e) { e.fire_weak_time = -1, e.freeze = 100; }, 1,
         [](enemy& e) { EXPECT_LE(e.wudi, 0); }},
        {"ammunition comes back every 31 frames", 35, 0, [](enemy& e) { e.gunnum = 10, e.add_bu_time = 0.5; }, 32,
         [](enemy& e) {
             // The clock at 0.5 gives a round in the first frame and the next one 31 frames later,
             // so 32 frames turn 10 into 12.
             EXPECT_EQ(e.gunnum, 12);
             // The clock has just been set again and stands at 30 after the second round.
             EXPECT_NEAR(e.add_bu_time, 30, 1e-9);
         }},
        {"a floater hops up", 40, 0, [](enemy& e) { e.jumptime = -1, e.y = e.local_y + 1; }, 8,
         [](enemy& e) {
             // Eight frames are enough for a hop of more than 20 px, a gentler rise than the
             // jumper's.
             EXPECT_LT(e.y, e.local_y - 20);
             EXPECT_GE(e.jumptime, 60);
         }},
        {"and sinks slowly", 40, 0, [](enemy& e) { e.y = e.local_y - 300, e.jumpvsp = 2, e.jumptime = 1000; }, 1,
         [](enemy& e) { EXPECT_DOUBLE_EQ(e.jumpvsp, 1); }},
        {"but never above the ceiling line", 50, 0, [](enemy& e) { e.y = 390, e.jumpvsp = -10, e.jumptime = 1000; }, 1,
         [](enemy& e) {
             // Near the ceiling the upward speed of 10 is replaced by 5 downward, which moves the
             // floater from 390 to 395 in the same frame.
             EXPECT_DOUBLE_EQ(e.jumpvsp, 5);
             EXPECT_DOUBLE_EQ(e.y, 395);
         }},
        {"reload races at low HP", 46, 0, [](enemy& e) { e.hp = 100, e.guntimesp = 0.1; }, 1,
         [](enemy& e) { EXPECT_NEAR(e.guntime, 0.1 + 2 * 0.1 * 0.9, 1e-9); }},
        {"no extra reload at full HP", 46, 0, [](enemy& e) { e.guntimesp = 0.1; }, 1,
         [](enemy& e) { EXPECT_NEAR(e.guntime, 0.1, 1e-9); }},
        {"gravity waves every 35 frames at full HP", 48, 0, [](enemy& e) { e.part_time = -1; }, 1,
         [](enemy& e) { EXPECT_DOUBLE_EQ(e.part_time, 34); }},
        {"and every 5 once hurt", 48, 0, [](enemy& e) { e.part_time = -1, e.hp = 999; }, 1,
         [](enemy& e) { EXPECT_DOUBLE_EQ(e.part_time, 4); }},
        {"super defence has both guards", 49, 0, [](enemy&) {}, 2,
         [](enemy&) {
             // Trait 49 runs both guard traits side by side, and the two kinds are counted apart.
             EXPECT_EQ(rings_of(kGuardShield), 3);
             EXPECT_EQ(rings_of(kGuardOrbit), 3);
         }},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.what);
        enemy& e = boss(c.trait, c.second);
        c.setup(e);
        g().step(c.frames);
        c.check(e);
        // Each row gets a game of its own, so guards and bullets left by one trait cannot be
        // counted for the next.
        TearDown();
        SetUp();
    }
}

TEST_F(Traits, FloatersTrailRingsWhiteOrDark) {
    for (double trait : {40.0, 50.0}) {
        enemy& e = boss(trait);
        g().step(3);
        int trail = 0;
        eng::with<ef_circle>([&](ef_circle& r) {
            // Trail rings are told from the rest by type 0 and size 0.2.
            if (r.type == 0 && r.size == 0.2) {
                ++trail;
                EXPECT_DOUBLE_EQ(r.image_blend, trait == 40 ? 0xFFFFFF : 1);
            }
        });
        EXPECT_GE(trail, 1) << trait;
        (void)e;
        TearDown();
        SetUp();
    }
}

TEST_F(Traits, InvulnerabilityClocksCountAsTheirKindsSay) {
    enemy& e = boss(8);
    e.wudi = 3;
    // Half speed tells the two clocks apart: in one frame wudi falls by a whole 1, from 3 to 2,
    // and boss_wudi by 0.5, from 1 to 0.5.
    global.GAME_SPEED = 0.5;
    g().step();
    // wudi counts plain frames and shows half see-through; boss_wudi follows game time.
    EXPECT_EQ(e.wudi, 2);
    EXPECT_DOUBLE_EQ(e.image_alpha, 0.5);
    e.boss_wudi = 1;
    g().step();
    EXPECT_DOUBLE_EQ(e.boss_wudi, 0.5);
    // A value below 0 stands still. Here -4 must be unchanged after three frames, so the clock
    // does not run on once it has ended.
    e.boss_wudi = -4;
    g().step(3);
    EXPECT_DOUBLE_EQ(e.boss_wudi, -4);
    // With wudi at 0 the body takes its own alpha again in place of the 0.5 shown while it cannot
    // be hit.
    e.wudi = 0;
    g().step();
    EXPECT_DOUBLE_EQ(e.image_alpha, e.real_alpha);
}

// Gluttony's bonuses are repeated here at difficulty 5: 60 meals give 0.012 a tick and 100 meals
// 0.516, so the extra 0.5 is there at 100 already.
TEST_F(Traits, ADevilsDamageCapGrowsEverySixtyOneFrames) {
    struct Case {
        double sin, difficulty, meals, per_tick;
    };
    for (const Case& c : {Case{3, 5, 0, 0.001}, Case{3, 1, 0, 0.005}, Case{2, 5, 60, 0.001 + 0.006 + 0.005},
                          Case{2, 5, 100, 0.001 + 0.01 + 0.005 + 0.5}}) {
        enemy& e = boss(50 + c.sin);
        e.is_sin = c.sin;
        e.boss_hard = c.difficulty;
        e.boss_skill_v.set(1, c.meals);
        // A timer of 60 runs out in the 61st step, so 183 steps hold exactly three ticks. Greed at
        // difficulty 5 goes from 0.1 to 0.103.
        e.boss_skill_time.set(5, 60);
        e.bbsafe = 0.1;
        g().step(61 * 3);
        EXPECT_NEAR(e.bbsafe, 0.1 + 3 * c.per_tick, 1e-9) << c.sin << " at " << c.difficulty;
        TearDown();
        SetUp();
    }
}

TEST_F(Traits, OnceAGluttonsCapPassesOneItsWeakTimeGrows) {
    enemy& e = boss(52);
    e.is_sin = 2;
    e.bbsafe = 1.2;
    e.weak_time = 0;
    e.weak_time_rate = 6;
    e.boss_skill_time.set(5, 0);
    g().step();
    // The gain is weak_time_rate / 6, so a rate of 6 gives a whole 1 for the tick.
    EXPECT_DOUBLE_EQ(e.weak_time, 1);
}

// This test uses no fixture, so there is no hero to aim at. The last argument must come back
// unchanged, with the body selected by -1 as well as with an offset.
TEST(AimAtTheHero, TheVerticalOffsetPicksThePointAndNoHeroGivesTheFallback) {
    EXPECT_DOUBLE_EQ(q_pd(10, 20, -1, 123), 123);
    EXPECT_DOUBLE_EQ(q_pd(10, 20, 40, 77), 77);
}

TEST_F(Traits, AimAtTheHeroTakesTheBodyOrTheGivenOffset) {
    boss(8);
    player& p = *hero();
    // From a point level with the feet, the body centre is above and the offset point below.
    const double body = q_pd(p.x + 100, p.y, -1, 0);
    EXPECT_NEAR(body, std::atan2(p.digy, -100.0) * -180 / 3.14159265358979 + (p.digy < 0 ? 0 : 360), 1e-6);
    // Aiming 100 px left and 100 px down gives 225, because angles run counter-clockwise from the
    // right while y grows downward.
    EXPECT_NEAR(q_pd(p.x + 100, p.y, 100, 0), 180 + 45, 1e-6);
    EXPECT_NEAR(q_pd(p.x + 100, p.y, 0, 0), 180, 1e-6);
}

// ---- the dispatcher ---------------------------------------------------------------------------

TEST_F(Traits, BulletTraitsRaiseDamageAndSpeed) {
    struct Case {
        // Trait 19 depends on the share of HP left: nothing at 0.9, one step at 0.75, four steps
        // at 0.45. At 0.1 the damage stays at 13 but the flag goes from 1 to 2.
        double trait, hp_share, atk, rsp, flag;
    };
    const Case cases[] = {
        {1, 1, 4 + 1 + 2, 10, 0},       {11, 1, (4 + 2) * 2, 10, 0}, {21, 1, 7 + 10, 10, 0},
        {19, 0.9, 4, 10, 0},            {19, 0.75, 5 + 1, 10, 0},    {19, 0.45, 13, 10, 1},
        {19, 0.1, 13, 10, 2},           {6, 1, 4, 12.5, 0},          {16, 1, 4, 15, 0},
        {26, 1, 4, 17.5, 0},
    };
    enemy& e = boss(1);
    for (const Case& c : cases) {
        // The trait is set on the boss as well as passed to the call, so the two agree as they do
        // in a fight.
        e.boss = c.trait;
        e.hp = e.hpmax * c.hp_share;
        // The bullet is made free of traits, so the numbers below come from one run of the hook.
        ob_bu2& b = bullet(e, 4, 10);
        s_boss_skill(b, c.trait);
        EXPECT_DOUBLE_EQ(b.atk, c.atk) << c.trait << " at " << c.hp_share;
        EXPECT_DOUBLE_EQ(b.rsp, c.rsp) << c.trait;
        EXPECT_DOUBLE_EQ(b.ac_flag, c.flag) << c.trait << " at " << c.hp_share;
    }
}

TEST_F(Traits, OneBulletInTenBecomesAGunBreaker) {
    enemy& e = boss(42);
    int breakers = 0;
    for (int k = 0; k < 1000; ++k) {
        ob_bu2& b = bullet(e, 4, 10);
        s_boss_skill(b, 42);
        if (b.type == 21) {
            // A breaker is type 21, flies at half speed and takes colour 1. Other bullets must
            // keep their speed of 10.
            ++breakers;
            EXPECT_DOUBLE_EQ(b.rsp, 5);
            EXPECT_DOUBLE_EQ(b.image_blend, 1);
        } else {
            EXPECT_DOUBLE_EQ(b.rsp, 10);
        }
        // Bullets are removed as they are counted, so a thousand of them do not pile up in the
        // world.
        eng::instance_destroy(b);
    }
    // About 100 of 1000 are expected. The bounds of 60 and 140 leave wide room for chance.
    EXPECT_GT(breakers, 60);
    EXPECT_LT(breakers, 140);
}

TEST_F(Traits, CounterTraitsFireMarkedExtraShots) {
    for (double trait : {4.0, 14.0, 24.0}) {
        enemy& e = boss(trait);
        // A plain gun is chosen so that one shot makes one bullet. The count of calls and the
        // count of marked bullets can then be compared with the same number.
        e.gunid = 2;
        g().world().destroy_all<ob_bu2>();
        const long long before = fire_e_calls();
        s_boss_skill(e, trait);
        const int want = trait == 4 ? 1 : trait == 14 ? 2 : 3;
        EXPECT_EQ(fire_e_calls() - before, want) << trait;
        int marked = 0;
        // counter_flag sets these extra shots apart from ordinary fire, and each of them must
        // carry it.
        eng::with<ob_bu2>([&](ob_bu2& b) { marked += b.counter_flag == 1 ? 1 : 0; });
        EXPECT_EQ(marked, want) << trait;
        TearDown();
        SetUp();
    }
}

TEST_F(Traits, AnswerTraitsShootBackAndShowTheMark) {
    struct Case {
        double trait, freeze;
        int shots;
    };
    // Trait 45 appears twice: free it shoots back, and frozen it must neither shoot nor show the
    // mark.
    for (const Case& c : {Case{27, 0, 1}, Case{36, 0, 1}, Case{45, 0, 1}, Case{45, 100, 0}}) {
        enemy& e = boss(c.trait);
        e.gunid = 2;
        e.freeze = c.freeze;
        // A wide aim is set beforehand so that a change made for the answering shot would show if
        // it stayed behind.
        e.angle_area = 25;
        g().world().destroy_all<o_text>();
        const long long before = fire_e_calls();
        s_boss_skill(e, c.trait);
        EXPECT_EQ(fire_e_calls() - before, c.shots) << c.trait;
        int marks = 0;
        eng::with<o_text>([&](o_text& t) {
            if (t.text != "!") return;
            ++marks;
            // 50 to 70 px over the head point, 20 px over the top of the body.
            const double head = e.y - 20 + e.digy - e.heady;
            EXPECT_LE(t.y, head - 50 + 1e-9);
            EXPECT_GE(t.y, head - 70 - 1e-9);
        });
        // Mark and shot go together: a boss that holds its fire must not show the sign of an
        // answer either.
        EXPECT_EQ(marks, c.shots) << c.trait;
        EXPECT_DOUBLE_EQ(e.angle_area, 25);
        TearDown();
        SetUp();
    }
}

TEST_F(Traits, AQuickBossAnswersEachHeroShotOnceAndEveryJumpWithTheSuperReaction) {
    // Both traits react to a shot, and only the second reacts to a jump, so the pair shows both
    // the single answer and the one that belongs to trait 45.
    enemy& e = boss(36, 45);
    e.gunid = 2;
    // Only guns that spend ammunition are heard.
    global.g_gunid = 3;
    // The hero needs ammunition in slot 4, because the shot has to spend some to be noticed.
    set_v2s(4, 50);
    // Two frames let the gun change take effect before the tap.
    g().step(2);
    auto marks = [] {
        int n = 0;
        eng::with<o_text>([&](o_text& t) { n += t.text == "!" ? 1 : 0; });
        return n;
    };
    g().world().destroy_all<o_text>();
    long long before = fire_e_calls();
    g().tap(200, 900);
    // Both traits hear the shot; it is answered once, as the quick reaction.
    EXPECT_EQ(fire_e_calls() - before, 1);
    EXPECT_EQ(marks(), 1);

    before = fire_e_calls();
    playerJump(*hero());
    EXPECT_EQ(fire_e_calls() - before, 1);
    // The mark from the first answer is still there, so the total is 2.
    EXPECT_EQ(marks(), 2);
    // Frozen, the super reaction holds its fire.
    e.freeze = 100;
    // The jump left by the call above is cleared, so the second one starts from the same state as
    // the first.
    hero()->jump = 0;
    before = fire_e_calls();
    playerJump(*hero());
    EXPECT_EQ(fire_e_calls(), before);
}

TEST_F(Traits, TheHeroLosesAmmunitionGoldHPAndPowerToTheThieves) {
    enemy& e = boss(28);
    player& p = *hero();

    // Ammunition: taken, keeping one; an armed boss pockets it, unlimited ammunition is safe.
    e.gunnum = 10;
    set_v2s(4, 50);
    s_boss_skill(e, 28);
    // The loot is random, 2 to 7 rounds, so the boss's gain is compared with what the hero really
    // lost.
    const double taken = 50 - get_v2s(4);
    EXPECT_GE(taken, 2);
    EXPECT_LE(taken, 7);
    EXPECT_DOUBLE_EQ(e.gunnum, 10 + taken);
    // In slot 4, 0 stands for unlimited ammunition. The hero loses nothing, yet the boss still
    // gains at least 2.
    set_v2s(4, 0);
    s_boss_skill(e, 28);
    EXPECT_EQ(get_v2s(4), 0);
    EXPECT_GE(e.gunnum, 10 + taken + 2);
    // The least theft is 2, and one round must stay, so 3 goes to exactly 1 whatever was drawn.
    set_v2s(4, 3);
    s_boss_skill(e, 28);
    EXPECT_EQ(get_v2s(4), 1);

    // Gold: 1 to a tenth plus one, only above 11.
    e.boss = 31;
    set_v2s(5, 100);
    s_boss_skill(e, 31);
    // From 100 gold at most 100 / 10 + 1 = 11 is taken and at least 1, which leaves 89 to 99.
    EXPECT_GE(get_v2s(5), 100 - 11);
    EXPECT_LE(get_v2s(5), 99);
    // Eleven is the border itself and must be left alone.
    set_v2s(5, 11);
    s_boss_skill(e, 31);
    EXPECT_EQ(get_v2s(5), 11);

    // Drinking: a thirtieth of the maximum and 40, capped; never while disarmed (weak).
    e.boss = 33;
    e.hp = 500;
    e.gunnum = 5;
    s_boss_skill(e, 33);
    // A thirtieth of 1000 is 33, and with the flat 40 the drink gives 73.
    EXPECT_DOUBLE_EQ(e.hp, 500 + 33 + 40);
    // Adding 73 to 990 would pass the maximum, so the HP has to stop at 1000.
    e.hp = 990;
    s_boss_skill(e, 33);
    EXPECT_DOUBLE_EQ(e.hp, 1000);
    e.hp = 500;
    e.gunnum = 0;
    s_boss_skill(e, 33);
    EXPECT_DOUBLE_EQ(e.hp, 500);

    // Power: up to 3 % of the bought attack; with 2 or less nothing, "↓2" shown; the bonus grows.
    e.boss = 38;
    // Slot 4 of p_patk is the bought part of the attack and slot 3 of v2s the total. A theft has
    // to lower both by the same amount.
    p.p_patk.set(4, 100);
    set_v2s(3, 150);
    e.atk_ob = 0;
    s_boss_skill(e, 38);
    const double n = 100 - p.p_patk.num(4);
    // Nothing may be taken as well: 3 % of 100 allows 0, 1 or 2 here.
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 2);
    EXPECT_DOUBLE_EQ(get_v2s(3), 150 - n);
    // With 2 left the hero is too poor to rob, but the boss's bonus still grows, so atk_ob reaches
    // 2 after two calls.
    p.p_patk.set(4, 2);
    g().world().destroy_all<o_text>();
    s_boss_skill(e, 38);
    EXPECT_DOUBLE_EQ(p.p_patk.num(4), 2);
    EXPECT_DOUBLE_EQ(e.atk_ob, 2);
    bool arrow = false;
    eng::with<o_text>([&](o_text& t) { arrow = arrow || t.text == "↓2"; });
    EXPECT_TRUE(arrow);
}

// One hit has to run the traits in both slots: gold goes to trait 31 and ammunition to trait 28.
TEST_F(Traits, ABulletThatHurtsTheHeroRunsBothTraitsOfTheOpponent) {
    enemy& e = boss(31, 28);
    player& p = *hero();
    e.gunnum = 10;
    set_v2s(4, 50);
    set_v2s(5, 100);
    set_v2s(2, 500);
    // The bullet is put on the hero's body with its start-up already done and no speed, so it hits
    // in the next step.
    ob_bu2* b = eng::instance_create<ob_bu2>(p.x, p.y + p.digy);
    b->alarms[1] = -1;
    b->pp = 1;
    b->hit_flag = 1;
    b->rsp = 0;
    b->atk = 3;
    g().step();
    // First make sure that the hit landed, since the losses below would mean nothing without it.
    ASSERT_LT(get_v2s(2), 500);
    EXPECT_LT(get_v2s(5), 100);
    EXPECT_LT(get_v2s(4), 50);
    EXPECT_GT(e.gunnum, 10);
}

TEST_F(Traits, SealsBreaksAndTheDeathMarkBuildUpHitByHit) {
    enemy& e = boss(47);
    player& p = *hero();
    // The seal: 600 frames a hit, at most 1800.
    for (double want : {600.0, 1200.0, 1800.0, 1800.0}) {
        s_boss_skill(e, 47);
        EXPECT_DOUBLE_EQ(p.limit_time, want);
    }

    // The break meter: past 300 it starts again and one worn piece goes.
    e.boss = 37;
    p.body_id = 5;
    p.head_id = 7;
    // The meter starts near its limit to keep the loop short. The growth per hit is random, so the
    // loop ends when a piece is lost.
    p.destory_time = 250;
    int hits = 0;
    while (p.body_id == 5 && p.head_id == 7 && hits < 200) {
        s_boss_skill(e, 37);
        ++hits;
        if (p.body_id == 5 && p.head_id == 7) {
            // As long as both pieces are worn the meter may only grow; a fall without a loss would
            // be an error.
            EXPECT_GE(p.destory_time, 250);
        }
    }
    EXPECT_TRUE(p.body_id == 0 || p.head_id == 0);
    // One overflow takes the armour or the helmet, not both.
    EXPECT_FALSE(p.body_id == 0 && p.head_id == 0);
    EXPECT_LT(p.destory_time, 101);

    // The death mark: twelve hits build it, the thirteenth kills.
    e.boss = 50;
    // The mark is one per hit. At 12 the hero still lives, and the next hit kills and sets the
    // count back to 0.
    p.death_time = 0;
    for (int k = 1; k <= 12; ++k) {
        s_boss_skill(e, 50);
        ASSERT_EQ(p.death_time, k);
        ASSERT_GT(get_v2s(2), 0);
    }
    s_boss_skill(e, 50);
    EXPECT_EQ(p.death_time, 0);
    EXPECT_EQ(get_v2s(2), 0);
    // HP at 0 is not enough: the hero's death itself must have been started by the hook.
    EXPECT_NE(p.die, 0);
}

TEST_F(Traits, HurtTraitsDodgeSummonAndClearASwampedScreen) {
    enemy& e = boss(29);
    e.gunnum = 10;
    int dodges = 0;
    for (int k = 0; k < 500; ++k) {
        // The value is set back to -1 before each try, so 0 or more afterwards means that this
        // very call dodged.
        e.wudi = -1;
        s_boss_skill(e, 29);
        if (e.wudi >= 0) {
            ++dodges;
            EXPECT_LE(e.wudi, 20);
        }
    }
    // The bounds fit a chance of about one in five over 500 tries.
    EXPECT_GT(dodges, 60);
    EXPECT_LT(dodges, 140);

    // An orb per hurt, never past fifty.
    e.boss = 41;
    s_boss_skill(e, 41);
    int orbs = 0;
    eng::with<o_jj>([&](o_jj& j) { orbs += j.type == 1 ? 1 : 0; });
    EXPECT_EQ(orbs, 1);
    // Together with the first call this makes 61 hurts, yet the orbs must stop at 50.
    for (int k = 0; k < 60; ++k) s_boss_skill(e, 41);
    orbs = 0;
    eng::with<o_jj>([&](o_jj& j) { orbs += j.type == 1 ? 1 : 0; });
    EXPECT_EQ(orbs, 50);

    // The clearing ring comes only when the hero's bullets swamp a slow frame.
    e.boss = 34;
    // Neither condition holds yet, so no ring may come.
    s_boss_skill(e, 34);
    EXPECT_EQ(rings_of(kGuardClear), 0);
    // The frame rate is faked low and 201 hero bullets are put far off the field, so both
    // conditions hold and none of the bullets touches the boss.
    eng::set_fake_fps(20);
    for (int k = 0; k < 201; ++k) eng::instance_create<o_bu>(-500, -500);
    s_boss_skill(e, 34);
    EXPECT_EQ(rings_of(kGuardClear), 1);
    // The frame rate is put back and the bullets removed, so the rest of the test runs as usual.
    eng::set_fake_fps(60);
    g().world().destroy_all<o_bu>();
    g().step(6);   // the ring grows to scale 2.1 over its ten steps: by now it reaches the shot
    // The shot stands 30 px beside the body's centre, so the ring must have grown to reach it. It
    // is taken before the boss loses HP.
    o_bu& b = hero_shot(e.x + 30, e.y + e.digy, 10);
    check_col(b);
    EXPECT_FALSE(b.alive());
    EXPECT_DOUBLE_EQ(e.hp, 1000);
}

TEST_F(Traits, ReflectionTurnsTheHeroBulletBackAtTheHero) {
    enemy& e = boss(43);
    // The returned damage is a thousandth, rounded down: 5500 comes back as 5.
    o_bu& b = hero_shot(e.x - 40, e.y - 60, 5500);
    g().world().destroy_all<ob_bu2>();
    s_boss_skill(b, 43);
    ob_bu2* back = g().first<ob_bu2>();
    ASSERT_NE(back, nullptr);
    EXPECT_DOUBLE_EQ(back->atk, 5);
    EXPECT_DOUBLE_EQ(back->rsp, 10);
    EXPECT_DOUBLE_EQ(back->image_blend, s_get_color(4));
    EXPECT_NEAR(back->image_xscale, 0.4, 1e-9);
    // The remainder folds the difference into -180 to 180, so directions of 359 and 1 count as 2
    // apart. The returned shot may stray up to 5 degrees from the hero.
    EXPECT_LE(std::fabs(std::remainder(back->direction - q_pd(b.x, b.y, -1, 0), 360)), 5.0001);
}

TEST_F(Traits, AFullyLockedBossAnswersNothingButKeepsItsFrameTraits) {
    enemy& e = boss(28);
    // A full lock silences the hooks, so neither side's ammunition may change and no counter shot
    // may leave.
    e.lock_all = 100;
    e.gunnum = 10;
    set_v2s(4, 50);
    s_boss_skill(e, 28);
    EXPECT_EQ(get_v2s(4), 50);
    EXPECT_EQ(e.gunnum, 10);
    const long long before = fire_e_calls();
    s_boss_skill(e, 24);
    EXPECT_EQ(fire_e_calls(), before);
    ob_bu2& b = bullet(e, 4, 10);
    // Unlocked, trait 21 would raise this bullet from 4 to 17.
    s_boss_skill(b, 21);
    EXPECT_EQ(b.atk, 4);
    // Nor do the set-up multipliers: a gun refreshed while locked reloads as a plain boss's.
    e.boss = 13;
    // The reload is worked out twice, locked and free. Trait 13 is worth a factor of 1.5, and it
    // must be missing from the locked value.
    e.gunid = 2;
    s_boss_set_qqtimesp(e);
    const double locked = e.guntimesp;
    e.lock_all = 0;
    s_boss_set_qqtimesp(e);
    EXPECT_NEAR(e.guntimesp, locked * 1.5, 1e-9);
    e.lock_all = 100;
    // A locked jumper still falls.
    e.boss = 7;
    e.y = e.local_y - 300;
    // Standing still in the air shows the fall clearly: one frame must add 1 to the speed although
    // the boss is locked.
    e.jumpvsp = 0;
    e.jumptime = 1000;
    g().step();
    EXPECT_DOUBLE_EQ(e.jumpvsp, 1);
}

// ---- guards in the bullet's way ----------------------------------------------------------------

TEST_F(Traits, AShieldSwallowsOneBulletThenComesBack780FramesLater) {
    enemy& e = boss(20);
    g().step(20);   // the rings have grown around the body
    ASSERT_EQ(rings_of(kGuardShield), 3);
    // The shot sits in the body's centre, inside all three rings at once, and still only one of
    // them may be spent on it.
    o_bu& b = hero_shot(e.x, e.y + e.digy, 10);
    check_col(b);
    EXPECT_FALSE(b.alive());
    EXPECT_DOUBLE_EQ(e.hp, 1000);
    // The ring that took it fades and leaves its cooldown.
    g().step(30);
    EXPECT_EQ(rings_of(kGuardShield), 2);
    int waiting = 0;
    // Anything above 700 must be a cooldown begun in the last frames, since a standing shield
    // leaves -10 in its slot.
    for (std::size_t i = 0; i < 3; ++i) waiting += e.safes.num(i) > 700 ? 1 : 0;
    EXPECT_EQ(waiting, 1);
    // This is longer than the full 780, so the missing shield must be back.
    g().step(800);
    EXPECT_EQ(rings_of(kGuardShield), 3);
}

TEST_F(Traits, ExtraChargesLetAShieldTakeMoreAndOrbitGuardsNeverBreak) {
    enemy& e = boss(20);
    // Two extra charges let a shield take three bullets before it breaks.
    e.safes_num = 2;
    g().step(20);
    for (int k = 0; k < 3; ++k) {
        o_bu& b = hero_shot(e.x, e.y + e.digy, 10);
        check_col(b);
        EXPECT_FALSE(b.alive());
    }
    g().step(30);
    // Three bullets, one ring's three charges: spent, it breaks and its slot waits 780.
    EXPECT_EQ(rings_of(kGuardShield), 2);
    int waiting = 0;
    for (std::size_t i = 0; i < 3; ++i) waiting += e.safes.num(i) > 700 ? 1 : 0;
    EXPECT_EQ(waiting, 1);

    // The trait changes in the middle of the test, so the old shields are cleared before the orbit
    // guards are made.
    e.boss = 32;
    g().world().destroy_all<ef_circle>();
    g().step(10);
    ef_circle* guard = nullptr;
    eng::with<ef_circle>([&](ef_circle& c) {
        // The first guard found is enough, since the test aims at its place and not at the body.
        if (c.type == kGuardOrbit && !guard) guard = &c;
    });
    ASSERT_NE(guard, nullptr);
    // The guards circle the body's centre at a distance of 80 px.
    EXPECT_NEAR(std::hypot(guard->x - e.x, guard->y - (e.y + e.digy)), 80, 1);
    // Five bullets are more than a shield with these charges could take, and still no orbit guard
    // may be lost.
    for (int k = 0; k < 5; ++k) {
        o_bu& b = hero_shot(guard->x, guard->y, 10);
        check_col(b);
        EXPECT_FALSE(b.alive());
    }
    g().step();
    EXPECT_EQ(rings_of(kGuardOrbit), 3);
}

// A shield with charges left only changes colour as it takes a bullet; it shows as strongly.
TEST_F(Traits, AShieldWithChargesLeftKeepsItsAlphaWhenHit) {
    enemy& e = boss(20);
    e.safes_num = 2;
    g().step(20);
    ASSERT_EQ(rings_of(kGuardShield), 3);
    std::vector<double> alpha;
    eng::with<ef_circle>([&](ef_circle& c) {
        // The alphas are kept in the order the rings are visited. The second pass below relies on
        // that order being the same.
        if (c.type == kGuardShield) alpha.push_back(c.image_alpha);
    });
    o_bu& b = hero_shot(e.x, e.y + e.digy, 10);
    check_col(b);
    ASSERT_FALSE(b.alive());
    g().step();
    int hit = 0;
    std::size_t k = 0;
    eng::with<ef_circle>([&](ef_circle& c) {
        if (c.type != kGuardShield) return;
        // The comparison is exact on purpose: taking a bullet may change the colour but not the
        // alpha by the least amount.
        EXPECT_EQ(c.image_alpha, alpha[k++]);
        // sp_flag counts the bullets a shield has taken, so exactly one ring must show 1.
        if (c.sp_flag == 1) {
            ++hit;
            EXPECT_EQ(c.image_blend, s_get_color(1));
        }
    });
    EXPECT_EQ(hit, 1);
}

// Trait 49 gives six rings. They depend on the boss and have to fade by themselves within twenty
// frames of its death.
TEST_F(Traits, GuardsFadeWhenTheirBossDies) {
    enemy& e = boss(49);
    g().step(5);
    ASSERT_EQ(rings_of(kGuardShield) + rings_of(kGuardOrbit), 6);
    e.die = 1;
    g().step(20);
    EXPECT_EQ(rings_of(kGuardShield) + rings_of(kGuardOrbit), 0);
}

// ---- how it looks ------------------------------------------------------------------------------

TEST_F(Traits, ARagingBossReadsAsRage) {
    // A real trait boss of the fifth floor in its own colour, its shields up, once the map's
    // banner has gone.
    start_run(0);
    ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
    enemy& e = next_foe(4);
    until_fighting(e);
    // The test needs an opponent that really has a trait; a plain one would make the picture
    // worthless.
    ASSERT_GT(e.boss, 0);
    e.boss2 = 20;
    e.gunnum = 1000;
    set_v2s(2, 100000);
    g().step(240);
    // The calm frame is taken just before the rage, so differences between the pictures come
    // mostly from the rings.
    const eng::Image calm = g().shot_frame();
    e.crazy_time = 100;
    // Fourteen frames leave time for several rings, one every four frames, to spread clear of the
    // body.
    g().step(14);
    ASSERT_EQ(e.crazy_pp, 1);
    eng::Image shot = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("trait_rage.png")));
    // The rings burst in the boss's own colour, well clear of its body.
    const int cc = static_cast<int>(e.cc);
    // A colour holds red in its lowest byte, green in the next and blue in the third.
    const int want_r = cc & 0xFF, want_g = (cc >> 8) & 0xFF, want_b = (cc >> 16) & 0xFF;
    const eng::ViewRect v = eng::view_get();
    // The view may be wider or narrower than the picture, so world positions are scaled by 720 /
    // width before pixels are read.
    const double k = 720 / v.w;
    const int cx = static_cast<int>((e.x - v.x) * k), cy = static_cast<int>((e.y + e.digy - v.y) * k);
    int ring = 0;
    for (int dy = -300; dy <= 300; dy += 4) {
        for (int dx = -300; dx <= 300; dx += 4) {
            const double r = std::hypot(dx, dy);
            const int px = cx + dx, py = cy + dy;
            // Points within 130 px are skipped because the boss's body has the same colour and
            // would count as a ring.
            if (r < 130 || px < 0 || py < 0 || px >= shot.w || py >= shot.h) continue;
            // The rings fade as they spread, so a pixel counts once it has moved clearly
            // toward the boss's colour since the calm frame.
            auto off = [&](const eng::Rgba& c) {
                return std::abs(c.r - want_r) + std::abs(c.g - want_g) + std::abs(c.b - want_b);
            };
            // The pixel must be more than 45 closer to the boss's colour than before. From 400
            // away to 350 counts, from 400 to 360 does not.
            ring += off(shot.at(px, py)) + 45 < off(calm.at(px, py)) ? 1 : 0;
        }
    }
    EXPECT_GT(ring, 40);
}

}  // namespace

namespace {

// The two traits together give three orbit guards and three attack orbs, besides the shields,
// which are not looked at here.
TEST_F(Traits, GuardsCircleTheBodyInTheirColours) {
    start_run(0);
    ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
    enemy& e = next_foe(4);
    until_fighting(e);
    e.boss = 49;
    e.boss2 = 39;
    e.gunnum = 1000;
    e.guntimesp = 0;
    set_v2s(2, 100000);
    g().step(240);
    eng::Image shot = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("trait_guards.png")));
    // Each orbit guard and attack orb shows its own colour where it stands.
    const eng::ViewRect v = eng::view_get();
    const double k = 720 / v.w;
    int pink = 0, gold = 0;
    eng::with<ef_circle>([&](ef_circle& c) {
        if (c.type != kGuardOrbit && c.type != kGuardOrb) return;
        // Off the highlight, toward the rim, at eight points round it: a bullet or a spark
        // passing over one of them must not hide the guard's colour.
        const double off = 0.6 * 90 * c.image_xscale;
        int shows = 0;
        for (int p = 0; p < 8; ++p) {
            const double a = p * 3.14159265358979 / 4;
            const int x = static_cast<int>((c.x + off * std::cos(a) - v.x) * k);
            const int y = static_cast<int>((c.y + off * std::sin(a) - v.y) * k);
            if (x < 0 || y < 0 || x >= shot.w || y >= shot.h) continue;
            const eng::Rgba px = shot.at(x, y);
            // An orbit guard is strong in red and blue and weak in green, an attack orb strong in
            // red and green and weak in blue. Four of the eight points must fit.
            shows += c.type == kGuardOrbit ? (px.r > 180 && px.b > 180 && px.g < 170)
                                           : (px.r > 170 && px.g > 140 && px.b < 150);
        }
        (c.type == kGuardOrbit ? pink : gold) += shows >= 4 ? 1 : 0;
    });
    EXPECT_EQ(pink, 3);
    EXPECT_EQ(gold, 3);
}

}  // namespace

// ---- all fifty at their hooks -----------------------------------------------------------------

namespace {

// Helpers here go through the game's own paths, such as making a bullet or landing a hit, so a
// trait must be wired to its hook and not merely work when it is called by hand.
class FiftyTraits : public Traits {
public:
    // The rows of the table reach the game through these.
    using EnemyTest::g;
    using EnemyTest::hero;

    double bullet_atk_made(enemy& e, double trait) {
        const double keep = e.boss;
        // The trait counts at the moment the bullet is made, so it is set just for that and put
        // back afterwards.
        e.boss = trait;
        ob_bu2* b = eng::instance_create<ob_bu2>(e.x, e.y - 60);
        e.boss = keep;
        const double atk = b->atk;
        eng::instance_destroy(*b);
        return atk;
    }
    // Speed of a fresh bullet once armed (one step later), made while the opponent has `trait`.
    double bullet_rsp_armed(enemy& e, double trait) {
        // The boss keeps this trait afterwards, because it must still hold it in the step that
        // arms the bullet. Callers save their own first.
        e.boss = trait;
        ob_bu2* b = eng::instance_create<ob_bu2>(e.x, e.y - 300);
        b->rsp = 10;
        b->direction = 90;
        // The bullet may be gone after the step, so it is looked up again by id. A lost one gives
        // -1, which fits no expected speed.
        const double id = b->id();
        g().step();
        ob_bu2* armed = eng::find<ob_bu2>(id);
        return armed ? armed->rsp : -1;
    }
    // The last argument picks what is set up: 0 for HP, 1 for the reload speed, 2 for the
    // ammunition. The trait and gun stay changed afterwards.
    double setup_value(enemy& e, double trait, int which) {
        e.boss = trait;
        e.gunid = 2;
        if (which == 0) return s_boss_set_hp(e);
        if (which == 1) {
            s_boss_set_qqtimesp(e);
            return e.guntimesp;
        }
        s_boss_set_qqnum(e);
        return e.gunnum;
    }
    // A bullet of the opponent sitting on the hero, hurting it this step.
    void hit_hero() {
        player& p = *hero();
        ob_bu2* b = eng::instance_create<ob_bu2>(p.x, p.y + p.digy);
        // The start-up alarm is off and the state already set, so the bullet can hurt in the very
        // step below.
        b->alarms[1] = -1;
        b->pp = 1;
        b->hit_flag = 1;
        b->rsp = 0;
        b->atk = 1;
        g().step();
    }
    // A hero bullet landing on the body; the HP it took.
    double hit_body(enemy& e, double atk = 10) {
        // The HP lost is returned, so 0 means that the hit was blocked or dodged.
        const double before = e.hp;
        o_bu& b = hero_shot(e.x, e.y - 20, atk);
        check_col(b);
        return before - e.hp;
    }
};

using Row = std::function<void(FiftyTraits&, enemy&)>;

// Most rows measure the same thing twice, once with a trait that is silent at that hook and once
// with their own, and compare the two. The numbers then hold whatever the stage gives as a base.
TEST_F(FiftyTraits, EveryTraitActsAtItsHook) {
    const double plain = 8;   // a boss trait with nothing to say at these hooks
    auto made = [&](double add, double share) -> Row {
        return [=](FiftyTraits& t, enemy& e) {
            const double a = t.bullet_atk_made(e, plain);
            // The flat part is added first and the share taken of the sum. With a base of 4, trait
            // 21 gives 7 + floor(10.5) = 17.
            EXPECT_DOUBLE_EQ(t.bullet_atk_made(e, e.boss), a + add + std::floor((a + add) * share));
        };
    };
    auto armed = [&](double factor) -> Row {
        return [=](FiftyTraits& t, enemy& e) {
            // The trait is kept first, since the plain measurement below overwrites it on the
            // boss.
            const double trait = e.boss;
            const double a = t.bullet_rsp_armed(e, plain);
            EXPECT_NEAR(t.bullet_rsp_armed(e, trait), a * factor, 1e-9);
        };
    };
    auto setup = [&](int which, std::function<double(double)> want) -> Row {
        return [=](FiftyTraits& t, enemy& e) {
            // As above, the row's own trait must be read before the plain value is measured.
            const double trait = e.boss;
            const double a = t.setup_value(e, plain, which);
            EXPECT_NEAR(t.setup_value(e, trait, which), want(a), 1e-9);
        };
    };
    auto counters = [&](int n) -> Row {
        return [=](FiftyTraits&, enemy& e) {
            e.gunid = 2;
            const long long before = fire_e_calls();
            // This stands for a hero bullet that draws return fire.
            o_bu* b = fire_bu(nullptr, -100, 500);
            bullet_return_fire(*b);
            // The return shot itself is counted as well, so trait 4 gives 2 calls, trait 14 gives
            // 3 and trait 24 gives 4.
            EXPECT_EQ(fire_e_calls() - before, n + 1);
        };
    };
    auto frames = [](std::function<void(enemy&)> set, int n, std::function<void(enemy&)> check) -> Row {
        return [=](FiftyTraits& t, enemy& e) {
            set(e);
            t.g().step(n);
            check(e);
        };
    };
    auto on_hero_hit = [](std::function<void(enemy&, player&)> set, std::function<void(enemy&, player&)> check) -> Row {
        return [=](FiftyTraits& t, enemy& e) {
            player& p = *t.hero();
            set(e, p);
            t.hit_hero();
            check(e, p);
        };
    };
    auto nothing = [](enemy&) {};

    const std::vector<std::pair<double, Row>> rows = {
        {1, made(1, 0.5)},
        {2, setup(0, [](double v) { return std::floor(v * 1.5); })},
        {3, setup(1, [](double v) { return v * 1.25; })},
        {4, counters(1)},
        {5, setup(2, [](double v) { return v + std::floor(v * 0.25); })},
        {6, armed(1.25)},
        {7, frames([](enemy& e) { e.jumptime = 1, e.y = e.local_y + 1; }, 4,
                   [](enemy& e) { EXPECT_LT(e.y, e.local_y - 20); })},
        {8, frames(nothing, 20, [](enemy& e) { EXPECT_NE(e.dis, 0); })},
        {9, frames([](enemy& e) { e.hp = 500, e.hpretime = 1; }, 3, [](enemy& e) { EXPECT_GT(e.hp, 500); })},
        {10, [](FiftyTraits& t, enemy& e) {
             e.gunid = 2;
             // A full bar fires the normal shot in the first frame, and twelve more follow within
             // the forty frames.
             e.guntime = 10;
             const long long before = fire_e_calls();
             t.g().step(40);
             EXPECT_EQ(fire_e_calls() - before, 1 + 12);
         }},
        {11, made(2, 1)},
        {12, setup(0, [](double v) { return std::floor(v * 2); })},
        {13, setup(1, [](double v) { return v * 1.5; })},
        {14, counters(2)},
        {15, setup(2, [](double v) { return v + std::floor(v * 0.5); })},
        {16, armed(1.5)},
        {17, frames([](enemy& e) { e.player_fire = 1, e.y = e.local_y + 1; }, 1,
                    [](enemy& e) { EXPECT_LE(e.jumpvsp, -15); })},
        {18, [](FiftyTraits& t, enemy& e) {
             e.gunid = 2;
             e.guntime = 10;
             const long long before = fire_e_calls();
             t.g().step();
             // The second shot leaves in the same frame as the first, so one step must show both.
             EXPECT_EQ(fire_e_calls() - before, 2);
         }},
        {19, [&](FiftyTraits& t, enemy& e) {
             const double a = t.bullet_atk_made(e, plain);
             // At 45 % of HP four steps apply, each adding 1 and then a fifth of the sum, rounded
             // down. From 4 the damage goes 6, 8, 10, 13.
             e.hp = 450;
             double want = a;
             for (int k = 0; k < 4; ++k) want += 1 + std::floor((want + 1) * 0.2);
             EXPECT_DOUBLE_EQ(t.bullet_atk_made(e, 19), want);
         }},
        {20, frames(nothing, 2, [](enemy&) { EXPECT_EQ(rings_of(kGuardShield), 3); })},
        {21, made(3, 1.5)},
        {22, setup(0, [](double v) { return std::floor(v * 2.5); })},
        {23, setup(1, [](double v) { return v * 1.75; })},
        {24, counters(3)},
        {25, setup(2, [](double v) { return v + std::floor(v); })},
        {26, armed(1.75)},
        {27, [](FiftyTraits& t, enemy& e) {
             e.gunid = 2;
             // The hit has to count as a head hit for this trait to answer.
             e.must_head_shot = 1;
             const long long before = fire_e_calls();
             t.hit_body(e);
             EXPECT_EQ(fire_e_calls() - before, 1);
         }},
        {28, on_hero_hit([](enemy& e, player&) { e.gunnum = 10, set_v2s(4, 50); },
                         [](enemy& e, player&) { EXPECT_EQ(50 - get_v2s(4), e.gunnum - 10); })},
        {29, [](FiftyTraits& t, enemy& e) {
             int dodges = 0;
             for (int k = 0; k < 100; ++k) {
                 // HP and the invulnerability clock are set back before each shot, so the hundred
                 // tries do not affect one another.
                 e.hp = 1000, e.wudi = -1;
                 t.hit_body(e);
                 dodges += e.wudi >= 0 ? 1 : 0;
             }
             EXPECT_GT(dodges, 5);
             EXPECT_LT(dodges, 40);
         }},
        {30, [&](FiftyTraits& t, enemy& e) {
             const double a = t.setup_value(e, plain, 0);
             // Half is rounded down before it is taken away, so an odd value keeps the larger
             // half: 101 becomes 51.
             EXPECT_DOUBLE_EQ(t.setup_value(e, 30, 0), a - std::floor(a / 2));
             e.hp = 1000;
             e.gunnum = 10;
             // At full game speed the hit must do nothing; the same hit in bullet time must hurt.
             EXPECT_EQ(t.hit_body(e), 0);
             global.GAME_SPEED = 0.5;
             EXPECT_GT(t.hit_body(e), 0);
         }},
        {31, on_hero_hit([](enemy&, player&) { set_v2s(5, 100); },
                         [](enemy&, player&) { EXPECT_LT(get_v2s(5), 100); })},
        {32, frames(nothing, 2, [](enemy&) { EXPECT_EQ(rings_of(kGuardOrbit), 3); })},
        {33, on_hero_hit([](enemy& e, player&) { e.hp = 500; },
                         [](enemy& e, player&) { EXPECT_EQ(e.hp, 500 + 33 + 40); })},
        {34, [&](FiftyTraits& t, enemy& e) {
             const double a = t.setup_value(e, plain, 0);
             EXPECT_DOUBLE_EQ(t.setup_value(e, 34, 0), a - std::floor(a / 2));
             e.hp = 1000;
             e.gunnum = 10;
             e.gunid = 2;
             // No shot has opened the boss, and the step below gives it its invulnerability.
             e.fire_weak_time = -1;
             t.g().step();
             EXPECT_EQ(t.hit_body(e), 0);
             fire_e(e, 2);   // each shot opens ten frames
             // Firing sets the opening at once, but the boss can be hit only after the next step
             // has let the old invulnerability run out.
             EXPECT_EQ(e.fire_weak_time, 10);
             t.g().step();
             EXPECT_GT(t.hit_body(e), 0);
         }},
        {35, frames([](enemy& e) { e.gunnum = 5, e.add_bu_time = 0; }, 1, [](enemy& e) { EXPECT_EQ(e.gunnum, 6); })},
        {36, [](FiftyTraits& t, enemy& e) {
             e.gunid = 2;
             global.g_gunid = 3;
             set_v2s(4, 50);
             // The gun change needs a moment to take hold before the shot.
             t.g().step(2);
             const long long before = fire_e_calls();
             t.g().tap(200, 900);
             EXPECT_EQ(fire_e_calls() - before, 1);
         }},
        {37, on_hero_hit([](enemy&, player& p) { p.body_id = 5, p.head_id = 5, p.destory_time = 300; },
                         [](enemy&, player& p) { EXPECT_EQ(p.body_id + p.head_id, 5); })},
        {38, on_hero_hit([](enemy& e, player&) { e.atk_ob = 0; },
                         [](enemy& e, player&) { EXPECT_EQ(e.atk_ob, 1); })},
        {39, frames(nothing, 2, [](enemy&) { EXPECT_EQ(rings_of(kGuardOrb), 3); })},
        {40, frames([](enemy& e) { e.jumptime = -1, e.y = e.local_y + 1; }, 6,
                    [](enemy& e) { EXPECT_LT(e.y, e.local_y - 20); })},
        {41, [&](FiftyTraits& t, enemy& e) {
             const double a = t.setup_value(e, plain, 0);
             EXPECT_DOUBLE_EQ(t.setup_value(e, 41, 0), a - std::floor(a / 2));
             e.hp = 1000;
             // The summoning needs an armed boss, as do the other answers to being hurt.
             e.gunnum = 10;
             t.hit_body(e);
             int orbs = 0;
             eng::with<o_jj>([&](o_jj& j) { orbs += j.type == 1 ? 1 : 0; });
             EXPECT_EQ(orbs, 1);
         }},
        {42, [](FiftyTraits& t, enemy& e) {
             // Twenty breakers are expected of 200 bullets. They become breakers when they are
             // armed in the next step, not when they are made.
             for (int k = 0; k < 200; ++k) eng::instance_create<ob_bu2>(e.x, e.y - 300)->rsp = 10;
             t.g().step();
             int breakers = 0;
             eng::with<ob_bu2>([&](ob_bu2& b) { breakers += b.type == 21 ? 1 : 0; });
             EXPECT_GT(breakers, 5);
             EXPECT_LT(breakers, 45);
         }},
        {43, [](FiftyTraits& t, enemy& e) {
             int reflected = 0;
             for (int k = 0; k < 100; ++k) {
                 // The count is taken before each hit, because earlier reflected bullets are still
                 // in the world.
                 const int before = eng::count<ob_bu2>();
                 e.hp = 1000;
                 t.hit_body(e);
                 reflected += eng::count<ob_bu2>() > before ? 1 : 0;
             }
             EXPECT_GT(reflected, 10);
             EXPECT_LT(reflected, 45);
         }},
        {44, [](FiftyTraits& t, enemy& e) {
             int blocked = 0;
             for (int k = 0; k < 100; ++k) {
                 e.hp = 1000;
                 blocked += t.hit_body(e) == 0 ? 1 : 0;
             }
             // About half the hits should be blocked.
             EXPECT_GT(blocked, 30);
             EXPECT_LT(blocked, 70);
         }},
        {45, [](FiftyTraits& t, enemy& e) {
             e.gunid = 2;
             const long long before = fire_e_calls();
             playerJump(*t.hero());
             EXPECT_EQ(fire_e_calls() - before, 1);
         }},
        {46, frames([](enemy& e) { e.hp = 100, e.guntimesp = 0.1; }, 1,
                    [](enemy& e) { EXPECT_NEAR(e.guntime, 0.28, 1e-9); })},
        {47, on_hero_hit([](enemy&, player& p) { p.limit_time = 0; },
                         [](enemy&, player& p) { EXPECT_GE(p.limit_time, 590); })},
        {48, frames([](enemy& e) { e.part_time = -1; }, 1, [](enemy& e) { EXPECT_EQ(e.part_time, 34); })},
        {49, frames(nothing, 2, [](enemy&) { EXPECT_EQ(rings_of(kGuardShield) + rings_of(kGuardOrbit), 6); })},
        {50, on_hero_hit([](enemy&, player& p) { p.death_time = 12; },
                         [](enemy&, player& p) {
                             // The mark stood at 12, so this one hit is the thirteenth: it clears
                             // the mark and kills.
                             EXPECT_EQ(p.death_time, 0);
                             EXPECT_NE(p.die, 0);
                         })},
    };
    // A row left out of the table would otherwise pass unseen.
    ASSERT_EQ(rows.size(), 50u);
    for (const auto& [id, row] : rows) {
        SCOPED_TRACE("trait " + std::to_string(static_cast<int>(id)));
        enemy& e = boss(id);
        // Rows change the game speed, the gun and the hero at will, which is why a new game
        // follows each of them.
        row(*this, e);
        TearDown();
        SetUp();
    }
}

}  // namespace

// ---- a floor played out ---------------------------------------------------------------------------

namespace {

// Real taps and hits are used from the first shot to the boss's removal, so a guard that could not
// be beaten would show up as a fight that does not end.
TEST_F(Traits, GuardedAndFloatingBossesCanBeShotDownAndLeaveNothingBehind) {
    // The reaper is left out: its death mark ends the hero's run before a slow hero wins.
    for (double trait : {20.0, 32.0, 39.0, 49.0, 40.0, 9.0, 34.0}) {
        SCOPED_TRACE(trait);
        enemy& e = boss(trait);
        // Few HP keep the fight short, while the guards are as strong as in a full one.
        e.hp = e.hpmax = 40;
        e.guntimesp = 0.1;   // a shot every hundred frames opens the guard-only boss
        // The boss is destroyed during the loop and the reference would then be dead, so it is
        // looked up by its id.
        const double id = e.id();
        // The hero fires as a player would, once its gun is back, until the boss has flown off.
        bool gone = false;
        for (int f = 0; f < 6000 && !gone; ++f) {
            // One frame in twelve is a tap and the others are plain steps.
            if (f % 12 == 0) g().tap(200, 900);
            else g().step();
            gone = eng::find<enemy>(id) == nullptr;
        }
        ASSERT_TRUE(gone) << "the boss of trait " << trait << " was never shot down";
        // Guards fade rather than vanish, so they get thirty frames before they are counted.
        g().step(30);
        EXPECT_EQ(rings_of(kGuardShield) + rings_of(kGuardOrbit) + rings_of(kGuardOrb), 0);
        TearDown();
        SetUp();
    }
}

}  // namespace
