// The run HUD under the lord fight's camera: the view zooms in and slides with the hero, and
// the keys, hints and hearts at the screen's edges must keep their screen place and size. An
// ordinary duel's view is the whole design space, where the HUD draws where it always did.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/input/keys.h"
#include "objects/enemy.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// A design point as the view showed it during the last frame.
struct Screen {
    eng::ViewRect v;
    double x(double dx) const { return v.x + dx * v.w / 720; }
    double y(double dy) const { return v.y + dy * v.h / 1280; }
    double k() const { return v.w / 720; }
    bool inside(double rx, double ry) const {
        return rx >= v.x && rx <= v.x + v.w && ry >= v.y && ry <= v.y + v.h;
    }
};

const eng::DrawCall* sprite_at(GameHarness& g, const std::string& name, double x, double y, double tol = 1.5) {
    for (const eng::DrawCall& c : g.drawn())
        if (c.kind == eng::DrawKind::sprite && c.sprite_name == name && std::abs(c.x - x) <= tol &&
            std::abs(c.y - y) <= tol)
            return &c;
    return nullptr;
}

const eng::DrawCall* text_call(GameHarness& g, const std::string& text) {
    for (const eng::DrawCall& c : g.drawn())
        if (c.kind == eng::DrawKind::text && c.text == text) return &c;
    return nullptr;
}

class HudZoom : public RunTest {
protected:
    // The gun key's corner and the skill key's, as the setting puts them.
    static double gun_x() {
        const sys_ALL* app = eng::first<sys_ALL>();
        return app && app->control_mode2 == 1 ? 90 : 630;
    }
    static double skill_x() { return 720 - gun_x(); }

    // Normal run, the lord challenge taken: the arena climbed and the lord fighting.
    enemy* reach_lord() {
        start_duel(0);
        set_v2s(2, 100000);
        return await_lord();
    }

    // Both keys settled: the swap animation ends within a couple of hundred frames.
    void settle() { g().step(240); }
};

TEST_F(HudZoom, TheLordCameraKeepsTheKeysHintAndHeartsAtTheirScreenPlaces) {
    ASSERT_NE(reach_lord(), nullptr);
    ASSERT_TRUE(g().step_until([] { return eng::view_get().w < 700; }, 600)) << "the lord camera never zoomed";
    settle();
    system* s = run();
    ASSERT_NE(s, nullptr);
    s->move_guide = 1;   // the hint shows whatever the movement setting is
    g().step();
    const Screen sc{eng::view_get()};
    ASSERT_LT(sc.v.w, 700);

    struct Case {
        const char* what;
        const char* sprite;
        double x, y, scale;
    };
    const Case cases[] = {
        {"gun in hand", "spr_box_info_1", gun_x(), 1235, 0.8},
        {"holstered gun", "spr_box_info_1", gun_x() + 40, 1235 - 65, 0.6},
        {"skill key", "spr_box_info_1", skill_x(), 1235, 0.8},
        {"hint finger column", "p_circle_alpha", gun_x(), 1235, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double rx = sc.x(c.x), ry = sc.y(c.y);
        EXPECT_TRUE(sc.inside(rx, ry));
        const eng::DrawCall* d = sprite_at(g(), c.sprite, rx, ry);
        ASSERT_NE(d, nullptr) << "nothing drawn at the design point (" << c.x << ", " << c.y << ")";
        if (c.scale > 0) {
            EXPECT_NEAR(d->xscale, c.scale * sc.k(), 0.02);
        }
    }

    // The hint text stands 130 above the key at its screen size, not clipped by the edge.
    const eng::DrawCall* hint = text_call(g(), "点击移动");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(sc.inside(hint->x, hint->y));
    EXPECT_NEAR(hint->x, sc.x(gun_x()), 1.5);
    EXPECT_NEAR(hint->y, sc.y(1235 - 130), 1.5);
    EXPECT_NEAR(hint->xscale, sc.k(), 0.02);

    // The lord fight's hearts and HP line at the bottom centre.
    int hearts_inside = 0;
    for (const eng::DrawCall& c : g().drawn())
        if (c.kind == eng::DrawKind::sprite && c.sprite_name == "full_heart" && c.y > sc.y(1150))
            hearts_inside += sc.inside(c.x, c.y) ? 1 : -1000;
    EXPECT_GT(hearts_inside, 0) << "a bottom heart fell off the screen";

    // The top bar's frame stays centred on the screen.
    EXPECT_NE(sprite_at(g(), "spr_rec_info_1", sc.x(360), sc.y(26), 1.5 + 12), nullptr);

    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("hud_zoom_lord.png")));
}

TEST_F(HudZoom, TheMoveHintStaysFromTheLordsArrivalUntilTheFirstGunChange) {
    // A gun change is how the simple movement turns the hero, so the first one, by either
    // way of asking for it, has taught the hint's lesson.
    struct Case {
        const char* what;
        bool key;   // the desktop's space key, else a tap on the gun key
    };
    const Case cases[] = {{"space key", true}, {"gun key", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(eng::first<sys_ALL>()->movetype, 0) << "the default movement is the simple one";
        ASSERT_NE(reach_lord(), nullptr);
        settle();
        ASSERT_EQ(run()->move_guide, 1);
        EXPECT_NE(text_call(g(), "点击移动"), nullptr);
        g().step(600);   // ten seconds of the fight: it waits for the lesson, not for a clock
        EXPECT_NE(text_call(g(), "点击移动"), nullptr);
        if (c.key) {
            g().tap_key(eng::keys::space);
        } else {
            g().tap(gun_x(), 1235);
        }
        g().step(2);
        EXPECT_EQ(run()->move_guide, 0);
        EXPECT_EQ(text_call(g(), "点击移动"), nullptr);
    }
}

TEST_F(HudZoom, AnOrdinaryDuelDrawsTheKeysWhereTheyAlwaysWere) {
    start_duel(0);
    settle();
    const eng::ViewRect v = eng::view_get();
    ASSERT_DOUBLE_EQ(v.w, 720);
    ASSERT_DOUBLE_EQ(v.x, 0);
    struct Case {
        const char* what;
        double x, y, scale;
    };
    const Case cases[] = {
        {"gun in hand", gun_x(), 1235, 0.8},
        {"holstered gun", gun_x() + 40, 1170, 0.6},
        {"skill key", skill_x(), 1235, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tilt layers may sway the boxes by a few pixels; the place is the design place.
        const eng::DrawCall* d = sprite_at(g(), "spr_box_info_1", c.x, c.y + v.y, 13);
        ASSERT_NE(d, nullptr);
        EXPECT_NEAR(d->xscale, c.scale, 1e-9);
        EXPECT_NEAR(d->yscale, c.scale, 1e-9);
    }
    const eng::DrawCall* heart = sprite_at(g(), "full_heart", 360, 1230 + v.y, 13);
    ASSERT_NE(heart, nullptr);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("hud_duel.png")));
}

}  // namespace
}  // namespace game::testing
