// The hero page drawn by the software renderer and kept beside the build as PNGs for a look:
// hero_page_0.png (the hero in use, its panel open, its treasure worn), hero_page_6.png (its element
// bubbles), hero_page_7.png (locked, with its marionette), hero_page_9.png (the twins and
// the pet), hero_panel_9.png (its panel with the constellation buttons) and
// hero_panel_temple.png (the temple set with its caps).
#include <string>

#include "core/heroes.h"
#include "core/save_store.h"
#include "core/ui_notice.h"
#include "player/hero_records.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

class HeroPageShots : public TheatreTest {
protected:
    // The boxes and the update notes a visit may open are put away for the picture.
    void clear_screen() {
        close_boxes();
        g->world().destroy_all<ui_notice>();
    }
    // Opens the theatre on `hero` (unlocked unless `locked`) and shows the hero page.
    void open_on(double hero, bool locked, bool pet = false) {
        restart([&] {
            SC_INI_W("game_db", "g_guide_r", 1);   // the first visit's welcome is seen
            SC_INI_W("game_db", "g_hero", hero);
            if (!locked) SC_INI_W("game_db", "hero_islock" + std::to_string(static_cast<int>(hero)), 0);
            if (pet) SC_INI_W("game_db", "canbe_use10", 1);
        });
        ASSERT_NE(enter(5000), nullptr);
        go_page(1);
        clear_screen();
        g->step(60);   // the wheels have turned in
    }
};

TEST_F(HeroPageShots, TheHeroInUseWithItsTalentPanel) {
    restart([] {
        SC_INI_W("game_db", "g_guide_r", 1);
        SC_INI_W("game_db", "a_atk", 7);
        SC_INI_W("game_db", "a_hp", 20);
        SC_INI_W("game_db", "canbe_use0", 1);   // its treasure worn
    });
    ASSERT_NE(enter(5000), nullptr);
    go_page(1);
    tap_theatre(kBtnTalentPanel);
    clear_screen();
    g->step(80);
    const eng::Image img = shot("hero_page_0.png");
    if (img.w != 720) return;
    const double top = eng::view_get().y;
    // The first column stands red to level 7 (122 pixels) over its foot; above it the
    // backing stays dark glass.
    const eng::Rgba lit = img.at(70, static_cast<int>(1930 - 40 - top));
    EXPECT_GT(lit.r, 200);
    EXPECT_LT(lit.g, 140);
    const eng::Rgba glass = img.at(70, static_cast<int>(1930 - 250 - top));
    EXPECT_LT(glass.r + glass.g + glass.b, 250);
}

TEST_F(HeroPageShots, HeroSixWithItsBubbles) {
    open_on(6, false);
    shot("hero_page_6.png");
}

TEST_F(HeroPageShots, HeroSevenLockedWithItsMarionette) {
    open_on(0, false);
    for (int k = 0; k < 7; ++k) tap_theatre(kBtnHeroNext);
    ASSERT_EQ(lv->hero_id, 7);
    g->step(60);
    shot("hero_page_7.png");
}

TEST_F(HeroPageShots, HeroNineWithItsTwinAndThePet) {
    open_on(9, false, true);
    shot("hero_page_9.png");
}

TEST_F(HeroPageShots, HeroNinesPanelWithTheConstellationButtons) {
    open_on(9, false, true);
    tap_theatre(kBtnTalentPanel);
    clear_screen();
    g->step(80);
    EXPECT_TRUE(g->drew_text("星座技能"));
    EXPECT_TRUE(g->drew_text("星座精灵"));
    shot("hero_panel_9.png");
}

TEST_F(HeroPageShots, TheTempleSetShowsItsCaps) {
    restart([] { SC_INI_W("game_db", "g_guide_r", 1); });
    hero_set_ele(0, 1, 2);
    hero_set_ele(0, 4, 4);
    s_set_ability(60 + 3, 20);
    ASSERT_NE(enter(5000), nullptr);
    go_page(1);
    tap_theatre(kBtnTalentPanel);
    tap_theatre(kBtnTalentKind);
    clear_screen();
    g->step(80);
    const eng::Image img = shot("hero_panel_temple.png");
    if (img.w != 720) return;
    const int y = static_cast<int>(1930 - 60 - eng::view_get().y);
    // The bought water talent is lit; the earth temple's room to grow is only half lit.
    const eng::Rgba water = img.at(650, y), earth = img.at(70, y);
    EXPECT_GT(water.b, 200);
    EXPECT_LT(earth.r + earth.g + earth.b, water.r + water.g + water.b);
    EXPECT_GT(earth.r + earth.g, 2 * earth.b);   // still earth's yellow
}

}  // namespace
}  // namespace game::testing
