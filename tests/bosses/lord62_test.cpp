// The thorn maiden (lord 62) and her dark form (lord 82), slot by slot on a lord in place in a
// real run: when each skill fires what, the traps, stalks and thorn waves it raises, its weak
// points, the sinking that hides her and the snowfall that makes her untouchable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/lord_hazards.h"
#include "bosses/o_weak.h"
#include "guns/enemy_fire.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// One bullet as first seen: its type, the slot clock rounded down, its direction and its ac_flag.
// The clock is read before the step that made the bullet.
struct Shot {
    double kind, clock, direction, tag;
};

// What one cast produced. Only the first new hazard puts its clock in hazard_clock, so that vector
// ends with one entry, or none if nothing was raised.
struct CastLog {
    std::vector<Shot> shots;        // bullets new in a step, with the clock of that step
    std::map<int, int> hazards;     // kinds made, by kind
    std::vector<double> hazard_clock;   // clock of the first hazard made
    int steps = 0;
    double mp_spent = 0;
    bool always_shielded = true;    // boss_wudi above 0 on every step after the wind-up
};

class ThornMaiden : public RunTest {
protected:
    // Restarts the run, so a test can call this once per table row and begin from a new stage. The
    // reference belongs to the current run: fetch it again after another call. The leftovers of
    // her entrance are destroyed because later checks count weak points and hazards exactly.
    enemy& lord(double id, double d) {
        TearDown();
        SetUp();
        enemy* e = stage_lord(id, d);
        // EXPECT is used because ASSERT can't stand in a function that returns a value. If pp has
        // not become 1 within 800 steps, the failure is recorded and the test goes on.
        EXPECT_TRUE(g().step_until([&] { return e->pp == 1; }, 800));
        g().world().destroy_all<ob_bu2>();
        g().world().destroy_all<o_weak>();
        g().world().destroy_all<ef_circle>();
        return *e;
    }
    // Runs one slot from its first step to its end with the machine alone.
    CastLog cast(enemy& e, int slot, double speed = 1) {
        CastLog log;
        e.boss_pp = slot;
        // For these two lords the slot clock starts at 0, runs down into negative values while the
        // skill lasts, and is left at a positive waiting time when the slot ends.
        e.boss_skill_time.set(slot, 0);
        e.boss_skill_v.set(1, 0);
        // The store is filled first, so that the difference taken after the loop is exactly what
        // this cast cost.
        e.gunnum = e.gunnum_max;
        const double mp = e.gunnum;
        std::set<double> known;
        // Bullets already in the world count as known, so the log holds just those this cast
        // fires.
        eng::with<ob_bu2>([&](ob_bu2& b) { known.insert(b.id()); });
        std::set<double> seen_hazards;
        // The slot is over once big_boss_skill moves boss_pp to another value. The cap of 20000
        // turns a skill that fails to end into a failed expectation instead of a hang.
        for (; log.steps < 20000 && e.boss_pp == slot; ++log.steps) {
            // Written again before each step, so a change of speed made during the skill can't
            // alter the pace of the cast. It goes back to 1 after the loop.
            global.GAME_SPEED = speed;
            const double t = e.boss_skill_time.num(slot);
            big_boss_skill(e);
            eng::with<ob_bu2>([&](ob_bu2& b) {
                if (known.insert(b.id()).second) log.shots.push_back({b.type, std::floor(t), b.direction, b.ac_flag});
            });
            eng::with<ef_circle>([&](ef_circle& c) {
                // Types below 16 are skipped before their id is stored. The insert then lets a
                // hazard through on first sight alone, so one that stays for many steps is counted
                // once.
                if (c.type < 16 || !seen_hazards.insert(c.id()).second) return;
                ++log.hazards[static_cast<int>(c.type)];
                if (log.hazard_clock.empty()) log.hazard_clock.push_back(std::floor(t));
            });
            // The wind-up ends at about -99, so the shield is demanded only from steps that begin
            // below -100.
            if (t < -100 && !(e.boss_wudi > 0)) log.always_shielded = false;
        }
        global.GAME_SPEED = 1;
        log.mp_spent = mp - e.gunnum;
        return log;
    }
    // Lists the clock values at which bullets of one kind appeared. Comparing with the last entry
    // is enough because shots are logged in step order: five bullets fired at -110 become a single
    // -110.
    static std::vector<double> clocks_of(const CastLog& log, double kind) {
        std::vector<double> out;
        for (const Shot& s : log.shots)
            if (s.kind == kind && (out.empty() || out.back() != s.clock)) out.push_back(s.clock);
        return out;
    }
};

// ---- the sink -----------------------------------------------------------------------------------

TEST_F(ThornMaiden, HitsSinkHerUntilNoShotCanReachHerAndSheRisesAgainSlowly) {
    // The hit counts fit a sink that grows by 0.25, 0.05 and 0.1 per hit: 1 / 0.25 = 4, 1 / 0.05 =
    // 20 and 1 / 0.1 = 10.
    struct Case {
        double id, d;
        int hits_to_hide;   // damaging hits until she is fully sunk
    } cases[] = {{62, 5, 4}, {62, 1, 20}, {82, 5, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lord " << c.id << " d " << c.d);
        enemy& e = lord(c.id, c.d);
        e.boss_pp = -1;
        // A hundred steps let her settle at her standing height, y 545 with a box 250 tall, which
        // the later bounds are measured from.
        for (int k = 0; k < 100; ++k) big_boss_skill(e);
        ASSERT_NEAR(e.y, 545, 1);
        ASSERT_NEAR(e.mask_ys, 250, 1);
        int hits = 0;
        // The small margin absorbs rounding when many small additions should reach 1. The cap of
        // 100 hits ends the loop if she stops sinking.
        while (e.boss_skill_v.num(0) < 1 - 1e-9 && hits < 100) {
            // Both shields are cleared before the shot, since a hit that did no damage would fail
            // the hp check below.
            e.boss_wudi = 0;
            e.wudi = 0;
            o_bu* b = eng::instance_create<o_bu>(e.x, e.y - 50);
            b->myid = hero()->id();
            b->pp = 1;
            b->atk = 1;
            const double hp = e.hp;
            // The collision is called directly and the lord's machine does not run between hits.
            // Her slow rise therefore can't eat into the sink, and the hit count stays exact.
            check_col(*b);
            ASSERT_LT(e.hp, hp) << "hit " << hits;
            ++hits;
        }
        EXPECT_EQ(hits, c.hits_to_hide);
        // Sunk: the box shrinks toward nothing and below 60 she cannot be hurt.
        e.boss_wudi = 0;
        int hidden = 0, first_open = -1;
        // Looks for the first step on which her box is 60 tall or more after having been smaller.
        // If that doesn't happen within 600 steps, first_open stays -1 and the bounds at the end
        // fail.
        for (int k = 0; k < 600 && first_open < 0; ++k) {
            big_boss_skill(e);
            if (e.mask_ys < 60) {
                ++hidden;
                EXPECT_GT(e.boss_wudi, 0);
            } else if (hidden > 0) {
                first_open = k;
            }
            // The drawn height must follow the box at a tenth of its value, so 250 gives a scale
            // of 25. Her y may go down by at most the full box height, to 795.
            EXPECT_NEAR(e.image_yscale, e.mask_ys / 10, 1e-9);
            EXPECT_LE(e.y, 545 + 250 + 1e-6);
        }
        EXPECT_GT(hidden, 50);
        // She wears off 0.002 of the sink per step: her box is 60 tall again once the sink is
        // down to 0.76, some 120 steps, and the box trails the sink by a few steps more.
        EXPECT_GE(first_open, 120);
        EXPECT_LT(first_open, 145);
    }
}

TEST_F(ThornMaiden, AnExhaustedMaidenSurfacesWithinThirtySteps) {
    for (double id : {62.0, 82.0}) {
        SCOPED_TRACE(id);
        enemy& e = lord(id, 3);
        // Builds the fully sunk state by hand: sink 1, y at 545 + 250 = 795 and no box left. The
        // empty store and boss_pp 99 then put her in the exhausted state.
        e.boss_skill_v.set(0, 1);
        e.y = 795;
        e.mask_ys = 0;
        e.gunnum = 0;
        e.boss_pp = 99;
        e.boss_skill_v.set(1, 0);
        // At the ordinary 0.002 per step, 30 steps would take off just 0.06 and leave the sink at
        // 0.94. Falling below 0.1 shows that the exhausted state raises her much faster.
        for (int k = 0; k < 30; ++k) big_boss_skill(e);
        EXPECT_EQ(e.boss_pp, 99);
        EXPECT_LT(e.boss_skill_v.num(0), 0.1);
        EXPECT_GE(e.mask_ys, 60);
    }
}

// ---- the slots ------------------------------------------------------------------------------

TEST_F(ThornMaiden, TheThornShotsFireOncePerBeatAfterTheWindUp) {
    // The volley counts are the multiples of the beat between the end of the wind-up and the
    // limit. A beat of 19 gives -114, -133, -152, -171, -190 and -209, which is 6; a beat of 11
    // gives -99 down to -209, which is 11.
    struct Case {
        double id, d, kind;
        double every, until;   // beat and the last clock value that fires
        int volleys, per_volley;
        double tag;
    } cases[] = {
        // At d 5 the wind-up ends on -99, itself a beat of 11.
        {62, 1, 71, 19, -220, 6, 1, 0},  {62, 5, 71, 11, -220, 11, 1, 0},
        {82, 1, 211, 18, -200, 6, 1, 211}, {82, 5, 211, 10, -200, 10, 5, 211},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lord " << c.id << " d " << c.d);
        enemy& e = lord(c.id, c.d);
        const CastLog log = cast(e, 1);
        const std::vector<double> at = clocks_of(log, c.kind);
        ASSERT_EQ(static_cast<int>(at.size()), c.volleys);
        for (double t : at) {
            EXPECT_EQ(std::fmod(t, c.every), 0) << t;
            EXPECT_LE(t, -99);
            // The limit itself is excluded: with a beat of 10 the volleys run from -100 to -190,
            // and -200 fires none.
            EXPECT_GT(t, c.until);
        }
        EXPECT_EQ(static_cast<int>(log.shots.size()), c.volleys * c.per_volley);
        for (const Shot& s : log.shots) EXPECT_EQ(s.tag, c.tag);
        if (c.per_volley > 1) {
            // A fan 14 degrees apart, centred a little off the aim.
            std::vector<double> dirs;
            // Shots are logged in step order, so the first five entries are the first volley.
            for (std::size_t k = 0; k < 5; ++k) dirs.push_back(log.shots[k].direction);
            // Adding 720 keeps the remainder positive when the fan crosses zero: from 352 to 6 the
            // difference is -346, which becomes 374 and then 14.
            for (std::size_t k = 1; k < dirs.size(); ++k)
                EXPECT_NEAR(std::fmod(dirs[k] - dirs[k - 1] + 720, 360), 14, 1e-6);
        }
        EXPECT_EQ(e.boss_skill_time.num(1), 400);
        EXPECT_EQ(e.boss_pp, 0);
        EXPECT_EQ(log.mp_spent, c.id == 62 ? 20 : 15);
        // Slot 1's weak point rides 50 px above her origin.
        ASSERT_EQ(g().count<o_weak>(), 1);
        const o_weak* w = g().first<o_weak>();
        // The weak point carries in mp_re the same amount the cast took from her store, 20 for
        // lord 62 and 15 for lord 82.
        EXPECT_EQ(w->mp_re, log.mp_spent);
        EXPECT_EQ(w->ltime, 250);
        EXPECT_EQ(w->stime, 100);
        EXPECT_EQ(w->fix_y, -50);
        EXPECT_EQ(w->size, 0.15);
        EXPECT_EQ(w->hp, std::floor(e.hpmax * 0.05));
    }
}

TEST_F(ThornMaiden, EachSlotRaisesItsHazardsOnceRightAfterTheWindUp) {
    struct Case {
        double id, d;
        int slot;
        std::map<int, int> made;
        // The weak point's life is 50 steps more than the length of the skill: an end at -200 goes
        // with 250, -300 with 350 and -400 with 450.
        double end, again, weak_life;
    } cases[] = {
        {62, 1, 2, {{16, 1}}, -200, 400, 250},  {62, 4, 2, {{16, 4}}, -200, 400, 250},
        {62, 2, 3, {{17, 1}}, -200, 800, 250},  {62, 3, 3, {{17, 2}}, -200, 800, 250},
        {82, 1, 2, {{40, 2}}, -300, 400, 350},  {82, 5, 2, {{40, 6}}, -300, 400, 350},
        {82, 1, 3, {{41, 2}}, -400, 800, 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lord " << c.id << " d " << c.d << " slot " << c.slot);
        enemy& e = lord(c.id, c.d);
        const CastLog log = cast(e, c.slot);
        // Comparing whole maps also rules out a hazard of another kind from 16 up, not just a
        // wrong number of the expected one.
        EXPECT_EQ(log.hazards, c.made);
        ASSERT_EQ(log.hazard_clock.size(), 1u);
        EXPECT_EQ(log.hazard_clock[0], -99);   // the first step after the wind-up
        // The clock falls by one per step from 0, so an end at -200 takes about 201 steps. The
        // tolerance of 7 leaves room for the exact step on which the slot closes.
        EXPECT_NEAR(log.steps, -c.end + 1, 7);
        EXPECT_EQ(e.boss_skill_time.num(c.slot), c.again);
        ASSERT_EQ(g().count<o_weak>(), 1);
        EXPECT_EQ(g().first<o_weak>()->ltime, c.weak_life);
    }
}

TEST_F(ThornMaiden, TheGuardianSlotSinksHerDuringItsWindUp) {
    for (double id : {62.0, 82.0}) {
        SCOPED_TRACE(id);
        enemy& e = lord(id, 1);
        e.boss_pp = 3;
        e.boss_skill_time.set(3, 0);
        e.boss_skill_v.set(1, 0);
        // Ninety steps stay inside the wind-up, and no shot touches her here, so the sink comes
        // from the skill itself.
        for (int k = 0; k < 90; ++k) big_boss_skill(e);
        EXPECT_GT(e.boss_skill_v.num(0), 0.9);
    }
}

TEST_F(ThornMaiden, TheBudsOfTheDarkFormShareTheFloorEvenly) {
    enemy& e = lord(82, 3);
    cast(e, 2);
    std::vector<double> xs;
    eng::with<ef_circle>([&](ef_circle& c) {
        if (c.type == 40) xs.push_back(c.x);
    });
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 4u);
    // Four buds split the 380 px from 170 to 550 into cells of 95, with centres at 217.5, 312.5,
    // 407.5 and 502.5. Each may stray 15 px, too little for neighbours to swap places in the
    // sorted list.
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], 170 + 47.5 + 95 * i, 15) << i;
}

TEST_F(ThornMaiden, TheDeadlyBloomArmsOnlyGrownStalksAndThrowsTenVolleysOfSeeds) {
    struct Case {
        double d;
        bool grown;
    } cases[] = {{2, true}, {4, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "d " << c.d << " grown " << c.grown);
        enemy& e = lord(62, c.d);
        ef_circle* stalk = c_stalk(220, 1000, 17, 900);
        // Seventy world steps bring the stalk to pp 1. The cast drives the lord's machine and not
        // the world, so a stalk left ungrown here is still ungrown when the bloom looks for it.
        if (c.grown) g().step(70);
        ASSERT_EQ(stalk->pp, c.grown ? 1 : 0);
        const CastLog log = cast(e, 4);
        const std::vector<double> at = clocks_of(log, 72);
        EXPECT_EQ(at.size(), 10u);
        for (double t : at) EXPECT_EQ(std::fmod(t, 20), 0);
        // A volley has as many seeds as the difficulty, so d 4 throws 40 in all. The number
        // doesn't depend on the stalk: the d 3 row, with an ungrown one, still expects 30.
        EXPECT_EQ(static_cast<int>(log.shots.size()), 10 * c.d);
        EXPECT_EQ(stalk->sp_flag, c.grown ? c.d : 0);
        EXPECT_EQ(e.boss_skill_time.num(4), 10000);
        EXPECT_EQ(g().first<o_weak>()->ltime, 450);
    }
}

TEST_F(ThornMaiden, TheDarkSnowfallHidesHerAndComesBackAThousandStepsLater) {
    struct Case {
        double d;
    } cases[] = {{1}, {5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        enemy& e = lord(82, c.d);
        const CastLog log = cast(e, 4);
        const std::vector<double> at = clocks_of(log, 213);
        EXPECT_EQ(at.size(), 12u);
        // Twelve volleys of five at both difficulties, which makes 60.
        EXPECT_EQ(log.shots.size(), 60u);
        for (const Shot& s : log.shots) EXPECT_EQ(s.tag, 213);
        EXPECT_TRUE(log.always_shielded);
        EXPECT_GT(e.boss_skill_v.num(0), 0.97);   // held against her slow rise
        // The mask she has after the cast. While the snowfall runs it is spr_mask3, as the next
        // test checks, so the skill has to put this one back when it ends.
        EXPECT_EQ(e.mask_index, sprite_of("spr_mask2"));
        EXPECT_EQ(e.boss_skill_time.num(4), 1000);
        EXPECT_EQ(g().first<o_weak>()->ltime, 1100);
    }
}

TEST_F(ThornMaiden, DuringTheSnowfallHomingShotsIgnoreHer) {
    enemy& e = lord(82, 2);
    e.boss_pp = 4;
    e.boss_skill_time.set(4, 0);
    e.boss_skill_v.set(1, 0);
    while (e.boss_skill_time.num(4) > -150) big_boss_skill(e);
    EXPECT_EQ(e.mask_index, sprite_of("spr_mask3"));
}

TEST_F(ThornMaiden, TheStranglingThornsSendWavesFromAlternatingEdgesThenCloseBothSides) {
    struct Case {
        double d;
    } cases[] = {{1}, {3}, {5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        enemy& e = lord(62, c.d);
        e.boss_pp = 5;
        e.boss_skill_time.set(5, 0);
        e.boss_skill_v.set(1, 0);
        const double mp = e.gunnum;
        // Groups new thorns by the step that made them. The cast helper keeps counts alone, and
        // this test needs the positions and order of the thorns too.
        std::vector<std::pair<double, std::vector<double>>> waves;   // clock, x of new thorns
        std::set<double> known;
        int steps = 0;
        for (; steps < 5000 && e.boss_pp == 5; ++steps) {
            const double t = std::floor(e.boss_skill_time.num(5));
            big_boss_skill(e);
            std::vector<double> xs;
            eng::with<ef_circle>([&](ef_circle& h) {
                if (h.type == 18 && known.insert(h.id()).second) xs.push_back(h.x);
            });
            if (!xs.empty()) waves.push_back({t, xs});
        }
        EXPECT_EQ(mp - e.gunnum, 40);
        ASSERT_EQ(waves.size(), 5u);
        const double edge[] = {-240, -360, -480, -600};
        for (int w = 0; w < 4; ++w) {
            EXPECT_EQ(waves[w].first, edge[w]);
            ASSERT_EQ(waves[w].second.size(), 5 + c.d);
            // The first thorn of a row tells the side it starts from: x 90 on the left, 630 on the
            // right. The opening side is left free, and each later wave must start opposite the
            // one before.
            const bool from_left = waves[w].second.front() == 90;
            EXPECT_TRUE(from_left || waves[w].second.front() == 630);
            if (w > 0) {
                EXPECT_NE(from_left, waves[w - 1].second.front() == 90) << "wave " << w;
            }
        }
        // The closing pair of rows: d at each edge, the middle left free.
        EXPECT_LT(waves[4].first, -750);
        ASSERT_EQ(waves[4].second.size(), 2 * c.d);
        // The closing columns stand 50 px apart, counted inward from both edges. At d 3 they reach
        // 190 and 530; at d 5 they reach 290 and 430, which still leaves 140 px between them.
        for (double x : waves[4].second) EXPECT_TRUE(x <= 90 + 50 * (c.d - 1) || x >= 630 - 50 * (c.d - 1)) << x;
        EXPECT_EQ(e.boss_skill_time.num(5), 9999);
    }
}

TEST_F(ThornMaiden, TheThornWavesOfTheDarkFormFollowTheirPace) {
    struct Case {
        double d;
        int waves;
        double first, end;
    } cases[] = {{1, 5, -420, -1280}, {3, 10, -360, -1720}, {5, 15, -400, -2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        enemy& e = lord(82, c.d);
        e.boss_pp = 5;
        e.boss_skill_time.set(5, 0);
        e.boss_skill_v.set(1, 0);
        std::set<double> known;
        std::vector<double> wave_at;
        int walls = 0, curtain = 0, steps = 0;
        for (; steps < 5000 && e.boss_pp == 5; ++steps) {
            const double t = std::floor(e.boss_skill_time.num(5));
            big_boss_skill(e);
            int fresh = 0;
            eng::with<ef_circle>([&](ef_circle& h) {
                // One set of ids serves hazards and bullets alike, so this count relies on no id
                // being shared between the two.
                if (h.type == 42 && known.insert(h.id()).second) ++fresh;
            });
            // A batch is recognised by its size: ten new thorns in one step are the wall, twelve
            // are a wave. Changing either number in the skill means changing it here.
            if (fresh == 10) ++walls;
            if (fresh == 12) wave_at.push_back(t);
            eng::with<ob_bu2>([&](ob_bu2& b) {
                if (b.type == 214 && known.insert(b.id()).second) {
                    ++curtain;
                    EXPECT_EQ(b.ac_flag, 214);
                }
            });
        }
        EXPECT_EQ(walls, 1);
        ASSERT_EQ(static_cast<int>(wave_at.size()), c.waves);
        EXPECT_EQ(wave_at.front(), c.first);
        EXPECT_EQ(curtain, 12 * c.waves);
        EXPECT_NEAR(steps, -c.end, 15);
        EXPECT_EQ(e.boss_skill_time.num(5), 9999);
    }
}

// ---- the life loss ------------------------------------------------------------------------------

TEST_F(ThornMaiden, ALostLifeOpensWithTheBloomThenTheTrapsAndTheLastWithTheFinisher) {
    for (double id : {62.0, 82.0}) {
        SCOPED_TRACE(id);
        enemy& e = lord(id, 3);
        e.boss_pp = -1;
        e.big_boss_life = 2;
        boss_die_skill(e);
        global.GAME_SPEED = 1;   // past the hero's moment of bullet time
        // The smaller clock runs out first, so slot 4 at 1 comes before slot 2 at 10. The two
        // steps below confirm it: one uses up the trigger, the next enters the slot.
        EXPECT_EQ(e.boss_skill_time.num(4), 1);
        EXPECT_EQ(e.boss_skill_time.num(2), 10);
        big_boss_skill(e);   // the trigger of 1 runs out
        big_boss_skill(e);
        EXPECT_EQ(e.boss_pp, 4);
        e.big_boss_life = 0;
        boss_die_skill(e);
        EXPECT_EQ(e.boss_skill_time.num(5), 1);
    }
}

}  // namespace
}  // namespace game::testing
