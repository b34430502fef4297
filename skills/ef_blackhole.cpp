/*
 * Runs a hole that grows, pulses and shrinks away while swallowing bullets that touch it. Type 2
 * takes o_bu shots, types 1 and 3 take ob_bu2 bullets, and type 3 also fires shots of its own. The
 * collision handlers change size and ltime, which step() then reads for fire rate, scale and
 * closing.
 */
#include "skills/ef_blackhole.h"

#include <cmath>

#include "achievements/medal.h"
#include "art/art.h"
#include "core/global.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"

namespace game {

ef_blackhole* c_blackhole(double x, double y, double type, double size, double ltime, double colour) {
    ef_blackhole* h = eng::instance_create<ef_blackhole>(x, y);
    h->type = type;
    h->size = size;
    h->ltime = ltime;
    h->image_blend = colour;
    return h;
}

void ef_blackhole::create() {
    depth = -20;
    sprite_index = sprite_of("spr_ef_blackhole");
    image_speed = 0;
    image_blend = eng::c_black;
    image_alpha = 0.5;
    image_xscale = image_yscale = 0.1;
    // ny and sy pair the starting height with global.gy at that moment, so step() can shift y by
    // however far global.gy has moved since.
    ny = y;
    sy = global.gy;
    alarms[0] = 4;
}

void ef_blackhole::alarm(int n) {
    if (n == 0) SC_Sound(sound_of("snd_blackhole"), 1.3);
}

namespace {

void set_scale(ef_blackhole& h, double s) {
    h.image_xscale = s;
    h.image_yscale = s;
}

void fire(ef_blackhole& h) {
    o_bu* b = fire_bu(&h, h.x, h.y);
    if (!b) return;
    b->auto_ = 2;
    b->atkadd += std::floor(s_item_do(h, 21));
}

}  // namespace

void ef_blackhole::step() {
    const double g = global.GAME_SPEED;
    // A stopped fight clock holds the hole still: no growth, life, particles or shots.
    if (g == 0) {
        y = ny + global.gy - sy;
        return;
    }
    // A hole that has fed on too many special bullets (size below 0) no longer fires.
    if (type == 3 && size >= 0) {
        if (eng::rgt(atk_time, 0)) atk_time -= g * size;
        if (eng::rle(atk_time, 0)) {
            fire(*this);
            // A larger size both shortens the reload and drains it faster: with no get_cab bonus
            // and g at 1, size 1 waits 60 steps, while size 2 waits 30 / 2 = 15.
            atk_time = (90 - 30 * size) / (1 + get_cab(32) / 100);
        }
    }
    if (eng::rgt(ltime, 0)) {
        ltime -= g;
        if (static_cast<long long>(std::floor(ltime)) % 10 == 1) {
            // The extra 1 leaves the matching range at once, so a slow clock spawns one ring per
            // ten units: at g 0.5, 11.5 becomes 10.5 instead of matching again at 11.0.
            ltime -= 1;
            ef_blured* r = c_ef_blured(x, y, size, image_blend);
            r->type = 1;
            r->image_xscale = r->image_yscale = size;
            r->image_alpha = 0;
            if (type == 3) r->spp = 0.2;
        }
        const double full = 2.5 * size;
        if (eng::rlt(image_xscale, full) && pp == 0) {
            set_scale(*this, image_xscale + 0.1 * g);
        } else {
            // pp latches, so growth never resumes; from here the scale swings around full, for
            // size 1 between 2.3 and 2.7.
            pp = 1;
        }
        if (pp == 1) set_scale(*this, full + size / 5 * std::sin(atime / 10));
    } else {
        set_scale(*this, image_xscale - 0.1 * g);
        if (eng::rle(image_xscale, 0)) {
            eng::instance_destroy(*this);
            return;
        }
    }
    atime += 1;
    if (static_cast<long long>(atime) % 2 == 1) {
        const ParticleHandles& p = parts();
        q_ppc(p._p_OBJ, x, y, p._p_pixel_out_black_t, 1);
    }
    y = ny + global.gy - sy;
}

void ef_blackhole::draw() {
    // The swirl turns through its frames; a type-3 hole whose size fell below 0 shows
    // mirrored at the size's magnitude.
    eng::draw_sprite_ext(static_cast<int>(sprite_index), std::floor(atime / 4), x, y, image_xscale, image_yscale,
                         image_angle, fx::tint(image_blend), 0.5);
}

void ef_blackhole::user_event(int n) {
    if (n != 0 || !touching || !touching->present()) return;
    c_ef_blured(touching->x, touching->y, 0.01, eng::c_white);
    eng::instance_destroy(*touching);
    touching = nullptr;
}

void ef_blackhole::collisions(eng::Collisions<ef_blackhole>& c) {
    c.on<o_bu>(&ef_blackhole::touch_shot);
    c.on<ob_bu2>(&ef_blackhole::touch_enemy_bullet);
}

void ef_blackhole::touch_shot(o_bu& b) {
    if (type != 2) return;
    touching = &b;
    user_event(0);
}

void ef_blackhole::touch_enemy_bullet(ob_bu2& b) {
    if (type == 1) {
        if (b.sp_cc_flag > 0) ltime = 0;
        if (b.sp_cc_flag > 1 || b.undestroy > 0) return;
    } else if (type == 3) {
        if (b.undestroy != 0) return;
        if (b.sp_cc_flag > 0) {
            if (size > 0) size -= 1;
            else ltime = 0;
        } else if (size < 3) {
            size += 0.1;
        }
    } else {
        return;
    }
    // user_event() works on touching, so it must be set first.
    touching = &b;
    user_event(0);
}

}  // namespace game
