// Hostile orbs: the enemy's floating shooters. They fire at the hero on a slow rhythm and
// the hero shoots them down.
#include <cmath>

#include "achievements/badges.h"
#include "core/global.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "guns/enemy_fire.h"
#include "guns/fire.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "skills/summon.h"

namespace game::jj {

// Does nothing while there is no hero or its die is not 0. That return comes before ptime2 is
// written, so a refused shot does not start a new wait of 120. The aim is off by up to 15 degrees
// either way.
void hostile_fire(o_jj& j) {
    const player* hero = eng::first<player>();
    if (!hero || hero->die != 0) return;
    j.image_xscale = j.image_yscale = 0.8;
    j.dir = fx::point_direction(j.x, j.y, hero->x, hero->y) + eng::random_range(-15, 15);
    j.ptime2 = 120;
    j.gun_x = j.x;
    j.gun_y = j.y;
    j.angle = j.dir;
    ob_bu2* b = fire_bu_e(j);
    b->direction = j.dir;
    b->rsp = 10;
    b->image_angle = j.dir;
    b->pp = 1;
    b->bln = 1;
    // Values 1 and 2 both drop rsp from 10 to 2 and bring their own type and sprite. Any other
    // value keeps the bullet as set up above.
    if (j.sp_flag == 1) {
        b->rsp = 2;
        b->sprite_index = s_qq_type(62);
        b->type = 71;
    } else if (j.sp_flag == 2) {
        b->rsp = 2;
        b->type = 211;
        b->atk_add = 10;
        b->sprite_index = s_qq_type(6);
        b->image_blend = eng::make_colour_rgb(202, 150, 200);
        b->image_xscale = b->image_yscale = 0.4;
    }
    j.shotangle = j.dir;
    c_ef_fire(j.x, j.y, 0.5, j.dir);
    c_ef_glow(j.x, j.y, 0.3, eng::c_white);
}

void hostile_shot_down(o_jj& j, o_bu& b) {
    // Must run before ptime is zeroed: a second bullet touching the same orb then finds no life
    // left and is not counted.
    if (eng::rgt(j.ptime, 0)) ac_eneny(0, 41, 0);
    j.ptime = 0;
    c_ef_blured(j.x, j.y, 0.01, eng::c_white);
    if (global.GAME_MAP == 5)
        if (system* s = eng::first<system>()) s->ac_flag_count.set(14, 1);
    // A bullet with lineshot slot 0 or sp_cc_flag above 0 flies on; any other is used up.
    if (!(b.lineshot.num(0) > 0) && !(b.sp_cc_flag > 0)) eng::instance_destroy(b);
}

o_jj* c_jj_hostile(double x, double y, double dir, double spp, double ptime, double sp_flag) {
    o_jj* j = eng::instance_create<o_jj>(x, y);
    // Type 1 also lets pull_all_into draw this orb into the king.
    j->type = 1;
    j->direction = dir;
    j->spp = spp;
    j->ptime = ptime;
    j->sp_flag = sp_flag;
    return j;
}

}  // namespace game::jj
