// A duel in which the hero holds the endless stream of the evolved minigun (gun 46) for 600
// frames: every fourth frame a volley that widens by one bullet every ten shots, the
// opponent answering. Stepped and drawn headless by the real world; prints the mean and the
// worst time per frame (step + draw) and the bullets in the air at the end.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/headless_duel.h"
#include "core/run_values.h"
#include "engine/util/random.h"
#include "guns/fire.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/player.h"
#include "objects/system.h"

int main() {
    using namespace game;
    bench::HeadlessDuel duel("bench_evolved_duel");
    eng::World& world = duel.world();
    auto frame = [&] { duel.frame(); };

    game::system* run = world.create<game::system>(0, 0);
    run->gunevo.set(46, 1);
    player* hero = world.create<player>(200, 0);
    enemy* foe = world.create<enemy>(570, 920);
    for (int i = 0; i < 200 && hero->pp != 1; ++i) frame();
    global.g_gunid = 46;
    change_qq_spr(*hero, 46);

    double total = 0, worst = 0;
    constexpr int kFrames = 600;
    for (int i = 0; i < kFrames; ++i) {
        // The duel outlasts the bench: neither side runs out.
        set_v2s(2, 1e9);
        set_v2s(4, 1e9);
        foe->hp = foe->hpmax = 1e12;
        if (hero->alarms[3] <= 0) {
            // Pulled between two steps, the timer is one higher than a tap's own step sees.
            s_fire(*hero, 46);
            hero->alarms[3] += 1;
        }
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        total += ms;
        worst = std::max(worst, ms);
    }
    std::printf("evolved minigun duel, %d frames: step+draw mean %.3f ms, worst %.3f ms; %d bullets in the air, "
                "%.0f stream shots\n",
                kFrames, total / kFrames, worst, eng::count<o_bu>(), hero->evo_46_count);
    return 0;
}
