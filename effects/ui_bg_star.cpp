/*
 * Moves and fades the stars around the detail card. A star's home point drifts vertically, and its
 * drawn position is that home plus an offset from the card's tilt, scaled by sp. The sign of sp
 * picks the layer: positive stars sink, negative ones rise and sway the opposite way. The first
 * step separates overlapping stars before drifting starts; setting pp to 9 fades a star out and
 * destroys it.
 */
#include "effects/ui_bg_star.h"

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "effects/bbg.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"

namespace game {

namespace {

double drawn_width(const ui_bg_star& s) {
    return std::max(1, eng::sprite_get_width(static_cast<int>(s.sprite_index))) * std::fabs(s.image_xscale);
}

}  // namespace

void ui_bg_star::create() {
    eng::Rng& r = scenery_rng();
    sprite_index = sprite_of("spr_bg_star");
    pp = 0;
    sp = r.random_range(0.1, 2);
    image_xscale = image_yscale = sp;
    depth = -2450 + 100 * sp;
    talpha = r.random_range(0.1, 0.2);
    // About one star in nineteen passes. The remainder is stretched from 1.9-2 to sizes 0.8-4.8,
    // giving depths from about -2502 to -2506, in front of the far stars' -2440 to -2250.
    if (sp > 1.9) {
        sp = 40 * (sp - 1.88);
        image_xscale = image_yscale = sp;
        depth = -2501 - sp;
        talpha = r.random_range(0.1, 0.15);
        // Negated after scale and depth are set, so the sign affects movement without flipping the
        // sprite.
        sp = -sp;
    }
    image_angle = 0;
    image_alpha = 0;
    image_speed = 0;
    image_index = r.irand(1);
    x = nx = r.irand2(-100, 820);
    y = ny = r.irand2(-100, 1380);
    mass = 100;
    // The detail card draws its stars itself, over its backdrop and around its own layers.
    visible = false;
}

void ui_bg_star::step() {
    if (spread == 0) {
        // Overlapping stars part, each moving half the way.
        spread = 1;
        eng::with<ui_bg_star>([&](ui_bg_star& o) {
            if (&o == this) return;
            const double reach = drawn_width(o);
            // Each pass widens the gap by about 1.41 pixels; the cap ends the loop even if the
            // reach is never met.
            for (int guard = 0; guard < 2000; ++guard) {
                double dx = x - o.x, dy = y - o.y;
                const double d = std::hypot(dx, dy);
                if (d >= reach) break;
                // Two stars on the same point have no direction between them, so they part
                // horizontally and no division by zero occurs.
                if (d < 1e-9) {
                    dx = 1;
                    dy = 0;
                } else {
                    dx /= d;
                    dy /= d;
                }
                const double k = 1 / std::sqrt(2.0);
                x += dx * k;
                y += dy * k;
                o.x -= dx * k;
                o.y -= dy * k;
            }
        });
        nx = x;
        ny = y;
        // The others were pushed as well. Positions are rebuilt from the home points, so without
        // this the push would be lost on their next step.
        eng::with<ui_bg_star>([](ui_bg_star& o) {
            o.nx = o.x;
            o.ny = o.y;
        });
    }
    // From the highest alpha of 0.2 this takes two steps. The return matters, as the star is
    // already destroyed.
    if (pp == 9) {
        image_alpha -= 0.15;
        if (image_alpha <= 0) {
            eng::instance_destroy(*this);
            return;
        }
    }
    double tx, ty;
    card_tilt(tx, ty);
    vx = tx * 100;
    vy = ty * 100;
    ny += sp / 3;
    bool fading = false;
    if (sp > 0) {
        x = nx + vx * sp;
        y = ny + vy * sp;
        // Past the lower edge the star dims over about ten steps and only then jumps to the top,
        // so the jump is not seen.
        if (ny > 1480 + vy * sp) {
            fading = true;
            image_alpha -= talpha / 10;
            if (image_alpha <= 0) ny = -200 + vy * sp;
        }
    } else {
        x = nx + 2 * vx * sp;
        y = ny + 2 * vy * sp;
        if (ny < -200 - vy * sp) {
            fading = true;
            image_alpha -= talpha / 10;
            if (image_alpha <= 0) ny = 1480 - vy * sp;
        }
    }
    // Fades in over twenty steps. The fading flag keeps this from working against the dimming at
    // the edge.
    if (!fading && pp != 9 && image_alpha < talpha) image_alpha = std::min(talpha, image_alpha + talpha / 20);
}

void ui_bg_star::draw() {
    eng::draw_sprite_ext(static_cast<int>(sprite_index), image_index, x, y, image_xscale, image_yscale, 0,
                         static_cast<int>(image_blend), std::clamp(image_alpha, 0.0, 1.0));
}

}  // namespace game
