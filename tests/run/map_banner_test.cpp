// The map's intro banner: how many scene-effect cards each difficulty shows, the pink reveal
// at the top difficulty, the wait while a modal screen is open, and a look at it mid-way.
#include <cmath>
#include <set>
#include <string>

#include "core/global.h"
#include "effects/effects.h"
#include "effects/scenery.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "run/map_entry.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class MapBanner : public RunTest {
protected:
    // Restarts the banner for `map` at `level` and runs it to t (hundredths).
    void run_banner(double map, double level, int until) {
        system* s = run();
        s->map_ss = eng::GArray{map, level, get_map_cc(map)};
        s->atime7 = -0.3;
        for (int k = 0; k < until + 30; ++k) g().step();
    }
    int cards_drawn() { return g().count_calls("spr_ss_icon"); }
};

TEST_F(MapBanner, EachDifficultyShowsItsCardsAndTheLastMapNone) {
    start_duel(0);
    struct Case {
        double map, level;
        int cards;
    };
    for (const Case c : {Case{1, 1, 0}, Case{1, 2, 1}, Case{2, 3, 2}, Case{3, 4, 3}, Case{4, 5, 3}, Case{10, 5, 0}}) {
        run_banner(c.map, c.level, 55);   // t 0.55: the third card has just dropped in
        // Faces and highlight copies come later; until t 0.7 each card is drawn once.
        EXPECT_EQ(cards_drawn(), c.cards) << "map " << c.map << " level " << c.level;
    }
}

TEST_F(MapBanner, TheTopDifficultyRevealsInPink) {
    start_duel(0);
    int pink = 0;
    system* s = run();
    s->map_ss = eng::GArray{3, 5, get_map_cc(3)};
    s->atime7 = -0.3;
    for (int k = 0; k < 140; ++k) {
        g().step();
        eng::with<ef_flash>([&](ef_flash& f) { pink += f.cc == eng::make_colour_rgb(255, 27, 125); });
        if (k == 110) {
            EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("map_banner.png")));
        }
    }
    EXPECT_GT(pink, 0);
}

TEST_F(MapBanner, WaitsWhileAModalScreenIsOpen) {
    start_duel(0);
    system* s = run();
    s->atime7 = 0.5;
    global.G_UI_ISOPEN = 1;
    g().step(30);
    EXPECT_DOUBLE_EQ(s->atime7, 0.5);
    EXPECT_FALSE(g().drew_text(s->map_name));
    global.G_UI_ISOPEN = 0;
    g().step(10);
    EXPECT_NEAR(s->atime7, 0.6, 1e-9);
    EXPECT_TRUE(g().drew_text(s->map_name));
}

TEST_F(MapBanner, TheShakeOfItsOwnCardsMovesTheViewButNotTheBanner) {
    start_duel(0);
    set_v2s(9, 3);   // two cards, and the view shakes as each lands
    map_sp_do();
    const std::string name = run()->map_name;
    ASSERT_FALSE(name.empty());
    std::set<double> view_xs;
    int resting = 0, cards = 0;
    for (int k = 0; k < 200; ++k) {
        g().step();
        const system* s = run();
        const eng::ViewRect v = eng::view_get();
        view_xs.insert(v.x);
        // The design point of a call, read off the view itself.
        const auto dx = [&](double x) { return (x - v.x) / (v.w / global.GWV); };
        const auto dy = [&](double y) { return (y - v.y - global.dpi_fix_y) / (v.h / global.GHV); };
        const double t = s->atime7;
        for (const eng::DrawCall& c : g().drawn()) {
            if (c.kind == eng::DrawKind::text && c.text == name && t > 0.5 && t < 1.5) {
                // The name stands still at the centre (its two outline copies one unit off).
                EXPECT_NEAR(std::fabs(dx(c.x) - 360), std::fabs(dy(c.y) - 340), 1e-6) << t;
                EXPECT_LE(std::fabs(dx(c.x) - 360), 1 + 1e-6) << t;
                ++resting;
            }
            if (c.sprite_name == "spr_ss_icon" && t > 0.3 && t < 1.8) {
                EXPECT_TRUE(std::fabs(dx(c.x) - 210) < 1e-6 || std::fabs(dx(c.x) - 510) < 1e-6) << dx(c.x);
                EXPECT_NEAR(dy(c.y), 495, 1e-6) << t;
                ++cards;
            }
        }
    }
    EXPECT_GT(view_xs.size(), 2u) << "the cards never shook the view";
    EXPECT_GT(resting, 100);
    EXPECT_GT(cards, 100);
}

}  // namespace
}  // namespace game::testing
