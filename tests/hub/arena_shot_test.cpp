// The busy arena as a player sees it, kept beside the build for a look: a training show of a
// large collection (arena_training.png), a gun show under its sinking lid (arena_gunshow.png)
// and a streamer battle of named fighters with orders
// and upgrades (arena_battle.png). Asserted is only what any sane drawing must show.
#include <set>
#include <string>

#include "core/save_store.h"
#include "hub/streamer.h"
#include "tests/hub/arena_fixture.h"

namespace game::testing {
namespace {

int brightness(const eng::Rgba& c) { return c.r + c.g + c.b; }

// Distinct colours in the arena's rows, in coarse steps: a flat or empty field has few.
int colours(const eng::Image& img) {
    std::set<int> seen;
    for (int y = 80; y < 750; y += 3)
        for (int x = 0; x < 720; x += 3) {
            const eng::Rgba c = img.at(x, y);
            seen.insert((c.r / 32) << 6 | (c.g / 32) << 3 | (c.b / 32));
        }
    return static_cast<int>(seen.size());
}

using ArenaShots = ArenaTest;

TEST_F(ArenaShots, ATrainingShowOfALargeCollection) {
    for (int gun = 1; gun <= 30; ++gun) {
        s_set_db_qq(gun, gun % 7);
        lv->db_gun.set(static_cast<std::size_t>(gun), static_cast<double>(gun % 7));
    }
    for (int o = 1; o <= 12; ++o) {
        s_set_db_outfits(o, 1);
        lv->db_out.set(static_cast<std::size_t>(o), 1.0);
    }
    lv->pp2 = 0;
    lv->dotype = kBtnTrainingShow;
    lv->alarms[0] = 40;
    ASSERT_TRUE(until([&] { return lv->starting == kTrainingShow; }, 45));
    g->step(150);
    EXPECT_GT(eng::count<phy_item>(), 20);
    const eng::Image img = shot("arena_training.png");
    ASSERT_EQ(img.w, 720);
    EXPECT_GT(colours(img), 25);
}

TEST_F(ArenaShots, AGunShowUnderItsSinkingLid) {
    lv->pp2 = 0;
    lv->dotype = kBtnGunShow;
    lv->alarms[0] = 40;
    ASSERT_TRUE(until([&] { return lv->starting == kGunShow; }, 45));
    g->step(240);
    const eng::Image img = shot("arena_gunshow.png");
    ASSERT_EQ(img.w, 720);
    EXPECT_GT(colours(img), 20);
    // The lid stands lit across the arena at its depth.
    double lid_y = 0;
    eng::with<phy_obj>([&](phy_obj& o) {
        if (o.type == 1) lid_y = o.y;
    });
    ASSERT_GT(lid_y, 250);
    EXPECT_GT(brightness(img.at(360, static_cast<int>(lid_y))), 200);
}

TEST_F(ArenaShots, AStreamerBattleOfNamedFighters) {
    lv->pp2 = 0;
    lv->dotype = kBuildSignUp;
    lv->alarms[0] = 40;
    ASSERT_TRUE(until([&] { return lv->starting == kSignUp; }, 45));
    const char* names[] = {"阿明", "小蓝", "路过的猫", "星星收集者", "Kiki", "老王", "一只鱼", "快枪手"};
    for (const char* n : names) ASSERT_TRUE(streamer_sign_up(*lv, n));
    g->step(60);
    streamer_fight_key();
    int k = 0;
    eng::with<phy_item>([&](phy_item& p) {
        p.ghp = 30;   // nobody falls before the picture
        p.order_pp = 1 + k % 4;
        for (int u = 0; u < k % 4; ++u) p.run_order(4);
        ++k;
    });
    g->step(120);
    EXPECT_TRUE(g->drew_text("阿明"));
    EXPECT_TRUE(g->drew_text("(升级)") || g->drew_text("(换枪)") || g->drew_text("(换装)") || g->drew_text("(装弹)"));
    const eng::Image img = shot("arena_battle.png");
    ASSERT_EQ(img.w, 720);
    EXPECT_GT(colours(img), 25);
    // The corners above the stage stay clear for the wallet and the service buttons.
    EXPECT_LT(brightness(img.at(360, 12)), 600);
}

}  // namespace
}  // namespace game::testing
