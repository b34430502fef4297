/*
 * Draws a map's backdrop as stacked sprites that shift with the device's tilt, far layers first
 * and the ground last. draw_hero_bg reads the tilt into a Painter, hands it to the routine for the
 * map and closes with two dark bands. draw_hero_fg repeats just the ground layers of some maps, so
 * that they can cover something drawn in between. Motion is computed from the atime passed in, so
 * the two calls line up only when given the same time, alpha and fix_y.
 */
#include "engine/world/motion.h"
#include "hub/hero_backdrop.h"

#include <cmath>
#include <string>

#include "art/art.h"
#include "core/sys_all.h"
#include "effects/bbg.h"
#include "core/particle_catalogue.h"
#include "effects/scenery.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/still_layer.h"
#include "engine/world/world.h"

namespace game {

namespace {

using eng::kPi;

// The defaults serve when there is no sys_ALL and in draw_hero_fg. The -0.5 is what draw_hero_bg
// computes for a tilt_y of 0.
struct Tilt {
    double vx = 0, vy = -0.5;
};

// The values one call shares among its layers. It is filled by position in braces, so the order of
// the fields matters.
struct Painter {
    Tilt t;
    double fix_y, a, atime;

    // One sprite at its anchor moved by the tilt with factors (fx, fy).
    void at(const std::string& name, double frame, double x, double y, double fx, double fy, double xs = 1,
            double ys = 1, double angle = 0, int colour = eng::c_white, double alpha = -1) const {
        // A layer's factors are its travel in pixels per unit of tilt: fx 30 at vx 0.5 moves it
        // 15. A negative alpha stands for the painter's own; a given alpha replaces it, so callers
        // that want both multiply by a themselves.
        eng::draw_sprite_ext(sprite_of(name), frame, x + fx * t.vx, y + fy * t.vy, xs, ys, angle, colour,
                             alpha < 0 ? a : alpha);
    }
    // Breathing by `amp` at `rate`: x scale + a sin(rate t), y scale + a cos(rate t).
    void breathing(const std::string& name, double x, double y, double fx, double fy, double s, double amp,
                   double rate, double phase = 0, double angle = 0) const {
        // Sine and cosine run a quarter cycle apart, so the sprite is widest when its height is
        // average. With s 1 and amp 0.05 it goes from 1 by 1.05 to 1.05 by 1.
        const double k = rate * (atime + phase);
        at(name, 0, x, y, fx, fy, s + amp * std::sin(k), s + amp * std::cos(k), angle);
    }
    // The ground line, on which the front layers stand; those use factors of 0 and ignore the
    // tilt.
    double G() const { return fix_y + 2300; }

    // Fixed room coordinates: the fill does not move with fix_y or the tilt.
    void sky(int map) const {
        eng::draw_set_colour(getMapBgColor(map));
        eng::draw_rectangle(0, 1500, 720, 2400, false);
    }
    // The map's strip: frame 1 above the ground line and frame 0 below, as a mirrored pair.
    void strip(int map) const {
        const std::string n = "spr_bg_" + std::to_string(map);
        // The gap from the ground line: with fix_y 0, map 3 puts its frames at 2280 and 2320, map
        // 5 at 2290 and 2310.
        const double d = map <= 4 ? 20 : 10;
        for (double xs : {1.1, -1.1}) {
            at(n, 1, 360, G() - d, 0, 0, xs, 1);
            at(n, 0, 360, G() + d, 0, 0, xs, 1);
        }
    }
};

// The one map that uses hue; its skyline and ground are tinted from it at different saturations
// and brightnesses.
void street(const Painter& p, double hue) {
    p.sky(0);
    auto hsv = [&](double s, double v) { return eng::make_colour_hsv(hue, s, v); };
    const double base1 = p.fix_y + 2312, base2 = p.fix_y + 2702;
    eng::draw_set_colour(eng::make_colour_rgb(192, 192, 192));
    eng::draw_rectangle(0 + 0 * p.t.vx, base1 - 235 + 30 * p.t.vy, 720, base1 + 30 * p.t.vy, false);
    static const char* sil[] = {"spr_bbg_1", "spr_bbg_2", "spr_bbg_3", "spr_bbg_4"};
    // The far row cycles through the last three silhouettes, the near row below through the first
    // three.
    for (int i = 0; i <= 12; ++i) p.at(sil[1 + i % 3], 0, -80 + 70 * i, base1, 30, 30, 0.7, 0.7, 0, hsv(200, 80));
    static const double block[] = {382.5, 510, 457.5};
    for (int i = 0; i <= 6; ++i) {
        // The backing box repeats the tilt factors of the silhouette drawn over it, 60 both ways,
        // so the two move as one. Change them together.
        const double x = -80 + 150 * i + 60 * p.t.vx, y = base2 + 60 * p.t.vy;
        eng::draw_set_colour(eng::c_white);
        eng::draw_set_alpha(p.a);
        eng::draw_rectangle(x - 67.5, y - block[i % 3], x + 67.5, y, false);
        // Back to full alpha, or the next box's successors, the ground rectangles, would be drawn
        // with the layer's alpha.
        eng::draw_set_alpha(1);
        p.at(sil[i % 3], 0, -80 + 150 * i, base2, 60, 60, 1.5, 1.5, 0, hsv(200, 120));
    }
    eng::draw_set_colour(hsv(150, 130));
    eng::draw_rectangle(0, p.G() - 20, 720, p.G() + 20, false);
    eng::draw_set_colour(hsv(150, 150));
    eng::draw_rectangle(0, p.G() + 20, 720, p.G() + 400, false);
    p.at("spr_bg_0", 0, 0, p.G() + 20, 0, 0, 1, 1, 0, hsv(150, 130));
    p.at("spr_bg_0", 0, 0, p.G() + 60, 0, 0, 1, 1, 0, hsv(150, 165));
    p.at("spr_bbg_5", 0, 360, p.G() - 20, 0, 0, 1.5, 1.5, 0, hsv(150, 165));
    // The same breathing written out, because that helper takes no colour.
    const double k = 2 * p.atime;
    p.at("bbg_0_1", 0, 150, p.G(), 0, 0, 0.7 + 0.05 * std::sin(k), 0.7 + 0.05 * std::cos(k), 0, hsv(150, 165));
}

// The ground's own layers of each map, in front of its far layers (what the encyclopedia draws
// again over its lord model).
void sea_front(const Painter& p) {
    p.at("bbg_1_1", 0, 360, p.G() - 20, 0, 0);
    p.strip(1);
    p.breathing("bbg_part_1_6", 150, p.G(), 0, 0, 1, 0.05, 2, 0, 3 * std::cos(2 * p.atime));
}

void hills_front(const Painter& p) {
    // The sway is in degrees, within 2 either way; r turns degrees into radians for the sines
    // below.
    const double a = 2 * std::sin(1.5 * p.atime), r = kPi / 180;
    const double turn = 9 * std::sin(3 * p.atime), k = 4 * p.atime;
    // Keeps this sprite at the end of an arm 198 long that swings with the same angle as bbg_2_1
    // below. Screen y grows downwards, so the sine is subtracted: at a = 0 the offset from the
    // pivot is about 68 left and 186 up.
    p.at("bbg_2_3", 0, 120 + 198 * std::cos((a + 110) * r), p.G() - 10 - 198 * std::sin((a + 110) * r), 0, 0,
         1 + 0.02 * std::sin(k), 1 + 0.02 * std::cos(k), turn);
    p.at("bbg_2_3", 0, 640 + 110 * std::cos((a + 120) * r), p.G() - 10 - 110 * std::sin((a + 120) * r), 0, 0,
         -(1 + 0.02 * std::sin(k)), 1 + 0.02 * std::cos(k), turn);
    p.breathing("bbg_2_1", 120, p.G() - 20, 0, 0, 1, 0.02, 1, 0, a);
    // The phase of 0.3 keeps this one from breathing in step with its neighbour.
    p.breathing("bbg_2_2", 640, p.G() - 20, 0, 0, 1, 0.02, 1, 0.3, a);
    p.strip(2);
    p.breathing("bbg_2_15", 150, p.G(), 0, 0, 1, 0.05, 2, 0, 3 * std::cos(2 * p.atime));
}

void volcano_front(const Painter& p) {
    p.at("bbg_4_1", 0, 360, p.G() - 20, 0, 0);
    p.strip(4);
}

void temple_front(const Painter& p, int map) {
    p.strip(map);
    const std::string side = "bbg_" + std::to_string(map) + "_10";
    const double s = map == 6 ? 1.5 : 1;
    p.at(side, 0, 120, p.G(), 0, 0, s, s);
    // The negative x scale mirrors the left side's sprite.
    p.at(side, 0, 600, p.G(), 0, 0, -s, s);
}

void sea(const Painter& p) {
    p.sky(1);
    // Factors of 15, 30 and 60 make nearer layers travel further, which gives the depth; the other
    // maps follow the same pattern.
    p.breathing("bbg_1_6", 360, p.fix_y + 2430, 15, 15, 1.2, 0.05, 0.5);
    p.breathing("bbg_1_5", 360, p.fix_y + 2512, 30, 30, 1.2, 0.05, 0.5);
    p.breathing("bbg_1_4", 360, p.fix_y + 2372, 60, 60, 1.3, 0.05, 0.5);
    sea_front(p);
}

void hills(const Painter& p) {
    p.sky(2);
    p.at("bbg_2_6", 0, 360, p.fix_y + 2280, 15, 15, 1.2, 1.2);
    p.breathing("bbg_2_8", 360, p.fix_y + 2322, 30, 30, 1.2, 0.02, 1);
    p.at("bbg_2_5", 0, 360, p.fix_y + 2562, 60, 60, 1.2, 1.2);
    hills_front(p);
}

void frost(const Painter& p) {
    p.sky(3);
    p.at("bbg_3_4", 0, 360, p.fix_y + 2430, 15, 15, 1.2, 1.2);
    p.at("bbg_3_3", 0, 360, p.fix_y + 2512, 30, 30, 1.2, 1.2);
    p.at("bbg_3_2", 0, 360, p.fix_y + 2372, 60, 60, 1.1, 1.2);
    p.at("bbg_3_1", 0, 360, p.G() - 20, 0, 0);
    p.strip(3);
}

void volcano(const Painter& p) {
    p.sky(4);
    // Wraps every 720, and a second copy 720 to the right follows the first. At atime 3 the drift
    // is 750 - 720 = 30, so the copies stand at -35 and 685 before tilt.
    const double drift = std::fmod(250 * p.atime, 720.0);
    p.at("bbg_4_8", 0, -5 - drift, p.fix_y + 1650, 5, 5, 2, 2);
    p.at("bbg_4_8", 0, -5 - drift + 720, p.fix_y + 1650, 5, 5, 2, 2);
    p.at("bbg_4_7", 0, 360, p.fix_y + 2150, 15, 15, 1.2, 1.2);
    p.at("bbg_4_6", 0, 360, p.fix_y + 2512, 30, 30, 1.2, 1.2);
    p.at("bbg_4_5", 0, 560, p.fix_y + 2072 + 15 * std::sin(p.atime), 40, 40);
    p.at("bbg_4_2", 0, 360, p.fix_y + 2472, 90, 90, 1.3, 1.2);
    // Frame 1 pulses over the steady frame 0 in the same place. Both need the same position,
    // factors and scale.
    p.at("bbg_4_2", 1, 360, p.fix_y + 2472, 90, 90, 1.3, 1.2, 0, eng::c_white, p.a * std::fabs(std::sin(p.atime)));
    volcano_front(p);
}

void space(const Painter& p) {
    // With any shift two images are used, the second flipped vertically, both at fixed room
    // positions.
    if (p.fix_y == 0) {
        eng::draw_sprite_ext(sprite_of("bbg_5_0"), 0, 360, 1800, 1, 1.1, 0, eng::c_white, p.a);
    } else {
        eng::draw_sprite_ext(sprite_of("bbg_5_0"), 0, 360, 0, 1, 1, 0, eng::c_white, p.a);
        eng::draw_sprite_ext(sprite_of("bbg_5_0"), 0, 360, 1280, 1, -1, 0, eng::c_white, p.a);
    }
    p.at("bbg_5_2", 0, 360, p.fix_y + 2210, 10, 10);
    p.at("bbg_5_9", 0, 260, p.fix_y + 2112, 20, 20, -0.5, 0.5);
    p.at("bbg_5_8", 0, 60, p.fix_y + 2512, 30, 30);
    p.at("bbg_5_9", 0, 600, p.fix_y + 2372, 60, 60);
    p.at("bbg_5_6", 0, 60, p.fix_y + 2312, 90, 80);
    p.strip(5);
    p.at("bbg_5_1", 0, 360, p.G() - 10, 0, 0);
}

void temple(const Painter& p, int map) {
    const std::string m = std::to_string(map);
    // Sprite names are built from the map number, so maps 6 to 9 share this routine and its
    // numbering of layers.
    auto n = [&](int k) { return "bbg_" + m + "_" + std::to_string(k); };
    const int ray = temple_colour(map);
    eng::draw_sprite_ext(sprite_of(n(0)), 0, 0, 0, 4, 4, 0, eng::c_white, p.a);
    eng::draw_sprite_ext(sprite_of("spr_big_gear"), 0, 360, 400, 1.2, 1.2, 0, 1, p.a * 0.1);
    eng::draw_sprite_ext(sprite_of("spr_big_gear2"), 0, 360, 400, 0.5, 0.5, 0, 1, p.a * 0.1);
    p.at(n(5), 0, 360, p.fix_y + 1930, 4, 8);
    p.at(n(4), 0, 360, p.fix_y + 1930, 4, 8);
    p.at(n(1), 0, 360, p.fix_y + 1930, 4, 8, 0.6, 0.6);
    struct Row {
        double y, fx, fy, mid;
        double x1, x2, side;
    };
    // Rows run from far to near: each stands lower, moves more with the tilt, and has larger sides
    // set wider apart. At vx 0.2 the first shifts by 1 and the last by 7.
    static const Row rows[] = {{1980, 5, 10, 0.7, 200, 520, 1}, {2030, 15, 30, 0.8, 150, 570, 1.2},
                               {2100, 25, 50, 0.9, 100, 620, 1.4}, {2200, 35, 70, 1.1, 20, 700, 1.5}};
    for (const Row& r : rows) {
        p.at(n(1), 0, 360, p.fix_y + r.y, r.fx, r.fy, r.mid, r.mid);
        p.at(n(3), 0, r.x1, p.fix_y + r.y, r.fx, r.fy, r.side, r.side);
        p.at(n(3), 0, r.x2, p.fix_y + r.y, r.fx, r.fy, r.side, r.side);
    }
    const int shaft = sprite_of("bbg_part_1_9");
    // Two frames of one shaft fade on sine and cosine, so one brightens roughly as the other dims;
    // each peaks at half the layer's alpha.
    eng::draw_sprite_ext(shaft, 0, 360, -70, 2, 2, 270, ray, 0.5 * p.a * std::fabs(std::sin(p.atime)));
    eng::draw_sprite_ext(shaft, 1, 360, -70, 2, 2, 270, ray, 0.5 * p.a * std::fabs(std::cos(0.2 + p.atime)));
    temple_front(p, map);
}

void chaos(const Painter& p) {
    const int circle = sprite_of("spr_back_circle");
    eng::draw_sprite_ext(circle, 1, 360, 640, 2, 2, p.atime, eng::c_white, 0.3);
    // Turns against the first circle, its alpha swinging between 0 and 0.1 whatever the painter's
    // alpha is.
    eng::draw_sprite_ext(circle, 0, 360, 640, 2, 2, -p.atime, eng::c_white, 0.05 + 0.05 * std::sin(p.atime / 2));
    struct Rock {
        const char* name;
        double x, base, fx, fy, speed, xs, ys;
    };
    static const Rock rocks[] = {{"bbg_5_9", 260, 2112, 20, 20, 300, -0.5, 0.5}, {"bbg_5_8", 60, 2512, 30, 30, 400, 1, 1},
                                 {"bbg_5_9", 600, 2372, 60, 60, 500, 1, 1},       {"bbg_5_6", 60, 2312, 90, 80, 500, 1, 1},
                                 {"bbg_5_6", 360, 2112, 20, 20, 200, -0.5, 0.5}, {"bbg_5_9", 160, 2512, 30, 30, 300, -1, 1},
                                 {"bbg_5_8", 500, 2372, 60, 60, 200, -1, 1},      {"bbg_5_6", 260, 2312, 90, 80, 250, -1, 1}};
    for (const Rock& r : rocks) {
        // Rocks rise and wrap after 1780. With fix_y 0 and no vertical tilt, a base of 2112 starts
        // at 2612, climbs to 832 and begins again.
        const double y = p.fix_y + r.base + 500 + r.fy * p.t.vy - std::fmod(r.speed * p.atime, 1780.0);
        eng::draw_sprite_ext(sprite_of(r.name), 0, r.x + r.fx * p.t.vx, y, r.xs, r.ys, 0, eng::c_white, p.a);
    }
    p.strip(10);
    p.at("bbg_10_7", 0, 120, p.G(), 0, 0, 1.5, 1.5);
    p.at("bbg_10_7", 0, 600, p.G(), 0, 0, 1.5, 1.5);
}

}  // namespace

void draw_hero_bg(double map, double fix_y, double alpha, double atime, double hue) {
    Painter p{{}, fix_y, alpha, atime};
    const sys_ALL* app = eng::first<sys_ALL>();
    if (app) {
        p.t.vx = app->tilt_x;
        // Maps a tilt_y of -1, 0 and 1 to 0, -0.5 and -1.
        p.t.vy = -(app->tilt_y + 1) / 2;
    }
    // A fractional, out-of-range or NaN map draws only the bands. The test also guards the cast
    // and the sprite names built from the number.
    const bool known = map >= 0 && map <= 10 && map == std::floor(map);
    if (known) {
        // Most of a map's layers stand still between tilts: the still layer keeps the run of
        // them the frame before drew alike, and the moving ones come as they are.
        const eng::StillDraws still;
        const int act = parts()._p_act;
        // The particle system follows the tilt like a layer with factor 10. It is moved here, not
        // drawn, and keeps this position after the call.
        if (act >= 0 && eng::part_system_exists(act)) eng::part_system_position(act, 10 * p.t.vx, 10 * p.t.vy);
        switch (static_cast<int>(map)) {
            case 0: street(p, hue); break;
            case 1: sea(p); break;
            case 2: hills(p); break;
            case 3: frost(p); break;
            case 4: volcano(p); break;
            case 5: space(p); break;
            case 10: chaos(p); break;
            default: temple(p, static_cast<int>(map)); break;
        }
    }
    // Closing bands whose darkness pulses.
    const int band = sprite_of("spr_blackbg");
    const double w = 720;
    // With alpha 1 the bands swing between 1 and 0.8.
    const double ba = alpha - std::fabs(std::sin(atime)) * 0.2;
    eng::draw_sprite_ext(band, 0, 720, 1760, w, 2, 180, eng::c_white, ba);
    eng::draw_sprite_ext(band, 0, 0, 2560, w, 2, 0, eng::c_white, ba);
    // The map routines leave their own colour set, so white and full alpha are restored for
    // whatever draws next.
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_alpha(1);
}

// The default tilt is enough because each front layer has factors of 0. Giving one a nonzero
// factor would pull this copy away from the one in the backdrop. Maps not listed draw nothing
// here.
void draw_hero_fg(double map, double fix_y, double alpha, double atime) {
    const Painter p{{}, fix_y, alpha, atime};
    if (map == 1) sea_front(p);
    else if (map == 2) hills_front(p);
    else if (map == 4) volcano_front(p);
    else if (map == 7 || map == 8) temple_front(p, static_cast<int>(map));
    eng::draw_set_alpha(1);
}

}  // namespace game
