// A badge that unlocks a star-medal entry says so on its card with the entry's effect at its
// value; the longest name and the longest effect fit the band over the duel (pictured too).
#include <gtest/gtest.h>

#include <string>

#include "achievements/badges.h"
#include "achievements/medal_tags.h"
#include "achievements/ui_acinfo.h"
#include "core/panel_kit.h"
#include "core/save_store.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "run/ui_room_change.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class MedalCard : public RunTest {};

// Where a text call of the last frame stands, wrapped and scaled as it was drawn.
struct Box {
    bool found = false;
    double left = 0, right = 0, top = 0, bottom = 0;
};
Box drawn_box(GameHarness& g, const std::string& text) {
    for (const eng::DrawCall& c : g.drawn()) {
        if (c.kind != eng::DrawKind::text || c.text != text) continue;
        eng::draw_set_font(c.font);
        const double sep = c.value > 0 ? c.value : -1, wrap = c.w > 0 ? c.w : 100000;
        const double w = eng::string_width_ext(text, sep, wrap) * c.xscale;
        const double h = eng::string_height_ext(text, sep, wrap) * c.yscale;
        EXPECT_EQ(c.halign, eng::HAlign::centre);
        EXPECT_EQ(c.valign, eng::VAlign::middle);
        return {true, c.x - w / 2, c.x + w / 2, c.y - h / 2, c.y + h / 2};
    }
    return {};
}

TEST_F(MedalCard, TheUnlockLineNamesTheEntryAndItsEffect) {
    SC_INI_STR_W(kSaveSection, "ac0", "0");
    start_duel(0);
    g().step_until([&] { return !g().exists<ui_room_change>(); }, 600);
    set_v2s(2, 100000);
    g().step(600);
    struct Case {
        double badge;
        const char* name;
        const char* effect;
        const char* file;
    } cases[] = {
        {108, "星星徽章词条[绝对顶级的一流武器专家]已解锁", "效果:装弹速度+60", "medal_card_longest_name.png"},
        {145, "星星徽章词条[刹那]已解锁", "效果:领主出现弱点时5%进入子弹时间", "medal_card_longest_effect.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.badge);
        set_ac(c.badge, 6);
        ui_acinfo* card = ac_show(c.badge, 6);
        ASSERT_TRUE(g().step_until([&] { return card->pp == 2; }, 400));
        g().step(30);
        EXPECT_EQ(card->rewards_str, std::string(c.name) + "\n" + c.effect);
        // Both lines, wrapped as drawn, stand inside the card's plate: under its caption, off
        // the plate's rim and above the condition band.
        const panel_kit::Map m = panel_kit::map_now();
        const Box lines = drawn_box(g(), card->rewards_str), caption = drawn_box(g(), "解锁奖励"),
                  condition = drawn_box(g(), card->txt2);
        ASSERT_TRUE(lines.found && caption.found && condition.found);
        EXPECT_GE(lines.left, m.X(60));
        EXPECT_LE(lines.right, m.X(660));
        EXPECT_GT(lines.top, caption.bottom);
        EXPECT_LT(lines.bottom, condition.top);
        EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path(c.file)));
        g().tap(360, 200);
        ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_acinfo>(); }, 400));
    }
}

}  // namespace
}  // namespace game::testing
