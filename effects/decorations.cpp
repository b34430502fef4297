/*
 * Drives a giant gun, its bullet and a racing start bullet, none of which needs a duel to run. The
 * gun waits for fire to be set, then turns to (px, py) and hands that point to an o_bigbu, which
 * flies there and bursts. The gun leaves as soon as a player exists. The start bullet shrinks the
 * view and drags it along through follow.
 */
#include "effects/decorations.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "art/gun_count.h"
#include "core/global.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "objects/player.h"

namespace game {

namespace {

using eng::kPi;
constexpr double kRoomW = 720, kRoomH = 1280, kMargin = 180;

// Angles are in degrees, counter-clockwise. Screen y grows downwards, hence the minus: a target 10
// px straight above gives atan2(10, 0), which is 90.
double point_direction(double x1, double y1, double x2, double y2) {
    return std::atan2(-(y2 - y1), x2 - x1) * 180 / kPi;
}

// Keeps the view on `i`, at least kMargin from its edges.
void follow(const eng::Instance& i) {
    eng::ViewRect v = eng::view_get();
    double x = v.x, y = v.y;
    if (i.x < x + kMargin) x = i.x - kMargin;
    if (i.x > x + v.w - kMargin) x = i.x - v.w + kMargin;
    if (i.y < y + kMargin) y = i.y - kMargin;
    if (i.y > y + v.h - kMargin) y = i.y - v.h + kMargin;
    eng::view_set(x, y, v.w, v.h);
}

}  // namespace

void o_bigqq::create() {
    sprite_index = s_qq(static_cast<int>(eng::cosmetic_rng().irand2(1, kGunCount)));
    // The floor of 1 keeps the division below from meeting a height of 0. A gun 100 px high gets
    // scale 4, so any gun ends up 400 px along this side.
    const double h = std::max(1, eng::sprite_get_height(static_cast<int>(sprite_index)));
    scale = 400 / h;
    SDM("o_bigqq " + eng::num_to_text(h) + " " + eng::num_to_text(scale));
    image_xscale = image_yscale = scale;
    image_angle = -90;
}

void o_bigqq::step() {
    // 1. A shot at the target point.
    if (fire == 1) {
        image_angle = point_direction(x, y, px, py) - 90;
        const double aim = image_angle + 90;
        // The muzzle lies 280 px from the gun's origin along the aim; sine is subtracted because
        // screen y points down.
        muzzle_x = x + 280 * std::cos(aim * kPi / 180);
        muzzle_y = y - 280 * std::sin(aim * kPi / 180);
        if (sys_ALL* app = eng::first<sys_ALL>()) app->alarms[1] = 10;   // shakes round its last rest
        c_ef_fire(muzzle_x, muzzle_y, 3, aim);
        c_ef_glow(muzzle_x, muzzle_y, 1, eng::c_white);
        SC_Sound_n(76, 1.3);
        o_bigbu* b = eng::instance_create<o_bigbu>(muzzle_x, muzzle_y);
        b->speed = 60;
        b->direction = aim;
        b->px = px;
        b->py = py;
        fire = 0;
    }
    // 2-3. Slide in, or leave once the duel has a hero.
    if (pp == 0) {
        if (x < 30) x += 10;
        // From here the gun fades by 0.1 a step while backing off 15 px, so it is gone after about
        // 10 steps and 150 px.
        if (eng::exists<player>()) pp = 1;
    } else {
        image_alpha -= 0.1;
        x -= 15;
        if (eng::rle(image_alpha, 0)) {
            eng::instance_destroy(*this);
            return;
        }
    }
    // 4. The bob.
    atime += 0.05;
    // The sine is added to y, not assigned, so the swing builds up: over a cycle of about 126
    // steps the gun sinks roughly 40 px and comes back.
    y += std::sin(atime);
}

void o_bigqq::draw() {
    eng::draw_sprite_ext(static_cast<int>(sprite_index), 0, x, y, image_xscale, image_yscale, image_angle, eng::c_white,
                         std::clamp(image_alpha, 0.0, 1.0));
}

void o_bigbu::step() {
    // Bursts once the target is nearer than one step of flight. At speed 60 and 130 px away it
    // flies on to 70 and 10, and bursts there rather than passing the point.
    if (std::hypot(px - x, py - y) >= speed) return;
    const ParticleHandles& p = parts();
    if (p._p_OBJ >= 0 && p._p_OBJ_em >= 0) {
        eng::part_emitter_region(p._p_OBJ, p._p_OBJ_em, px - 15, px + 15, py - 15, py, eng::ps_shape_rectangle,
                                 eng::ps_distr_gaussian);
        eng::part_emitter_burst(p._p_OBJ, p._p_OBJ_em, p._p_title_t, 70);
        // Both bursts share one emitter, so its region has to be set again before the second.
        eng::part_emitter_region(p._p_OBJ, p._p_OBJ_em, px, px, py, py, eng::ps_shape_ellipse, eng::ps_distr_linear);
        eng::part_emitter_burst(p._p_OBJ, p._p_OBJ_em, p._p_circle_t, 1);
    }
    eng::instance_destroy(*this);
}

void start_ef_bu::create() {
    direction = eng::cosmetic_rng().irand(360);
    // Must not be 0, since step only multiplies it: 0.1 growing by 4% takes about 141 steps to
    // reach 25.
    speed = 0.1;
    image_xscale = image_yscale = 0.1;
    follow(*this);
}

void start_ef_bu::step() {
    // 1. Close in, keeping the 9:16 shape.
    eng::ViewRect v = eng::view_get();
    if (v.h > 360) eng::view_set(v.x, v.y, v.w - 27 * global.GAME_SPEED, v.h - 48 * global.GAME_SPEED);
    // 2. Speed up to 25.
    if (speed < 25) speed *= 1.04;
    // 3. Its smoke.
    const ParticleHandles& p = parts();
    q_ppc(p._p_OBJ, x, y, p._p_smoke, 1);
    // 4. The room's edges turn it a quarter counter-clockwise, each edge it crossed.
    if (x < 0) { x = 0; direction += 90; }
    // One turn may not be enough: a heading of 315 becomes 45, which still points out to the
    // right, and the next crossing turns it to 135.
    if (x > kRoomW) { x = kRoomW; direction += 90; }
    if (y < 0) { y = 0; direction += 90; }
    if (y > kRoomH) { y = kRoomH; direction += 90; }
    // 5. Its look points along its flight.
    image_angle = direction - 90;
    follow(*this);
}

}  // namespace game
