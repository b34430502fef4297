// Lord 66, the goblin of the earth temple. Everything it does goes through its blade: the
// drawing sweeps the blade through each swing, the striking cones and crescents hurt along it,
// and while the blade is thrown (state 2) the lord holds nothing and cannot counter.
//
// Scratch values: [0] blade angle, [1] skill phase, [2]/[3] leap target (slot 3), [3] thrown
// blade (slot 1) or the latch of the periodic beats (slots 4, 5), [4] blade scale, [5] swing
// side, [6] degrees of swing left, [7] blade state (0 held, 1 swinging, 2 thrown).
#include "bosses/lord_66.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/lord_hazards_temple.h"
#include "bosses/lord_stage.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "guns/enemy_fire.h"
#include "guns/fire.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game {

namespace {

using lord_kit::count_down;
using lord_kit::every_latched;

constexpr int kYellow = eng::make_colour_rgb(235, 235, 2);
constexpr int kPink = eng::make_colour_rgb(255, 27, 125);
constexpr int kTrail = eng::make_colour_rgb(247, 115, 255);

double slot_v(const enemy& e, int k) { return e.boss_skill_v.num(static_cast<std::size_t>(k)); }
void set_v(enemy& e, int k, double v) { e.boss_skill_v.set(static_cast<std::size_t>(k), v); }

double gun_y(const enemy& e) { return e.y + e.digy + e.guny; }

// From the lord's centre toward the hero's; straight down without a hero.
double toward_hero(const enemy& e) { return q_pd(e.x, e.y + e.digy, 270); }

// A yellow ring gathering in under the blade as a skill winds up.
void charge_ring(const enemy& e, double size) {
    if (ef_blured* r = c_ef_blured(e.x, e.y + e.digy + 60, size, kYellow)) r->type = 1;
}

ef_ani* cone(enemy& e, double p, double xscale, int colour, bool strikes) {
    ef_ani* c = eng::instance_create<ef_ani>(e.x, e.y + e.digy);
    c->sprite_index = sprite_of("bbs_6_atk");
    c->image_angle = p;
    c->image_xscale = xscale;
    c->image_yscale = -slot_v(e, 5) * xscale;
    c->image_blend = colour;
    c->depth = e.depth - 2;
    if (strikes) c->sp_time = 1;
    return c;
}

// A swing that strikes: the blade sweeps toward p and a yellow cone hurts along it.
void strike(enemy& e, double p, double xscale) {
    lord_66_swing(e, p);
    SC_Sound_n(130, 0.8 + eng::cosmetic_rng().random(0.1));
    cone(e, p, xscale, kYellow, true);
}

void weak_point(enemy& e, double mp, double life) {
    lord_kit::weak_point(e, mp, life, 100, 0, -160, 0.2);
}

// The first step of a cast: its MP, phase 1 and its weak point.
bool first_step(enemy& e, int slot, double life) {
    if (!lord_kit::first_step(e, slot)) return false;
    weak_point(e, e.boss_mp_v.num(static_cast<std::size_t>(slot)), life);
    return true;
}

void finish(enemy& e, int slot, double again) {
    lord_kit::finish(e, slot, again);
    set_v(e, 7, 0);
}

void glide(enemy& e, double x, double y) {
    e.x = SC_VS_TO(e.x, x);
    e.y = SC_VS_TO(e.y, y);
}

// ---- slot 1: the thrown blade ------------------------------------------------------------------

void throw_blade(enemy& e) {
    const double sx = e.x, sy = gun_y(e);
    const double a = q_pd(sx, sy, 270);
    const double tx = std::clamp(sx + eng::dcos(a) * 500, 50.0, 670.0);
    const double ty = std::clamp(sy - eng::dsin(a) * 500, 150.0, 900.0);
    const double aim = fx::point_direction(sx, sy, tx, ty);
    SC_Sound_n(177, 1.1);
    set_v(e, 7, 2);
    if (ef_blured* r = c_ef_blured(sx, sy, 0.4, kYellow)) r->type = 1;
    ef_circle* w = c_thrown_blade(sx, sy, tx, ty, aim);
    set_v(e, 0, aim);
    set_v(e, 3, w ? w->id() : -1);
}

// A line of orbs along the chain, launched at the hero one after another from the lord out;
// then the lord is where its blade was.
void chain_line(enemy& e) {
    const double d = run_difficulty();
    ef_circle* w = eng::find<ef_circle>(slot_v(e, 3));
    const double sx = e.x, sy = gun_y(e);
    const double dis = w ? fx::point_distance(sx, sy, w->x, w->y) : 100;
    const double a = slot_v(e, 0);
    c_ef_flash(kYellow, 0.2);
    // A difficulty read back from a damaged run never floods the stage.
    const double want = 5 + 5 * d;
    const int n = want > 0 ? static_cast<int>(std::min(want, 30.0)) : 0;
    // The orbs are laid, not shot: no muzzle, no shot sound, however many there are.
    for (int i = 0; i < n; ++i) {
        const double r = dis * i / n;
        auto* b = eng::instance_create<ob_bu2>(sx + eng::dcos(a) * r, sy - eng::dsin(a) * r);
        b->pp = 1;
        b->type = 91;
        b->sprite_index = s_qq_type(6);
        b->rsp = 0;
        b->direction = a;
        b->image_angle = a;
        b->image_xscale = b->image_yscale = 0.3;
        b->image_blend = kYellow;
        b->atk_add = 3;
        b->atime = 2 + i;
        b->sp_flag = d;
    }
    set_v(e, 1, 3);
    if (w) {
        e.x = w->x;
        e.y = w->y - e.digy - e.guny;
        eng::instance_destroy(*w);
    }
    set_v(e, 7, 0);
}

void flash_cut(enemy& e) {
    double t = e.boss_skill_time.num(1) - global.GAME_SPEED;
    first_step(e, 1, 220);
    if (t > -99) {
        if (every_skipping(t, 20)) {
            SC_Sound_n(140, 0.9 + e.crazy_time / 300);
            charge_ring(e, 0.6);
        }
        e.crazy_time = -t;
    } else {
        e.crazy_time = boss_ctime_set(t, 100, -250);
        if (slot_v(e, 1) == 1) {
            throw_blade(e);
            set_v(e, 1, 2);
        }
        if (t < -120 && slot_v(e, 1) == 2) chain_line(e);
    }
    if (t < -250) {
        finish(e, 1, 300);
        return;
    }
    e.boss_skill_time.set(1, t);
}

// ---- slot 3: the leap -------------------------------------------------------------------------

void void_cut(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(3) - global.GAME_SPEED;
    first_step(e, 3, 220);
    const double strike_at = -180 + 10 * d, end = -200 + 10 * d;
    if (t > -99) {
        if (every_skipping(t, 10)) {
            SC_Sound_n(140, 0.9 + e.crazy_time / 200);
            charge_ring(e, 0.6);
        }
        e.crazy_time = -t;
    } else {
        e.crazy_time = boss_ctime_set(t, 100, end);
        if (slot_v(e, 1) == 1) {
            SC_Sound_n(21, 0.7);
            SC_Sound_n(20, 2);
            e.k_draw_x2 = e.x;
            e.k_draw_y2 = e.y;
            const player* p = eng::first<player>();
            set_v(e, 2, p ? p->x : eng::irand2(100, 620));
            set_v(e, 3, p ? p->y : eng::irand2(100, 1000));
            set_v(e, 1, 2);
        } else if (slot_v(e, 1) == 2) {
            if (eng::Instance* r = c_ef_circle(e.x, e.y + e.digy, 0.6, kTrail)) r->depth = e.depth + 1;
            const double q = std::clamp(-t - 100, 0.0, 100.0) / 100;
            e.x = ease_elastic_out(e.k_draw_x2, slot_v(e, 2), q);
            e.y = ease_elastic_out(e.k_draw_y2, slot_v(e, 3), q);
            if (t < strike_at) {
                set_v(e, 1, 3);
                strike(e, toward_hero(e), 1.3);
            }
        }
    }
    if (t < end) {
        finish(e, 3, 300);
        return;
    }
    e.boss_skill_time.set(3, t);
}

// ---- slot 4: the crescents ----------------------------------------------------------------------

void half_moon(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(4) - global.GAME_SPEED;
    // A fresh latch, so a beat value the last cast ended on still fires this time.
    if (first_step(e, 4, 220)) set_v(e, 3, 0);
    if (t > -99) {
        if (every_skipping(t, 20)) {
            SC_Sound_n(140, 1);
            charge_ring(e, 1);
        }
        glide(e, 360, 750);
        set_v(e, 4, slot_v(e, 4) + (3 - slot_v(e, 4)) * 0.05);
        e.crazy_time = -t;
    } else {
        e.crazy_time = boss_ctime_set(t, 100, -300 - 50 * d);
        if (t > -150 - 50 * d) {
            set_v(e, 7, 1);
            if (every_latched(e, t, 50)) {
                c_ef_blured(e.x, e.y + e.digy, 1, kPink);
                SC_Sound_n(100, 0.3);
                const double x = e.x, y = gun_y(e);
                const bool hero = eng::exists<player>();
                c_crescent(x, y, hero ? q_pd(x, y, 270) + eng::irand2(-30, 30) : 270);
            }
        }
    }
    if (t < -300 - 50 * d) {
        finish(e, 4, 500);
        return;
    }
    e.boss_skill_time.set(4, t);
}

// ---- slot 5: the sword storm --------------------------------------------------------------------

void sword_storm(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(5) - global.GAME_SPEED;
    if (first_step(e, 5, 520 + 100 * d)) {
        set_v(e, 3, 0);
        set_v(e, 7, 1);
        set_v(e, 0, -90 + 80 * slot_v(e, 5));
    }
    if (t > -199) {
        if (every_skipping(t, 20)) {
            SC_Sound_n(140, 1);
            charge_ring(e, 2);
        }
        e.crazy_time = -t / 2;
        glide(e, 360, 500);
    } else {
        e.crazy_time = boss_ctime_set(t, 200, -500 - 100 * d);
        if (t > -400 - 100 * d) {
            if (slot_v(e, 1) == 1) {
                glide(e, 360, 500);
                if (fx::point_distance(e.x, e.y, 360, 500) < 50) set_v(e, 1, 2);
            }
            if (slot_v(e, 1) == 2) {
                const player* p = eng::first<player>();
                if (p && p->y < 980) ac_eneny(0, 57, 6, 0);
                if (every_latched(e, t, 30 - 2 * d)) {
                    fire_e(e, 94);
                    SC_Sound_n(178, 1 + t / 1100);
                    c_ef_blured(e.x, e.y + e.digy + 60, 1, kPink);
                    const double p_dir = e.angle + eng::random_range(-5, 5);
                    e.x += eng::dcos(p_dir) * 5;
                    e.y -= eng::dsin(p_dir) * 5;
                    lord_66_swing(e, p_dir);
                    cone(e, p_dir, 1.3, kPink, false);
                }
            }
        }
    }
    if (t < -500 - 100 * d) {
        ac_eneny(0, 57, 6, 1);
        finish(e, 5, 9999);
        return;
    }
    e.boss_skill_time.set(5, t);
}

// ---- ready ---------------------------------------------------------------------------------------

void ready(enemy& e) {
    e.crazy_time = 0;
    e.x += (360 - e.x) * 0.005;
    e.y += (600 - e.y) * 0.005;
    set_v(e, 4, slot_v(e, 4) + (1 - slot_v(e, 4)) * 0.1);
    // Slot 2 counts down with the rest but only a hurting hit starts it.
    count_down(e, 1, 5, 2);
}

// Its shots leave near the tip of the great blade, not a quarter of it out.
MuzzlePoint muzzle(const enemy& e, double angle) { return gun_muzzle(e, angle, 0.8); }

// The goblin stands at the foot of the stage, its blade held long.
void placed(enemy& e) {
    e.y = 1300;
    e.gunlen = 127;
    eng::GArray& v = e.boss_skill_v;
    v.set(5, 1);
    v.set(7, 2);
    v.set(4, 1);
    v.set(0, 270);
}

// The last bar brings the sword storm.
void life_lost(enemy& e) {
    if (e.big_boss_life <= 0) lord_kit::trigger(e, 5, 1);
}

}  // namespace

void lord_66_swing(enemy& self, double p) {
    const double side = slot_v(self, 5) < 0 ? 1 : -1;
    set_v(self, 5, side);
    set_v(self, 6, 190 + eng::irand(30));
    set_v(self, 0, p - side * slot_v(self, 6) / 2);
    set_v(self, 7, 1);
}

void lord_66_counter(enemy& self) {
    if (self.big_boss != 66 || slot_v(self, 7) == 2 || !(self.boss_pp < 99)) return;
    double t = self.boss_skill_time.num(2) - 20 * run_difficulty();
    if (t < 0) {
        t = 600;
        lord_66_swing(self, toward_hero(self));
        SC_Sound_n(130, 0.8 + eng::cosmetic_rng().random(0.1));
        boss_mp(self, self.boss_mp_v.num(2));
        ac_eneny(0, 57, 3);
        cone(self, toward_hero(self), 1.5, kYellow, true);
    }
    self.boss_skill_time.set(2, t);
}

// How it stands on its encyclopedia page.
void model_pose_66(enemy& e) {
    eng::GArray& v = e.boss_skill_v;
    v.set(0, 270);
    v.set(4, 1);
    v.set(5, 1);
    v.set(7, 1);
}

constexpr LordRecord kRecord66{
    .stage = 400, .mp_base = 100, .mp_v = {0, 10, 1, 5, 30, 30}, .times = {0, 200, 600, 300, 600, 10000},
    .reload_per_d = 0.05, .head = 661, .body = 660, .goal_seconds = {100, 120, 140, 180, 220}, .hp_base = 60,
    .hp_step = 5, .hit_base = 70, .hit_step = 5, .map_digit = 6, .tier = 3, .shot_pattern = 90,
    .colour = eng::rgb(235, 235, 2), .size = 1,
    .fit = {20, 60, 0, FigureFit::Gun::set, 20, FigureFit::Op::add, 35}, .patterns = {{90, 90}, {94, 94}},
    .rid = 6,
    .death = {{25, 26}, 150, 200},
    .remark_portrait = 16, .remarks = {{28, 0}, {29, 1}, {34, 2}, {37, 3}, {41, 4}, {44, 5}},
    .tint_body = 18,
    .info = "地之神殿的剑客"
             "#身手敏捷的地精,刀光一闪便能斩开子弹",
    .entry_line = "一闪之间\n胜负已分", .parting_line = 16,
    .name = "鬼才地精", .skill_names = "一闪/反弹斩/虚无斩/半月斩/千花乱舞",
    .facts = {.score = {.speed = 22925, .arcade = 40000, .base = 13850, .bonus = 18150, .limit = 400},
              .badge = 57, .drop = 37, .proof = 70, .element = 1},
    .map = 6, .model_pose = &model_pose_66
};

const LordScript& lord_script_66() {
    // Slot 2 never casts: it is the counter.
    static const LordScript s{
        .skills = {flash_cut, nullptr, void_cut, half_moon, sword_storm},
        .shield = 3,
        .life_lost = &life_lost,
        .placed = &placed,
        .ready = &ready,
        .aim = &lord_kit::hand_aim,
        .muzzle = &muzzle,
        .hit = &lord_66_counter,
        .scenes = &scenes::goblin,
        .figure = &figures::goblin,
        .record = kRecord66,
    };
    return s;
}

}  // namespace game
