// The costume lord's wardrobe: the saved pool the mailbox grows, the draw from it, the hue
// snapping, and the recoloured pieces made for a choice and freed with the lord.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "bosses/costume.h"
#include "bosses/lord.h"
#include "core/save_store.h"
#include "core/utility.h"
#include "engine/gfx/draw.h"
#include "engine/util/real.h"
#include "objects/net.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// Follows the saved costume pool from the digits set_cc_id writes, through the string under
// "ccclo", to the outfits get_cc_id draws from it. The draws helper tallies repeated calls, so
// shares can be compared with expected weights. Apart from that, it checks how q_ccc snaps a value
// to a threshold list, and how cc_succubus and cc_delete fill and clear the sprite slots kept on
// the enemy, which needs a running duel.
class Wardrobe : public RunTest {
protected:
    std::map<double, int> draws(int n) {
        std::map<double, int> seen;
        for (int i = 0; i < n; ++i) ++seen[get_cc_id()];
        return seen;
    }
};

TEST_F(Wardrobe, TheMailboxGrowsThePoolDigitByDigit) {
    // Positions count from 1 at the left, and a two-digit value spills into the next place: 12 at
    // 4 fills places 4 and 5.
    set_cc_id(12, 4);
    const std::string pool = SC_INI_STR_R(kSaveSection, "ccclo", eng::Value(std::string()));
    EXPECT_EQ(pool, "00012000000000000000");
    set_cc_id(7, 20);   // the last digit is kept, never read
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "ccclo", eng::Value(std::string())), "00012000000000000007");
    set_cc_id(5, 0);    // outside the string: nothing
    set_cc_id(5, 21);
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "ccclo", eng::Value(std::string())), "00012000000000000007");
}

TEST_F(Wardrobe, TheDrawComesFromThePoolWithItsWeights) {
    struct Case {
        const char* pool;   // "" = a fresh save
        double challenge_map;
        // In the second case five equal entries are drawn from: one each for outfits 0, 5 and 3,
        // and two for outfit 2, hence 2/5 = 0.4.
        std::map<double, double> share;   // outfit -> expected share of the draws
    } cases[] = {
        {"", -1, {{0, 0.5}, {5, 0.5}}},
        {"02000000000000000000", 3, {{0, 0.2}, {2, 0.4}, {3, 0.2}, {5, 0.2}}},
        {"00000000000000000000", 7, {{0, 0.5}, {5, 0.5}}},   // only maps 1-4 add their outfit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pool);
        // An empty pool writes nothing, so that case has to run first, before another case leaves
        // a string in the save.
        if (*c.pool) SC_INI_STR_W(kSaveSection, "ccclo", eng::Value(std::string(c.pool)));
        game::net* client = eng::first<game::net>();
        if (!client) client = eng::instance_create<game::net>(0, 0);
        client->c_map = c.challenge_map;
        const std::map<double, int> seen = draws(2000);
        EXPECT_EQ(seen.size(), c.share.size());
        for (const auto& [outfit, share] : c.share) {
            const auto it = seen.find(outfit);
            ASSERT_NE(it, seen.end()) << outfit;
            EXPECT_NEAR(it->second / 2000.0, share, 0.05) << outfit;
        }
    }
}

TEST_F(Wardrobe, HuesSnapToTheLastThresholdReached) {
    const struct {
        double v;
        bool hair;
        double want;
    } cases[] = {
        {0.45, false, 0.4}, {0.05, false, 0.05}, {0.97, false, 0.96}, {0.45, true, 0.3}, {0.05, true, 0.05},
        {0.5, true, 0.48},  {0, false, 0},
    };
    for (const auto& c : cases) {
        // A value below the first threshold comes back unchanged, as 0.05 does with both lists;
        // 0.45 gives 0.4 or 0.3 depending on the list.
        const double got = c.hair ? q_ccc(c.v, {0.1, 0.3, 0.48, 0.95}) : q_ccc(c.v, {0.1, 0.17, 0.4, 0.5, 0.94, 0.96});
        EXPECT_DOUBLE_EQ(got, c.want) << c.v << (c.hair ? " hair" : "");
    }
}

TEST_F(Wardrobe, TheLordWearsTheMadePiecesOfItsChoiceAndFreesThem) {
    start_duel(0);
    enemy* e = g().first<enemy>();
    ASSERT_NE(e, nullptr);
    struct Case {
        double outfit, hair;
        std::vector<int> made;   // slots holding a sprite
    } cases[] = {
        {3, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
        {0, 1, {0, 1, 3, 4, 5}},   // style 1 wears the plain hair
        {4, 2, {0, 4, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outfit);
        e->boss_skill_v.set(0, c.outfit);
        e->boss_skill_v.set(8, 1);
        e->boss_skill_v.set(9, c.hair);
        // The same enemy is dressed again without a cc_delete in between, so slots 2, 6 and 7,
        // filled by the first case, must read as empty after the second.
        cc_succubus(*e);
        for (int k = 0; k < 8; ++k) {
            const bool want = std::find(c.made.begin(), c.made.end(), k) != c.made.end();
            const double spr = e->succubus_c.num(static_cast<std::size_t>(k));
            EXPECT_EQ(spr >= 0 && eng::sprite_exists(eng::to_int(spr)), want) << k;
        }
    }
    // The sprite number is copied first because cc_delete overwrites the slot with -4.
    const double face = e->succubus_c.num(0);
    cc_delete(e->succubus_c);
    EXPECT_FALSE(eng::sprite_exists(eng::to_int(face)));
    EXPECT_EQ(e->succubus_c.num(0), -4);
}

}  // namespace
}  // namespace game::testing
