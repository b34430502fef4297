/*
 * Moves, shades and paints the stairs in two passes. The step places a stair from the scroll,
 * drops it once it is far below the room and, for one-frame sprites, works out its shades. The
 * draw then sets the perspective offset vy, the vertical scale _ys and the prop foot line part_py.
 * The overlay reads vy and _ys back to repeat parts of the picture nearer the viewer, so it relies
 * on the stair's draw having run.
 */
#include "effects/bg.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/sys_all.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "effects/theme.h"

namespace game {

namespace {

// Part numbers whose clock atime is advanced by step; for other props the clock is left alone, so
// their sway terms hold still.
bool sways(double part) {
    const int p = static_cast<int>(part);
    return p == 416 || (p >= 429 && p <= 434) || (p >= 449 && p <= 453);
}

double room_w() { return eng::world().room_width(); }

// The map-0 shade brightness of a screen height.
double shade_value(const bg& b, double t, double floor_min) {
    // Type 1 measures against a fixed 1280 and starts at 50: t = 640 gives 150, and from 960 down
    // the 200 cap holds. Other types scale with the room height and ignore floor_min.
    double v = b.type == 1 ? t / 1280 * 200 + 50 : t / eng::world().room_height() * 200;
    if (b.type == 1) v = std::max(v, floor_min);
    return std::clamp(v, 0.0, 200.0);
}

int shade(double hue, double value) { return eng::make_colour_hsv(hue, 200, value); }

void draw_frame(const bg& b, int spr, int frame, double x, double y, double xs, double s) {
    eng::draw_sprite_ext(spr, frame, x, y, xs, s, 0, eng::c_white, std::clamp(b._alpha, 0.0, 1.0));
    if (b.floor_mask > 0)
        eng::draw_sprite_ext(spr, frame, x, y, xs, s, 0, static_cast<int>(b.main_ccr2),
                             std::clamp(b.floor_mask * b._alpha, 0.0, 1.0));
}

// The inner half of the pair faces the middle of the screen.
double inner_scale(const bg& b) { return b.dir == 1 ? -1 : 1; }

void draw_stair_prop(const bg& b, double top_y) {
    const int spr = sprite_of_number(static_cast<int>(b.part));
    const double wob = 0.02 * std::sin(b.atime);
    const double ys = b.partscale + 0.02 * std::cos(b.atime);
    const double a = std::clamp(b._alpha, 0.0, 1.0);
    if (b.dir == 0)
        eng::draw_sprite_ext(spr, 0, b.part_x, top_y, b.partscale + wob, ys, 0, static_cast<int>(b.cc1), a);
    else
        eng::draw_sprite_ext(spr, 0, room_w() - b.part_x, top_y, -b.partscale + wob, ys, 0, static_cast<int>(b.cc2), a);
}

}  // namespace

// ---- bg --------------------------------------------------------------------------------------

void bg::create() {
    depth = kDepthStair;
    mdepth = depth;
    // Position and scroll are stored together so step can rebuild y from the difference: made at
    // -100 with gy 500, a run stair sits at 20 when gy is 620.
    ys = y;
    ysgy = global.gy;
    ccr = cca = eng::cosmetic_rng().irand(255);
    spr_bg = sprite_of("spr_bg_" + std::to_string(static_cast<int>(std::floor(global.GAME_MAP))));
    floor_mask = app_setting(&sys_ALL::floor_mask, 0);
    main_cc_ini(*this);
    main_ccr2 = theme_shade(main_ccr, 0x000000, 0.9);
    image_speed = 0;
}

bool bg::one_frame() const { return eng::sprite_get_number(static_cast<int>(spr_bg)) <= 1; }

double bg::pair_offset() const {
    return std::floor(global.GAME_MAP) == 5 ? vy / 2.3 : vy;
}

double bg::axis() const {
    // fl 4 puts the axis at 80 or 640 and fl 6 at 20 or 700, mirrored about x = 360, so taller
    // stairs lie nearer the edge.
    const double flw = (fl - 4) * 30 + 30;
    return dir == 1 ? 610 + flw : 110 - flw;
}

void bg::step() {
    const double g = global.GAME_SPEED;
    if (type == 0) y = ys + global.gy - ysgy;
    const double bottom = eng::world().room_height();
    // The larger limit has to be tested first. Between 1000 and 1500 below the room the stair is
    // kept but hidden, which also makes the overlay skip it.
    if (y > bottom + 1500) {
        eng::instance_destroy(*this);
        return;
    }
    if (y > bottom + 1000) {
        visible = false;
        return;
    }
    visible = true;
    if (sways(part)) atime += 0.1 * g;
    if (one_frame()) {
        depth = mdepth + y;
        cca = SC_VS_TO(cca, ccr);
        const double h = 20 * fl;
        const double foot = shade(cca, shade_value(*this, y, 100));
        // With type 1, y = 640 and fl = 8 the foot gets 150, the top 125 and the band 115. High on
        // the screen the band's minimum of 60 can exceed the top shade.
        const double top_v = shade_value(*this, y - h, 10);
        const double top = shade(cca, top_v);
        cc3 = shade(cca, std::max(top_v - 10, 60.0));
        // dir swaps which field holds foot and top; draw undoes the swap, and jars rely on it to
        // pick the foot shade.
        cc1 = dir == 1 ? foot : top;
        cc2 = dir == 1 ? top : foot;
    }
}

void bg::draw() {
    // The perspective holds still while a screen is open over the duel.
    if (global.G_UI_ISOPEN == 0) {
        if (type == 1) {
            vy = (app_setting(&sys_ALL::tilt_y, 0) + 1) / 2 * 30;
        } else if (y > 800) {
            vy = (y - 800) / 480 * 20 - std::min(eng::view_get().y / 200, 0.0) * 20;
        } else {
            vy = 0;
        }
    }
    const double h = 20 * fl;
    // fl must be above 0 here, since h is the divisor. For fl 8, h is 160 and a vy of 16 gives
    // 0.9.
    const double s = (h - vy) / h;
    _flh = h;
    _ys = s;
    _flw = (fl - 4) * 30 + 30;
    _image_index = 0;
    // Counted per draw, not by game speed: 0 to 1 takes about 40 draws, and a start of -1 hides
    // the stair for about 40 more.
    if (_alpha < 1) _alpha += 0.025;
    const double a = std::clamp(_alpha, 0.0, 1.0);
    const int spr = static_cast<int>(spr_bg);

    if (one_frame()) {
        const int top_shade = static_cast<int>(dir == 1 ? cc2 : cc1);
        const int foot_shade = static_cast<int>(dir == 1 ? cc1 : cc2);
        eng::draw_set_alpha(a);
        eng::draw_set_colour(top_shade);
        eng::draw_rectangle(-30, y - h, 750, isfirst == 1 ? y : y - vy * s, false);
        eng::draw_set_colour(static_cast<int>(cc3));
        eng::draw_rectangle(-30, y - h - vy, 750, y - h, false);
        eng::draw_set_alpha(1);
        const double sx = dir == 0 ? -125 : 835, xs = dir == 0 ? 1 : -1;
        // The strip is painted twice: first in the band colour, then vy + 1 lower in the foot
        // shade, which leaves a rim of the band showing. The source begins at row 240 - h, row 80
        // for fl 8.
        eng::draw_sprite_part_ext(spr, 0, 0, 240 - h, 635, h + 3 + vy * (2 - s), sx, y - h, xs, s,
                                  static_cast<int>(cc3), a);
        eng::draw_sprite_part_ext(spr, 0, 0, 240 - h, 635, h + 3, sx, y - h + vy + 1, xs, s, foot_shade, a);
    } else {
        const double d = pair_offset(), ax = axis(), in = inner_scale(*this), out = -in;
        // Inner halves that the overlay will paint are left out here; the outer halves are drawn
        // regardless.
        if (bg_high_show < 2) draw_frame(*this, spr, 1, ax, y - h - 5, in, s);
        if (bg_high_show == 0) draw_frame(*this, spr, 0, ax, y - h + d, in, s);
        draw_frame(*this, spr, 1, ax, y - h - 5, out, s);
        draw_frame(*this, spr, 0, ax, y - h + d, out, s);
    }

    if (part_show == 1) {
        if (part_high == 0 && part > 0) draw_stair_prop(*this, y - h - 3);
        // Equals y + vy, because h * (1 - s) is vy.
        part_py = y + h * (1 - s);
    }
}

// ---- bg_high ---------------------------------------------------------------------------------

void bg_high::create() { depth = kDepthStairFront; }

void bg_high::draw() {
    eng::with<bg>([](bg& b) {
        if (!b.visible) return;
        const double h = 20 * b.fl, s = b._ys;
        if (!b.one_frame()) {
            const int spr = static_cast<int>(b.spr_bg);
            const double ax = b.axis(), d = b.pair_offset();
            if (b.bg_high_show == 2) {
                draw_frame(b, spr, 1, ax, b.y - h - 3, 1, s);
                draw_frame(b, spr, 1, ax, b.y - h - 3, -1, s);
                if (b.part_show == 1 && b.part_high == 0 && b.part > 0) draw_stair_prop(b, b.y - h - 3);
            }
            if (b.bg_high_show >= 1) {
                draw_frame(b, spr, 0, ax, b.y - h + d, 1, s);
                draw_frame(b, spr, 0, ax, b.y - h + d, -1, s);
            }
        }
        if (b.part_show == 1 && b.part_high == 2 && b.part > 0) {
            const int spr = sprite_of_number(static_cast<int>(b.part));
            const double pulse = 0.02 * std::sin(b.atime);
            const double fy = b.y + h * (1 - s);
            const double a = std::clamp(b._alpha, 0.0, 1.0);
            // The sides are the reverse of draw_stair_prop: a right-hand stair has its foot prop
            // on the left, in the foot shade that step leaves in cc1.
            if (b.dir == 1)
                eng::draw_sprite_ext(spr, 0, b.part_x, fy, b.partscale + pulse, b.partscale + pulse, 0,
                                     static_cast<int>(b.cc1), a);
            else
                eng::draw_sprite_ext(spr, 0, room_w() - b.part_x, fy, -b.partscale + pulse, b.partscale + pulse, 0,
                                     static_cast<int>(b.cc2), a);
        }
    });
}

}  // namespace game
