/*
 * Traces straight beams, deals their hits and draws them. The hero's beam rows, laser_53 and
 * beam_41, each make an invisible bullet and move it to the point where the traced line first
 * meets an enemy. laser_53 also keeps one o_laser alive between shots, found through the stored
 * laser_id, and restarts its countdown with every shot. The hit tests for lines and columns and
 * the bounce helper stand apart from this and work from the coordinates given to them. Angles are
 * in degrees and y grows downward, which is why the sine is subtracted.
 */
#include "engine/world/motion.h"
#include "guns/beams.h"

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "core/run_values.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/shape.h"
#include "engine/world/world.h"
#include "guns/shot_kit.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "player/player_mask.h"

namespace game {

namespace {

using eng::kPi;

using fx::point_direction;
using fx::angle_difference;
double wrap360(double a) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the 360 to become 330, while
    // 370 gives 10.
    a = std::fmod(a, 360);
    return a < 0 ? a + 360 : a;
}

bool touches(const eng::Instance& inst, const eng::Shape& seg, bool precise) {
    eng::Shape s;
    if (!eng::instance_shape(inst, s)) return false;
    // Without precise, the shape is replaced by its bounding box, so a beam can meet the empty
    // corners of a sprite.
    if (!precise) s = eng::Shape::rectangle(s.left, s.top, s.right, s.bottom);
    return eng::shapes_overlap(seg, s, true);
}

bool segment_touches(double x1, double y1, double x2, double y2, LineTarget object, bool precise,
                     const eng::Instance* self) {
    const eng::Shape seg = eng::Shape::segment(x1, y1, x2, y2);
    bool hit = false;
    auto test = [&](eng::Instance& i) {
        if (!hit && &i != self && touches(i, seg, precise)) hit = true;
    };
    if (object == LineTarget::enemy) eng::with<enemy>([&](enemy& e) { test(e); });
    else eng::with<player_mask>([&](player_mask& m) { test(m); });
    return hit;
}

double beam_alpha() {
    const sys_ALL* app = eng::first<sys_ALL>();
    // A config_alpha of 0 gives 1 and a config_alpha of 1 gives 0.2, so beams never fade out
    // completely within that range.
    return (1 - (app ? app->config_alpha : 0)) * 0.8 + 0.2;
}

}  // namespace

std::array<double, 2> collision_line_find_nearest_point(double x1, double y1, double x2, double y2,
                                                        double accuracy, LineTarget object, bool precise,
                                                        const eng::Instance* self) {
    double L = std::hypot(x2 - x1, y2 - y1);
    if (L <= 0) return {x2, y2};
    const double a = std::clamp(accuracy, 1.0, L);
    const double ux = (x2 - x1) / L, uy = (y2 - y1) / L;
    // A miss returns the far end, just as a hit right at the end would; the caller can't tell them
    // apart from the result.
    if (!segment_touches(x1, y1, x2, y2, object, precise, self)) return {x2, y2};
    // Halve the searched stretch; the first touching point always stays inside it.
    while (L > a) {
        L /= 2;
        x2 = x1 + ux * L;
        y2 = y1 + uy * L;
        if (!segment_touches(x1, y1, x2, y2, object, precise, self)) {
            x1 = x2;
            y1 = y2;
            x2 = x1 + ux * L;
            y2 = y1 + uy * L;
        }
    }
    return {x2, y2};
}

LineHit line_hit(double x1, double y1, double x2, double y2, double power, double angle) {
    LineHit r;
    const double a = point_direction(x1, y1, x2, y2);
    if (eng::exists<player_mask>() && segment_touches(x1, y1, x2, y2, LineTarget::player_mask, false, nullptr)) {
        r.hero = true;
        r.bullet = q_phit(kHeroObject, power);
    }
    // These are judged by direction from the start point alone, not by the segment, so the line's
    // length plays no part. A difference equal to angle still counts.
    eng::with<o_jj>([&](o_jj& j) {
        if (j.type != 0 && j.type != 2) return;
        if (eng::rle(std::fabs(angle_difference(point_direction(x1, y1, j.x, j.y), a)), angle)) q_phit(j.id(), power);
    });
    return r;
}

// A null below_y means no height limit; otherwise only targets lower on the screen than it count.
// The result tells of the hero alone: hits on o_jj are dealt but don't make it true.
bool vertical_hit(double x, double half_width, double power, const double* below_y) {
    auto counts = [&](double y) { return !below_y || y > *below_y; };
    eng::with<o_jj>([&](o_jj& j) {
        if ((j.type == 0 || j.type == 2) && std::fabs(x - j.x) < half_width && counts(j.y)) q_phit(j.id(), power);
    });
    const player* p = eng::first<player>();
    if (p && std::fabs(x - p->x) < half_width && counts(p->y)) {
        q_phit(kHeroObject, power, 1);
        return true;
    }
    return false;
}

double bounce_angle(double x, double y, double direction) {
    return bounce_angle(x, y, direction, 0, eng::world().room_width(), 0, eng::world().room_height());
}

double bounce_angle(double x, double y, double direction, double left, double right, double top,
                    double bottom) {
    // Looks 10 px ahead so the turn comes before the wall is crossed. A side wall turns 30 into
    // 150, the top turns 30 into 330. In a corner the side wall wins and only the horizontal part
    // flips.
    const double px = x + 10 * eng::dcos(direction), py = y - 10 * eng::dsin(direction);
    if (px >= right || px <= left) return wrap360(180 - direction);
    if (py <= top || py >= bottom) return wrap360(360 - direction);
    return wrap360(direction);
}

// ---- the beam object -----------------------------------------------------------------------

void o_laser::create() {
    // Both ends start at the same point, so the beam has no length until laser_53 sets px and py.
    px = x;
    py = y;
    image_alpha = beam_alpha();
    depth = -20;
}

void o_laser::step() {
    atime += 0.2;
    const double a = image_alpha;
    if (type == 0) {
        cc = eng::make_colour_hsv(std::fmod(atime * 5, 256), 200, 200);
        // laser_53 sets ptime to 10 on each shot, so this is true only in the step after a shot
        // and gives one flash per shot.
        if (ptime == 10) {
            if (eng::Instance* r = c_ef_circle(x, y, std::min(1 + atime / 10, 3.0), cc)) {
                r->sprite_index = sprite_of("spr_shut");
                r->image_angle = eng::cosmetic_rng().random(360);
                r->image_alpha = a;
            }
        }
    } else {
        cc = eng::make_colour_hsv(120 + std::sin(atime) * 65, 220, 220);
        q_ppc(parts()._p_OBJ, x, y, parts()._p_evo_53, 2);
        if (ptime == 10) {
            if (eng::Instance* r = c_ef_circle(x, y, std::min(1 + atime / 10, 2.0), cc)) {
                r->sprite_index = sprite_of("spr_shut");
                r->image_angle = eng::cosmetic_rng().random(360);
                // Undoes the scaling of beam_alpha to get back a 0-1 value, then maps it to
                // 0.1-0.4: alpha 1 gives 0.4, alpha 0.2 gives 0.1.
                r->image_alpha = (a - 0.2) / 0.8 * 0.3 + 0.1;
            }
        }
    }
    if (const eng::Instance* owner = eng::find(myid)) {
        x = owner->x + fix_x;
        y = owner->y + fix_y;
    }
    if (ptime > 0) ptime -= 1;
    // A beam not fired again within 10 steps ends here. Later shots then find nothing under the
    // old laser_id and create a new one.
    if (ptime <= 0) {
        q_ppc_line(x, y, px, py, parts()._p_pixel_out_t, 20);
        eng::instance_destroy(*this);
    }
}

void o_laser::draw() {
    const double a = image_alpha;
    const double pulse = w * std::fabs(std::sin(atime)) * ptime;
    eng::draw_set_alpha(a);
    double s;
    if (type == 0) {
        // The width is multiplied by the countdown, so the beam thins out once firing stops. The
        // growth with atime is capped at 6, reached at atime 30.
        s = (std::min(atime * 0.2, 6.0) + w) * ptime;
        eng::draw_line_width_colour(x, y, px, py, s, eng::c_white, eng::c_white);
        eng::draw_line_width_colour(x, y, px, py, pulse, eng::to_int(cc), eng::c_white);
        eng::draw_set_alpha(1);
        eng::draw_sprite_ext(sprite_of("spr_projectile"), 0, x, y, s / 30, s / 30, 0, eng::c_white, ptime / 5 * a);
    } else {
        s = (std::min(atime * 0.2, 6.0) + w) * ptime / 1.5;
        eng::draw_line_width_colour(x, y, px, py, s, eng::to_int(cc), eng::c_white);
        eng::draw_line_width_colour(x, y, px, py, pulse, eng::c_white, eng::c_white);
        eng::draw_set_alpha(1);
        eng::draw_sprite_ext(sprite_of("spr_projectile"), 0, x, y, s / 40, s / 40, 0, eng::c_white,
                             ptime / 10 * a * 0.7);
    }
}

// ---- the hero's beam rows ------------------------------------------------------------------------

namespace shot {

namespace {

void aim_at_foe(o_bu& b, const Ctx& c) {
    if (!c.foe) return;
    b.direction = point_direction(c.mx, c.my, c.foe->x, c.foe->y + c.foe->digy) + eng::random_range(-3, 3);
}

// A beam bullet: no return fire, protected, invisible, still, gone after 2 steps.
void beam_bullet(o_bu& b, double kind) {
    b.counter = 0;
    b.laser = kind;
    b.clone = 2;
    b.sp_cc_flag = 1;
    b.visible = false;
    b.rsp = 0;
    b.alarms[2] = 2;
}

// Runs the beam 1280 px along the bullet and moves the bullet to where it first meets the
// opponent.
void beam_end(o_bu& b, const Ctx& c) {
    // With no foe the beam keeps its full length and the bullet lands 1280 px away.
    double ex = c.mx + 1280 * eng::dcos(b.direction), ey = c.my - 1280 * eng::dsin(b.direction);
    if (c.foe) {
        const auto p = collision_line_find_nearest_point(c.mx, c.my, ex, ey, 5, LineTarget::enemy, false);
        ex = p[0];
        ey = p[1];
    }
    b.x = ex;
    b.y = ey;
}

}  // namespace

o_bu* laser_53(const Ctx& c, bool evolved) {
    o_bu* b = one(c);
    if (!c.by_hero) aim_at_foe(*b, c);
    beam_bullet(*b, 1);
    // Heat is kept in laser_cost and rises with each shot, by 3 or by 1 when evolved. A plain shot
    // with atk 10 at heat 3 gains floor(7.5) = 7. The size bonus stops growing at 2.5, near heat
    // 76, or at 500 when evolved; the damage bonus has no cap here.
    const double heat = c.get("laser_cost") + (evolved ? 1 : 3);
    c.set("laser_cost", heat);
    if (evolved) {
        b->bu_evo_53_count = 1;
        b->atk += eng::rfloor(b->atk * heat * 0.05);
        grow(*b, std::min(heat * 0.005, 2.5) + 2);
    } else {
        b->atk += eng::rfloor(b->atk * heat * 0.25);
        grow(*b, std::min(heat * 0.033, 2.5) + 2);
    }
    beam_end(*b, c);
    if (evolved && c.foe) b->atk += eng::rfloor(b->atk * c.foe->aboss_num * 0.4);
    o_laser* beam = eng::find<o_laser>(c.get("laser_id"));
    if (!beam) {
        beam = eng::instance_create<o_laser>(c.mx, c.my);
        beam->depth = c.self.depth - 1;
        // A new beam starts as if it had already been running, so its width suits the heat built
        // up so far.
        beam->atime = heat * 0.33;
        c.set("laser_id", beam->id());
    }
    if (evolved) beam->type = 1;
    beam->x = c.mx;
    beam->y = c.my;
    beam->px = b->x;
    beam->py = b->y;
    beam->ptime = 10;
    return b;
}

o_bu* beam_41(const Ctx& c, bool silent) {
    c.set("fire_nofire", 1);
    o_bu* b = one(c);
    if (silent) aim_at_foe(*b, c);
    bool armed = false;
    double h = 0, cost = 0;
    if (!silent && c.get("evo_41_count") > 0) {
        // The charge is used up even when health is 0 and the shot stays unarmed. Silent shots
        // never get here and leave it for the next normal one.
        c.set("evo_41_count", 0);
        h = get_v2s(v2s_hp);
        if (h > 0) {
            armed = true;
            // One percent of health, rounded down but at least 1: 250 costs 2, 60 costs 1.
            cost = std::max(1.0, eng::rfloor(h * 0.01));
        }
    }
    beam_bullet(*b, 2);
    grow(*b, 2);
    beam_end(*b, c);
    if (armed) {
        set_v2s(v2s_hp, h - cost);
        if (c.hero) {
            if (ef_num* n = c_ef_num(c.hero->x, c.hero->y - 100, cost)) n->COL_FLAG = 1;
        }
        if (ef_circle* moon = c_ef_circle(c.mx, c.my, 7, rgb(255, 27, 125))) {
            moon->type = 204;
            moon->image_speed = 0;
            moon->sprite_index = sprite_of("bbs_6_atk");
            moon->image_alpha = 1.2;
            moon->image_angle = c.aim;
            // The length grows with the hero's super_len: 30 gives 1.0, and without a hero it
            // stays at 0.7.
            moon->image_xscale = 0.7 + (c.hero ? c.hero->super_len : 0) / 100;
            moon->image_yscale = 1;
            moon->supercc = 1;
            moon->all_flag = 1;
        }
    }
    c.set("evo_41_shotangle", c.aim);
    if (ef_circle* flash = c_ef_circle(c.mx, c.my, 7, rgb(247, 115, 255))) {
        flash->type = 203;
        flash->image_speed = 0;
        flash->sprite_index = sprite_of("spr_ef_hit11");
        flash->image_alpha = 1;
        flash->image_angle = c.aim;
        flash->image_xscale = 8;
        flash->image_yscale = 2;
    }
    return b;
}

}  // namespace shot

}  // namespace game
