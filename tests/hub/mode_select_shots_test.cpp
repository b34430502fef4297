// The mode select as a player sees it, kept beside the build as PNGs: the sweep coming in
// (modes_sweep.png), each of the six drum entries at rest (modes_entry_N.png), the
// difficulty page at each difficulty (modes_hard_N.png), the samsara chooser over it
// (modes_samsara.png) and the launch's burst (modes_launch.png).
#include <array>
#include <string>

#include "engine/gfx/image.h"
#include "growth/ui_rebirth.h"
#include "tests/hub/hub_fixture.h"

namespace game::testing {
namespace {

constexpr double kEntry = 174;

int brightness(const eng::Rgba& c) { return c.r + c.g + c.b; }
bool near(const eng::Rgba& c, int r, int g, int b, int tol = 40) {
    return std::abs(c.r - r) < tol && std::abs(c.g - g) < tol && std::abs(c.b - b) < tol;
}

class ModeShots : public HubTest {
protected:
    // A save past the first visit's welcome (7: samsara open, its finale told), the drum on `entry`.
    void open_on(int entry, double guide = 1, double hard = 1, double unlocked = 5) {
        restart([&] {
            SC_INI_W("game_db", "g_guide_r", guide);
            SC_INI_W("game_db", "g_hard", hard);
            SC_INI_W("game_db", "op_hard", unlocked);
            SC_INI_STR_W("game_db", "RBLV", eng::Value{std::string("12")});
            const double bu_y = std::fmod((2 - entry + 6) * kEntry, 6 * kEntry);
            SC_INI_STR_W("game_db", "ui_start_y", eng::Value{std::to_string(static_cast<int>(bu_y))});
        });
        to_hub();
        s = open_mode_select();
    }
    void to_difficulty_page() {
        g->tap(70, 870);
        ASSERT_EQ(s->pp, kStartHard);
        ASSERT_TRUE(g->step_until([&] { return s->uitime2 > 0.99 && s->mx > 790; }, 300));
        g->step(40);
    }
    ui_start* s = nullptr;
};

TEST_F(ModeShots, TheSweepComesInInTheModesColour) {
    open_on(0);
    ASSERT_NE(s, nullptr);
    // Close and open again to catch the band on its way in.
    tap_button(kTabTheatre);
    ASSERT_TRUE(g->step_until([&] { return g->first<ui_start>() == nullptr; }, 300));
    tap_button(kTabSortie);
    ui_start* again = g->first<ui_start>();
    ASSERT_NE(again, nullptr);
    g->step(7);
    ASSERT_EQ(again->pp, kStartSweep);
    const eng::Image img = shot("modes_sweep.png");
    ASSERT_EQ(img.w, 720);
    EXPECT_TRUE(near(img.at(100, 640), 232, 200, 104));   // the band so far
}

TEST_F(ModeShots, EachEntryAtRestShowsItsTitleDialAndPlate) {
    struct Case {
        int entry;
        const char* title;
        int r, g, b;   // the highlight colour
    } cases[] = {
        {0, "常规模式", 232, 200, 104}, {1, "街机模式", 255, 95, 90}, {2, "竞速模式", 106, 206, 255},
        {3, "挑战模式", 255, 27, 125},  {4, "时空试炼", 21, 205, 81}, {5, "暂未开放", 146, 2, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        open_on(c.entry);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->mode_i, c.entry);
        EXPECT_TRUE(g->drew_text(c.title));
        const eng::Image img = shot("modes_entry_" + std::to_string(c.entry) + ".png");
        ASSERT_EQ(img.w, 720);
        // The band's pure colour at the left middle; the selected plate on the cylinder in
        // the same colour; the dial's selected disc under the top band.
        EXPECT_TRUE(near(img.at(8, 640), c.r, c.g, c.b)) << "band";
        EXPECT_TRUE(near(img.at(330, 872), c.r, c.g, c.b, 50)) << "plate";
        EXPECT_TRUE(near(img.at(337, 330), c.r, c.g, c.b, 50)) << "dial";
        // The launch plate is red with a white arrow.
        EXPECT_TRUE(near(img.at(70, 830), 255, 95, 90, 60));
        EXPECT_GT(brightness(img.at(72, 870)), 700);
    }
}

TEST_F(ModeShots, TheDifficultyPageAtEachDifficulty) {
    for (int d = 1; d <= 5; ++d) {
        SCOPED_TRACE(d);
        open_on(0, 7, d);
        ASSERT_NE(s, nullptr);
        to_difficulty_page();
        const char* names[] = {"-轻松-", "-正常-", "-困难-", "-噩梦-", "-深渊-"};
        EXPECT_TRUE(g->drew_text(names[d - 1]));
        EXPECT_TRUE(g->drew_text("12"));   // the samsara dial's level
        const eng::Image img = shot("modes_hard_" + std::to_string(d) + ".png");
        ASSERT_EQ(img.w, 720);
        EXPECT_TRUE(near(img.at(170, 1140), 255, 95, 90));   // the gauge's filled foot
        // The gauge is filled to its height for the difficulty, and dark above.
        const double fill = std::array<double, 5>{0.2, 0.45, 0.73, 1, 1}[static_cast<std::size_t>(d - 1)];
        const int inside = static_cast<int>(1150 - 450 * fill + 12), above = static_cast<int>(1150 - 450 * fill - 14);
        EXPECT_GT(img.at(170, inside).r, 200) << "fill";
        if (d < 4) {
            EXPECT_LT(brightness(img.at(170, above)), 250) << "empty";
        }
        EXPECT_GT(brightness(img.at(660, 1100)), 250);   // the back plate
    }
}

TEST_F(ModeShots, TheSamsaraChooserOverTheDifficultyPage) {
    open_on(0, 7);
    ASSERT_NE(s, nullptr);
    to_difficulty_page();
    g->tap(360, 900);
    ui_rebirth* r = g->first<ui_rebirth>();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(g->step_until([&] { return r->reveal >= 11; }, 400));
    g->step(10);
    const eng::Image img = shot("modes_samsara.png");
    EXPECT_FALSE(g->drew_text("-深渊-"));
}

TEST_F(ModeShots, TheLaunchFromTheDifficultyPageFiresItsBurst) {
    open_on(0, 1, 3, 5);
    ASSERT_NE(s, nullptr);
    to_difficulty_page();
    g->tap(70, 870 + 230 * s->uitime2);
    ASSERT_EQ(s->pp, kStartLaunch);
    ASSERT_TRUE(g->step_until([&] { return g->exists<ui_start_flash>(); }, 60));
    g->step(3);
    const eng::Image img = shot("modes_launch.png");
    ASSERT_EQ(img.w, 720);
    EXPECT_GT(brightness(img.at(690, 740)), 600);   // the flash at the right edge
}

}  // namespace
}  // namespace game::testing
