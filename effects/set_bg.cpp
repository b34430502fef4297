// The backdrop composition of every map: which pieces, where, on which distance layer.
#include <cmath>
#include <string>
#include <vector>

#include "art/art.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "effects/bbg.h"
#include "effects/floor_strips.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/particles.h"
#include "engine/util/random.h"
#include "engine/world/world.h"

namespace game {

namespace {

// Every random draw of the compositions comes from this one generator, which the lava bubbles use
// too. A draw added, removed or moved shifts the result of each draw after it.
eng::Rng& looks() { return scenery_rng(); }

// The pointer is handed back so that a map can adjust the new piece further. A larger depth_y is
// farther away: rock_field shrinks its rocks as the value grows.
bbg* piece(const std::string& sprite, double x, double y, double depth_y, double xs = 1, double ys = 1) {
    bbg* p = eng::instance_create<bbg>(x, y);
    p->sprite_index = sprite_of(sprite);
    p->depth_y = depth_y;
    p->image_xscale = xs;
    p->image_yscale = ys;
    return p;
}

// Base offset of each map's composition.
double base_offset(int map) {
    // Indexed directly with no range check here; compose lets through only whole numbers from 0 to
    // 10, which match the eleven entries.
    static const double base[] = {100, 200, 70, 150, 10, 0, 0, 0, 0, 0, 0};
    return base[map];
}

// Puts the ambience particles at a depth that suits the map's pieces. Maps not named here leave
// the system at whatever depth it had.
void ambience_depth(int map) {
    const int sys = parts()._p_act;
    if (sys < 0 || !eng::part_system_exists(sys)) return;
    if (map == 0) eng::part_system_depth(sys, 6000);
    else if (map == 1) eng::part_system_depth(sys, 5050);
    else if (map == 5 || map == 10) eng::part_system_depth(sys, 5099);
}

// Three rows from far to near, each lower, larger and less deep than the one before. In the first
// row the ten pieces stand at x -100 to 800, with a height of 690 plus a random part up to 80,
// plus Y.
void map0(double Y) {
    struct Row {
        int n;
        double x0, dx, y0;
        int yr;
        int spr[3];
        double depth_y, scale;
    };
    static const Row rows[] = {{10, -100, 100, 690, 80, {409, 409, 411}, 80, 1},
                               {9, -100, 120, 900, 50, {410, 409, 408}, 50, 1.2},
                               {7, -150, 150, 1100, 50, {408, 409, 410}, 10, 1.5}};
    for (const Row& r : rows)
        for (int i = 0; i < r.n; ++i) {
            bbg* p = eng::instance_create<bbg>(r.x0 + r.dx * i, r.y0 + looks().irand(r.yr) + Y);
            // The three sprite numbers repeat along the row, so the fourth piece uses the first
            // number again.
            p->sprite_index = sprite_of_number(r.spr[i % 3]);
            p->depth_y = r.depth_y;
            p->image_xscale = p->image_yscale = r.scale;
        }
}

void map1(double Y) {
    const bool left = looks().irand(1) == 0;
    // The drifting piece starts outside one side and heads for the other: from -200 at direction
    // 0, or from 920 at direction 180. Neither it nor the shafts below take Y, so an offset does
    // not move them.
    bbg* drift = piece("bbg_part_1_7", left ? -200 : 920, 100, 96);
    if (left) {
        drift->sp_arg1 = 0;
        drift->direction = 0;
    } else {
        drift->sp_type = 1;
        drift->sp_arg1 = 180;
        drift->direction = 180;
    }
    // The first shaft is the near one, at layer 10 and double size; the second is far, at layer
    // 100 and plain size. Both start invisible, with a time of 200 to 620.
    for (int k = 0; k < 2; ++k) {
        bbg* shaft = piece("bbg_part_1_9", looks().irand(620), k == 0 ? -100 : -30, k == 0 ? 10 : 100);
        shaft->image_angle = 294 + looks().irand(3);
        shaft->image_xscale = shaft->image_yscale = k == 0 ? 2 : 1;
        shaft->sp_time1 = 200 + looks().irand(420);
        shaft->image_alpha = 0;
    }
    piece("bbg_1_6", 360, 380 + Y, 95);
    piece("bbg_1_5", 360, 620 + Y, 70);
    piece("bbg_1_4", 360, 600 + Y, 60);
    piece("bbg_1_3", 360, 800 + Y, 40);
    static const int sprites[] = {429, 432, 433, 434};
    // The slots are made from 7 down to 0, which also fixes the order of their random draws. Slots
    // 0 and 1 are the highest and 5 to 7 the lowest, and all share layer 39.
    for (int slot = 7; slot >= 0; --slot) {
        double x = 0, y = 0;
        switch (slot) {
            case 0: x = 10 + looks().irand2(-10, 10); y = 560; break;
            case 1: x = 340 + looks().irand2(-10, 10); y = 570; break;
            case 2: x = 120 + looks().irand2(-10, 10); y = 660; break;
            case 3: x = 250 + looks().irand2(-30, 30); y = 700 + looks().random(30); break;
            case 4: x = 520 + looks().irand2(-30, 30); y = 700 + looks().random(30); break;
            case 5: x = 150 + looks().irand2(-50, 50); y = 780 + looks().random(30); break;
            case 6: x = 360 + looks().irand2(-50, 50); y = 780 + looks().random(30); break;
            default: x = 520 + looks().irand2(-50, 50); y = 780 + looks().random(30); break;
        }
        bbg* p = eng::instance_create<bbg>(x, y + Y);
        p->sprite_index = sprite_of_number(sprites[static_cast<int>(looks().irand(3))]);
        p->depth_y = 39;
        p->atime = looks().random(2);
        // The sign is a coin toss, so the value lies in 1 to 1.2 or in -1 to -0.8. In the hub,
        // compose adds another 0.2 to it.
        p->sp_type = (looks().irand(1) == 0 ? 1 : -1) + looks().random(0.2);
        const int c = static_cast<int>(looks().irand(10));
        p->cc = c == 0 ? 0xFFFFFF : s_get_color(c);
    }
    piece("bbg_1_2", 360, 915 + Y, 10, 1.2, 1.2);
}

void map2(double Y) {
    piece("bbg_2_7", 1560, 100 + Y, 85);
    piece("bbg_2_6", 360, 480 + Y, 80);
    piece("bbg_2_8", 360, 700 + Y, 60);
    piece("bbg_2_5", 360, 870 + Y, 40);
    // The three places are drawn before the loop, ahead of the draws for atime and sp_type. The
    // outer two vary by 50 to either side, while the middle one only moves right, from 400 to 480.
    const double xs[] = {170.0 + looks().irand2(-50, 50), 400.0 + looks().irand(80), 510.0 + looks().irand2(-50, 50)};
    const double ys[] = {700, 740, 700};
    for (int i = 0; i < 3; ++i) {
        bbg* p = piece("bbg_2_9", xs[i], ys[i] + Y, 39);
        p->atime = looks().random(2);
        p->sp_type = looks().irand(2);
    }
    piece("bbg_2_4", 360, 930 + Y, 15, 1.2, 1.1);
}

// Nothing here is random, so this map looks the same each time for a given offset.
void map3(double Y) {
    piece("bbg_3_5", 360, 650 + Y, 90);
    piece("bbg_3_4", 360, 700 + Y, 80);
    piece("bbg_3_3", 360, 800 + Y, 50);
    piece("bbg_3_2", 360, 820 + Y, 30);
}

void map4(double Y, bool hub) {
    bbg* sky = piece("bbg_4_8", 0, 0, 100, 3, 4);
    sky->image_alpha = 0;
    if (!hub && get_v2s(v2s_difficulty) > 1) {
        // Mode 2 is tested first and gets the slowest rise whatever the difficulty. Otherwise the
        // higher difficulty must be tested before the lower: 2 and 3 keep 0.1, 4 gives 0.15, and 5
        // or more gives 0.2.
        double rise = 0.1;
        if (global.g_mode == 2) rise = 0.04;
        else if (get_v2s(v2s_difficulty) >= 5) rise = 0.2;
        else if (get_v2s(v2s_difficulty) >= 4) rise = 0.15;
        make_lava(1280 + Y, rise);
        SDM("创建岩浆");
    }
    piece("bbg_4_7", 360, 740 + Y, 85, 1.1, 1);
    piece("bbg_4_6", 360, 1045 + Y, 75, 1.1, 1);
    piece("bbg_4_5", 200, 400 + Y, 60);
    piece("bbg_4_4", 560, 600 + Y, 40, 1, 1.2);
    bbg* front = piece("bbg_4_2", 360, 1100 + Y, 10, 1.2, 1);
    front->image_index = 1;
}

// Scatters 18 rocks over three columns of six, each jittered inside a cell 250 wide and 180 high.
// The vector keeps them in creation order, so indexes 0 to 5 are the first column.
void rock_field(double Y, double arg, double alpha) {
    double t = looks().irand(3);
    std::vector<bbg*> rocks;
    static const char* names[] = {"bbg_5_6", "bbg_5_7", "bbg_5_8"};
    for (int j = 0; j < 3; ++j) {
        // Moving on by one for each column shifts the cycle of three sprites, so rocks side by
        // side in the same row differ.
        t += 1;
        for (int i = 0; i < 6; ++i) {
            bbg* r = eng::instance_create<bbg>(250 * j + looks().irand(200), 180 * i + looks().irand(100) + Y);
            r->sprite_index = sprite_of(names[static_cast<int>(i + t) % 3]);
            r->depth_y = 10 + looks().irand(85);
            const double s = looks().irand(1) == 0 ? 1 : -1;
            // Distance sets the size: a rock at layer 10 gets about 1.39 and one at layer 95 about
            // 0.44. The sign only mirrors it sideways.
            const double k = 1.5 - r->depth_y / 90;
            r->image_xscale = s * k;
            r->image_yscale = k;
            r->atime = looks().random(2);
            r->sp_arg1 = arg;
            if (alpha < 1) r->image_alpha = alpha;
            rocks.push_back(r);
        }
    }
    const int k1 = static_cast<int>(looks().irand(9));
    // The upper bound of irand is included, so k2 runs from 9 to 18. At 18, one past the last
    // rock, there is no second big rock. Both picks can be 9, and then that one rock ends up
    // mirrored.
    const int k2 = 9 + static_cast<int>(looks().irand(9));
    const int big = sprite_of("bbg_5_9");
    bbg* a = rocks[static_cast<std::size_t>(k1)];
    a->sprite_index = big;
    a->image_xscale = 1.5 - a->depth_y / 90;
    if (k2 < 18) {
        bbg* b = rocks[static_cast<std::size_t>(k2)];
        b->sprite_index = big;
        b->image_xscale = -(1.5 - b->depth_y / 90);
    }
}

void map5(double Y) {
    piece("bbg_5_0", 360, 0 + Y, 100)->image_alpha = 0;
    piece("bbg_5_3", 260, 320 + Y, 95)->image_alpha = 0;
    piece("bbg_5_4", 1560, 200 + Y, 85)->image_alpha = 0.25;
    piece("bbg_5_2", 460, 620 + Y, 80);
    piece("bbg_5_5", 160, 800 + Y, 92);
    rock_field(Y, 99, 1);
}

void map10(double Y) {
    piece("spr_back_circle", 360, 640 + Y, 100)->image_alpha = 0;
    rock_field(Y, 98, 0.5);
}

// Serves maps 6 to 9, whose sprites share one numbering: on map 7, name(4) is bbg_7_4.
void temple(int map, double Y) {
    const std::string m = std::to_string(map);
    auto name = [&](int n) { return "bbg_" + m + "_" + std::to_string(n); };
    const int tc = temple_colour(map);
    bbg* gear2 = piece("spr_big_gear2", 360, 400 + Y, 100, 0.5, 0.5);
    gear2->image_alpha = 0.1;
    gear2->cc = 1;
    bbg* gear = piece("spr_big_gear", 360, 400 + Y, 100, 1.2, 1.2);
    gear->image_alpha = 0.1;
    gear->cc = 1;
    if (map == 8) piece("bbg_8_6", 360, 0 + Y, 100, 2, 3.5);
    piece(name(0), -80, 0 + Y, 100, 4, 4);
    for (double sx : {300.0, 460.0}) {
        bbg* shaft = piece("bbg_part_1_9", sx, -70 + Y, 50);
        shaft->sp_type = 1;
        shaft->image_angle = 270;
        shaft->image_index = 1;
        shaft->sp_time1 = 0.01 + looks().random(0.02);
        shaft->cc = tc;
    }
    piece(name(1), 360, 650 + Y, 50, 0.6, 0.6);
    piece(name(4), 360, 650 + Y, 50);
    bbg* statue = piece(name(5), 360, 750 + Y, 50);
    // The keys el0 to el3 belong to maps 6 to 9. The light column at the end of a temple writes
    // them, so the statue is marked once that temple's element is stored.
    if (SC_INI_R("game_db", "el" + std::to_string(map - 6), 0) > 0) statue->sp_arg1 = 1;
    struct Row {
        double y, depth_y, mid_scale;
        int side;
        double x1, x2, side_scale;
    };
    // Rows run from far to near. The side pairs grow and move outwards but stay centred on 360:
    // 200 and 520 in the first row, 20 and 700 in the last.
    static const Row rows[] = {{700, 40, 0.7, 2, 200, 520, 1},   {750, 30, 0.8, 3, 150, 570, 1.2},
                               {820, 20, 0.9, 2, 100, 620, 1.4}, {920, 10, 1.1, 3, 20, 700, 1.5}};
    for (const Row& r : rows) {
        piece(name(1), 360, r.y + Y, r.depth_y, r.mid_scale, r.mid_scale);
        piece(name(r.side), r.x1, r.y + Y, r.depth_y, r.side_scale, r.side_scale);
        piece(name(r.side), r.x2, r.y + Y, r.depth_y, r.side_scale, r.side_scale);
    }
}

void compose(double map, double offset, bool hub) {
    // Anything outside 0 to 10, fractional or not a number leaves the backdrop untouched. Written
    // as a negated range so that NaN fails it too.
    if (!(map >= 0 && map <= 10) || map != std::floor(map)) return;
    const int m = static_cast<int>(map);
    const double Y = base_offset(m) + offset;
    ambience_depth(m);
    switch (m) {
        case 0: map0(Y); break;
        case 1: map1(Y); break;
        case 2: map2(Y); break;
        case 3: map3(Y); break;
        case 4: map4(Y, hub); break;
        case 5: map5(Y); break;
        case 10: map10(Y); break;
        default: temple(m, Y); break;
    }
    if (!hub) return;
    // Visits every bbg alive, not just those made above, so pieces kept from an earlier call would
    // be enlarged again.
    eng::with<bbg>([&](bbg& p) {
        p.type = 1;
        p.image_xscale *= 1.2;
        p.image_yscale *= 1.2;
        if (m == 1 || m == 2) p.sp_type += 0.2;
    });
}

}  // namespace

// The overload decides the mode, not the offset: passing an offset of 0 still composes the hub
// version, enlarged and without lava.
void set_bg(double map) { compose(map, 0, false); }
void set_bg(double map, double y_offset) { compose(map, y_offset, true); }

}  // namespace game
