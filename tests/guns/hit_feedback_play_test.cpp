// What a shot shows as it lands or is held off, in a running duel with taps on the fire half:
// the fur of the opponent's immunity charge, the flash and stars of a weak point, the smoke of
// a lock-line stack, the stored burn's number under the head, and the rounds a marked shot
// takes for the gun put away.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "bosses/o_weak.h"
#include "core/particle_catalogue.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "engine/gfx/image.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sprite.h"
#include "objects/ef_ani.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "player/jump.h"
#include "tests/run/run_fixture.h"
#include "tests/support/particles_of.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

constexpr int kWeakTint = eng::make_colour_rgb(255, 27, 125);

class HitFeedback : public RunTest {
protected:
    // The run's first duel: the opponent holds its fire and cannot fall, nor can the hero, and
    // `gun` (evolved when asked) is in hand with `ammo`.
    enemy& ready(double gun, double ammo, bool evolved = false) {
        start_duel(0);
        enemy& e = foe();
        e.guntimesp = 0;
        e.guntime = 0;
        e.hp = e.hpmax = 1e7;
        set_v2s(2, 1e6);
        if (evolved) run()->gunevo.set(static_cast<std::size_t>(gun), 1);
        global.g_gunid = gun;
        change_qq_spr(*hero(), gun);
        set_v2s(4, ammo);
        g().world().destroy_all<o_bu>();
        g().world().destroy_all<ob_bu2>();
        return e;
    }
    enemy& foe() { return *g().first<enemy>(); }
    // The tap on the fire half, timed as the sweep crosses (x, y).
    void fire_at(double x, double y) {
        fire_when([&] { return std::pair{x, y}; });
    }
    // The same at a moving point, `each` run before every step.
    void fire_when(const std::function<std::pair<double, double>()>& at, const std::function<void()>& each = {}) {
        player& p = *hero();
        ASSERT_TRUE(g().step_until([&] {
            if (each) each();
            const auto [x, y] = at();
            const double aim = fx::point_direction(p.x, p.y + p.digy, x, y);
            return p.nofire <= 0 && std::fabs(fx::angle_difference(p.shotangle, aim)) < 1.5;
        }, 600));
        g().press(200, 900);
        g().step();
        g().release();
    }
    bool shots_gone(int frames = 200) {
        return g().step_until([&] { return !eng::exists<o_bu>(); }, frames);
    }
};

TEST_F(HitFeedback, AnOpponentsImmunityChargeTakesTheShotInAPuffOfFur) {
    enemy& e = ready(1, 0);
    e.immune_time = 2;
    const double cx = e.x, cy = e.y + e.digy;
    fire_at(cx, cy);
    ASSERT_TRUE(g().step_until([&] { return e.immune_time < 2; }, 120));
    EXPECT_EQ(e.hp, 1e7) << "the charge held the shot off";
    const auto fur = particles_of(parts()._p_OBJ, parts().p_bonus_maoqiu);
    ASSERT_EQ(fur.size(), 6u);
    for (const eng::PartView& f : fur) {
        EXPECT_LT(std::fabs(f.x - cx), 20);
        EXPECT_LT(std::fabs(f.y - cy), 20);
    }
    g().step(2);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("immunity_fur_opponent.png")));
}

TEST_F(HitFeedback, AWeakPointHitFlashesAlongTheBulletAndThrowsTenStarsBack) {
    enemy& e = ready(1, 0);
    // A weak point on the opponent's chest, hittable at any speed.
    o_weak* w = c_weak(e.x, e.y, e.depth - 1, 0, 100000, e.id(), 1e6, 0, 0, e.digy, 0.2);
    w->vaild = 1;
    ASSERT_TRUE(g().step_until([&] { return w->pp == 1; }, 60));
    fire_at(w->x, w->y);
    ASSERT_EQ(g().count<o_bu>(), 1);
    const double dir = g().first<o_bu>()->direction;
    ASSERT_TRUE(g().step_until([&] { return w->hp < 1e6; }, 120));
    const double reach = 0.4 * eng::sprite_get_width(static_cast<int>(w->sprite_index)) * w->image_xscale;

    std::vector<ef_ani*> flashes;
    eng::with<ef_ani>([&](ef_ani& a) {
        if (a.sprite_index == sprite_of("spr_ef_hit2")) flashes.push_back(&a);
    });
    ASSERT_EQ(flashes.size(), 1u);
    const ef_ani& f = *flashes[0];
    EXPECT_EQ(f.image_blend, kWeakTint);
    EXPECT_EQ(f.image_angle, dir);
    EXPECT_GE(f.image_xscale, 1);
    EXPECT_LE(f.image_xscale, 2);
    EXPECT_EQ(f.image_yscale, f.image_xscale);
    EXPECT_LT(fx::point_distance(f.x, f.y, w->x, w->y), reach) << "where the bullet met the point";

    int stars = 0;
    eng::with<obj_point>([&](obj_point& s) {
        if (s.sprite_index != sprite_of("spr_star")) return;
        ++stars;
        EXPECT_EQ(s.image_blend, kWeakTint);
        EXPECT_GE(s.image_xscale, 0.15);
        EXPECT_LE(s.image_xscale, 0.2);
        EXPECT_GE(s.spp, 13);
        EXPECT_LT(s.spp, 43);
        EXPECT_LE(std::fabs(fx::angle_difference(s.direction, 180 + dir - 15)), 35) << "back the way it came";
    });
    EXPECT_EQ(stars, 10);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("weak_point_hit.png")));
}

TEST_F(HitFeedback, ALockLineStackInBulletTimeRaisesSmokeAtTheOpponentsCentre) {
    enemy& e = ready(42, 500, true);
    player& p = *hero();
    ASSERT_TRUE(particles_of(parts()._p_OBJ, parts()._p_death_t).empty());
    // Pull after pull in bullet time until one meets the moving lock height.
    const auto slowed = [&] {
        if (p.supertime <= 0) s_do_supertime(p);
    };
    for (int pull = 0; pull < 60 && e.e_evo_42_count == 0; ++pull) {
        fire_when([&] { return std::pair{e.x, e.lock_y}; }, slowed);
        g().step_until([&] {
            slowed();
            return e.e_evo_42_count > 0 || !eng::exists<o_bu>();
        }, 600);
    }
    ASSERT_EQ(e.e_evo_42_count, 1);
    const auto smoke = particles_of(parts()._p_OBJ, parts()._p_death_t);
    ASSERT_EQ(smoke.size(), 100u);
    for (const eng::PartView& s : smoke) {
        EXPECT_LT(std::fabs(s.x - e.x), 10);
        EXPECT_LT(std::fabs(s.y - (e.y + e.digy)), 10);
    }
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("lock_line_stack.png")));
}

TEST_F(HitFeedback, AStoredBurnBurstsOutInABigRedNumberUnderTheHead) {
    enemy& e = ready(27, 500, true);
    e.must_head_shot = 0;
    fire_at(e.x, e.y + e.digy);
    ASSERT_TRUE(shots_gone());
    ASSERT_GT(e.ffire, 0) << "the fire shot set it burning";
    ASSERT_TRUE(g().step_until([&] { return e.e_evo_27_count > 0; }, 120)) << "a burn tick stored its damage";
    const int red = eng::make_colour_rgb(255, 95, 90);
    const auto burst = [&]() -> ef_num* {
        ef_num* n = nullptr;
        eng::with<ef_num>([&](ef_num& k) {
            if (k.cc == red) n = &k;
        });
        return n;
    };
    ASSERT_EQ(burst(), nullptr);
    fire_at(e.x, e.y + e.digy);
    ASSERT_TRUE(g().step_until([&] { return burst() != nullptr; }, 120));
    const ef_num& n = *burst();
    EXPECT_GT(n.num.num(), 0);
    EXPECT_EQ(n.x, e.x);
    EXPECT_EQ(n.ny, e.y - 20 + e.digy - e.heady + 30) << "30 px below the head point";
    EXPECT_EQ(n.size, 1.2);
    g().step(3);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("stored_burn_number.png")));
}

TEST_F(HitFeedback, AMarkedShotFillsTheGunPutAwayEvenWhenTheGunInHandHasRunDry) {
    // Evolved gun 10's last round in hand, a gun with 20 rounds put away, and an opponent
    // with 100 rounds of its own deep in the run.
    enemy& e = ready(10, 1, true);
    player& p = *hero();
    p.com_gun.set(1, 5);
    p.com_gun_num.set(1, 20);
    set_v2s(1, 100);
    e.gunnum = 100;
    e.gunnum_offset = 0;
    fire_at(e.x, e.y + e.digy);
    ASSERT_EQ(g().count<o_bu>(), 1);
    EXPECT_EQ(g().first<o_bu>()->bu_evo_10_count, 5);
    EXPECT_EQ(global.g_gunid, 1) << "the empty gun was thrown away";
    EXPECT_EQ(get_v2s(4), 0);
    ASSERT_TRUE(shots_gone());
    // It takes floor(100 x 5 / 100) + 1 = 6 rounds, at most floor(100 floors / 10) given.
    EXPECT_EQ(e.gunnum, 94);
    EXPECT_EQ(p.com_gun_num.num(1), 26);
    EXPECT_EQ(get_v2s(4), 0) << "the gun in hand counts no rounds";
}

}  // namespace
}  // namespace game::testing
