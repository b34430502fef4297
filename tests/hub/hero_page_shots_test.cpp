// The hero page as a player sees it, checked on what it draws, with the software renderer's
// pictures kept for a look:
// hero_page_0.png (the hero in use, its panel open, its treasure worn), hero_page_6.png (its element
// bubbles), hero_page_7.png (locked, with its marionette), hero_page_9.png (the twins and
// the pet), hero_panel_9.png (its panel with the constellation buttons) and
// hero_panel_temple.png (the temple set with its caps).
#include <algorithm>
#include <string>
#include <vector>

#include "art/art.h"
#include "core/heroes.h"
#include "core/save_store.h"
#include "core/ui_notice.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite.h"
#include "player/hero_records.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

class HeroPageShots : public TheatreTest {
protected:
    // The last frame's calls of one sprite.
    std::vector<eng::DrawCall> calls_of(int sprite) const {
        std::vector<eng::DrawCall> out;
        for (const eng::DrawCall& c : g->drawn())
            if (c.kind == eng::DrawKind::sprite && c.sprite == sprite) out.push_back(c);
        return out;
    }
    std::vector<eng::DrawCall> calls_of(const char* sprite) const { return calls_of(sprite_of(sprite)); }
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
    ASSERT_EQ(img.w, 720);
    const double top = eng::view_get().y;
    // The first column stands red to level 7 (122 pixels) over its foot; above it the
    // backing stays dark glass.
    const eng::Rgba lit = img.at(70, static_cast<int>(1930 - 40 - top));
    EXPECT_GT(lit.r, 200);
    EXPECT_LT(lit.g, 140);
    const eng::Rgba glass = img.at(70, static_cast<int>(1930 - 250 - top));
    EXPECT_LT(glass.r + glass.g + glass.b, 250);
}

TEST_F(HeroPageShots, HeroSixWithItsFourElementBubbles) {
    open_on(6, false);
    // Fire red, water blue, wind green and earth yellow, each icon in its bubble, two on each
    // side of the hero.
    struct Element {
        int icon, colour;
    };
    const std::vector<eng::DrawCall> icons = calls_of("spr_hero_ele"), bubbles = calls_of("spr_hero_bubble");
    ASSERT_EQ(icons.size(), 4u);
    ASSERT_EQ(bubbles.size(), 4u);
    for (const Element e : {Element{1, eng::make_colour_rgb(255, 95, 90)}, Element{3, eng::make_colour_rgb(51, 167, 247)},
                            Element{2, eng::make_colour_rgb(21, 205, 81)}, Element{0, eng::make_colour_rgb(235, 235, 2)}}) {
        SCOPED_TRACE(e.icon);
        const auto icon = std::find_if(icons.begin(), icons.end(), [&](const eng::DrawCall& c) { return c.frame == e.icon; });
        ASSERT_NE(icon, icons.end());
        EXPECT_EQ(icon->colour, e.colour);
        EXPECT_TRUE(std::any_of(bubbles.begin(), bubbles.end(), [&](const eng::DrawCall& b) {
            return b.x == icon->x && b.y == icon->y && b.colour == e.colour;
        }));
    }
    const double hero_x = calls_of(static_cast<int>(lv->hero_sprb)).at(0).x;
    EXPECT_EQ(std::count_if(icons.begin(), icons.end(), [&](const eng::DrawCall& c) { return c.x < hero_x; }), 2);
    EXPECT_EQ(std::count_if(icons.begin(), icons.end(), [&](const eng::DrawCall& c) { return c.x > hero_x; }), 2);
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
    // The twin stands at the hero's left on the same foot line, body and head.
    const std::vector<eng::DrawCall> hero = calls_of(static_cast<int>(lv->hero_sprb)), twin = calls_of("s_hero_191");
    ASSERT_EQ(hero.size(), 1u);
    ASSERT_EQ(twin.size(), 1u);
    EXPECT_EQ(calls_of("s_hero_181").size(), 1u);
    EXPECT_LT(twin[0].x, hero[0].x - 60);
    const auto foot = [](const eng::DrawCall& c) { return c.y + eng::sprite_get_height(c.sprite) * c.yscale; };
    EXPECT_NEAR(foot(twin[0]), foot(hero[0]), 1e-6);
    // The pet, hero nine's own, faces them from the ring's right: drawn right of the hero,
    // about level with its middle.
    std::vector<eng::DrawCall> pet;
    for (const eng::DrawCall& c : g->drawn())
        if (c.kind == eng::DrawKind::sprite && c.sprite_name.rfind("spr_pet_9_", 0) == 0) pet.push_back(c);
    ASSERT_FALSE(pet.empty()) << "the pet is drawn";
    for (const eng::DrawCall& c : pet) {
        EXPECT_GT(c.x, hero[0].x + 60);
        EXPECT_GT(c.y, hero[0].y - 120);
        EXPECT_LT(c.y, foot(hero[0]));
    }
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
    ASSERT_EQ(img.w, 720);
    const int y = static_cast<int>(1930 - 60 - eng::view_get().y);
    // The bought water talent is lit; the earth temple's room to grow is only half lit.
    const eng::Rgba water = img.at(650, y), earth = img.at(70, y);
    EXPECT_GT(water.b, 200);
    EXPECT_LT(earth.r + earth.g + earth.b, water.r + water.g + water.b);
    EXPECT_GT(earth.r + earth.g, 2 * earth.b);   // still earth's yellow
}

}  // namespace
}  // namespace game::testing
