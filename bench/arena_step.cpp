// The theatre's arena with 100 round bodies (two thirds hopping puppets, a third gun items),
// as the idle display of a large collection heaps them inside the walls, and under the sunk
// lid of a show (20 bodies as a show has them, and 100 as the worst squeeze): reports the
// time of one arena step, the physics world's step and every body's own Step and Draw
// together (no renderer).
#include <benchmark/benchmark.h>

#include "engine/physics/physics.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "hub/star_arena.h"

namespace {

// Moves the arena first in each step, as the theatre does.
struct arena_driver : eng::Object<arena_driver> {
    void step_begin() override { game::arena_step(); }
};

void box(eng::World& w, double x, double y, double xs, double ys, double type) {
    auto* o = w.create<game::phy_obj>(x, y);
    o->type = type;
    o->image_xscale = xs;
    o->image_yscale = ys;
}

// Range 0: bodies; range 1: 1 with the lid sunk to its floor, squeezing them (a show's end).
void BM_ArenaStep(benchmark::State& state) {
    eng::World w;
    eng::random_set_seed(5);
    game::arena_open();
    w.create<arena_driver>(0, 0);
    box(w, 360, 780, 15, 1, 0);
    box(w, 360, 30, 15, 1.5, 0);
    box(w, -15, 360, 1, 17, 0);
    box(w, 735, 360, 1, 17, 0);
    if (state.range(1) == 1) box(w, 360, 60, 15, 0.1, 1);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* p = w.create<game::phy_item>(40 + (i * 53) % 640, 100 + (i * 37) % 600);
        p->type = i % 3 == 0 ? 0 : 1;
        p->psize = p->type == 0 ? 18 : 30;
        p->gunid = 1 + i % 56;
        p->ok = 1;   // free: they hop and jostle but keep their number
        p->image_xscale = i % 2 ? 0.5 : -0.5;
    }
    // Let the bodies spawn and settle into a busy heap (and the lid sink) before measuring.
    for (int k = 0; k < (state.range(1) == 1 ? 600 : 200); ++k) w.step();
    for (auto _ : state) w.step();
    state.counters["bodies"] = game::arena_world() ? game::arena_world()->body_count() : 0;
    game::arena_close();
}
BENCHMARK(BM_ArenaStep)->Args({100, 0})->Args({20, 1})->Args({100, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
