#pragma once
// The field sweep: a snapshot of a played run (the hero, an opponent turned lord, summoned
// turrets) with one number at a time set to an extreme value, sealed again, continued and
// revived. Every number counts: each numeric field of each section, each number inside an
// array field, each run value. The tests run a sample of it, `make fuzz` all of it.
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "core/save_store.h"
#include "core/snapshot.h"
#include "engine/io/ini.h"
#include "engine/io/listcode.h"
#include "engine/io/textfile.h"
#include "growth/revive.h"
#include "skills/summon.h"
#include "tests/fuzz/game_setup.h"

namespace fuzz {

// One number of the snapshot: entry `entry` (or the whole value, at -1) of place `at` of the
// section's value list ("2"), or of the run values for section "global".
struct SweepSlot {
    std::string section;
    std::size_t at = 0;
    int entry = -1;
    std::string name;   // "player0.item_sp[24]"
    std::string field;  // "item_sp"; empty for a run value
};

inline const double kSweepValues[] = {1e9, -1e9, std::numeric_limits<double>::quiet_NaN(), 1e18};

// Limits of one continue and revive.
inline constexpr double kSweepStepSeconds = 0.5;
inline constexpr long kSweepMemoryMb = 1024;
inline constexpr int kSweepFrames = 150;   // after the continue, and again after the revive
// The frames of a case may take this many times as long, in all, as those of the undamaged
// snapshot (and always this much more): a flood of particles or bullets slows every frame a
// little, no single one past the step limit.
inline constexpr double kSweepSlowdown = 3;
inline constexpr double kSweepSlowdownSlack = 0.25;   // seconds
// A number the restore brings back into its range is judged against the snapshot holding that
// number (a heavy scene the game reaches is no damage), which may itself be this much slower
// than the undamaged one, and no more: a flood that fills the particle systems is ten times
// and more, the busiest reachable scene (a thousand stored star bullets) under five.
inline constexpr double kSweepRangeSlowdown = 8;

inline eng::GArray sweep_list(const eng::IniStore& ini, const std::string& section, const char* key) {
    return eng::list_decode(ini.read_string(section, key, "")).value_or(eng::GArray{});
}

inline std::vector<SweepSlot> sweep_slots(const eng::IniStore& snap) {
    std::vector<SweepSlot> out;
    for (const std::string& section : snap.sections()) {
        const bool run_values = section == "global";
        const eng::GArray names = sweep_list(snap, section, "1");
        const eng::GArray values = run_values ? names : sweep_list(snap, section, "2");
        for (std::size_t k = 0; k < values.size(); ++k) {
            const std::string field = run_values ? "" : names.get(k).text();
            const std::string name = section + "." + (run_values ? std::to_string(k) : field);
            const eng::Value& v = values.get(k);
            if (v.is_number()) out.push_back({section, k, -1, name, field});
            if (!v.is_array()) continue;
            for (std::size_t e = 0; e < v.arr().size(); ++e)
                if (v.arr().get(e).is_number())
                    out.push_back({section, k, static_cast<int>(e), name + "[" + std::to_string(e) + "]", field});
        }
    }
    return out;
}

// The snapshot's text with the slot set to v.
inline std::string sweep_damaged(const eng::IniStore& snap, const SweepSlot& s, double v) {
    eng::IniStore ini;
    ini.open_text(snap.text());
    const char* key = s.section == "global" ? "1" : "2";
    eng::GArray values = sweep_list(ini, s.section, key);
    eng::Value& slot = values[s.at];
    if (s.entry >= 0) slot.arr().set(static_cast<std::size_t>(s.entry), v);
    else slot = v;
    ini.write_string(s.section, key, eng::list_encode(values));
    return ini.text();
}

// The number a slot holds in a snapshot's text (its field found by name, a run value by
// place); NaN when it holds none.
inline double sweep_value(const std::string& text, const SweepSlot& s) {
    eng::IniStore ini;
    ini.open_text(text);
    const eng::GArray values = sweep_list(ini, s.section, s.field.empty() ? "1" : "2");
    std::size_t at = s.at;
    if (!s.field.empty()) {
        const eng::GArray names = sweep_list(ini, s.section, "1");
        at = names.size();
        for (std::size_t k = 0; k < names.size() && at == names.size(); ++k)
            if (names.get(k).is_string() && names.get(k).str() == s.field) at = k;
    }
    if (at >= values.size()) return std::numeric_limits<double>::quiet_NaN();
    const eng::Value& slot = values.get(at);
    const eng::Value v = s.entry < 0 ? slot : slot.is_array() ? slot.arr().get(static_cast<std::size_t>(s.entry)) : eng::Value{};
    return v.is_number() ? v.num() : std::numeric_limits<double>::quiet_NaN();
}

inline long resident_mb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024) / 1024;
}

// The processor time this thread has taken, in seconds: the frames' total, which other
// programs sharing the machine do not lengthen as they do the wall clock.
inline double thread_seconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct SweepOutcome {
    double worst_step = 0;   // seconds
    double frames = 0;       // seconds of processor time over all the stepped frames
    long memory_mb = 0;
    bool hero_back = false;  // the continue brought a hero back
};

// Why a case is over its limits, judged against the undamaged snapshot's frames (`base`
// seconds for the same count of frames); empty when it is within them.
inline std::string sweep_verdict(const SweepOutcome& out, double base) {
    char why[160] = "";
    const double most = std::max(kSweepSlowdown * base, base + kSweepSlowdownSlack);
    if (out.worst_step > kSweepStepSeconds) std::snprintf(why, sizeof why, "longest step %.3f s", out.worst_step);
    else if (out.memory_mb >= kSweepMemoryMb) std::snprintf(why, sizeof why, "memory %ld MB", out.memory_mb);
    else if (out.frames > most)
        std::snprintf(why, sizeof why, "frames took %.2f s against %.2f s undamaged", out.frames, base);
    return why;
}

// A played run for the sweep: a settled duel whose next opponent is a lord, fought with two
// summoned turrets on the stage, and its snapshot. Empty when the run never got that far.
inline std::string sweep_base_snapshot(Game& game) {
    if (!game.settle_duel()) return "";
    game::GameHarness& g = game.harness();
    game::set_v2s(2, 100000);   // the hero outlasts the walk up to the lord
    game::global.GAME_PP = 1;
    if (game::enemy* e = g.first<game::enemy>()) e->hp = 0;
    const bool lord = g.step_until([&] {
        game::enemy* e = g.first<game::enemy>();
        return e && e->big_boss > 0 && e->pp == 1;
    }, 4000);
    if (!lord) return "";
    game::s_player_summon(5, 10, 60, 14, 1);
    game::s_player_summon(21, 10, 120, 10, 1);
    g.step(5);
    game::save_now();
    return eng::read_text_file(game::save_path(game::kSnapshotFile)).value_or("");
}

// The snapshot the game saves again right after continuing from `text`: what the restore
// made of it.
inline std::string sweep_restored(Game& game, const std::string& text, const std::string& save) {
    eng::write_text_file(game::save_path(game::kSaveFile), save);
    eng::write_text_file(game::save_path(game::kSnapshotFile), text);
    game.restart();
    game::continue_game();
    game::save_now();
    return eng::read_text_file(game::save_path(game::kSnapshotFile)).value_or("");
}

// The app starts again on the snapshot `text` (written as it stands: reseal it first for a
// sealed one), continues the run and plays on; then the hero falls and revives.
inline SweepOutcome sweep_continue_and_revive(Game& game, const std::string& text, const std::string& save,
                                              int frames = kSweepFrames) {
    SweepOutcome out;
    eng::write_text_file(game::save_path(game::kSaveFile), save);
    eng::write_text_file(game::save_path(game::kSnapshotFile), text);
    game.restart();
    game::continue_game();
    game::GameHarness& g = game.harness();
    out.hero_back = g.first<game::player>() != nullptr;
    auto play = [&] {
        const double cpu0 = thread_seconds();
        for (int k = 0; k < frames; ++k) {
            const auto t0 = std::chrono::steady_clock::now();
            g.step();
            out.worst_step = std::max(out.worst_step, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        out.frames += thread_seconds() - cpu0;
        out.memory_mb = std::max(out.memory_mb, resident_mb());
    };
    play();
    if (game::player* hero = g.first<game::player>()) hero->image_alpha = 0;   // fallen, as the revive box sees it
    game::revive_free();
    play();
    return out;
}

}  // namespace fuzz
