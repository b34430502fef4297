// The encyclopedia's pages as a player sees them: what each page draws (its rows, texts and
// the held entries' looks), with the software renderer's picture of each kept for a look
// (dic_home.png, dic_home_choice.png, dic_guns.png, dic_outfits.png, dic_enemies.png,
// dic_treasures.png, dic_enemy_card.png, dic_badges.png, dic_badges_good.png).
#include <cmath>
#include <vector>

#include "core/panel_kit.h"
#include "tests/hub/dic_fixture.h"

namespace game::testing {
namespace {

bool near(const eng::Rgba& c, int r, int g, int b) {
    return std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40;
}

class DicShots : public DicTest {
protected:
    // The sprite calls of the last frame of that sprite.
    std::vector<eng::DrawCall> dic_calls(const char* sprite) const {
        std::vector<eng::DrawCall> out;
        for (const eng::DrawCall& c : g->drawn())
            if (c.kind == eng::DrawKind::sprite && c.sprite_name == sprite) out.push_back(c);
        return out;
    }
};

TEST_F(DicShots, TheHomePageShowsFourQuadrantsAndTheirCaptions) {
    sys_dic* d = open_dic();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(g->step_until([&] { return d->anitime >= 3; }, 200));
    g->step();
    for (const char* c : {"图鉴", "场景", "帮助", "徽章"}) EXPECT_TRUE(g->drew_text(c)) << c;
    eng::Image img = shot("dic_home.png");
    ASSERT_EQ(img.w, 720);
    EXPECT_FALSE(near(img.at(40, 140), 51, 167, 247));   // a quadrant covers the backdrop
}

TEST_F(DicShots, AChosenQuadrantGrowsOverTheOthers) {
    sys_dic* d = open_dic();
    ASSERT_NE(d, nullptr);
    g->tap(540, 960);
    ASSERT_TRUE(g->step_until([&] { return d->anitime3 > 0.5; }, 60));
    eng::Image img = shot("dic_home_choice.png");
    ASSERT_EQ(img.w, 720);
    // The badge quadrant's colour has spread over the catalogue's corner.
    const eng::Rgba c = img.at(60, 200), b = img.at(600, 1100);
    EXPECT_TRUE(near(c, b.r, b.g, b.b));
}

TEST_F(DicShots, EachCatalogueListShowsItsRowsAndWhatIsHeld) {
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
    // Guns four to a row, laid flat (the hub under the page draws guns upright); the ones held
    // in full colour with their level, the others grey.
    const auto tiles = [&](const char* sprite) {
        std::vector<eng::DrawCall> out = dic_calls(sprite);
        std::erase_if(out, [](const eng::DrawCall& c) { return std::fabs(c.rotation + 90) > 1e-9; });
        return out;
    };
    struct Gun {
        const char* sprite;
        int colour;
        double row;
    };
    for (const Gun gun : {Gun{"s_qq_1", 0xFFFFFF, 0}, Gun{"s_qq_2", 0xFFFFFF, 0}, Gun{"s_qq_3", 0x404040, 0},
                          Gun{"s_qq_5", 0x404040, 1}, Gun{"s_qq_6", 0xFFFFFF, 1}}) {
        SCOPED_TRACE(gun.sprite);
        const std::vector<eng::DrawCall> tile = tiles(gun.sprite);
        ASSERT_EQ(tile.size(), 1u);
        EXPECT_EQ(tile[0].colour, gun.colour);
        EXPECT_NEAR(tile[0].y, tiles("s_qq_1").at(0).y + 200 * gun.row * panel_kit::map_now().d.sys, 1e-6);
    }
    for (const char* t : {"No.1", "No.2", "No.16", "+3", "+1"}) EXPECT_TRUE(g->drew_text(t)) << t;
    EXPECT_FALSE(g->drew_text("+0")) << "the starting gun has no level to show";
    shot("dic_guns.png");

    // Outfits, enemies and treasures: a row each with its number, names and texts.
    struct List {
        const char* file;
        std::vector<const char*> texts;
    };
    const List lists[4] = {
        {},
        {"dic_outfits.png", {"头:攻击+5,伤害+5%", "衣:攻击+5,伤害+5%", "[野蛮人]:攻击+20,伤害+10%", "[护士]:每次换装/枪生命+4", "+2"}},
        {"dic_enemies.png", {"攻击强化1", "每颗子弹伤害血量增加1", "掉落:属性精华", "生命强化1"}},
        {"dic_treasures.png", {"红帽子", "跳跃高度+2", "绿帽子", "领主战中移动速度提升"}},
    };
    for (int b = 1; b < 4; ++b) {
        SCOPED_TRACE(lists[b].file);
        g->tap(d->btn_x.num(static_cast<std::size_t>(b)), d->btn_y.num(static_cast<std::size_t>(b)));
        g->step(40);
        for (const char* t : lists[b].texts) EXPECT_TRUE(g->drew_text(t)) << t;
        for (const char* t : {"1", "2", "3"}) EXPECT_TRUE(g->drew_text(t)) << "row number " << t;
        EXPECT_TRUE(tiles("s_qq_2").empty()) << "the gun grid is gone";
        shot(lists[b].file);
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

TEST_F(DicShots, TheBadgeBookCountsTheHeldBadgesOfEachTab) {
    restart([] { SC_INI_STR_W(kSaveSection, "ac0", std::string("1234567891234500000000000000000000000000000000000000000000000003")); });
    sys_dic* d = open_page(3);
    ASSERT_NE(d, nullptr);
    g->step(60);
    // The evil badges are the ones held: their tiers counted, their names under the cells.
    for (const char* t : {"恶徽章", "勋章点数:206", "X7", "X5", "X2", "X1", "攻击强化1", "生命强化1", "疯狂开火"})
        EXPECT_TRUE(g->drew_text(t)) << t;
    EXPECT_FALSE(g->drew_text("X0"));
    shot("dic_badges.png");
    g->tap(d->btn_x.num(1), d->btn_y.num(1));
    g->step(40);
    // None of the good ones is held; the points are the book's.
    for (const char* t : {"善徽章", "勋章点数:206", "X0", "野蛮人", "护士"}) EXPECT_TRUE(g->drew_text(t)) << t;
    EXPECT_FALSE(g->drew_text("恶徽章"));
    EXPECT_FALSE(g->drew_text("X7"));
    shot("dic_badges_good.png");
}

}  // namespace
}  // namespace game::testing
