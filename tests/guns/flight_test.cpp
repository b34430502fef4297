// A bullet's life in the air: the one-step wait, the sub-steps, and the single return shot a
// missed pull draws.
#include <cmath>

#include "effects/ef_num.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/particles.h"
#include "guns/enemy_fire.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "tests/guns/bullet_fixture.h"

namespace game::testing {
namespace {

using Flight = BulletRange;

// Fires one bullet from inside its own Step, as the hero's trigger does.
struct test_gun : eng::Object<test_gun> {
    // The default of -1 matches no step count, so a gun left unset does not fire.
    double fire_on = -1;  // world step on which to fire
    double bullet = -1;
    void step() override {
        // The id is kept and not a pointer, so the test can look the bullet up after the step and
        // get null if it is gone.
        if (world().steps() == fire_on) bullet = fire_bu(nullptr, x, y)->id();
    }
};

TEST_F(Flight, ABulletHoldsStillTheStepItIsMadeThenFliesArmed) {
    set_v2s(3, 10);
    test_gun* gun = g().world().create<test_gun>(100, 500);
    // Taking the current step count makes the gun fire during the very next g().step(), in the
    // middle of that world step.
    gun->fire_on = g().world().steps();
    g().step();
    o_bu* b = g().world().find<o_bu>(gun->bullet);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, 100);
    EXPECT_EQ(b->pp, 0);
    g().step();
    EXPECT_EQ(b->pp, 1);
    // The first armed step covers the full 20 px, from 100 to 120; the waiting step is not made up
    // for.
    EXPECT_NEAR(b->x, 120, 1e-9);
    EXPECT_NEAR(b->y, 500, 1e-9);
}

TEST_F(Flight, AWaitingBulletInsideTheOpponentHurtsOnlyOnceArmed) {
    o_bu& b = shot(kFeetX - 25, kBodyY, 10);
    // The alarm holds the bullet through two steps although it already overlaps the body. The
    // third step arms it, and the hit takes 10 from 1000.
    b.alarms[1] = 3;  // its creator keeps it waiting longer
    g().step(2);
    EXPECT_EQ(foe().hp, 1000);
    EXPECT_EQ(b.x, kFeetX - 25);
    g().step();
    EXPECT_EQ(foe().hp, 990);
}

struct SubStepCase {
    // rsp is the distance of a whole step, and sub the length of the pieces it should be cut into
    // at that frame rate.
    double fps, rsp, sub;
};

// The expected hit point is worked out independently: the test scans for the first touching
// position, then rounds it up to the next sub-step point. A wrong number of sub-steps would
// generally put the hit elsewhere.
TEST_F(Flight, TheHitLandsOnTheFirstSubStepPointThatTouches) {
    const SubStepCase cases[] = {
        {60, 20, 20.0 / 3},  // three sub-steps while the frame rate holds
        {25, 20, 10},        // two below 30 frames per second
        {8, 20, 20},         // one below 10
        {8, 45, 15},         // a long step is always cut in three
    };
    for (const SubStepCase& c : cases) {
        SCOPED_TRACE(c.fps);
        eng::set_fake_fps(c.fps);
        foe().hp = 1000;
        // The last case's hit knocked it back; put it at its post, still.
        foe().x = kFeetX;
        foe().dis = 0;
        const double x0 = 400;
        o_bu& b = shot(x0, kBodyY, 10);
        // The speed is replaced before the first step, so the whole flight uses the case's value.
        b.rsp = c.rsp;
        // The first point of a continuous flight where this bullet would touch the box.
        double touch = x0;
        while (!g().world().place_meeting<enemy>(b, touch, kBodyY)) touch += 0.01;
        // Rounding up gives the first sub-step point at or past the touch. With 10 px pieces and a
        // touch 25 px ahead, k is 3 and the hit is expected at 430. The small subtraction keeps
        // rounding noise from adding a piece when the touch falls exactly on a point.
        const double k = std::ceil((touch - x0) / c.sub - 1e-6);
        const double expected_x = x0 + k * c.sub;

        ASSERT_TRUE(g().step_until([&] { return foe().hp < 1000; }, 20));
        ef_num* number = nullptr;
        g().world().with<ef_num>([&](ef_num& n) {
            // The bullet's damage of 10 picks out its number from others that may be on screen.
            if (n.num.num() == 10) number = &n;
        });
        ASSERT_NE(number, nullptr);
        EXPECT_NEAR(number->xstart, expected_x, 1e-6);   // where it was made: numbers push apart
        EXPECT_LT(expected_x - c.sub, touch) << "the point before did not touch";
        // A number left over from this case also shows 10 and could be mistaken for the next
        // case's.
        g().world().destroy_all<ef_num>();
    }
}

TEST_F(Flight, AMissedPullDrawsExactlyOneReturnShot) {
    // The counter keeps running, so the tests compare differences and not totals.
    const long long before = fire_e_calls();
    // Bullets fired under the same g_turn value count as one pull, so it has to be set before the
    // shots.
    global.g_turn = 4;
    for (double dir : {80.0, 90.0, 100.0}) shot(150, 900, 10, dir);  // one pull, three bullets up
    // Counting waits until no bullet is left, since a miss is known only when its bullet has gone.
    ASSERT_TRUE(g().step_until([&] { return g().count<o_bu>() == 0; }, 200));
    EXPECT_EQ(fire_e_calls() - before, 1);
    EXPECT_GT(foe().get_field("fire_ani").num(), 0);   // the recoil of that shot, easing back
}

// Four bullets miss, but they carry two turn values, so two answers are due: not four, and not one
// for the whole group.
TEST_F(Flight, EachMissedPullDrawsItsOwnReturnShot) {
    const long long before = fire_e_calls();
    for (double turn : {1.0, 2.0}) {
        global.g_turn = turn;
        shot(150, 900, 10, 90);
        shot(150, 900, 10, 95);
    }
    ASSERT_TRUE(g().step_until([&] { return g().count<o_bu>() == 0; }, 200));
    EXPECT_EQ(fire_e_calls() - before, 2);
}

// The pull is mixed: the level bullet takes 10 from the opponent and the upward one misses. The
// hit must not use up or cancel the answer to the miss.
TEST_F(Flight, AHitByOneBulletDoesNotExemptItsPullmatesThatMiss) {
    const long long before = fire_e_calls();
    global.g_turn = 9;
    shot(400, kBodyY, 10, 0);   // straight into the body
    shot(400, kBodyY, 10, 90);  // up and away
    ASSERT_TRUE(g().step_until([&] { return g().count<o_bu>() == 0; }, 200));
    EXPECT_EQ(foe().hp, 990);
    EXPECT_EQ(fire_e_calls() - before, 1);
}

struct Exempt {
    const char* what;
    // The arrangement runs after the shot is made and before its first step, so it can change the
    // bullet as well as the opponent.
    void (*arrange)(o_bu&, enemy&);
};

TEST_F(Flight, ExemptShotsAndOpponentsDrawNoReturnShot) {
    const Exempt cases[] = {
        {"sure shot", [](o_bu& b, enemy&) { b.type = 1; }},
        {"linked shot", [](o_bu& b, enemy&) { b.type = 18; }},
        {"summon shot", [](o_bu& b, enemy&) { b.turn = -1; }},
        {"beam", [](o_bu& b, enemy&) { b.counter = 0; b.alarms[2] = 60; }},
        {"lord 59", [](o_bu&, enemy& e) {
             // A lord between its skills: its slots wait, so any shot would be a return shot.
             e.big_boss = 59;
             for (int k = 1; k <= 5; ++k) e.boss_skill_time.set(k, 10000);
         }},
        {"frozen opponent", [](o_bu&, enemy& e) { e.freeze = 600; }},   // frozen past the miss
        {"full charge", [](o_bu&, enemy& e) { e.max_xuli = 600; }},
        {"dying opponent", [](o_bu&, enemy& e) { e.die = 1; }},   // last: it flies off and is gone
    };
    for (const Exempt& c : cases) {
        SCOPED_TRACE(c.what);
        // The opponent is shared by all rows, so marks set by an earlier row are cleared;
        // otherwise a later row could pass because of the wrong exemption.
        foe().big_boss = foe().die = foe().freeze = foe().max_xuli = 0;
        const long long before = fire_e_calls();
        o_bu& b = shot(150, 900, 10, 90);
        c.arrange(b, foe());
        ASSERT_TRUE(g().step_until([&] { return g().count<o_bu>() == 0; }, 200));
        EXPECT_EQ(fire_e_calls() - before, 0);
    }
}

// This is the counterpart to lord 59 in the table above: the exemption belongs to that lord's
// number and not to lords in general.
TEST_F(Flight, LordFiftyEightStillAnswersAMiss) {
    foe().big_boss = 58;
    const long long before = fire_e_calls();
    shot(150, 900, 10, 90);
    ASSERT_TRUE(g().step_until([&] { return g().count<o_bu>() == 0; }, 200));
    EXPECT_EQ(fire_e_calls() - before, 1);
}

TEST_F(Flight, AMissCountsAgainstTheHitRateOnlyForCountedShots) {
    foe().p_bullet = foe().p_bullet2 = 5;
    o_bu& counted = shot(150, 900, 10, 90);
    counted.pb_flag = 1;
    // Both shots carry the counting flag, so what separates them is the sure-shot type. If the
    // sure miss counted too, p_bullet would fall to 3.
    o_bu& sure = shot(150, 900, 10, 90);
    sure.pb_flag = 1;
    sure.type = 1;
    ASSERT_TRUE(g().step_until([&] { return g().count<o_bu>() == 0; }, 200));
    EXPECT_EQ(foe().p_bullet, 4);
    EXPECT_EQ(foe().p_bullet2, 5);
}

TEST_F(Flight, AFrozenClockHoldsEveryBulletStill) {
    o_bu& b = shot(150, 900, 10, 0);
    // The bullet is armed and flying before the clock stops, so the stillness measured afterwards
    // is not its one-step wait.
    g().step();
    const double x = b.x;
    global.GAME_SPEED = 0;
    g().step(10);
    EXPECT_EQ(b.x, x);
    global.GAME_SPEED = 0.5;
    g().step();
    // At half speed the step covers 20 * 0.5 = 10 px from where the bullet stopped, so the ten
    // frozen steps leave no backlog.
    EXPECT_NEAR(b.x, x + 10, 1e-9);
}

TEST_F(Flight, BulletsSlideDownWithTheClimb) {
    o_bu& b = shot(150, 900, 10, 0);
    // With no speed of its own, the bullet's movement can come only from the climb.
    b.rsp = 0;
    g().step();
    // The climb changes after one step has passed, and the bullet follows the difference: 900 + 40
    // is 940.
    global.gy += 40;
    g().step();
    EXPECT_NEAR(b.y, 940, 1e-9);
}

TEST_F(Flight, ACountedBounceMirrorsOffTheWallAndHardensTheBullet) {
    // It starts close to the right wall and flies level, so it reaches the wall within the two
    // steps taken below.
    o_bu& b = shot(705, 300, 10, 0);
    b.bounce_times = 1;
    g().step(2);
    // With its one bounce to spend the bullet must survive the wall; the reads below depend on it.
    ASSERT_TRUE(b.alive());
    EXPECT_NEAR(b.direction, 180, 1e-9);
    EXPECT_EQ(b.bounce_times, 0);
    EXPECT_EQ(b.atk, 14) << "each bounce adds 40%";
    // The bounce also speeds the bullet up, from 20 to 21.
    EXPECT_NEAR(b.rsp, 21, 1e-9);
}

struct Settle {
    const char* what;
    // Elements are numbers, with -1 for none. In slow, 1 means the opponent does not slow bullets.
    double bullet_element, foe_element, slow, no_res;
    double atk, cri;
};

// The base is 20. The critical mark is set in all rows, yet does not raise the attack in this
// fixture: an even match stays 20. In the slowed row 20 * 0.5 is 10 and the mark is gone.
TEST_F(Flight, TheSettledAttackTakesTheElementMatchAndTheOpponentsSlowing) {
    const Settle cases[] = {
        {"advantage doubles", 0, 1, 1, 0, 40, 1},
        {"resisted halves", 2, 1, 1, 0, 10, 1},
        {"same element", 1, 1, 1, 0, 20, 1},
        {"no element", 1, -1, 1, 0, 20, 1},
        {"ignoring resistance counts as advantage", 2, 1, 1, 1, 40, 1},
        {"slowed: scaled down first, no critical", 0, -1, 0.5, 0, 10, 0},
    };
    for (const Settle& c : cases) {
        SCOPED_TRACE(c.what);
        foe().boss_res = c.foe_element;
        foe().player_bu_sp = c.slow;
        // The element, the resistance flag and the critical mark are written while the bullet
        // still waits, since the next step settles it with them.
        o_bu& b = shot(150, 300, 20, 90);
        b.res = c.bullet_element;
        b.no_res = c.no_res;
        b.cri = 1;
        g().step();
        EXPECT_EQ(b.pp, 1);
        EXPECT_EQ(b.atk, c.atk);
        EXPECT_EQ(b.cri, c.cri);
        g().world().destroy_all<o_bu>();
    }
}

TEST_F(Flight, TheSettledSpeedIsCappedAtFifty) {
    o_bu& b = shot(150, 300, 20, 0);
    b.rsp = 80;
    g().step();
    EXPECT_EQ(b.rsp, 50);
}

// A held bullet at (100, 500) linked to one at (500, 500), both armed on the next step.
class Link : public BulletRange {
protected:
    o_bu& held(double x) {
        o_bu& b = shot(x, 500, 10);
        // The ends stand still, so the line keeps its length of 400 px however many steps a test
        // takes.
        b.rsp = 0;
        return b;
    }
    o_bu& linked() {
        o_bu& a = held(100);
        // The link is one-way and held by id: the first bullet carries the line, and its partner
        // can vanish without leaving a dangling pointer.
        a.line = held(500).id();
        return a;
    }
    ob_bu2& enemy_bullet(double x, double y = 500) {
        ob_bu2* e = g().world().create<ob_bu2>(x, y);
        e->rsp = 0;
        return *e;
    }
};

TEST_F(Link, TheLineErasesTheOrdinaryEnemyBulletsItCrossesUntilItsCountIsSpent) {
    o_bu& a = linked();
    std::vector<double> on_line;
    // Four bullets lie on the line, one more than its count of three. They are made in order of x,
    // so the three expected to go are both the first made and the nearest to the line's holder.
    for (double x : {200, 250, 300, 350}) on_line.push_back(enemy_bullet(x).id());
    const double aside = enemy_bullet(300, 600).id();
    g().step();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(g().world().find(on_line[k]), nullptr) << k;
    EXPECT_NE(g().world().find(on_line[3]), nullptr) << "the count ran out before it";
    EXPECT_NE(g().world().find(aside), nullptr);
    EXPECT_EQ(a.lineCount, 0);
    // A spent count also drops the link itself.
    EXPECT_EQ(a.line, -1);
}

TEST_F(Link, ProtectedBulletsCostThreeAndOnlyAStretchedEvolvedLineCutsThem) {
    struct Case {
        const char* what;
        // sp_cc_flag marks the protected kind. count_left starts from 3, so an ordinary bullet
        // leaves 2 and a protected one leaves 0.
        double sp_cc_flag, undestroy, evolved;
        bool erased;
        double count_left;
    };
    const Case cases[] = {
        {"ordinary, even if undestroyable", 0, 1, 0, true, 2},
        {"protected, plain line", 1, 0, 0, false, 3},
        {"protected, evolved line 400 px long", 1, 0, 1, true, 0},
        {"protected and undestroyable", 1, 1, 1, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        o_bu& a = linked();
        a.bu_evo_43_count = c.evolved;
        ob_bu2& e = enemy_bullet(300);
        e.sp_cc_flag = c.sp_cc_flag;
        e.undestroy = c.undestroy;
        // The id is taken before the step, because the bullet may be destroyed in it and the
        // reference is then no longer usable.
        const double id = e.id();
        g().step();
        EXPECT_EQ(g().world().find(id) == nullptr, c.erased);
        EXPECT_EQ(a.lineCount, c.count_left);
        EXPECT_EQ(a.line >= 0, c.count_left > 0);
        // The evolved counter goes from 1 to 2 in both evolved rows, including the one where
        // nothing is cut, so it does not depend on an erased bullet.
        EXPECT_EQ(a.bu_evo_43_count, c.evolved > 0 ? 2 : 0);
        g().world().destroy_all<o_bu>();
        g().world().destroy_all<ob_bu2>();
    }
}

TEST_F(Link, ALineWhosePartnerIsGoneBurstsAlongItsLastLengthAndDrops) {
    o_bu& a = linked();
    const double partner = a.line;
    g().step();
    // The line stores its partner's position while the partner lives. The burst in the next step
    // needs it, since by then the partner can no longer be asked.
    EXPECT_EQ(a.lineLx, 500);
    EXPECT_EQ(a.lineLy, 500);
    eng::instance_destroy(*g().world().find(partner));
    // The count is taken after the partner is destroyed, so particles from its removal are not
    // credited to the line.
    const int before = eng::part_particles_count(parts()._p_OBJ);
    g().step();
    EXPECT_EQ(a.line, -1);
    EXPECT_GE(eng::part_particles_count(parts()._p_OBJ), before + 25);
}

}  // namespace
}  // namespace game::testing
