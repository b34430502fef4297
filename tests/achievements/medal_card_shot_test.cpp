// A badge that unlocks a star-medal entry says so on its card with the entry's effect at its
// value; the longest name and the longest effect are pictured over a duel for a look.
#include <gtest/gtest.h>

#include <string>

#include "achievements/badges.h"
#include "achievements/medal_tags.h"
#include "achievements/ui_acinfo.h"
#include "core/save_store.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "run/ui_room_change.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class MedalCard : public RunTest {};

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
        bool shown = false;
        for (const std::string& t : g().texts()) shown = shown || t.find(c.effect) != std::string::npos;
        EXPECT_TRUE(shown);
        eng::Image shot = g().shot_frame();
        EXPECT_TRUE(eng::image_save_png(shot, shot_path(c.file)));
        g().tap(360, 200);
        ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_acinfo>(); }, 400));
    }
}

}  // namespace
}  // namespace game::testing
