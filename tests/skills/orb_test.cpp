// The hero's orbs: what each element does to an orb's shot, the king orb (forming, shots,
// pulls, releases, shrinking to death), hits by enemy bullets, the collector pull, the dark
// ball, and orbs from the treasures and skills that make them living out their life.
#include <algorithm>
#include <functional>
#include <cmath>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "core/run_values.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/clock.h"
#include "equipment/items.h"
#include "guns/fire.h"
#include "objects/ef_circle.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/energy.h"
#include "player/stages.h"
#include "skills/ef_blackhole.h"
#include "skills/jj_kinds.h"
#include "skills/jj_orb.h"
#include "skills/summon.h"
#include "tests/guns/bullet_fixture.h"

namespace game::testing {
namespace {

// Drives the hero's orbs through their life and checks the rules on the way: what a shot is like
// for the elements held, how a king orb forms, pulls others in, releases and wears out, and how
// orbs are hit, collected and made. Many tests build an active orb and call one rule function
// directly, such as s_o_jj_fire or jj_orb_hit, to measure a single event; others step the world to
// cover timing. An orb's state sits in its fields: pp for its phase, yuansu for elements and
// counters, ptime for life and ptime2 for the next shot.
constexpr int kGreen = 0, kGold = 1, kBlue = 2, kRed = 3;

// Builds a small duel with a system object, a hero and a foe. The helpers hand out objects the
// world owns, so a test keeps an id, not the reference, where the object may be destroyed, and
// asks alive(id).
class Orbs : public BulletRange {
protected:
    void SetUp() override {
        BulletRange::SetUp();
        sys_ = g().world().create<system>(0, 0);
        sys_->hero_energy = eng::GArray{0, 100, 0, 0};
        foe().hp = foe().hpmax = 1e12;   // the orbs' shots must never end the duel
        hero_ = g().world().create<player>(150, 1000);
        global.g_hero = 0;
    }
    // An active orb floating at (x, y) holding `elements`, its first shot due now.
    o_jj& orb(std::initializer_list<int> elements, double x = 300, double y = 600) {
        // Skips the glide in: the launch speed is 0, pp 1 marks the orb active and the scale is
        // set to its full size at once. Elements go straight into yuansu slots 0 to 3, which does
        // not tint the orb, so a test that looks at colour sets image_blend itself.
        o_jj* j = c_jj_orb(x, y, 0, 0, 0, 301);
        j->pp = 1;
        j->image_xscale = j->image_yscale = j->size;
        j->alarms[9] = -1;
        for (int e : elements) j->yuansu.set(static_cast<std::size_t>(e), 1);
        return *j;
    }
    o_jj& king(double x = 300, double y = 600) {
        o_jj& k = orb({kGreen, kGold, kBlue, kRed}, x, y);
        make_king_orb(k);
        return k;
    }
    std::vector<o_jj*> orbs() {
        std::vector<o_jj*> v;
        eng::with<o_jj>([&](o_jj& j) {
            // Type 0 is the ordinary floating orb; companions (4), turrets (2) and the dark ball
            // (9) are left out of the counts.
            if (j.type == 0) v.push_back(&j);
        });
        return v;
    }
    bool alive(double id) { return eng::world().find(id) != nullptr; }
    // Steps until `id` is gone; the steps it took, or -1.
    int steps_to_end(double id, int limit) {
        // Stops at the first step after which the object is gone. An object that outlives `limit`
        // gives -1, so callers test for a result above 0.
        for (int n = 1; n <= limit; ++n) {
            g().step();
            if (!alive(id)) return n;
        }
        return -1;
    }
    ob_bu2& enemy_bullet(double x, double y) {
        ob_bu2* b = g().world().create<ob_bu2>(x, y);
        b->rsp = 0;
        b->speed = 0;
        b->atk = 10;
        b->pp = 1;
        return *b;
    }
    void give(double id, double n) { hero_->db_item.set(static_cast<std::size_t>(id), n); }

    system* sys_ = nullptr;
    player* hero_ = nullptr;
};

// ---- the element rules of a shot ---------------------------------------------------------------

TEST_F(Orbs, EachElementChangesTheShotAndTheOrbAsItsRulesSay) {
    // A plain orb's shot is the yardstick for the fractions the elements add.
    o_jj& plain = orb({});
    const o_bu* base = s_o_jj_fire(plain, plain.gunid);
    ASSERT_NE(base, nullptr);
    const double base_add = base->atkadd, base_kind = base->type;
    const int gold_c = get_yuansu_color(kGold), blue_c = get_yuansu_color(kBlue), red_c = get_yuansu_color(kRed);

    enum Fate { stays, spent };
    // The added damage is a sum: green 2, gold 1, blue 0.5, red 0.5, so green, gold and blue give
    // 3.5. The delay follows blue (80) or red (50) when one is held and is 40 otherwise. Gold
    // widens the line of a green shot with blue or red from 7 to 15.
    struct Case {
        const char* name;
        std::initializer_list<int> elements;
        double kind, add;
        double line, width;   // lineshot[0] and lineshot[3]; -1 untouched
        int colour;           // -1: not tinted by an element
        double delay;         // the orb's next countdown
        Fate fate;
    } cases[] = {
        {"no element", {}, base_kind, 0, -1, -1, -1, 40, stays},
        {"gold", {kGold}, base_kind, 1, -1, -1, -1, 40, stays},
        {"blue", {kBlue}, 4, 0.5, -1, -1, blue_c, 80, stays},
        {"red", {kRed}, 8, 0.5, -1, -1, red_c, 50, stays},
        {"gold and blue", {kGold, kBlue}, 4, 1.5, -1, -1, blue_c, 80, stays},
        {"green", {kGreen}, 6, 2, 1, -1, gold_c, 40, spent},
        {"green and gold", {kGreen, kGold}, 6, 3, 1, -1, gold_c, 40, spent},
        {"green and blue", {kGreen, kBlue}, 9, 2.5, 1, 7, blue_c, 80, spent},
        {"green, gold and blue", {kGreen, kGold, kBlue}, 9, 3.5, 1, 15, blue_c, 80, spent},
        {"green and red", {kGreen, kRed}, 8, 2.5, 1, 7, red_c, 50, spent},
        {"green, gold and red", {kGreen, kGold, kRed}, 8, 3.5, 1, 15, red_c, 50, spent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        o_jj& j = orb(c.elements);
        const double depth = j.depth;
        const o_bu* b = s_o_jj_fire(j, j.gunid);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(alive(j.id()));
        EXPECT_EQ(b->type, c.kind);
        EXPECT_NEAR(b->atkadd - base_add, c.add, 1e-9);
        if (c.line >= 0) {
            EXPECT_EQ(b->lineshot.num(0), c.line);
            EXPECT_EQ(b->rsp, 35);
        }
        if (c.width >= 0) {
            EXPECT_EQ(b->lineshot.num(3), c.width);
        }
        if (c.colour >= 0) {
            EXPECT_EQ(b->image_blend, c.colour);
        }
        EXPECT_EQ(b->depth, depth + 1);   // drawn behind the orb
        EXPECT_EQ(j.ptime2, c.delay);
        if (c.fate == spent) {
            // Green makes this shot the orb's last: its life is used up, yet the object itself is
            // still there, as the alive() check above requires.
            EXPECT_LE(j.ptime, 0);
            EXPECT_DOUBLE_EQ(j.image_xscale, 0.2);
        } else {
            EXPECT_GT(j.ptime, 0);
        }
        eng::instance_destroy(j);
    }
}

TEST_F(Orbs, BlueAndRedSplitTheOrbIntoFreshOnes) {
    // Blue and red together break the orb into two, and gold adds a third piece. The last row
    // needs the other king in the world: with that place taken, an orb of all four elements splits
    // like the rest.
    struct Case { std::initializer_list<int> elements; std::size_t made; } cases[] = {
        {{kBlue, kRed}, 2},
        {{kGold, kBlue, kRed}, 3},
        {{kGreen, kGold, kBlue, kRed}, 3},   // all four while another king exists
    };
    o_jj& other_king = king(600, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.made);
        for (o_jj* o : orbs())
            if (o != &other_king) eng::instance_destroy(*o);
        o_jj& j = orb(c.elements);
        const double id = j.id();
        ASSERT_NE(s_o_jj_fire(j, j.gunid), nullptr);
        EXPECT_FALSE(alive(id));
        std::vector<o_jj*> made;
        for (o_jj* o : orbs())
            if (o != &other_king && o->id() != id) made.push_back(o);
        ASSERT_EQ(made.size(), c.made);
        for (const o_jj* o : made) {
            EXPECT_EQ(o->ptime, 301);
            EXPECT_GE(o->spp, 8);
            EXPECT_LE(o->spp, 16);
            // A piece without blue does not meet the blue and red rule again, so the pieces do not
            // go on splitting by themselves.
            EXPECT_EQ(o->yuansu.num(kBlue), 0);
            EXPECT_EQ(o->pp, 0);
        }
    }
}

TEST_F(Orbs, AnOrbBetweenTheRingsShakesWhileItHoldsBlueAndRed) {
    o_jj& j = orb({kBlue, kRed});
    j.ptime2 = 1e6;   // no split in the way
    std::set<double> xs;
    for (int k = 0; k < 6; ++k) {
        g().step();
        // The offset from the orb's own x shows the shake: more than one value means it moves, and
        // it must stay within 5 px.
        for (const eng::DrawCall& d : g().drawn())
            if (d.sprite_name == "spr_jj") xs.insert(d.x - j.x);
    }
    EXPECT_GT(xs.size(), 1u);
    for (double dx : xs) EXPECT_LE(std::fabs(dx), 5.0);
}

// ---- drift, bob and the fire countdown ---------------------------------------------------

TEST_F(Orbs, AnOrbGlidesToAStopBobsAndFiresOnItsCountdown) {
    o_jj* j = c_jj_orb(300, 600, 0, 0, 10, 3000);
    j->alarms[9] = -1;
    // The glide: 20 steps of launch speed falling by 0.5, about 100 px along its direction.
    g().step(25);
    EXPECT_EQ(j->pp, 1);
    EXPECT_NEAR(j->x, 300 + 10 * 20 / 2.0, 12);
    const double x = j->x;
    double low = j->y, high = j->y;
    for (int k = 0; k < 70; ++k) {
        g().step();
        low = std::min(low, j->y);
        high = std::max(high, j->y);
    }
    EXPECT_NEAR(j->x, x, 1e-9);          // stopped
    EXPECT_GT(high - low, 10);           // bobbing by sin(atime) a step
    EXPECT_LT(high - low, 25);
}

TEST_F(Orbs, TheStepsBetweenShotsFollowThePaceAndTheFrameRate) {
    // The gap is the delay divided by the countdown speed, rounded up, plus one step: 40 / 0.3
    // gives 134, so 135, and 80 / 10 gives 8, so 9.
    struct Case { double fast, fps; int gap; } cases[] = {
        {1, 60, 135},    // 40 at 0.3 a step
        {1, 35, 41},     // 40 at 1 a step
        {10, 60, 5},     // a fast orb: 40 at 10 a step
        {10, 35, 9},     // 80 at 10 a step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pace " << c.fast << " at " << c.fps << " fps");
        eng::world().destroy_all<o_jj>();
        eng::set_fake_fps(c.fps);
        o_jj& j = orb({});
        j.fast_atk_jj = c.fast;
        j.ptime = 5000;
        std::vector<int> shots;
        for (int n = 0; n < 400 && shots.size() < 3; ++n) {
            // The countdown falls until a shot sets it anew, so a rise across a step marks a shot.
            const double before = j.ptime2;
            g().step();
            if (j.ptime2 > before) shots.push_back(n);
        }
        ASSERT_GE(shots.size(), 2u);
        EXPECT_EQ(shots[1] - shots[0], c.gap);
    }
    eng::set_fake_fps(60);
}

// ---- the king orb --------------------------------------------------------------------------------

TEST_F(Orbs, FourRingsMakeTheKingWhichPullsEveryOtherOrbIn) {
    o_jj& j = orb({});
    // Half size, so that the gold ring's effect of bringing the orb to size 1 can be seen.
    j.size = 0.5;
    o_jj& near = orb({}, 320, 640);
    o_jj& far = orb({kBlue}, 600, 200);
    o_jj* hostile = jj::c_jj_hostile(500, 300, 0, 0, 301);
    hostile->pp = 1;
    // A companion and a turret stay with what they follow.
    o_jj& doll = *c_jj_orb(150, 900, 4, 0, 0, 110);
    doll.pp = 1;
    doll.myid = hero_->id();
    o_jj& turret = *c_jj_orb(400, 900, 2, 0, 0, 1);
    turret.pp = 1;
    const double life = j.ptime;
    // Green comes last because a green ring on an orb holding gold alone turns it into a black
    // hole. The last ring completes the four elements and makes the king, so king_flag is still 0
    // after the first three.
    const int order[] = {kBlue, kGold, kRed, kGreen};
    for (int k = 0; k < 4; ++k) {
        ef_circle* ring = static_cast<ef_circle*>(c_ef_circle(j.x, j.y, 5, eng::c_white));
        ring->type = 11;
        ring->yuansu_type = order[k];
        yuansu_ring_touch(*ring, j);
        EXPECT_EQ(j.yuansu.num(static_cast<std::size_t>(order[k])), 1);
        if (k < 3) {
            EXPECT_EQ(j.image_blend, get_yuansu_color(order[k]));
            EXPECT_EQ(j.king_flag, 0);
        }
        if (order[k] == kGold) {
            EXPECT_EQ(j.size, 1);
        }
        if (k == 2) {
            // Blue and red together: a long delay and a fresh life before it splits.
            EXPECT_EQ(j.ptime2, 202);
            EXPECT_EQ(j.ptime, 302);
        }
        // A second ring of an element it holds changes nothing.
        const double p = j.ptime;
        yuansu_ring_touch(*ring, j);
        EXPECT_EQ(j.ptime, p);
    }
    (void)life;
    EXPECT_EQ(j.king_flag, 1);
    EXPECT_DOUBLE_EQ(j.image_xscale, 1);
    EXPECT_EQ(king_orb(), &j);
    // pp 2 with the king's id in myid is the pulled state. The hostile orb is drawn in as well.
    for (const o_jj* o : std::vector<const o_jj*>{&near, &far, hostile}) {
        EXPECT_EQ(o->pp, 2);
        EXPECT_EQ(o->myid, j.id());
    }
    EXPECT_EQ(doll.myid, hero_->id());
    EXPECT_EQ(doll.pp, 1);
    EXPECT_EQ(turret.myid, -1);
    EXPECT_EQ(turret.pp, 1);

    // A second orb with all four stays ordinary while the king lives.
    o_jj& rival = orb({kGreen, kGold, kBlue}, 100, 300);
    ef_circle* red = static_cast<ef_circle*>(c_ef_circle(rival.x, rival.y, 5, eng::c_white));
    red->type = 11;
    red->yuansu_type = kRed;
    yuansu_ring_touch(*red, rival);
    EXPECT_EQ(rival.king_flag, 0);
    EXPECT_EQ(king_orb(), &j);

    // The pulled ones fly in a tenth of the way a step and are taken in: each one feeds it.
    const double near_id = near.id(), far_id = far.id(), hostile_id = hostile->id();
    const double x0 = far.x;
    g().step();
    // From x 600 towards the king at 300, a tenth of the way is 30 px, so about 570.
    EXPECT_NEAR(far.x, x0 + (j.x - x0) / 10, 1.5);
    ASSERT_TRUE(g().step_until([&] { return !alive(near_id) && !alive(far_id) && !alive(hostile_id); }, 120));
    EXPECT_EQ(j.yuansu.num(4), 3);
    // Every orb taken in adds 0.05 to the scale: 1 + 3 * 0.05. The rival, made after the pull, is
    // not among the three.
    EXPECT_NEAR(j.image_xscale, 1.15, 1e-9);
}

TEST_F(Orbs, APulledOrbIsTakenInOnceItsEdgeIsThirtyPixelsFromTheKings) {
    // The king at scale 1 and an orb at 0.5: their round shapes reach 36 and 18 px.
    struct Case { double gap; bool taken; } cases[] = {
        {90, true},     // 81 after its first tenth of the way: 27 px edge to edge
        {100, false},   // 90: 36 px
        {400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        eng::world().destroy_all<o_jj>();
        o_jj& k = king(300, 600);
        k.ptime2 = 1e6;
        o_jj& j = orb({}, 300 + c.gap, 600);
        // Puts the orb into the pulled state by hand; a single call of jj_orb_pull then makes one
        // move and one distance check, which keeps the other effects of a world step out of the
        // measurement.
        j.pp = 2;
        j.myid = k.id();
        j.atime = 0;
        const double id = j.id();
        jj_orb_pull(j);
        EXPECT_EQ(alive(id), !c.taken);
        EXPECT_EQ(k.yuansu.num(4), c.taken ? 1 : 0);
    }
}

TEST_F(Orbs, TheElementRingTurnsAGoldOnlyOrbIntoABlackHoleUnderGreen) {
    // Gold must be the sole element and the ring green. The other pairings here just stamp the
    // ring's element on the orb, and the orb lives on. The hole takes over the orb's place and
    // size, here 0.8.
    struct Case { std::initializer_list<int> elements; int ring; bool hole; } cases[] = {
        {{kGold}, kGreen, true},
        {{kGold}, kBlue, false},
        {{kGold, kBlue}, kGreen, false},
        {{}, kGreen, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ring);
        eng::world().destroy_all<ef_blackhole>();
        o_jj& j = orb(c.elements);
        j.size = 0.8;
        ef_circle* ring = static_cast<ef_circle*>(c_ef_circle(j.x, j.y, 5, eng::c_white));
        ring->type = 11;
        ring->yuansu_type = c.ring;
        const double id = j.id();
        yuansu_ring_touch(*ring, j);
        EXPECT_EQ(g().count<ef_blackhole>(), c.hole ? 1 : 0);
        EXPECT_EQ(alive(id), !c.hole);
        if (c.hole) {
            const ef_blackhole* h = g().first<ef_blackhole>();
            EXPECT_DOUBLE_EQ(h->x, 300);
            EXPECT_DOUBLE_EQ(h->size, 0.8);
        } else {
            EXPECT_EQ(j.yuansu.num(static_cast<std::size_t>(c.ring)), 1);
            eng::instance_destroy(j);
        }
    }
}

TEST_F(Orbs, ARingSweepingOverAnOrbInTheDuelStampsItsElement) {
    o_jj& j = orb({});
    j.ptime2 = 1e6;
    ef_circle* ring = static_cast<ef_circle*>(c_ef_circle(j.x, j.y, 5, get_yuansu_color(kBlue)));
    ring->type = 11;
    ring->yuansu_type = kBlue;
    // No direct call to yuansu_ring_touch here: stepping the world has to find the contact between
    // ring and orb.
    g().step(2);
    EXPECT_EQ(j.yuansu.num(kBlue), 1);
    EXPECT_EQ(j.image_blend, get_yuansu_color(kBlue));
}

TEST_F(Orbs, TheKingShrinksWithEachShotUnlessAChargeIsLeftAndDiesAtNothing) {
    o_jj& k = king();
    const double id = k.id();
    // Charges first: each spares one shrink.
    k.yuansu.set(6, 2);
    // Slot 6 of yuansu holds the charges. Two shots use up both and leave the scale at 1; the
    // third has none to spend and takes 0.02 off, giving 0.98.
    for (int n = 0; n < 2; ++n) {
        const o_bu* b = s_o_jj_fire(k, k.gunid);
        ASSERT_NE(b, nullptr);
        EXPECT_DOUBLE_EQ(k.image_xscale, 1);
    }
    EXPECT_EQ(k.yuansu.num(6), 0);
    const std::set<double> kinds{4, 6, 8, 9};
    const o_bu* b = s_o_jj_fire(k, k.gunid);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(k.image_xscale, 0.98, 1e-9);
    // The shot renews the king's life to 9000, so while it keeps firing it is worn away by
    // shrinking rather than by age.
    EXPECT_EQ(k.ptime, 9000);
    EXPECT_EQ(k.ptime2, 10);
    EXPECT_EQ(b->lineshot.num(0), 1);
    EXPECT_EQ(b->rsp, 35);
    EXPECT_TRUE(kinds.count(b->type));
    EXPECT_DOUBLE_EQ(b->image_xscale, 0.2);
    // Worn down to nothing, the next shot is its last.
    k.image_xscale = k.image_yscale = 0.04;
    // 0.04 falls to 0.02 and then to 0, and a king at 0 is still alive. The end comes with the
    // following shot, which destroys it.
    s_o_jj_fire(k, k.gunid);
    s_o_jj_fire(k, k.gunid);
    EXPECT_TRUE(alive(id));
    EXPECT_NEAR(k.image_xscale, 0, 1e-9);
    s_o_jj_fire(k, k.gunid);
    EXPECT_FALSE(alive(id));
}

TEST_F(Orbs, AnOrbFiresOnlyAtAnOpponentItMayHitAndTheKingOnlyAtOneItCanHurt) {
    // An ordinary orb fires at a shielded opponent but not at a dying one. The king also holds
    // back for wudi, for boss_wudi and for an opponent whose pp is not yet 1. jj_stop holds both.
    struct Case {
        const char* name;
        bool king;
        double wudi, boss_wudi, pp, die, hold;
        bool fires;
    } cases[] = {
        {"orb, opponent fighting", false, 0, 0, 1, 0, 0, true},
        {"orb, opponent shielded", false, 50, 3, 1, 0, 0, true},
        {"orb, opponent dying", false, 0, 0, 1, 1, 0, false},
        {"orb, fire held", false, 0, 0, 1, 0, 1, false},
        {"king, opponent fighting", true, 0, 0, 1, 0, 0, true},
        {"king, opponent invulnerable", true, 50, 0, 1, 0, 0, false},
        {"king, boss guard up", true, 0, 3, 1, 0, 0, false},
        {"king, opponent arriving", true, 0, 0, 0, 0, 0, false},
        {"king, fire held", true, 0, 0, 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::world().destroy_all<o_jj>();
        eng::world().destroy_all<o_bu>();
        o_jj& j = c.king ? king() : orb({});
        // Due at once, so a missing shot comes from the rules on the opponent and not from the
        // countdown.
        j.ptime2 = 0;
        foe().wudi = c.wudi;
        foe().boss_wudi = c.boss_wudi;
        foe().pp = c.pp;
        foe().die = c.die;
        sys_->jj_stop = c.hold;
        jj_orb_fire(j);
        EXPECT_EQ(g().count<o_bu>() > 0, c.fires);
        // One that cannot fire tries again: its countdown stays due.
        if (!c.fires) {
            EXPECT_LE(j.ptime2, 0);
        }
    }
    foe().wudi = foe().boss_wudi = foe().die = 0;
    foe().pp = 1;
    sys_->jj_stop = 0;
}

TEST_F(Orbs, AKingWhoseShotFallsDueWhileItsReleaseIsArmedSplitsLikeAnyFourElementOrb) {
    o_jj& k = king();
    // Arming sets alarm 4 to 60 steps. A shot in that time falls under the split rule, so the king
    // is lost and three orbs take its place.
    king_arm_and_pull(kGreen, true);
    EXPECT_EQ(k.alarms[4], 60);
    const double id = k.id();
    ASSERT_NE(s_o_jj_fire(k, k.gunid), nullptr);
    EXPECT_FALSE(alive(id));
    EXPECT_EQ(orbs().size(), 3u);
}

TEST_F(Orbs, EachReleaseGivesWhatItsElementGives) {
    struct Case {
        int element;
        double absorbed;
        const char* name;
    } cases[] = {
        {kGreen, 2, "green: five charges an orb"},
        {kGold, 100, "gold: a long shield"},
        {kGold, 1, "gold: a short shield"},
        {kBlue, 4, "blue: a heal"},
        {kRed, 5, "red: the opponent's ammunition"},
        {kRed, 0, "nothing absorbed: nothing released"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::world().destroy_all<o_jj>();
        o_jj& k = king();
        king_arm_and_pull(c.element, true);
        EXPECT_EQ(k.yuansu.num(4), 0);
        // Arming cleared the count in slot 4, so the number absorbed has to be written after it;
        // set earlier, it would be lost.
        k.yuansu.set(4, c.absorbed);
        hero_->wudi = 0;
        // Floor 250 and 10 life: the heal there is 3 for every orb absorbed, so 4 orbs give 12.
        set_v2s(1, 250);
        set_v2s(2, 10);
        foe().gunnum = 7;
        g().step(61);
        switch (c.element) {
            case kGreen: EXPECT_EQ(k.yuansu.num(6), 10); break;
            case kGold: EXPECT_NEAR(hero_->wudi, (1 - 100 / (100 + c.absorbed)) * 600 + 60, 3); break;   // ticking since
            case kBlue: EXPECT_EQ(get_v2s(2), 10 + 4 * 3); break;
            case kRed: EXPECT_EQ(foe().gunnum, c.absorbed > 0 ? 0 : 7); break;
        }
        // The count stays until the next use of the skill.
        EXPECT_EQ(k.yuansu.num(4), c.absorbed);
    }
}

TEST_F(Orbs, AGoldReleaseShieldsTheHeroByTheCountAbsorbed) {
    // The shield is (1 - 100 / (100 + n)) * 600 + 60 steps: n = 100 gives 0.5 * 600 + 60 = 360, n
    // = 1 gives 5.94 + 60. However many orbs go in, it stays below 660.
    struct Case { double n, steps; } cases[] = {{100, 360}, {1, 65.94}};
    for (const Case& c : cases) {
        eng::world().destroy_all<o_jj>();
        o_jj& k = king();
        king_arm_and_pull(kGold, true);
        k.yuansu.set(4, c.n);
        // The alarm is switched off and the release called directly, so no shield steps tick away
        // before the reading and the tolerance can be 0.01.
        k.alarms[4] = -1;
        jj_orb_release(k);
        EXPECT_NEAR(hero_->wudi, c.steps, 0.01) << c.n;
    }
}

TEST_F(Orbs, AReleaseDueDuringAPauseWaitsAndHappensOnceAfterIt) {
    o_jj& k = king();
    king_arm_and_pull(kGreen, true);
    k.yuansu.set(4, 1);
    // 55 steps before the pause and 3 after it make 58, short of the 60 on the alarm. The alarm
    // therefore runs out during the pause, and the release waits for the game to move again. The
    // last 60 steps show that it does not come twice.
    g().step(55);
    global.GAME_SPEED = 0;
    g().step(40);
    EXPECT_EQ(k.yuansu.num(6), 0);
    global.GAME_SPEED = 1;
    g().step(3);
    EXPECT_EQ(k.yuansu.num(6), 5);
    g().step(60);
    EXPECT_EQ(k.yuansu.num(6), 5);
}

TEST_F(Orbs, APulledOrbWhoseKingIsGoneFadesWhereItIs) {
    o_jj& k = king();
    o_jj& j = orb({}, 650, 200);
    king_arm_and_pull(kGreen, false);
    ASSERT_EQ(j.pp, 2);
    eng::instance_destroy(k);
    g().step();
    // The abandoned orb returns to pp 1 with its life at -1, so it shrinks away in place instead
    // of living on as an ordinary orb.
    EXPECT_EQ(j.pp, 1);
    EXPECT_EQ(j.ptime, -1);
    EXPECT_GT(steps_to_end(j.id(), 200), 0);
}

TEST_F(Orbs, WhenTheKingEndsForHeroSixItPaysEnergyAndHeals) {
    global.g_hero = 6;
    hero_->ability = eng::GArray{0, 0, 0, 0, 0, 0, 100, 1};   // talents 6 and 7
    sys_->ac_flag_count = eng::GArray{0, 0, 0, 0, 0, 0, 9};
    set_v2s(2, 10);
    o_jj& k = king();
    k.energy = 50;
    bool paid = false;
    // The payment is not certain for every king, so up to 20 are made and destroyed, with the
    // energy set back to 0 before each, until one pays.
    for (int n = 0; n < 20 && !paid; ++n) {
        o_jj& again = n == 0 ? k : king();
        again.energy = 50;
        sys_->hero_energy.set(0, 0);
        eng::instance_destroy(again);
        EXPECT_LE(sys_->hero_energy.num(0), 100);
        paid = sys_->hero_energy.num(0) > 0;
    }
    EXPECT_TRUE(paid);
    EXPECT_EQ(sys_->ac_flag_count.num(6), 0);
    EXPECT_GT(get_v2s(2), 10);
}

// ---- hits and pulls ------------------------------------------------------------------------

TEST_F(Orbs, AnOrbHitByAnEnemyBulletExpiresEatsItAndAFastOneLeavesARing) {
    struct Case { const char* name; double fast, special; bool eaten; int rings; } cases[] = {
        {"ordinary orb", 1, 0, true, 0},
        {"fast orb", 10, 0, true, 1},
        {"special bullet flies on", 1, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::world().destroy_all<ef_circle>();
        o_jj& j = orb({});
        j.fast_atk_jj = c.fast;
        j.ptime2 = 1e6;
        ob_bu2& b = enemy_bullet(j.x, j.y);
        b.sp_cc_flag = c.special;
        const double bid = b.id();
        // The hit ends the orb in all three cases by bringing ptime to 0; whether the bullet is
        // eaten depends on its sp_cc_flag.
        jj_orb_hit(j, b);
        EXPECT_EQ(j.ptime, 0);
        EXPECT_EQ(alive(bid), !c.eaten);
        int rings = 0;
        eng::with<ef_circle>([&](ef_circle& r) {
            if (r.type == 1 && r.all_flag == 1 && r.supercc == 1) {
                ++rings;
                EXPECT_EQ(r.image_blend, eng::make_colour_rgb(247, 115, 255));
                EXPECT_DOUBLE_EQ(r.size, 0.5);
            }
        });
        EXPECT_EQ(rings, c.rings);
        if (alive(bid)) eng::instance_destroy(b);
        eng::instance_destroy(j);
    }
}

TEST_F(Orbs, TreasureTwentyTwoSplitsAnOrbThatAteABulletKeepingItsPace) {
    give(22, 50);
    int splits = 0;
    // Splitting is a matter of chance, so 20 hits are tried with 50 copies held, and more than 10
    // splits are required.
    for (int n = 0; n < 20; ++n) {
        eng::world().destroy_all<o_jj>();
        o_jj& j = orb({});
        j.fast_atk_jj = 10;
        ob_bu2& b = enemy_bullet(j.x, j.y);
        jj_orb_hit(j, b);
        for (const o_jj* o : orbs()) {
            if (o == &j) continue;
            ++splits;
            EXPECT_EQ(o->fast_atk_jj, 10);
            EXPECT_EQ(o->ptime, 301);
        }
    }
    EXPECT_GT(splits, 10);
    // Not for special bullets, and not with a hundred orbs about.
    eng::world().destroy_all<o_jj>();
    o_jj& j = orb({});
    ob_bu2& special = enemy_bullet(j.x, j.y);
    special.sp_cc_flag = 1;
    jj_orb_hit(j, special);
    EXPECT_EQ(orbs().size(), 1u);
    // The orb hit above is still in the list with its life at 0, so with 99 more and the last one
    // there are 101; a split would show as 102.
    for (int k = 0; k < 99; ++k) orb({}, 100 + k, 200);
    o_jj& last = orb({});
    jj_orb_hit(last, enemy_bullet(last.x, last.y));
    EXPECT_EQ(orbs().size(), 101u);
}

TEST_F(Orbs, ACollectorBulletSwallowsOrbsAndGrows) {
    o_bu* b = fire_bu(nullptr, 400, 500);
    b->alarms[1] = -1;
    b->pp = 1;
    b->rsp = 0;
    b->speed = 0;
    b->image_xscale = b->image_yscale = 1;
    const double hits = b->atk_times;
    std::vector<double> ids;
    for (int k = 0; k < 3; ++k) {
        o_jj& j = orb({}, 150 + 50 * k, 300);
        // pp 3 is the pull towards a bullet, with the bullet's id in myid, where pp 2 leads to a
        // king.
        j.pp = 3;
        j.myid = b->id();
        ids.push_back(j.id());
    }
    ASSERT_TRUE(g().step_until([&] {
        return std::none_of(ids.begin(), ids.end(), [&](double id) { return alive(id); });
    }, 120));
    // Each orb taken in adds 2 to atk_times and 0.2 to the scale: three orbs give 6 and 1.6.
    EXPECT_EQ(b->atk_times, hits + 6);
    EXPECT_NEAR(b->image_xscale, 1.6, 1e-9);

    // A collector that vanishes leaves the rest to fade where they are.
    o_jj& j = orb({}, 100, 200);
    j.pp = 3;
    j.myid = b->id();
    eng::instance_destroy(*b);
    g().step();
    EXPECT_EQ(j.pp, 1);
    EXPECT_EQ(j.myid, -1);
    EXPECT_GT(steps_to_end(j.id(), 200), 0);
}

// ---- the dark ball -------------------------------------------------------------------------------

TEST_F(Orbs, ADarkBallFiresItsInvisibleShotsAsItShrinksToTwoThenFades) {
    o_jj* d = c_jj_orb(300, 600, 9, 90, 7, 999);
    d->dark_flag = 1;
    d->size = 3;
    d->image_blend = eng::make_colour_rgb(146, 2, 255);
    d->gunid = 1;
    const double id = d->id();
    std::set<double> seen;
    int shots = 0;
    bool drawn = false;
    for (int n = 0; n < 3000 && alive(id); ++n) {
        g().step();
        for (const eng::DrawCall& c : g().drawn()) drawn = drawn || c.sprite_name == "spr_projectile";
        eng::with<o_bu>([&](o_bu& b) {
            // A bullet can live on over several steps, so its id is remembered to count it once.
            if (seen.count(b.id())) return;
            seen.insert(b.id());
            ++shots;
            EXPECT_EQ(b.image_alpha, 0);
            EXPECT_EQ(b.sp_cc_flag, 1);
            EXPECT_EQ(b.ptype, 1);
            EXPECT_DOUBLE_EQ(b.image_xscale, 0.5);
        });
    }
    EXPECT_FALSE(alive(id));
    // One shot at every tenth from 3.0 down to 2.0, both ends included, makes 11.
    EXPECT_EQ(shots, 11);   // (3 - 2) / 0.1 + 1
    EXPECT_TRUE(drawn);
}

TEST_F(Orbs, TheHerosEvolvedChargeReleasesFastOrbsAndADarkBall) {
    // Gun 37 in hand and marked as evolved, with a charge of 300 and alarm 3 set, is the state in
    // which the burst gives its orbs and the dark ball. The burst spends the charge, as max_xuli
    // shows below.
    global.g_gunid = 37;
    sys_->gunevo.set(37, 1);
    hero_->max_xuli = 300;
    hero_->alarms[3] = 1;
    stage_burst(*hero_);
    int fast = 0;
    const o_jj* ball = nullptr;
    eng::with<o_jj>([&](o_jj& j) {
        if (j.type == 0) {
            ++fast;
            EXPECT_EQ(j.fast_atk_jj, 10);
            EXPECT_EQ(j.ptime, 601);
            EXPECT_EQ(j.image_blend, eng::make_colour_rgb(146, 2, 255));
        }
        if (j.type == 9) ball = &j;
    });
    EXPECT_EQ(fast, 3);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->dark_flag, 1);
    EXPECT_DOUBLE_EQ(ball->size, 5);
    EXPECT_EQ(ball->ptime, 999);
    EXPECT_EQ(ball->spp, 7);
    EXPECT_EQ(hero_->max_xuli, 0);
    // It grows in from nothing to its size before it turns active.
    const double id = ball->id();
    // The ball is looked up by id on every step, because a kept pointer would dangle if it ended
    // early.
    ASSERT_TRUE(g().step_until([&] { const o_jj* b = eng::find<o_jj>(id); return b && b->pp == 1; }, 60));
    const o_jj* grown = eng::find<o_jj>(id);
    EXPECT_DOUBLE_EQ(grown->image_xscale, 5);
}

// ---- where orbs come from, and their end -----------------------------------------------------

TEST_F(Orbs, OrbsFromEveryMakerLiveTheirLifeAndEnd) {
    struct Case {
        const char* name;
        std::function<void()> make;
        std::size_t low, high;   // orbs made
        double life, slow, fast; // ptime at birth and launch speed range
    } cases[] = {
        {"treasure 38: a new gun and a burst", [&] { give(38, 1); s_item_do(*hero_, 38); }, 10, 20, 301, 12, 22},
        {"treasure 74 without a gun spirit", [&] {
             give(74, 1);
             s_item_do(*hero_, 74);
         }, 1, 100, 301, 8, 13},
        {"a bullet of treasure 22's", [&] {
             give(22, 99);
             // This orb merely serves as the source. It is destroyed before the count, so orbs()
             // finds just the new ones.
             o_jj& j = orb({});
             for (int k = 0; k < 20; ++k) s_item_do(j, 22);
             eng::instance_destroy(j);
         }, 1, 20, 301, 4, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::world().destroy_all<o_jj>();
        eng::world().destroy_all<o_bu>();
        c.make();
        std::vector<o_jj*> made = orbs();
        ASSERT_GE(made.size(), c.low);
        ASSERT_LE(made.size(), c.high);
        std::vector<double> ids;
        for (const o_jj* o : made) {
            EXPECT_EQ(o->ptime, c.life);
            EXPECT_GE(o->spp, c.slow);
            // The fastest launch decides the wait below: speed 22 falling by 0.5 a step needs 44
            // steps to stop, the 44 in the total. The shrink of 0.8 at 0.02 a step takes 40, one
            // less than the 41 allowed.
            EXPECT_LE(o->spp, c.fast);
            ids.push_back(o->id());
        }
        // Their life runs out, they shrink away: none outlives its glide in (at most 44
        // steps), its 301 steps and its shrink from a pulse (0.8 at 0.02 a step).
        g().step(44 + 301 + 41);
        for (double id : ids) {
            const o_jj* o = eng::find<o_jj>(id);
            EXPECT_EQ(o, nullptr) << (o ? o->ptime : 0) << " " << (o ? o->image_xscale : 0) << " " << (o ? o->pp : 0);
        }
    }
}

TEST_F(Orbs, TheMedalOrbsOfASkillLiveAHundredAndFiftyOneSteps) {
    struct Case { double medal, spent; std::size_t made; } cases[] = {
        {0, 100, 0},    // no medal effect
        {3, 100, 3},    // energy spent above any roll of 0-99
        {3, 0, 0},      // nothing spent: never above the roll
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.medal);
        eng::world().destroy_all<o_jj>();
        // Slot 86 holds the number of orbs the medal gives. They appear when the energy spent is
        // above a roll of 0 to 99, so 100 is sure to succeed and 0 cannot, which takes chance out
        // of the test.
        sys_->cab.set(86, c.medal);
        sp_do(*hero_, 0, c.spent);
        const std::vector<o_jj*> made = orbs();
        ASSERT_EQ(made.size(), c.made);
        for (const o_jj* o : made) {
            EXPECT_EQ(o->ptime, 151);
            EXPECT_GE(o->spp, 5);
            EXPECT_LE(o->spp, 10);
            EXPECT_EQ(o->x, hero_->x);
        }
    }
}

TEST_F(Orbs, OrbsAndTheKingOrbAreDrawnInTheirColours) {
    o_jj& j = orb({kBlue});
    j.image_blend = get_yuansu_color(kBlue);
    j.ptime2 = 1e6;
    o_jj& k = king(500, 300);
    k.ptime2 = 1e6;
    g().step();
    bool blue = false, king_drawn = false;
    for (const eng::DrawCall& c : g().drawn()) {
        if (c.sprite_name != "spr_jj") continue;
        blue = blue || c.colour == get_yuansu_color(kBlue);
        king_drawn = king_drawn || (std::fabs(c.x - k.x) < 1 && c.xscale >= 1);
    }
    EXPECT_TRUE(blue);
    EXPECT_TRUE(king_drawn);
    // Its four elements circle it, one glow of each colour.
    std::set<int> glows;
    // Glows are gathered as a set of colours within 60 px of the king, so order and repeats do not
    // matter.
    for (const eng::DrawCall& c : g().drawn())
        if (c.sprite_name == "spr_projectile" && std::hypot(c.x - k.x, c.y - k.y) < 60) glows.insert(c.colour);
    for (int e = 0; e < 4; ++e) EXPECT_TRUE(glows.count(get_yuansu_color(e))) << e;
}

// Elements are matched by exact value: 1.5 is no element, and NAN, which equals nothing, must come
// out white too.
TEST(OrbColours, EachElementHasItsColourAndEverythingElseIsWhite) {
    struct Case { double e; int colour; } cases[] = {
        {0, eng::make_colour_rgb(21, 205, 81)},   {1, eng::make_colour_rgb(232, 200, 104)},
        {2, eng::make_colour_rgb(51, 167, 247)},  {3, eng::make_colour_rgb(255, 95, 90)},
        {4, eng::c_white},  {-1, eng::c_white}, {1.5, eng::c_white}, {NAN, eng::c_white},
    };
    for (const Case& c : cases) EXPECT_EQ(get_yuansu_color(c.e), c.colour) << c.e;
}

}  // namespace
}  // namespace game::testing
