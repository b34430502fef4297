// How the bullets of lords 59 to 71 fly, one step at a time. A rule returns true when it
// stops the step: no bounce, homing, motion or scroll after it.
#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "art/art.h"
#include "bosses/lord_hazards.h"
#include "bosses/lord_pattern_kit.h"
#include "core/easing.h"
#include "core/markup.h"
#include "core/particle_catalogue.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "engine/audio/audio.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "guns/enemy_fire.h"
#include "guns/fire.h"
#include "guns/lord_shots.h"
#include "guns/ob_bu2_kinds.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game::lordfire {

namespace {

using fx::angle_difference;
using fx::point_direction;

// Trails only while the clock runs.
void trail(const ob_bu2& b, int type, double g, int n = 1) {
    if (g == 0) return;
    q_ppc(parts()._p_OBJ, b.x, b.y, type, n);
}
void trail_around(const ob_bu2& b, int type, double g, int n) {
    if (g == 0) return;
    // The particles scatter over a square of a third of the drawn width, so the trail widens with
    // the bullet.
    const double r = drawn_width(b) / 6;
    for (int i = 0; i < n; ++i)
        q_ppc(parts()._p_OBJ, b.x + eng::random_range(-r, r), b.y + eng::random_range(-r, r), type, 1);
}
// Rounds down first, so fractional counters work; a negative odd number gives a remainder of -1
// and counts as not odd.
bool odd(double t) { return static_cast<long long>(std::floor(t)) % 2 == 1; }
void scale(ob_bu2& b, double s) { b.image_xscale = b.image_yscale = s; }
void grow(ob_bu2& b, double by) {
    b.image_xscale += by;
    b.image_yscale += by;
}

// Straight at the hero's centre, or `fallback`.
double at_hero(const ob_bu2& b, double fallback) { return q_pd(b.x, b.y, fallback); }
// At a point 20-40 px above the hero's feet, or `fallback`.
double above_hero(const ob_bu2& b, double fallback) {
    // The random part makes each call aim at a slightly different height, so a rule that calls
    // this on every step gets a wavering aim.
    const player* p = eng::first<player>();
    if (!p) return fallback;
    return point_direction(b.x, b.y, p->x, p->y - 20 - eng::random(20));
}

// The first enemy found, not necessarily the one that fired the bullet. Null when none is left.
enemy* foe() { return eng::first<enemy>(); }

bool giant_orb(ob_bu2& b, double g) {
    b.atime += 1;
    q_ps(10);
    if (odd(b.atime)) trail_around(b, parts()._p_fire, g, 2);
    // atime3 pushes back the whole schedule: calling up orbs, aiming and release. atime2 is the
    // clock that walks through it.
    const double end = 600 + b.atime3;
    if (b.atime2 < end) {
        if (b.atime2 < 220 + b.atime3 && static_cast<long long>(std::floor(b.atime2)) % 60 == 0) {
            // Steps off the multiple of 60 at once, so a slow clock cannot set off the same call
            // twice. The count is taken after that: 61 gives 3 orbs, 121 gives 6 and 181 gives 9,
            // while a start at 0 gives none.
            b.atime2 += 1;
            c_ef_circle(b.x, b.y, 1, eng::c_white);
            const int n = static_cast<int>(std::floor(std::floor(b.atime2) / 20));
            for (int i = 0; i < n; ++i) {
                const double a = eng::random(360), d = eng::random_range(170, 410);
                ef_circle* f = eng::instance_create<ef_circle>(b.x + eng::dcos(a) * d, b.y - eng::dsin(a) * d);
                f->type = 12;
                f->myid = b.myid;
                f->sprite_index = sprite_of("spr_projectile");
                c_ef_circle(f->x, f->y, 0.4, eng::c_white);
            }
        }
        b.atime2 += g;
        // Aims anew on each step until the end, so the direction kept for the flight is the last
        // one taken before release.
        if (b.atime2 > 198 + b.atime3) b.direction = above_hero(b, 270);
        if (b.atime2 >= end) {
            c_ef_blured(b.x, b.y, 2, eng::c_white);
            SC_Sound_n(137, 0.5);
        }
    } else {
        b.rsp = 2;
    }
    return false;
}

bool pillar(ob_bu2& b, double g) {
    // The column is chosen while the clock is at 0 and then kept, so the hero has the rest of the
    // 120 to step out of it.
    if (b.atime2 == 0) {
        const player* p = eng::first<player>();
        b.x = p ? p->x : eng::irand2(50, 670);
    }
    if (b.atime2 < 120) {
        b.y = -350;
        b.rsp = 0;
        b.atime2 += g;
    } else if (b.atime2 < 125) {
        b.direction = 90;
        b.y = 1000;
        c_ef_hit(b.x, b.y, 0.5, eng::make_colour_rgb(255, 0, 0));
        SC_Sound_n(142, 0.6);
        // Jumps past the 125 limit so that the launch happens once; from then on the last branch
        // only leaves the trail.
        b.atime2 = 130;
        b.rsp = 20;
    } else {
        b.atime += 1;
        if (odd(b.atime)) trail(b, parts()._p_fire, g);
    }
    return false;
}

bool drop(ob_bu2& b, double g) {
    // The drop leaves over the top, waits there and comes back down. Being set to -260 puts it
    // below this -300 line, so the next step takes the other branch and it is not held again.
    if (b.y < -300) {
        b.rsp = 0;
        if (b.atime2 == 0) {
            // A pair stops on the same step: one warning for both.
            if (!eng::audio_is_playing(sound_of_number(143))) SC_Sound_n(143, 0.5);
            // With sp_flag at 0 the drop picks a new column, the hero's or a random one by an even
            // toss, and falls at 20. Any other value keeps its own column and falls at 6.
            if (b.sp_flag == 0) {
                const player* p = eng::first<player>();
                b.x = (eng::irand(1) == 0 || !p) ? eng::irand2(50, 670) : p->x;
            }
        }
        if (b.atime2 < 70) {
            b.atime2 += g;
            if (b.atime2 > 5) {
                b.direction = 270;
                b.y = -260;
                b.rsp = b.sp_flag == 0 ? 20 : 6;
                b.se_flag = 1;
            }
        }
    } else if (b.se_flag == 1 && b.atime2 > 2) {
        b.atime2 += g;
    }
    b.atime += 1;
    if (odd(b.atime)) trail(b, parts()._p_fire2, g);
    return false;
}

// Lobbed kinds move by their vertical speed and drift sideways.
void lob(ob_bu2& b, double g) {
    // rsp is used here as a vertical speed, negative for up, with 0.5 of gravity added for each
    // unit of time: a start of -25 climbs for about 50 units. Sideways drift goes straight into x,
    // so hspeed is cleared to keep it from being added on top.
    b.hspeed = 0;
    b.vspeed = b.rsp * g;
    b.rsp += 0.5 * g;
    b.x += b.dir * g;
}

bool ink_blob(ob_bu2& b, double g) {
    // The blob may have been destroyed by this call, and the returned puddle is not needed here.
    // True keeps the rest of the step from touching the blob.
    ink_blob_flight(b, g);
    return true;
}

bool snowflake(ob_bu2& b, double g) {
    b.atime += g;
    b.image_angle = b.atime * 50;
    if (b.image_alpha < 1) b.image_alpha += 0.1 * g;
    // Shrinking is slow down to 0.3 and then a hundred times faster, so a flake lingers and then
    // vanishes within about three steps at speed 1.
    if (b.image_xscale < 0.3) grow(b, -0.1 * g);
    if (b.image_xscale > 0) {
        grow(b, -0.001 * g);
    } else {
        eng::instance_destroy(b);
        return true;
    }
    // A zero angle is taken as not set and becomes 90, so the flake starts at the top of its
    // circle. At 2 degrees a unit, a lap of the 300 px ring around (tx, ty) takes 180 units.
    if (b.atime2 == 0) b.atime2 = 90;
    b.atime2 += 2 * g;
    b.x = b.tx + eng::dcos(b.atime2) * 300;
    b.y = b.ty - eng::dsin(b.atime2) * 300;
    if (static_cast<long long>(std::floor(b.atime)) % 4 == 2) trail(b, parts()._p_snow, g);
    // The place was set directly from the angle, so any speed left over would pull the flake off
    // its ring.
    b.speed = 0;
    return true;
}

bool meteor(ob_bu2& b, double g) {
    b.atime += g;
    if (b.rsp < 25) b.rsp += 0.1 * g;
    b.a_fix += b.rsp * 2;
    if (b.atime > 1) {
        b.atime = 0;
        trail_around(b, parts()._p_fireball, g, 2);
    }
    if (b.y > 980) {
        ac_eneny(0, 55, 6);
        q_ps(30);
        SC_Sound_n(145, 1);
        const double w = drawn_width(b);
        for (int i = 0; i < 15; ++i)
            q_ppc(parts()._p_OBJ, b.x + eng::random_range(-1.5 * w, 1.5 * w), eng::random_range(980, 1010),
                  parts()._p_fireballsmoke, 1);
        c_ef_circle(b.x, b.y, 3, eng::make_colour_rgb(235, 235, 2));
        // The product is cut to a whole number: a difficulty value of 3 gives six pieces.
        const int n = static_cast<int>(2 * get_v2s(v2s_difficulty));
        for (int i = 0; i < n; ++i) {
            const double drift = eng::random_range(-8, 8);
            ob_bu2* f = fire_bu_e(b.x, b.y, drift);
            // dir holds the sideways drift and rsp the vertical speed, the two fields that lob()
            // reads; the negative rsp means upward.
            f->dir = drift;
            scale(*f, 0.7);
            f->rsp = -25 - eng::random(10);
            f->pp = 1;
            f->image_blend = s_get_color(5);
            f->stype = 1;
            f->atk_add = 5;
        }
        eng::instance_destroy(b);
        return true;
    }
    return false;
}

bool line_orb(ob_bu2& b, double g) {
    // The clock passes below zero once, so the orb is aimed a single time and then left alone.
    // sp_flag raises both speed and scatter: a value of 2 gives speed 14 and up to 10 degrees
    // either way.
    if (b.atime >= 0) {
        b.atime -= g;
        if (b.atime < 0) {
            b.rsp = 10 + 2 * b.sp_flag;
            b.direction = above_hero(b, 270) + eng::random_range(-5 * b.sp_flag, 5 * b.sp_flag);
        }
    }
    return false;
}

bool growing_orb(ob_bu2& b, double g) {
    if (b.atime2 > 0) {
        // Ten units before release the orb gives its flash and sound; se_flag holds them to one
        // time.
        if (b.atime2 < 10 && b.se_flag == 0) {
            b.se_flag = 1;
            c_ef_blured(b.x, b.y, 0.3, eng::c_white);
            SC_Sound_n(146, 1);
        }
        b.atime2 -= g;
        grow(b, 0.03 * g);
        // While it charges, the orb is held: its speed is cleared and true skips the motion that
        // would follow. Once atime2 is spent, it gains 0.3 of speed for each unit.
        b.speed = 0;
        return true;
    }
    b.rsp += 0.3 * g;
    return false;
}

bool charging_bomb(ob_bu2& b, double g) {
    if (b.atime2 < 100) {
        b.atime2 += g;
        // The progress is capped at 1, since the last addition can carry atime2 over 100. sp_flag
        // is the full size the bomb grows to.
        scale(b, ease_in_out_back(0, b.sp_flag, std::min(b.atime2 / 100, 1.0)));
        if (static_cast<long long>(std::floor(b.atime2)) % 10 == 0 && g > 0)
            c_ef_blured(b.x, b.y, 0.5 * b.atime2 / 40, eng::c_white);
        b.speed = 0;
        return true;
    }
    // Taken once, when the charge ends: the bomb aims at where the hero is then and does not
    // correct afterwards. Without a hero it keeps its direction.
    if (b.se_flag == 0) {
        b.se_flag = 1;
        SC_Sound_n(147, 1);
        if (const player* p = eng::first<player>()) b.direction = point_direction(b.x, b.y, p->x, p->y - 30);
    }
    if (g > 0) {
        b.x += eng::irand(1) == 0 ? -3 : 3;
        b.y += eng::irand(1) == 0 ? -3 : 3;
    }
    b.rsp += 0.3 * g;
    // Leaving this box sets off the burst. Without an enemy to fire them there are no shots, but
    // the bomb still ends here.
    if (b.x < 30 || b.x > 690 || b.y < 0 || b.y > 1100) {
        if (enemy* e = foe()) {
            const double n = 5 + e->boss_hard;
            const player* p = eng::first<player>();
            const double to = p ? point_direction(b.x, b.y, p->x, p->y - 30) : 270;
            for (int i = 0; i < n; ++i) {
                e->gun_x = b.x;
                e->gun_y = b.y;
                if (eng::Instance* s = fire_e(*e, 97)) {
                    // The fan starts 65 degrees to one side of the hero and goes on in steps of
                    // 130 / n: with n of 5, the offsets are -65, -39, -13, 13 and 39.
                    s->direction = 130 / n * i - 65 + to;
                    if (ob_bu2* sb = s->as<ob_bu2>()) sb->rsp = 10;
                    s->x = b.x, s->y = b.y;
                }
            }
        }
        SC_Sound_n(148, 1);
        c_ef_circle(b.x, b.y, 1.5, eng::c_white);
        eng::instance_destroy(b);
        return true;
    }
    return false;
}

bool orbiter(ob_bu2& b, double g) {
    // sp_flag holds the id of the circle being orbited, and that circle's ptime is the radius, so
    // the ring widens or closes as its timer changes. At 3 degrees a unit, a lap takes 120 units.
    ef_circle* c = eng::world().find<ef_circle>(b.sp_flag);
    if (c && b.se_flag == 0) {
        if (b.image_xscale < 0.6) grow(b, 0.03 * g);
        b.direction += g;
        b.atime2 += 3 * g;
        const double r = c->ptime;
        b.x = c->x + eng::dcos(b.atime2) * r;
        b.y = c->y - eng::dsin(b.atime2) * r;
        b.speed = 0;
        return true;
    }
    // Once the circle is gone this flag keeps the orb from attaching again. Shrinking by g is
    // quick: an orb of scale 0.6 is gone after one step at speed 1.
    b.se_flag = 1;
    grow(b, -g);
    if (b.image_xscale <= 0) eng::instance_destroy(b);
    b.speed = 0;
    return true;
}

bool snake_smoke(ob_bu2& b, double g) {
    // The bullet itself is not drawn; the smoke it leaves is what shows.
    b.image_alpha = 0;
    b.atime2 += 0.2 * g;
    b.atime += g;
    if (b.atime > 2) {
        b.atime = 0;
        trail(b, parts()._p_snake_smoke, g);
    }
    // Only bullets with sp_flag at 1 have a goal. Within 120 px they stop weaving, head straight
    // for (tx, ty) and speed up; within 30 px they end. The others weave on without a goal.
    if (b.sp_flag == 1 && std::hypot(b.tx - b.x, b.ty - b.y) < 120) {
        b.direction = point_direction(b.x, b.y, b.tx, b.ty);
        b.rsp += g;
        if (std::hypot(b.tx - b.x, b.ty - b.y) < 30) {
            SC_Sound_n(149, 1);
            eng::instance_destroy(b);
            return true;
        }
    } else {
        b.direction += std::sin(b.atime2) * 9 * g;
    }
    return false;
}

bool bouncing_orb(ob_bu2& b, double g) {
    if (b.atime2 > 0) {
        b.atime2 -= g;
        grow(b, 0.1 * g);
        b.speed = 0;
        return true;
    }
    return false;
}

bool spit_arc(ob_bu2& b, double g) {
    // Up to y -250 this is a spit that speeds up as it climbs. Above that, it is hidden until
    // atime2 runs out and then comes back as another kind.
    if (b.y >= -250) {
        b.rsp += g;
        grow(b, 0.1 * g);
        b.a_fix += std::clamp(b.rsp * b.dir / 3, -30.0, 30.0);
        b.x += b.dir * g;
        return false;
    }
    b.image_alpha = 0;
    if (b.atime2 > 0) {
        b.atime2 -= g;
        b.speed = 0;
        return true;
    }
    // Changing the type hands the bullet to rain() from the next step on. atime2 is already spent,
    // so rain() does not hold it: it fades in from 0 and speeds up from 5.
    b.type = 104;
    b.rsp = 5;
    // The two ranges leave x 300 to 420 empty, so nothing comes down the middle from here.
    b.x = eng::irand(1) == 0 ? eng::irand2(50, 300) : eng::irand2(420, 670);
    b.direction = 270;
    b.sprite_index = s_qq_type(1);
    scale(b, 0.4);
    b.y = -100;
    b.a_fix = 0;
    b.outscreen_delete_flag = 0;
    b.sp_cc_flag = 0;
    SC_Sound_n(150, 1);
    return false;
}

bool rain(ob_bu2& b, double g) {
    // The speed is zeroed for as long as the wait lasts, so a drop that waited here starts its
    // fall from rest.
    if (b.atime2 > 0) {
        b.atime2 -= g;
        b.rsp = 0;
        b.speed = 0;
        return true;
    }
    if (b.image_alpha < 1) b.image_alpha += 0.1;
    b.rsp += 0.1 * g;
    return false;
}

bool snake_body(ob_bu2& b, double g) {
    b.image_alpha = 0;
    // Flies straight between aims and turns to the hero every 120 to 180 steps or so. The
    // countdown goes by steps, not by the clock. With no hero it turns to 0, which is right.
    if (b.atime2 < 0) {
        b.direction = at_hero(b, 0);
        b.atime2 = 120 + eng::irand(60);
    } else {
        b.atime2 -= 1;
    }
    b.atime += g;
    if (b.atime > 2) {
        b.atime = 0;
        if (g != 0)
            for (int i = 0; i < 4; ++i)
                q_ppc(parts()._p_OBJ, b.x + eng::random_range(-20, 20), b.y + eng::random_range(-20, 20),
                      parts()._p_snake_smoke, 1);
    }
    return false;
}

bool hunter(ob_bu2& b, double g) {
    const double p = at_hero(b, 0);
    // atime2 selects the behaviour: 0 homes, 1 turns directly away from the hero, and 2, set right
    // after that, flies on straight for good.
    if (b.atime2 == 0) {
        const double e = angle_difference(p, b.direction);
        // The turn is limited to 5 degrees a unit. Homing goes on right after a bullet is sent
        // back, so one turned fully round needs about 36 steps at speed 1 to face the hero again.
        b.direction += std::clamp(e, -5 * g, 5 * g);
        // A wide enough light sends it back; it cannot be turned again for 10 steps.
        if (b.atime3 >= 0) {
            b.atime3 -= g;
        } else if (envelop_turns_back(b.x, b.y)) {
            b.direction = p + eng::irand2(160, 200);
            b.atime3 = 10;
        }
    } else if (b.atime2 == 1) {
        b.direction = p + 180;
        b.atime2 = 2;
    }
    b.atime += g;
    if (b.atime > 2) {
        b.atime = 0;
        if (g != 0) q_ppc(parts()._p_OBJ, b.x, b.y, parts()._p_snake_smoke, 1, eng::make_colour_rgb(255, 27, 125));
    }
    return false;
}

bool streak(ob_bu2& b, double g) {
    if (b.atime2 > 0) {
        b.atime2 -= g;
        b.speed = 0;
        return true;
    }
    // The jump to -11 makes the release sound play once; the test fails on later steps.
    if (b.atime2 > -11) {
        b.atime2 = -11;
        SC_Sound_n(151, 1);
    }
    return false;
}

bool boomerang(ob_bu2& b, double g) {
    b.atime += g;
    b.atime2 -= g;
    b.atime3 += g;
    if (b.atime > 2) {
        b.pp = 0;
        trail(b, parts()._p_shot_out, g);
        b.atime = 0;
    }
    // Speeds up to 20 on the way out. When atime2 is spent, it loses 0.4 a unit down to -20, and a
    // negative speed carries it back along the same direction. The turn from 20 to -20 takes 100
    // units.
    if (b.atime2 > 0) {
        if (b.rsp < 20) b.rsp += 0.2 * g;
    } else if (b.rsp > -20) {
        b.rsp -= 0.4 * g;
    } else {
        b.pp = 1;
    }
    return false;
}

bool star_shrapnel(ob_bu2& b, double g) {
    b.atime -= g;
    // The spin follows the speed, so it slows, stops and reverses as the shard turns back.
    b.a_fix += b.rsp * 2;
    if (b.atime > 0) {
        if (b.rsp < 15) b.rsp += 0.2 * g;
    } else if (b.rsp > -15) {
        b.rsp -= 0.4 * g;
    }
    return false;
}

bool mine(ob_bu2& b, double g) {
    // The mine curves by atime2 on each step until its time is up, then looses one shot of kind
    // 121. It is removed even when there is no enemy to fire it.
    b.atime -= g;
    if (b.atime > 0) {
        b.direction += b.atime2;
        return false;
    }
    if (enemy* e = foe()) {
        e->gun_x = b.x;
        e->gun_y = b.y;
        if (eng::Instance* s = fire_e(*e, 121)) {
            s->x = b.x, s->y = b.y;
            if (auto* sb = s->as<ob_bu2>()) {
                // streak() holds the shot for these 2 units before it goes. Slots 1 and 2 of
                // lineshot keep the spot it started from.
                sb->atime2 = 2;
                sb->lineshot.set(1, b.x);
                sb->lineshot.set(2, b.y);
                sb->lineshot.set(0, 1);
                // The aim is taken from the shot after it was moved to the mine; done earlier, it
                // would be measured from where fire_e had put it.
                sb->direction = at_hero(*sb, sb->direction);
            }
        }
    }
    c_ef_circle(b.x, b.y, 0.2, eng::c_white);
    eng::instance_destroy(b);
    return true;
}

}  // namespace

// Returns the puddle on the step the blob lands, and null on other steps. On landing the blob is
// destroyed, so a caller that gets a puddle must not go on using it.
ef_circle* ink_blob_flight(ob_bu2& b, double g) {
    lob(b, g);
    b.atime += g;
    if (b.atime > 1) {
        b.atime = 0;
        trail(b, parts()._p_smoke, g);
    }
    if (b.y > 1000) {
        SC_Sound_n(144, 1);
        q_ps(15);
        for (int i = 0; i < 15; ++i)
            q_ppc(parts()._p_OBJ, b.x + eng::random_range(-140, 140) * b.image_xscale, 1005 + eng::random_range(-10, 10),
                  parts()._p_smoke, 1);
        // The blob's scale sets the puddle's size and how far smoke and drops scatter, so a larger
        // blob fouls more floor.
        ef_circle* puddle = c_ink_puddle(b.x, b.image_xscale, 100, b.depth + 1);
        for (int i = 0; i < 8; ++i) {
            if (obj_ef* d = c_ef(b.x + eng::random_range(-50, 50) * b.image_xscale, 1005, b.depth)) {
                d->direction = eng::random_range(50, 130);
                d->spp = eng::random_range(10, 15);
                d->image_xscale = d->image_yscale = eng::random_range(0.3, 0.6);
                d->image_blend = 1;
                d->gsp = 1;
            }
        }
        eng::instance_destroy(b);
        return puddle;
    }
    return nullptr;
}

// Called with the bullet's current kind, so a rule that changes type takes effect on the next
// call. Kinds not listed return false and fly on with no rule of their own.
bool kind_step(ob_bu2& b, double g) {
    const ParticleHandles& h = parts();
    switch (static_cast<int>(b.type)) {
        case 57: return giant_orb(b, g);
        case 58: return pillar(b, g);
        case 59:
            b.atime += 1;
            if (static_cast<long long>(b.atime) % 3 == 2) trail(b, h._p_fire, g);
            return false;
        case 61:
            b.atime += 1;
            b.atime2 += 0.3 * g;
            b.direction += std::sin(b.atime2) * 10 * g;
            if (static_cast<long long>(b.atime) % 3 == 2) trail(b, h._p_fire2, g);
            return false;
        case 62:
            b.atime += 1;
            // Weaves for about 100 units of time, then aims once; setting atime2 to 15 closes both
            // branches. With no hero on the stage it flies straight and aims when one appears.
            if (eng::rlt(b.atime2, 10)) {
                b.atime2 += 0.1 * g;
                b.direction += std::sin(b.atime2) * 10 * g;
            } else if (b.atime2 < 15 && eng::first<player>()) {
                b.direction = above_hero(b, 270);
                c_ef_circle(b.x, b.y, 0.5, eng::c_white);
                b.atime2 = 15;
                b.rsp = 15;
                if (b.se_flag == 0) {
                    b.se_flag = 1;
                    SC_Sound_n(152, 1);
                }
            }
            if (odd(b.atime)) trail(b, h._p_fire2, g);
            return false;
        case 63: return drop(b, g);
        case 66: return ink_blob(b, g);
        case 71:
            b.atime += g;
            if (b.rsp < 30) b.rsp += 0.2 * g;
            if (b.atime > 2) {
                b.atime = 0;
                trail(b, h._p_stab, g);
            }
            return false;
        case 72:
            lob(b, g);
            b.atime += g;
            if (b.atime > 2) {
                b.atime = 0;
                trail(b, h._p_stab, g);
            }
            // lob() has already set the motion, so true keeps the later motion from being applied
            // as well.
            return true;
        case 76: return snowflake(b, g);
        case 79:
            b.rsp += g * b.arsp;
            b.a_fix += 20 * g;
            if (g > 0) c_ef_circle(b.x, b.y, 0.2, eng::c_white);
            return false;
        case 81:
            b.image_alpha = 0;
            b.atime += g;
            if (b.atime > 1) {
                b.atime = 0;
                trail_around(b, h._p_fireball, g, 2);
            }
            return false;
        case 82: return meteor(b, g);
        case 83:
            b.atime += g;
            b.rsp += 0.1 * g;
            if (b.atime > 0.5) {
                b.atime = 0;
                trail(b, h._p_fireballup, g);
            }
            return false;
        case 89:
            b.atime += g;
            if (b.atime > 1) {
                b.atime = 0;
                trail(b, h._p_death_t, g);
            }
            return false;
        case 91: return line_orb(b, g);
        case 94:
            b.atime3 += 15 * g;
            // se_flag counts the flowers, so at most two are left behind, the second 15 to 35
            // units after the first.
            if (b.se_flag < 2) {
                b.atime -= g;
                if (b.atime < 0) {
                    trail(b, h._p_sword_flower, g);
                    b.se_flag += 1;
                    b.atime = 15 + eng::irand(20);
                }
            }
            return false;
        case 95: return growing_orb(b, g);
        case 96: return charging_bomb(b, g);
        case 98: return orbiter(b, g);
        case 101: return snake_smoke(b, g);
        case 102: return bouncing_orb(b, g);
        case 103: return spit_arc(b, g);
        case 104: return rain(b, g);
        case 105: return snake_body(b, g);
        case 107:
            // The cosine fades the bullet in and out. Below zero it is unseen, and the extra 0.2 a
            // step hurries it through that half so that it soon shows again.
            b.image_alpha = std::cos(b.atime2);
            b.atime2 += 0.05 * g;
            if (b.image_alpha < 0) b.atime2 += 0.2;
            return false;
        case 108:
            b.atime += 0.2 * g;
            b.direction += std::sin(b.atime) * 8 * g;
            return false;
        case 109:
            b.atime += 0.2 * g;
            // The opposite sign to kind 108: a pair started alike weaves as mirror images.
            b.direction -= std::sin(b.atime) * 8 * g;
            return false;
        case 110: return hunter(b, g);
        case 121: return streak(b, g);
        case 122: return boomerang(b, g);
        case 123: return star_shrapnel(b, g);
        case 124: return mine(b, g);
        default: return false;
    }
}

}  // namespace game::lordfire
