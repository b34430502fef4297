// How the bullets of the hidden lords 81 and 82 and the lightning of the last lord fly, and
// how the lightning looks. A rule returns true when it stops the step (no motion after).
#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "bosses/last_lord_hazards.h"
#include "bosses/lord_pattern_kit.h"
#include "core/easing.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "guns/beams.h"
#include "guns/enemy_fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game::lordfire {

namespace {

using eng::rgb;
constexpr int kHeather = rgb(202, 150, 200);
constexpr int kYellow = rgb(255, 255, 0);

void scale(ob_bu2& b, double s) { b.image_xscale = b.image_yscale = s; }
void grow(ob_bu2& b, double by) {
    b.image_xscale += by;
    b.image_yscale += by;
}
// `every` clocks: true (and the clock restarts) once it has passed `over`.
bool tick(double& clock, double by, double over) {
    // The test is strict and the overshoot is dropped: from 0, with a step of 1 and a limit of 9,
    // calls one to nine return false and the tenth returns true and sets the clock back to 0.
    clock += by;
    if (clock <= over) return false;
    clock = 0;
    return true;
}
void particle(const ob_bu2& b, int type, double g, int n = 1) {
    // A g of 0 means a frozen step; without this exit a standing bullet would keep heaping
    // particles on one spot.
    if (g == 0) return;
    q_ppc(parts()._p_OBJ, b.x, b.y, type, n);
}
// Vertical flight of the lobbed kinds: the rule moves it, nothing else does.
void fall(ob_bu2& b, double g) {
    // A positive rsp falls and a negative one rises, since y grows downward. Callers return true
    // so that the ordinary motion along direction is not added on top.
    b.hspeed = 0;
    b.vspeed = b.rsp * g;
}
// Callers pass the bullet's present direction, so without a hero it simply keeps its course.
double at_hero_or(const ob_bu2& b, double fallback) { return q_pd(b.x, b.y, fallback); }

// ---- lord 81 --------------------------------------------------------------------------------

bool pulsing_orb(ob_bu2& b, double g) {
    // The absolute sine keeps the speed between 0 and 5, so the orb pauses but never backs up. At
    // g 1 a pause comes about every 63 steps (pi / 0.05).
    b.atime += 0.05 * g;
    b.rsp = std::fabs(std::sin(b.atime)) * 5;
    return false;
}

// Falls like an ink blob; at the splash the puddle lasts and two blobs leap out of it.
bool splitting_blob(ob_bu2& b, double g) {
    // Read before the flight, because the blob is already gone once ink_blob_flight hands back a
    // puddle.
    const double x = b.x;
    ef_circle* puddle = ink_blob_flight(b, g);
    if (!puddle) return true;
    puddle->ptime = 900;
    enemy* e = eng::first<enemy>();
    if (!e) return true;
    for (double side : {-1.0, 1.0}) {
        eng::Instance* made = fire_e(*e, 66);
        // The cast gives null both for a failed shot and for an instance of another class, so
        // either one is skipped and the other side still gets its blob.
        auto* blob = dynamic_cast<ob_bu2*>(made);
        if (!blob) continue;
        blob->x = x;
        blob->y = 980;
        // Negative, so the blob starts upward; dir then lies between -6 and -3 for the first blob
        // and between 3 and 6 for the second.
        blob->rsp = eng::random_range(-25, -13);
        blob->dir = side * (3 + eng::random(3));
        blob->ac_flag = 206;
    }
    return true;
}

// sp_flag is the stage and must start at 0. Stage 0 drops the shot, with dir as its growing fall
// speed, until y passes 980; stage 1 widens it while it creeps at rsp 1; stage 2 narrows it again
// at rsp 15; stage 3 changes nothing more, so it flies on upward at 15.
bool leaping_shot(ob_bu2& b, double g) {
    if (b.sp_flag == 0) {
        b.dir += 0.2;
        b.y += b.dir * g;
        if (b.y > 980) {
            b.sp_flag = 1;
            SC_Sound_n(144, 1.5);
            c_ef_circle(b.x, b.y, 0.3, eng::c_white);
            b.direction = 90;
        }
    } else {
        b.image_angle = 0;
        if (b.sp_flag == 1) {
            if (b.image_xscale < 2.5) {
                b.rsp = 1;
                b.image_xscale += 0.1 * g;
                b.image_yscale -= 0.1 * g;
            } else {
                b.sp_flag = 2;
            }
        } else if (b.sp_flag == 2) {
            if (b.image_xscale > 1.6) {
                b.rsp = 15;
                b.image_xscale -= 0.1 * g;
                b.image_yscale += 0.1 * g;
            } else {
                b.sp_flag = 3;
            }
        }
    }
    if (tick(b.atime, g, 3) && g > 0) c_ef_circle(b.x, b.y, 0.1, eng::c_white);
    return false;
}

// With atime starting at 0, the course bends 2 degrees a step for about 60 steps at g 1, roughly
// 120 degrees in all, and is straight from then on. The speed goes on swinging between 0 and 8.
bool curving_pulser(ob_bu2& b, double g) {
    b.atime += 0.1 * g;
    b.rsp = std::fabs(std::sin(b.atime)) * 8;
    if (eng::rlt(b.atime, 6)) b.direction += 2 * g;
    return false;
}

// ---- lord 82 --------------------------------------------------------------------------------

bool stab(ob_bu2& b, double g) {
    if (b.rsp < 15) b.rsp += 0.2 * g;
    // se_flag lets this happen once: as rsp first passes 11 the shot turns to where the hero is
    // now, and it does not follow him afterwards.
    if (b.se_flag == 0 && b.rsp > 11) {
        b.se_flag = 1;
        b.direction = at_hero_or(b, b.direction);
        SC_Sound_n(141, 1.4);
        c_ef_circle(b.x, b.y, 0.4, kHeather);
    }
    if (tick(b.atime, g, 2)) particle(b, parts()._p_stab11, g);
    return false;
}

bool lobbed_stab(ob_bu2& b, double g) {
    fall(b, g);
    // The rise comes first, in the other branch. An rsp of -10 climbs to 0 in 20 steps at g 1,
    // drifting sideways by dir; the next step makes it 0.5, the drift ends, and the fall gains
    // only 0.01 a step up to about 2.
    if (b.rsp > 0) {
        if (b.rsp < 2) b.rsp += 0.01 * g;
    } else {
        b.rsp += 0.5 * g;
        b.x += b.dir * g;
    }
    if (tick(b.atime, g, 2)) particle(b, parts()._p_stab11, g);
    return true;
}

bool falling_row(ob_bu2& b, double g) {
    fall(b, g);
    // Past y 200 the bullet brakes and vanishes when its speed is used up; at g 1 an rsp of 5
    // lasts about 50 more steps.
    if (b.y > 200) {
        if (b.rsp > 0) b.rsp -= 0.1 * g;
        if (eng::rle(b.rsp, 0)) {
            c_ef_blured(b.x, b.y, 0.3, kHeather);
            eng::instance_destroy(b);
        }
    }
    return true;
}

// ---- lord 88 --------------------------------------------------------------------------------

bool ball_lightning(ob_bu2& b, double g) {
    const ParticleHandles& P = parts();
    // While charging, atime2 is the clock and the ball stands still: its speeds are zeroed and
    // true is returned.
    if (b.atime2 < 20) {
        particle(b, P.part_elec, g, 10);
        b.atime2 += g;
        // The last step can carry atime2 past 20, say to 20.5, so the share is held at 1 and the
        // charge ends at exactly size 2.
        scale(b, ease_in_out_back(0, 2, std::min(b.atime2 / 20, 1.0)));
        b.image_blend = kYellow;
        // This clock counts calls instead of g, giving a ring every tenth call, larger as the
        // charge grows.
        if (tick(b.atime, 1, 9)) c_ef_blured(b.x, b.y, 0.5 * b.atime2 / 40, kYellow);
        b.hspeed = b.vspeed = 0;
        return true;
    }
    particle(b, P.part_elec, g, 10);
    if (b.se_flag == 0) {
        b.se_flag = 1;
        SC_Sound_n(195, 0.8);
        SC_Sound_n(200, 1.2);
        if (const player* p = eng::first<player>()) b.direction = fx::point_direction(b.x, b.y, p->x, p->y - 30);
    }
    // The shake is a fixed 3 pixels, not scaled by g, so a frozen ball has to be kept out of it
    // here.
    if (g > 0) {
        b.x += eng::irand(1) == 0 ? -3 : 3;
        b.y += eng::irand(1) == 0 ? -3 : 3;
    }
    if (b.image_xscale > 1) grow(b, -0.02 * g);
    b.rsp += 0.3 * g;
    // Touching a border ends the ball. The chain starts there in the bounced direction and
    // receives sp_flag and atime3, which this rule only carries along. Returning true after the
    // destroy keeps the dead ball from being moved.
    if (b.x < 30 || b.x > 690 || b.y < 0 || b.y > 1100) {
        const double dir = bounce_angle(b.x, b.y, b.direction, 30, 690, 0, 1100);
        if (ef_circle* bolt = c_thunder_chain(b.x, b.y, dir, b.sp_flag, b.atime3)) {
            bolt->visible = false;
            bolt->depth = b.depth + 1;
        }
        c_ef_circle(b.x, b.y, 3, kYellow);
        q_ps(15);
        c_ef_hit(b.x, b.y, 1, kYellow);
        eng::instance_destroy(b);
        return true;
    }
    return false;
}

bool electric_orb(ob_bu2& b, double g) {
    b.atime += 0.5 * g;
    b.atime3 += 1;
    // Every third call picks a new angle; late_kind_draw turns the picture by atime2.
    if (std::fmod(b.atime3, 3) == 0) b.atime2 = eng::irand(360);
    return false;
}

bool thunder_fragment(ob_bu2& b, double g) {
    fall(b, g);
    b.rsp += 0.1 * g;
    b.x += b.dir * g;
    b.atime += 0.3 * g;
    // The spin follows the drift: a dir of 3 moves the fragment 3 pixels and turns it 6 degrees a
    // step at g 1.
    b.atime2 += b.dir * 2 * g;
    return true;
}

// Overlapping mines are pushed apart, half a step each along the line between them.
void spread_mines(ob_bu2& b) {
    // Each mine moves about 0.71 pixels a pass, so the gap widens by about 1.41. At scale 1 two
    // mines 30 apart need four passes to clear the reach of 35.
    const double half = 1 / std::sqrt(2.0);
    eng::with<ob_bu2>([&](ob_bu2& o) {
        if (&o == &b || o.type != 243) return;
        const double reach = 35 * o.image_xscale;
        double dx = o.x - b.x, dy = o.y - b.y;
        if (dx == 0 && dy == 0) dx = 1;   // one on top of the other: part them sideways
        // The line of separation is fixed before the loop, and the cap on passes ensures an end
        // even for a huge reach.
        for (int k = 0; k < 2000 && std::hypot(o.x - b.x, o.y - b.y) < reach; ++k) {
            const double len = std::hypot(dx, dy);
            o.x += dx / len * half;
            o.y += dy / len * half;
            b.x -= dx / len * half;
            b.y -= dy / len * half;
        }
    });
}

bool thunder_mine(ob_bu2& b, double g) {
    // Counts calls, not g: the mines are spread on every 61st call, and on the first one if atime3
    // starts at 0.
    b.atime3 -= 1;
    if (b.atime3 < 0) {
        b.atime3 = 60;
        spread_mines(b);
    }
    b.atime += 0.4 * g;
    if (b.atime >= 5) {
        b.atime = 0;
        b.atime2 = eng::irand(360);
    }
    if (const player* p = eng::first<player>()) {
        // Within 200 pixels the mine creeps after the hero at up to about 2; beyond that it coasts
        // to a halt on its last course. The max stops the braking from turning rsp negative and
        // driving it backward.
        if (fx::point_distance(b.x, b.y, p->x, p->y) < 200) {
            b.direction = at_hero_or(b, b.direction);
            if (b.rsp < 2) b.rsp += 0.02 * g;
        } else if (b.rsp > 0) {
            b.rsp = std::max(b.rsp - 0.1 * g, 0.0);
        } else {
            b.rsp = 0;
        }
    }
    return false;
}

// A flickering spark: a yellow glow, the bullet's own picture turned at its drawn angle and a
// few short arcs that crackle out of it anew every frame. The look's chance is cosmetic.
void draw_spark(const ob_bu2& b, double angle, double alpha) {
    const double s = std::fabs(b.image_xscale);
    if (s <= 0) return;
    // Drawing stays on this generator so that it does not use up numbers from the eng::irand the
    // flight rules call.
    eng::Rng& r = eng::cosmetic_rng();
    const int glow = sprite_of("spr_ef_thunder11");
    const double flicker = 0.8 + r.random(0.4);
    if (glow >= 0)
        eng::draw_sprite_ext(glow, r.irand(3), b.x, b.y, s * flicker, s * flicker, r.irand(359), kYellow, alpha * 0.7);
    const int spr = static_cast<int>(b.sprite_index);
    if (spr >= 0) eng::draw_sprite_ext(spr, 0, b.x, b.y, s * 0.6, s * 0.6, angle, b.image_blend, alpha);
    // The line call takes no alpha of its own, so it is set globally here and must go back to 1
    // below, or later drawing would fade too.
    eng::draw_set_alpha(alpha);
    for (int k = 0; k < 3; ++k) {
        double x = b.x, y = b.y, a = r.random(360);
        for (int seg = 0; seg < 3; ++seg) {
            a += r.random_range(-50, 50);
            const double len = (8 + r.random(10)) * s;
            const double nx = x + eng::dcos(a) * len, ny = y - eng::dsin(a) * len;
            eng::draw_line_width_colour(x, y, nx, ny, 2.5 * std::min(s, 2.0), eng::c_white, kYellow);
            x = nx, y = ny;
        }
    }
    eng::draw_set_alpha(1);
}

}  // namespace

// Kinds without a case return false and get just the ordinary motion.
bool late_kind_step(ob_bu2& b, double g) {
    switch (static_cast<int>(b.type)) {
        case 205: return pulsing_orb(b, g);
        case 206: return splitting_blob(b, g);
        case 207: return leaping_shot(b, g);
        case 208: return curving_pulser(b, g);
        case 211: return stab(b, g);
        case 213: return lobbed_stab(b, g);
        case 214: return falling_row(b, g);
        case 240: return ball_lightning(b, g);
        case 241: return electric_orb(b, g);
        case 242: return thunder_fragment(b, g);
        case 243: return thunder_mine(b, g);
        default: return false;
    }
}

bool late_kind_draw(const ob_bu2& b, double alpha) {
    switch (static_cast<int>(b.type)) {
        // The ball's atime2 is its charge clock, not an angle, so it gets a random turn each
        // frame.
        case 240: draw_spark(b, eng::cosmetic_rng().irand(359), alpha); return true;
        case 241: case 242: case 243: draw_spark(b, b.atime2, alpha); return true;
        default: return false;
    }
}

}  // namespace game::lordfire
