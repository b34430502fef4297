#include "effects/standin_objects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "core/global.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "effects/particle_catalogue.h"
#include "enemies/enemy.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"

namespace game {

// ---- ef_circle -----------------------------------------------------------------------------

void ef_circle::create() {
    depth = -30;
    sprite_index = sprite_of("spr_circle_fx");
    image_speed = 0;
    image_xscale = image_yscale = 0;
    sy = global.gy;
    ny = y;
}

void ef_circle::step() {
    const double g = global.GAME_SPEED;
    // Soul targets stay until bullet time ends; the guns' own kinds (snow, targets, flash and
    // slash) keep the scale their maker gave them; every other ring grows to its size.
    if (type != 202) image_alpha -= 0.05 * g;
    if (type < 201 || type > 204) {
        image_xscale += (size - image_xscale) * 0.25 * g;
        image_yscale = image_xscale;
    }
    if (eng::rle(image_alpha, 0)) {
        eng::instance_destroy(*this);
        return;
    }
    y = fx::scrolled(ny, sy);
}

void ef_circle::draw() {
    eng::draw_sprite_ext(static_cast<int>(sprite_index), 0, x, y, image_xscale, image_yscale, image_angle,
                         fx::tint(image_blend), std::clamp(image_alpha, 0.0, 1.0));
}

// ---- ef_ani --------------------------------------------------------------------------------

namespace {
bool is_emoji(double spr) {
    for (int d = 0; d <= 9; ++d)
        if (spr >= 0 && spr == sprite_of("spr_m_" + std::to_string(d))) return true;
    return false;
}

bool is_sprite(double spr, const char* name) { return spr >= 0 && spr == sprite_of(name); }

// The time star's seal: swells over the duel, bursts at the opponent once it is twice its
// size, then fades. Plain frames: it plays out in the slow motion the skip starts.
void skip_seal_step(ef_ani& self) {
    self.image_xscale += 0.03;
    self.image_yscale = self.image_xscale;
    const enemy* foe = eng::first<enemy>();
    const ParticleHandles& p = parts();
    if (self.pp == 0 && foe) {
        q_ppc(p._p_OBJ, foe->x, foe->y + foe->digy, p._p_drag_t, 1);
        q_ppc(p._p_OBJ, foe->x, foe->y + foe->digy, p._p_bomb_s, 1);
    }
    if (eng::rlt(self.image_xscale, 2)) {
        self.image_angle += 0.1;
        self.image_alpha = std::min(1.0, self.image_alpha + 0.04);
        return;
    }
    if (self.pp == 0) {
        self.pp = 1;
        if (foe) q_ppc(p._p_OBJ, foe->x, foe->y + foe->digy, p._p_back, 50);
        c_ef_flash(0xFFFFFF, 0.3);
        SC_Sound(65, 1);
    }
    self.atime += 0.1;
    self.image_angle += 0.01;
    self.image_alpha -= 0.05;
    if (eng::rle(self.image_alpha, 0)) eng::instance_destroy(self);
}

void skip_seal_draw(const ef_ani& self) {
    const double a = std::clamp(self.image_alpha, 0.0, 1.0);
    const double k = self.image_xscale;
    eng::draw_sprite_ext(sprite_of("spr_ss_icon"), 0, self.x, self.y, 1.2 * k, 1.2 * k, self.image_angle, 0xFFFFFF,
                         0.3 * a);
    eng::draw_sprite_ext(sprite_of("s_star"), 0, self.x, self.y, 1.5 * k, 1.5 * k, -self.image_angle, 0xFFFFFF,
                         0.4 * a);
    // The gears fly apart as the seal fades (atime runs from 1 in the fade).
    constexpr double kFrames[] = {1, 9, 11, 5, 13};
    constexpr double kSpins[] = {30, -50, -150, 70, -100};
    const int gear = sprite_of("spr_gear");
    for (int i = 0; i < 5; ++i) {
        const double dir = (72 * i + 90) * fx::kPi / 180;
        const double d = 60 * k + 80 * (self.atime - 1);
        eng::draw_sprite_ext(gear, kFrames[i], self.x + d * std::cos(dir), self.y - d * std::sin(dir), 0.5 * k,
                             0.5 * k, kSpins[i] * self.image_angle, 0xFFFFFF, 0.5 * a);
    }
}

}  // namespace

void ef_ani::create() { image_speed = 0; }

void ef_ani::step() {
    const double g = global.GAME_SPEED;
    if (is_sprite(sprite_index, "spr_ss_icon")) {
        skip_seal_step(*this);
        return;
    }
    if (sprite_index == sprite_of("spr_r_lock") && sprite_index >= 0) {
        // The lock ring: opens on its lord, closes when told or when the lord is gone.
        const eng::Instance* lord = eng::find(myid);
        if (!lord) pp = 2;
        if (lord) {
            x = lord->x;
            y = lord->y + fix_y;
        }
        if (pp == 2) {
            image_alpha -= 0.1 * g;
            image_xscale -= size * g;
            if (eng::rle(image_alpha, 0) || eng::rle(image_xscale, 0)) eng::instance_destroy(*this);
        } else if (eng::rlt(image_alpha, 1)) {
            image_alpha += 0.1 * g;
            image_xscale += size * g;
        }
        image_yscale = image_xscale;
        image_angle += 2 * g;
        return;
    }
    if (sprite_index >= 0 && sprite_index == sprite_of("s_ui_null")) {
        // The veil: a white sheet over the screen that grows opaque.
        image_alpha = std::min(1.0, image_alpha + 0.01);
        return;
    }
    if (sprite_index >= 0 && sprite_index == sprite_of("spr_ef_xuli")) {
        // The charge sparkle turns on real frames, so it plays through a frozen duel.
        if (const eng::Instance* owner = eng::find(myid)) {
            x = owner->x;
            y = owner->y + (owner->has_field("digy") ? owner->get_field("digy").num() : 0);
        }
        atime += 0.4;
        image_index = std::floor(atime);
        if (atime > 7) {
            atime = 0;
            image_angle = eng::cosmetic_rng().random(360);
            sp_time -= 1;
            if (sp_time < 0) eng::instance_destroy(*this);
        }
        return;
    }
    if (is_emoji(sprite_index)) {
        // An emoji: opens over 24 steps, holds its last frame until step 50, then fades.
        pp += 1;
        image_index = std::min<double>(eng::sprite_get_number(static_cast<int>(sprite_index)) - 1, pp * 6 / 24);
        if (pp > 50) image_alpha -= 0.05;
        if (eng::rle(image_alpha, 0)) eng::instance_destroy(*this);
        return;
    }
    // The edge hit sprite: settles and fades in plain steps.
    image_xscale += (1 - image_xscale) / 10;
    image_alpha -= 0.05;
    if (eng::rle(image_alpha, 0)) eng::instance_destroy(*this);
}

void ef_ani::draw() {
    if (is_sprite(sprite_index, "spr_ss_icon")) {
        eng::draw_sprite_ext(static_cast<int>(sprite_index), 0, x, y, image_xscale, image_yscale, image_angle,
                             fx::tint(image_blend), std::clamp(image_alpha, 0.0, 1.0));
        skip_seal_draw(*this);
        return;
    }
    if (sprite_index >= 0 && sprite_index == sprite_of("s_ui_null")) {
        const eng::ViewRect v = eng::view_get();
        eng::draw_set_alpha(std::clamp(image_alpha, 0.0, 1.0));
        eng::draw_set_colour(eng::c_white);
        eng::draw_rectangle(v.x - 2, v.y - 2, v.x + v.w + 2, v.y + v.h + 2, false);
        eng::draw_set_alpha(1);
        return;
    }
    eng::draw_sprite_ext(static_cast<int>(sprite_index), image_index, x, y, image_xscale, image_yscale, image_angle,
                         fx::tint(image_blend), std::clamp(image_alpha, 0.0, 1.0));
}

}  // namespace game
