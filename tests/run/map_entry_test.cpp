// Map entry: unlock marks, hazards by map and difficulty, the banner and the lookups.
#include "core/digit_string.h"
#include "effects/scenery.h"
#include "run/map_entry.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// Everything a map entry sets on the hero.
struct Hazards {
    // One factor per slot of the hero's s_map_v, with 1 as the neutral value, so a table row only
    // has to spell out what its map changes.
    std::array<double, 8> map_v{1, 1, 1, 1, 1, 1, 1, 1};
    // A drain of -1 means the row expects no oxygen rate, and the test then skips both the rate
    // and the gauge.
    double oxygen_on = 0, drain = -1, gravity_flag = 0;
};

struct HazardRow {
    double map, difficulty;
    Hazards want;
};

// Starts from neutral hazards and overrides the listed slots: with({{0, 0.7}}) gives 0.7 in slot 0
// and 1 in the other seven.
Hazards with(std::initializer_list<std::pair<std::size_t, double>> v) {
    Hazards h;
    for (auto [k, x] : v) h.map_v[k] = x;
    return h;
}

// The all-neutral rows (maps 0, 2 and 10) matter too: they fail if anything from the previous map
// lingers.
const HazardRow kHazards[] = {
    {0, 5, Hazards{}},
    {1, 3, Hazards{{1, 1, 1, 1, 1, 1, 1, 1}, 1, 0.02, 0}},
    {1, 4, Hazards{{1, 1, 1, 1, 1, 1, 1, 1}, 1, 0.05, 0}},
    {1, 5, Hazards{{1, 1, 1, 1, 1, 1, 1, 1}, 1, 0.1, 0}},
    {2, 5, Hazards{}},
    {3, 1, with({{0, 0.7}})},
    {3, 5, with({{0, 0.5}})},
    {5, 4, with({{1, 8}})},
    {5, 5, with({{1, 6}})},
    {6, 2, Hazards{{1, 1, 1.5, 1, 1, 1, 1, 1}, 0, -1, 1}},
    {6, 5, Hazards{{1, 1, 2, 1, 1, 1, 1, 1}, 0, -1, 1}},
    {7, 3, with({{3, 0.8}, {4, 1}})},
    {7, 4, with({{3, 0.8}, {4, 0.5}})},
    {7, 5, with({{3, 0.6}, {4, 0.2}})},
    {8, 1, with({{5, 0.5}, {6, 1}})},
    {8, 4, with({{5, 0.5}, {6, 2}})},
    {8, 5, with({{5, 0.2}, {6, 3}})},
    {9, 3, with({{7, 2}})},
    {9, 5, with({{7, 3}})},
    {10, 5, Hazards{}},
};

class MapEntryTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        start_duel(0);
    }
    // map_sp_do takes no arguments, so the map and the difficulty have to be in place before the
    // call.
    void enter(double map, double difficulty) {
        global.GAME_MAP = map;
        set_v2s(9, difficulty);
        map_sp_do();
    }
};

TEST_F(MapEntryTest, EachMapSetsItsHazardForTheDifficulty) {
    for (const HazardRow& r : kHazards) {
        SCOPED_TRACE(::testing::Message() << "map " << r.map << " difficulty " << r.difficulty);
        // Come from a map whose hazards touch everything, so a reset shows.
        enter(1, 5);
        // This leaves slot 2 at 2 and gravity_flag at 1, so the row for map 0 passes only if its
        // own entry puts both back.
        enter(6, 5);
        enter(r.map, r.difficulty);
        for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(hero()->s_map_v.num(k), r.want.map_v[k]) << k;
        EXPECT_EQ(hero()->buble_v.num(3), r.want.oxygen_on);
        if (r.want.drain >= 0) {
            EXPECT_EQ(hero()->buble_v.num(1), r.want.drain);
            EXPECT_EQ(hero()->buble_v.num(0), 100);
        }
        EXPECT_EQ(hero()->gravity_flag, r.want.gravity_flag);
    }
}

TEST_F(MapEntryTest, TheBannerNamesTheMapAndItsCards) {
    enter(7, 4);
    // Holds only because no step has run since the entry; the banner clock moves on by 0.01 a
    // step.
    EXPECT_EQ(run()->atime7, -0.3);
    EXPECT_EQ(run()->map_name, "火之神殿");
    EXPECT_EQ(run()->map_ss, (eng::GArray{7, 4, get_map_cc(7)}));
    EXPECT_EQ(run()->map_tips, "");
    enter(1, 2);
    EXPECT_EQ(run()->map_tips, "进入子弹时间可以恢复氧气");
    enter(10, 5);
    EXPECT_EQ(run()->map_tips, "混沌之中什么都可能发生");
    EXPECT_EQ(run()->map_ss.num(1), 1);   // no scene card on the last map
}

TEST_F(MapEntryTest, AFirstVisitMarksTheMapAndHigherMarksStay) {
    // Map 4 already has mark 3, so the visit below must not lower it to the 1 a first visit gives.
    set_sv("map_lock", 4, 3);
    enter(2, 1);
    enter(4, 1);
    EXPECT_EQ(get_sv("map_lock", 2), 1);
    EXPECT_EQ(get_sv("map_lock", 4), 3);
    EXPECT_EQ(get_sv("map_lock", 0), 1);   // the run's own start visited map 0
    EXPECT_EQ(get_sv("map_lock", 5), 0);
}

// Each row is a map, then its frames for card 1, 2 and 3. Card 1 is 2 * map + 2, so map 3 gives 8;
// card 3 is one more, and card 2 is 1 throughout.
TEST(MapLookups, CardFramesAndColours) {
    const std::array<double, 4> frames[] = {{0, 2, 1, 3}, {3, 8, 1, 9}, {9, 20, 1, 21}};
    for (const auto& f : frames) {
        EXPECT_EQ(get_ss_index(f[0], 1), f[1]);
        EXPECT_EQ(get_ss_index(f[0], 2), f[2]);
        EXPECT_EQ(get_ss_index(f[0], 3), f[3]);
    }
    EXPECT_EQ(get_map_cc(0), 0xDEDEDE);
    EXPECT_EQ(get_map_cc(1), 0xD27035);   // blue in the high byte
    EXPECT_EQ(get_map_cc(10), 0x3C2C10);
    // The last valid map is 10; an id past either end falls back to white.
    EXPECT_EQ(get_map_cc(11), 0xFFFFFF);
    EXPECT_EQ(get_map_cc(-1), 0xFFFFFF);
}

TEST_F(MapEntryTest, TheSceneChangeRebuildsOnlyWhileCovered) {
    set_v2s(1, 12);
    ef_change_scene* c = eng::instance_create<ef_change_scene>(0, 0);
    c->map_id = 3;
    // The id is kept because the effect removes itself, after which c must not be dereferenced.
    const double id = c->id();
    EXPECT_EQ(hero()->depth, -90);
    // The rebuild lands on step 64 or 65: at 63 the old map still stands, two steps later the new
    // one does.
    g().step(63);
    EXPECT_EQ(global.GAME_MAP, 0);
    g().step(2);
    EXPECT_EQ(global.GAME_MAP, 3);
    EXPECT_EQ(run()->level_gn, 12);
    EXPECT_EQ(run()->kill_boss, 0);
    // 0.7 is map 3's low-difficulty value, which shows that the rebuild also applied the map's
    // hazards.
    EXPECT_EQ(hero()->s_map_v.num(0), 0.7);
    ASSERT_TRUE(g().step_until([&] { return eng::find(id) == nullptr; }, 120));
    EXPECT_EQ(hero()->depth, -2);
}

}  // namespace
}  // namespace game::testing
