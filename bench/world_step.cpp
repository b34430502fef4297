// Steps and draws 10,000 moving instances in a headless world; reports the time per step.
#include <benchmark/benchmark.h>

#include "engine/world/world.h"

namespace {

// Drifts across the design space and wraps at its edges; its draw does nothing, so the
// number is the world's own cost.
struct drifter : eng::Object<drifter> {
    void step() override {
        if (x < 0) x += 720;
        if (x > 720) x -= 720;
        if (y < 0) y += 1280;
        if (y > 1280) y -= 1280;
    }
    void draw() override {}
};

void BM_WorldStep(benchmark::State& state) {
    eng::World w;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* d = w.create<drifter>(i % 720, (i * 7) % 1280);
        d->speed = 1 + i % 5;
        d->direction = (i * 37) % 360;
        d->depth = i % 16;  // several depths, so the draw order is sorted every step
        d->alarms[0] = 1 + i % 30;
    }
    for (auto _ : state) w.step();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WorldStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
