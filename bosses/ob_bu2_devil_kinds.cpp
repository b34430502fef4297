// How the scene fireball and the devils' bullets fly: hearts that wait and speed up, stabs on
// curves to the hero, the coin that drifts to the hero's height, creeping shots that fire
// themselves, and pride's finisher.
#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "core/global.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "core/particle_catalogue.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "growth/sins.h"
#include "guns/ob_bu2_kinds.h"
#include "objects/ef_ani.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "skills/curves.h"

namespace game {

namespace {

struct Pt {
    double x, y;
};

// The hero's centre, or far above the room without one.
Pt hero_centre() {
    const player* p = eng::first<player>();
    return p ? Pt{p->x, p->y + p->digy} : Pt{360, -1000};
}

double sign() { return eng::irand(1) == 0 ? -1 : 1; }

// bq holds the curve flat as x0, y0, x1, y1 and so on: point 3 is entries 6 and 7.
Pt point(const ob_bu2& b, int i) { return {b.bq.num(2 * i), b.bq.num(2 * i + 1)}; }

// The point at t of the cubic curve through the bullet's four stored points.
Pt along(const ob_bu2& b, double t) {
    return {bqp4(b.bq.num(0), b.bq.num(2), b.bq.num(4), b.bq.num(6), t),
            bqp4(b.bq.num(1), b.bq.num(3), b.bq.num(5), b.bq.num(7), t)};
}

// Adds the amount as given. Callers whose growth should follow game speed multiply by g
// themselves.
void grow(ob_bu2& b, double by) {
    b.image_xscale += by;
    b.image_yscale += by;
}

// A stab that rides a cubic curve to the hero, then flies straight on at `exit_speed`.
bool curve_stab(ob_bu2& b, double g, double step, double spread_y, double exit_speed, bool jitter_p2) {
    // se_flag 0 lays the curve, 1 rides it and 2 leaves the bullet to its own speed. The curve
    // ends where the hero stood when it was laid, so later moves are not followed. The ride
    // advances with GAME_SPEED, the growth with g.
    const double gs = global.GAME_SPEED;
    if (b.se_flag == 0) {
        const Pt h = hero_centre();
        b.atime2 = 0;
        const double p2x = b.x / 2 + h.x + (jitter_p2 ? eng::irand2(-50, 50) : 0);
        // The second point lies between 100 and 100 + spread_y above or below the start: up to 400
        // for kind 713, up to 200 for 742 and 743.
        b.bq = eng::GArray{b.x, b.y, b.x + eng::irand2(-130, 130), b.y + (100 + eng::irand(spread_y)) * sign(),
                           p2x, h.y + eng::irand2(-30, 30), h.x, h.y};
        b.se_flag = 1;
    } else if (b.se_flag == 1) {
        // At full speed a step of 0.02 reaches the exit at 0.8 after about 40 steps, a step of
        // 0.01 after about 80.
        b.atime2 += step * gs;
        if (b.image_xscale < 0.4) grow(b, 0.01 * g);
        const Pt q = along(b, std::min(b.atime2, 1.0));
        // The position is written directly below, so rsp is held at 0 to keep ordinary flight from
        // adding to it.
        b.rsp = 0;
        b.a_fix = 0;
        // Has to come before x and y are overwritten: the angle runs from the old place to the new
        // one.
        b.direction = fx::point_direction(b.x, b.y, q.x, q.y);
        b.x = q.x;
        b.y = q.y;
        if (b.atime2 >= 0.8) {
            // The rest of the curve is not ridden; the bullet turns straight toward the end point
            // and gets its exit speed.
            const Pt end = point(b, 3);
            b.direction = fx::point_direction(b.x, b.y, end.x, end.y);
            b.se_flag = 2;
            b.rsp = exit_speed;
        }
    }
    b.atime += 0.1 * g;
    return false;
}

// Goes through se_flag 0 to 3: hidden wait on atime2, visible hold on atime3, curve, straight
// flight at 13. The hero's place is taken when the heart appears, before the hold, so moving
// during the hold does not bend the path.
bool gluttony(ob_bu2& b, double g) {
    const double gs = global.GAME_SPEED;
    if (b.se_flag == 0) {
        b.rsp = 0;
        if (b.atime2 > 0) {
            b.atime2 -= gs;
            b.image_alpha = 0;
        } else {
            b.image_alpha = 1;
            c_ef_circle(b.x, b.y, 0.3, eng::c_white);
            SC_Sound_n(34, 1);
            b.se_flag = 1;
            const Pt h = hero_centre();
            b.bq = eng::GArray{b.x, b.y, b.x + eng::irand2(-50, 50), b.y + (50 + eng::irand(50)) * sign(),
                               b.x / 2 + h.x + eng::irand2(-50, 50), h.y + eng::irand2(-100, 100), h.x, h.y};
        }
    } else if (b.se_flag == 1) {
        b.atime3 -= gs;
        if (b.atime3 <= 0) {
            // atime2 was the wait before appearing; from here it is the position on the curve and
            // has to start at 0.
            b.atime2 = 0;
            b.se_flag = 2;
            b.rsp = 0;
            b.pp = 1;
        }
    } else if (b.se_flag == 2) {
        b.atime2 += 0.01 * gs;
        const double t = std::min(b.atime2, 1.0);
        // A three-point curve over stored points 0, 1 and 3, left at 0.8 after about 80 full-speed
        // steps.
        b.x = bqp3(b.bq.num(0), b.bq.num(2), b.bq.num(6), t);
        b.y = bqp3(b.bq.num(1), b.bq.num(3), b.bq.num(7), t);
        b.rsp = 0;
        if (b.atime2 >= 0.8) {
            b.direction = fx::point_direction(b.x, b.y, b.bq.num(6), b.bq.num(7)) + eng::irand2(-5, 5);
            b.se_flag = 3;
            b.rsp = 13;
        }
    }
    b.atime += 0.1 * g;
    return false;
}

bool coin(ob_bu2& b, double g) {
    if (b.se_flag == 0) {
        b.rsp = 0;
        // atime3 is the scale to grow to, not a timer. Until it is reached rsp stays 0, which also
        // keeps the coin from spinning below.
        if (b.image_xscale < b.atime3) {
            grow(b, 0.2 * g);
        } else {
            q_ppc(parts()._p_OBJ, b.x, b.y, parts().part_lost_coin, 30);
            SC_Sound_n(274, 0.6);
            SC_Sound_n(273, 0.8);
            b.rsp = 1;
            b.se_flag = 1;
        }
    } else {
        b.rsp = 1;
    }
    if (const player* p = eng::first<player>()) {
        // The min and max stop the coin exactly on the hero's y, so it does not swing past it from
        // step to step. Without a hero it keeps its height.
        if (b.y < p->y) b.y = std::min(p->y, b.y + g);
        else if (b.y > p->y) b.y = std::max(p->y, b.y - g);
    }
    b.a_fix += b.rsp * 2 * g;
    return false;
}

bool pride(ob_bu2& b, double g) {
    if (b.type == 772) b.a_fix += b.rsp * 2;
    // Creeps at 0.1 until atime2 reaches 80, then launches once: se_flag keeps speed and direction
    // from being set again, so the shot does not home after launch.
    if (b.atime2 < 80) {
        b.rsp = 0.1;
        b.atime2 += g;
    } else if (b.se_flag == 0) {
        b.se_flag = 1;
        SC_Sound_n(34, b.type == 771 ? 2 : 0.6);
        b.rsp = b.type == 771 ? 15 : 20;
        b.direction = q_pd(b.x, b.y, b.direction) + eng::irand2(-2, 2);
        c_ef_circle(b.x, b.y, 0.4, static_cast<int>(get_sin_data(0, 7).num()));
    }
    return false;
}

bool finisher(ob_bu2& b, double g) {
    const double gs = global.GAME_SPEED;
    (void)g;
    // While atime2 runs the shot is hidden and motionless, and true is returned. When it runs out,
    // atime2 is cleared for use as the charge timer and control falls into the charging stage in
    // the same step.
    if (b.se_flag == 0) {
        if (b.atime2 > 0) {
            b.rsp = 0;
            b.pp = 0;
            b.visible = false;
            b.atime2 -= gs;
            b.speed = 0;
            return true;
        }
        b.se_flag = 1;
        b.atime2 = 0;
    }
    if (b.se_flag == 1) {
        b.visible = true;
        b.rsp = 0;
        b.speed = 0;
        if (b.atime3 < 6) {
            b.atime2 += gs;
            // Six charges of 20 time units, about 120 full-speed steps, each adding 0.1 to the
            // scale. atime3 counts the charges.
            if (b.atime2 >= 20) {
                grow(b, 0.1);
                SC_Sound_n(22, 1.1 - b.image_xscale * 0.5);
                ef_ani* a = eng::instance_create<ef_ani>(b.x, b.y);
                a->sprite_index = sprite_of("spr_ef_basorb");
                a->image_angle = eng::irand(359);
                a->image_xscale = a->image_yscale = 2;
                a->image_blend = static_cast<int>(get_sin_data(0, 7).num());
                b.atime3 += 1;
                b.atime2 = 0;
            }
            return true;
        }
        player* p = eng::first<player>();
        // One finisher at a time: a charged shot holds here while the hero's sp_bullet names
        // another one that still exists. An id whose bullet is gone does not block it.
        if (p && p->sp_bullet > 0 && p->sp_bullet != b.id() && eng::world().find(p->sp_bullet)) return true;
        b.direction = q_pd(b.x, b.y, 270);
        c_ef_circle(b.x, b.y, 0.5, eng::c_white);
        b.se_flag = 2;
        if (p) {
            p->sp_bullet = b.id();
            SC_Sound_n(22, 0.4);
            c_ef_blured(p->x, p->y + p->digy, 1, eng::make_colour_rgb(146, 2, 255));
            global.GAME_SPEED = 0.1;
            p->supertime = 60;
        }
        b.pp = 1;
        b.rsp = 30;
        // The new type takes the shot out of this function: ob_bu2_devil_kind_step has no case 56,
        // so later steps end in its default.
        b.type = 56;
    }
    return false;
}

bool fireball(ob_bu2& b, double g) {
    b.a_fix += b.rsp;
    b.atime += g;
    if (b.rsp < 5) b.rsp += 0.1 * g;
    else b.rsp = 5;
    // Growth and spin are not scaled by g, unlike the acceleration, which gains 0.1 x g up to a
    // speed of 5.
    if (b.image_xscale < 1) grow(b, 0.02);
    // At g = 1 this passes on the third step after a reset, and two particles are thrown within a
    // sixth of the drawn width.
    if (b.atime > 2) {
        b.sprite_index = sprite_of("bbs_4_fireball");
        if (g != 0) {
            const double r = drawn_width(b) / 6;
            for (int i = 0; i < 2; ++i)
                q_ppc(parts()._p_OBJ, b.x + eng::random_range(-r, r), b.y + eng::random_range(-r, r), parts()._p_fireball, 1);
        }
        b.atime = 0;
    }
    return false;
}

}  // namespace

// Dispatches on the whole part of type. False is returned both for kinds that moved normally and
// for kinds not listed, so the result does not tell whether the kind was handled; true comes from
// finisher while it waits or charges.
bool ob_bu2_devil_kind_step(ob_bu2& b, double g) {
    switch (static_cast<int>(b.type)) {
        case 198: return fireball(b, g);
        case 712:
            b.atime += g;
            // Rests for 60 time units, then gains 0.2 a step up to 10: from speed 4 that takes
            // about 30 steps at g = 1 and adds 0.3 to the scale.
            if (b.atime > 60 && b.rsp < 10) {
                b.rsp += 0.2 * g;
                grow(b, 0.01 * g);
            }
            return false;
        case 713: return curve_stab(b, g, 0.02, 300, 13, true);
        case 722: return gluttony(b, g);
        case 732: return coin(b, g);
        case 742: return curve_stab(b, g, 0.01, 100, 2, false);
        case 743: return curve_stab(b, g, 0.01, 100, 10, false);
        case 752: {
            if (b.atime2 > 0) {
                b.rsp = 0;
                b.pp = 0;
                b.atime2 -= global.GAME_SPEED;
                return false;
            }
            if (b.se_flag == 0) {
                b.se_flag = 1;
                c_ef_circle(b.x, b.y, 0.5, eng::c_white);
                SC_Sound_n(34, 1.5);
                // A wait above has already set rsp to 0, so a shot that waited with no speed in
                // atime3 leaves at 13. One that never waited keeps the speed it was made with.
                if (b.atime3 <= 0) b.atime3 = b.rsp > 0 ? b.rsp : 13;   // made without a revival's wait
            }
            b.image_alpha = 1;
            b.pp = 1;
            b.rsp = b.atime3;
            return false;
        }
        case 771: case 772: return pride(b, g);
        case 773: return finisher(b, g);
        default: return false;
    }
}

}  // namespace game
