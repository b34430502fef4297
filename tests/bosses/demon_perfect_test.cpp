// A flawless win over the chaos demon of map 10 by hero 4, who jumps as the fight goes on:
// with 64 jumps on the lord's floor at difficulty 2 or more, the win completes the hero
// badge's top level.
#include <gtest/gtest.h>

#include "achievements/badges.h"
#include "achievements/o_ac.h"
#include "core/save_store.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class DemonPerfect : public RunTest {};

TEST_F(DemonPerfect, AFlawlessWinWithSixtyFourJumpsCompletesHeroFoursTopBadge) {
    struct Case {
        const char* what;
        double hero, difficulty, jumps;
        bool flawless, earned;
    } cases[] = {
        {"sixty-four jumps", 4, 2, 64, true, true},
        {"one jump short", 4, 2, 63, true, false},
        {"the easiest difficulty", 4, 1, 64, true, false},
        {"hit during the fight", 4, 2, 64, false, false},
        {"another hero", 3, 2, 64, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        setting("control_mode", 1);   // the right half jumps
        SC_INI_W(kSaveSection, "g_hero", c.hero);   // the hero chosen in the theatre
        start_duel(0);
        set_v2s(9, c.difficulty);
        move_to_map(10);
        enemy* e = await_lord();
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->big_boss, 71);
        set_ac(141, 8);   // its top deed is the one still open
        player* p = hero();
        ASSERT_NE(p, nullptr);
        // Jumps on the demon's floor, as many as the case wants.
        for (int f = 0; f < 20000 && c.hero == 4 && p->item_sp.num(18) < c.jumps; ++f) {
            set_v2s(2, 1e7);
            if (f % 2 == 0) g().press(500, 900);
            else g().release();
            g().step();
        }
        g().release();
        if (c.hero != 4) p->item_sp.set(18, c.jumps);   // only hero 4 keeps the count; as if it did
        ASSERT_EQ(p->item_sp.num(18), c.jumps);
        run()->perfect = c.flawless ? 1 : 0;
        e->big_boss_life = 0;
        e->boss_wudi = 0;
        e->hp = 0;
        ASSERT_TRUE(g().step_until([&] { return e->die_drop == 1; }, 20));
        ac_confirm_all();
        EXPECT_EQ(get_ac(141), c.earned ? 9 : 8);
    }
}

}  // namespace
}  // namespace game::testing
