// The app's start-up: the app controller's Create from nothing to done, headless (text
// tables, particle catalogue, settings, migrations, fonts, window fit), on a first launch and
// on a later one; and what the string catalogue costs to build and to read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "art/art.h"
#include "core/global.h"
#include "core/save_store.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "engine/gfx/particles.h"
#include "engine/world/world.h"

namespace {

struct SaveArea {
    SaveArea() {
        dir = std::filesystem::temp_directory_path() / ("bench_sys_all_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        game::set_save_dir(dir.string());
    }
    ~SaveArea() {
        game::set_save_dir("");
        std::filesystem::remove_all(dir);
    }
    void wipe() const { std::filesystem::remove(dir / "savedata.ini"); }
    std::filesystem::path dir;
};

// What the title does, then the controller; destroyed again so fonts and handles are freed.
void start_and_end(eng::World& world) {
    game::global.SSN = 0;
    game::global.GWV = 720;
    game::global.GHV = 1280;
    game::Pfirst();
    game::global.dpi_fix_y = 0;
    game::sys_ALL* app = world.create<game::sys_ALL>(0, 0);
    benchmark::DoNotOptimize(app->t_font);
    world.destroy(*app);
}

void BM_FirstStart(benchmark::State& state) {
    game::art_load();
    SaveArea area;
    eng::World world;
    for (auto _ : state) {
        state.PauseTiming();
        area.wipe();
        eng::particles_reset();
        state.ResumeTiming();
        start_and_end(world);
    }
    state.counters["frozen"] = game::global.SSN;   // 0: every read passed its test
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond);

void BM_LaterStart(benchmark::State& state) {
    game::art_load();
    SaveArea area;
    eng::World world;
    start_and_end(world);   // migrated once
    for (auto _ : state) {
        state.PauseTiming();
        eng::particles_reset();
        state.ResumeTiming();
        start_and_end(world);
    }
    state.counters["frozen"] = game::global.SSN;
}
BENCHMARK(BM_LaterStart)->Unit(benchmark::kMillisecond);

void BM_BuildCatalogue(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::build_str_catalogue());
}
BENCHMARK(BM_BuildCatalogue)->Unit(benchmark::kMicrosecond);

void BM_LookupByCode(benchmark::State& state) {
    double row = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&game::s_get_str(13, row));
        row = row >= 100 ? 0 : row + 1;
    }
}
BENCHMARK(BM_LookupByCode);

void BM_LookupByName(benchmark::State& state) {
    double row = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&game::text_get("item_name", row));
        row = row >= 100 ? 0 : row + 1;
    }
}
BENCHMARK(BM_LookupByName);

}  // namespace

BENCHMARK_MAIN();
