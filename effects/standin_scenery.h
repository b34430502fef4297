#pragma once
// Scenery pieces the stairs build on, held here until their own rules are built.
#include "engine/world/instance.h"

namespace game {

// stand-in: the floor strips and lava arrive with their own rules; this strip only draws a
// band of the map's stair sprite from its line down, following the scroll.
struct bgs : eng::Object<bgs> {
    FIELDS(bgs,
        (double, cca, 0)
        (double, spr_bg, -1)
        (double, ys, 0)
        (double, ysgy, 0))

    void create() override;
    void step() override;
    void draw() override;
};

// stand-in: the breakable props arrive with their own rules; this prop stands on its stair
// and goes with it, it cannot be broken yet.
struct bg_part : eng::Object<bg_part> {
    FIELDS(bg_part,
        (double, type, 0)
        (double, myid, -1)         // the owning stair
        (double, partscale, 1)
        (double, spr, -1)          // prop sprite number
        (double, mtype, 0)
        (double, sptype, 0)
        (double, size, 1)
        (double, life, 0)
        (double, ys, 0)            // scroll anchor: y = ys + gy - ysgy
        (double, ysgy, 0))

    void create() override;
    void step() override;
    void draw() override;
};

// stand-in: the parallax pieces and their per-map compositions arrive with their own rules;
// no piece is composed yet.
struct bbg : eng::Object<bbg> {
    FIELDS(bbg,
        (double, change_color_flag, 0)
        (double, ccr, 0))
};
void set_bg(double map);

// The room's background: one colour behind everything.
struct room_backdrop : eng::Object<room_backdrop> {
    FIELDS(room_backdrop, (double, colour, 0xFFFFFF))

    void create() override;
    void draw() override;
};

}  // namespace game
