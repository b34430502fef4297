// The big pictures a scene will draw are painted before they first come into view: a frame
// that big painted on the game thread as it is first drawn is a step the player sees. Played
// through the software renderer, which makes textures from the sprite store as the window's
// renderer does (the recorder reads no pixels).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bosses/lord.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite.h"
#include "guide/obj_sp_dialog.h"
#include "hub/star_shows.h"
#include "tests/engine/gfx/test_screen.h"
#include "tests/hub/hub_fixture.h"
#include "tests/hub/theatre_fixture.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// A frame this big takes milliseconds to paint (the screen wash is 230 400 pixels, a
// backdrop layer 200 000 to 860 000).
constexpr int kBigPixels = 100000;

// The big frames painted from the moment it is made: on the game thread (what a player sees
// as a step), or taken ready from the worker.
class BigPaints {
public:
    explicit BigPaints(const GameHarness& g) {
        eng::sprites().watch_paints([this, &g](const eng::PaintedFrame& p) {
            if (p.w * p.h < kBigPixels) return;
            const eng::Sprite* s = eng::sprites().peek(p.sprite);
            const std::string name = (s ? s->info.name : "?") + " frame " + std::to_string(p.frame);
            if (p.ahead) ahead.insert(name);
            else here.push_back(name + " at step " + std::to_string(g.frames()));
        });
    }
    ~BigPaints() { eng::sprites().watch_paints({}); }
    BigPaints(const BigPaints&) = delete;
    BigPaints& operator=(const BigPaints&) = delete;

    std::vector<std::string> here;
    std::set<std::string> ahead;
};

std::string listed(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += "\n  " + s;
    return out;
}

class LordWash : public RunTest {
protected:
    static bool wash_shows() {
        bool shows = false;
        eng::with<ef_flash>([&](ef_flash& f) { shows = shows || (f.type == 1 && f.image_alpha > 0); });
        return shows;
    }
};

// Lord 88 on the wind temple, set up in a running duel: its figure is painted while it makes
// its entrance and the wash of its flashes before the first flash.
TEST_F(LordWash, TheLordsFigureAndItsFlashAreReadyBeforeTheyAreFirstDrawn) {
    std::unique_ptr<BigPaints> big;
    bool flashed = false;
    const eng::Image shot = g().shot_while(
        [&] {
            enemy* e = stage_lord(88, {.hero_hp = 1e9, .map = 8});
            if (!e) return;
            g().step(3);   // the temple stands drawn
            big = std::make_unique<BigPaints>(g());
            flashed = g().step_until([] { return wash_shows(); }, 900);
            g().step(30);
        },
        320, 180);
    ASSERT_EQ(shot.w, 180) << "no software renderer";
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("painted_ahead/lord_88_after_flash.png")));
    ASSERT_TRUE(big && flashed) << "no flash in the fight";
    EXPECT_TRUE(big->ahead.count("spr_ef_flash frame 0") || big->ahead.count("spr_ef_flash frame 1")) << "no wash drawn";
    EXPECT_TRUE(big->here.empty()) << "painted as first drawn:" << listed(big->here);
}

class TheatreBackdrop : public TheatreTest {};

// The theatre's arena on the frost map: its far layer stands above the hall and first comes
// into view as the pages above it are flicked to.
TEST_F(TheatreBackdrop, TheUpperPagesFarLayerIsReadyBeforeAFlickBringsItIntoView) {
    std::unique_ptr<BigPaints> big;
    const eng::Image shot = g->shot_while(
        [&] {
            ASSERT_NE(enter(), nullptr);
            lv->map_type = 3;   // the arena rebuilt on the frost map
            build_scenery(*lv);
            g->step(30);
            big = std::make_unique<BigPaints>(*g);   // the hall stands drawn
            go_page(0);
        },
        320, 180);
    ASSERT_EQ(shot.w, 180) << "no software renderer";
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("painted_ahead/theatre_page_0_frost.png")));
    ASSERT_TRUE(big);
    EXPECT_EQ(eng::view_get().y, sys_level::page_top(0));
    EXPECT_TRUE(big->ahead.count("bbg_3_5 frame 0")) << "the far layer was not drawn";
    EXPECT_TRUE(big->here.empty()) << "painted as first drawn:" << listed(big->here);
}

// Painted ahead as a flick begins but on a page never shown, the layer is not kept once the
// hub is left: read afterwards, it is painted anew.
TEST_F(TheatreBackdrop, ALayerPaintedAheadAndNeverShownIsLetGoWhenTheHubIsLeft) {
    ASSERT_NE(enter(), nullptr);
    lv->map_type = 3;   // the arena rebuilt on the frost map
    build_scenery(*lv);
    const int far = eng::sprites().find("bbg_3_5");
    EXPECT_FALSE(eng::sprites().holds_pixels(far, 0)) << "nothing is painted before a page moves";
    flick(-20);   // down to the bottom page, away from the far layer
    EXPECT_TRUE(eng::sprites().holds_pixels(far, 0));
    while (eng::sprites().painting_ahead()) g->step();   // the recorder reads no pixels
    g->world().room_goto(kRunRoom);
    g->step(2);
    std::vector<eng::PaintedFrame> seen;
    eng::sprites().watch_paints([&](const eng::PaintedFrame& p) { seen.push_back(p); });
    (void)eng::sprites().frame(far, 0);
    eng::sprites().watch_paints({});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].ahead);
}

// A fresh save's first visit: the hall is laid into the still layer and the welcome panel
// slides in. Frames read for their looks (the opaque rows under the layer, the panel's
// painted parts and, where our renderer trims it, its window) are drawn from the pixels
// read, so no big frame is painted twice. Under our OpenGL renderer and SDL's software one.
class FirstVisit : public HubTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FirstVisit, PaintsEachBigFrameOnce) {
    gfxtest::TestScreen screen(GetParam(), 450, 800);
    if (!screen.get()) GTEST_SKIP() << "no renderer here: " << SDL_GetError();
    eng::set_renderer(screen.get());
    std::map<std::string, int> paints;
    eng::sprites().watch_paints([&](const eng::PaintedFrame& p) {
        const eng::Sprite* s = eng::sprites().peek(p.sprite);
        if (p.w * p.h >= kBigPixels) ++paints[(s ? s->info.name : "?") + " frame " + std::to_string(p.frame)];
    });
    to_hub();
    const bool welcomed = g->first<obj_sp_dialog>() != nullptr;
    g->step(40);
    eng::sprites().watch_paints({});
    const eng::Image shot = screen.get()->read_pixels(eng::kScreen, 0, 0, 450, 800);
    EXPECT_TRUE(eng::image_save_png(shot, shot_path(std::string("painted_ahead/first_visit_") +
                                                    (GetParam() ? "opengl" : "software") + ".png")));
    ASSERT_TRUE(welcomed) << "no welcome";
    EXPECT_TRUE(paints.count("spr_sp_dialog frame 0")) << "the panel was not drawn";
    std::string twice;
    for (const auto& [name, n] : paints)
        if (n > 1) twice += "\n  " + name + ": " + std::to_string(n) + " times";
    EXPECT_TRUE(twice.empty()) << "painted again:" << twice;
}

INSTANTIATE_TEST_SUITE_P(Renderers, FirstVisit, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("OpenGL") : std::string("Software"); });

}  // namespace
}  // namespace game::testing
