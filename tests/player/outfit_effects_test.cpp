// The outfits that work through the duel: shield orbs, guards and turrets by slot, the angel's
// heal-back and the devil's gauge, drain and flight.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "core/global.h"
#include "core/run_values.h"
#include "duel_fixture.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/system.h"
#include "player/hp.h"

namespace game::testing {
namespace {

// Dresses a duelling hero by piece ids and checks what the outfits then do: rings that fill
// numbered slots, the angel's delayed heal, the devil's drain and flight. ready() pairs a hero of
// 1000 HP with an opponent that neither dies nor fires, so HP moves only through what the test
// sets up. A test then sets ids, timers or gauges by hand, steps the game and reads back the
// ef_circle objects and the hero's slot arrays, which must agree. Slots are filled during a step,
// so they are read only after one has run.
class OutfitEffects : public Duel {
protected:
    // The hero in the duel against an opponent that holds its fire.
    player& ready() {
        player& p = duel();
        enemy& e = *eng::first<enemy>();
        // So much HP that the hero's own shots cannot end the duel during the long runs of steps.
        e.hp = e.hpmax = 1e9;
        e.set_field("guntimesp", 0);
        e.set_field("guntime", 0);
        // Run value 2 is the hero's HP, the one s_add_ghp changes. A test that needs another
        // amount must set it after ready().
        set_v2s(2, 1000);
        return p;
    }
    // Changes the ids and nothing else; rings appear or fade when the game next steps.
    void wear(player& p, double head, double body) {
        p.head_id = head;
        p.body_id = body;
    }
    // The hero's rings of `kind`, by their slot field.
    std::vector<ef_circle*> rings(const player& p, double kind) {
        // Rings that are fading are still in the world and are returned too, so one slot can
        // appear twice. The pointers hold only until a step removes the ring.
        std::vector<ef_circle*> out;
        g().world().with<ef_circle>([&](ef_circle& c) {
            if (c.type == kind && c.myid == p.id()) out.push_back(&c);
        });
        std::sort(out.begin(), out.end(), [](ef_circle* a, ef_circle* b) { return a->sp < b->sp; });
        return out;
    }
    // Counts a slot as in use only while its ring has pp 0; pp 1 marks one breaking or fading. The
    // order by slot lets the result be compared directly with a list such as {0, 1, 2}.
    std::vector<double> slots(const player& p, double kind) {
        std::vector<double> out;
        for (ef_circle* c : rings(p, kind))
            if (c->pp == 0) out.push_back(c->sp);
        return out;
    }
};

// Shield slots are numbered from 1, guard and turret slots from 0. A body piece fills the first
// slot of its kind, a head piece the second, and a full set of 17, 18 or 19 adds the third.
struct SlotCase {
    const char* what;
    double head, body;
    std::vector<double> shields, guards, turrets;   // slots in use
};

TEST_F(OutfitEffects, EachPieceAndSetFillsItsOwnSlots) {
    const SlotCase cases[] = {
        {"nothing", 0, 0, {}, {}, {}},
        {"body 17", 0, 17, {1}, {}, {}},
        {"head 17", 17, 0, {2}, {}, {}},
        {"head 23", 23, 0, {2}, {}, {}},
        {"full set 17", 17, 17, {1, 2, 3}, {}, {}},
        {"body 18", 0, 18, {}, {0}, {}},
        {"body 23: a guard", 0, 23, {}, {0}, {}},
        {"body 24", 0, 24, {}, {0}, {}},
        {"head 18", 18, 0, {}, {1}, {}},
        {"full set 18", 18, 18, {}, {0, 1, 2}, {}},
        {"set 23: head shield, body guard", 23, 23, {2}, {0}, {}},
        {"body 19", 0, 19, {}, {}, {0}},
        {"head 22", 22, 0, {}, {}, {1}},
        {"full set 19", 19, 19, {}, {}, {0, 1, 2}},
        {"head 17, body 19", 17, 19, {2}, {}, {0}},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the last case's game together with its rings and slot arrays, so no pointer from
        // the previous pass may be used after this.
        g_.reset();
        player& p = ready();
        wear(p, c.head, c.body);
        g().step(2);
        EXPECT_EQ(slots(p, 3), c.shields);
        EXPECT_EQ(slots(p, 5), c.guards);
        EXPECT_EQ(slots(p, 7), c.turrets);
        // Shields count from 1 but safes from 0, so slot 3 is safes[2]. There -10 means the shield
        // is out, while a positive number is the wait for the next one.
        for (double s : c.shields) EXPECT_EQ(p.safes.num(static_cast<std::size_t>(s) - 1), -10);
        // Slots 1, 2 and 3 give sizes 0.7, 0.6 and 0.5.
        for (ef_circle* r : rings(p, 3)) EXPECT_NEAR(r->size, 0.7 - 0.1 * (r->sp - 1), 1e-9);
        for (ef_circle* t : rings(p, 7)) {
            EXPECT_EQ(t->ptime2, 60);
            // atks, like safefs for the guards, holds the id of the ring in the slot; -1 means
            // empty.
            EXPECT_EQ(p.atks.num(static_cast<std::size_t>(t->sp)), t->id());
        }
        for (ef_circle* r : rings(p, 5)) EXPECT_EQ(p.safefs.num(static_cast<std::size_t>(r->sp)), r->id());
        g().step(30);
        EXPECT_EQ(slots(p, 3).size() + slots(p, 5).size() + slots(p, 7).size(),
                  c.shields.size() + c.guards.size() + c.turrets.size())
            << "a filled slot is never filled twice";
    }
}

TEST_F(OutfitEffects, TakingOffAGuardPieceSendsItsGuardAwayButAShieldStaysUntilItEnds) {
    player& p = ready();
    wear(p, 0, 18);
    g().step(2);
    ASSERT_EQ(slots(p, 5).size(), 1u);
    ef_circle* guard = rings(p, 5)[0];
    // Trades the guard piece for a shield piece in one go, so the guard's leaving and the shield's
    // coming fall on the same step.
    wear(p, 0, 17);
    g().step();
    EXPECT_EQ(guard->pp, 1) << "the guard goes at once";
    EXPECT_EQ(p.safefs.num(0), -1);
    g().step(20);
    EXPECT_TRUE(rings(p, 5).empty()) << "it has faded";

    ASSERT_EQ(slots(p, 3).size(), 1u);
    ef_circle* shield = rings(p, 3)[0];
    wear(p, 0, 0);
    g().step(10);
    ASSERT_EQ(rings(p, 3).size(), 1u) << "the shield out stays";
    // Set by hand in place of a bullet's hit; the ring then fades and leaves 300 in its slot as
    // the cooldown.
    shield->pp = 1;   // broken
    g().step(20);
    EXPECT_TRUE(rings(p, 3).empty());
    EXPECT_EQ(p.safes.num(0), 300);
    // Longer than the cooldown of 300, so a slot still empty afterwards is empty for want of a
    // piece, not of time.
    g().step(400);
    EXPECT_TRUE(rings(p, 3).empty()) << "no piece, no new shield";
}

TEST_F(OutfitEffects, ATurretPutOnAgainIsANewOneWithAFreshWait) {
    player& p = ready();
    wear(p, 19, 0);
    g().step();
    ASSERT_EQ(slots(p, 7), std::vector<double>{1});
    ef_circle* first = rings(p, 7)[0];
    // Kept by value, because the first turret may be gone from the world by the time the ids are
    // compared.
    const double first_id = first->id();
    EXPECT_EQ(first->ptime, 120);
    g().step(10);
    wear(p, 0, 0);
    g().step();
    EXPECT_EQ(first->pp, 1) << "fades at once";
    EXPECT_EQ(p.atks.num(1), -1);
    wear(p, 19, 0);
    g().step();
    ASSERT_EQ(slots(p, 7), std::vector<double>{1});
    ef_circle* again = nullptr;
    // The old turret may still be fading in the same slot, so the new one is picked out by its pp
    // of 0.
    for (ef_circle* t : rings(p, 7))
        if (t->pp == 0) again = t;
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->id(), first_id);
    // The full first wait for slot 1, 100 + 20 * 1, and not what the first turret had left.
    EXPECT_EQ(again->ptime, 120);
}

TEST_F(OutfitEffects, AShieldSlotWaitsItsCooldownOnTheFightClock) {
    player& p = ready();
    wear(p, 0, 17);
    p.safes.set(0, 30);
    global.GAME_SPEED = 0.5;
    // At half speed a wait of 30 takes 30 / 0.5 = 60 steps: nothing after 59, a shield by 61.
    g().step(59);
    EXPECT_TRUE(rings(p, 3).empty());
    g().step(2);
    EXPECT_EQ(rings(p, 3).size(), 1u);
    global.GAME_SPEED = 1;
}

TEST_F(OutfitEffects, TurretsStaggerTheirFirstShotAndFireByTheMedal) {
    g_.reset();
    player& p = ready();
    system* s = g().world().create<system>(0, 0);
    // Medal 32 at 100 halves the wait between shots from 60 to 30. The first waits stay at 100,
    // 120 and 140 for slots 0, 1 and 2.
    s->cab.set(32, 100);
    wear(p, 19, 19);
    g().step();
    const std::vector<ef_circle*> t = rings(p, 7);
    ASSERT_EQ(t.size(), 3u);
    for (ef_circle* r : t) {
        EXPECT_EQ(r->ptime2, 30);
        EXPECT_EQ(r->ptime, 100 + 20 * r->sp) << "made this step, not yet counting";
    }
}

TEST_F(OutfitEffects, TheGuardMedalGrowsTheGuardsTowardTwiceTheirSize) {
    for (double medal : {0.0, 100.0, 300.0}) {
        SCOPED_TRACE(medal);
        g_.reset();
        player& p = ready();
        g().world().create<system>(0, 0)->cab.set(31, medal);
        wear(p, 18, 18);
        g().step();
        // Medals of 0, 100 and 300 give sizes 0.2, 0.3 and 0.35; the sum nears 0.4 but never
        // reaches it.
        for (ef_circle* r : rings(p, 5)) EXPECT_NEAR(r->size, 0.2 + 0.2 * (1 - 100 / (100 + medal)), 1e-9);
        EXPECT_EQ(rings(p, 5).size(), 3u);
    }
}

TEST_F(OutfitEffects, TheAngelHealsBackOnlyTheLastLossWhenItsTimerRunsOut) {
    player& p = ready();
    wear(p, 29, 29);
    g().step();
    s_add_ghp(-30);
    ASSERT_EQ(p.angel.num(1), -30);
    // angel[1] keeps the latest loss and not a sum: of the 80 lost here only 50 will come back.
    s_add_ghp(-50);
    ASSERT_EQ(p.angel.num(1), -50);
    const double after = get_v2s(2);
    // angel[0] is the timer; it is cut short after both losses.
    p.angel.set(0, 3);
    g().step(3);
    EXPECT_EQ(get_v2s(2), after) << "not before the timer runs out";
    g().step(2);
    EXPECT_EQ(get_v2s(2), after + 50);
    EXPECT_EQ(p.angel.num(1), 0);
    g().step(10);
    EXPECT_EQ(get_v2s(2), after + 50) << "once only";

    // Without the full set the loss is kept, not healed.
    s_add_ghp(-20);
    wear(p, 29, 0);
    p.angel.set(0, 1);
    // Read after the loss of 20, so a heal would show as a rise.
    const double now = get_v2s(2);
    g().step(5);
    EXPECT_EQ(get_v2s(2), now);
}

struct DrainCase {
    const char* what;
    double hp, gun, treasure96;
    double after;   // HP after the first drain step
    double timer;   // drain timer afterwards
};

// The drain takes a tenth and one more: 100 loses 10 + 1 and leaves 89. From 2 it would leave less
// than 1, so HP is held at 1, and at 1 no drain starts.
TEST_F(OutfitEffects, TheUnsealedDevilDrainsButNeverTakesTheLastHp) {
    const DrainCase cases[] = {
        {"a tenth and one", 100, 41, 0, 89, 70},
        {"two left", 2, 41, 0, 1, 70},
        {"the last point stays", 1, 41, 0, 1, 0},
        {"treasure 96 stops it", 100, 41, 1, 100, 100},
        {"no devil gun, no drain", 100, 7, 0, 100, 0},
    };
    for (const DrainCase& c : cases) {
        SCOPED_TRACE(c.what);
        g_.reset();
        player& p = ready();
        wear(p, 28, 28);
        hold(p, c.gun, 50);
        p.db_item.set(96, c.treasure96);
        // The four entries are the gauge, the flight's remaining steps, the drain timer and the
        // caption flag. Zeros make a drain due on the next step.
        p.devil = eng::GArray{0, 0, 0, 0};
        set_v2s(2, c.hp);
        g().step();
        EXPECT_EQ(get_v2s(2), c.after);
        EXPECT_NEAR(p.devil.num(2), c.timer, 1.5);
        // Treasure 96 stops the loss of HP but not the caption, so that case expects 1 as well.
        EXPECT_EQ(p.devil.num(3), c.gun == 41 && c.hp > 1 ? 1 : 0) << "the caption shows once per stretch";
    }
}

TEST_F(OutfitEffects, AFullDevilGaugeLiftsTheHeroAndFiresEveryThirdStepOfItsFlight) {
    player& p = ready();
    wear(p, 28, 28);
    hold(p, 7, 1e6);
    p.devil.set(0, 900);
    g().step();
    EXPECT_EQ(p.devil.num(1), 0) << "900 is not a full gauge";
    p.devil.set(0, 1001);
    g().step();
    EXPECT_EQ(p.devil.num(0), 0);
    ASSERT_EQ(p.devil.num(1), 90);
    // Still on its stair: launched first, the flight clock waits.
    EXPECT_GE(p.y, 700);
    // The 90 steps of flight count down only above this height, so counting the steps must begin
    // here.
    g().step_until([&] { return p.y < 700; }, 120);
    ASSERT_LT(p.y, 700);
    const double turn = global.g_turn;
    // A bullet lives for many steps, so ids go into a set to count each one once.
    std::set<double> shots;
    int steps = 0;
    // The limit of 200 ends the loop if the flight clock never runs down.
    while (p.devil.num(1) > 0 && steps < 200) {
        g().step();
        ++steps;
        g().world().with<o_bu>([&](o_bu& b) {
            if (b.myid == p.id()) shots.insert(b.id());
        });
    }
    EXPECT_LE(steps, 91);
    EXPECT_GE(shots.size(), 30u) << "a volley on every third of its 90 steps";
    EXPECT_EQ(global.g_turn, turn) << "the flight's shots are no trigger pulls";
}

// The devil's flight sounds its cry, and a second, lower one when gun 37 is evolved, whatever
// gun the hero holds.
TEST_F(OutfitEffects, TheFlightsSecondCryNeedsGunThirtySevenEvolvedNotInHand) {
    struct Case {
        const char* what;
        double gun;
        bool evolved;
        int cries;
    };
    const Case cases[] = {
        {"evolved, another gun in hand", 7, true, 2},
        {"evolved and in hand", 37, true, 2},
        {"in hand, not evolved", 37, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player& p = ready();
        wear(p, 28, 28);
        hold(p, c.gun, 1e6);
        if (c.evolved) {
            system* run = g().world().create<system>(0, 0);
            // gunevo is indexed by gun number, so entry 37 counts even with gun 7 in hand.
            run->gunevo.set(37, 1);
        }
        p.devil.set(0, 1001);   // the gauge just passed full
        // Forgets the sounds of the setup, leaving only those of the launching step.
        g().audio().clear_calls();
        g().step();
        ASSERT_EQ(p.devil.num(1), 90);
        EXPECT_EQ(g().count_plays("snd_devilshoot"), c.cries);
        // Rebuilds the fixture between cases; the framework's own TearDown then ends the last
        // fresh one.
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace game::testing
