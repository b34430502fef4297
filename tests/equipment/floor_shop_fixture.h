#pragma once
// A running duel whose opponent has just fallen: the hero walks to the next stair, which is
// when the game opens its floor shops. Helpers open a shop of a kind, wait until it takes
// taps, and tap its buttons where they stand.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "core/global.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/util/random.h"
#include "equipment/floor_shop.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {

class ShopTest : public RunTest {
protected:
    // The duel of `mode` with its first opponent felled and the hero on its way up.
    void into_walk(double mode = 0) {
        start_duel(mode);
        enemy* e = g().first<enemy>();
        ASSERT_NE(e, nullptr);
        e->hp = 0;
        ASSERT_TRUE(g().step_until([&] { return hero() && hero()->pp == 2; }, 600));
        setting("ad_flag", 0);
    }
    // Steps until the shop is fully shown and its buttons have grown to rest.
    void until_open(sys_choose& s) {
        ASSERT_TRUE(g().step_until([&] { return s.image_alpha >= 1 && s.btn_s.num(0) >= 0.7 - 1e-6; }, 120));
        g().step();
    }
    sys_choose& open(double kind, double gold = 1000) {
        sys_choose* s = open_floor_shop(kind);
        EXPECT_NE(s, nullptr);
        set_v2s(5, gold);
        until_open(*s);
        return *s;
    }
    void tap_button(const sys_choose& s, int k) {
        g().tap(s.btn_x.num(static_cast<std::size_t>(k)), s.btn_y.num(static_cast<std::size_t>(k)));
    }
    // Puts a good of `kind` and `value` at `price` into slot k, as a roll would leave it.
    static void stock(sys_choose& s, int k, double kind, double value, double price) {
        const auto i = static_cast<std::size_t>(k);
        s.type.set(i, kind);
        s.sp.set(i, value);
        s.cost.set(i, price);
        s.item.set(i, 0);
    }
    static double slot(const sys_choose&, const eng::GArray& a, int k) { return a.num(static_cast<std::size_t>(k)); }
    static double saved(int k) { return global.g_shop_save.num(static_cast<std::size_t>(k)); }
    bool gone(double id, int frames = 200) {
        return g().step_until([&] { return eng::find(id) == nullptr; }, frames);
    }
    // A picture of the frame now; the information cards are made anew for the picture's
    // renderer first.
    eng::Image shot(sys_choose& s) {
        shop_cards_free(s);
        s.re_surf = 1;
        return g().shot_frame();
    }
    // Screenshots land beside the build's data folder.
};

}  // namespace game::testing
