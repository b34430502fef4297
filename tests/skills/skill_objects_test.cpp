// The skill objects' lives on a bullet range: the shared ring (fade, scroll, filters, bullet
// time, taking a bullet), the black holes, the final lord's essence tokens and the
// animations with rules of their own.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "art/art.h"
#include "core/global.h"
#include "core/sys_all.h"
#include "effects/effects.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"
#include "guns/fire.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "skills/ef_blackhole.h"
#include "skills/o_anima.h"
#include "skills/o_ef_snow.h"
#include "tests/skills/skill_range.h"

namespace game::testing {
namespace {

// Bullets from these helpers have no speed and no pending set-up, so a test decides where they
// stand and what touches them. Objects that may end during a step are followed by id, since a
// pointer to one must not be read after it is destroyed.
class Skills : public SkillRange {
protected:
    // A hero bullet held still where it is put, past its first-step set-up.
    o_bu& still_shot(double x, double y) {
        o_bu* s = fire_bu(nullptr, x, y);
        s->rsp = 0;
        s->pp = 1;
        // A shot whose alarm 1 is still pending counts as just fired and is refused by
        // shot_reaches_kind, so the alarm is cancelled here.
        s->alarms[1] = -1;
        return *s;
    }
    ob_bu2& still_enemy_bullet(double x, double y) {
        ob_bu2* b = eng::instance_create<ob_bu2>(x, y);
        b->alarms[1] = -1;
        b->pp = 1;
        b->hit_flag = 1;
        b->rsp = 0;
        return *b;
    }
    // Steps until `alive` turns false; the steps taken, or -1 past `limit`.
    int steps_until_gone(const std::function<bool()>& alive, int limit = 400) {
        // The check comes after the step, so the result is the number of the step in which the
        // object vanished. The callback runs once per step, which lets a caller record state in it
        // as well.
        for (int n = 1; n <= limit; ++n) {
            g().step();
            if (!alive()) return n;
        }
        return -1;
    }
};

// ---- the shared ring ------------------------------------------------------------------------

TEST_F(Skills, ARingFadesAtItsPaceOnTheFightClockAndGrowsByAlphaTimesSize) {
    // Alpha falls by spp times the clock each step while the scale climbs from 0.1 by size times
    // that amount. Plain: 1 / 0.1 = 10 steps and 0.1 + 2 x 1 = 2.1. Slow and bright: 1.5 / 0.05 =
    // 30 steps and 0.1 + 1 x 1.5 = 1.6.
    struct Case {
        const char* name;
        double size, spp, alpha, speed;
        int steps;          // -1: never ends
        double end_scale;   // scale on its last step
    } cases[] = {
        {"plain", 2, 0.1, 1, 1, 10, 2.1},
        {"half clock", 2, 0.1, 1, 0.5, 20, 2.1},
        {"slow and bright", 1, 0.05, 1.5, 1, 30, 1.6},
        {"stopped clock", 2, 0.1, 1, 0, -1, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g().world().destroy_all<ef_circle>();
        global.GAME_SPEED = c.speed;
        ef_circle& r = ring(300, 500, c.size);
        r.spp = c.spp;
        r.image_alpha = c.alpha;
        const double id = r.id();
        double last = r.image_xscale;
        const int n = steps_until_gone(
            [&] {
                ef_circle* live = eng::find<ef_circle>(id);
                // Recorded while the ring still exists, so after the loop this holds the scale
                // from one step before the end.
                if (live) last = live->image_xscale;
                return live != nullptr;
            },
            100);
        EXPECT_EQ(n, c.steps);
        // Adds the growth of the final step, which could not be read from the vanished ring.
        // Plain: 1.9 seen after nine steps, plus 2 x 0.1 x 1, is 2.1.
        if (c.steps > 0) EXPECT_NEAR(last + c.size * c.spp * c.speed, c.end_scale, 1e-6);
        else EXPECT_NEAR(last, c.end_scale, 1e-9);
    }
    // The clock is a global, so a changed value would outlast this test's objects.
    global.GAME_SPEED = 1;
}

TEST_F(Skills, AFadedShieldSetsItsSlotOrComesBackByTheMedal) {
    // Type 3 is checked against the hero's slots and type 4 against the opponent's. A sp_flag
    // other than 0 leaves the slot untouched in both kinds, and a restart also leaves it at 0,
    // because the shield is not over yet.
    struct Case {
        const char* name;
        double type, sp_flag, medal;
        bool restarts;
        double hero_slot, foe_slot;   // slot 2 afterwards
    } cases[] = {
        {"slot shield, no medal", 3, 0, 0, false, 300, 0},
        {"slot shield, full medal", 3, 0, 100, true, 0, 0},
        {"skill shield", 3, -10, 0, false, 0, 0},
        {"enemy slot shield", 4, 0, 0, false, 0, 780},
        {"enemy shield with points", 4, 5, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A shield that restarted in the previous case is still alive and must not take part in
        // this one.
        g().world().destroy_all<ef_circle>();
        hero().safes = eng::GArray{0, 0, 0};
        foe().safes = eng::GArray{0, 0, 0};
        run().cab.set(30, c.medal);
        ef_circle& s = ring(300, 500, 0.5, c.type);
        // Slots count from 1 but safes is indexed from 0, so slot 2 is read back below as num(1).
        s.sp = 2;
        s.sp_flag = c.sp_flag;
        // The owner has to match the type, since the slot is written into the safes of the side
        // the shield belongs to.
        s.myid = c.type == 3 ? hero().id() : foe().id();
        s.pp = 1;   // broken: a shield fades only once it is down
        // So little alpha is left that a single step brings the shield to its end.
        s.image_alpha = 0.05;
        const double id = s.id();
        g().step();
        ef_circle* live = eng::find<ef_circle>(id);
        EXPECT_EQ(live != nullptr, c.restarts);
        if (live) {
            // The restart reuses the same instance: its id still resolves, with alpha back at full
            // and the scale back at the starting 0.1.
            EXPECT_EQ(live->image_alpha, 1);
            EXPECT_NEAR(live->image_xscale, 0.1, 1e-9);
        }
        EXPECT_EQ(hero().safes.num(1), c.hero_slot);
        EXPECT_EQ(foe().safes.num(1), c.foe_slot);
        EXPECT_EQ(hero().safes.num(0) + hero().safes.num(2) + foe().safes.num(0) + foe().safes.num(2), 0)
            << "only the shield's own slot";
    }
}

TEST_F(Skills, RingsKeepTheirHeightOnTheFloorUnlessTheyRideOnTheirOwn) {
    // Kinds 0 and 1 move with the floor, so a scroll of 40 takes them from 500 to 540. Kinds 3, 4,
    // 14 and 35 stay at 500. The last case repeats kind 0 with keep_scence_y set, which alone is
    // enough to hold it.
    struct Case {
        double type, keep;
        bool follows;
    } cases[] = {{0, 0, true},   {1, 0, true},   {3, 0, false}, {4, 0, false},
                 {14, 0, false}, {35, 0, false}, {0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The ring must be made before the scroll changes; the step then sees a difference of 40
        // to follow or ignore.
        global.gy = 0;
        ef_circle& r = ring(300, 500, 0.1, c.type);
        r.keep_scence_y = c.keep;
        // A very slow fade keeps the ring alive through the step, so its y can be read afterwards.
        r.spp = 0.001;
        global.gy = 40;
        g().step();
        EXPECT_EQ(r.y, c.follows ? 540 : 500);
        eng::instance_destroy(r);
    }
    global.gy = 0;
}

TEST_F(Skills, TheSharedFilterLetsThroughWhatTheRingMayNotTake) {
    ef_circle& r = ring(300, 500, 0.5, 2);
    // all_flag opens the ring to line shots and special shots, but not to a shot whose set-up is
    // still pending: that one is refused with the flag at 0 and at 1.
    struct Shot {
        const char* name;
        double all, line, special, pending;
        bool reaches;
    } shots[] = {
        {"ordinary", 0, 0, 0, 0, true},        {"line shot", 0, 1, 0, 0, false},
        {"special", 0, 0, 1, 0, false},        {"line shot, all", 1, 1, 0, 0, true},
        {"special, all", 1, 0, 2, 0, true},    {"just fired", 0, 0, 0, 1, false},
        {"just fired, all", 1, 0, 0, 1, false},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        // The shot stands far from the ring at (300, 500), so the answer comes from the kinds of
        // ring and bullet and not from contact.
        o_bu& b = still_shot(600, 100);
        r.all_flag = s.all;
        b.lineshot.set(0, s.line);
        b.sp_cc_flag = s.special;
        b.alarms[1] = s.pending ? 1 : -1;
        EXPECT_EQ(skill::shot_reaches_kind(r, b), s.reaches);
        eng::instance_destroy(b);
    }
    // Enemy bullets go by supercc instead. It admits a special bullet, yet an undestroyable or
    // must-hit one is refused even with supercc at 1.
    struct Bullet {
        const char* name;
        double supercc, special, undestroy, must;
        bool reaches;
    } bullets[] = {
        {"ordinary", 0, 0, 0, 0, true},         {"special", 0, 1, 0, 0, false},
        {"special, supercc", 1, 1, 0, 0, true}, {"undestroyable", 1, 0, 1, 0, false},
        {"must hit", 1, 0, 0, 1, false},
    };
    for (const Bullet& c : bullets) {
        SCOPED_TRACE(c.name);
        ob_bu2& b = still_enemy_bullet(600, 100);
        // The ring still has all_flag at 1 from the last shot above; a special enemy bullet is
        // refused all the same until supercc is set.
        r.supercc = c.supercc;
        b.sp_cc_flag = c.special;
        b.undestroy = c.undestroy;
        b.must_hit = c.must;
        EXPECT_EQ(skill::enemy_bullet_reaches_kind(r, b), c.reaches);
        eng::instance_destroy(b);
    }
    ob_bu2& plain = still_enemy_bullet(600, 100);
    // The same bullet changes its answer with its sprite alone, so the look is judged by picture
    // and not by the bullet's other fields.
    plain.sprite_index = s_qq_type(0);
    EXPECT_TRUE(skill::ordinary_look(plain));
    plain.sprite_index = s_qq_type(6);
    EXPECT_FALSE(skill::ordinary_look(plain)) << "another style is not the ordinary look";
}

TEST_F(Skills, AlarmFiveStartsBulletTimeOnlyWhenNoneRuns) {
    for (double running : {0.0, 40.0}) {
        SCOPED_TRACE(running);
        global.GAME_SPEED = 1;
        // With 40 steps already running the speed is nevertheless put at 1 by hand, so a second
        // start would show up as a drop to 0.1.
        hero().supertime = running;
        ef_circle& r = ring(-500, -500, 0.1);
        // At this pace the ring outlasts the three steps its alarm needs.
        r.spp = 0.01;
        r.alarms[5] = 3;
        // An alarm of 3 goes off in the third step. Checking after two steps and again after one
        // more pins the start to that step.
        g().step(2);
        EXPECT_EQ(global.GAME_SPEED, 1) << "not before its third step";
        g().step();
        EXPECT_EQ(global.GAME_SPEED, running == 0 ? 0.1 : 1);
        // The hero's own step counts its bullet time down after the alarm.
        if (running == 0) EXPECT_NEAR(hero().supertime, 9.5, 0.5);
        else EXPECT_GT(hero().supertime, 30);
        eng::instance_destroy(r);
    }
    global.GAME_SPEED = 1;
}

TEST_F(Skills, UserEventZeroRemovesTheTouchingBulletAndMarksItsPlace) {
    ef_circle& r = ring(300, 500, 0.5, 1);
    ob_bu2& b = still_enemy_bullet(310, 505);
    const int blurs = g().count<ef_blured>();
    // Set by hand in place of a collision: the event works on the bullet found in touching, so no
    // step is needed.
    r.touching = &b;
    r.user_event(0);
    EXPECT_FALSE(b.alive());
    ASSERT_EQ(g().count<ef_blured>(), blurs + 1);
    ef_blured* mark = nullptr;
    // Keeps the last mark visited, which is taken to be the new one.
    eng::with<ef_blured>([&](ef_blured& m) { mark = &m; });
    EXPECT_EQ(mark->x, 310);
    EXPECT_EQ(mark->size, 0.01);
    r.user_event(0);   // nothing left to take: a second call does nothing
    EXPECT_EQ(g().count<ef_blured>(), blurs + 1);
}

TEST_F(Skills, SnowflakesAreRingsOfKindNineCountedApart) {
    // The kind comes with creation; nothing here assigns it. As o_ef_snow is also an ef_circle,
    // the count by base type below is 2 while the count by its own type is 1.
    o_ef_snow* f = eng::instance_create<o_ef_snow>(200, 400);
    ring(300, 500, 0.5);
    EXPECT_EQ(f->type, 9);
    EXPECT_EQ(g().count<o_ef_snow>(), 1);
    EXPECT_EQ(g().count<ef_circle>(), 2) << "loops over rings include the snowflakes";
}

TEST_F(Skills, ShieldsAreDrawnAtTheTransparencySettingTheyWereMadeUnder) {
    sys_ALL* app = eng::first<sys_ALL>();
    ASSERT_NE(app, nullptr);
    // Setting 1 yields 0.2 and setting 0 yields 1. Both rings are read after the setting has moved
    // to 0, so the first proves that it kept the value from its creation.
    app->config_alpha = 1;
    ef_circle& faint = ring(300, 500, 0.5, 3);
    app->config_alpha = 0;
    ef_circle& clear = ring(400, 500, 0.5, 3);
    EXPECT_NEAR(faint.hit_ef, 0.2, 1e-9);
    EXPECT_NEAR(clear.hit_ef, 1, 1e-9);
}

// ---- black holes ----------------------------------------------------------------------------

class BlackHoles : public Skills {
protected:
    // A grown hole at (300, 500) whose picture covers the bullets put beside it.
    ef_blackhole& hole(double type, double size = 1, double ltime = 300) {
        ef_blackhole* h = c_blackhole(300, 500, type, size, ltime, eng::c_black);
        // 2.5 times the size is the scale a hole reaches when fully grown, and pp = 1 marks the
        // growing as done. Without these two lines a bullet at 310 would meet a hole still at its
        // small starting scale.
        h->image_xscale = h->image_yscale = 2.5 * size;
        h->pp = 1;
        return *h;
    }
};

TEST_F(BlackHoles, EachTypeEatsOnlyItsOwnSideAndSpecialBulletsCutItsLife) {
    // life_ends is read from ltime, not from the hole being gone, because a hole whose life is
    // over still shrinks for a while. For type 3, an ordinary bullet adds 0.1 (1 to 1.1) and a
    // special one takes 1 away (1 to 0) without ending its life.
    struct Case {
        const char* name;
        double type;
        bool hero_bullet;
        double special, undestroy;
        bool eaten, life_ends;
        double size_after;   // from 1
    } cases[] = {
        {"1 eats enemy bullets", 1, false, 0, 0, true, false, 1},
        {"1 ends on a special one and eats it", 1, false, 1, 0, true, true, 1},
        {"1 ends on a very special one, which flies on", 1, false, 2, 0, false, true, 1},
        {"1 leaves undestroyable bullets", 1, false, 0, 1, false, false, 1},
        {"1 leaves hero bullets", 1, true, 0, 0, false, false, 1},
        {"2 eats hero bullets", 2, true, 0, 0, true, false, 1},
        {"2 leaves enemy bullets", 2, false, 0, 0, false, false, 1},
        {"3 grows on an ordinary bullet", 3, false, 0, 0, true, false, 1.1},
        {"3 loses size to a special one", 3, false, 1, 0, true, false, 0},
        {"3 leaves undestroyable bullets", 3, false, 0, 1, false, false, 1},
        {"3 leaves hero bullets", 3, true, 0, 0, false, false, 1},
        {"0 eats nothing", 0, false, 0, 0, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g().world().destroy_all<ef_blackhole>();
        ef_blackhole& h = hole(c.type);
        // The long wait keeps a type 3 hole from firing during the step.
        h.atk_time = 1000;   // no shots of its own in the way
        eng::Instance* b = nullptr;
        if (c.hero_bullet) {
            b = &still_shot(310, 500);
        } else {
            ob_bu2& e = still_enemy_bullet(310, 500);
            e.sp_cc_flag = c.special;
            e.undestroy = c.undestroy;
            e.atk = 0;
            b = &e;
        }
        // Taken before the step, because the bullet behind b may be destroyed in it.
        const double id = b->id();
        g().step();
        EXPECT_EQ(eng::find(id) == nullptr, c.eaten);
        EXPECT_EQ(h.ltime <= 0, c.life_ends);
        EXPECT_NEAR(h.size, c.size_after, 1e-9);
        // A bullet that was not eaten would still be lying there for the next case's hole.
        if (eng::Instance* left = eng::find(id)) eng::instance_destroy(*left);
    }
}

TEST_F(BlackHoles, ASpecialBulletEndsATypeThreeHoleThatHasNoSizeLeft) {
    ef_blackhole& h = hole(3, 0);
    // The helper scales by size, so a hole of size 0 would have no picture to touch the bullet
    // with. A scale of 1 restores the contact while the size stays 0, leaving the special bullet
    // nothing but the life to take.
    h.image_xscale = h.image_yscale = 1;
    h.atk_time = 1000;
    still_enemy_bullet(300, 500).sp_cc_flag = 1;
    g().step();
    EXPECT_LE(h.ltime, 0);
}

TEST_F(BlackHoles, SendsARingEveryNineStepsAndShrinksAwayAfterItsLife) {
    ef_blackhole& h = hole(1, 0.5, 300);
    const double id = h.id();
    int first_ring = -1, rings = 0, shrink_at = -1;
    for (int n = 1; n <= 400 && eng::find(id); ++n) {
        const int before = g().count<ef_blured>();
        g().step();
        // The hole may have ended in this very step, and h must not be read after that.
        if (!eng::find(id)) break;
        // A rise in the number of ef_blured within one step is counted as one ring sent.
        if (g().count<ef_blured>() > before) {
            rings += 1;
            if (first_ring < 0) first_ring = n;
        }
        if (shrink_at < 0 && h.ltime <= 0) shrink_at = n;
    }
    EXPECT_EQ(first_ring, 9) << "as its life passes 291";
    // Life and steps do not match one to one: a life of 300 is used up after about 270 steps. A
    // ring every nine steps over that time makes 270 / 9 = 30.
    EXPECT_NEAR(shrink_at, 270, 2);
    EXPECT_NEAR(rings, 30, 1);
    EXPECT_FALSE(eng::find(id)) << "gone once shrunk to nothing";
}

TEST_F(BlackHoles, GrowsInToTwoAndAHalfTimesItsSizeThenPulses) {
    // Made directly and not through hole(), which would skip the growth under test. Scale rises by
    // 0.1 a step from 0.1 towards 2.5 x 0.8 = 2.0, so it is 1.6 after 15 steps and has arrived
    // well before step 25.
    ef_blackhole* h = c_blackhole(300, 500, 1, 0.8, 300, eng::c_black);
    EXPECT_EQ(h->image_alpha, 0.5);
    g().step(15);
    EXPECT_EQ(h->pp, 0);
    EXPECT_NEAR(h->image_xscale, 0.1 + 1.5, 1e-9);
    g().step(10);
    EXPECT_EQ(h->pp, 1);
    // The starting values lie outside the range the scale can take, so the first step replaces
    // both.
    double lo = 9, hi = 0;
    // The 70 steps have to cover both turning points of the pulse, 1.84 and 2.16; a shorter run
    // could miss one.
    for (int n = 0; n < 70; ++n) {
        g().step();
        lo = std::min(lo, h->image_xscale);
        hi = std::max(hi, h->image_xscale);
    }
    EXPECT_NEAR(lo, 2.0 - 0.16, 0.01);
    EXPECT_NEAR(hi, 2.0 + 0.16, 0.01);
}

TEST_F(BlackHoles, AFedTypeThreeHoleStopsGrowingAtThreeAndThenFiresEveryStep) {
    // Called for its side effect: the hero is created on the first request.
    hero();
    ef_blackhole& h = hole(3, 2.95);
    for (int k = 0; k < 3; ++k) {
        still_enemy_bullet(300, 500).atk = 0;
        g().step();
    }
    // The limit is tested before the 0.1 is added. From 2.95 the first bullet leads to 3.05, past
    // 3, and the next two add nothing.
    EXPECT_NEAR(h.size, 3.05, 1e-9) << "stops adding once it has reached 3";
    // Shots fired while the hole was being fed are cleared, so the count over the next three steps
    // rises by exactly one shot a step.
    g().world().destroy_all<o_bu>();
    g().step();
    const int before = g().count<o_bu>();
    g().step(3);
    EXPECT_EQ(g().count<o_bu>(), before + 3);
    o_bu* shot = nullptr;
    eng::with<o_bu>([&](o_bu& b) { shot = &b; });
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->auto_, 2) << "its shots home";
}

TEST_F(BlackHoles, AStoppedFightClockHoldsTheHoleStill) {
    // Everything is set to be due at once: half a unit of life above the ring at 291, a size of 3
    // and no wait before firing. With the clock running, the first steps would already change
    // something.
    ef_blackhole& h = hole(3, 3, 291.5);
    h.atk_time = 0;
    global.GAME_SPEED = 0;
    const int shots = g().count<o_bu>(), blurs = g().count<ef_blured>();
    const double scale = h.image_xscale;
    g().step(20);
    EXPECT_EQ(h.ltime, 291.5);
    EXPECT_EQ(h.image_xscale, scale);
    EXPECT_EQ(g().count<o_bu>(), shots);
    EXPECT_EQ(g().count<ef_blured>(), blurs);
    global.GAME_SPEED = 1;
}

// ---- essence tokens -------------------------------------------------------------------------

class Tokens : public Skills {
protected:
    // One token per slot, as the lord lays them out around itself.
    std::vector<o_anima*> lay_out(int n) {
        std::vector<o_anima*> out;
        for (int i = 0; i < n; ++i) {
            o_anima* t = eng::instance_create<o_anima>(foe().x, foe().y);
            t->index = i + 2;
            t->type = 10 + i;
            t->image_index = t->type - 1;
            t->myid = foe().id();
            t->a_def = 360.0 * i / n;
            out.push_back(t);
        }
        return out;
    }
    o_bu& hero_shot_at(double x, double y) {
        o_bu& b = still_shot(x, y);
        // check_col lets a bullet pick a token only when its myid is the hero's, which still_shot
        // alone does not set.
        b.myid = hero().id();
        return b;
    }
};

TEST_F(Tokens, GrowInTwentyStepsOnACircleAroundTheLord) {
    std::vector<o_anima*> t = lay_out(2);
    // Nineteen steps and then one more pin the end of growth to the twentieth step exactly.
    g().step(19);
    EXPECT_EQ(t[0]->pp, 0);
    g().step();
    EXPECT_EQ(t[0]->pp, 1);
    EXPECT_EQ(t[0]->image_xscale, 1);
    // The circle is centred 30 below the lord's body centre, not on its x and y origin.
    const double cy = foe().y + foe().digy + 30;
    for (o_anima* k : t) EXPECT_NEAR(std::hypot(k->x - foe().x, k->y - cy), 250, 1e-6);
    // Twenty growing steps at 2 degrees make 40; the next step adds a single degree and gives 41.
    EXPECT_NEAR(t[0]->angle, 40, 1e-9) << "twice as fast while growing";
    g().step();
    EXPECT_NEAR(t[0]->angle, 41, 1e-9);
}

TEST_F(Tokens, AHeroBulletNearAGrownTokenPicksItAndTheOthersFade) {
    hero();
    foe().boss_hard = 2;
    std::vector<o_anima*> t = lay_out(3);
    // Asked before any step has run, while the tokens are still at pp 0.
    EXPECT_FALSE(anima_pick(t[0]->x, t[0]->y)) << "a growing token cannot be picked";
    g().step(20);
    // Two grown tokens within reach: the first is picked, the rest fade.
    t[1]->x = t[0]->x + 10;
    t[1]->y = t[0]->y;
    o_bu& stranger = still_shot(t[2]->x, t[2]->y);
    stranger.myid = -1;
    // The check is called directly, so its outcome can be read at once and no movement comes in
    // between. The bullet lies right on a grown token, which leaves its owner as the reason for
    // the refusal.
    check_col(stranger);
    EXPECT_TRUE(stranger.alive()) << "not the hero's own bullet";
    EXPECT_EQ(t[2]->pp, 1);
    o_bu& b = hero_shot_at(t[0]->x + 5, t[0]->y);
    check_col(b);
    EXPECT_FALSE(b.alive());
    // State 3 is the picked token swelling out and state 2 is a token fading. One pick puts every
    // other token into state 2, including t[1], which was also within reach.
    EXPECT_EQ(t[0]->pp, 3);
    EXPECT_EQ(t[1]->pp, 2);
    EXPECT_EQ(t[2]->pp, 2);
    g().step();
    EXPECT_EQ(foe().boss_skill_v.num(6), 2);
    EXPECT_EQ(foe().boss_skill_time.num(5), -380 + 100);
    const double id = t[0]->id();
    // One step has already run since the pick, so nine more make the ten of the swelling. The
    // later ten steps then complete the twenty of the fade: 1 + 9 + 10.
    EXPECT_EQ(steps_until_gone([&] { return eng::find(id) != nullptr; }), 9) << "swells out over ten steps";
    EXPECT_EQ(g().count<o_anima>(), 2);
    g().step(10);
    EXPECT_EQ(g().count<o_anima>(), 0) << "the others fade over twenty";
}

TEST_F(Tokens, NothingMovesWhileTheFightClockStands) {
    std::vector<o_anima*> t = lay_out(1);
    g().step(25);
    // The token is put into its fade before the clock stops, so a held alpha shows that the fade
    // is frozen and not merely that none had begun.
    t[0]->pp = 2;
    global.GAME_SPEED = 0;
    const double x = t[0]->x, a = t[0]->image_alpha;
    g().step(30);
    EXPECT_EQ(t[0]->x, x);
    EXPECT_EQ(t[0]->image_alpha, a);
    global.GAME_SPEED = 1;
    anima_time_out();
    // The full twenty steps are still needed, so the thirty steps at a stopped clock used up none
    // of the fade.
    EXPECT_EQ(steps_until_gone([&] { return g().count<o_anima>() > 0; }), 20);
}

// ---- animations with rules ------------------------------------------------------------------

TEST_F(Skills, SparksPlayTheirFramesOnTheFightClockAndEnd) {
    // A spark lasts its frame count divided by asp times the clock. With asp 2 ten frames take 5
    // steps, and at half clock twenty frames take 40.
    struct Case {
        const char* sprite;
        double asp, speed;
        int steps;
    } cases[] = {
        {"spr_ef_hit3", 1, 1, 10}, {"spr_ef_hit10", 2, 1, 5}, {"spr_ef_hit", 1, 1, 20},
        {"spr_ef_claw", 1, 1, 17}, {"spr_ef_hit7", 1, 0.5, 40}, {"spr_ui_hit", 1, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        global.GAME_SPEED = c.speed;
        ef_ani* a = eng::instance_create<ef_ani>(300, 500);
        a->sprite_index = sprite_of(c.sprite);
        a->asp = c.asp;
        const double id = a->id();
        EXPECT_EQ(steps_until_gone([&] { return eng::find(id) != nullptr; }), c.steps);
    }
    global.GAME_SPEED = 1;
}

TEST_F(Skills, LookOnlyAnimationsRunTheirCourseAndEnd) {
    // The sprite chooses which rules an ef_ani follows, and set supplies the starting values those
    // rules read. Where a hold comes first, sp_time is its length: the wind holds for 45 steps and
    // is gone after about 59.
    struct Case {
        const char* name;
        const char* sprite;
        std::function<void(ef_ani&)> set;
        int steps;   // -1: stays until its room ends
    } cases[] = {
        {"long edge slash", "spr_ui_hit", [](ef_ani& a) { a.image_xscale = 15; a.pp = 1; }, 50},
        {"wind holds, then fades", "bbs_3_wind", [](ef_ani& a) { a.sp_time = 45; a.image_alpha = 0.4; }, 59},
        {"invulnerability glow", "spr_ef_safe", [](ef_ani& a) { a.sp_time = 10; a.image_alpha = 0; }, 20},
        {"form change", "bbs_5_change", [](ef_ani& a) { a.sp_time = 100; }, 109},
        {"landing flame", "spr_ef_lfire", [](ef_ani& a) { a.image_yscale = 6; }, 200},
        {"lightning link", "spr_ef_thunder1", [](ef_ani& a) { a.image_alpha = 2; }, 25},
        {"dark star", "spr_qq_star", [](ef_ani& a) { a.x = 100; }, 65},
        {"emoji", "spr_m_z", [](ef_ani& a) { a.sp_time = sprite_of("spr_m_3"); }, 70},
        {"white-out", "s_ui_null", [](ef_ani& a) { a.image_alpha = 0; }, -1},
        {"debris", "spr_ef_cullet", [](ef_ani&) {}, -1},
        {"gluttony hole", "spr_ef_blackhole", [](ef_ani& a) { a.sp_time = 10; a.image_alpha = 0; }, -1},
        {"any other picture", "spr_glow", [](ef_ani&) {}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ef_ani* a = eng::instance_create<ef_ani>(300, 500);
        a->sprite_index = sprite_of(c.sprite);
        c.set(*a);
        const double id = a->id();
        // The limit lies well above the longest finite course, 200 steps, so -1 can be read as
        // staying.
        const int n = steps_until_gone([&] { return eng::find(id) != nullptr; }, 300);
        if (c.steps < 0) EXPECT_EQ(n, -1);
        else EXPECT_NEAR(n, c.steps, 1);
        // Animations that stay must be removed by hand, or they would run on beside the next case.
        if (ef_ani* left = eng::find<ef_ani>(id)) eng::instance_destroy(*left);
    }
}

TEST_F(Skills, TheConeStrikesTheHeroOnceInsideItsReachAndTurnsPlainBullets) {
    // The half plane ahead includes its edge, so a hero square to the axis is hit. The reach does
    // not include its own: at a distance of exactly 302 the hero is missed.
    struct Case {
        const char* name;
        double dx, dy;   // the hero's centre from the cone's origin
        double strikes;
        bool hit;
    } cases[] = {
        {"ahead", 100, 0, 1, true},
        {"square to the axis", 0, -150, 1, true},
        {"behind", -100, 0, 1, false},
        {"at the reach", 302, 0, 1, false},   // 200 x the scale it strikes at (1.51)
        {"look only", 100, 0, 0, false},
    };
    hero();
    g().step();   // the hero settles its build (and its body height) on its first step
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player& p = hero();
        // A push left over from the previous case would look like a hit, as rhsp different from 0
        // is the sign checked for.
        p.rvsp = p.rhsp = 0;
        const double cx = 300, cy = 600;
        p.x = cx + c.dx;
        // Takes off digy so that the hero's body centre, not its origin, lies at the offset under
        // test.
        p.y = cy + c.dy - p.digy;
        g().world().destroy_all<ob_bu2>();
        // Clears the sparks of the previous case, which are ef_ani too. The new cone is of the
        // same type, so this has to come before it is made.
        g().world().destroy_all<ef_ani>();
        ef_ani* cone = eng::instance_create<ef_ani>(cx, cy);
        cone->sprite_index = sprite_of("bbs_6_atk");
        cone->image_xscale = 1.5;
        cone->sp_time = c.strikes;
        g().step();
        EXPECT_EQ(p.rhsp != 0, c.hit);
        if (c.hit) {
            // The push leads away from the cone by side. A hero with dx 0 is not to the right and
            // so gets -15.
            EXPECT_EQ(p.rhsp, c.dx > 0 ? 15 : -15);
            EXPECT_EQ(p.hsp_at, 100);
        }
        auto sparks = [] {
            int n = 0;
            // Adds 1 for a spark and 0 for another picture, so the cone itself is not counted.
            eng::with<ef_ani>([&](ef_ani& a) { n += a.sprite_index == sprite_of("spr_ef_hit3"); });
            return n;
        };
        EXPECT_EQ(sparks(), c.hit ? 1 : 0);
        // The first spark is still playing after these steps, so a second strike would raise the
        // count to 2.
        g().step(3);
        EXPECT_EQ(sparks(), c.hit ? 1 : 0) << "one strike only";
        if (cone->alive()) eng::instance_destroy(*cone);
    }
}

TEST_F(Skills, AConeTurnsBulletsWithoutExtraHitsAndLetsTheOthersBy) {
    // The hero has to exist but stands at (150, 1000), about 427 from the cone and beyond its
    // reach, so the bullets alone are affected.
    player& p = hero();
    o_bu& plain = still_shot(320, 600);
    o_bu& multi = still_shot(322, 600);
    // Both shots lie within the cone and practically at the same spot; the extra hit is what lets
    // this one pass.
    multi.atk_times = 2;
    ef_ani* cone = eng::instance_create<ef_ani>(300, 600);
    cone->sprite_index = sprite_of("bbs_6_atk");
    cone->image_xscale = 1.5;
    cone->sp_time = 1;
    const int before = g().count<ob_bu2>();
    g().step();
    EXPECT_FALSE(plain.alive());
    EXPECT_TRUE(multi.alive());
    ob_bu2* turned = nullptr;
    eng::with<ob_bu2>([&](ob_bu2& b) {
        // The speed of 15 identifies the turned bullet among other enemy bullets that may be
        // present.
        if (b.rsp == 15) turned = &b;
    });
    ASSERT_NE(turned, nullptr);
    EXPECT_GE(g().count<ob_bu2>(), before + 1);
    EXPECT_EQ(turned->atk_add, 2);
    (void)p;
}

TEST_F(Skills, ANameCardSlamsIntoItsOpponentOrDriftsOffWithout) {
    for (bool opponent_stays : {true, false}) {
        SCOPED_TRACE(opponent_stays);
        player& p = hero();
        // Cleared on each pass, so that a shake left from the first cannot be mistaken for one in
        // the second.
        p.alarms[1] = -1;
        enemy* e = g().world().create<enemy>(500, 900);
        e->x = 500;
        ef_ani* card = awake_name_card(*e, "");
        EXPECT_EQ(card->text, "觉醒失败");
        const double id = card->id();
        g().step(50);
        ASSERT_TRUE(eng::find(id));
        EXPECT_EQ(card->pp, 2);
        // The opponent goes only after the card has reached pp 2, so the card has to cope with
        // losing its target midway.
        if (!opponent_stays) eng::instance_destroy(*e);
        EXPECT_GT(steps_until_gone([&] { return eng::find(id) != nullptr; }, 100), 0);
        // Both values are accepted because the alarm may or may not have counted down once by the
        // time the card is gone.
        EXPECT_EQ(p.alarms[1] == 10 || p.alarms[1] == 9, opponent_stays) << "the shake comes only with the slam";
        if (e->alive()) eng::instance_destroy(*e);
    }
}

TEST_F(Skills, TheRevivalRingWaitsForTheCutInThenGivesLongBulletTime) {
    player& p = hero();
    // While an ef_heart exists the ring waits at pp -1 and the clock keeps its normal speed;
    // destroying it lets the ring start in the next step.
    ef_heart* cut = eng::instance_create<ef_heart>(360, 640);
    ef_ani* r = eng::instance_create<ef_ani>(360, 450);
    r->sprite_index = sprite_of("bbs_81_6");
    r->sp_time = 3;
    r->pp = -1;
    g().step(3);
    EXPECT_EQ(r->pp, -1);
    EXPECT_EQ(global.GAME_SPEED, 1);
    eng::instance_destroy(*cut);
    g().step();
    EXPECT_EQ(r->pp, 0);
    EXPECT_EQ(global.GAME_SPEED, 0.1);
    EXPECT_EQ(p.supertimeMAX, 260);
    const double id = r->id();
    const int n = steps_until_gone([&] { return eng::find(id) != nullptr; });
    // Counted from after the step that started the ring. The fight clock was down at 0.1 when
    // counting began, so 301 steps show that the ring's own clock counts plain steps.
    EXPECT_EQ(n, 301) << "until its clock passes 300";
    EXPECT_EQ(r->sp_time2, 3) << "every heart has burst";
    global.GAME_SPEED = 1;
}

}  // namespace
}  // namespace game::testing
