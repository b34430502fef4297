// What the player sees of the bag and the gun card: frames on the software renderer, kept as
// PNGs for a look, with a few pixels that must hold whatever the art and the texts each card
// shows.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "core/digit_string.h"
#include "core/save_store.h"
#include "tests/equipment/bag_fixture.h"
#include "tests/support/readable.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

int brightness(const eng::Rgba& c) { return c.r + c.g + c.b; }
TEST_F(BagTest, TheBagOverThePauseShowsItsIconsTooltipAndSummary) {
    start_duel(0);
    hold(3, 3);
    hold(14, 1);
    hold(25, 2);
    hold(72, 2);
    open_from_pause();
    tap_icon(*icons(14)[0]);
    g().step(15);
    eng::Image shot = g().shot_frame();
    ASSERT_EQ(shot.w, 720);
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("bag.png")));
    // The veil darkens a corner far from everything the bag draws.
    EXPECT_LT(brightness(shot.at(8, 700)), 90);
}

TEST_F(BagTest, HeroTensElvesInTheGridWhileChoosingOverAShop) {
    start_duel(0);
    global.g_hero = 10;
    for (double id : {1.0, 3.0, 11.0, 12.0, 16.0, 26.0, 33.0, 44.0}) run()->elf = set_str_i(run()->elf, 2, id);
    hero()->gunre.set(3, 1);
    hero()->gunre.set(30, 1);
    SC_INI_W("game_db", "_sort", 1);
    open_over_shop();
    tap_button(5);
    g().step(40);
    tap_button(7);
    tap_icon(*icons(26)[0]);
    g().step(20);
    eng::Image shot = g().shot_frame();
    ASSERT_EQ(shot.w, 720);
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("bag_elves.png")));
    EXPECT_LT(brightness(shot.at(8, 600)), 90);
}

// Each round button's name reads at the size of a screen line, stands on its own button on a
// dark band, and stays on the screen, the bottom row's included.
TEST_F(BagTest, TheButtonNamesReadOnTheirButtonsInsideTheScreen) {
    start_duel(0);
    global.g_hero = 10;
    hold(61, 1);
    open_over_shop();
    const DesignMap m = DesignMap::now();
    struct Case {
        int button;
        const char* name;
    };
    const Case cases[] = {{4, "星座技能"}, {5, "装备/精灵"}, {6, "星座精灵"}, {7, "批量回收"}, {8, "重叠整理"}, {9, "星星徽章"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& calls = g().drawn();
        const auto t = std::find_if(calls.begin(), calls.end(), [&](const eng::DrawCall& d) {
            return d.kind == eng::DrawKind::text && d.text == c.name;
        });
        ASSERT_NE(t, calls.end());
        EXPECT_GE(design_line_height(*t), kLegibleLine);
        eng::draw_set_font(t->font);
        const double half_w = eng::string_width(c.name) * t->xscale / 2 / m.sxs;
        const double half_h = eng::string_height(c.name) * t->yscale / 2 / m.sys;
        const double x = (t->x - m.vx) / m.sxs, y = (t->y - m.vy) / m.sys;
        const auto b = static_cast<std::size_t>(c.button);
        const double bx = bag()->btn_x.num(b), by = bag()->btn_y.num(b);
        const double r = bag()->btn_area.num(b) * bag()->btn_s.num(b);
        EXPECT_NEAR(x, bx, 1);
        EXPECT_LT(std::fabs(y - by), r) << "on its own button's face";
        EXPECT_GE(x - half_w, 0);
        EXPECT_LE(x + half_w, 720);
        EXPECT_LE(y + half_h, 1280) << "inside the bottom edge";
        // On a dark band drawn just before it, round the whole name.
        ASSERT_NE(t, calls.begin());
        const eng::DrawCall& band = *(t - 1);
        EXPECT_EQ(band.kind, eng::DrawKind::rectangle);
        EXPECT_FALSE(band.outline);
        EXPECT_LT((band.colour & 0xFF) + ((band.colour >> 8) & 0xFF) + (band.colour >> 16), 120);
        EXPECT_LE(band.x, t->x - half_w * m.sxs);
        EXPECT_GE(band.x2, t->x + half_w * m.sxs);
        EXPECT_LE(band.y, t->y - half_h * m.sys + 0.01);
        EXPECT_GE(band.y2, t->y + half_h * m.sys - 0.01);
    }
}

TEST_F(BagTest, TheGunCardInBothForms) {
    for (double evo : {0.0, 1.0}) {
        ui_qqinfo* c = eng::instance_create<ui_qqinfo>(0, 0);
        c->gunid = evo == 1 ? 8 : 20;
        c->evo = evo;
        c->initial = 1;
        g().step(60);
        // The plain card: the gun's name, note, stats and form; the evolved one: what it
        // becomes and what the evolution costs.
        const std::vector<const char*> shown = evo == 1
            ? std::vector<const char*>{"白金之星", "进化形态", "星星消耗:300", "进化等级:5"}
            : std::vector<const char*>{"红眼", "普通形态", "子弹专门破坏头部", "攻击", "弹药", "装填"};
        for (const char* t : shown) EXPECT_TRUE(g().drew_text(t)) << t;
        EXPECT_NE(g().drew_text("普通形态"), evo == 1) << "one form's caption at a time";
        eng::Image shot = g().shot_frame();
        ASSERT_EQ(shot.w, 720);
        EXPECT_TRUE(eng::image_save_png(shot, shot_path(evo == 1 ? "gun_card_evolved.png" : "gun_card.png")));
        eng::instance_destroy(*c);
        g().step();
    }
}

}  // namespace
}  // namespace game::testing
