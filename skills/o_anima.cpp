/*
 * Tokens circle a lord at a radius that follows their scale, and pp decides what a step does. A
 * grown token waits until anima_pick marks one with 3 and sends the other grown ones to 2. The
 * marked token hands its slot to the enemies on its next step, then swells out and is gone.
 */
#include "skills/o_anima.h"

#include <cmath>

#include "art/art.h"
#include "core/global.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"

namespace game {

namespace {

constexpr int kShadow = eng::make_colour_rgb(50, 17, 62);   // dark purple

// The radius grows with the token: at scale 0.5 it is 125 px, at 1 it is 250. The sine is
// subtracted because screen y runs downward, so 90 degrees lies above the centre. Without its lord
// the token stays where it was.
void place(o_anima& t) {
    const enemy* lord = eng::find<enemy>(t.myid);
    if (!lord) return;
    const double r = 250 * t.image_xscale;
    const double a = (t.a_def + t.angle) * 3.14159265358979323846 / 180;
    t.x = lord->x + r * std::cos(a);
    t.y = lord->y + lord->digy + 30 - r * std::sin(a);
}

void turn(o_anima& t, double g) {
    t.angle += g;
    t.atime += g / 10;
    place(t);
}

// Tokens at 3 or 4 are passed over, so the picked one survives this call.
void fade_the_rest() {
    eng::with<o_anima>([](o_anima& o) {
        if (o.pp == 1) o.pp = 2;
    });
}

}  // namespace

void o_anima::create() {
    sprite_index = sprite_of("spr_item");
    image_speed = 0;
    image_xscale = image_yscale = 0;
    image_alpha = 1;
}

void o_anima::step() {
    const double g = global.GAME_SPEED;
    if (pp == 0) {
        if (eng::rlt(image_xscale, 1)) {
            image_xscale = image_yscale = image_xscale + 0.05 * g;
            // While it grows the circle turns twice as fast: once here, once below.
            turn(*this, g);
        }
        if (eng::rge(image_xscale, 1)) {
            pp = 1;
            image_xscale = image_yscale = 1;
        }
    } else if (pp == 2) {
        image_alpha -= 0.05 * g;
        image_xscale = image_yscale = image_xscale - 0.05 * g;
        if (eng::rle(image_alpha, 0)) {
            eng::instance_destroy(*this);
            return;
        }
    } else if (pp == 3) {
        // State 3 lasts one step, so the slot and the clock are written once, to every enemy
        // rather than to myid alone. With boss_hard 2 the clock starts at -280.
        eng::with<enemy>([&](enemy& e) {
            e.boss_skill_v.set(6, index);
            e.boss_skill_time.set(5, -380 + 50 * e.boss_hard);
        });
        pp = 4;
    }
    // Also entered in the very step that left state 3. The return below skips turn, so a swelling
    // token stops circling.
    if (pp == 4) {
        image_alpha -= 0.1 * g;
        image_xscale = image_yscale = image_xscale + 0.1 * g;
        if (eng::rle(image_alpha, 0)) {
            // Catches tokens that were still growing at the pick and have reached state 1 since.
            fade_the_rest();
            eng::instance_destroy(*this);
        }
        return;
    }
    turn(*this, g);
}

void o_anima::draw() {
    const double by = y + 5 * std::sin(atime);
    const double a = std::min(1.0, std::max(0.0, image_alpha));
    const int spr = static_cast<int>(sprite_index);
    eng::draw_sprite_ext(spr, image_index, x, by, 1.1 * image_xscale, 1.1 * image_yscale, angle, kShadow, a);
    eng::draw_sprite_ext(spr, image_index, x, by, image_xscale, image_yscale, angle,
                         image_blend < 0 ? eng::c_white : static_cast<int>(image_blend), a);
}

bool anima_pick(double x, double y) {
    o_anima* picked = nullptr;
    eng::with<o_anima>([&](o_anima& t) {
        if (!picked && t.pp == 1 && std::hypot(t.x - x, t.y - y) <= 50) picked = &t;
    });
    if (!picked) return false;
    // Must precede fade_the_rest, which would otherwise find this token at 1 and fade it too.
    picked->pp = 3;
    fade_the_rest();
    SC_Sound(sound_of("snd_anima_pick"), 1);
    return true;
}

void anima_time_out() { fade_the_rest(); }

}  // namespace game
