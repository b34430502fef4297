// Start-up art: how long painting every sprite and synthesising every sound takes.
#include <benchmark/benchmark.h>

#include "art/art.h"
#include "art/painters.h"
#include "art/sprite_table.h"
#include "art/synth.h"
#include "engine/audio/sound.h"
#include "engine/gfx/sprite.h"

namespace {

// Paints every frame in turn on the calling thread and drops each image at once, so the time
// covers painting and memory but no sprite store.
void BM_PaintEverySprite(benchmark::State& state) {
    long pixels = 0;
    for (auto _ : state) {
        for (const game::SpriteDef& d : game::sprite_table())
            for (int f = 0; f < d.frames; ++f) {
                eng::Image img = game::art_detail::paint_frame(d, f);
                pixels += static_cast<long>(img.px.size());
                benchmark::DoNotOptimize(img.px.data());
            }
    }
    state.counters["sprites"] = static_cast<double>(game::sprite_table().size());
    // The count grows over all runs, so it is divided by the iterations to give one run's millions
    // of pixels.
    state.counters["Mpx_per_run"] = static_cast<double>(pixels) / state.iterations() / 1e6;
}
BENCHMARK(BM_PaintEverySprite)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SynthesiseEverySound(benchmark::State& state) {
    for (auto _ : state)
        for (const game::SoundRow& s : game::sound_table()) {
            eng::SoundData d = game::synthesise(s);
            // Marks the samples as used, so the compiler cannot drop the work.
            benchmark::DoNotOptimize(d.samples.data());
        }
    state.counters["sounds"] = static_cast<double>(game::sound_table().size());
}
BENCHMARK(BM_SynthesiseEverySound)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole start-up step as the game runs it: fresh stores, all cores.
void BM_ArtLoad(benchmark::State& state) {
    // Emptying the stores is part of the timed loop, so from the second run on the time includes
    // freeing the previous run's art. The counters below therefore show the last run's stores.
    for (auto _ : state) {
        eng::sprites() = eng::SpriteStore{};
        eng::sounds() = eng::SoundStore{};
        game::art_load();
    }
    state.counters["sprites"] = eng::sprites().size();
    state.counters["sounds"] = eng::sounds().size();
}
BENCHMARK(BM_ArtLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
