#pragma once
// The layers a run draws around the duel: the hero's aim fan and line in front of it, the
// bullet-time glow and the dodge ring behind it, the background veil at the player's chosen
// strength, and the storm that heralds the hidden lord of the wind temple.
#include "engine/world/instance.h"

namespace game {

inline constexpr double kDepthPreDraw = -99;
inline constexpr double kDepthBackDraw = -1;     // behind the hero (-2), over the scenery
inline constexpr double kDepthBackMask = 4000;   // in front of the backdrop only

// In front: the aim fan, the aim line (or the lock-on line) and an evolved gun's counter.
struct pre_draw : eng::Object<pre_draw> {
    void create() override;
    void draw() override;
};

// Behind the hero: the veils under the shop and the wheel, the bullet-time glow, the dodge ring.
struct back_draw : eng::Object<back_draw> {
    void create() override;
    void draw() override;
};

// A full-screen layer in the theme colour that dims the backdrop behind it.
struct obj_back_mask : eng::Object<obj_back_mask> {
    FIELDS(obj_back_mask,
        (double, main_cc, 0)
        (double, main_ccr, -1)
        (double, main_ccr2, 0))

    void create() override;
    void draw() override;
    // Recomputes the colours from the theme setting.
    void recolour();
};

// The storm of lord 88's arena: eight thunder flashes, the first one rolling in a dark sky.
struct sys_hide_scene : eng::Object<sys_hide_scene> {
    FIELDS(sys_hide_scene,
        (double, time, 150)      // steps to the next flash
        (double, pp, 0)          // flashes so far
        (double, type, 0))       // 8: the storm of lord 88

    void step() override;
};

// The run's overlay layers, made once by the run controller.
void create_run_overlays();

}  // namespace game
