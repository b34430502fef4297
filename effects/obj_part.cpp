/*
 * Runs self-moving sprite particles. part_obj_c() makes one that waits until alarm 1 sets pp; from
 * then on step() plays its sound once, ages it and applies the increments, and draw() shows it. A
 * particle of type 1 makes further ones through shed_star(), which uses the same creator.
 */
#include "effects/obj_part.h"

#include <cmath>

#include "art/art.h"
#include "core/design_space.h"
#include "core/global.h"
#include "core/sound.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "objects/sys_level.h"

namespace game {

namespace {

using eng::kPi;
eng::Rng& looks() { return eng::cosmetic_rng(); }

void shed_star(const obj_part& p) {
    const double spread = 20 * p.view_s;
    obj_part* s = part_obj_c(p.x + looks().irand2(-spread, spread), p.y + looks().irand2(-spread, spread), 60,
                             p.depth + 1);
    s->ltime = 40 + looks().irand(20);
    // Both rates divide by ltime, so it has to be set first. step() multiplies them by rand: with
    // ltime 50 and rand 0.5, alpha falls by 0.01 a step and the star ends about half faded.
    s->size_inc = -0.15 / s->ltime;
    s->angle_inc = 10 + looks().random(5);
    s->alpha_inc = -1 / s->ltime;
    s->sprite_index = sprite_of("s_star");
    s->dir_lock = 1;
    s->image_xscale = s->image_yscale = 0.2;
    s->image_blend = p.image_blend;
    s->rsp = 0.7;
    s->direction = std::atan2(-(s->y - p.y), s->x - (p.ox + 120)) * 180 / kPi;
    s->image_alpha = 1;
    s->view_flag = 1;
    s->rand = 0.5 + looks().random(0.5);
}

}  // namespace

obj_part* part_obj_c(double x, double y, double life, double depth, std::optional<PartIncrements> inc,
                     std::optional<double> sprite) {
    obj_part* p = eng::instance_create<obj_part>(x, y);
    p->depth = depth;
    p->ltime = life;
    if (inc) {
        p->size_inc = inc->size;
        p->speed_inc = inc->speed;
        p->angle_inc = inc->angle;
        p->alpha_inc = inc->alpha;
    }
    if (sprite) p->sprite_index = *sprite;
    return p;
}

void obj_part::create() {
    image_alpha = 0;
    image_speed = 0;
    ox = x;
    phy = eng::exists<sys_level>() ? 1 : 0;
    view_v_set(*this);
    // One tick of waiting lets the caller fill in the fields before the first running step; a
    // higher alarms[1] delays the start.
    alarms[1] = 1;
}

void obj_part::alarm(int n) {
    if (n == 1) pp = 1;
}

void obj_part::step() {
    if (pp != 1) return;
    const double g = global.GAME_SPEED;
    if (se_id > 0) {
        SC_Sound(static_cast<int>(se_id), se_pitch);
        se_id = 0;
    }
    if (view_flag == 1) {
        view_flag = 0;
        view_s = sxs;
    }
    // The rest of the step still runs on the step it ends.
    if (ltime < 0) eng::instance_destroy(*this);
    else ltime -= g;
    image_xscale += size_inc * rand;
    image_yscale = image_xscale;
    image_alpha += alpha_inc * rand;
    rsp += speed_inc * rand;
    if (dir_lock != 1) direction += angle_inc * rand;
    if (angle_lock != 1) image_angle += angle_inc * rand;
    const double move = rsp * g * view_s;
    // In this mode the particle writes x and y itself, with y negated because it grows downward;
    // otherwise the engine moves it by speed and direction.
    if (phy == 1) {
        x += move * std::cos(direction * kPi / 180);
        y -= move * std::sin(direction * kPi / 180);
    } else {
        speed = move;
    }
    if (type == 1 && image_alpha > 0.6) {
        // ctime is not recharged, so once it is below 0 a star is shed on each step while alpha
        // stays above 0.6. Shed stars keep type 0 and shed none themselves.
        if (ctime < 0) shed_star(*this);
        else ctime -= g;
    }
}

void obj_part::draw() {
    if (pp <= 0 || sprite_index < 0) return;
    eng::draw_sprite_ext(static_cast<int>(sprite_index), image_index, x, y, image_xscale * view_s,
                         image_yscale * view_s, image_angle, static_cast<int>(image_blend), image_alpha);
}

}  // namespace game
