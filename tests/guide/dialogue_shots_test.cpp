// A bubble, a cut-in and a tutorial prompt drawn by the software renderer and kept beside
// the build as PNGs for a look (guide_bubble.png, guide_cutin.png, guide_prompt.png).
#include <string>

#include "core/global.h"
#include "engine/gfx/draw.h"
#include "guide/guide.h"
#include "guide/obj_dialog.h"
#include "guide/obj_sp_dialog.h"
#include "guide/sys_guide.h"
#include "tests/hub/hub_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

int brightness(const eng::Rgba& c) { return c.r + c.g + c.b; }

class Shots : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        g->tap(360, 640);
        g->tap(360, 640);
        no_offer_popup();
        g->world().room_goto(kHubRoom);
        g->step(2);
        eng::with<obj_sp_dialog>([](obj_sp_dialog& p) { eng::instance_destroy(p); });
        eng::with<obj_dialog>([](obj_dialog& d) { eng::instance_destroy(d); });
    }
    eng::Image shot(const std::string& name) {
        eng::Image img = g->shot_frame();
        EXPECT_EQ(img.w, 720);
        if (img.w == 720) {
            EXPECT_TRUE(eng::image_save_png(img, shot_path(name)));
        }
        return img;
    }
};

TEST_F(Shots, ABubbleShowsItsRecolouredTextOnADarkBody) {
    obj_dialog* b = c_dialog(-1, 0, 0, "@6你好,勇者!\n欢迎来到阶梯");
    b->x = 360;
    b->y = 500;
    b->depth = -30000;
    ASSERT_TRUE(g->step_until([&] { return b->pp == 2; }, 200));
    g->step(5);
    eng::Image img = shot("guide_bubble.png");
    ASSERT_EQ(img.w, 720);
    // The body is dark grey inside a light outline.
    const int top = static_cast<int>(500 - b->text_h_r * b->sh);
    EXPECT_LT(brightness(img.at(360 - static_cast<int>(b->text_w_r * b->sw / 2) + 3, top + static_cast<int>(b->text_h_r * b->sh / 2))), 400);
}

TEST_F(Shots, ACutinSlidesInWithThePortraitInsideItsWindow) {
    obj_sp_dialog* p = g->world().create<obj_sp_dialog>(0, 1280);
    p->depth = -20001;
    p->text[0] = "小心!\n敌人已经朝这边过来了";
    p->ptime_end = kCutinUntilPassed;
    ASSERT_TRUE(g->step_until([&] { return p->pp == 1; }, 100));
    g->step(80);
    eng::Image img = shot("guide_cutin.png");
    ASSERT_EQ(img.w, 720);
    EXPECT_LT(brightness(img.at(100, 1100)), 200);   // the darkened backdrop inside the window
    EXPECT_GT(brightness(img.at(16, 1262)), 500);    // the light frame at its lower edge
}

TEST_F(Shots, ThePromptDarkensAllButItsSpotlight) {
    if (!g->exists<sys_guide>()) g->world().create<sys_guide>(0, 0);
    eng::Image before = g->shot_frame();
    global.g_mode = 0;
    global.g_guide = 3;
    guide_show(3);
    ASSERT_EQ(guide_now(), 1);
    g->step(100);
    eng::Image img = shot("guide_prompt.png");
    global.g_guide = -1;
    ASSERT_EQ(img.w, 720);
    ASSERT_EQ(before.w, 720);
    EXPECT_LT(brightness(img.at(600, 700)), brightness(before.at(600, 700)) * 0.45);   // outside: dimmed
    EXPECT_GE(brightness(img.at(100, 480)), brightness(before.at(100, 480)));          // inside: lit
}

}  // namespace
}  // namespace game::testing
