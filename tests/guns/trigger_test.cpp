// One trigger pull in the duel: where the bullet starts, what the pull shows and plays, and
// the per-pull rules every gun shares.
#include <cmath>

#include "effects/casings.h"
#include "engine/audio/headless_audio.h"
#include "engine/world/motion.h"
#include "guns/fire.h"
#include "objects/o_bu.h"
#include "objects/system.h"
#include "tests/player/duel_fixture.h"

namespace game::testing {
namespace {

using eng::kPi;

// Calls the shot functions directly on a prepared player and reads back the bullet, the player's
// fields and the recorded sounds. Most tests arm the player with hold, fire with s_fire and
// compare at once, without stepping the world; the fury test also steps, to follow a lifetime.
// Values that the player's own input would set, such as the jump count or a running burst, are
// written by hand just before the pull.
class Trigger : public Duel {
protected:
    // The count runs over the whole test, so callers take it before and after a pull and compare
    // the difference.
    int plays() { return g().audio().count(eng::AudioCall::Kind::play); }
    // Null for no bullet and also for two or more, so a non-null result proves there is exactly
    // one.
    o_bu* only_bullet() { return g().count<o_bu>() == 1 ? g().first<o_bu>() : nullptr; }
};

TEST_F(Trigger, APullOfTheStartingGunSendsOneBulletFromTheMuzzleAlongTheAim) {
    player& p = duel();
    // The pull's sound asks the run's table of evolved guns, so the run controller stands by.
    eng::instance_create<system>(0, 0);
    hold(p, 1, 0);
    p.shotangle = 30;
    const int before = plays();
    s_fire(p, 1);

    o_bu* b = only_bullet();
    ASSERT_NE(b, nullptr);
    // The muzzle lies a quarter of gunlen2 out along the aim. Screen y grows downward, so the sine
    // is subtracted: at 30 degrees the bullet starts half the reach above the body, and digy then
    // shifts it vertically only.
    const double reach = p.gunlen2 * 0.25;
    EXPECT_NEAR(b->x, p.x + reach * std::cos(30 * kPi / 180), 1e-9);
    EXPECT_NEAR(b->y, p.y - reach * std::sin(30 * kPi / 180) + p.digy, 1e-9);
    EXPECT_NEAR(b->direction, 30, 1e-9);
    EXPECT_EQ(b->rsp, 20);
    EXPECT_EQ(b->myid, p.id());
    EXPECT_EQ(p.ib, b->id());
    EXPECT_EQ(b->atk, get_v2s(3));
    EXPECT_EQ(b->res, 0);

    EXPECT_EQ(p.fire_ani, 10);
    EXPECT_EQ(p.alarms[1], 6) << "the camera kick";
    EXPECT_EQ(plays() - before, 1) << "the gun sound, once";
    o_shell* shell = g().first<o_shell>();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->x, p.x) << "the casing leaves from the body, not the muzzle";
    EXPECT_EQ(shell->y, p.y + p.digy);
}

TEST_F(Trigger, SubShotCodesPlayNoGunSoundUnlessAPlainShotIsForced) {
    player& p = duel();
    hold(p, 1, 0);
    int before = plays();
    s_fire(p, -1);
    EXPECT_EQ(plays() - before, 0);
    EXPECT_NE(only_bullet(), nullptr);
    // Counted afresh, because only the second call may add a sound. That call differs just in its
    // third argument, which brings the sound back for the same code -1.
    before = plays();
    s_fire(p, -1, 1);
    EXPECT_EQ(plays() - before, 1);
}

TEST_F(Trigger, ABulletFiredInTheAirCarriesTheJumpCount) {
    player& p = duel();
    hold(p, 1, 0);
    p.jump = 2;
    s_fire(p, 1);
    ASSERT_NE(only_bullet(), nullptr);
    EXPECT_EQ(only_bullet()->spc, 2);
}

TEST_F(Trigger, TheBulletsElementIsTheElementOfTheGunInHand) {
    player& p = duel();
    // The expected elements follow (gun - 1) mod 3: gun 4 gives 0 and gun 56 gives 55 mod 3 = 1.
    for (auto [gun, element] : {std::pair{2.0, 1.0}, {3.0, 2.0}, {4.0, 0.0}, {56.0, 1.0}}) {
        hold(p, gun, 50);
        // Bullets of the previous round must go first, or only_bullet would see two and return
        // null.
        g().world().destroy_all<o_bu>();
        s_fire(p, gun);
        ASSERT_NE(only_bullet(), nullptr);
        EXPECT_EQ(only_bullet()->res, element) << "gun " << gun;
    }
}

TEST_F(Trigger, AFreshBulletTakesTheElementOfTheGunInHandAndNoneWithoutOne) {
    duel();
    // The same rule with the sign kept: gun 0 gives -1, which stands for no element, and -5 gives
    // -6 mod 3 = 0.
    for (auto [gun, element] : {std::pair{0.0, -1.0}, {-5.0, 0.0}, {8.0, 1.0}, {9.0, 2.0}}) {
        global.g_gunid = gun;
        o_bu* b = fire_bu(nullptr, 100, 100);
        EXPECT_EQ(b->res, element) << "gun " << gun;
        eng::instance_destroy(*b);
    }
}

// One pull of the timing gun. The first four values go into item_sp slots 31 to 34 and verdict is
// read from evo_54_on; moves_target is set for verdicts 2 and 3, which redraw the target.
struct Judgement {
    double cursor, centre, streak, widen;
    double verdict;
    bool moves_target;
};

TEST_F(Trigger, TheTimingGunJudgesTheCursorAgainstItsTarget) {
    player& p = duel();
    // half-width w = min(max(1, 12 - streak) x widening, 15)
    const Judgement cases[] = {
        {50, 50, 0, 1, 3, true},    // dead centre: perfect
        {50.5, 50, 0, 1, 3, true},  // within half a unit
        {60, 50, 0, 1, 2, true},    // inside w = 12
        {70, 50, 0, 1, 1, false},   // inside w + 15
        {80, 50, 0, 1, 0, false},   // outside
        {56, 50, 9, 1, 1, false},   // w = 3 after a streak of 9
        {56, 50, 9, 3, 2, true},    // widened back to 9
    };
    // The last two rows share a distance of 6 and a streak of 9. With w = 3 that is outside w but
    // inside w + 15 = 18, so verdict 1; tripled to w = 9 it is inside, so verdict 2.
    for (const Judgement& c : cases) {
        SCOPED_TRACE(c.cursor);
        hold(p, 54, 100);
        p.item_sp.set(31, c.cursor);
        p.item_sp.set(32, c.centre);
        p.item_sp.set(33, c.streak);
        p.item_sp.set(34, c.widen);
        s_fire(p, 54);
        EXPECT_EQ(p.evo_54_on, c.verdict);
        EXPECT_EQ(p.item_sp.num(31), 0) << "the cursor always starts again";
        // A poor verdict leaves the streak as it was rather than clearing it: 9 stays 9, while a
        // hit makes it 10.
        EXPECT_EQ(p.item_sp.num(33), c.streak + (c.moves_target ? 1 : 0));
        if (c.moves_target) {
            EXPECT_EQ(p.item_sp.num(34), 1);
            EXPECT_GE(p.item_sp.num(32), 30);
            EXPECT_LE(p.item_sp.num(32), 70);
        } else {
            EXPECT_EQ(p.item_sp.num(32), c.centre);
            EXPECT_EQ(p.item_sp.num(34), c.widen);
        }
    }
}

TEST_F(Trigger, EachPullWidensTheLockOnScatterAndTheChargeGunSetsItOutright) {
    player& p = duel();
    hold(p, 2, 50);
    p.lock = {1, 300, 600, 10, 300, 600};
    s_fire(p, 2);
    EXPECT_EQ(p.lock.num(3), 40) << "3000 / 100 without the medal";
    EXPECT_EQ(p.skip, -1);
    // Another 30 would make 140, so this start value reaches the cap.
    p.lock.set(3, 110);
    s_fire(p, 2);
    EXPECT_EQ(p.lock.num(3), 120) << "never past 120";
    p.lock.set(3, 5);
    s_fire(p, 37);
    EXPECT_EQ(p.lock.num(3), 100);
    const double dx = std::fabs(p.lock.num(4) - p.lock.num(1));
    EXPECT_GE(dx, 50);
    EXPECT_LE(dx, 100);
}

TEST_F(Trigger, AFullFuryClawWithNoOpponentWaitsInvisiblyAndGoesAfterTenSteps) {
    player& p = hero();
    g().step();
    hold(p, 1, 0);
    p.anger = p.anger_max;
    s_fire(p, 1);
    EXPECT_EQ(p.anger, 0);
    o_bu* claw = nullptr;
    // The claw is told from other bullets by being invisible.
    g().world().with<o_bu>([&](o_bu& b) {
        if (!b.visible) claw = &b;
    });
    ASSERT_NE(claw, nullptr);
    EXPECT_EQ(claw->x, p.x);
    EXPECT_EQ(claw->clone, 2);
    // Kept as a number, since the pointer must not be used once the claw is destroyed; looking up
    // the id then gives null.
    const double id = claw->id();
    g().step(9);
    EXPECT_NE(g().world().find(id), nullptr);
    g().step();
    EXPECT_EQ(g().world().find(id), nullptr);
}

TEST_F(Trigger, APullInsideABurstPaysItsOwnRound) {
    player& p = duel();
    hold(p, 2, 20);
    // A running alarm 3 marks the burst and -1 means none; get_v2s(4) reads the rounds left.
    p.alarms[3] = 5;
    s_fire(p, 2);
    EXPECT_EQ(get_v2s(4), 19);
    p.alarms[3] = -1;
    s_fire(p, 2);
    EXPECT_EQ(get_v2s(4), 19) << "outside a burst the input pays after the pull";
    hold(p, 37, 20);
    p.alarms[3] = 5;
    s_fire(p, 37);
    EXPECT_EQ(get_v2s(4), 20) << "the charge gun pays as its charge grows";
}

}  // namespace
}  // namespace game::testing
