// The particle catalogue: its systems and their depths, the kinds given in full, the death
// chains, pause-proof emission and the run-time changes callers make to shared kinds.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/global.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "fx_fixture.h"

using namespace game;

namespace {

// Fixture for the catalogue tests. Several of them fill a system of their own, step it by hand and
// destroy it, so particles already held by the game's systems cannot enter their counts.
class Catalogue : public fxtest::FxTest {
protected:
    const ParticleHandles& p() { return parts(); }
    // Lives of `n` particles of a kind, stepped alone in a fresh system.
    std::multiset<int> lives(int kind, int n) {
        const int sys = eng::part_system_create();
        eng::part_particles_create(sys, 0, 0, kind, n);
        std::multiset<int> out;
        int alive = n;
        // The bound ends the loop for a kind that outlives 999 steps. Such particles are missing
        // from the result, which is why the caller checks its size before reading the ends.
        for (int step = 1; step < 1000 && alive > 0; ++step) {
            eng::part_system_update(sys);
            int now = 0;
            // Counted by kind, because particles spawned by a dying one would otherwise hide its
            // death.
            for (const eng::PartView& v : eng::part_particles_view(sys)) now += v.type == kind ? 1 : 0;
            // Adds the step once for each particle lost in it: 200 alive before and 197 now
            // records this step three times.
            for (int k = now; k < alive; ++k) out.insert(step);
            alive = now;
        }
        eng::part_system_destroy(sys);
        return out;
    }
};

TEST_F(Catalogue, SystemsStandAtTheirDepths) {
    const std::map<std::string, std::pair<int, double>> want = {
        {"_p_OBJ", {p()._p_OBJ, -10}},     {"_p_ui", {p()._p_ui, -11011}}, {"_p_act", {p()._p_act, 5050}},
        {"_p_reset", {p()._p_reset, -4001}}, {"_p_high", {p()._p_high, -80}}, {"_p_cg", {p()._p_cg, -80}}};
    for (const auto& [name, w] : want) {
        ASSERT_TRUE(eng::part_system_exists(w.first)) << name;
        EXPECT_EQ(eng::part_system_get_depth(w.first), w.second) << name;
    }
    for (int em : {p()._p_OBJ_em, p()._p_act_em, p()._p_cg_em, p()._p_reset_em}) EXPECT_GE(em, 0);
}

TEST_F(Catalogue, EveryKindIsBuiltAndDistinct) {
    std::map<int, std::string> owner;
// The member name serves as failure label and as lookup key. A handle already in the map makes
// emplace report false, so two kinds that share one are caught along with the name of the second.
#define FX_CHECK_KIND(n)                                                       \
    EXPECT_TRUE(eng::part_type_exists(p().n)) << #n;                           \
    EXPECT_TRUE(owner.emplace(p().n, #n).second) << #n << " shares a handle";  \
    EXPECT_EQ(part_kind_by_name(p(), #n), p().n);
    // The list macro runs the check on each kind it holds, so a kind added there is covered
    // without a change here.
    STAIRDUEL_PARTICLE_KINDS(FX_CHECK_KIND)
#undef FX_CHECK_KIND
    EXPECT_EQ(static_cast<int>(owner.size()), part_kind_count());
    EXPECT_EQ(part_kind_by_name(p(), "_p_nothing"), -1);
}

TEST_F(Catalogue, DeathChainsSpawnTheirCountsOfTheNamedKind) {
    struct Case {
        const char* kind;
        const char* spawn;
        int each;
    };
    // The number is what one dying parent leaves behind, not a total.
    const Case cases[] = {{"_p_gear", "_p_bs_1_pix", 2},        {"_p_bs_1_bomb", "_p_bs_1_pix", 3},
                          {"_p_ui_result_circle", "_p_ui_result_p", 4}, {"part_cycle", "_p_bs_88_pix", 8},
                          {"_p_skill_0_gear", "_p_skill_0_pix", 5}, {"part_ak_ef", "part_ak_ef2", 5},
                          {"_p_title_t3", "_p_title_t2", 1}};
    for (const Case& c : cases) {
        const int kind = part_kind_by_name(p(), c.kind), spawn = part_kind_by_name(p(), c.spawn);
        const int sys = eng::part_system_create();
        eng::part_particles_create(sys, 100, 100, kind, 10);
        // The peak of spawned particles alive at the same time, not a running sum. It reaches the
        // full count only while the first spawned outlive the last parent's death.
        int most = 0;
        for (int step = 0; step < 400; ++step) {
            eng::part_system_update(sys);
            int n = 0;
            for (const eng::PartView& v : eng::part_particles_view(sys)) n += v.type == spawn ? 1 : 0;
            most = std::max(most, n);
        }
        // Ten parents at 2 each must peak at 20, so both a missing spawn and a doubled one fail.
        EXPECT_EQ(most, 10 * c.each) << c.kind;
        eng::part_system_destroy(sys);
    }
}

TEST_F(Catalogue, TheResultStarChainEndsAsRingsThenFourMotesEach) {
    const int star = p()._p_ui_result_star, ring = p()._p_ui_result_circle, mote = p()._p_ui_result_p;
    const int sys = eng::part_system_create();
    eng::part_particles_create(sys, 0, 0, star, 6);
    int first_mote = -1;
    for (int step = 1; step <= 100; ++step) {
        eng::part_system_update(sys);
        int stars = 0, rings = 0, motes = 0;
        for (const eng::PartView& v : eng::part_particles_view(sys)) {
            stars += v.type == star;
            rings += v.type == ring;
            motes += v.type == mote;
        }
        if (motes > 0 && first_mote < 0) first_mote = step;
        // Step 100 lies after the last ring can end, near step 51, and before the first mote can,
        // at 35 + 160 = 195. All 6 x 4 = 24 motes are therefore alive together.
        if (step == 100) {
            // Stars (30-40 steps) and rings (5-10) are spent; every mote (160-230) drifts on.
            EXPECT_EQ(stars, 0);
            EXPECT_EQ(rings, 0);
            EXPECT_EQ(motes, 24);
        }
    }
    // The shortest star and ring give 30 + 5 = 35. The longest give 40 + 10 = 50, and one more
    // step is allowed for the spawn to show.
    EXPECT_GE(first_mote, 35);
    EXPECT_LE(first_mote, 51);
    eng::part_system_destroy(sys);
}

TEST_F(Catalogue, KindsGivenInFullLiveTheirStatedLives) {
    struct Case {
        const char* kind;
        int lo, hi;
    };
    for (const Case c : {Case{"_p_gold_t", 20, 40}, Case{"_p_line_t", 35, 60}, Case{"part_sindie", 130, 131},
                         Case{"_p_bs_1_pix", 240, 360}, Case{"_p_map3_1", 300, 330}}) {
        const auto l = lives(part_kind_by_name(p(), c.kind), 200);
        // Stops here if some particles never died within the bound, since the first and last
        // entries would then not describe the whole burst.
        ASSERT_EQ(l.size(), 200u) << c.kind;
        EXPECT_GE(*l.begin(), c.lo) << c.kind;
        // A life is noted at the first step where the particle is absent, so one step beyond the
        // upper limit is accepted.
        EXPECT_LE(*l.rbegin(), c.hi + 1) << c.kind;
        // A kind stuck at its longest life would pass the two limits above. The shortest of 200
        // must also fall in the lower half: for 20 to 40 that is 30 or less, and for 130 to 131
        // the integer division leaves exactly 130.
        EXPECT_LE(*l.begin(), c.lo + (c.hi - c.lo) / 2) << c.kind << ": lives spread over the range";
    }
}

TEST_F(Catalogue, PausedBurstsReachOnlyTheScreenAndEncyclopediaSystems) {
    struct Case {
        // A pointer to member lets the table name a system before its handle is known; it is
        // resolved against the current handles inside the loop.
        int ParticleHandles::*sys;
        bool emits;
    };
    global.GAME_SPEED = 0;
    for (const Case c : {Case{&ParticleHandles::_p_OBJ, false}, Case{&ParticleHandles::_p_act, false},
                         Case{&ParticleHandles::_p_high, false}, Case{&ParticleHandles::_p_ui, true},
                         Case{&ParticleHandles::_p_reset, true}}) {
        const int sys = p().*c.sys;
        // Emptied first, so the count below is this burst alone.
        eng::part_particles_clear(sys);
        q_ppc(sys, 50, 50, p()._p_wstar_t, 5);
        EXPECT_EQ(eng::part_particles_count(sys), c.emits ? 5 : 0);
    }
}

TEST_F(Catalogue, PauseFreezesTheWorldSystemsInPlace) {
    q_ppc(p()._p_OBJ, 100, 100, p()._p_line_t, 3);
    h->step();
    // The game speed is left as it was, so the freeze tested here comes from this call and not
    // from the pause value.
    part_update(0);
    const auto before = eng::part_particles_view(p()._p_OBJ);
    h->step(20);
    const auto after = eng::part_particles_view(p()._p_OBJ);
    ASSERT_EQ(before.size(), after.size());
    // Compared index by index, which also requires the particles to keep their order while frozen.
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_DOUBLE_EQ(before[i].x, after[i].x);
    part_update(1);
    h->step();
    // Motion must return after release; without this check, particles that never move would pass
    // the test.
    EXPECT_NE(eng::part_particles_view(p()._p_OBJ)[0].x, after[0].x);
}

TEST_F(Catalogue, TheCriticalTrailStartsAtTheTransparencySetting) {
    const int sys = eng::part_system_create();
    for (double setting : {0.0, 1.0}) {
        // This changes the shared kind itself, so the particle has to be created after the call to
        // show the new setting.
        part_cir_alpha(p(), setting);
        eng::part_particles_clear(sys);
        eng::part_particles_create(sys, 0, 0, p()._p_cir_t, 1);
        // Read before any update, so it is the starting alpha: 1.1 at setting 0 and 0.1 at setting
        // 1.
        EXPECT_NEAR(eng::part_particles_view(sys)[0].alpha, 1.1 - setting, 1e-9);
    }
    eng::part_system_destroy(sys);
}

TEST_F(Catalogue, TheSceneBuildGivesTheStepPuffTheSceneHue) {
    game::system& s = start_run(0);
    const int sys = eng::part_system_create();
    eng::part_particles_create(sys, 0, 0, p()._p_bl_t, 1);
    // Only the hue comes from the scene; saturation and value are full. No update has run, so this
    // is the colour at birth.
    EXPECT_EQ(eng::part_particles_view(sys)[0].colour, eng::make_colour_hsv(s.cca, 255, 255));
    eng::part_system_destroy(sys);
}

TEST_F(Catalogue, RebuildingMakesAFreshSetAndRepointsEveryHandle) {
    sys_ALL* app = h->first<sys_ALL>();
    // Copied as plain numbers, because the rebuild overwrites these members in the same object.
    const int old_obj = app->_p_OBJ, old_gold = app->_p_gold_t;
    part_init(*app);
    EXPECT_NE(app->_p_OBJ, old_obj);
    EXPECT_NE(app->_p_gold_t, old_gold);
    EXPECT_TRUE(eng::part_type_exists(app->_p_gold_t));
}

}  // namespace
