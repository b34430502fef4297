// Damaged snapshots continued and revived as the player does it: whatever a count, a size or
// an index comes back as, the duel runs on without a crash, a stall or a flood of memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/run_values.h"
#include "core/snapshot.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/io/textfile.h"
#include "engine/util/numtext.h"
#include "objects/o_bu.h"
#include "tests/fuzz/field_sweep.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

std::string regression(const std::string& name) {
    return eng::read_text_file(std::string(STAIRDUEL_FUZZ_REGRESSIONS) + "/continue_run/" + name).value_or("");
}

// A freeze or a flood shows as a frame that draws without end; a sound frame draws a few
// thousand calls at most.
constexpr std::size_t kMostCallsInAFrame = 20000;

// The kept inputs that once crashed, froze or flooded the continue or the revive, and the
// field each one damages with the range it must come back in.
struct Reproducer {
    const char* file;
    const char* section;   // "player", "enemy" or "system"
    const char* field;
    int entry;             // -1 for the field itself
    double lo, hi;
    bool revive;           // read by a revive in a running duel rather than by a continue
};

const Reproducer kReproducers[] = {
    {"shadow-count-0", "player", "ShadowCount", -1, 1, 14, false},
    {"shadow-count-minus-1", "player", "ShadowCount", -1, 1, 14, false},
    {"shadow-count-nan", "player", "ShadowCount", -1, 1, 14, false},
    {"shadow-count-1e9", "player", "ShadowCount", -1, 1, 14, false},
    {"cab-63-1e9", "system", "cab", 63, 0, 99, false},
    {"cab-63-1e18", "system", "cab", 63, 0, 99, false},
    {"item-sp-24-nan", "player", "item_sp", 24, -1e300, 1e300, false},
    {"evo-1-clv-1e9", "player", "evo_1_clv", -1, 1, 6, true},
    // Outfit pictures are named from the id; the hero's particle bursts and the hearts of a
    // lord's lives are counted by these.
    {"body-id-2e9", "player", "body_id", -1, 0, 35, false},
    {"head-id-1e18", "player", "head_id", -1, 0, 35, false},
    {"death-time-1e9", "player", "death_time", -1, 0, 13, false},
    {"ako-7-count-1e18", "player", "ako_7_count", -1, 0, kSnapshotStarVolleys, false},
    {"curse-1e18", "enemy", "curse", -1, 0, kSnapshotCurseLevel, false},
    {"clv-1e9", "system", "Clv", -1, 0, kSnapshotCurseLevel, false},
    {"big-boss-life-1e9", "system", "big_boss_life", -1, -1, kSnapshotLordLives, false},
};

// A burst fills a particle system to its cap of 100,000 where a count is not held; the
// busiest fight makes a few thousand.
constexpr int kMostParticles = 20000;

double live(const Reproducer& r) {
    const std::string_view section = r.section;
    const eng::Instance* inst = section == "player" ? static_cast<eng::Instance*>(eng::first<player>())
                                : section == "enemy" ? static_cast<eng::Instance*>(eng::first<enemy>())
                                                     : eng::first<system>();
    if (!inst) return std::nan("");
    const eng::Value v = inst->get_field(r.field);
    return r.entry >= 0 ? v.arr().num(static_cast<std::size_t>(r.entry)) : v.num();
}

class RestoreBounds : public ::testing::Test {
protected:
    void SetUp() override { game_ = std::make_unique<fuzz::Game>(); }
    void TearDown() override { game_.reset(); }
    GameHarness& g() { return game_->harness(); }
    // Steps the frames one by one, keeping the busiest frame's count of draw calls and the
    // most particles the world's system held.
    std::size_t play(int frames) {
        std::size_t most = 0;
        for (int k = 0; k < frames; ++k) {
            g().step();
            most = std::max(most, g().drawn().size());
            most_particles_ = std::max(most_particles_, eng::part_particles_count(parts()._p_OBJ));
        }
        return most;
    }
    int most_particles_ = 0;
    std::unique_ptr<fuzz::Game> game_;
};

TEST_F(RestoreBounds, KeptReproducersComeBackInRangeAndPlayOn) {
    for (const Reproducer& r : kReproducers) {
        SCOPED_TRACE(r.file);
        const std::string text = regression(r.file);
        ASSERT_FALSE(text.empty());
        if (r.revive) {
            ASSERT_TRUE(game_->settle_duel());
            eng::write_text_file(save_path(kSnapshotFile), text);   // unsealed: logged, and read on
            ASSERT_NE(g().first<player>(), nullptr);
            g().first<player>()->image_alpha = 0;
            revive_free();
        } else {
            eng::write_text_file(save_path(kSnapshotFile), text);
            game_->restart();
            continue_game();
        }
        ASSERT_TRUE(r.section != std::string_view("player") || g().first<player>()) << "the hero came back";
        const double v = live(r);
        EXPECT_TRUE(std::isfinite(v)) << r.field;
        EXPECT_GE(v, r.lo) << r.field;
        EXPECT_LE(v, r.hi) << r.field;
        most_particles_ = 0;
        EXPECT_LT(play(300), kMostCallsInAFrame);
        EXPECT_LT(most_particles_, kMostParticles);
        if (player* hero = g().first<player>()) {
            EXPECT_LE(hero->Queue_Shadow.size(), 14u);
        }
        EXPECT_LT(fuzz::resident_mb(), fuzz::kSweepMemoryMb);
        if (r.revive) {
            // Gun 1's row above the hero shows its six steps at most.
            const eng::Image shot = g().shot_frame();
            EXPECT_LE(g().count_calls("spr_bullet_plain"), 6 + g().count<o_bu>());
            EXPECT_TRUE(eng::image_save_png(shot, shot_path(std::string("restore_") + r.file + ".png")));
        }
        game_->restart();
    }
}

TEST_F(RestoreBounds, EveryRangeNamesAFieldOfItsType) {
    for (const eng::TypeInfo* t : {&eng::type_of<player>(), &eng::type_of<system>(), &eng::type_of<enemy>(),
                                   &eng::type_of<sys_ban>()}) {
        EXPECT_FALSE(t->own_ranges.empty()) << t->name;
        EXPECT_EQ(eng::unknown_range_names(*t), std::vector<std::string>{}) << t->name;
    }
}

// A byte flipped anywhere in the hero's lists of an unsealed snapshot: the failed seal is
// logged, the restore goes on, and so does the duel. The positions are taken with a stride
// here; `make fuzz` flips every one.
TEST_F(RestoreBounds, AFlippedByteInTheHerosListsStillContinues) {
    ASSERT_TRUE(game_->settle_duel());
    const std::string sound = eng::read_text_file(save_path(kSnapshotFile)).value_or("");
    const std::size_t from = sound.find("[player0]");
    ASSERT_NE(from, std::string::npos);
    const std::size_t to = std::min(sound.size(), sound.find("\n[", from + 1));
    const std::string save = eng::read_text_file(save_path(kSaveFile)).value_or("");
    const char flips[] = {'-', '9', 'e', '.', ',', '[', ']', '"', 'n', '0', '\xff', '\n'};
    int continued = 0, cases = 0;
    for (std::size_t at = from, k = 0; at < to; at += 97, ++k) {
        std::string text = sound;
        text[at] = text[at] == flips[k % std::size(flips)] ? '1' : flips[k % std::size(flips)];
        const fuzz::SweepOutcome out = fuzz::sweep_continue_and_revive(*game_, text, save, 2);
        continued += out.hero_back ? 1 : 0;
        ++cases;
        EXPECT_LT(out.memory_mb, fuzz::kSweepMemoryMb) << "flip at " << at;
    }
    // Most flips spoil one value; the hero still comes back from them.
    EXPECT_GT(continued, cases / 2);
}

// The sweep's judge holds a case to the undamaged snapshot's pace: every frame short, but
// many times as many of them, is over its limits, as a flood of particles that slows each
// frame a little would be; the undamaged snapshot played again is within them.
TEST_F(RestoreBounds, TheSweepJudgesTheFramesTotalTime) {
    ASSERT_TRUE(game_->settle_duel());
    const std::string sound = eng::read_text_file(save_path(kSnapshotFile)).value_or("");
    const std::string save = eng::read_text_file(save_path(kSaveFile)).value_or("");
    constexpr int kFrames = 50;
    const fuzz::SweepOutcome base = fuzz::sweep_continue_and_revive(*game_, sound, save, kFrames);
    ASSERT_TRUE(base.hero_back);
    const fuzz::SweepOutcome again = fuzz::sweep_continue_and_revive(*game_, sound, save, kFrames);
    EXPECT_EQ(fuzz::sweep_verdict(again, base.frames), "");
    const fuzz::SweepOutcome slow = fuzz::sweep_continue_and_revive(*game_, sound, save, 20 * kFrames);
    EXPECT_NE(fuzz::sweep_verdict(slow, base.frames), "") << slow.frames << " s against " << base.frames << " s";
}

// The field sweep, a sample: each case one number of a lord fight's snapshot set to an
// extreme, sealed again, continued and revived. `make fuzz` runs every number.
class FieldSweepSample : public ::testing::TestWithParam<int> {};

constexpr int kShards = 4;
constexpr std::size_t kSampleStride = 24;

TEST_P(FieldSweepSample, ExtremeValuesContinueAndReviveWithinBounds) {
    fuzz::Game game;
    const std::string base = fuzz::sweep_base_snapshot(game);
    ASSERT_FALSE(base.empty()) << "the run never reached its lord";
    eng::IniStore snap;
    snap.open_text(base);
    ASSERT_TRUE(snap.section_exists("o_jj0")) << "a turret is on the stage";
    ASSERT_TRUE(snap.section_exists("sys_boss0")) << "a lord is fighting";
    const std::string save = eng::read_text_file(save_path(kSaveFile)).value_or("");
    const std::vector<fuzz::SweepSlot> slots = fuzz::sweep_slots(snap);
    ASSERT_GT(slots.size(), 500u);
    for (std::size_t k = static_cast<std::size_t>(GetParam()); k < slots.size(); k += kSampleStride * kShards) {
        const fuzz::SweepSlot& s = slots[k];
        const double v = fuzz::kSweepValues[(k / kShards) % std::size(fuzz::kSweepValues)];
        SCOPED_TRACE(s.name + " = " + eng::num_to_text(v));
        ASSERT_TRUE(write_sealed(save_path(kSnapshotFile), fuzz::sweep_damaged(snap, s, v)));
        const std::string text = eng::read_text_file(save_path(kSnapshotFile)).value_or("");
        const fuzz::SweepOutcome out = fuzz::sweep_continue_and_revive(game, text, save);
        EXPECT_LT(out.memory_mb, fuzz::kSweepMemoryMb);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, FieldSweepSample, ::testing::Range(0, kShards));

}  // namespace
}  // namespace game::testing
