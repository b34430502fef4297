// The pause menu's quest panel with the four quests' two-line texts, kept beside the build
// as quest_panel.png for a look.
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "growth/quests.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

TEST_F(RunTest, ThePausesQuestPanelListsTheQuestsWithTheirProgress) {
    const char* quests[4] = {"1|2", "15|2|27", "17|0|0", "12|3"};
    for (int k = 0; k < 4; ++k) {
        SC_INI_STR_W("game_db", "q_str" + std::to_string(k), quests[k]);
        SC_INI_STR_W("game_db", "q_sta" + std::to_string(k), "0");
    }
    start_duel(0);
    quest_ck(1, 120);
    tap_pause();
    g().step(10);
    run()->quest_show = 1;
    g().step(90);
    // The progress in red over its target in white.
    bool red_done = false, white_target = false;
    for (const eng::DrawCall& c : g().drawn()) {
        if (c.kind != eng::DrawKind::text) continue;
        red_done = red_done || (c.text == "120" && c.colour == eng::make_colour_rgb(255, 95, 90));
        white_target = white_target || (c.text == "250" && c.colour == 0xFFFFFF);
    }
    EXPECT_TRUE(red_done);
    EXPECT_TRUE(white_target);
    EXPECT_TRUE(g().drew_text(get_quest_text(17, 0, 0)));
    eng::Image shot = g().shot_frame();
    ASSERT_EQ(shot.w, 720);
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("quest_panel.png")));
}

}  // namespace
}  // namespace game::testing
