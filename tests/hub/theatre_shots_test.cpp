// The theatre's pages drawn by the software renderer and kept beside the build as PNGs for a
// look (theatre_arena.png, theatre_curtain.png, theatre_show.png, theatre_training.png, theatre_heroes.png, theatre_hall.png,
// theatre_help.png, theatre_extras.png, theatre_quests.png). Only what any sane drawing must
// show is asserted.
#include <string>

#include "engine/gfx/draw.h"
#include "core/markup.h"
#include "core/str_catalogue.h"
#include "equipment/goods.h"
#include "equipment/outfits.h"
#include "core/hub_font.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

int brightness(const eng::Rgba& c) { return c.r + c.g + c.b; }

class TheatreShots : public TheatreTest {
protected:
    // A save past its first visit, with orbs won, so the hall shows what a player sees later.
    sys_level* enter_later(double stars = 5000) {
        restart([] {
            SC_INI_W("game_db", "g_guide_r", 1);
            SC_INI_W("game_db", "el0", 1);
            SC_INI_W("game_db", "el1", 1);
            SC_INI_W("game_db", "el3", 1);
        });
        return enter(stars);
    }
};

TEST_F(TheatreShots, TheArenaIdleAndDuringAGunShow) {
    ASSERT_NE(enter_later(), nullptr);
    go_page(0);
    // The server's rate-up hours are on: the stage front shows the featured pair.
    lv->ac_outup = 5;
    lv->ac_gunup = 3;
    use_text_font();   // the texts are broken for the text font, as the arrival builds them
    lv->ac_txt_gun = s_strbreak("[3]\n<" + s_get_str(10, 3) + ">\n" + s_get_str(1, 3), 500);
    lv->ac_txt_out = s_strbreak("[5]\n<" + s_get_str(9, 5) + ">\n头:" + s_get_str(2, 5), 460);
    lv->sprg = s_getpic(3, 3);
    lv->sprh = get_of_spr(5).num(0);
    lv->sprb = get_of_spr(5).num(1);
    // Reward offers are open: the free draw stands in the top right corner.
    g->first<sys_ALL>()->noad = 1;
    g->step(60);   // the curtain has risen
    EXPECT_LT(lv->curtain_y, -700);
    eng::Image idle = shot("theatre_arena.png");
    EXPECT_TRUE(g->drew_text("可领取"));
    tap_theatre(kBtnGunShow);
    // The curtain falls and waits closed until the show starts.
    ASSERT_TRUE(g->step_until([&] { return lv->pp2 == 1; }, 30));
    g->step(3);
    eng::Image closed = shot("theatre_curtain.png");
    ASSERT_TRUE(g->step_until([&] { return lv->starting == kGunShow; }, 60));
    g->step(90);
    eng::Image show = shot("theatre_show.png");
    ASSERT_EQ(idle.w, 720);
    ASSERT_EQ(show.w, 720);
    ASSERT_EQ(closed.w, 720);
    // Closed, the drapes hide the arena's middle.
    EXPECT_GT(closed.at(360, 400).r, closed.at(360, 400).b + 40);
    // The three show boxes stand lit below the stage.
    EXPECT_GT(brightness(idle.at(160, 1110 - 60)), 150);
    EXPECT_GT(brightness(idle.at(560, 1110 - 60)), 150);
}

TEST_F(TheatreShots, TheTrainingShowsMeterAtItsThirdLevel) {
    ASSERT_NE(enter_later(), nullptr);
    go_page(0);
    tap_theatre(kBtnTrainingShow);
    ASSERT_TRUE(g->step_until([&] { return lv->starting == kTrainingShow; }, 60));
    lv->addpoint = 3;
    lv->bunummax = 40;
    lv->bunum = 25;
    g->step(40);
    EXPECT_TRUE(g->drew_text("3"));
    eng::Image img = shot("theatre_training.png");
    ASSERT_EQ(img.w, 720);
    // The meter's fill reaches past half its frame.
    EXPECT_GT(lv->ww / 100, 633 * 0.5);
}

TEST_F(TheatreShots, TheHeroPageWithItsTalentPanel) {
    restart([] {
        SC_INI_W("game_db", "g_guide_r", 1);
        SC_INI_W("game_db", "a_atk", 7);
    });
    ASSERT_NE(enter(5000), nullptr);
    go_page(1);
    tap_theatre(kBtnTalentPanel);
    g->step(60);
    EXPECT_TRUE(g->drew_text("-初始攻击-"));
    EXPECT_TRUE(g->drew_text("14"));   // its value at level 7
    shot("theatre_heroes.png");
}

TEST_F(TheatreShots, TheHallItsTwoTraysAndTheQuestCentre) {
    ASSERT_NE(enter_later(), nullptr);
    lv->glog_tips = 1;
    g->step(30);
    EXPECT_TRUE(g->drew_text("签到奖励"));
    EXPECT_TRUE(g->drew_text("5000"));   // the wallet counter
    shot("theatre_hall.png");
    lv->ex_show = 1;
    g->step(120);
    EXPECT_TRUE(g->drew_text("敌人对话"));
    shot("theatre_help.png");
    lv->ex_show = 0;
    g->step(120);
    lv->ex2_show = 1;
    g->step(120);
    EXPECT_TRUE(g->drew_text("场外谜题"));
    shot("theatre_extras.png");
    lv->ex2_show = 0;
    g->step(60);
    go_page(3);
    EXPECT_TRUE(g->drew_text("任务中心"));
    shot("theatre_quests.png");
}

}  // namespace
}  // namespace game::testing
