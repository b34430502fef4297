// Lord 69, the costume succubus of the water temple. She fights with her tail, whose tip is her
// muzzle: a lashing barrage, a stab into the floor that raises a row of spikes, a sweep of heart
// fans from her wings, and on her last life the nightmare: the arena goes dark but for a
// shrinking light around the hero, while invisible hunters close in and yellow hearts bring the
// light back. Each lost life sheds a layer of her costume and looses hearts the hero may shoot.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "art/gun_count.h"
#include "bosses/costume.h"
#include "bosses/last_lord_hazards.h"
#include "bosses/lord.h"
#include "bosses/lord_stage.h"
#include "bosses/lord_patterns.h"
#include "bosses/o_envelop.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/audio/audio.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "guns/enemy_fire.h"
#include "guns/lord_shots.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game {

namespace {

using lord_kit::count_down;
using lord_kit::every_latched;
using lord_kit::finish;
using lord_kit::first_step;

using eng::kPi;

using eng::rgb;
int pink() { return rgb(247, 115, 255); }
int rose() { return rgb(255, 27, 125); }
int red_heart() { return rgb(255, 95, 90); }
int yellow_heart() { return rgb(235, 235, 2); }

double pitch(double lo, double hi) { return eng::cosmetic_rng().random_range(lo, hi); }

// Eases the lord a fraction of the way to (x, y), on the plain step rather than the fight clock.
void drift(enemy& e, double x, double y, double k) {
    e.x += (x - e.x) * k;
    e.y += (y - e.y) * k;
}

void mask(enemy& e, bool open) { e.mask_index = sprite_of(open ? "spr_mask3" : "spr_mask"); }

// ---- the points of her figure ---------------------------------------------------------------------

struct Point {
    double x, y;
};
Point left_wing(const enemy& e) { return {e.x - 180, e.y - 300}; }
Point right_wing(const enemy& e) { return {e.x + 170, e.y - 300}; }

// Both wings carry a weak point while she casts.
void weak_points(enemy& e, double mp, double life, double delay) {
    lord_kit::weak_point(e, mp, life, delay, -180, -300, 0.15);
    lord_kit::weak_point(e, mp, life, delay, 170, -300, 0.15);
}

void glow_at(double x, double y, double size, int colour) {
    if (ef_glow* g = c_ef_glow(x, y, size, colour)) g->depth = -10;
}

void tail_glow(const enemy& e) { glow_at(e.gun_x, e.gun_y, 0.6, pink()); }
void wing_glows(const enemy& e) {
    const Point l = left_wing(e), r = right_wing(e);
    glow_at(l.x, l.y, 0.8, pink());
    glow_at(r.x, r.y, 0.8, pink());
}

// A beat of the charge: the rule of the clock is the machine's (one beat per whole value).
void charge_beat(enemy& e, double& t, double n, double pitch_v, bool wings) {
    if (!every_skipping(t, n)) return;
    SC_Sound_n(186, pitch_v);
    if (wings) wing_glows(e);
    else tail_glow(e);
}

// ---- the tail -------------------------------------------------------------------------------------

// While she steers it, the tail's anchor chases a target kept in slots 2 and 4.
void steer_tail(enemy& e) {
    const double k = 0.2 * global.GAME_SPEED;
    e.k_draw_x2 += (e.boss_skill_v.num(2) - e.k_draw_x2) * k;
    e.k_draw_y2 += (e.boss_skill_v.num(4) - e.k_draw_y2) * k;
}

// A new target for the lashing tail, on an arc over the middle of the arena.
void lash_target(enemy& e, double near, double far) {
    const double a = eng::irand2(-50, 230), l = eng::irand2(near, far);
    e.boss_skill_v.set(2, 360 + l * eng::dcos(a));
    e.boss_skill_v.set(4, 600 - l * eng::dsin(a));
}

// ---- what she puts on the stage ------------------------------------------------------------------

// A spike of the floor row, hidden for `warn` steps, then thrusting up; it sits as deep as
// she does while she stabs, behind the scenery.
ef_circle* spike(double x, double warn) {
    const double flip = eng::irand(1) == 0 ? -1 : 1;
    const double ys = flip * eng::random_range(1, 2);
    ef_circle* c = c_tentacle(x, eng::random_range(2.4, 2.9), ys, warn);
    c->depth = 1360;
    return c;
}

void spike_row(double safe_x) {
    const double d = run_difficulty();
    ef_circle* row[11];
    for (int i = 0; i <= 10; ++i) row[i] = spike(50 + 60 * i + eng::irand2(-20, 20), 100 - 10 * d + eng::irand(30));
    // The gap where the tail goes in.
    for (ef_circle* c : row)
        if (std::fabs(c->x - safe_x) < 70) eng::instance_destroy(*c);
}

// ---- slot 1: the tail barrage -------------------------------------------------------------------

void barrage(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(1) - global.GAME_SPEED;
    eng::GArray& v = e.boss_skill_v;
    if (first_step(e, 1)) {
        v.set(3, 1);
        weak_points(e, 13, 300, 100);
    }
    if (t > -99) {
        drift(e, 360, 700, 0.05);
        charge_beat(e, t, 20, 0.5 + e.crazy_time / 300, false);
        e.crazy_time = -t;
    } else {
        e.crazy_time = boss_ctime_set(t, 100, -200);
        if (v.num(1) == 1) {
            v.set(1, 2);
            v.set(5, 1);
            lash_target(e, 200, 340);
        }
        if (t > -200) {
            steer_tail(e);
            if (every_latched(e, t, 13 - 2 * d)) {
                lash_target(e, 270, 340);
                SC_Sound_n(224, pitch(3.2, 3.4));
                fire_e(e, 107);
            }
        }
    }
    if (!(t > -200)) v.set(5, 0);
    if (t < -200) {
        finish(e, 1, 200);
        return;
    }
    e.boss_skill_time.set(1, t);
}

// ---- slot 2: the tail stab and the floor spikes -------------------------------------------------

void stab(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(2) - global.GAME_SPEED;
    eng::GArray& v = e.boss_skill_v;
    if (first_step(e, 2)) {
        v.set(3, 1);
        weak_points(e, 13, 270 + 130 * d, 100);
    }
    const double end = -220 - 130 * d;
    if (t > -99) {
        drift(e, 360, 700, 0.05);
        charge_beat(e, t, 10, 0.5 + e.crazy_time / 300, false);
        e.crazy_time = -t;
    } else {
        e.crazy_time = boss_ctime_set(t, 100, end);
        if (v.num(1) == 1) {
            v.set(1, 2);
            e.depth = 1360;   // behind the scenery, so her tail goes into the floor
        }
        if (t > -160 - 130 * d) {
            if (v.num(5) == 1) steer_tail(e);
            if (every_latched(e, t, 140)) {
                v.set(5, 1);
                const double safe = eng::irand2(150, 570);
                v.set(2, safe);
                v.set(4, 1020);
                SC_Sound_n(130, pitch(0.5, 0.6));
                spike_row(safe);
            }
        } else {
            v.set(5, 0);
        }
    }
    if (t < end) {
        v.set(5, 0);
        finish(e, 2, 200);
        e.depth = 0;
        return;
    }
    e.boss_skill_time.set(2, t);
}

// ---- slot 3: the wing sweep --------------------------------------------------------------------

void wing_fan(enemy& e, Point from, double pattern, double first, double step) {
    for (int i = 0; i < 8; ++i) {
        for (ob_bu2* b : fire_lord_volley(e, pattern)) {
            b->x = from.x;
            b->y = from.y;
            b->direction = b->image_angle = first + step * i;
            b->ac_flag = 108;
        }
    }
}

void sweep(enemy& e) {
    const double d = run_difficulty(), g = global.GAME_SPEED;
    double t = e.boss_skill_time.num(3) - g;
    eng::GArray& v = e.boss_skill_v;
    if (first_step(e, 3)) {
        v.set(3, 1);
        weak_points(e, 13, 250, 200);
    }
    if (t > -199) {
        if (const player* p = eng::first<player>()) {
            if (e.x > 150 && e.x < 570) e.x += (e.x >= p->x ? 1 : -1) * d / 2 * g;
            if (e.y < 950) e.y += 2 * g;
        }
        charge_beat(e, t, 10, 0.5 + e.crazy_time / 300, true);
        e.crazy_time = -t;
    } else {
        e.crazy_time = boss_ctime_set(t, 200, -350);
        if (t > -300 && every_latched(e, t, 10)) {
            const double k = v.num(1);
            v.set(1, k + 1);
            SC_Sound_n(224, pitch(0.4, 0.5));
            SC_Sound_n(63, 0.5);
            wing_fan(e, left_wing(e), 108, 300 - 15 * k, -23);
            wing_fan(e, right_wing(e), 109, 240 + 15 * k, 23);
            wing_glows(e);
        }
    }
    if (t < -350) {
        finish(e, 3, 230);
        return;
    }
    e.boss_skill_time.set(3, t);
}

// ---- slot 5: the nightmare ----------------------------------------------------------------------

void hint(double y_lo, double y_hi, const char* text, int colour, double scale = 1) {
    ef_num* n = c_ef_num(eng::irand2(300, 420), eng::irand2(y_lo, y_hi), eng::Value(std::string(text)), num_still);
    if (!n) return;
    n->image_alpha = 8;
    n->speed = 0.5;
    n->direction = eng::random(360);
    n->cc = colour;
    n->image_xscale = n->image_yscale = scale;
}

void darkness_falls(enemy& e) {
    const double d = run_difficulty();
    eng::GArray& v = e.boss_skill_v;
    hint(300, 350, "黑暗笼罩前", eng::c_white);
    hint(400, 450, "逐个击破", yellow_heart());
    hint(500, 550, "黄心", eng::c_white);
    hint(600, 650, "补充光明", eng::c_white);
    hint(730, 780, "一口气全都打掉可不行哟~", red_heart(), 0.8);
    mask(e, true);
    e.depth = 1360;
    c_envelop(1);
    SC_Sound_n(186, 1);
    q_ppc(parts()._p_OBJ, e.x, e.y + e.digy, parts()._p_succubus_heart, 120);
    v.set(1, 2);
    e.real_alpha = 0;
    darkness_hearts(e.x, e.y + e.digy, d);
    eng::with<ef_circle>([](ef_circle& c) {
        if (c.type == 35 && c.pp == 0 && c.image_blend == yellow_heart()) c.depth = 1;
    });
    v.set(4, SC_Sound_n(179, pitch(1, 1.1)));
}

void dawn(enemy& e) {
    e.real_alpha = 1;
    e.depth = 0;
    eng::audio_stop_sound(sound_of("snd_bskill_atk95"));
    // The loop does not outlive the dark.
    const int loop = eng::to_int(e.boss_skill_v.num(4));
    if (loop >= 0) eng::audio_stop_sound(loop);
    mask(e, false);
    SC_Sound_n(186, 1);
    q_ppc(parts()._p_OBJ, e.x, e.y + e.digy, parts()._p_succubus_heart, 120);
    c_ef_flash(eng::c_white, 0.2);
    eng::with<o_envelop>([](o_envelop& w) { w.pp = 2; });
    darkness_hearts_end();
    eng::with<ob_bu2>([](ob_bu2& b) {
        if (b.type == 110) b.atime2 = 1;
    });
}

void nightmare(enemy& e) {
    const double d = run_difficulty(), g = global.GAME_SPEED;
    eng::GArray& v = e.boss_skill_v;
    double t = e.boss_skill_time.num(5) - g;
    if (first_step(e, 5)) {
        v.set(3, 1);
        v.set(4, -1);   // no loop yet
        weak_points(e, 20, 250, 200);
    }
    const double end = -1000 - 170 * d;
    if (t > -199) {
        drift(e, 360, 800, 0.01);
        charge_beat(e, t, 10, 1, true);
        e.crazy_time = -t / 2;
    } else {
        e.crazy_time = boss_ctime_set(t, 200, end);
        e.boss_wudi = 5;
        if (v.num(1) == 1) {
            darkness_falls(e);
        } else if (t > end) {
            const int loop = eng::to_int(v.num(4));
            if (loop >= 0 && eng::audio_sound_get_track_position(loop) > 7) eng::audio_sound_set_track_position(loop, 0);
            if (every_latched(e, t, 10) && eng::count<ob_bu2>() < 10) {
                SC_Sound_n(29, pitch(0.3, 0.4));
                glow_at(e.x, e.y - 200, 1, rgb(40, 0, 40));
                fire_e(e, 110);
            }
        }
    }
    if (t < end) {
        dawn(e);
        finish(e, 5, 9999);
        return;
    }
    e.boss_skill_time.set(5, t);
}

// ---- the machine's hooks ------------------------------------------------------------------------

// The fourth slot has no skill; should a restored state name it, it ends at once.
void no_fourth(enemy& e) { finish(e, 4, 10000); }

void ready(enemy& e) {
    e.crazy_time = 0;
    drift(e, 360, 900, 0.005);
    count_down(e, 1, 5, 4);
}

void over(enemy& e) {
    mask(e, false);
    lord_kit::skill_over(e);
}

// Tired, she sinks to the floor.
void every_step(enemy& e) {
    if (e.boss_pp == 99) drift(e, 360, 1000, 0.05);
}

// The hearts of a lost life: the old ones go, new red and blue ones scatter from her body. The
// last bar brings the nightmare; every bar sheds a layer of her costume in a burst of hearts.
void life_lost(enemy& e) {
    life_lost_hearts(e.x, e.y + e.digy, run_difficulty(), e.big_boss_life);
    if (e.big_boss_life <= 0) lord_kit::trigger(e, 5, 1);
    e.boss_skill_v.set(7, e.boss_skill_v.num(7) - 1);
    SC_Sound_n(186, eng::cosmetic_rng().random_range(0.3, 0.4));
    SC_Sound_n(184, eng::cosmetic_rng().random_range(0.9, 1.1));
    const ParticleHandles& ph = parts();
    eng::part_emitter_region(ph._p_OBJ, ph._p_OBJ_em, e.x - 70, e.x + 70, e.y - 400, e.y, eng::ps_shape_rectangle,
                             eng::ps_distr_linear);
    eng::part_emitter_burst(ph._p_OBJ, ph._p_OBJ_em, ph._p_succubus_heart2, 60);
    if (ef_flash* f = c_ef_flash(0xFFFFFF, 0.2)) f->type = 0;
}

// She floats where she was made, in all five layers of her costume.
void placed(enemy& e) {
    e.local_y = e.y;
    e.boss_skill_v.set(7, 5);
    scc_succubus(e);
    cc_succubus(e);
}

// Her tail's tip is her muzzle and her drawing points it: the shared aim leaves both alone,
// with the aim straight up.
double aim(const enemy&, double, double) { return 90; }
MuzzlePoint muzzle(const enemy& e, double) { return {e.gun_x, e.gun_y}; }

}  // namespace

void chaos_gun(double toward_x, double toward_y) {
    const double fx = eng::irand2(100, 620);
    if (auto* gun = static_cast<ef_circle*>(c_ef_circle(fx, 0, 0, eng::c_white))) {
        gun->type = 33;
        gun->sprite_index = s_qq(static_cast<int>(eng::irand2(2, kGunCount)));
        gun->pp = 4;
        gun->ptime = 10;
        gun->atime = 0;
        gun->keep_scence_y = 1;
        gun->image_angle = gun->direction = std::atan2(-(toward_y - 0), toward_x - fx) * 180 / kPi;
    }
    SC_Sound_n(24, pitch(0.5, 0.6));
    SC_Sound_n(139, pitch(1.5, 1.7));
    if (ef_glow* flash = c_ef_hit(fx, 0, 2, rose())) {
        flash->sprite_index = sprite_of("spr_ef_hit5");
        flash->image_angle = eng::cosmetic_rng().random(360);
    }
}

// Her answer to a screen-clearing finish: the chaos throw instead of the final bomb.
double succubus_chaos() {
    enemy* e = eng::first<enemy>();
    if (!e || e->big_boss != 69) return 0;
    chaos_gun(e->x, e->y + e->digy);
    return 1;
}

// How it stands on its encyclopedia page.
void model_pose_69(enemy& e) {
    e.fly_ani_flag = 0;   // it stands still on its page
    e.boss_skill_v.set(7, 5);
}

constexpr LordRecord kRecord69{
    .stage = 400, .mp_base = 100, .mp_v = {0, 20, 20, 20, 30, 35}, .times = {0, 200, 300, 500, 10000, 10000},
    .reload_per_d = 0.05, .head = 728, .body = 729, .goal_seconds = {110, 125, 140, 190, 240}, .hp_base = 60,
    .hp_step = 5, .hit_base = 70, .hit_step = 5, .map_digit = 9, .tier = 3, .shot_pattern = 106,
    .colour = eng::rgb(51, 167, 247), .size = 0.7,
    .fit = {24, 70, -70, FigureFit::Gun::keep, 0, FigureFit::Op::add, 50, -50}, .patterns = {{106, 110}},
    .rid = 9,
    .death = {{34, 35}, 100, 210},
    .bob = 5,   // the costume hovers on its strings
    .tint_body = LordLook::kNone, .tint_head = LordLook::kNone,
    .info = "水之神殿的魅魔"
             "#不断变换装扮的魅魔,每种装扮都有不同的能力"
             "#[$=cc(3)]被子弹击中时会被吸血[$=/]",
    .entry_line = "欢迎来到\n我的梦境", .parting_line = 19,
    .name = "百变魅魔", .skill_names = "魅惑连射/魅惑穿刺/魅惑之翼/魅惑之心/梦魇",
    .facts = {.score = {.speed = 22925, .arcade = 40000, .base = 13850, .bonus = 18150, .limit = 400},
              .badge = 60, .drop = 40, .proof = 70, .element = 4},
    .map = 9, .model_y = 1000, .model_pose = &model_pose_69
};

const LordScript& lord_script_69() {
    static const LordScript s{
        .skills = {barrage, stab, sweep, no_fourth, nightmare},
        .ring_offset = -220,
        .ring_growth = 0.25,
        .shield = 5.6,
        .shield_drop = 160,   // over the body below the wings
        .over = &over,
        .every_step = &every_step,
        .life_lost = &life_lost,
        .placed = &placed,
        .ready = &ready,
        .aim = &aim,
        .muzzle = &muzzle,
        .turns_finishers_aside = true,
        .scenes = &scenes::succubus,
        .figure = &figures::costume,
        .record = kRecord69,
    };
    return s;
}

}  // namespace game
