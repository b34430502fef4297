// What a player sees of the hall's services: the companion chattering on the hall and on the
// heroes page, the sign-in reward, the patch notes, the music player, the code prompt and the
// server notice's ticker on a tall screen. Shots: theatre_*.png beside the build.
#include <cmath>
#include <string>

#include "core/message_box.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "core/ui_music.h"
#include "core/ui_notice.h"
#include "engine/gfx/image.h"
#include "guide/obj_dialog.h"
#include "guide/obj_sp_dialog.h"
#include "hub/obj_nova.h"
#include "objects/net.h"
#include "tests/hub/theatre_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class TheatreExtrasShots : public TheatreTest {
protected:
    void SetUp() override {
        restart([] {
            SC_INI_W(kSaveSection, "g_guide_r", 1);
            SC_INI_W(kSaveSection, "nGUNCODE", 6003);
        });
        ASSERT_NE(enter(1000), nullptr);
        g->world().destroy_all<obj_sp_dialog>();
        close_boxes();
        g->step(2);
        nova = g->first<obj_nova>();
        ASSERT_NE(nova, nullptr);
    }
    // Lets a bubble type its whole line.
    void type_out() {
        ASSERT_TRUE(g->step_until([&] { return nova->talk_now_str == nova->talk_str; }, 400));
        g->step(10);
    }
    // Pixels of the picture that are not the dark backdrop, in a design rectangle.
    static int bright(const eng::Image& img, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const eng::Rgba& p = img.at(x, y);
                n += p.r + p.g + p.b > 600;
            }
        return n;
    }
    obj_nova* nova = nullptr;
};

TEST_F(TheatreExtrasShots, TheCompanionsChatterStandsBesideItOnTheHallAndTheHeroesPage) {
    nova->net_nova_max = 0;
    nova->alarms[1] = 1;
    g->step();
    type_out();
    obj_dialog* bubble = g->first<obj_dialog>();
    ASSERT_NE(bubble, nullptr);
    const eng::Image hall = shot("theatre_chatter_hall.png");
    // The bubble's body is light and lies on screen.
    const double by = bubble->y - eng::view_get().y;
    EXPECT_GT(by, 200);
    EXPECT_LT(by, 1150);
    if (hall.w == 720) {
        EXPECT_GT(bright(hall, 100, static_cast<int>(by) - 120, 620, static_cast<int>(by) + 60), 500);
        // The figure close up, four times as large.
        const int cx = static_cast<int>(nova->x - eng::view_get().x), cy = static_cast<int>(nova->y - eng::view_get().y);
        eng::Image close(320, 320);
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 320; ++x) {
                const int sx = cx - 40 + x / 4, sy = cy - 40 + y / 4;
                if (hall.contains(sx, sy)) close.at(x, y) = hall.at(sx, sy);
            }
        EXPECT_TRUE(eng::image_save_png(close, shot_path("theatre_companion_close.png")));
    }
    go_page(1);
    ASSERT_TRUE(g->step_until([&] { return nova->x == nova->tx && std::fabs(nova->y - nova->ty) < 1; }, 400));
    nova->alarms[1] = 1;
    g->step();
    type_out();
    shot("theatre_chatter_heroes.png");
}

TEST_F(TheatreExtrasShots, TheSignInRewardPatchNotesMusicPlayerAndCodePrompt) {
    tap_theatre(kBtnSignIn);
    ASSERT_NE(newest_box(), nullptr);
    ASSERT_TRUE(g->step_until([&] { ui_info* b = newest_box(); return b && b->image_alpha >= 0.9; }, 200));
    type_out();
    shot("theatre_sign_in.png");
    close_boxes();
    g->step(3);

    tap_theatre(2);
    ui_notice* notes = g->first<ui_notice>();
    ASSERT_NE(notes, nullptr);
    g->step(60);
    shot("theatre_patch_notes.png");
    g->world().destroy_all<ui_notice>();
    g->step(3);

    tap_theatre(4);
    ASSERT_TRUE(g->exists<ui_music>());
    g->step(60);
    shot("theatre_music_player.png");
    g->world().destroy_all<ui_music>();
    g->step(3);

    tap_theatre(3);
    ASSERT_NE(g->prompt(), nullptr);
    g->step(10);
    shot("theatre_code_prompt.png");
    g->cancel_prompt();
    g->step(2);
    EXPECT_EQ(global.G_TAPING, 0);
}

TEST_F(TheatreExtrasShots, AServerNoticeRunsAsATickerOnATallScreen) {
    sys_ALL* app = g->first<sys_ALL>();
    ASSERT_NE(app, nullptr);
    app->dpi_ratio = 1;
    net* client = eng::instance_create<net>(0, 0);
    client->nettime = 1781481600 + 12 * 3600;
    client->Notice = "&6010&今晚十点起停服维护一小时#维护期间无法上传存档,请提前保存#感谢您的耐心等待";
    lv->user_event(8);
    g->step(2);
    ASSERT_FALSE(lv->Notice_show.empty());
    EXPECT_EQ(lv->Notice_show.find('#'), std::string::npos);
    EXPECT_GT(lv->Notice_w, 700);   // long enough to scroll
    EXPECT_EQ(g->count<ui_info>(), 0);   // a tall screen gets the ticker, not a box
    const double t0 = lv->Notice_t;
    g->step(60);
    EXPECT_NE(lv->Notice_t, t0);
    shot("theatre_ticker.png");
}

TEST_F(TheatreExtrasShots, TheLongerLinesFitTheirBubbles) {
    // The hidden-badge hint (300 wide) and the special minute's five lines (360 wide).
    std::string levels(500, '0');
    for (int id = 151; id <= 211; ++id) levels[static_cast<std::size_t>(id - 1)] = '9';
    levels[194] = '0';
    SC_INI_STR_W(kSaveSection, "ac0", levels);
    lv->ex_show = 1;
    lv->i = kBtnBadgeHint;
    lv->user_event(1);
    type_out();
    shot("theatre_badge_hint.png");
    nova_talk(360, "$4在这个特殊的时间\n希望她能天天开心\n也希望看到这条的你\n也能每天好心情\n感谢您的游玩~");
    type_out();
    const eng::Image img = shot("theatre_special_line.png");
    obj_dialog* bubble = g->first<obj_dialog>();
    ASSERT_NE(bubble, nullptr);
    // The five lines stand on screen, clear of the top bar.
    const double top = bubble->y - eng::view_get().y - bubble->text_h_r * bubble->sh / 2;
    EXPECT_GT(top, 100);
}

TEST_F(TheatreExtrasShots, AShakenCompanionWobblesAndSendsAStarUp) {
    go_page(1);
    ASSERT_TRUE(g->step_until([&] { return nova->x == nova->tx && std::fabs(nova->y - nova->ty) < 1; }, 400));
    const eng::ViewRect v = eng::view_get();
    double fx = nova->x - v.x, fy = nova->y - v.y;
    g->press(fx, fy);
    g->step();
    for (int k = 0; k < 7; ++k) {
        fy += k % 2 == 0 ? -60 : 60;
        g->move(design(fx, fy));
        g->step(12);
    }
    EXPECT_EQ(nova->press, 1);
    EXPECT_GE(nova->sss, 1);
    shot("theatre_companion_shaken.png");
    g->release();
    g->step();
    EXPECT_EQ(nova->press, 0);
}

}  // namespace
}  // namespace game::testing
