// HP gains and losses: heals keep at least 1 after the map factor, losses just subtract.
#include <gtest/gtest.h>

#include "core/run_values.h"
#include "duel_fixture.h"
#include "effects/ef_num.h"
#include "player/hp.h"

using namespace game;
using game::testing::Duel;

// Sets the HP in run value 2 to a known number, heals or hurts the hero, and reads the value back.
// The map factor in s_map_v entry 4 is set before the heal, which scales by it.
struct HealCase {
    const char* name;
    double map_factor, amount, gained;
};

TEST_F(Duel, HealsFloorTheAmountAndKeepAtLeastOneAfterTheMapFactor) {
    const HealCase cases[] = {
        {"whole", 1, 3, 3},
        {"fraction_floors", 1, 2.7, 2},
        {"tiny_still_one", 1, 0.4, 1},
        {"half_map_factor", 0.5, 3, 1},
        {"nothing", 1, 0, 0},
        {"negative_nothing", 1, -4, 0},
    };
    // One hero serves all rows, so the factor and the HP are set again for each. Tiny: 0.4 floors
    // to 0 and is raised to 1. Half factor: 3 x 0.5 = 1.5 gives 1. Zero or less stays without a
    // gain.
    player& p = hero();
    for (const HealCase& c : cases) {
        SCOPED_TRACE(c.name);
        p.s_map_v.set(4, c.map_factor);
        set_v2s(2, 10);
        q_pcure(&p, c.amount);
        EXPECT_EQ(get_v2s(2), 10 + c.gained);
    }
}

TEST_F(Duel, AHomingHealRaisesHpAtOnceWithoutFlooringFirst) {
    player& p = hero();
    p.s_map_v.set(4, 0.5);
    set_v2s(2, 10);
    q_pcure2(0, 0, 5);
    EXPECT_EQ(get_v2s(2), 12);   // floor(5 x 0.5)
}

TEST_F(Duel, AHomingHealShowsTheHealedAmountInGreenWhenItReachesTheHero) {
    player& p = duel();
    p.s_map_v.set(4, 1);
    set_v2s(2, 10);
    // Starting away from the hero leaves a flight during which the HP has risen but no number
    // shows.
    q_pcure2(p.x + 200, p.y - 300, 7);
    EXPECT_EQ(get_v2s(2), 17) << "the HP rises at once";
    const auto shown = [&] {
        bool seen = false;
        g_->world().with<ef_num>([&](ef_num& n) {
            seen = seen || (n.num.num() == 7 && n.cc == eng::make_colour_rgb(21, 205, 81));
        });
        return seen;
    };
    EXPECT_FALSE(shown()) << "nothing shows before the orb arrives";
    EXPECT_TRUE(g_->step_until(shown, 300)) << "the orb shows the heal where it lands";
}

TEST_F(Duel, HpHasNoUpperLimitAndALossSubtracts) {
    hero();
    set_v2s(2, 6);
    // A null first argument still heals the hero.
    q_pcure(nullptr, 1000);
    EXPECT_EQ(get_v2s(2), 1006);
    s_add_ghp(-7);
    EXPECT_EQ(get_v2s(2), 999);
    const double atk = get_v2s(3);
    s_add_atk(3);
    EXPECT_EQ(get_v2s(3), atk + 3);
}
