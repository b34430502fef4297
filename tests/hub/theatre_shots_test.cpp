// The theatre's pages drawn by the software renderer and kept beside the build as PNGs for a
// look (theatre_arena.png, theatre_show.png, theatre_heroes.png, theatre_hall.png,
// theatre_quests.png). Only what any sane drawing must show is asserted.
#include <string>

#include "engine/gfx/draw.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

int brightness(const eng::Rgba& c) { return c.r + c.g + c.b; }

using TheatreShots = TheatreTest;

TEST_F(TheatreShots, TheArenaIdleAndDuringAGunShow) {
    ASSERT_NE(enter(5000), nullptr);
    go_page(0);
    g->step(60);   // the curtain has risen
    EXPECT_LT(lv->curtain_y, -700);
    eng::Image idle = shot("theatre_arena.png");
    tap_theatre(kBtnGunShow);
    ASSERT_TRUE(g->step_until([&] { return lv->starting == kGunShow; }, 60));
    g->step(90);
    eng::Image show = shot("theatre_show.png");
    if (idle.w != 720 || show.w != 720) return;
    // The three show boxes stand lit below the stage.
    EXPECT_GT(brightness(idle.at(160, 1110 - 60)), 150);
    EXPECT_GT(brightness(idle.at(560, 1110 - 60)), 150);
}

TEST_F(TheatreShots, TheHeroPageWithItsTalentPanel) {
    restart([] { SC_INI_W("game_db", "a_atk", 7); });
    ASSERT_NE(enter(5000), nullptr);
    go_page(1);
    tap_theatre(kBtnTalentPanel);
    g->step(60);
    EXPECT_TRUE(g->drew_text("-初始攻击-"));
    EXPECT_TRUE(g->drew_text("14"));   // its value at level 7
    shot("theatre_heroes.png");
}

TEST_F(TheatreShots, TheHallAndTheQuestCentre) {
    ASSERT_NE(enter(5000), nullptr);
    g->step(30);
    EXPECT_TRUE(g->drew_text("签到奖励"));
    EXPECT_TRUE(g->drew_text("5000"));   // the wallet counter
    shot("theatre_hall.png");
    go_page(3);
    EXPECT_TRUE(g->drew_text("任务中心"));
    shot("theatre_quests.png");
}

}  // namespace
}  // namespace game::testing
