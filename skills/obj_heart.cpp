/*
 * Hearts drift upward, slow from their launch and fade out unless a player bullet touches them
 * first. That touch heals or feeds evo_48_count, may burst the heart into bullets, and ends it.
 * Alpha doubles as the life clock: step runs it down and draw caps it at 1.
 */
#include "objects/obj_heart.h"

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "guns/fire.h"
#include "objects/o_bu.h"
#include "objects/player.h"
#include "player/damage.h"
#include "player/energy.h"
#include "player/hp.h"

namespace game {

namespace {

constexpr double kRed = eng::make_colour_rgb(255, 95, 90);

// The devil form's evolved shot bursts a heart into six piercing bullets.
void burst_into_bullets(const obj_heart& h, const o_bu& by) {
    SC_Sound_n(217, 2);
    SC_Sound_n(139, 1.5);
    player* p = eng::first<player>();
    for (int i = 0; i < 6; ++i) {
        o_bu* b = fire_bu(p, h.x, h.y);
        if (!b) continue;
        // Six bullets 60 degrees apart make a full circle.
        b->direction = b->dir = i * 60;
        b->rsp = 2 + eng::irand(10);
        b->image_xscale = b->image_yscale = 0.6;
        b->sprite_index = s_qq_type(6);
        b->image_blend = kRed;
        // Carried over from the bullet that took the heart.
        b->res = by.res;
        b->pp = 1;
        b->turn = -1;
        b->sp_cc_flag = 1;
        b->atk_times = 6;
        b->atk_step = 3;
    }
}

}  // namespace

void obj_heart::create() {
    sprite_index = sprite_of("full_heart");
    image_speed = 0;
    depth = -15;
    // Far above 1 on purpose: at 0.1 a step and game speed 1 the heart lasts 70 to 210 steps, and
    // looks faded only in the last 10.
    image_alpha = eng::random_range(7, 21);
    size = eng::random_range(0.3, 0.5);
    spp = eng::random_range(1, 4);
    direction = eng::random_range(30, 150);
    gsp = eng::random_range(0, 2);
    const double setting = app_setting(&sys_ALL::hit_ef, 1);
    // A setting of 0 still draws the heart at a fifth of its alpha, so it can be seen and shot.
    hit_ef = setting == 0 ? 0.2 : setting;
    image_xscale = image_yscale = size;
}

void obj_heart::step() {
    const double g = global.GAME_SPEED;
    image_alpha -= 0.1 * g;
    if (eng::rle(image_alpha, 0)) {
        eng::instance_destroy(*this);
        return;
    }
    if (spp > 0) spp = std::max(0.0, spp - 0.1);
    x += eng::dcos(direction) * spp * g;
    y -= eng::dsin(direction) * spp * g;
    // The rise speeds up with time, while the launch speed above dies away.
    gsp += 0.01 * g;
    y -= gsp * g;
    image_xscale = image_yscale = size;
}

void obj_heart::draw() {
    // A tinted heart is painted pale so its colour reads; a plain one keeps the red heart.
    const int tint = fx::tint(image_blend);
    const int spr = tint == eng::c_white ? static_cast<int>(sprite_index) : sprite_of("spr_heart_white");
    eng::draw_sprite_ext(spr, 0, x, y, size, size, 0, tint, std::min(image_alpha, 1.0) * hit_ef);
}

void obj_heart::collisions(eng::Collisions<obj_heart>& c) { c.on<o_bu>(&obj_heart::collect); }

void obj_heart::collect(o_bu& bullet) {
    player* p = eng::first<player>();
    if (type == 2) {
        if (p) {
            q_addps(*p, 1);
            // A blue heart adds 3 and the cap holds at 66, so 65 becomes 66.
            p->evo_48_count = std::min(66.0, p->evo_48_count + 3);
        }
    } else {
        // The heart treasure's copies count when the heart is taken, not when it was made.
        const double share = std::max(s_item_num(40), 1.0);
        // Each full 100 floors adds 1 before the copies multiply: on floor 250 with 3 copies, a
        // draw of 1 gives (1 + 2) * 3 = 9. Without copies the factor is 1.
        const double n = (eng::irand2(1, 2) + std::floor(get_v2s(v2s_floor) / 100)) * share;
        q_pcure2(x, y, n);
        if (p && dark != 1 && p->evo_48_count < 66) p->evo_48_count += 1;
    }
    if (ef_glow* g = c_ef_hit(x, y, 0.5, eng::make_colour_rgb(233, 106, 149))) {   // pink
        g->img_speed = 0.5;
    }
    // Has to come before the destroy, as the new bullets start from the heart's position.
    if (s_is_devil() > 0 && bullet.bu_evo_48_count > 0 && bullet.type == 23) burst_into_bullets(*this, bullet);
    eng::instance_destroy(*this);
}

}  // namespace game
