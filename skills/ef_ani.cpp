/*
 * Runs and draws ef_ani, an effect object whose behaviour is chosen by the sprite it carries at
 * the moment. step and draw both ask branch_of for a Branch and pass control to that branch's
 * functions; a sprite without rules of its own plays as a short spark. The fields pp, atime,
 * sp_time and sp_time2 are shared by all branches but mean something different in each, so whoever
 * creates an effect has to fill them for its sprite. A name card is chosen by text_flag instead
 * and runs after the sprite's part. Some branches scale their motion by GAME_SPEED, others count
 * plain steps and play on through a freeze.
 */
#include "objects/ef_ani.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "art/art.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/ui_basic.h"
#include "core/utility.h"
#include "effects/bbg.h"
#include "effects/effects.h"
#include "core/fonts.h"
#include "effects/fx_util.h"
#include "core/particle_catalogue.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sprite.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/shape.h"
#include "engine/world/world.h"
#include "guns/fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "run/end_of_run.h"

namespace game {

namespace {

using fx::kPi;

// Each value stands for one set of rules, and several sprites may share one. A new sprite needs an
// entry in the table below; a new value also needs its case in ef_ani::step or look_step, or it
// falls to the spark rules there.
enum Branch {
    b_default,
    b_cone,          // bbs_6_atk
    b_ball,          // spr_ball
    b_column,        // spr_box_btn
    b_revival,       // bbs_81_6
    b_lava,          // bbg_4_13
    b_wind,          // bbs_3_wind
    b_edge_slash,    // spr_ui_hit
    b_change,        // bbs_5_change
    b_safe,          // spr_ef_safe
    b_charge_glow,   // spr_projectile
    b_ember,         // p_fire2
    b_dark_star,     // spr_qq_star
    b_sparkle,       // spr_ef_xuli
    b_white_out,     // s_ui_null
    b_still,         // spr_ef_cullet
    b_spark3,        // short sparks: end at 3
    b_spark4,        // sparks: end at 4
    b_claw,          // claws, bursts, splashes: end at 5
    b_lock,          // spr_r_lock
    b_flame,         // spr_ef_lfire
    b_emoji,         // spr_m_z
    b_seal,          // spr_ss_icon
    b_link,          // spr_ef_thunder1
    b_hole,          // spr_ef_blackhole
};

Branch branch_of_name(const std::string& n) {
    // Built once, on the first call. The key is the exact sprite name, so renaming a sprite
    // quietly moves it to b_default.
    static const std::unordered_map<std::string, Branch> table = {
        {"bbs_6_atk", b_cone},         {"spr_ball", b_ball},          {"spr_box_btn", b_column},
        {"bbs_81_6", b_revival},       {"bbg_4_13", b_lava},          {"bbs_3_wind", b_wind},
        {"spr_ui_hit", b_edge_slash},  {"bbs_5_change", b_change},    {"spr_ef_safe", b_safe},
        {"spr_projectile", b_charge_glow}, {"p_fire2", b_ember},      {"spr_qq_star", b_dark_star},
        {"spr_ef_xuli", b_sparkle},    {"s_ui_null", b_white_out},    {"spr_ef_cullet", b_still},
        {"spr_ef_hit3", b_spark3},     {"spr_ef_hit9", b_spark3},     {"spr_ef_hit10", b_spark3},
        {"spr_ef_hit4", b_spark3},     {"spr_ef_hit", b_spark4},      {"spr_ef_hit2", b_spark4},
        {"spr_ef_hit5", b_spark4},     {"spr_ef_hit7", b_spark4},     {"spr_ef_hit11", b_spark4},
        {"spr_ef_claw", b_claw},       {"spr_ef_basorb", b_claw},     {"spr_ef_splash", b_claw},
        {"spr_r_lock", b_lock},        {"spr_ef_lfire", b_flame},     {"spr_m_z", b_emoji},
        {"spr_ss_icon", b_seal},       {"spr_ef_thunder1", b_link},   {"spr_ef_blackhole", b_hole},
    };
    auto it = table.find(n);
    return it == table.end() ? b_default : it->second;
}

Branch branch_of(double spr) {
    // No sprite, or an index without a sprite behind it, counts as b_default and does not fail.
    if (spr < 0) return b_default;
    const eng::Sprite* s = eng::sprites().peek(static_cast<int>(spr));
    return s ? branch_of_name(s->info.name) : b_default;
}

Branch branch_of(ef_ani& a) {
    // The lookup by name runs again just when the sprite differs from the one remembered. Giving a
    // living effect another sprite therefore switches its rules at its next step or draw.
    if (a.branch_sprite != a.sprite_index) {
        a.branch_sprite = a.sprite_index;
        a.branch = branch_of(a.sprite_index);
    }
    return static_cast<Branch>(a.branch);
}

constexpr int kYellow = eng::make_colour_rgb(235, 235, 2);
constexpr int kPink = eng::make_colour_rgb(255, 27, 125);
constexpr int kRed = eng::make_colour_rgb(255, 95, 90);
constexpr int kBlue = eng::make_colour_rgb(51, 167, 247);
constexpr int kGold = eng::make_colour_rgb(232, 200, 104);
constexpr int kSilver = eng::make_colour_rgb(192, 192, 192);
constexpr int kGrey = eng::make_colour_rgb(128, 128, 128);
constexpr int kQqStarPink = eng::make_colour_rgb(233, 106, 149);

double clamp01(double a) { return std::clamp(a, 0.0, 1.0); }

// Some objects carry digy, an offset from y to their middle, and others do not have the field.
// With y 500 and digy -60 the centre is 440; without the field it is y itself.
double centre_y(const eng::Instance& i) { return i.y + (i.has_field("digy") ? i.get_field("digy").num() : 0); }

void set_scale(ef_ani& a, double s) { a.image_xscale = a.image_yscale = s; }

void follow(ef_ani& a, double dy = 0) {
    // When the owner is gone the effect stays where it last was.
    if (const eng::Instance* o = eng::find(a.myid)) {
        a.x = o->x;
        a.y = centre_y(*o) + dy;
    }
}

void draw_plain(const ef_ani& a) {
    // The alpha field may run below 0 or above 1 during a fade; it is the drawn value that is
    // clamped, not the field.
    eng::draw_sprite_ext(static_cast<int>(a.sprite_index), a.image_index, a.x, a.y, a.image_xscale, a.image_yscale,
                         a.image_angle, fx::tint(a.image_blend), clamp01(a.image_alpha));
}

// ---- the cone strike ----------------------------------------------------------------------

void cone_strike(ef_ani& c) {
    player* hero = eng::first<player>();
    if (hero) {
        const double hy = hero->y + hero->digy;
        const double dir = fx::point_direction(c.x, c.y, hero->x, hy);
        const double dist = fx::point_distance(c.x, c.y, hero->x, hy);
        // The hero is hit within 90 degrees either side of the cone's angle and nearer than 200
        // times its scale, so a cone of scale 1.5 reaches 300.
        if (std::fabs(fx::angle_difference(dir, c.image_angle)) <= 90 && dist < 200 * c.image_xscale) {
            q_phit(hero->id(), 20);
            ef_ani* spark = eng::instance_create<ef_ani>(hero->x, hy);
            spark->sprite_index = sprite_of("spr_ef_hit3");
            set_scale(*spark, 2 + eng::cosmetic_rng().random(0.5));
            spark->image_blend = kYellow;
            spark->depth = hero->depth - 1;
            // The push leads away from the cone's origin. y grows downwards, so a hero below it
            // gets a positive, downward speed.
            hero->rvsp = hy > c.y ? 10 : -10;
            hero->rhsp = hero->x > c.x ? 15 : -15;
            hero->hsp_at = 100;
        }
    }
    eng::Shape cone;
    // From here on the strike deals with the player's bullets, hero or no hero. Without a shape to
    // test against, none of them is touched.
    if (!eng::instance_shape(c, cone)) return;
    eng::with<o_bu>([&](o_bu& b) {
        // Bullets whose atk_times is above 0 pass through the cone.
        if (b.atk_times > 0) return;
        eng::Shape s;
        if (!eng::instance_shape(b, s) || !eng::shapes_overlap(cone, s, false)) return;
        // The bullet is replaced by an enemy one at the same spot, aimed at the hero with up to 5
        // degrees of spread. With no hero to aim at it goes straight back the way it came.
        ob_bu2* e = eng::instance_create<ob_bu2>(b.x, b.y);
        e->atk = 1;
        e->rsp = 15;
        e->direction = hero ? fx::point_direction(b.x, b.y, hero->x, hero->y + hero->digy) + eng::irand2(-5, 5)
                            : b.direction + 180;
        e->atk_add = 2;
        e->image_blend = kYellow;
        e->sprite_index = s_qq_type(6);
        e->image_xscale += 0.2;
        e->image_yscale += 0.2;
        c_ef_circle(b.x, b.y, 0.01, kYellow);
        // Comes last, because the new bullet and the circle are both built from this one's
        // position and direction.
        eng::instance_destroy(b);
    });
}

void cone_step(ef_ani& c, double g) {
    // At full speed the clock gains 0.3 a step, so a cone starting from 0 lasts about ten steps.
    c.atime += 0.3 * g;
    c.image_xscale += 0.01 * g;
    // The height follows the width but keeps its own sign, so a flipped cone stays flipped while
    // it grows.
    c.image_yscale = c.image_yscale < 0 ? -c.image_xscale : c.image_xscale;
    c.image_index = c.atime;
    if (eng::rge(c.atime, 3)) {
        // sp_time 2 means the strike has been dealt. Just such a cone clears slot 7 of
        // boss_skill_v as it ends, and just on enemies whose boss_pp is -1.
        if (c.sp_time == 2) {
            eng::with<enemy>([](enemy& e) {
                if (e.boss_pp == -1) e.boss_skill_v.set(7, 0);
            });
        }
        eng::instance_destroy(c);
        return;
    }
    // sp_time moves to 2 before the strike, so the strike is dealt one time. A cone created with 0
    // here is purely a picture and hurts nobody.
    if (c.sp_time == 1) {
        c.sp_time = 2;
        cone_strike(c);
    }
}

void cone_draw(const ef_ani& c) {
    draw_plain(c);
    // A second copy swells away from the first and fades: as atime goes from 0 to 3 it gains up to
    // 0.5 in scale and its alpha falls from 1 to 0. The sign tests make a mirrored cone grow
    // outwards too.
    const double k = c.atime / 6;
    eng::draw_sprite_ext(static_cast<int>(c.sprite_index), c.image_index, c.x, c.y,
                         c.image_xscale + (c.image_xscale < 0 ? -k : k), c.image_yscale + (c.image_yscale < 0 ? -k : k),
                         c.image_angle, fx::tint(c.image_blend), clamp01(1 - c.atime / 3));
}

// ---- the temple ending: the element ball flies into the hero, a light column lifts it off --

struct Element {
    int colour, frame;
};
// Elements 1, 2 and 3 have their own colour and picture frame; 0 and any other number take yellow
// and frame 3.
Element element_of(double k) {
    switch (static_cast<int>(k)) {
        case 1: return {kRed, 0};
        case 2: return {eng::make_colour_rgb(21, 205, 81), 2};
        case 3: return {kBlue, 1};
        default: return {kYellow, 3};
    }
}

ef_ani* exit_column(double x, double y, double k) {
    ef_ani* c = eng::instance_create<ef_ani>(x, y);
    c->sprite_index = sprite_of("spr_box_btn");
    c->depth = 0;
    c->image_xscale = 1;
    // The column starts flat and exit_column_step raises it. sp_time stays 0 for a column without
    // an element and is the element plus 1 otherwise, which decides how the level is passed.
    c->image_yscale = 0;
    c->sp_time = k;
    const ParticleHandles& p = parts();
    q_ppc(p._p_OBJ, x, y, p._p_back, 20);
    return c;
}

void temple_ball_step(ef_ani& b) {
    const double g = global.GAME_SPEED;
    const ParticleHandles& p = parts();
    b.depth = -3;
    b.atime += 0.5 * g;
    // The ball hangs in place until the clock reaches 150, which is 300 steps at full speed.
    if (b.atime < 150) {
        if (b.image_xscale < 0.7) {
            // The growth counts plain steps: from the starting 0.5 it takes about 40 of them to
            // reach 0.7.
            set_scale(b, std::min(0.7, b.image_xscale + 0.005));
            // True just on the step that reaches 0.7, because the outer test fails from then on.
            // That is what keeps the sound and the depth change to a single time.
            if (b.image_xscale >= 0.7) {
                SC_Sound_n(65, 0.5);
                if (p._p_act >= 0 && eng::part_system_exists(p._p_act)) eng::part_system_depth(p._p_act, 0);
            }
        } else {
            q_ppc(p._p_act, b.x, b.y, p._p_element4, 5);
        }
        return;
    }
    player* hero = eng::first<player>();
    // Without a hero there is nowhere to fly, so the ball waits.
    if (!hero) return;
    const int trails[] = {p._p_element0, p._p_element1, p._p_element2, p._p_element3};
    // The clamp keeps an unexpected element number inside the four trails.
    q_ppc(p._p_OBJ, b.x, b.y, trails[std::clamp(static_cast<int>(b.sp_time), 0, 3)], 1);
    const double hy = hero->y + hero->digy;
    // Size and remaining distance both lose 3% a step. From 0.7 the ball falls under 0.05 after
    // about 87 steps, when some 7% of the way is left to a hero who stands still.
    set_scale(b, b.image_xscale * 0.97);
    b.x += (hero->x - b.x) * 0.03;
    b.y += (hy - b.y) * 0.03;
    if (b.image_xscale < 0.05) {
        // The column is placed where the hero stands before the hero is moved far off to the left,
        // out of sight. Adding 1 turns elements 0 to 3 into 1 to 4 and leaves 0 free to mean no
        // element.
        exit_column(hero->x, hy, b.sp_time + 1);
        SC_Sound_n(18, 1.5);
        hero->x = -3000;
        eng::instance_destroy(b);
    }
}

void temple_ball_draw(const ef_ani& b) {
    const Element e = element_of(b.sp_time);
    const double y = b.y + 5 * std::sin(b.atime);
    const double a = clamp01(b.image_alpha);
    eng::draw_sprite_ext(static_cast<int>(b.sprite_index), 0, b.x, y, b.image_xscale, b.image_yscale, 0, e.colour, a);
    eng::draw_sprite_ext(sprite_of("spr_element"), e.frame, b.x, y, b.image_xscale, b.image_yscale, 0, eng::c_white, a);
    eng::draw_sprite_ext(sprite_of("spr_element2"), e.frame, b.x, y, b.image_xscale, b.image_yscale, 0, e.colour,
                         a * std::sin(b.atime));
}

void exit_column_step(ef_ani& c) {
    const ParticleHandles& p = parts();
    // pp counts the sounds already played, so each of the two plays once although this code runs
    // on every step.
    if (c.pp == 0) {
        c.pp = 1;
        SC_Sound_n(146, 0.5);
    }
    q_ppc(p._p_OBJ, c.x, c.y, p._p_back, 1);
    // The column first rises to full height on the spot, ten steps of 0.1, and just then starts to
    // lift off.
    if (c.image_yscale < 1) {
        c.image_yscale = std::min(1.0, c.image_yscale + 0.1);
        return;
    }
    if (c.pp == 1) {
        c.pp = 2;
        SC_Sound_n(146, 1.5);
    }
    // While it leaves, the column narrows to 0.2 and stretches to 2. The climb follows the
    // stretch, so it speeds up to 30 a step.
    c.image_xscale = std::max(0.2, c.image_xscale - 0.05);
    c.image_yscale = std::min(2.0, c.image_yscale + 0.1);
    c.y -= 15 * c.image_yscale;
    // The level is passed once the column is well above the room, which lets the whole flight be
    // seen.
    if (c.y < -500) {
        s_pass_level(c.sp_time > 0 ? 1 : 2);
        // Undoes the added 1: element 2 arrives here as 3 and is saved under "el2". A column with
        // 0 saves no element.
        if (c.sp_time >= 1 && c.sp_time <= 4)
            SC_INI_W("game_db", "el" + std::to_string(static_cast<int>(c.sp_time) - 1), 1);
        eng::instance_destroy(c);
    }
}

// ---- the revival ring of the thunder lord -------------------------------------------------

void revival_step(ef_ani& r) {
    // A stopped game holds the ring. Otherwise its clock counts plain steps, so the slow motion it
    // sets itself does not stretch it.
    if (global.GAME_SPEED == 0) return;
    if (r.pp == -1) {
        // A ring created with pp -1 waits for the last ef_heart to go, and just then slows the
        // game, gives the hero supertime 260 and begins from scale 0.
        if (eng::exists<ef_heart>()) return;
        r.pp = 0;
        global.GAME_SPEED = 0.1;
        if (player* p = eng::first<player>()) p->supertime = p->supertimeMAX = 260;
        set_scale(r, 0);
        return;
    }
    r.atime += 1;
    if (r.pp == 0) {
        // The ring swells over the first 70 steps with an overshoot. The phase then moves on just
        // after steps 120, 150 and 300, and the ring is destroyed as it enters phase 3.
        set_scale(r, ease_out_back(0, 1, std::min(1.0, r.atime / 70)));
        if (r.atime > 120) r.pp = 1;
    }
    if (r.pp == 1 && r.atime > 150) r.pp = 2;
    if (r.pp == 2 && r.atime > 300) r.pp = 3;
    if (r.pp == 3) eng::instance_destroy(r);
}

void heart_burst(double x, double y, int sounds) {
    if (eng::Instance* ring = c_ef_circle(x, y, 1, eng::c_white)) ring->depth = -101;
    // Plays the first `sounds` of sounds 65, 18 and 146, passing 1, 1.2 and 1.4 as the second
    // argument.
    for (int k = 0; k < sounds; ++k) SC_Sound_n(k == 0 ? 65 : k == 1 ? 18 : 146, 1 + 0.2 * k);
}

// Several hearts on a circle; they burst one after another from the Draw, as the alpha of
// each falls past 0.8 in turn.
void revival_hearts(ef_ani& r) {
    const int heart = sprite_of("full_heart");
    // sp_time holds the number of hearts, and a value below 1 still shows one.
    const int n = std::max(1, static_cast<int>(r.sp_time));
    if (r.pp == 0) {
        // The hearts grow from nothing between steps 30 and 80.
        const double h = std::clamp((r.atime - 30) / 50, 0.0, 1.0);
        if (n == 1) {
            eng::draw_sprite_ext(heart, 0, r.x, r.y, h, h, 0, kSilver, 1);
            return;
        }
        for (int i = 0; i < n; ++i) {
            // Hearts are spread evenly and turn 3 degrees a step: three of them sit at 0, 120 and
            // 240 degrees plus the turn. The sine is subtracted below because y grows downwards.
            const double a = (static_cast<double>(i) / n * 360 + 3 * r.atime) * kPi / 180;
            eng::draw_sprite_ext(heart, 0, r.x + 80 * std::cos(a), r.y - 80 * std::sin(a), h, h, 0, kSilver, 1);
        }
        return;
    }
    // Counts from step 120 in units of 15 steps. A single heart fades out over one unit while it
    // grows to three times its size.
    double b = (r.atime - 120) / 15;
    if (n == 1) {
        eng::draw_sprite_ext(heart, 0, r.x, r.y, 1 + 2 * b, 1 + 2 * b, 0, kSilver, clamp01(1 - b));
        // With one heart sp_time2 is a flag that lets the burst happen once, although Draw runs
        // again each frame.
        if (r.sp_time2 == 0) {
            r.sp_time2 = 1;
            heart_burst(r.x, r.y, 3);
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        // b is carried from heart to heart, so the delays add up: hearts 0, 1, 2 and 3 lag by 0,
        // 0.3, 0.9 and 1.8 units. Heart 0 bursts at step 123, heart 1 at 128 and heart 2 at 137.
        // Making b local to the loop would change this timing.
        b = std::max(0.0, b - 0.3 * i);
        const double a = (static_cast<double>(i) / n * 360 + 3 * r.atime) * kPi / 180;
        const double hx = r.x + 80 * std::cos(a), hy = r.y - 80 * std::sin(a);
        const double alpha = 1 - b;
        eng::draw_sprite_ext(heart, 0, hx, hy, 1 + 2 * b, 1 + 2 * b, 0, kSilver, clamp01(alpha));
        // sp_time2 is the index of the next heart to burst. It holds the bursts to their order and
        // to one for each heart.
        if (alpha <= 0.8 && r.sp_time2 == i) {
            r.sp_time2 += 1;
            heart_burst(hx, hy, 2);
        }
    }
}

void revival_draw(ef_ani& r) {
    if (r.pp == -1) return;
    const int spr = static_cast<int>(r.sprite_index);
    const double s = r.image_xscale;
    // While the ring is whole, one layer spins, one stands still and a tinted copy pulses over it,
    // white as it swells and pink after that.
    if (r.pp <= 1) {
        eng::draw_sprite_ext(spr, 0, r.x, r.y, 2.02 * s, 2.02 * s, -5 * r.atime, eng::c_white, 0.7);
        eng::draw_sprite_ext(spr, 1, r.x, r.y, 2 * s, 2 * s, 0, kGrey, 0.7);
        eng::draw_sprite_ext(spr, 1, r.x, r.y, 2 * s, 2 * s, 0, r.pp == 0 ? eng::c_white : kPink,
                             clamp01(0.5 * std::sin(0.2 * r.atime)));
    } else {
        // The ring splits into two halves that slide apart from step 150, 3 a step, and stop at
        // 160 around step 204. From step 200 they also grow and fade, and they are gone by step
        // 235.
        const double L = std::min(3 * r.atime - 450, 160.0);
        const double a = r.atime <= 200 ? 0 : (r.atime - 200) / 50;
        const double al = clamp01(0.7 - a);
        for (int side = -1; side <= 1; side += 2) {
            const double turn = side < 0 ? -5 * r.atime : 180 + 5 * r.atime;
            // The left and right halves are mirror images, in their shape as well as in their
            // turn.
            const double mx = side < 0 ? 1 : -1;
            eng::draw_sprite_ext(spr, 0, r.x + side * L, r.y, mx * (s + a) * 2.02, (s + a) * 2.02, turn, eng::c_white,
                                 al);
            eng::draw_sprite_ext(spr, 1, r.x + side * L, r.y, mx * (s + a) * 2, (s + a) * 2, turn, kGrey, al);
        }
        // A third copy stays in the middle, growing as the halves part. It has faded out once they
        // are 35 away, around step 162.
        eng::draw_sprite_ext(spr, 1, r.x, r.y, 2 * s + L / 30, 2 * s + L / 30, 0, kGrey, clamp01(0.7 - a - L / 50));
    }
    revival_hearts(r);
}

// ---- the name card ------------------------------------------------------------------------

void card_step(ef_ani& c) {
    if (global.GAME_SPEED == 0) return;
    // Three phases: pop up near the middle of the screen, hold while swelling slowly, then fly to
    // the opponent. Moves by 0.1 of the distance left start fast and settle gently.
    if (c.pp == 0) {
        set_scale(c, std::min(2.0, c.image_xscale + 0.2));
        if (eng::rge(c.image_xscale, 2)) c.pp = 1;
        c.x += (320 - c.x) * 0.1;
        c.y += (400 - c.y) * 0.1;
    } else if (c.pp == 1) {
        // In the card atime is no clock but how far the two coloured copies stand apart: it eases
        // towards 1 here and back to 0 in the last phase.
        c.atime += (1 - c.atime) * 0.1;
        set_scale(c, std::min(2.5, c.image_xscale + 0.015));
        if (eng::rge(c.image_xscale, 2.5)) c.pp = 2;
        c.x += (360 - c.x) * 0.1;
        c.y += (400 - c.y) * 0.1;
    } else if (c.pp == 2) {
        c.atime += (0 - c.atime) * 0.1;
        // Progress of the flight in percent, 5 a step. From 0 the cut at 77 is passed on the 16th
        // step, at 80, so the card ends before it has shrunk to nothing.
        c.sp_time += 5;
        const double p = std::clamp(c.sp_time, 0.0, 100.0) / 100;
        if (const eng::Instance* foe = eng::find(c.myid)) {
            // The flight is measured from the fixed point 360, 400 that phase 1 settles on, not
            // from the card's present place.
            c.x = ease_in_out_back(360, foe->x, p);
            c.y = ease_in_out_back(400, centre_y(*foe), p);
            if (c.sp_time >= 77) {
                c_ef_blured(c.x, c.y, 1, eng::c_white);
                if (player* hero = eng::first<player>()) hero->alarms[1] = 10;
                SC_Sound_n(18, 1.4);
                const ParticleHandles& h = parts();
                q_ppc(h._p_OBJ, c.x, c.y, h._p_line_t, 10);
                eng::instance_destroy(c);
                // Returns at once, so the scale below is not set on a destroyed card.
                return;
            }
        } else {
            // With the opponent gone the card drifts up and away, without the flash and sound of
            // an arrival.
            c.x += (360 - c.x) * 0.1;
            c.y += (-500 - c.y) * 0.1;
            if (c.sp_time >= 77) {
                eng::instance_destroy(c);
                return;
            }
        }
        // Picks up from the 2.5 that phase 1 ended on: 2.375 after the first step, 0.625 at 75
        // percent.
        set_scale(c, (100 - c.sp_time) * 0.025);
    }
}

void card_draw(const ef_ani& c) {
    eng::draw_set_font(fx_text_font());
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::top);
    const std::string& t = c.text;
    // The card is centred on its own place: the line spacing is tighter than the font, so
    // the text is set from a top worked out from the font's own line height.
    const double half = eng::string_height(t) / 2;
    auto text_at = [&](double x, double y, double xs) {
        eng::draw_text_ext_transformed(x, y - half * c.image_yscale, t, 10, 1000, xs, c.image_yscale, 0);
    };
    // The red and blue copies go under the main text, up to 200 to each side. As atime falls they
    // close in on it and fade.
    const double ga = clamp01(0.5 * c.atime * c.image_alpha);
    const double gx = c.image_xscale + 0.3 * c.atime;
    eng::draw_set_alpha(ga);
    eng::draw_set_colour(kRed);
    text_at(c.x + 200 * c.atime, c.y + 40 * c.atime, gx);
    eng::draw_set_colour(kBlue);
    text_at(c.x - 200 * c.atime, c.y - 40 * c.atime, gx);
    eng::draw_set_alpha(clamp01(c.image_alpha));
    eng::draw_set_colour(fx::tint(c.image_blend));
    text_at(c.x, c.y, c.image_xscale);
    eng::draw_set_alpha(1);
    eng::draw_set_halign(eng::HAlign::left);
    // Half the text's height plus 8, scaled with the card, so the two ornaments stay just above
    // and below the words at any size.
    const double h = (half + 8) * c.image_yscale;
    const double oa = clamp01(c.atime);
    eng::draw_sprite_ext(sprite_of("spr_ui_de2"), 0, c.x, c.y - h, c.image_xscale / 2, -c.image_yscale / 2, 0,
                         eng::c_white, oa);
    eng::draw_sprite_ext(sprite_of("spr_ui_de4"), 0, c.x, c.y + h, c.image_xscale / 2, -c.image_yscale / 2, 0,
                         eng::c_white, oa);
}

// ---- the skip seal ------------------------------------------------------------------------

// It swells over the duel, bursts at the opponent once it is twice its size, then fades.
// Plain frames: it plays out in the slow motion the skip starts.
void seal_step(ef_ani& self) {
    // Runs ahead of the phase tests, so the seal goes on swelling while it fades. From scale 1 it
    // passes 2 after about 34 steps.
    set_scale(self, self.image_xscale + 0.03);
    const enemy* foe = eng::first<enemy>();
    const ParticleHandles& p = parts();
    // Particles gather at the opponent until the burst; pp then turns to 1 and they stop.
    if (self.pp == 0 && foe) {
        q_ppc(p._p_OBJ, foe->x, foe->y + foe->digy, p._p_drag_t, 1);
        q_ppc(p._p_OBJ, foe->x, foe->y + foe->digy, p._p_bomb_s, 1);
    }
    if (eng::rlt(self.image_xscale, 2)) {
        self.image_angle += 0.1;
        self.image_alpha = std::min(1.0, self.image_alpha + 0.04);
        return;
    }
    // pp lets the burst, flash and sound happen once, on the first step at twice the size.
    if (self.pp == 0) {
        self.pp = 1;
        if (foe) q_ppc(p._p_OBJ, foe->x, foe->y + foe->digy, p._p_back, 50);
        c_ef_flash(0xFFFFFF, 0.3);
        SC_Sound_n(65, 1);
    }
    self.atime += 0.1;
    self.image_angle += 0.01;
    self.image_alpha -= 0.05;
    if (eng::rle(self.image_alpha, 0)) eng::instance_destroy(self);
}

void seal_draw(const ef_ani& self) {
    draw_plain(self);
    const double a = clamp01(self.image_alpha);
    const double k = self.image_xscale;
    eng::draw_sprite_ext(sprite_of("spr_ss_icon"), 0, self.x, self.y, 1.2 * k, 1.2 * k, self.image_angle, 0xFFFFFF,
                         0.3 * a);
    eng::draw_sprite_ext(sprite_of("s_star"), 0, self.x, self.y, 1.5 * k, 1.5 * k, -self.image_angle, 0xFFFFFF,
                         0.4 * a);
    // The gears fly apart as the seal fades (atime runs from 1 in the fade).
    constexpr double kFrames[] = {1, 9, 11, 5, 13};
    // Each gear's angle is the seal's own angle times its factor, and the sign gives the
    // direction: at a seal angle of 2 the first gear stands at 60 and the second at -100.
    constexpr double kSpins[] = {30, -50, -150, 70, -100};
    const int gear = sprite_of("spr_gear");
    for (int i = 0; i < 5; ++i) {
        // Five gears sit 72 degrees apart, the first one straight up.
        const double dir = (72 * i + 90) * kPi / 180;
        const double d = 60 * k + 80 * (self.atime - 1);
        eng::draw_sprite_ext(gear, kFrames[i], self.x + d * std::cos(dir), self.y - d * std::sin(dir), 0.5 * k,
                             0.5 * k, kSpins[i] * self.image_angle, 0xFFFFFF, 0.5 * a);
    }
}

// ---- the emoji pop ------------------------------------------------------------------------

constexpr double kEmojiPitch[10] = {1.05, 0.9, 1.1, 1.1, 1.1, 1.2, 0.9, 0.6, 0.7, 1.3};

int emoji_code(double spr) {
    if (spr < 0) return -1;
    const eng::Sprite* s = eng::sprites().peek(static_cast<int>(spr));
    if (!s) return -1;
    const std::string& n = s->info.name;
    // Accepts exactly "spr_m_" and one digit: "spr_m_7" gives 7, while "spr_m_z" and "spr_m_10"
    // give -1. A result that is not negative is therefore always a valid index into the ten
    // entries of kEmojiPitch.
    if (n.size() != 7 || n.compare(0, 6, "spr_m_") != 0 || n[6] < '0' || n[6] > '9') return -1;
    return n[6] - '0';
}

void emoji_step(ef_ani& e) {
    // atime is 0 on the first step alone, so the sound and the depth are set once.
    if (e.atime == 0) {
        const int code = emoji_code(e.sp_time);
        if (code >= 0 && level_ui_is_open() == 0)
            SC_Sound(sound_of("snd_emoji_" + std::to_string(code)), kEmojiPitch[code]);
        // The more effects are alive, the lower the depth, which puts a new bubble in front of
        // those that popped up earlier.
        e.depth -= eng::count<ef_ani>();
    }
    e.atime += 1;
    // Frames 0 to 6, four steps each, then held on 6 from step 24. The fade starts after step 50
    // and takes 20 more steps from full alpha.
    e.image_index = e.atime <= 24 ? std::floor(e.atime / 4) : 6;
    if (e.atime > 50) e.image_alpha -= 0.05;
    if (eng::rle(e.image_alpha, 0)) eng::instance_destroy(e);
}

void emoji_draw(const ef_ani& e) {
    auto frame = [&](int spr) {
        const int n = eng::sprite_get_number(spr);
        // The bubble and the emoji may have different numbers of frames, so each stops on its own
        // last one.
        return n > 0 ? std::min<double>(e.image_index, n - 1) : 0;
    };
    const int bubble = static_cast<int>(e.sprite_index);
    eng::draw_sprite_ext(bubble, frame(bubble), e.x, e.y, e.image_xscale, e.image_yscale, e.image_angle,
                         fx::tint(e.image_blend), clamp01(e.image_alpha));
    // sp_time holds the index of the emoji sprite shown inside the bubble; a negative or unknown
    // one leaves the bubble empty.
    if (e.sp_time >= 0 && eng::sprite_exists(static_cast<int>(e.sp_time))) {
        const int em = static_cast<int>(e.sp_time);
        eng::draw_sprite_ext(em, frame(em), e.x, e.y - 20, e.image_xscale, e.image_yscale, e.image_angle,
                             fx::tint(e.image_blend), clamp01(e.image_alpha));
    }
}

// ---- the lock ring ------------------------------------------------------------------------

void lock_step(ef_ani& r, double g) {
    r.atime += 0.1 * g;
    const eng::Instance* lord = eng::find(r.myid);
    // The ring sticks to its lord until it is released. In phase 2 it fades where it stands.
    if (r.pp < 2 && lord) {
        r.x = lord->x;
        r.y = lord->y + r.fix_y;
    }
    if (r.pp == 0) {
        r.image_alpha = std::min(1.0, r.image_alpha + 0.1 * g);
        // The ring grows by size a step while it fades in and shrinks by the same amount on the
        // way out: with size 0.1, ten steps add 1 to the scale and ten take it off again.
        set_scale(r, r.image_xscale + r.size * g);
        if (eng::rge(r.image_alpha, 1)) r.pp = 1;
    } else if (r.pp == 1) {
        // There is no timer: the ring holds for as long as the lord exists. If the lord goes
        // during the fade-in, that is finished first.
        if (!lord) r.pp = 2;
    } else {
        r.image_alpha -= 0.1 * g;
        set_scale(r, r.image_xscale - r.size * g);
        if (eng::rle(r.image_alpha, 0)) eng::instance_destroy(r);
    }
}

void lock_draw(const ef_ani& r) {
    const double a = clamp01(r.image_alpha);
    const double s = r.image_xscale;
    const int c = fx::tint(r.image_blend);
    // The layers turn against each other and at different rates, and the outer picture also
    // breathes by 0.1 in scale.
    eng::draw_sprite_ext(static_cast<int>(r.sprite_index), 0, r.x, r.y, s + 0.1 * std::sin(r.atime),
                         s + 0.1 * std::sin(r.atime), -5 * r.atime, c, 0.7 * a);
    const int ui = sprite_of("spr_ui_circle");
    eng::draw_sprite_ext(ui, 0, r.x, r.y, 0.53 * s, 0.53 * s, -20 * r.atime, eng::c_white, a);
    eng::draw_sprite_ext(ui, 0, r.x, r.y, 0.6 * s, 0.6 * s, 20 * r.atime, c, a);
    eng::draw_sprite_ext(sprite_of("spr_te"), 1, r.x, r.y, 0.7 * s, 0.7 * s, 360 * std::sin(r.atime / 10), c,
                         0.5 * a);
}

// ---- the look-only sprites ----------------------------------------------------------------

void lava_step(ef_ani& b, double g) {
    // A lava bubble rides under the surface drifting left, swells, then pops in gold.
    if (const eng::Instance* lava = eng::find(b.myid)) b.y = lava->y + b.sp_time2;
    b.x -= 2 * g;
    set_scale(b, b.image_xscale + 0.01 * g);
    // The bubble shows until it passes 0.4 plus its sp_time, then fades twice as fast as it came:
    // with sp_time 0.2 it peaks at 0.6.
    if (b.image_xscale < 0.4 + b.sp_time) b.image_alpha = std::min(1.0, b.image_alpha + 0.1 * g);
    else b.image_alpha -= 0.2 * g;
    // It is born clear: it pops only once it has shown.
    if (b.image_alpha <= 0 && b.image_xscale > 0.01) {
        const int n = static_cast<int>(scenery_rng().irand2(3, 6));
        for (int k = 0; k < n; ++k) {
            obj_ef* drop = c_ef(b.x, b.y, b.depth);
            drop->sprite_index = sprite_of("spr_ef_light");
            drop->image_blend = kGold;
            // 90 is straight up, so the drops spray in a fan of 40 degrees to either side.
            drop->direction = scenery_rng().irand2(50, 130);
            drop->spp = scenery_rng().irand2(10, 15);
            drop->image_xscale = drop->image_yscale = 0.1;
            drop->ef_flag.set(3, 1);
            drop->fv = 0.04;
            drop->gsp = 1;
        }
        eng::instance_destroy(b);
    }
}

// Sparks play their frames on the fight clock and end at a last frame.
void spark_step(ef_ani& a, double rate, double end, double g) {
    // The life in steps at full speed is end divided by rate: 0.2 and 4 give 20 steps, 0.3 and 3
    // give ten.
    a.atime += rate * g;
    a.image_index = a.atime;
    if (eng::rge(a.atime, end)) eng::instance_destroy(a);
}

void fade_out(ef_ani& a, double by) {
    // The caller decides about game speed: the ember passes an amount scaled by it and stops
    // fading in a freeze, the edge slash passes a plain one and fades on.
    a.image_alpha -= by;
    if (eng::rle(a.image_alpha, 0)) eng::instance_destroy(a);
}

void look_step(ef_ani& a, Branch b, double g) {
    switch (b) {
        case b_lava: lava_step(a, g); return;
        case b_wind:
            a.image_index += g;
            follow(a);
            // The gust holds while sp_time lasts, and just after that widens and fades.
            if (a.sp_time > 0) {
                a.sp_time -= g;
            } else {
                a.image_xscale += 0.1;
                a.image_alpha -= 0.03 * g;
            }
            a.image_yscale = 1.5 * a.image_xscale;
            if (eng::rle(a.image_alpha, 0)) eng::instance_destroy(a);
            return;
        case b_edge_slash: {
            // pp 1 marks the long slash: it stretches half as fast and takes 50 steps to fade from
            // full alpha, where the short one takes 20.
            const bool long_slash = a.pp == 1;
            a.image_xscale += (1 - a.image_xscale) * (long_slash ? 0.05 : 0.1);
            fade_out(a, long_slash ? 0.02 : 0.05);
            return;
        }
        case b_change:
            follow(a);
            // The frame follows atime, which runs up to 4, waits there for sp_time, then runs back
            // to 0 so the same frames close the effect. The half turn between the two makes the
            // closing sweep come from the other side.
            a.image_index = a.atime;
            if (a.pp == 0) {
                if (eng::rlt(a.atime, 4)) {
                    a.atime = std::min(4.0, a.atime + g);
                } else if (a.sp_time > 0) {
                    a.sp_time -= g;
                } else {
                    a.image_angle += 180;
                    a.pp = 1;
                }
            } else {
                a.atime -= g;
                if (eng::rle(a.atime, 0)) eng::instance_destroy(a);
            }
            return;
        case b_safe:
            a.image_index += 0.3 * g;
            if (a.sp_time > 0) {
                a.image_alpha = std::min(1.0, a.image_alpha + 0.1 * g);
                a.sp_time -= g;
            } else {
                a.image_alpha -= 0.1 * g;
            }
            follow(a, a.fix_y);
            // Both tests are needed: an effect that starts clear has alpha 0 at first and must not
            // end while sp_time still runs.
            if (eng::rle(a.image_alpha, 0) && a.sp_time <= 0) eng::instance_destroy(a);
            return;
        case b_charge_glow: {
            a.atime += 0.4 * g;
            if (a.sp_time > 0) {
                // The glow pulses by 0.2 around its size for as long as sp_time lasts, then
                // shrinks away.
                set_scale(a, a.size + 0.2 * std::sin(a.atime));
                a.sp_time -= g;
            } else {
                set_scale(a, a.image_xscale - 0.1 * g);
            }
            if (const eng::Instance* o = eng::find(a.myid)) {
                // An owner that has an atime of its own lends it, so the glow bobs in time with
                // the owner; otherwise the glow uses its own clock.
                const double clock = o->has_field("atime") ? o->get_field("atime").num() : a.atime;
                a.x = o->x;
                a.y = centre_y(*o) + 8 * std::sin(clock);
            }
            if (eng::rle(a.image_xscale, 0)) eng::instance_destroy(a);
            return;
        }
        case b_ember:
            // Set anew each step, so an ember slows with the game and stands still when it is
            // frozen.
            a.speed = 4 * a.image_xscale * g;
            fade_out(a, 0.1 * g);
            return;
        case b_dark_star:
            // atime is the star's speed here, growing each step, so it falls away to the upper
            // left faster and faster and leaves small circles behind.
            a.atime += 0.11;
            a.x -= 1.3 * a.atime;
            a.y -= a.atime;
            set_scale(a, a.image_xscale + 0.002);
            c_ef_circle(a.x, a.y, 0.002, kQqStarPink);
            if (a.x <= -200) eng::instance_destroy(a);
            return;
        case b_sparkle:
            // The charge sparkle turns on real frames, so it plays through a frozen duel.
            follow(a);
            a.atime += 0.4;
            a.image_index = std::floor(a.atime);
            // One play takes 18 steps, and sp_time is the number of repeats: 2 gives three plays,
            // each at a new random angle.
            if (a.atime > 7) {
                a.atime = 0;
                a.image_angle = eng::cosmetic_rng().random(360);
                a.sp_time -= 1;
                if (a.sp_time < 0) eng::instance_destroy(a);
            }
            return;
        // Goes from clear to full white in 100 steps and then stays; this branch does not end it.
        case b_white_out: a.image_alpha = std::min(1.0, a.image_alpha + 0.01); return;
        case b_still: return;
        case b_spark3: spark_step(a, 0.3 * a.asp, 3, g); return;
        case b_spark4: spark_step(a, 0.2, 4, g); return;
        case b_claw: spark_step(a, 0.3, 5, g); return;
        case b_lock: lock_step(a, g); return;
        case b_flame:
            a.atime += 0.2 * g;
            a.image_index = a.atime;
            a.image_yscale -= 0.03 * g;
            // A flame taller than 1 keeps its alpha until it has shrunk to 1; after that height
            // and alpha fall together and it ends at 0.
            if (a.image_yscale < 1) a.image_alpha = a.image_yscale;
            if (eng::rle(a.image_alpha, 0)) eng::instance_destroy(a);
            return;
        case b_emoji: emoji_step(a); return;
        case b_seal: seal_step(a); return;
        case b_link:
            a.atime += 0.5 * g;
            a.image_yscale -= 0.04 * g;
            if (a.image_yscale < 1) a.image_alpha = a.image_yscale;
            if (eng::rle(a.image_alpha, 0)) eng::instance_destroy(a);
            return;
        case b_hole:
            a.atime += 0.3 * g;
            a.image_index = a.atime;
            // The hole opens to an alpha of 0.8 while sp_time lasts. Then its height drives width
            // and alpha alike, so it closes evenly.
            if (a.sp_time >= 0) {
                a.image_alpha = std::min(0.8, a.image_alpha + 0.1 * g);
                a.sp_time -= g;
            } else {
                a.image_yscale -= 0.03 * g;
                a.image_xscale = a.image_yscale;
                a.image_alpha = a.image_yscale;
                if (a.image_yscale <= 0) a.visible = false;   // stays, unseen, until its room ends
            }
            return;
        default:
            // A sprite with no rules of its own plays like a spark and ends.
            spark_step(a, 0.2, 4, g);
            return;
    }
}

}  // namespace

ef_ani* temple_ending_ball(double x, double y, double depth, double element) {
    ef_ani* b = eng::instance_create<ef_ani>(x, y);
    b->sprite_index = sprite_of("spr_ball");
    b->depth = depth;
    // Starts below 0.7, because temple_ball_step plays its sound on the step that grows past that
    // size.
    set_scale(*b, 0.5);
    b->sp_time = element;
    return b;
}

// The 0 means no element: the column saves none and passes the level with 2 where an element
// column passes 1.
ef_ani* last_map_column(double x, double y) { return exit_column(x, y, 0); }

ef_ani* awake_name_card(const eng::Instance& opponent, const std::string& text) {
    // Counted before the card exists, so it does not count itself. Each living effect moves the
    // card one further in front.
    const double n = eng::count<ef_ani>();
    ef_ani* c = eng::instance_create<ef_ani>(opponent.x, centre_y(opponent));
    c->depth = opponent.depth - 10 - n;
    c->myid = opponent.id();
    c->text = text.empty() ? "觉醒失败" : text;
    c->text_flag = 1;
    set_scale(*c, 0);
    // This sprite is not in the branch table, so the card resolves to b_default, and step and draw
    // skip that look while text_flag is 1.
    c->sprite_index = sprite_of("spr_r_null");
    SC_Sound_n(130, 1.2);
    SC_Sound_n(65, 0.8);
    return c;
}

void ef_ani::create() {
    // The engine must not advance the frames by itself, since the branches set image_index from
    // their own clocks.
    image_speed = 0;
    image_xscale = image_yscale = 1;
    image_alpha = 1;
}

void ef_ani::step() {
    const Branch b = branch_of(*this);
    const double g = global.GAME_SPEED;
    switch (b) {
        case b_cone: cone_step(*this, g); break;
        case b_ball: temple_ball_step(*this); break;
        case b_column: exit_column_step(*this); break;
        case b_revival: revival_step(*this); break;
        default:
            // A name card carries the blank sprite: it has no look of its own to play.
            if (text_flag != 1) look_step(*this, b, g);
            break;
    }
    // The sprite's part above may have destroyed this object, so the card runs just while it is
    // still alive.
    if (alive() && text_flag == 1) card_step(*this);
}

void ef_ani::draw() {
    const Branch b = branch_of(*this);
    switch (b) {
        case b_cone: cone_draw(*this); break;
        case b_ball: temple_ball_draw(*this); break;
        case b_revival: revival_draw(*this); break;
        case b_seal: seal_draw(*this); break;
        case b_lock: lock_draw(*this); break;
        case b_emoji: emoji_draw(*this); break;
        case b_white_out: {
            const eng::ViewRect v = eng::view_get();
            eng::draw_set_alpha(clamp01(image_alpha));
            eng::draw_set_colour(eng::c_white);
            // Covers the view with 2 to spare on each side, so no edge shows at the border.
            eng::draw_rectangle(v.x - 2, v.y - 2, v.x + v.w + 2, v.y + v.h + 2, false);
            eng::draw_set_alpha(1);
            break;
        }
        case b_wind:
            draw_plain(*this);
            // The second copy is flipped on both axes, which is the first one given a half turn,
            // so the gust is the same from both sides.
            eng::draw_sprite_ext(static_cast<int>(sprite_index), image_index, x, y, -image_xscale, -image_yscale,
                                 image_angle, fx::tint(image_blend), clamp01(image_alpha));
            break;
        case b_spark3:
            // This one spark is drawn turned back by 45 degrees; the others sharing the branch use
            // their angle as it is.
            if (sprite_index == sprite_of("spr_ef_hit3")) {
                eng::draw_sprite_ext(static_cast<int>(sprite_index), image_index, x, y, image_xscale, image_yscale,
                                     image_angle - 45, fx::tint(image_blend), clamp01(image_alpha));
            } else {
                draw_plain(*this);
            }
            break;
        case b_link:
            // For a link sp_time and sp_time2 are no times but the x and y of its other end. The
            // width follows image_yscale, so the link thins as it fades.
            draw_line_sprite(sp_time, sp_time2, x, y, image_yscale + 0.2, eng::c_white, clamp01(image_alpha),
                             static_cast<int>(sprite_index), 190, atime);
            break;
        default:
            if (text_flag != 1) draw_plain(*this);
            break;
    }
    // Drawn last, over the sprite. Any text_flag above 0 shows the text, but just 1 makes it move
    // as a card.
    if (text_flag > 0) card_draw(*this);
}

}  // namespace game
