// Where a bullet lands on the opponent and what it takes off: head or body, the doubling
// and the air-shot bonus, armour, lords' caps and element rules, and the blocks.
#include <cmath>

#include "objects/o_bu.h"
#include "tests/guns/bullet_fixture.h"

namespace game::testing {
namespace {

using Hits = BulletRange;

// One shot and the health it should cost. The test copies atk, spc and type onto the bullet and
// def_point onto the opponent, then compares the result of hit_at with expected.
struct DamageCase {
    const char* what;
    double y;           // point of impact
    double atk;
    double spc;         // jump count when fired, 0 on the ground
    double type;
    // The share of the attack that gets through: 1 lets it all in, 0.5 halves it. The result is
    // rounded down before the head doubling, so 37 on the body gives 18 and on the head 36.
    double def_point;
    double expected;
};

// The rows pin the order of the steps: defence, doubling, air quarter, head breaker. An attack of
// 10 on the head in the air gives 20, then 20 + 5 = 25. Kind 3 adds floor(25 x 1.5) = 37 on top,
// hence 62. Adding the 150% before the air bonus would give another total.
TEST_F(Hits, HeadDoublesAndAnAirShotAddsAQuarterOnTheHeadOnly) {
    const DamageCase cases[] = {
        {"body", kBodyY, 10, 0, 0, 1, 10},
        {"head", kHeadY, 10, 0, 0, 1, 20},
        {"head in the air", kHeadY, 10, 1, 0, 1, 25},
        {"head on the second jump", kHeadY, 10, 2, 0, 1, 25},
        {"body in the air", kBodyY, 10, 1, 0, 1, 10},
        // floor(37 x 0.5) = 18, doubled 36, + floor(36 / 4) = 45
        {"halved head in the air", kHeadY, 37, 1, 0, 0.5, 45},
        {"halved body", kBodyY, 37, 0, 0, 0.5, 18},
        // the head breaker adds 150% after the air bonus: 25 + 37
        {"head breaker in the air", kHeadY, 10, 1, 3, 1, 62},
        {"head breaker on the body", kBodyY, 10, 0, 3, 1, 10},
        // just above the neck line is the head; on it, the body
        {"just above the neck", 859, 10, 0, 0, 1, 20},
        {"on the neck line", 860, 10, 0, 0, 1, 10},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Health is put back for every row, so no result depends on the rows before it.
        foe().hp = 1000;
        foe().def_point = c.def_point;
        o_bu& b = shot(kFeetX, c.y, c.atk);
        // Written onto the bullet again after it is made, so the hit uses this attack whatever
        // shot() does with its argument.
        b.atk = c.atk;
        b.spc = c.spc;
        b.type = c.type;
        EXPECT_EQ(hit_at(b), c.expected);
        EXPECT_FALSE(b.alive()) << "a landed hit spends the bullet";
    }
}

TEST_F(Hits, AForcedHeadShotCountsAsHeadAnywhereOnTheBox) {
    // The first row marks the bullet, the second the opponent, and the third neither; the last
    // shows that the same point on the body is worth a plain 10. Naming std::tuple once gives the
    // braced rows their type.
    for (auto [mark, must, expected] : {std::tuple{1.0, 0.0, 20.0}, {0.0, 1.0, 20.0}, {0.0, 0.0, 10.0}}) {
        foe().hp = 1000;
        foe().must_head_shot = must;
        o_bu& b = shot(kFeetX, kBodyY, 10);
        b.atk = 10;
        b.bu_head_shot = mark;
        EXPECT_EQ(hit_at(b), expected);
    }
}

TEST_F(Hits, ABulletBesideTheBoxTouchesNothing) {
    o_bu& b = shot(kFeetX + 60, kBodyY, 10);
    b.atk = 10;
    EXPECT_EQ(hit_at(b), 0);
    EXPECT_TRUE(b.alive());
}

// Through hit_at the same body shot costs 10. Here check_col runs on the bullet just as shot()
// leaves it, still waiting, so neither side may change.
TEST_F(Hits, AWaitingBulletCannotHurt) {
    o_bu& b = shot(kFeetX, kBodyY, 10);
    b.atk = 10;
    check_col(b);
    EXPECT_EQ(foe().hp, 1000);
    EXPECT_TRUE(b.alive());
}

// With gunnum_offset set, the opponent's rounds stand in for its health. A body hit costs 1 to 10
// rounds and no health; a head hit costs rounds as well, but still hurts for a random part of the
// attack.
TEST_F(Hits, AmmunitionWornAsArmourSwallowsBodyHitsAndRollsHeadHitsDown) {
    foe().gunnum_offset = 1;
    for (int i = 0; i < 20; ++i) {
        foe().hp = 1000;  // twenty head hits could kill it, and a dead opponent takes no hits
        foe().gunnum = 200;
        o_bu& b = shot(kFeetX, kBodyY, 50);
        b.atk = 50;
        EXPECT_EQ(hit_at(b), 0);
        EXPECT_GE(foe().gunnum, 190);
        EXPECT_LE(foe().gunnum, 199);

        foe().gunnum = 200;
        o_bu& h = shot(kFeetX, kHeadY, 50);
        h.atk = 50;
        double d = hit_at(h);
        // a random 1..50, doubled
        EXPECT_GE(d, 2);
        EXPECT_LE(d, 100);
        // An even loss shows that the roll is doubled after it is made; rolling 1 to 100 directly
        // would also give odd numbers.
        EXPECT_EQ(std::fmod(d, 2), 0);
        EXPECT_GE(foe().gunnum, 190);  // at most 10 of 200 (5% is less)
    }
    // At ten rounds or fewer the armour is gone.
    foe().gunnum = 10;
    o_bu& b = shot(kFeetX, kBodyY, 50);
    b.atk = 50;
    EXPECT_EQ(hit_at(b), 50);
}

// One hit of attack 30 on a lord. res_flag is 1 when the element has the advantage, 0 when it is
// neutral and -1 when it is resisted.
struct LordCase {
    const char* what;
    double res_flag;
    double y;
    double expected;
};

// The cap comes before the tenth: a neutral head hit is 30 x 2 = 60, cut to 40, and a tenth of
// that is 4, not 6. A neutral body hit stays under the cap and gives 3. A resisted hit is worth 1
// wherever it lands.
TEST_F(Hits, ALordTakesAtMostItsCapAndOnlyATenthOrOneOffTheWrongElement) {
    foe().big_boss = 58;
    foe().boss = 58;
    foe().gunnum = 50;
    foe().bbsafe = 0.04;  // cap floor(1000 x 0.04) = 40
    const LordCase cases[] = {
        {"advantage, head over the cap", 1, kHeadY, 40},
        {"advantage, body under the cap", 1, kBodyY, 30},
        {"neutral, head", 0, kHeadY, 4},
        {"neutral, body", 0, kBodyY, 3},
        {"resisted, head", -1, kHeadY, 1},
        {"resisted, body", -1, kBodyY, 1},
    };
    for (const LordCase& c : cases) {
        SCOPED_TRACE(c.what);
        foe().hp = foe().hpmax;
        o_bu& b = shot(kFeetX, c.y, 30);
        b.atk = 30;
        b.res_flag = c.res_flag;
        EXPECT_EQ(hit_at(b), c.expected);
    }
}

// Five weak steps add 5 x 20% = 100%, so 30 becomes 60. The shot is resisted on purpose: against a
// lord that is not weak it would cost 1, so the result also shows that weakness lifts the element
// rule.
TEST_F(Hits, AWeakOpponentTakesTwentyPercentMorePerWeakStep) {
    foe().big_boss = 58;
    foe().boss = 58;
    foe().boss_pp = 99;  // exhausted: weak, no cap
    foe().weak_time = 5;
    o_bu& b = shot(kFeetX, kBodyY, 30);
    b.atk = 30;
    b.res_flag = -1;
    EXPECT_EQ(hit_at(b), 60);
}

TEST_F(Hits, DefencePointsBlockAndWearDownByFive) {
    foe().defence_point = 100;  // above any roll: the first shot is blocked for sure
    o_bu& b = shot(kFeetX, kBodyY, 10);
    b.atk = 10;
    EXPECT_EQ(hit_at(b), 0);
    EXPECT_FALSE(b.alive()) << "a block spends the bullet";
    EXPECT_EQ(foe().defence_point, 95);
}

TEST_F(Hits, ShieldsBlockButInvulnerabilityLetsTheBulletPass) {
    struct Case {
        const char* what;
        // A pointer to member lets one loop switch on a different protection in each row.
        double enemy::*field;
        double value;
        bool bullet_survives;
    } cases[] = {
        {"boss invulnerability", &enemy::boss_wudi, 30, false},
        {"immunity charge", &enemy::immune_time, 2, false},
        {"invulnerable steps", &enemy::wudi, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three are cleared first because the opponent is shared: the immunity row leaves one
        // charge behind, which would block the bullet that the next row expects to pass.
        foe().boss_wudi = foe().immune_time = foe().wudi = 0;
        foe().*c.field = c.value;
        o_bu& b = shot(kFeetX, kHeadY, 10);
        b.atk = 10;
        EXPECT_EQ(hit_at(b), 0);
        EXPECT_EQ(b.alive(), c.bullet_survives);
        if (c.field == &enemy::immune_time) {
            EXPECT_EQ(foe().immune_time, 1) << "one charge used";
        }
    }
}

// The same 30 steps of invulnerability that cost a plain bullet its effect in the test above leave
// this one its full 10.
TEST_F(Hits, AnElectricBulletBreaksThroughInvulnerableSteps) {
    foe().wudi = 30;
    o_bu& b = shot(kFeetX, kBodyY, 10);
    b.atk = 10;
    b.elec_bu = 1;
    EXPECT_EQ(hit_at(b), 10);
}

// The first row meets all the conditions and loses nothing. Each of the others breaks one of them
// (slowed game, empty gun, frozen opponent) and takes the full 10.
TEST_F(Hits, TheBulletTimeTraitShrugsOffShotsOnlyAtFullSpeedWhileLoaded) {
    foe().boss = 30;
    struct Case {
        double speed, gunnum, freeze;
        double expected;
    } cases[] = {{1, 20, 0, 0}, {0.3, 20, 0, 10}, {1, 0, 0, 10}, {1, 20, 50, 10}};
    for (const Case& c : cases) {
        foe().hp = 1000;
        foe().gunnum = c.gunnum;
        foe().freeze = c.freeze;
        global.GAME_SPEED = c.speed;
        o_bu& b = shot(kFeetX, kBodyY, 10);
        b.atk = 10;
        EXPECT_EQ(hit_at(b), c.expected) << "speed " << c.speed << " ammo " << c.gunnum;
    }
}

TEST_F(Hits, AMultiHitBulletPausesAfterAHitAndStopsDrawingReturnFire) {
    o_bu& b = shot(kFeetX, kBodyY, 10);
    b.atk = 10;
    // One hit more after the first, so the bullet outlives the first hit and is spent by the
    // second.
    b.atk_times = 1;
    b.atk_step = 5;
    EXPECT_EQ(hit_at(b), 10);
    ASSERT_TRUE(b.alive());
    EXPECT_EQ(b.turn, -1);
    EXPECT_EQ(hit_at(b), 0) << "still cooling down";
    // Ends the pause by hand instead of stepping the world, so the bullet has no time to move off
    // the opponent.
    b.atk_atime = 0;
    EXPECT_EQ(hit_at(b), 10);
    EXPECT_FALSE(b.alive());
}

// The attack of 50 would kill an opponent with 5 health. Revival gives back a varying amount, so
// ten tries are checked against a range: at least 1, at most half of 1000 plus one.
TEST_F(Hits, ASecondLifeRevivesAnOrdinaryOpponentAtUpToHalfItsHealth) {
    foe().se_skill_reborn = 100;
    for (int i = 0; i < 10; ++i) {
        foe().hp = 5;
        o_bu& b = shot(kFeetX, kBodyY, 50);
        b.atk = 50;
        hit_at(b);
        EXPECT_GE(foe().hp, 1);
        EXPECT_LE(foe().hp, 501);
    }
    foe().se_skill_reborn = 0;
    foe().hp = 5;
    o_bu& b = shot(kFeetX, kBodyY, 50);
    b.atk = 50;
    hit_at(b);
    // 5 - 50 = -45: health is not held at zero, and code that reads it right after a hit must
    // expect a negative value.
    EXPECT_EQ(foe().hp, -45) << "the kill is only marked; the opponent dies on its own step";
}

// Ten strong head hits are made at each of two difficulties. At 1 the rage timer must stay at
// zero; at 5 it must have started, but may not pass 100 however many hits add to it.
TEST_F(Hits, HeadHitsAtDifficultyOneNeverStirARage) {
    foe().boss = 5;
    foe().gunnum = 50;
    for (auto [diff, stirred] : {std::pair{1.0, false}, {5.0, true}}) {
        set_v2s(9, diff);
        foe().crazy_time = 0;
        for (int i = 0; i < 10; ++i) {
            // A head hit with attack 200 can cost 400, so without a refill the third would kill
            // the opponent and end the series early.
            foe().hp = 1000;
            o_bu& b = shot(kFeetX, kHeadY, 200);
            b.atk = 200;
            hit_at(b);
        }
        EXPECT_EQ(foe().crazy_time > 0, stirred) << "difficulty " << diff;
        EXPECT_LE(foe().crazy_time, 100);
    }
}

}  // namespace
}  // namespace game::testing
