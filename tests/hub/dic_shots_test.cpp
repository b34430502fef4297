// The encyclopedia's pages drawn by the software renderer and kept beside the build for a
// look (dic_home.png, dic_home_choice.png, dic_guns.png, dic_outfits.png, dic_enemies.png,
// dic_treasures.png, dic_enemy_card.png, dic_badges.png, dic_badges_good.png). Only what any drawing of the page
// must show is asserted.
#include "tests/hub/dic_fixture.h"

namespace game::testing {
namespace {

bool near(const eng::Rgba& c, int r, int g, int b) {
    return std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40;
}

using DicShots = DicTest;

TEST_F(DicShots, TheHomePageShowsFourQuadrantsAndTheirCaptions) {
    sys_dic* d = open_dic();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(g->step_until([&] { return d->anitime >= 3; }, 200));
    g->step();
    for (const char* c : {"图鉴", "场景", "帮助", "徽章"}) EXPECT_TRUE(g->drew_text(c)) << c;
    eng::Image img = shot("dic_home.png");
    if (img.w != 720) return;
    EXPECT_FALSE(near(img.at(40, 140), 51, 167, 247));   // a quadrant covers the backdrop
}

TEST_F(DicShots, AChosenQuadrantGrowsOverTheOthers) {
    sys_dic* d = open_dic();
    ASSERT_NE(d, nullptr);
    g->tap(540, 960);
    ASSERT_TRUE(g->step_until([&] { return d->anitime3 > 0.5; }, 60));
    eng::Image img = shot("dic_home_choice.png");
    if (img.w != 720) return;
    // The badge quadrant's colour has spread over the catalogue's corner.
    const eng::Rgba c = img.at(60, 200), b = img.at(600, 1100);
    EXPECT_TRUE(near(c, b.r, b.g, b.b));
}

TEST_F(DicShots, EachCatalogueList) {
    restart([] {
        s_set_db_qq(1, 0);
        s_set_db_qq(2, 3);
        s_set_db_qq(6, 1);
        s_set_db_outfits(1, 0);
        s_set_db_outfits(3, 2);
    });
    sys_dic* d = open_page(0);
    ASSERT_NE(d, nullptr);
    g->step(40);
    shot("dic_guns.png");
    const char* names[4] = {"", "dic_outfits.png", "dic_enemies.png", "dic_treasures.png"};
    for (int b = 1; b < 4; ++b) {
        g->tap(d->btn_x.num(static_cast<std::size_t>(b)), d->btn_y.num(static_cast<std::size_t>(b)));
        g->step(40);
        shot(names[b]);
    }
}

TEST_F(DicShots, AnEnemysCardStandsOverTheList) {
    sys_dic* d = open_page(0);
    ASSERT_NE(d, nullptr);
    g->tap(d->btn_x.num(2), d->btn_y.num(2));
    g->step(20);
    g->tap(400, 360);
    g->step(40);
    eng::Image img = shot("dic_enemy_card.png");
    EXPECT_NE(first_named("ui_3dinfo"), nullptr);
}

TEST_F(DicShots, TheBadgeBook) {
    restart([] { SC_INI_STR_W(kSaveSection, "ac0", std::string("1234567891234500000000000000000000000000000000000000000000000003")); });
    sys_dic* d = open_page(3);
    ASSERT_NE(d, nullptr);
    g->step(60);
    shot("dic_badges.png");
    g->tap(d->btn_x.num(1), d->btn_y.num(1));
    g->step(40);
    shot("dic_badges_good.png");
}

}  // namespace
}  // namespace game::testing
