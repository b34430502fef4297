// The laser gun's target spot (kind 36): the opponent's beam comes down on it after a delay,
// so only a hero still there is hit.
#include "skills/laser_target.h"

#include "core/global.h"
#include "core/sound.h"
#include "effects/fx_util.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "guns/beams.h"
#include "guns/enemy_fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game {

namespace {

// Splits the shot into an invisible bullet placed on the spot and a beam that shows it. The angle
// is taken from the old muzzle position before the muzzle is moved along it.
void laser_fire(ef_circle& c, enemy& e) {
    // The muzzle turns to the spot, then sits a quarter gun out along the new aim.
    e.angle = fx::point_direction(e.gun_x, e.gun_y, c.x, c.y);
    const double a = e.angle - e.image_angle;
    e.gun_x = e.x + e.gunlen * 0.25 * eng::dcos(a);
    e.gun_y = e.y + e.digy + e.guny - e.gunlen * 0.25 * eng::dsin(a);
    double ex = e.gun_x + 1280 * eng::dcos(e.angle);
    double ey = e.gun_y - 1280 * eng::dsin(e.angle);
    ob_bu2* b = fire_bu_e(e);
    if (b) {
        b->laser = 1;
        b->sp_cc_flag = 2;
        b->visible = false;
        b->speed = 0;
        b->alarms[2] = 6;
        b->image_xscale = b->image_yscale = 0.3;
    }
    SC_Sound_n(224, 1);
    if (eng::exists<player>()) {
        const auto end = collision_line_find_nearest_point(e.gun_x, e.gun_y, ex, ey, 4, LineTarget::player_mask, true);
        // The search starts with an end point 1280 out and hands it back unchanged when it meets
        // nothing, so any difference means the hero's mask is in the line. Only then does the
        // bullet grow from 0.3 to 2.
        const bool met = end[0] != ex || end[1] != ey;
        ex = end[0];
        ey = end[1];
        if (b && met) b->image_xscale = b->image_yscale = 2;
    }
    if (b) {
        // The beam may stop short at the hero, but the bullet goes to the spot either way.
        b->x = c.x;
        b->y = c.y;
    }
    // The enemy keeps its beam by id, so a new shot moves the living beam and sets its ptime back
    // to 10; a new one is made only when that is gone.
    o_laser* beam = eng::find<o_laser>(e.laser_id);
    if (!beam) {
        beam = eng::instance_create<o_laser>(e.gun_x, e.gun_y);
        beam->atime = 0.3;
        beam->depth = e.depth - 1;
        e.laser_id = beam->id();
    }
    beam->x = e.gun_x;
    beam->y = e.gun_y;
    beam->px = ex;
    beam->py = ey;
    beam->ptime = 10;
    beam->myid = e.id();
    beam->fix_x = e.gun_x - e.x;
    beam->fix_y = e.gun_y - e.y;
}

void wait_then_fire(ef_circle& c, double g) {
    // Counts by game speed: a delay of 60 takes about 120 steps at speed 0.5 and stands still at
    // 0.
    if (eng::rgt(c.atime, 0)) {
        c.atime -= g;
        return;
    }
    // The shooter is looked up only now; if it has gone, the spot vanishes without a shot.
    if (enemy* e = eng::find<enemy>(c.myid)) laser_fire(c, *e);
    eng::instance_destroy(c);
}

}  // namespace

ef_circle* c_laser_target(const enemy& shooter, double x, double y, double delay) {
    auto* c = eng::instance_create<ef_circle>(x, y);
    c->type = 36;
    c->depth = -2;
    c->myid = shooter.id();
    c->atime = delay;
    c->image_blend = eng::c_white;
    return c;
}

namespace skill {

bool laser_target_step(ef_circle& c) {
    if (c.type != 36) return false;
    wait_then_fire(c, global.GAME_SPEED);
    return true;
}

}  // namespace skill
}  // namespace game
