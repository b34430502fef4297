// A crowded duel of summons: a hundred hostile orbs firing at the hero, thirty gun turrets
// and a hundred orbs firing at the opponent, for 600 frames, with new orbs thrown in as the
// old ones fade. Stepped and drawn headless by the real world; prints the mean and the worst
// time per frame (step + draw) and what was in the air at the end.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/headless_duel.h"
#include "core/run_values.h"
#include "engine/util/random.h"
#include "guns/fire.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "skills/summon.h"

int main() {
    using namespace game;
    bench::HeadlessDuel duel("bench_summon_duel");
    eng::World& world = duel.world();
    auto frame = [&] { duel.frame(); };

    world.create<game::system>(0, 0);
    player* hero = world.create<player>(200, 0);
    enemy* foe = world.create<enemy>(570, 920);
    for (int i = 0; i < 200 && hero->pp != 1; ++i) frame();
    for (int k = 0; k < 30; ++k) s_player_summon(5, 1e6, eng::irand(360), 6, 1);

    double total = 0, worst = 0;
    constexpr int kFrames = 600;
    for (int i = 0; i < kFrames; ++i) {
        // The duel outlasts the bench: neither side runs out.
        set_v2s(2, 1e9);
        foe->hp = foe->hpmax = 1e12;
        while (get_jj_num(1) < 100) jj::c_jj_hostile(foe->x, foe->y - 60, eng::irand(360), 9 + eng::random(4), 601);
        while (get_jj_num(0) < 100) c_jj_orb(hero->x, hero->y - 60, 0, eng::irand(360), 9 + eng::random(4), 301);
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        total += ms;
        worst = std::max(worst, ms);
    }
    std::printf("summon duel, %d frames: step+draw mean %.3f ms, worst %.3f ms; %d summons, %d hero bullets, "
                "%d enemy bullets in the air\n",
                kFrames, total / kFrames, worst, eng::count<o_jj>(), eng::count<o_bu>(), eng::count<ob_bu2>());
    return 0;
}
