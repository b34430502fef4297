// The star medal's automatic search on a full badge set (every badge at level 9, so every open
// entry is on offer, at the highest length limit): one evaluation, one attempt of each rule
// (each pays and writes the medal to the save, as in the editor), and a whole search to a
// rate target with the number of attempts it took.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "achievements/badges.h"
#include "achievements/medal_eval.h"
#include "achievements/medal_search.h"
#include "achievements/medal_tags.h"
#include "core/global.h"
#include "core/save_store.h"
#include "engine/util/random.h"

namespace {

struct FullBadgeSet {
    FullBadgeSet() {
        dir = std::filesystem::temp_directory_path() / ("bench_medal_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        game::set_save_dir(dir.string());
        game::global.SSN = 0;
        game::Pfirst();
        game::SC_INI_STR_W("game_db", "ac0", "0");
        game::set_ac(0, 0);
        for (int b = 1; b <= 168; ++b) game::set_ac(b, 9);
        game::SC_INI_STR_W("game_db", "starmedal_len", "28");
        dbs = game::medal_length_order(game::medal_unlocked());
    }
    ~FullBadgeSet() {
        game::set_save_dir("");
        std::filesystem::remove_all(dir);
    }
    void fill_purse() { game::SC_INI_STR_W("game_db", "starmedal_star", "100000000"); }
    std::filesystem::path dir;
    std::vector<int> dbs;
};

FullBadgeSet& set() {
    static FullBadgeSet s;
    return s;
}

void BM_EvaluateFullMedal(benchmark::State& state) {
    // 28 characters of mixed entries.
    const eng::GArray slots = game::medal_slots("21|65|50|99|99|");
    for (auto _ : state) benchmark::DoNotOptimize(game::medal_eval(slots, "123456").value);
}
BENCHMARK(BM_EvaluateFullMedal)->Unit(benchmark::kMicrosecond);

void attempts(benchmark::State& state, double rule) {
    FullBadgeSet& s = set();
    s.fill_purse();
    game::MedalSearch search;
    search.load();
    search.answer_rate("99999");
    search.answer_target("0");
    search.set_base(rule == 0 ? "" : "1|2|3|");
    if (rule == 1) search.switch_rule();
    search.toggle(s.dbs);
    for (auto _ : state) {
        // Keep it running: no repeat, no finished cycle stops a timed attempt.
        search.running = 1;
        search.com_save_list.clear();
        if (search.p > 3) search.p = 0;
        benchmark::DoNotOptimize(search.attempt(s.dbs).cost);
    }
    state.counters["entries"] = static_cast<double>(s.dbs.size());
}

void BM_SearchAttemptRandom(benchmark::State& state) { attempts(state, 0); }
BENCHMARK(BM_SearchAttemptRandom)->Unit(benchmark::kMicrosecond);

void BM_SearchAttemptSequential(benchmark::State& state) { attempts(state, 1); }
BENCHMARK(BM_SearchAttemptSequential)->Unit(benchmark::kMicrosecond);

void BM_SearchToRateFive(benchmark::State& state) {
    FullBadgeSet& s = set();
    double total = 0, runs = 0;
    for (auto _ : state) {
        s.fill_purse();
        game::MedalSearch search;
        search.load();
        search.answer_target("0");
        search.answer_rate("5");
        search.set_base("");
        search.toggle(s.dbs);
        while (search.running == 1) {
            search.attempt(s.dbs);
            ++total;
        }
        ++runs;
    }
    state.counters["attempts"] = total / runs;
}
BENCHMARK(BM_SearchToRateFive)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
