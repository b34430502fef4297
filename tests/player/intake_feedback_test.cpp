// What the hero shows while the hit intake runs: the sparks of a shock, and the rings of the
// dodges that keep every enemy bullet off it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/markup.h"
#include "core/run_values.h"
#include "duel_fixture.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/gfx/particles.h"
#include "engine/input/keys.h"
#include "guns/enemy_fire.h"
#include "objects/ef_circle.h"
#include "objects/ob_bu2.h"
#include "objects/system.h"
#include "tests/support/particles_of.h"
#include "tests/support/shots.h"

using namespace game;
using game::testing::Duel;

namespace {

int electric_sparks() {
    int n = 0;
    for (const eng::PartView& v : eng::part_particles_view(parts()._p_OBJ)) n += v.type == parts()._p_electric ? 1 : 0;
    return n;
}

// Rings of `colour` made on the hero's centre and still alive.
int rings_on(const player& p, int colour) {
    int n = 0;
    eng::with<ef_circle>([&](ef_circle& r) {
        if (r.type == 0 && static_cast<int>(r.image_blend) == colour && std::hypot(r.x - p.x, r.y - (p.y + p.digy)) < 30) ++n;
    });
    return n;
}

// Rings of `colour` the last frame drew.
int rings_drawn(GameHarness& g, int colour) {
    const int ring = sprite_of("spr_circle_fx");
    int n = 0;
    for (const eng::DrawCall& c : g.drawn()) n += c.sprite == ring && c.colour == colour ? 1 : 0;
    return n;
}

class IntakeFeedback : public Duel {
protected:
    // A quiet duel with no enemy bullet in the air, the hero with health to spare.
    player& ready() {
        player& p = quiet_duel(1000);
        g().world().destroy_all<ob_bu2>();
        return p;
    }
    // An armed bullet of `kind` sitting on the hero's centre, taken at the next step.
    ob_bu2& on_hero(const player& p, double kind) {
        ob_bu2* b = eng::instance_create<ob_bu2>(p.x, p.y + p.digy);
        b->alarms[1] = -1;
        b->pp = b->hit_flag = 1;
        b->rsp = 0;
        b->atk = 1;
        b->type = kind;
        return *b;
    }
};

TEST_F(IntakeFeedback, AShockSparksOnTheHeroEveryThirtyStepsAndWhenItCancelsInvincibility) {
    player& p = ready();
    // An electric orb of the opponent's reaches the hero and shocks it.
    enemy& e = *g().first<enemy>();
    eng::Instance* orb = fire_e(e, 241);
    ASSERT_NE(orb, nullptr);
    // As the lord's reload cycle does, the orb is aimed at the hero's centre.
    orb->direction = fx::point_direction(orb->x, orb->y, p.x, p.y + p.digy);
    ASSERT_TRUE(g().step_until([&] { return p.electric > 0; }, 200));
    ASSERT_EQ(p.electric, 600);

    // Sparks come on the steps that bring the countdown to a multiple of 30, and only then.
    for (double at : {599.0, 570.0}) {
        ASSERT_TRUE(g().step_until([&] { return p.electric == at + 1; }, 60));
        const int before = electric_sparks();
        g().step();
        const int made = electric_sparks() - before;
        if (at == 570) {
            EXPECT_EQ(made, 5);
            for (const eng::PartView& v : eng::part_particles_view(parts()._p_OBJ)) {
                if (v.type != parts()._p_electric || v.age > 0) continue;
                EXPECT_LT(std::fabs(v.x - p.x), 40);
                EXPECT_LT(std::fabs(v.y - (p.y + p.digy)), 70);
            }
        } else {
            EXPECT_EQ(made, 0);
        }
    }

    // Invincibility meets the shock: it is cancelled, with five sparks of its own.
    ASSERT_TRUE(g().step_until([&] { return p.electric == 560; }, 60));
    p.wudi = 40;
    const int before = electric_sparks();
    g().step();
    EXPECT_EQ(p.wudi, 0);
    EXPECT_EQ(electric_sparks() - before, 5);
}

struct RingCase {
    const char* name;
    int colour;
    const char* picture;
};


TEST_F(IntakeFeedback, EachDodgeThatHoldsWearsItsRingAndTheDodgeEndsWithIt) {
    const int shield = eng::make_colour_rgb(106, 206, 255), rising = eng::make_colour_rgb(247, 115, 255),
              rush = eng::make_colour_rgb(0, 255, 0);
    const RingCase cases[] = {{"dodge shield", shield, "dodge_ring_shield.png"},
                              {"rising jump with treasure 37", rising, "dodge_ring_rising.png"},
                              {"fast walk with treasure 92", rush, "dodge_ring_rush.png"}};
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_.reset();
        global = Globals{};
        player& p = ready();
        g().world().create<game::testing::dusk_backdrop>(0, 0);
        if (c.colour == shield) {
            p.getavoid = 12;   // as the pet's dodge skill hands it over
        } else if (c.colour == rising) {
            p.db_item.set(37, 1);
            g().tap(600, 700);   // the jump half
            ASSERT_LT(p.rvsp, 0);
        } else {
            // The lord fight's walk, sped up by treasure 2, under the walking key.
            p.db_item.set(92, 1);
            p.db_item.set(2, 1);
            p.boss_time = 1;
            p.move_type = 1;
            g().press_key(eng::keys::letter('X'));
            ASSERT_TRUE(g().step_until([&] { return std::fabs(p.ahsp) > 6; }, 60));
        }
        g().step(3);
        EXPECT_GE(rings_on(p, c.colour), 1);
        EXPECT_GE(rings_drawn(g(), c.colour), 1);
        EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path(c.picture)));
        for (int other : {shield, rising, rush}) {
            if (other == c.colour) continue;
            EXPECT_EQ(rings_on(p, other), 0);
        }
        // The dodge holds: an enemy bullet on the hero's centre is not even tested.
        ob_bu2* b = eng::instance_create<ob_bu2>(p.x, p.y + p.digy);
        b->alarms[1] = -1;
        b->pp = b->hit_flag = 1;
        b->rsp = 0;
        b->atk = 5;
        g().step();
        EXPECT_EQ(get_v2s(2), 1000);
        EXPECT_TRUE(b->alive());
        if (c.colour == shield) {
            // Once the shield runs out no new ring comes, and the old ones fade away.
            eng::instance_destroy(*b);
            ASSERT_TRUE(g().step_until([&] { return p.getavoid <= 0; }, 30));
            g().step(10);
            EXPECT_EQ(rings_on(p, shield), 0);
        }
        if (c.colour == rush) g().release_key(eng::keys::letter('X'));
    }
}

TEST_F(IntakeFeedback, ASpentImmunityChargePuffsFurOffTheHero) {
    player& p = ready();
    g().world().create<game::testing::dusk_backdrop>(0, 0);
    p.getimmune = 1;
    // A plain shot of the opponent's, aimed at the hero's centre.
    enemy& e = *g().first<enemy>();
    const double hx = p.x, hy = p.y + p.digy;
    ob_bu2* b = fire_bu_e(e.x, e.y + e.digy, fx::point_direction(e.x, e.y + e.digy, hx, hy));
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(particles_of(parts()._p_OBJ, parts().p_bonus_maoqiu).empty());
    ASSERT_TRUE(g().step_until([&] { return p.getimmune == 0; }, 200));
    EXPECT_EQ(get_v2s(2), 1000) << "the charge took the hit";
    const auto fur = particles_of(parts()._p_OBJ, parts().p_bonus_maoqiu);
    ASSERT_EQ(fur.size(), 6u);
    for (const eng::PartView& f : fur) {
        EXPECT_LT(std::fabs(f.x - hx), 20);
        EXPECT_LT(std::fabs(f.y - hy), 20);
    }
    g().step();
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("immunity_fur_hero.png")));
}

struct HealCase {
    double kind, per_hard;
    bool boss;
};

// The opponent's drinking kinds: the heal rides a green orb from the hero to it, and a boss's
// panel shows the new HP at once.
TEST_F(IntakeFeedback, AHealingKindSendsAGreenOrbFromTheHeroAndRefreshesABossPanel) {
    const HealCase cases[] = {{48, 1000, true}, {48, 1000, false}, {106, 2000, true},
                              {107, 2000, true}, {108, 2000, true}, {109, 2000, true}};
    for (const HealCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << (c.boss ? ", boss" : ""));
        g_.reset();
        global = Globals{};
        player& p = ready();
        game::system& run = *g().world().create<game::system>(0, 0);
        enemy& e = *g().first<enemy>();
        e.boss = c.boss ? 12 : 0;   // a boss whose trait only doubled its set-up HP
        e.boss_hard = 2;
        e.hpmax = 100000;
        e.hp = 1000;
        run.bosshp = -1;
        on_hero(p, c.kind);
        const double hx = p.x, hy = p.y + p.digy;
        g().step();
        const double healed = 2000 + 2 * c.per_hard;
        ASSERT_EQ(e.hp, 1000 + healed);
        ef_to_point* orb = nullptr;
        int orbs = 0;
        eng::with<ef_to_point>([&](ef_to_point& o) {
            if (o.myid == e.id()) orb = &o, ++orbs;
        });
        ASSERT_EQ(orbs, 1);
        EXPECT_EQ(orb->image_blend, s_get_color(1));
        EXPECT_EQ(orb->num, healed);
        EXPECT_LT(fx::point_distance(orb->x, orb->y, hx, hy), 5) << "it starts at the hero";
        EXPECT_EQ(run.bosshp, c.boss ? e.hp : -1);
        ASSERT_TRUE(g().step_until([&] { return !eng::exists<ef_to_point>(); }, 300)) << "and reaches the opponent";
    }
}

}  // namespace
