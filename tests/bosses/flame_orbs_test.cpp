// The blue flame lord's orbs on a running stage: feeders that drift into its sun, grow it and
// report the badge event, or pop when shot; marks that follow the hero and burst into an even
// ring of fireballs; and both gone with the lord.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "art/art.h"
#include "effects/effects.h"
#include "objects/o_bu.h"
#include "tests/bosses/flame_fixture.h"

namespace game::testing {
namespace {

// Fixture for orbs placed by hand around a lord that casts nothing, so each test sees only the
// orbs it made itself. The helpers share one anchor, 60 pixels below the lord's y plus digy, where
// the sun sits and the feeders are headed.
class FlameOrbs : public FlameLord {
protected:
    // A still sun at the lord's muzzle, kept where the lord keeps it.
    ob_bu2& sun(enemy& e) {
        // The scale starts at 0.7, so a single swallowed feeder shows as exactly 0.8. The id goes
        // into boss_skill_v slot 5; without it a feeder would have no sun to grow.
        auto* b = eng::instance_create<ob_bu2>(e.x, e.y + e.digy + 60);
        b->image_xscale = b->image_yscale = 0.7;
        b->undestroy = 1;
        b->sp_cc_flag = 2;
        b->pp = 1;
        b->hit_flag = 0;
        e.boss_skill_v.set(5, b->id());
        return *b;
    }
    // dx and dy are offsets from the sun, so their hypotenuse is the distance the feeder has to
    // travel.
    ef_circle& feeder(enemy& e, double dx, double dy) {
        auto* c = static_cast<ef_circle*>(c_ef_circle(e.x + dx, e.y + e.digy + 60 + dy, 0.5, eng::c_white));
        c->type = 12;
        // A feeder belongs to the lord, while a mark's myid names the hero it follows. Either one
        // fades when that id no longer finds anyone.
        c->myid = e.id();
        c->sprite_index = sprite_of("spr_projectile");
        return *c;
    }
    ef_circle& mark(enemy& e) {
        auto* c = static_cast<ef_circle*>(c_ef_circle(e.x, e.y + e.digy + 60, 1, eng::make_colour_rgb(51, 167, 247)));
        c->type = 15;
        c->myid = hero()->id();
        // The fuse: 180 steps at full speed until the burst.
        c->ptime = 180;
        return *c;
    }
    // Badge 61 armed for its level-3 attempt, the one the feeders count against.
    void arm_feeding_badge() {
        run()->system_hard = 3;
        set_ac(61, 3);
        ac_title_set(59);
        run()->boss_ac_num = 0;
    }
    // Keeps the lord still at its post: tired with a pool that never fills.
    void hold(enemy& e) {
        e.boss_pp = 99;
        e.boss_skill_v.set(1, 1);
        e.boss_skill_v.set(2, 0);
        e.gunnum = 0;
        e.gunnum_max = 1000;
    }
};

// The expected step count comes from the distance: the feeder is swallowed 20 pixels from the
// sun's centre, so a start at 100 at speed 1 takes about 81 steps, and 120 at speed 0.5 about 201.
TEST_F(FlameOrbs, AFeederDriftsAPixelAStepIntoTheSunAndGrowsIt) {
    struct Case {
        double speed;
        double dx, dy;
    } cases[] = {{1, 100, 0}, {1, -60, -80}, {0.5, 0, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        TearDown();
        SetUp();
        enemy& e = lord(59, 3);
        hold(e);
        arm_feeding_badge();
        ob_bu2& s = sun(e);
        ef_circle& f = feeder(e, c.dx, c.dy);
        // Both are taken before stepping, because the feeder is destroyed on arrival and its
        // reference must not be read after that.
        const double id = f.id(), start = std::hypot(c.dx, c.dy);
        int steps = 0;
        double last = start;
        // The cap of 1000 steps ends the loop if a feeder never arrives; the step count check then
        // fails.
        while (eng::find<ef_circle>(id) && steps < 1000) {
            global.GAME_SPEED = c.speed;
            g().step();
            ++steps;
            if (ef_circle* live = eng::find<ef_circle>(id)) {
                const double r = std::hypot(live->x - e.x, live->y - (e.y + e.digy + 60));
                // The distance shrinks by exactly the game speed, which proves both the pace and a
                // straight line to the centre.
                EXPECT_NEAR(last - r, c.speed, 1e-6);
                // The size pulses between 0.4 and 0.8 with the feeder's own clock.
                EXPECT_NEAR(live->image_xscale, 0.6 + 0.2 * std::sin(live->atime), 1e-9);
                last = r;
            }
        }
        EXPECT_NEAR(steps, (start - 20) / c.speed + 1, 2);
        EXPECT_NEAR(s.image_xscale, 0.8, 1e-9);
        EXPECT_NEAR(s.image_yscale, 0.8, 1e-9);
        EXPECT_EQ(run()->boss_ac_num, 1);
    }
}

TEST_F(FlameOrbs, AShotFeederPopsAndTheSunKeepsItsSize) {
    struct Case {
        bool line;           // a line shot goes on through
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TearDown();
        SetUp();
        enemy& e = lord(59, 3);
        hold(e);
        arm_feeding_badge();
        ob_bu2& s = sun(e);
        // 250 pixels out, the feeder covers only about 17 in this test, so it cannot reach the sun
        // and any growth would come from the shot.
        ef_circle& f = feeder(e, -250, 0);
        const double id = f.id();
        g().step();
        auto* b = eng::instance_create<o_bu>(f.x, f.y);
        b->myid = hero()->id();
        b->pp = 1;
        b->atk = 1;
        // The leading 1 turns the bullet into a line shot, which must survive the hit; the plain
        // bullet is used up by it.
        if (c.line) b->lineshot = eng::GArray{1, f.x, f.y, 10};
        const double bullet = b->id();
        g().step();
        ef_circle* popped = eng::find<ef_circle>(id);
        ASSERT_NE(popped, nullptr);
        // State 1 is the fading pop: the orb still exists right after the hit and is gone within
        // 15 more steps.
        EXPECT_EQ(popped->pp, 1);
        EXPECT_EQ(eng::find<o_bu>(bullet) != nullptr, c.line);
        g().step(15);
        EXPECT_EQ(eng::find<ef_circle>(id), nullptr);
        EXPECT_NEAR(s.image_xscale, 0.7, 1e-9);
        EXPECT_EQ(run()->boss_ac_num, 0);
    }
}

TEST_F(FlameOrbs, AFeederWithoutItsLordFadesAway) {
    enemy& e = lord(59, 3);
    hold(e);
    ef_circle& f = feeder(e, 200, 0);
    const double id = f.id();
    // No instance has the id -5, so the feeder loses its owner while the real lord stays on stage.
    // It must stop where it is, hence the exact check on x.
    f.myid = -5;
    const double x = f.x;
    g().step();
    ASSERT_NE(eng::find<ef_circle>(id), nullptr);
    EXPECT_EQ(eng::find<ef_circle>(id)->pp, 1);
    EXPECT_DOUBLE_EQ(eng::find<ef_circle>(id)->x, x);
    g().step(15);
    EXPECT_EQ(eng::find<ef_circle>(id), nullptr);
}

TEST_F(FlameOrbs, AMarkHomesSwellsAndBurstsIntoAnEvenRingTaggedForTheBadge) {
    struct Case {
        double d;
        // The ring holds 2d + 3 bullets: 5 at difficulty 1, 9 at 3 and 13 at 5.
        std::size_t bullets;
    } cases[] = {{1, 5}, {3, 9}, {5, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        TearDown();
        SetUp();
        enemy& e = lord(59, c.d);
        hold(e);
        ef_circle& m = mark(e);
        const double id = m.id();
        const player& p = *hero();
        double last_scale = 0, at_x = 0, at_y = 0;
        int steps = 0;
        // The lookup in the condition comes before each read of m, so the reference is never used
        // once the mark has burst.
        for (; steps < 400 && eng::find<ef_circle>(id); ++steps) {
            const double r0 = std::hypot(m.x - p.x, m.y - (p.y + p.digy));
            g().step();
            ef_circle* live = eng::find<ef_circle>(id);
            if (!live) break;
            const double r1 = std::hypot(live->x - p.x, live->y - (p.y + p.digy));
            // Each step closes at least 4 percent of the gap, with a pixel of slack: from 300
            // pixels to 289 or less. The last ten steps of the fuse are left out.
            if (live->ptime > 10) { EXPECT_LE(r1, r0 * 0.96 + 1); }
            EXPECT_GE(live->image_xscale, last_scale - 1e-9);
            last_scale = live->image_xscale;
            // The last living position is kept because the mark is gone by the time its bullets
            // can be compared with it.
            at_x = live->x;
            at_y = live->y;
        }
        EXPECT_NEAR(steps, 180, 2);
        EXPECT_NEAR(last_scale, 2, 0.05);
        EXPECT_EQ(eng::find<ef_circle>(id), nullptr);
        // The ring leaves from where the mark stood, evenly spread, tagged 59, at speed 5.
        Frame f;
        // One call after the loop is enough: it gathers whatever was made since lord() returned
        // and is still on stage.
        collect(f);
        std::vector<double> dirs;
        for (const Made& b : f.bullets) {
            if (b.ac_flag != 59) continue;
            // Brings directions into 0 to 360, so -30 becomes 330 and sorting puts neighbours side
            // by side.
            dirs.push_back(std::fmod(b.direction + 360, 360));
            EXPECT_NEAR(b.x, at_x, 40);
            EXPECT_NEAR(b.y, at_y, 40);
        }
        ASSERT_EQ(dirs.size(), c.bullets);
        std::sort(dirs.begin(), dirs.end());
        for (std::size_t k = 1; k < dirs.size(); ++k) EXPECT_NEAR(dirs[k] - dirs[k - 1], 360.0 / c.bullets, 1e-6);
        // Nine bullets stand 40 degrees apart, so the first must lie below 40 for the ninth to
        // stay under 360.
        EXPECT_LT(dirs.front(), 360.0 / c.bullets);
    }
}

TEST_F(FlameOrbs, AMarkWhoseHeroIsGoneStopsAndFadesAndTakesNoBullets) {
    enemy& e = lord(59, 3);
    hold(e);
    ef_circle& m = mark(e);
    const double id = m.id();
    m.x = 360;   // clear of the lord's body, which would take the bullet itself
    m.y = 300;
    auto* b = eng::instance_create<o_bu>(m.x, m.y);
    b->myid = hero()->id();
    b->pp = 1;
    const double bullet = b->id();
    g().step();
    // A bullet lying right on the mark is neither taken nor pops it, unlike with a feeder.
    EXPECT_NE(eng::find<o_bu>(bullet), nullptr);
    EXPECT_EQ(eng::find<ef_circle>(id)->pp, 0);
    m.myid = -5;
    g().step();
    EXPECT_EQ(eng::find<ef_circle>(id)->pp, 1);
    g().step(15);
    EXPECT_EQ(eng::find<ef_circle>(id), nullptr);
}

TEST_F(FlameOrbs, TheLordsDeathTakesItsOrbsAndEveryBulletIncludingTheSun) {
    enemy& e = lord(59, 3);
    hold(e);
    sun(e);
    for (double dx : {-200.0, 200.0, 300.0}) feeder(e, dx, 0);
    // The marks belong to the hero, who is still alive, so losing their owner cannot be what
    // removes them.
    mark(e);
    mark(e);
    // With no lives left, running out of HP is the final death and not just the loss of a life.
    e.big_boss_life = 0;
    e.hp = 0;
    g().step(3);
    int orbs = 0;
    // Counts fading orbs too, so three steps must remove them outright, sooner than the usual
    // fade.
    eng::with<ef_circle>([&](ef_circle& c) { orbs += c.type == 12 || c.type == 15; });
    EXPECT_EQ(orbs, 0);
    EXPECT_EQ(g().count<ob_bu2>(), 0);
    EXPECT_NE(e.die, 0);
}

}  // namespace
}  // namespace game::testing
