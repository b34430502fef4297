// The HUD's gun-change and skill keys through the screens that cover the duel: the floor
// shop, the network shop and the event wheel each hand a press on a key to the key test,
// which swaps the guns or casts the skill exactly once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/global.h"
#include "core/run_values.h"
#include "engine/world/world.h"
#include "equipment/floor_shop.h"
#include "equipment/network_shop.h"
#include "equipment/sys_event.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/spbtn.h"
#include "tests/equipment/floor_shop_fixture.h"

namespace game::testing {
namespace {

// Key centres in design space with the default layout (gun key left, skill key right).
constexpr double kGunX = 85, kSkillX = 720 - 85, kKeyY = 1280 - 45;

class HudKeys : public ShopTest {
protected:
    // Hero 0 carrying guns 1 (in hand) and 5, its meter as given.
    void arm(double energy) {
        player& p = *hero();
        p.gun_no = 0;
        p.com_gun.set(0, 1);
        p.com_gun.set(1, 5);
        p.com_gun_num.set(1, 12);
        global.g_gunid = 1;
        change_qq_spr(p, 1);
        eng::GArray& e = run()->hero_energy;
        e.set(0, energy);
        e.set(1, 10);
    }
    double energy() { return run()->hero_energy.num(0); }
};

struct Screen {
    const char* name;
    std::function<eng::Instance*(HudKeys&, GameHarness&)> open;
};

eng::Instance* open_floor_shop_now(HudKeys&, GameHarness& g) {
    sys_choose* s = open_floor_shop(0);
    g.step_until([&] { return s->image_alpha >= 1 && s->btn_s.num(0) >= 0.7 - 1e-6; }, 120);
    g.step();
    return s;
}
eng::Instance* open_network_shop_now(HudKeys&, GameHarness& g) {
    ui_cc* s = g.world().create<ui_cc>(0, 0);
    g.step_until([&] { return s->image_alpha >= 1; }, 60);
    g.step();
    return s;
}
eng::Instance* open_wheel_now(HudKeys&, GameHarness& g) {
    sys_event* w = open_sys_event();
    g.step(static_cast<int>(w->btn_num) * 6 + 12);
    return w;
}

const Screen kScreens[] = {
    {"floor shop", open_floor_shop_now},
    {"network shop", open_network_shop_now},
    {"event wheel", open_wheel_now},
};

TEST_F(HudKeys, TheGunKeySwapsTheCarriedGunsOnceOverEachScreen) {
    into_walk();
    for (const Screen& sc : kScreens) {
        SCOPED_TRACE(sc.name);
        arm(0);
        eng::Instance* screen = sc.open(*this, g());
        ASSERT_NE(screen, nullptr);
        g().tap(kGunX, kKeyY);
        EXPECT_EQ(global.g_gunid, 5) << "one press, one swap";
        EXPECT_EQ(hero()->gun_no, 1);
        EXPECT_EQ(get_v2s(4), 12) << "the slot taken up brings its own ammunition";
        EXPECT_NE(eng::find(screen->id()), nullptr) << "the press stays with the key, the screen stays open";
        eng::instance_destroy(*screen);
        g().step(2);
    }
}

TEST_F(HudKeys, TheSkillKeyCastsWithAFullMeterAndIsRefusedWithout) {
    into_walk();
    struct Case {
        double energy;
        double left_after;
        bool cast;
    } cases[] = {{10, 0, true}, {9, 9, false}, {0, 0, false}};
    for (const Screen& sc : kScreens) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(sc.name) + " energy " + std::to_string(c.energy));
            arm(c.energy);
            const double phase = run()->elf_gemini;
            eng::Instance* screen = sc.open(*this, g());
            ASSERT_NE(screen, nullptr);
            g().tap(kSkillX, kKeyY);
            EXPECT_EQ(energy(), c.left_after);
            // The after-cast hook runs once per cast: the pet's phase turns once.
            EXPECT_EQ(run()->elf_gemini, c.cast ? 1 - phase : phase);
            EXPECT_EQ(global.g_gunid, 1) << "the skill key leaves the guns alone";
            eng::instance_destroy(*screen);
            global.GAME_SPEED = 1;
            hero()->supertime = 0;
            g().step(2);
        }
    }
}

TEST_F(HudKeys, APressBesideTheKeysReachesNeither) {
    into_walk();
    arm(10);
    const DesignMap m = DesignMap::now();
    struct Case {
        double dx, dy;
        double which;
        double hit;
    } cases[] = {
        {kGunX, kKeyY, 0, 1},          // centre of the gun key
        {169, 1280 - 89, 0, 1},        // inside its top right corner
        {175, kKeyY, 0, 0},            // just right of it
        {kGunX, 1280 - 95, 0, 0},      // just above it
        {kSkillX, kKeyY, 0, 0},        // the other corner is the skill key
        {kGunX, kKeyY, 1, 0},          // the skill key is not on the left
        {kGunX, kKeyY, 2, 0},          // no third key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy) + " key " + std::to_string(c.which));
        arm(0);
        EXPECT_EQ(check_spbtn_press(m.vx + c.dx * m.sxs, m.vy + c.dy * m.sys, c.which), c.hit);
        EXPECT_EQ(global.g_gunid, c.hit == 1 ? 5 : 1);
    }
}

TEST_F(HudKeys, TheKeysFollowTheSwappedLayoutAndTheSizeSetting) {
    into_walk();
    setting("control_mode2", 0);   // skill key bottom-left, gun key bottom-right
    setting("btn_size1", 2);       // the gun key twice as large
    const DesignMap m = DesignMap::now();
    arm(0);
    auto at = [&](double dx, double dy, double which) {
        return check_spbtn_press(m.vx + dx * m.sxs, m.vy + dy * m.sys, which);
    };
    EXPECT_EQ(at(720 - 160, 1280 - 80, 0), 1) << "inside the larger gun key";
    EXPECT_EQ(global.g_gunid, 5);
    arm(10);
    EXPECT_EQ(at(40, kKeyY, 1), 1);
    EXPECT_EQ(energy(), 0);
}

TEST_F(HudKeys, ATallScreensBandDoesNotMoveTheKeysAwayFromTheFinger) {
    into_walk();
    global.dpi_fix_y = 120;
    arm(0);
    sys_choose* s = open_floor_shop(0);
    ASSERT_TRUE(g().step_until([&] { return s->image_alpha >= 1 && s->btn_s.num(0) >= 0.7 - 1e-6; }, 120));
    g().step();
    g().tap(kGunX, kKeyY);
    EXPECT_EQ(global.g_gunid, 5);
    global.dpi_fix_y = 0;
}

TEST_F(HudKeys, APictureOfAGunSwapOverTheFloorShop) {
    into_walk();
    arm(0);
    sys_choose& s = open(0);
    g().tap(kGunX, kKeyY);
    g().step(4);
    ASSERT_EQ(global.g_gunid, 5);
    eng::Image shot = this->shot(s);
    ASSERT_EQ(shot.w, 720);
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("shop_gun_key.png")));
}

}  // namespace
}  // namespace game::testing
