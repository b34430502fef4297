// The flight of the hidden lords' and the last lord's bullet kinds, each fired by its lord
// and then stepped by the running duel: pulses, arcs, leaps, splashes, re-aims, the ball
// lightning's hand-over and the mines that keep apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "core/global.h"
#include "effects/fx_util.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "tests/bosses/lord_range.h"

namespace game::testing {
namespace {

// Fires single bullets from a staged lord, steps the live duel and checks how their position,
// speed and state fields change. Tests get a bullet through one(), which takes its lord from
// lord_for() and puts the bullet at a known place and heading; the mine test calls fire() itself
// to get three from one lord. A bullet can be destroyed during a step, so its id is kept and
// alive() is asked before its fields are read again. Objects born along the way are told apart by
// the ids noted beforehand.
class LordKinds : public LordRange {
protected:
    // One bullet of `pattern` from `lord`, moved to (x, y) and turned to `dir`.
    ob_bu2& one(double lord_id, double pattern, double x, double y, double dir) {
        // The lord is fetched before firing, so state a test has put on the same lord is already
        // there when the pattern runs. The size check does not stop the test, but at(0) throws if
        // nothing was fired.
        enemy& e = lord_for(lord_id);
        std::vector<ob_bu2*> made = fire(e, pattern);
        EXPECT_EQ(made.size(), 1u);
        ob_bu2& b = *made.at(0);
        b.x = x, b.y = y;
        b.direction = dir;
        global.GAME_SPEED = 1;
        return b;
    }
    enemy& lord_for(double id) {
        // The same lord serves repeated calls while its id matches and it still exists; otherwise
        // a new one is staged. That lets one test fire several bullets from a single lord.
        if (!current_ || current_->big_boss != id || !eng::find<enemy>(current_->id())) current_ = &lord(id);
        return *current_;
    }
    bool alive(int id) { return eng::find<ob_bu2>(id) != nullptr; }
    enemy* current_ = nullptr;
};

TEST_F(LordKinds, TheHiddenLordsPulsersBreatheTheirSpeed) {
    // The peak and trough are counted in steps from 1, hence the "- 1" when they index the
    // samples. At half speed, pattern 205 peaks at step 63 instead of 31.
    struct C { double pattern, top, game_speed; int peak_step, trough_step; bool curls; };
    // 205 runs 0 -> 5 -> 0 in about 63 steps; 208 runs 0 -> 8 -> 0 in about 31 and curls 2 a
    // step for its first 60 steps. In slow motion the pulse slows with it.
    for (const C c : {C{205, 5, 1, 31, 63, false}, C{208, 8, 1, 16, 31, true}, C{205, 5, 0.5, 63, 126, false}}) {
        SCOPED_TRACE(c.pattern);
        ob_bu2& b = one(81, c.pattern, 360, 300, 0);
        const int id = b.id();
        std::vector<double> speed, dir;
        for (int k = 0; k < 130 && alive(id); ++k) {
            // one() leaves the speed at 1, so the case's own speed has to be set after the shot.
            global.GAME_SPEED = c.game_speed;
            g().step();
            speed.push_back(b.rsp);
            dir.push_back(b.direction);
        }
        global.GAME_SPEED = 1;
        // The loop ends early if the bullet dies, so a full 130 samples also proves it survived
        // and makes the fixed indices below valid.
        ASSERT_EQ(speed.size(), 130u);
        EXPECT_LE(*std::max_element(speed.begin(), speed.end()), c.top + 1e-9);
        EXPECT_NEAR(speed[c.peak_step - 1], c.top, 0.1 * c.top) << "at the top of its pulse";
        EXPECT_LT(speed[c.trough_step - 1], 0.1 * c.top) << "back to a crawl";
        if (c.curls) {
            // Both samples lie within the curl: 20 steps at 2 degrees each make 40. Samples 70 and
            // 85 lie after its 60 steps, so they must agree.
            EXPECT_NEAR(fx::angle_difference(dir[40], dir[20]), 40, 1e-6);
            EXPECT_NEAR(fx::angle_difference(dir[85], dir[70]), 0, 1e-9) << "straight once the curl is done";
        } else {
            EXPECT_EQ(dir[80], 0);
        }
        // Removes this case's bullet before the next one is fired from the same lord.
        eng::instance_destroy(b);
    }
}

TEST_F(LordKinds, TheLeapingShotArcsDownLandsSquashesAndLeapsOffTheTop) {
    ob_bu2& b = one(81, 207, 360, 850, 0);
    const int id = b.id();
    std::vector<double> phases;
    double widest = 0, lowest_y = 0, top_speed = 0;
    for (int k = 0; k < 400 && alive(id); ++k) {
        g().step();
        if (!alive(id)) break;
        // Only changes are recorded, so the final list gives the order of the phases and would
        // show a skipped or repeated one.
        if (phases.empty() || phases.back() != b.sp_flag) phases.push_back(b.sp_flag);
        widest = std::max(widest, b.image_xscale);
        // y grows downward, so the largest y is the lowest point reached.
        lowest_y = std::max(lowest_y, b.y);
        if (b.sp_flag >= 1) {
            EXPECT_EQ(b.direction, 90) << "straight up after the landing";
        }
        if (b.sp_flag == 3) top_speed = std::max(top_speed, b.rsp);
    }
    EXPECT_FALSE(alive(id)) << "it leaves the room upward";
    EXPECT_EQ(phases, (std::vector<double>{0, 1, 2, 3}));
    EXPECT_GE(widest, 2.5) << "squashed on the floor";
    EXPECT_GT(lowest_y, 960) << "down to the floor line before it bounces";
    EXPECT_EQ(top_speed, 15);
}

TEST_F(LordKinds, TheLobbedBlobSplashesIntoTwoInkBlobsAndALastingPuddle) {
    enemy& e = lord_for(81);
    e.boss_skill_v.set(3, 2);
    ob_bu2& b = one(81, 206, 300, 900, 90);
    const int id = b.id();
    std::set<int> before;
    // Taken after the shot, so the set holds the lobbed bullet too and only what its splash
    // creates counts as new.
    eng::with<ob_bu2>([&](ob_bu2& o) { before.insert(o.id()); });
    std::set<int> puddles_before;
    eng::with<ef_circle>([&](ef_circle& c) { puddles_before.insert(c.id()); });
    ASSERT_TRUE(g().step_until([&] { return !alive(id); }, 300));
    std::vector<ob_bu2*> blobs;
    eng::with<ob_bu2>([&](ob_bu2& o) {
        if (!before.count(o.id())) blobs.push_back(&o);
    });
    ASSERT_EQ(blobs.size(), 2u);
    // The product of two drifts is negative only when their signs differ: 4 and -5 give -20, while
    // 4 and 5 give 20.
    double sides = 1;
    for (ob_bu2* o : blobs) {
        EXPECT_EQ(o->type, 66);
        EXPECT_EQ(o->ac_flag, 206);
        EXPECT_EQ(o->y, 980);
        EXPECT_TRUE(o->rsp >= -25 && o->rsp <= -13) << o->rsp;
        EXPECT_TRUE(std::fabs(o->dir) >= 3 && std::fabs(o->dir) <= 6) << o->dir;
        sides *= o->dir;
    }
    EXPECT_LT(sides, 0) << "one to each side";
    int lasting_puddles = 0;
    eng::with<ef_circle>([&](ef_circle& c) {
        if (!puddles_before.count(c.id()) && c.type == 20 && c.ptime == 900) ++lasting_puddles;
    });
    EXPECT_EQ(lasting_puddles, 1);
}

TEST_F(LordKinds, TheStabSpeedsUpAndReAimsAtTheHeroOnlyOnce) {
    ob_bu2& b = one(82, 211, 600, 300, 0);
    const int id = b.id();
    ASSERT_TRUE(g().step_until([&] { return b.se_flag == 1; }, 120));
    EXPECT_GT(b.rsp, 11);
    const double aimed = b.direction;
    // The bullet has already moved in the step that turned it, so the aim is checked from one step
    // back along its line. The sine is added because y grows downward: at 270 degrees and speed 12
    // the point lies 12 px above.
    EXPECT_NEAR(fx::angle_difference(aimed, fx::point_direction(b.x - std::cos(aimed * M_PI / 180) * b.speed,
                                                                 b.y + std::sin(aimed * M_PI / 180) * b.speed,
                                                                 hero_cx(), hero_cy())),
                0, 1.0);
    hero()->x += 300;   // the hero moves: the stab keeps its line
    g().step(20);
    if (alive(id)) {
        EXPECT_EQ(b.direction, aimed);
        EXPECT_LE(b.rsp, 15.2);
    }
}

TEST_F(LordKinds, TheLobbedStabRisesDriftingThenFloatsDown) {
    ob_bu2& b = one(82, 213, 360, 700, 90);
    b.dir = 2;
    const int id = b.id();
    g().step();   // armed
    double y = b.y, x = b.x, top = b.y;
    bool fell = false;
    for (int k = 0; k < 200 && alive(id); ++k) {
        // Read before the step, because the step may carry rsp past 0; the value it starts with
        // decides which check applies. For this bullet rsp is the vertical speed, negative upward,
        // and dir the sideways drift.
        const double rising = b.rsp <= 0;
        g().step();
        if (!alive(id)) break;
        if (rising) {
            EXPECT_NEAR(b.x - x, 2, 1e-9) << "drifts while it rises";
        } else {
            fell = true;
            EXPECT_EQ(b.x, x) << "and floats straight down";
            EXPECT_LE(b.y - y, 2 + 1e-9) << "never faster than 2";
        }
        top = std::min(top, b.y);
        x = b.x, y = b.y;
    }
    // Without this, a bullet that vanished while still rising would pass.
    EXPECT_TRUE(fell);
    EXPECT_LT(top, 500);
}

TEST_F(LordKinds, ALobbedStabAndAnOrdinaryHeroBulletDestroyEachOther) {
    // Far from the lord, whose body would take the hero's bullet first.
    ob_bu2& b = one(82, 213, 120, 250, 90);
    const int id = b.id();
    g().step();
    // At the top of its lob, so the hero's bullet is made right on it.
    b.rsp = 0;
    // With no drift either, the bullet stays at the spot where the hero's shot is placed.
    b.dir = 0;
    o_bu* s = fire_bu(nullptr, b.x, b.y);
    s->direction = 0;
    const int sid = s->id();
    g().step(2);
    EXPECT_FALSE(alive(id));
    EXPECT_EQ(eng::find<o_bu>(sid), nullptr);
}

TEST_F(LordKinds, TheFallingRowStopsBelowTheTopAndVanishes) {
    ob_bu2& b = one(82, 214, 200, -100, 270);
    const int id = b.id();
    g().step();
    double y = b.y, last_y = y;
    int steps = 0;
    // The cap ends the loop if the bullet never vanishes, and the alive() check after it then
    // fails.
    while (alive(id) && steps < 400) {
        const double before = b.y;
        g().step();
        ++steps;
        if (!alive(id)) break;
        // Judged by where the step began: one from 149 must still cover the full 5 px, while one
        // from 150 on may already be slowing.
        if (before < 150) {
            EXPECT_NEAR(b.y - before, 5, 1e-9) << "falls at its speed down to the top row";
        }
        EXPECT_GE(b.y, before) << "it never turns back";
        last_y = b.y;
    }
    EXPECT_FALSE(alive(id));
    EXPECT_GT(last_y, 200);
    EXPECT_LT(last_y, 400);
}

TEST_F(LordKinds, BallLightningChargesInPlaceHuntsTheHeroAndBecomesABouncingBolt) {
    ob_bu2& b = one(88, 240, 360, 500, 0);
    const int id = b.id();
    double biggest = 0;
    for (int k = 0; k < 19; ++k) {
        g().step();
        EXPECT_EQ(b.x, 360);
        EXPECT_EQ(b.y, 500) << "it charges where it was made";
        biggest = std::max(biggest, b.image_xscale);
    }
    EXPECT_GT(biggest, 2) << "the easing overshoots on its way to 2";
    EXPECT_EQ(b.image_blend, eng::make_colour_rgb(255, 255, 0));
    g().step(2);
    // The hunt aims 30 px above the hero's y, measured from the place where the ball charged.
    const double hunt = fx::point_direction(360, 500, hero()->x, hero()->y - 30);
    EXPECT_NEAR(fx::angle_difference(b.direction, hunt), 0, 1.0);
    // Copied while the ball still exists, to compare with the bolt that replaces it.
    const double sp_flag = b.sp_flag, left = b.atime3;
    std::set<int> bolts_before;
    eng::with<ef_circle>([&](ef_circle& c) { bolts_before.insert(c.id()); });
    double x = b.x, y = b.y;
    ASSERT_TRUE(g().step_until([&] {
        // Keeps the last position seen alive, since the ball cannot be read once it is gone.
        if (alive(id)) x = b.x, y = b.y;
        return !alive(id);
    }, 300));
    EXPECT_TRUE(x < 60 || x > 660 || y < 30 || y > 1070) << "gone at the arena's edge";
    int bolts = 0;
    eng::with<ef_circle>([&](ef_circle& c) {
        if (bolts_before.count(c.id()) || c.type != 240) return;
        ++bolts;
        EXPECT_EQ(c.sp_flag, sp_flag) << "the bounces it was made with";
        EXPECT_EQ(c.ptime, left);
        EXPECT_FALSE(c.visible);
    });
    EXPECT_EQ(bolts, 1);
}

TEST_F(LordKinds, TheElectricOrbFliesStraightWhileItsLookFlickers) {
    ob_bu2& b = one(88, 241, 100, 300, 0);
    g().step();
    std::set<double> looks;
    const double y = b.y;
    double x = b.x;
    for (int k = 0; k < 30; ++k) {
        g().step();
        EXPECT_EQ(b.direction, 0);
        EXPECT_EQ(b.y, y);
        EXPECT_NEAR(b.x - x, b.rsp, 1e-9);
        x = b.x;
        looks.insert(b.atime2);
    }
    EXPECT_GE(looks.size(), 5u);
    // Thirty steps with a change every third give at most 10 new angles, plus the one held at the
    // start, so 11. The lower bound of 5 leaves room for repeats, which the set drops.
    EXPECT_LE(looks.size(), 11u) << "a new angle only every third step";
}

TEST_F(LordKinds, TheThunderFragmentIsLobbedUnderLightGravity) {
    ob_bu2& b = one(88, 242, 360, 900, 90);
    g().step();
    b.rsp = -10;
    b.dir = 3;
    // The expected vertical speed, advanced beside the bullet's own. A step moves by the speed it
    // starts with and gravity adds 0.1 afterwards: -10, then -9.9, and about -4 after 60 steps, so
    // the whole check runs during the rise.
    double x = b.x, y = b.y, fall = -10;
    for (int k = 0; k < 60; ++k) {
        const double angle = b.atime2;
        g().step();
        EXPECT_NEAR(b.x - x, 3, 1e-9);
        EXPECT_NEAR(b.y - y, fall, 1e-9);
        EXPECT_NEAR(b.atime2 - angle, 6, 1e-9) << "it tumbles with its drift";
        fall += 0.1;
        x = b.x, y = b.y;
    }
}

TEST_F(LordKinds, ThunderMinesKeepApartAndCreepOnlyAtANearbyHero) {
    enemy& e = lord_for(88);
    std::vector<ob_bu2*> mines;
    // Placed 2 to 5 px apart, well inside the gap they must open.
    for (double x : {500.0, 505.0, 503.0}) {
        ob_bu2& m = *fire(e, 243).at(0);
        m.x = x, m.y = 300;
        mines.push_back(&m);
    }
    global.GAME_SPEED = 1;
    // One step more than the longest wait of 61, so at least one separating pass has run.
    g().step(62);
    for (std::size_t i = 0; i < mines.size(); ++i)
        for (std::size_t j = i + 1; j < mines.size(); ++j)
            EXPECT_GE(std::hypot(mines[i]->x - mines[j]->x, mines[i]->y - mines[j]->y), 35 * mines[j]->image_xscale - 1e-6);
    for (ob_bu2* m : mines) EXPECT_EQ(m->rsp, 0) << "the hero is far: they hold still";

    // Two pushed together again stay so until the next pass, at most 61 steps away.
    eng::instance_destroy(*mines[2]);
    mines.pop_back();
    mines[1]->x = mines[0]->x + 3, mines[1]->y = mines[0]->y;
    // The gap scales with the mine: 35 px at scale 1, 70 at scale 2. The tiny allowance absorbs
    // rounding.
    const auto apart = [&] { return std::hypot(mines[1]->x - mines[0]->x, mines[1]->y - mines[0]->y) >= 35 * mines[0]->image_xscale - 1e-6; };
    int waited = 0;
    while (!apart() && waited < 100) {
        g().step();
        ++waited;
    }
    EXPECT_TRUE(apart());
    EXPECT_LE(waited, 61);
    // At least one step of waiting shows that the pair really began too close, so the loop did not
    // pass at once.
    EXPECT_GE(waited, 1);

    ob_bu2& near = *mines[0];
    near.x = hero()->x + 120, near.y = hero()->y;
    g().step(150);
    EXPECT_NEAR(near.rsp, 2, 0.05) << "creeps up to 2";
    // It started 120 px from the hero, so any smaller distance means it crept toward him.
    EXPECT_LT(std::hypot(near.x - hero()->x, near.y - hero()->y), 120);
    near.x = 650, near.y = 200;
    g().step(40);
    EXPECT_EQ(near.rsp, 0) << "and stops once the hero is out of reach";
}

TEST_F(LordKinds, WithoutAHeroTheLightningAndTheMinesKeepTheirOwnWay) {
    ob_bu2& ball = one(88, 240, 360, 500, 0);
    ob_bu2& mine = one(88, 243, 500, 300, 0);
    const int ball_id = ball.id();
    // The bullets are fired first and the hero removed after, so hero() must not be used from here
    // on.
    eng::instance_destroy(*hero());
    // Long enough to outlast the charge, after which the ball would normally turn toward the hero.
    g().step(25);
    ASSERT_TRUE(alive(ball_id));
    EXPECT_EQ(ball.direction, 0) << "nobody to hunt: it flies on as made";
    EXPECT_TRUE(g().step_until([&] { return !alive(ball_id); }, 200)) << "and hands over at the right edge";
    EXPECT_EQ(mine.rsp, 0);
    EXPECT_EQ(mine.x, 500);
}

TEST_F(LordKinds, WithoutAHeroTheStabKeepsItsLine) {
    ob_bu2& stab = one(82, 211, 100, 200, 0);
    const int id = stab.id();
    eng::instance_destroy(*hero());
    // The flag is still set with no hero, so the moment of the re-aim has passed and the unchanged
    // direction means something.
    ASSERT_TRUE(g().step_until([&] { return stab.se_flag == 1; }, 120));
    EXPECT_EQ(stab.direction, 0);
    g().step(5);
    if (alive(id)) {
        EXPECT_EQ(stab.direction, 0);
    }
}

}  // namespace
}  // namespace game::testing
