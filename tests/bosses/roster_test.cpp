// Boss lines per mode, and each boss's element, colour, size and body geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "art/art.h"
#include "bosses/roster.h"
#include "engine/gfx/draw.h"
#include "tests/enemies/enemy_fixture.h"

using namespace game;
using game::testing::EnemyTest;

namespace {

// Checks how the lines of bosses are laid out and looked up, and what follows from a boss's id or
// slot: element, colour, size, body geometry and the panel of next bosses. The lines live in the
// run controller and global.g_mode decides which one a lookup reads, so these tests call start_run
// first and set the mode before they build or read a line. They write marked values into slots, or
// sort a copied range to compare a shuffled block with the ids it must hold.
std::vector<double> slots(const eng::GArray& line, int from, int to) {
    std::vector<double> v;
    for (int k = from; k <= to; ++k) v.push_back(line.num(static_cast<std::size_t>(k)));
    return v;
}

class Roster : public EnemyTest {};

TEST_F(Roster, LookupsReadTheLineOfTheRunsMode) {
    start_run(0);
    game::system& s = *run();
    s.bossline.set(1, 7);
    s.bossline.set(100, 9);
    // Slot 101 is filled on purpose: the 0 expected for it shows that the lookup stops after slot
    // 100, not that the slot was empty.
    s.bossline.set(101, 9);
    s.timebossline.set(0, 3);
    s.cbossline.set(4, 44);
    struct Case {
        double mode, slot, id;
    } cases[] = {{0, 1, 7}, {3, 100, 9}, {0, 101, 0}, {3, 101, 0}, {1, 0, 3}, {2, 4, 44},
                 {9, 1, 0}, {0, -1, 0}, {0, 5000, 0}, {0, 1.5, 0}};
    // Slot 1 holds 7, so the 0 for slot 1.5 shows that a fraction is refused and not cut down to
    // 1.
    for (const Case& c : cases) {
        global.g_mode = c.mode;
        EXPECT_EQ(s_get_boss_id(c.slot), c.id) << "mode " << c.mode << " slot " << c.slot;
    }
}

TEST_F(Roster, WithoutARunNoSlotHoldsABoss) { EXPECT_EQ(s_get_boss_id(1), 0); }

TEST_F(Roster, TheArcadeLineShufflesEachDecadeAndEndsOnTheHardestTrait) {
    start_run(0);
    game::system& s = *run();
    // Set before the builder runs, since the mode picks the layout; start_run(0) has already laid
    // a normal line here.
    global.g_mode = 3;
    s_get_boss_id_ini(s);
    for (int j = 0; j < 5; ++j) {
        std::vector<double> decade = slots(s.bossline, 10 * j + 1, 10 * j + 10);
        std::sort(decade.begin(), decade.end());
        for (int k = 0; k < 10; ++k) EXPECT_EQ(decade[k], 10 * j + k + 1) << "decade " << j;
    }
    const std::vector<double> listed{9, 10, 20, 21, 22, 23, 24, 26, 28, 30, 32, 33, 34, 36,
                                     37, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50};
    for (double id : slots(s.bossline, 51, 59))
        EXPECT_NE(std::find(listed.begin(), listed.end(), id), listed.end()) << id;
    EXPECT_EQ(s.bossline.num(100), 50);
    for (double r : slots(s.bossResLine, 0, 100)) EXPECT_TRUE(r >= 0 && r <= 2);
}

TEST_F(Roster, TheNormalLineHoldsTheFirstTiersTraitsWithTheTenthLast) {
    start_run(0);
    game::system& s = *run();
    std::vector<double> first = slots(s.bossline, 1, 10);
    EXPECT_EQ(first.back(), 10);
    std::sort(first.begin(), first.end());
    for (int k = 0; k < 10; ++k) EXPECT_EQ(first[k], k + 1);
    for (double id : slots(s.bossline, 11, 20)) EXPECT_TRUE(id >= 1 && id <= 10) << id;
    EXPECT_EQ(s.bossline.num(21), 0);
}

TEST_F(Roster, ElementsByMode) {
    start_run(0);
    run()->bossResLine.set(7, 2);
    global.g_mode = 0;
    EXPECT_EQ(s_get_boss_res(7), 2);
    // Slot 7 still stores 2, so the 1 in this mode cannot come from bossResLine.
    global.g_mode = 1;
    EXPECT_EQ(s_get_boss_res(7), 1);
    global.g_mode = 2;
    EXPECT_EQ(s_get_boss_res(8), 2);
    global.g_mode = 9;
    EXPECT_EQ(s_get_boss_res(7), 0);
    // The mode goes back to 0, where slot 7 gave 2 above; the 1 below therefore comes from the
    // tutorial step alone.
    global.g_guide = 6;
    global.g_mode = 0;
    EXPECT_EQ(s_get_boss_res(7), 1);   // the tutorial's boss always resists with kind 1
}

TEST_F(Roster, ColoursAreFixedForTheFirstTraitsDevilsAndLordsAndFreshForTheRest) {
    EXPECT_EQ(s_getBossColor(3), eng::make_colour_rgb(198, 46, 16));
    EXPECT_EQ(s_getBossColor(55), eng::make_colour_rgb(240, 230, 99));
    EXPECT_EQ(s_getBossColor(58), eng::make_colour_rgb(255, 255, 255));
    std::set<double> fresh;
    // Random colours may repeat, so eight draws need only two different values.
    for (int k = 0; k < 8; ++k) fresh.insert(s_getBossColor(11));
    EXPECT_GT(fresh.size(), 1u);
}

TEST(RosterSizes, DrawScaleByIdBand) {
    const std::pair<double, double> cases[] = {{1, 0.7},  {25, 0.7}, {26, 0.9},  {34, 0.7}, {36, 0.8},
                                               {40, 0.9}, {44, 0.9}, {45, 0.8},  {50, 0.6}, {53, 0.6},
                                               {61, 0.8}, {66, 1},   {68, 1.5},  {70, 0.6}, {58, 0.9}};
    for (auto [id, size] : cases) EXPECT_DOUBLE_EQ(s_get_boss_size(id), size) << id;
}

TEST_F(Roster, GeometryComesFromTheHeadAndBodySprites) {
    enemy& e = *eng::instance_create<enemy>(570, 920);
    const double head_h = eng::sprite_get_height(static_cast<int>(e.sprh));
    const double head_w = eng::sprite_get_width(static_cast<int>(e.sprh));
    const double body_h = eng::sprite_get_height(static_cast<int>(e.sprb));
    // The soldier: a box as wide as the head and as tall as both pieces drawn.
    EXPECT_DOUBLE_EQ(e.heady, head_h);
    // Box scales count units of 10 pixels: a head 80 wide gives 8.
    EXPECT_DOUBLE_EQ(e.mask_xs, head_w / 10);
    EXPECT_DOUBLE_EQ(e.image_yscale, (body_h * e.img_yscale + head_h * e.img_xscale) / 10);

    // Trait 2 narrows the box by its fix; heady adds on top of what was there.
    e.sprh = sprite_of("s_boss_3");
    e.sprb = sprite_of("s_boss_4");
    const double before = e.heady;
    s_enemy_size(e, 2);
    const double bh = eng::sprite_get_height(static_cast<int>(e.sprb));
    EXPECT_DOUBLE_EQ(e.img_xscale, 0.7);
    EXPECT_DOUBLE_EQ(e.body, (bh - 1) * 0.7);
    EXPECT_DOUBLE_EQ(e.digy, -e.body);
    // A body sprite 101 high gives body 70, digy -70 and guny 70 - 28 = 42.
    EXPECT_DOUBLE_EQ(e.guny, e.body - e.body / 2.5);
    EXPECT_DOUBLE_EQ(e.mask_xs, (eng::sprite_get_width(static_cast<int>(e.sprh)) - 40) / 10);
    EXPECT_DOUBLE_EQ(e.heady, before + eng::sprite_get_height(static_cast<int>(e.sprh)));
    EXPECT_DOUBLE_EQ(e.image_yscale, e.mask_ys * 0.7);

    // The deep-sea beast overrides the box; its gun and body anchor are set outright.
    s_enemy_size(e, 61);
    EXPECT_DOUBLE_EQ(e.guny, 50);
    EXPECT_DOUBLE_EQ(e.digy, 0);
    // The sprites are still those set for trait 2; the box comes from 33 and 13 times the size of
    // id 61, which is 0.8.
    EXPECT_DOUBLE_EQ(e.image_xscale, 33 * 0.8);
    EXPECT_DOUBLE_EQ(e.image_yscale, 13 * 0.8);
}

}  // namespace

namespace {

class BossLinePanel : public EnemyTest {
protected:
    // The entries' numbers of a panel drawn on line 300: the texts on the two rows' number
    // lines (7 below each row's centre, 250 and 350).
    std::vector<std::string> numbers_drawn() {
        std::vector<std::string> out;
        const eng::ViewRect v = eng::view_get();
        for (const eng::DrawCall& c : g().drawn()) {
            if (c.kind != eng::DrawKind::text) continue;
            // Brings a draw position back to the 720-wide layout: in a view 360 wide starting at
            // 0, a text at 128.5 counts as 257.
            const double y = (c.y - v.y) * 720 / v.w;
            if (std::fabs(y - 257) < 1 || std::fabs(y - 357) < 1) out.push_back(c.text);
        }
        return out;
    }
};

// Draws the panel once, on its own, into a frame of the harness.
struct panel : eng::Object<panel> {
    double alpha = 1;
    void draw() override { s_draw_bossline(300, alpha, 0, 0, 1); }
};

TEST_F(BossLinePanel, NormalModeNumbersTheNextBossesFromThoseMetOnTheMap) {
    start_run(0);
    set_v2s(1, 12);
    run()->kill_boss = 0;   // a fresh map: its bosses count from 1 whatever the floor
    // Slots 1 to 4 are emptied and the others hold their own number; floor 12 / 5 rounds down to
    // 2, so the panel starts at slot 3.
    for (int k = 1; k <= 20; ++k) run()->bossline.set(static_cast<std::size_t>(k), k <= 4 ? 0 : k);
    eng::instance_create<panel>(0, 0);
    g().step();
    // Slots 3-12 from floor 12, shown as 1-10; slots 3 and 4 hold nobody.
    const std::vector<std::string> shown = numbers_drawn();
    // Ten entries less two empty ones. An empty slot still uses up its number, so the first text
    // is 3 and not 1.
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown.front(), "3");
    EXPECT_EQ(shown.back(), "10");
}

TEST_F(BossLinePanel, NothingAtAlphaZero) {
    start_run(0);
    panel* p = eng::instance_create<panel>(0, 0);
    p->alpha = 0;
    g().step();
    EXPECT_TRUE(numbers_drawn().empty());
    // The icon is checked too, as numbers_drawn sees only texts.
    EXPECT_EQ(g().count_calls("spr_ui_res_help"), 0);
}

}  // namespace
