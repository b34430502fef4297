// The guards a trait boss brings into a running duel: the shield rings of trait 20, the orbit
// guards of trait 32, the guard orbs of its awakening and the attack orbs of trait 39. Which
// of the hero's bullets they take, how they grow in, and when the attack orbs fire.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/boss_awakenings.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "guns/fire.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/shots.h"

using namespace game;
using game::testing::EnemyTest;

namespace {

std::string guards_shot(double kind) {
    return shot_path("guards_" + std::to_string(static_cast<int>(kind)) + ".png");
}

class GuardDuel : public EnemyTest {
protected:
    // The boss of floor 5 with `trait`, fighting and silent; `awake` a trait its revive gave.
    enemy& boss_with(double trait, double awake = 0) {
        start_run(0);
        EXPECT_TRUE(g().step_until([&] { return hero()->pp == 1; }, 200));
        run()->bossline.set(1, trait);
        enemy& e = next_foe(4);
        until_fighting(e);
        EXPECT_EQ(e.boss, trait);
        set_v2s(2, 1e6);
        e.hp = e.hpmax = 1e9;
        e.guntimesp = 0;
        e.guntime = 0;
        if (awake > 0) {
            e.boss2 = awake;
            awake_boss_give(e);   // the revive gives the first trait, then the second
            EXPECT_EQ(awake_boss_give(e), awake);
        }
        return e;
    }
    std::vector<ef_circle*> of(double kind) {
        std::vector<ef_circle*> out;
        eng::with<ef_circle>([&](ef_circle& c) {
            if (c.type == kind && c.pp == 0) out.push_back(&c);
        });
        return out;
    }
    // A still hero bullet on the guard, armed; one step; whether a guard took it. Shields sit
    // on the body, so a shot they let through hits the body: their taking is a charge spent.
    bool takes(ef_circle& c, double line, double special) {
        set_v2s(3, 1);
        o_bu* b = fire_bu(hero(), c.x, c.y);
        b->rsp = 0;
        b->pp = 1;
        b->alarms[1] = -1;
        b->lineshot.set(0, line);
        b->sp_cc_flag = special;
        const double id = b->id(), charges = shield_charges();
        g().step();
        if (c.type == 4) return shield_charges() < charges;
        const bool gone = eng::find<o_bu>(id) == nullptr;
        if (!gone) eng::instance_destroy(*b);
        return gone;
    }
    double shield_charges() {
        double n = 0;
        for (ef_circle* c : of(4)) n += c->sp_flag + 1;
        return n;
    }
};

struct GuardKind {
    const char* what;
    double trait, awake, kind;
};
const GuardKind kGuards[] = {
    {"shield ring", 20, 0, 4},
    {"orbit guard", 32, 0, 6},
    {"guard orb", 12, 32, 30},
};

TEST_F(GuardDuel, GuardsTakeOnlyTheShotsThatPassTheFilter) {
    struct Shot {
        const char* what;
        double line, special, all_flag;
        bool taken;
    } shots[] = {
        {"plain", 0, 0, 0, true},
        {"line shot", 1, 0, 0, false},
        {"special bullet", 0, 1, 0, false},
        {"line shot, guard taking all", 1, 0, 1, true},
        {"special bullet, guard taking all", 0, 1, 1, true},
    };
    for (const GuardKind& k : kGuards) {
        SCOPED_TRACE(k.what);
        TearDown();
        SetUp();
        boss_with(k.trait, k.awake);
        g().step(20);   // grown in
        EXPECT_TRUE(eng::image_save_png(g().shot_frame(), guards_shot(k.kind)));
        for (const Shot& s : shots) {
            SCOPED_TRACE(s.what);
            const std::vector<ef_circle*> guards = of(k.kind);
            ASSERT_FALSE(guards.empty());
            for (ef_circle* c : guards) {
                c->all_flag = s.all_flag;
                if (k.kind == 4) c->sp_flag = 3;   // charges to spend, so the rings stay up
            }
            EXPECT_EQ(takes(*guards.back(), s.line, s.special), s.taken);
        }
    }
}

// Every guard grows in by a tenth of its size a step on the fight clock.
TEST_F(GuardDuel, GuardsGrowInByATenthOfTheirSizeAStep) {
    const GuardKind kinds[] = {kGuards[0], kGuards[1], kGuards[2], {"attack orb", 39, 0, 8}};
    for (const GuardKind& k : kinds) {
        SCOPED_TRACE(k.what);
        TearDown();
        SetUp();
        boss_with(k.trait, k.awake);
        std::vector<ef_circle*> made;
        ASSERT_TRUE(g().step_until([&] { return !(made = of(k.kind)).empty(); }, 100));
        ef_circle& c = *made.front();
        int growing = 0;
        for (int f = 0; f < 12; ++f) {
            const double before = c.image_xscale;
            g().step();
            if (c.image_xscale < c.size - 1e-9) {
                EXPECT_NEAR(c.image_xscale - before, c.size / 10, 1e-9) << "step " << f;
                ++growing;
            }
            EXPECT_LE(c.image_xscale, c.size + 1e-9);
        }
        EXPECT_GT(growing, 2);
        EXPECT_NEAR(c.image_xscale, c.size, 1e-9);
    }
}

// An attack orb counts down whatever its owner does and fires whenever a living hero stands:
// a small shot that bleeds little, with a recoil it grows back from.
TEST_F(GuardDuel, AnAttackOrbFiresAtTheLivingHeroOnly) {
    enemy& e = boss_with(39);
    g().step();
    std::vector<ef_circle*> orbs = of(8);
    ASSERT_EQ(orbs.size(), 3u);
    auto orb_shots = [&] {
        std::vector<ob_bu2*> out;
        eng::with<ob_bu2>([&](ob_bu2& b) {
            if (b.rsp == 7) out.push_back(&b);
        });
        return out;
    };
    for (ef_circle* o : orbs) o->ptime = 100000;
    ef_circle& orb = *orbs[0];
    orb.ptime = 3;
    hero()->die = 1;
    g().step(10);
    EXPECT_TRUE(orb_shots().empty()) << "no shot at a dying hero";
    EXPECT_LE(orb.ptime, 0) << "it kept its shot ready";
    hero()->die = 0;
    g().step();
    const std::vector<ob_bu2*> shots = orb_shots();
    ASSERT_EQ(shots.size(), 1u);
    const ob_bu2& b = *shots[0];
    EXPECT_EQ(b.bln, 1);
    EXPECT_EQ(b.pp, 1) << "armed at once";
    ob_bu2* plain = eng::instance_create<ob_bu2>(0, 0);
    EXPECT_NEAR(b.image_xscale, plain->image_xscale - 0.1, 1e-9);
    EXPECT_NEAR(b.image_yscale, plain->image_yscale - 0.1, 1e-9);
    eng::instance_destroy(*plain);
    EXPECT_LT(orb.image_xscale, 0.05) << "the recoil";
    EXPECT_EQ(orb.ptime, orb.ptime2);
    (void)e;
}

}  // namespace
