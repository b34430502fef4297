/*
 * Shows gains and costs as short-lived effects. The four SEF_ functions share one chain:
 * feedback_at() checks the receiver and fixes the spot, particles and a sound follow, and
 * gain_number() closes with the figure. Orbs, sparks, cost stars, popups and twinkle stars are
 * instances whose creator functions fill in their fields right after creation; each then runs on
 * its phase field pp until it destroys itself. An orb joins the two halves by calling an SEF_
 * function when it arrives. Orbs and sparks halt while GAME_SPEED is 0, but cost stars and popups
 * do not test it.
 */
#include "effects/gain_fx.h"

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/pet_hooks.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "core/fonts.h"
#include "effects/fx_util.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/system.h"

namespace game {

namespace {

eng::Rng& looks() { return eng::cosmetic_rng(); }

constexpr int kGreen = eng::make_colour_rgb(21, 205, 81);
constexpr int kRed = eng::make_colour_rgb(255, 95, 90);
constexpr int kBlue = eng::make_colour_rgb(51, 167, 247);
constexpr int kYellow = eng::make_colour_rgb(255, 255, 0);

struct Feedback {
    double ring;
    int colour;
    double life;   // the gain number's alpha
};

// Where a gain shows: the receiver's centre, a little scattered, under a ring of the gain's
// colour. False when there is no live receiver.
bool feedback_at(const eng::Instance* t, const Feedback& f, double& x, double& y) {
    // x and y are written only past this check. The callers leave them uninitialised, so they have
    // to return on false before using them.
    if (!t || !t->present()) return false;
    x = t->x + looks().irand2(-2, 2);
    y = t->y + t->get_field("digy").num() + looks().irand2(-2, 2);
    c_ef_blured(x, y, f.ring, f.colour);
    return true;
}

// Twenty particles over the box around the body, denser toward its middle; made even in the pause.
void body_burst(double x, double y, int kind) {
    const ParticleHandles& p = parts();
    // The emitter is shared, so its region is set anew right before each burst. The box is 110 by
    // 100 px and its middle lies 15 px below y.
    eng::part_emitter_region(p._p_OBJ, p._p_OBJ_em, x - 55, x + 55, y - 35, y + 65, eng::ps_shape_rectangle,
                             eng::ps_distr_gaussian);
    eng::part_emitter_burst(p._p_OBJ, p._p_OBJ_em, kind, 20);
}

ef_num* gain_number(double x, double y, double amount, const Feedback& f) {
    // The negated test refuses NaN along with zero and negative amounts. The ring, particles and
    // sound have already been made by then; only the number is left out.
    if (!(amount > 0)) return nullptr;
    ef_num* n = c_ef_num(x, y, amount, num_gain);
    n->cc = f.colour;
    n->COL_FLAG = 1;
    n->image_alpha = f.life;
    return n;
}

void add_statistic(double system::*field, double amount) {
    if (!(amount > 0)) return;
    if (system* s = eng::first<system>()) s->*field += amount;
}

}  // namespace

// ---- gain feedback ---------------------------------------------------------------------------

ef_num* SEF_cure(eng::Instance* target, double amount) {
    const Feedback f{0.1, kGreen, 3};
    double x, y;
    if (!feedback_at(target, f, x, y)) return nullptr;
    body_burst(x, y, parts()._p_cure2_t);
    snd_play(12, SndGroup::skill);
    return gain_number(x, y, amount, f);
}

ef_num* SEF_atk(eng::Instance* target, double amount) {
    const Feedback f{0.1, kRed, 4};
    double x, y;
    if (!feedback_at(target, f, x, y)) return nullptr;
    body_burst(x, y, parts()._p_atk_t);
    snd_play(13, SndGroup::skill);
    add_statistic(&system::hud_atk_add, amount);
    return gain_number(x, y, amount, f);
}

ef_num* SEF_gold(eng::Instance* target, double amount) {
    const Feedback f{0.03, kYellow, 2};
    double x, y;
    if (!feedback_at(target, f, x, y)) return nullptr;
    // Runs for each gold gain with a live receiver, even when the amount is 0.
    pet_skill(5);
    const ParticleHandles& p = parts();
    q_ppc(p._p_OBJ, x, y, p._p_gold_t, 5 + looks().irand(5));
    snd_play(0, SndGroup::coin);
    add_statistic(&system::hud_gold_add, amount);
    return gain_number(x, y, amount, f);
}

ef_num* SEF_gnum(eng::Instance* target, double amount) {
    const Feedback f{0.1, kBlue, 2};
    double x, y;
    if (!feedback_at(target, f, x, y)) return nullptr;
    const ParticleHandles& p = parts();
    q_ppc(p._p_OBJ, x, y, p._p_wstar_t, 5 + looks().irand(5));
    snd_play(global.g_gunid, SndGroup::gun_reload);
    return gain_number(x, y, amount, f);
}

// ---- the homing orb --------------------------------------------------------------------------

void ef_to_point::create() {
    depth = -40;
    sprite_index = sprite_of("spr_flare");
    image_alpha = 0;
    image_xscale = image_yscale = 0;
    image_speed = 0;
}

void ef_to_point::step() {
    const double g = global.GAME_SPEED;
    // speed drives the engine's own motion, so without this the orb would fly on during the pause.
    // The next homing step rebuilds it from rsp, which the pause leaves untouched.
    if (g == 0) {
        speed = 0;
        return;
    }
    // The phase tests are separate ifs, not an else chain, so a phase that ends hands over within
    // the same step. With g = 1, ten steps bring alpha to 1 and the scale to size.
    if (pp == 0) {
        image_alpha += 0.1 * g;
        image_xscale += size * 0.1 * g;
        image_yscale = image_xscale;
        if (eng::rge(image_alpha, 1)) pp = 1;
    }
    if (pp == 1) {
        eng::Instance* t = eng::find(myid);
        if (!t) {
            pp = 2;
        } else {
            const double ty = t->y + t->get_field("digy").num();
            direction = fx::point_direction(x, y, t->x, ty);
            // speed still holds the previous step's travel here. Arriving once the rest is shorter
            // than that keeps a fast orb from shooting past its target: at a speed of 12.4, an orb
            // 12 px away has arrived.
            if (fx::point_distance(x, y, t->x, ty) < speed) {
                speed = 0;
                pp = 2;
                // type2 picks the feedback and type picks the trail. ef_tp() sets both alike, but
                // a caller can set them apart afterwards; a type2 outside 1 to 4 bursts without
                // feedback.
                ef_num* (*feedback)(eng::Instance*, double) = type2 == 1   ? SEF_cure
                                                              : type2 == 2 ? SEF_atk
                                                              : type2 == 3 ? SEF_gold
                                                              : type2 == 4 ? SEF_gnum
                                                                           : nullptr;
                if (feedback) {
                    if (ef_num* n = feedback(t, num)) {
                        n->y -= 100;
                        n->ny -= 100;
                    }
                }
            } else {
                speed = rsp * g;
                rsp += 0.2 * g;
            }
        }
    }
    if (pp == 2) {
        speed = 0;
        image_alpha -= 0.3 * g;
        image_xscale += size * 1.5 * g;
        image_yscale = image_xscale;
        if (eng::rle(image_alpha, 0)) {
            eng::instance_destroy(*this);
            return;
        }
    }
    // A trail every second step.
    ef_time -= g;
    // The test is strict, so with g = 1 ef_time goes 1, 0, -1 and fires on the second step. At g =
    // 0.5 it needs three steps, so slow motion stretches the interval.
    if (ef_time < 0) {
        ef_time = 1;
        const ParticleHandles& p = parts();
        switch (static_cast<int>(type)) {
            case 1: q_ppc(p._p_OBJ, x, y, p._p_life_t, 2); break;
            case 2: q_ppc(p._p_OBJ, x, y, p._p_pixel_out_t, 2); break;
            case 3: q_ppc(p._p_OBJ, x, y, p._p_gold_t, 1); break;
            case 4: q_ppc(p._p_OBJ, x, y, p._p_wstar_t, 1); break;
            default: break;
        }
    }
}

void ef_to_point::draw() {
    eng::draw_sprite_ext(static_cast<int>(sprite_index), 0, x, y, image_xscale, image_yscale, 0,
                         fx::tint(image_blend), std::clamp(image_alpha, 0.0, 1.0));
}

ef_to_point* ef_tp(double x, double y, eng::Instance* target, double kind, double colour) {
    ef_to_point* o = eng::instance_create<ef_to_point>(x, y);
    // The orb keeps an id, not a pointer, because the target may be destroyed in flight; step()
    // looks it up each time and bursts without feedback when it is gone. num stays 0 here, and
    // unless the caller sets it no number appears on arrival.
    o->myid = target ? target->id() : -1;
    o->type = o->type2 = kind;
    o->image_blend = colour;
    SC_Sound_n(31, 1.5 + looks().random(0.1));
    return o;
}

// ---- the energy spark ------------------------------------------------------------------------

void ef_to_point2::create() {
    depth = -5000;
    sprite_index = sprite_of("spr_ef_energy");
    image_speed = 0;
    image_index = looks().irand(15);
    image_xscale = image_yscale = 0;
    ptime = 30 + looks().irand(30);
    rsp = 4 + looks().random(5);
    direction = looks().random(360);
}

void ef_to_point2::step() {
    if (global.GAME_SPEED == 0) {
        speed = 0;
        return;
    }
    image_angle += 5;
    // The spark grows by a tenth of size per step while rsp loses 0.2. One that starts at 4 has
    // stopped after 20 steps, before its ptime of at least 30 runs out. These counts are not
    // scaled by GAME_SPEED; only a full pause holds them.
    if (pp == 0) {
        if (image_xscale < size) {
            image_xscale += 0.1 * size;
            image_yscale = image_xscale;
        }
        speed = rsp;
        if (rsp > 0) rsp -= 0.2;
        ptime -= 1;
        if (ptime <= 0) {
            pp = 1;
            // The flight phase writes x and y itself, so the engine's motion has to be off.
            speed = 0;
        }
    } else if (pp == 1) {
        // The design point is converted on each step, so the spark follows a moving view. It
        // covers 5% of the remaining way per step and would never quite arrive, hence the 20 px
        // limit: from 1000 px away that takes 77 steps.
        const fx::DesignView v = fx::design_view();
        const double gx = v.x(tx), gy = v.y(ty);
        x += (gx - x) * 0.05;
        y += (gy - y) * 0.05;
        if (fx::point_distance(x, y, gx, gy) < 20) {
            pp = 2;
            image_alpha -= 0.3 * global.GAME_SPEED;
            image_xscale += 1.5 * size * global.GAME_SPEED;
            image_yscale = image_xscale;
        }
    } else {
        if (type != 4) {
            const ParticleHandles& p = parts();
            q_ppc(p._p_ui, x, y, p._p_wstar_t, 2);
        }
        eng::instance_destroy(*this);
    }
}

void ef_to_point2::draw() {
    const int spr = static_cast<int>(sprite_index);
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    eng::gpu_set_blendmode(eng::BlendMode::add);
    eng::draw_sprite_ext(spr, image_index, x, y, image_xscale * 1.5, image_yscale * 1.5, image_angle, eng::c_white,
                         a * 0.7);
    eng::draw_sprite_ext(spr, image_index, x, y, image_xscale, image_yscale, image_angle, fx::tint(image_blend),
                         a * 0.7);
    // The white core fades over the last 20 counts of ptime: 10 left gives half of a. During the
    // flight ptime is 0 or less, so the core is gone.
    eng::draw_sprite_ext(spr, image_index, x, y, image_xscale, image_yscale, image_angle, eng::c_white,
                         std::clamp(a * ptime / 20, 0.0, 1.0));
    eng::gpu_set_blendmode(eng::BlendMode::normal);
}

ef_to_point2* c_ef_tp(double x, double y, double depth, double tx, double ty, double kind) {
    ef_to_point2* s = eng::instance_create<ef_to_point2>(x, y);
    s->depth = depth;
    s->tx = tx;
    s->ty = ty;
    s->type = kind;
    return s;
}

ef_to_point2* c_ef_energy(double x, double y, double depth, double kind) {
    const double corner = app_setting(&sys_ALL::control_mode2, 1) == 1 ? 630 : 90;
    ef_to_point2* s = c_ef_tp(x, y, depth, corner, 1235, kind);
    // Green stays for a kind that the switch does not list.
    int c = kGreen;
    switch (static_cast<int>(kind)) {
        case 1: c = eng::make_colour_rgb(255, 27, 125); break;
        case 2: c = eng::make_colour_rgb(235, 235, 2); break;
        case 3: c = kBlue; break;
        case 5: c = eng::make_colour_rgb(106, 206, 255); break;
        case 4:
            // Swallowed energy only rises a little and vanishes without a burst.
            c = eng::make_colour_rgb(64, 64, 64);
            s->tx = x;
            s->ty = y - 50;
            break;
        default: break;
    }
    s->image_blend = c;
    return s;
}

// ---- the spent star --------------------------------------------------------------------------

void ef_cost::create() {
    depth = -11100;
    sprite_index = sprite_of("s_star");
    image_speed = 0;
    image_xscale = image_yscale = 0.5;
}

void ef_cost::step() {
    const ParticleHandles& p = parts();
    // pp is 0 until ef_create_cost() sets it to 1, so an instance made directly stands still. tx
    // and ty share the space of x and y, unlike the spark's design point.
    if (pp == 1) {
        x = SC_VS_TO(x, tx);
        y = SC_VS_TO(y, ty);
        q_ppc(p._p_ui, x, y, p._p_star_stay, 2);
        if (fx::point_distance(x, y, tx, ty) < 40) {
            pp = 2;
            q_ppc(p._p_ui, tx, ty, p._p_star_bomb, 5 + looks().irand(5));
            ef_blured* ring = c_ef_blured(tx, ty, 0.15, eng::c_white);
            ring->depth = depth - 1;
        }
    } else if (pp == 2) {
        eng::instance_destroy(*this);
    }
}

void ef_cost::draw() {
    eng::draw_sprite_ext(static_cast<int>(sprite_index), 0, x, y, image_xscale, image_yscale, 0, eng::c_white,
                         std::clamp(image_alpha, 0.0, 1.0));
}

ef_cost* ef_create_cost(double x, double y) {
    ef_cost* c = eng::instance_create<ef_cost>(360, eng::view_get().y + global.dpi_fix_y);
    c->pp = 1;
    c->tx = x;
    c->ty = y;
    return c;
}

// ---- the treasure popup ----------------------------------------------------------------------

void ef_item::create() {
    depth = -700;
    sprite_index = sprite_of("spr_item");
    image_speed = 0;
    image_xscale = image_yscale = 0;
    // step() gives the 40 px back, 4 px in each of ten growth steps, so the popup drops onto the
    // point it was created at.
    y -= 40;
    // type still has its default while create() runs. The tick of delay lets the maker set type 1
    // first, which alarm(0) needs to pick the sound.
    alarms[0] = 1;
}

void ef_item::alarm(int n) {
    if (n == 0) {
        if (type == 1) {
            SC_Sound_n(29, 0.3);
            return;
        }
        // A shared budget keeps a burst of popups from flooding the speakers.
        sys_ALL* app = eng::first<sys_ALL>();
        eng::GArray budget = app ? app->snd_time : eng::GArray{};
        // Each sound adds 1 to slot 2, and the one that reaches 30 adds a random extra, which
        // varies how far the count must fall before a popup is heard again. Popups of type 1 have
        // returned above and are not counted.
        if (budget.num(2) < 30) {
            budget.set(2, budget.num(2) + 1);
            if (budget.num(2) >= 30) budget.set(2, budget.num(2) + eng::irand(10));
            if (app) app->snd_time = budget;
            SC_Sound_n(39, 1);
        }
    } else if (n == 1) {
        pp = 2;
    }
}

void ef_item::step() {
    atime += 0.1;
    if (pp == 0) {
        if (eng::rlt(image_xscale, 1)) {
            image_xscale += 0.1;
            image_yscale += 0.1;
            y += 4;
        } else {
            alarms[1] = type == 1 ? 150 : 60;
            pp = 1;
        }
    } else if (pp == 2) {
        image_alpha -= 0.05;
        image_xscale -= 0.05;
        image_yscale -= 0.05;
        if (eng::rle(image_alpha, 0)) {
            eng::instance_destroy(*this);
            return;
        }
    }
    // Popups at one spot step apart until 50 px separate each pair; the later one settles it.
    bool reached = false;
    // A return inside the callback skips only one popup, so reached turns the rest of the walk
    // into no-ops. Each popup handles just those visited before it, and a pair is pushed apart by
    // one of its two members, not by both.
    eng::with<ef_item>([&](ef_item& b) {
        if (reached) return;
        if (&b == this) {
            reached = true;
            return;
        }
        // A pass moves both popups 0.707 px along their line, so the gap widens by 1.414: 48 px
        // becomes 50.8 after two passes. Popups at the very same point have no direction, so they
        // part along x instead of dividing by zero. The count of 4096 bounds the loop.
        for (int k = 0; k < 4096 && fx::point_distance(x, y, b.x, b.y) < 50; ++k) {
            const double d = fx::point_distance(x, y, b.x, b.y);
            const double ux = d > 0 ? (x - b.x) / d : 1, uy = d > 0 ? (y - b.y) / d : 0;
            b.x -= ux * 0.7071067811865476;
            b.y -= uy * 0.7071067811865476;
            x += ux * 0.7071067811865476;
            y += uy * 0.7071067811865476;
        }
    });
}

void ef_item::draw() {
    const fx::DesignView v = fx::design_view();
    const double xs = image_xscale * v.sx, ys = image_yscale * v.sy;
    const double a = std::clamp(image_alpha, 0.0, 1.0), pulse = std::fabs(std::sin(atime));
    const int spr = static_cast<int>(sprite_index);
    double jx = 0, jy = 0;
    if (type == 0) {
        const double light = 0.5 + 0.2 * pulse;
        eng::draw_sprite_ext(sprite_of("spr_ef_light"), 0, x, y, light * v.sx, light * v.sy, atime * 50, eng::c_white,
                             a * pulse);
    } else {
        // The shake is added only while drawing; x and y stay put, so the separation in step()
        // does not feel it.
        jx = looks().random_range(-2, 2);
        jy = looks().random_range(-2, 2);
    }
    eng::draw_sprite_ext(spr, image_index, x + jx, y + jy, 0.75 * xs, 0.75 * ys, 0, 0x000001, a * pulse * 0.5);
    eng::draw_sprite_ext(spr, image_index, x + jx, y + jy, 0.7 * xs, 0.7 * ys, 0,
                         type == 1 ? eng::c_grey : fx::tint(image_blend), a);
    eng::draw_set_font(fx_text_font());
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    const double ts = 0.9 * v.sx;
    eng::draw_text_ext_transformed_colour(x + 2 * v.sx, y + 52 * v.sy, str_name, 26, -1, ts, ts, 0, 0x000001, 0x000001,
                                          0x000001, 0x000001, a * 0.7);
    eng::draw_text_ext_transformed_colour(x + 2 * v.sx, y + 50 * v.sy, str_name, 26, -1, ts, ts, 0, eng::c_white,
                                          eng::c_white, eng::c_white, eng::c_white, a);
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
}

ef_item* c_ef_item(double x, double y, double item) {
    ef_item* e = eng::instance_create<ef_item>(x + looks().random_range(-3, 3), y);
    // Items count from 1 and frames from 0: item 7 shows frame 6. Values below 1 are held at frame
    // 0.
    e->image_index = std::max(0.0, std::floor(item) - 1);
    e->str_name = s_get_str(13, item);
    return e;
}

// ---- the twinkle star ------------------------------------------------------------------------

void o_ef_star::create() {
    depth = -45;
    sprite_index = sprite_of("spr_star");
    image_speed = 0;
    image_alpha = 0;
    size = 0.04 + looks().random(0.02);
    ltime = 15 + looks().irand(10);
    // ltime steps of asp add up to 2 radians, so each star runs the same swing whatever its life;
    // an ltime of 20 gives 0.1. Code that changes ltime later has to renew asp too.
    asp = 2 / ltime;
    btime = looks().irand(45);
}

void o_ef_star::step() {
    if (pp != 1) return;
    const double g = global.GAME_SPEED;
    // The random wait staggers stars made together. The position is not set yet, so draw() skips
    // the star; on the step that ends the wait alpha is still 0, which hides the placeholder
    // position (-1, -1).
    if (btime > 0) {
        btime -= g;
        return;
    }
    if (ltime > 0) {
        ltime -= g;
        image_alpha = base_alpha + 0.3 * std::sin(atime / 10);
    } else {
        image_alpha -= 0.05 * g;
        if (eng::rle(image_alpha, 0)) {
            eng::instance_destroy(*this);
            return;
        }
    }
    atime += asp * g;
    image_xscale = image_yscale = size * (1 + std::sin(atime) / 2);
    image_angle += asp * 30;
    // When the host is gone the star keeps its last place and fades out there.
    if (const eng::Instance* on = eng::find(myid)) {
        x = on->x + xx;
        y = on->y + yy;
    }
}

void o_ef_star::draw() {
    if (btime > 0) return;
    // The twinkle's scale is meant for a star ten times the size of ours.
    eng::gpu_set_blendmode(eng::BlendMode::add);
    eng::draw_sprite_ext(static_cast<int>(sprite_index), 0, x, y, image_xscale * 10, image_yscale * 10, image_angle,
                         fx::tint(image_blend), std::clamp(image_alpha, 0.0, 1.0));
    eng::gpu_set_blendmode(eng::BlendMode::normal);
}

o_ef_star* s_ef_star(double dx, double dy, eng::Instance* on) {
    o_ef_star* s = eng::instance_create<o_ef_star>(-1, -1);
    s->pp = 1;
    s->myid = on ? on->id() : -1;
    s->xx = dx;
    s->yy = dy;
    return s;
}

}  // namespace game
