// Every save accessor reads the whole file and checks its seal; this measures one read of a
// save of 200 keys, and the bulk load of the owned collection from the same save.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/global.h"
#include "core/save_store.h"
#include "engine/world/world.h"

namespace {

struct SaveOf200Keys {
    // Fills the save through the game's own accessors, after the save folder is set, so that
    // nothing lands elsewhere.
    SaveOf200Keys() {
        dir = std::filesystem::temp_directory_path() / ("bench_save_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        game::set_save_dir(dir.string());
        game::global.SSN = 0;
        game::Pfirst();
        int keys = 1;
        // Each pass counts two keys, one per setter. The values cycle through -1 to 3 and -1 to 1:
        // item 7 gets 1 and 0.
        for (int i = 0; i < game::kCollectionSize; ++i, keys += 2) {
            game::s_set_db_qq(i, i % 5 - 1);
            game::s_set_db_outfits(i, i % 3 - 1);
        }
        // Tops up with numbers under odd names and long digit strings under even ones. The key101
        // used below is written here as 126.25, provided the collection has at most 50 items.
        for (; keys < 200; ++keys) {
            if (keys % 2) game::SC_INI_W("game_db", "key" + std::to_string(keys), keys * 1.25);
            else game::SC_INI_STR_W("game_db", "key" + std::to_string(keys), "00000000001000000000" + std::to_string(keys));
        }
    }
    ~SaveOf200Keys() {
        game::set_save_dir("");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

// Built on the first call, before a timed loop starts, then shared by all three benchmarks until
// exit.
SaveOf200Keys& save() {
    static SaveOf200Keys s;
    return s;
}

void BM_ReadOneKey(benchmark::State& state) {
    save();
    for (auto _ : state) benchmark::DoNotOptimize(game::SC_INI_R("game_db", "key101", 0));
    state.counters["frozen"] = game::global.SSN;   // 0: every read passed its test
}
BENCHMARK(BM_ReadOneKey)->Unit(benchmark::kMicrosecond);

void BM_LoadOwnedCollection(benchmark::State& state) {
    save();
    eng::World world;
    eng::Instance* who = world.create<eng::Instance>(0, 0);
    for (auto _ : state) game::s_get_db_item(*who);
    state.counters["frozen"] = game::global.SSN;
}
BENCHMARK(BM_LoadOwnedCollection)->Unit(benchmark::kMicrosecond);

void BM_WriteOneKey(benchmark::State& state) {
    save();
    double v = 0;
    // The value grows on each pass (1, 2, 3), so no write repeats the one before.
    for (auto _ : state) game::SC_INI_W("game_db", "key101", ++v);
}
BENCHMARK(BM_WriteOneKey)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
