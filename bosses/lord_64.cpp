// Lord 64, the volcano princess. Every shot leaves its mouth high above the body; the body
// drifts slowly after the hero and keeps to the lava's edge. Its dive takes it under the lava,
// which drains while vents open in rows on the sinking surface.
#include "bosses/lord_64.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/lord_stage.h"
#include "bosses/lord_hazards_magma.h"
#include "bosses/lord_patterns.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "effects/floor_strips.h"
#include "effects/fx_util.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game {

namespace {

using lord_kit::every_latched;
using lord_kit::first_step;
using lord_kit::finish;

constexpr int kFlame = eng::make_colour_rgb(255, 95, 90);
constexpr int kDark = eng::make_colour_rgb(64, 64, 64);

// Where the dive's rows of vents stop: the lava never drains past this line.
constexpr double kDrained = 1260;
constexpr double kDiveEnd = -2000;

struct Point {
    double x, y;
};
Point mouth(const enemy& e) { return {e.x, e.y + e.digy - 220}; }
// Where the aim of every shot is taken from.
Point aim_from(const enemy& e) { return {e.x, e.y + e.digy - 240}; }

void weak_point(enemy& e, double life) {
    lord_kit::weak_point(e, 15, life, 100, 0, -250, 0.1);
}

// A red ring gathering in at the mouth.
void charge_ring(const enemy& e, double s) {
    const Point m = mouth(e);
    if (ef_blured* r = c_ef_blured(m.x, m.y, s, kFlame)) r->type = 1;
}

void shock_ring(const enemy& e, double s, int colour) {
    const Point m = mouth(e);
    if (eng::Instance* r = c_ef_circle(m.x, m.y, s, colour)) {
        r->sprite_index = sprite_of("spr_shut");
        r->image_angle = eng::cosmetic_rng().random(360);
    }
}

double hero_direction(const enemy& e) {
    const player* p = eng::first<player>();
    const Point a = aim_from(e);
    return p ? fx::point_direction(a.x, a.y, p->x, p->y - 30) : 90;
}

// Fires one pattern; `turn` is added to the aim of each bullet it makes.
void shoot(enemy& e, double pattern, double turn = 0) {
    for (ob_bu2* b : fire_lord_volley(e, pattern)) {
        if (turn != 0) {
            b->direction += turn;
            b->image_angle = b->direction;
        }
    }
}

// The wind-up of slots 1 to 3: beats of a gathering ring, the bar filling as the clock runs.
void wind_up(enemy& e, double& t, double ring) {
    if (every_skipping(t, 20)) {
        SC_Sound_n(158, 0.9 + e.crazy_time / 100);
        charge_ring(e, ring);
    }
    e.crazy_time = -t;
}

// ---- slots 1 to 3: fireballs ------------------------------------------------------------------

void chain_fireballs(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(1) - global.GAME_SPEED;
    if (first_step(e, 1)) {
        e.boss_skill_v.set(3, 0);
        weak_point(e, 300);
    }
    if (t > -99) {
        wind_up(e, t, 0.6);
    } else {
        e.crazy_time = boss_ctime_set(t, 100, -210 - 30 * d);
        if (t > -150 - 30 * d && every_latched(e, t, 30 - 2 * d)) {
            q_ps(6);
            shoot(e, 81);
            SC_Sound_n(157, 1.1);
        }
    }
    if (t < -210 - 30 * d) return finish(e, 1, 300);
    e.boss_skill_time.set(1, t);
}

void triple_fireballs(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(2) - global.GAME_SPEED;
    if (first_step(e, 2)) {
        e.boss_skill_v.set(3, 0);
        weak_point(e, 300);
    }
    if (t > -99) {
        wind_up(e, t, 0.6);
    } else {
        e.crazy_time = boss_ctime_set(t, 100, -200 - 30 * d);
        if (t > -121 - 30 * d && every_latched(e, t, 50)) {
            SC_Sound_n(157, 0.7 + eng::random(0.1));
            q_ps(6);
            shoot(e, 81);
            shoot(e, 81, -(60 - eng::random(10)));
            shoot(e, 81, 60 + eng::random(10));
        }
    }
    if (t < -200 - 30 * d) return finish(e, 2, 350);
    e.boss_skill_time.set(2, t);
}

void meteor(enemy& e) {
    double t = e.boss_skill_time.num(3) - global.GAME_SPEED;
    if (first_step(e, 3)) {
        e.boss_skill_v.set(3, 1);
        weak_point(e, 360);
    }
    if (t > -99) {
        wind_up(e, t, 0.8);
    } else {
        e.crazy_time = boss_ctime_set(t, 100, -250);
        if (e.boss_skill_v.num(1) == 1) {
            e.boss_skill_v.set(1, 2);
            shock_ring(e, 10, kDark);
            q_ps(16);
            shoot(e, 82);
            SC_Sound_n(156, 0.9);
        }
    }
    if (t < -250) return finish(e, 3, 400);
    e.boss_skill_time.set(3, t);
}

// ---- slot 4: the dive ------------------------------------------------------------------------

double ease_in_back(double a, double b, double p) {
    const double s = 1.70158;
    return a + (b - a) * p * p * ((s + 1) * p - s);
}

void lower_lava(bgs* lava) {
    if (lava) lava->ys += 500;
}

void dive(enemy& e) {
    const double d = run_difficulty();
    eng::GArray& v = e.boss_skill_v;
    e.crazy_time = 100;
    // Deep in its last third of health it cannot be hurt until the dive is over.
    if (e.hp <= e.hpmax / 3) e.boss_wudi = 10;
    bgs* lava = find_lava();
    const int stage = eng::to_int(v.num(5));
    if (stage == 0) {
        boss_mp(e, e.boss_mp_v.num(4));
        v.set(1, 1);
        v.set(4, 1220);
        v.set(6, 950);
        v.set(3, 0);
        SC_Sound_n(163, 0.3);
        v.set(5, 1);
        return;
    }
    if (stage == 1) {
        e.y += 5;
        if (e.y < 1056) return;
        e.y = 1060;
        v.set(5, 2);
        if (lava) {
            v.set(4, lava->y);
            v.set(6, lava->y);
            if (lava->y < 1000) ac_eneny(0, 55, 3);
            // The burning line goes to the bottom; only the surface drawn recedes.
            lower_lava(lava);
        }
        return;
    }
    double t = e.boss_skill_time.num(4) - global.GAME_SPEED;
    if (stage == 2) {
        e.y = ease_in_back(1060, 1900, std::min(-t, 100.0) / 100);
        if (every_latched(e, t, 100 - 10 * d)) {
            const double line = v.num(4) + 25;
            v.set(4, line);
            for (int k = 0; k < d; ++k) c_magma_vent(eng::irand2(40, 680), line);
        }
        v.set(6, v.num(6) + (v.num(4) - v.num(6)) * 0.1);
        if (lava) {
            lava->y = v.num(6);
            if (v.num(6) >= kDrained) t = kDiveEnd - 1;
        }
        if (t < -100 && (v.num(4) >= kDrained || v.num(6) >= kDrained)) t = kDiveEnd - 1;
        if (t <= kDiveEnd) {
            v.set(5, 3);
            lower_lava(lava);
        }
        e.boss_skill_time.set(4, t);
        return;
    }
    e.y = ease_out_back(1900, 1030, std::min(-(t - kDiveEnd) / 2, 100.0) / 100);
    if (t < kDiveEnd - 200) {
        finish(e, 4, 10000);
        v.set(5, 0);
        v.set(1, 0);
        return;
    }
    e.boss_skill_time.set(4, t);
}

// ---- slot 5: the breath ----------------------------------------------------------------------

double turn_toward(double from, double to, double most) {
    double diff = std::fmod(to - from + 540.0, 360.0) - 180;
    diff = std::clamp(diff, -most, most);
    return from + diff;
}

void breath(enemy& e) {
    const double d = run_difficulty();
    eng::GArray& v = e.boss_skill_v;
    double t = e.boss_skill_time.num(5) - global.GAME_SPEED;
    if (first_step(e, 5)) v.set(4, 1);
    const bool hero = eng::first<player>() != nullptr;
    if (t > -200) {
        if (every_skipping(t, 20)) {
            SC_Sound_n(158, 0.9);
            charge_ring(e, 1);
            if (hero) v.set(4, hero_direction(e));
        }
        e.crazy_time = -t / 2;
    } else {
        e.crazy_time = boss_ctime_set(t, 200, -1000 - 30 * d);
        if (t > -800 - 200 * d) {
            // The aim trails the hero by a degree a step, whatever the game speed.
            if (hero) v.set(4, turn_toward(v.num(4), hero_direction(e), 1));
            if (every_latched(e, t, 5)) {
                SC_Sound_n(157, 0.7 + eng::random(0.3));
                q_ps(6);
                std::vector<ob_bu2*> made = fire_lord_volley(e, 83);
                for (ob_bu2* b : made) {
                    b->direction = v.num(4);
                    b->image_angle = b->direction;
                }
            }
        } else if (t < -1000 - 30 * d) {
            return finish(e, 5, 9999);
        }
    }
    e.boss_skill_time.set(5, t);
}

// ---- the frame around the slots ---------------------------------------------------------------

void settle(enemy& e) {
    e.depth = 1350;
    e.digy = -30;
    lord_kit::skill_over(e);
}

// After the state branch: the eye the drawing reads, and the slow drift toward the hero.
void every_step(enemy& e) {
    eng::GArray& v = e.boss_skill_v;
    const double state = e.boss_pp;
    const bool casting = state >= 1 && state <= 5;
    const double eye = casting ? 35 : state == 99 ? -20 : 0;
    v.set(0, v.num(0) + (eye - v.num(0)) * 0.1);
    if (state == 4 || state == 99) return;
    if (const player* p = eng::first<player>()) e.x += (p->x - e.x) * 0.001;
    e.y += (935 - e.y) * 0.05;
}

// It aims from above its mouth and fires from the mouth, high over the body.
double aim(const enemy& e, double chest_x, double chest_y) {
    return fx::point_direction(e.x, e.y + e.digy - 240, chest_x, chest_y);
}
MuzzlePoint muzzle(const enemy& e, double) { return {e.x, e.y + e.digy - 220}; }

// The giant rises out of the lava below the stage.
void placed(enemy& e) {
    e.x = 360;
    e.y = 1700;
    e.local_y = e.y;
}

// A lost bar brings the dive unless it waits already; the last one also the breath, soon.
void life_lost(enemy& e) {
    if (e.big_boss_life <= 0) lord_kit::trigger(e, 5, 100);
    lord_kit::trigger(e, 4, 1, true);
}

// A fire giant does not burn.
void shrugs_off(enemy& e) { e.ffire = 0; }

}  // namespace

constexpr LordRecord kRecord64{
    .stage = 300, .mp_base = 100, .mp_v = {0, 15, 15, 15, 5, 40}, .times = {0, 200, 250, 300, 10000, 10000},
    .reload_per_d = 0.05, .head_only = true, .head = 643, .body = 642,
    .goal_seconds = {100, 130, 160, 230, 260}, .hp_base = 50, .hp_step = 5, .hit_base = 65, .hit_step = 5,
    .map_digit = 4, .tier = 2, .shot_pattern = 80, .colour = eng::rgb(162, 45, 45),
    .fit = {0, 0, 540, FigureFit::Gun::set, -240, FigureFit::Op::set, -30}, .mask_xs = 4, .mask_ys = 7,
    .patterns = {{80, 83}}, .rid = 4,
    .death = {{21}, 100, 250},
    .tint_body = 18,
    .info = "赤炎火山的公主"
             "#驾驭火球与岩浆的公主,愤怒时会喷出狂暴的吐息"
             "#[$=cc(3)]被子弹击中时会燃烧[$=/]",
    .entry_line = "$5熔岩\n是我的王座", .parting_line = 14,
    .name = "赤炎公主", .skill_names = "连环火球/多重火球/巨型火球/岩浆迸发/狂怒吐息",
    .facts = {.score = {.speed = 16175, .arcade = 20000, .base = 8350, .bonus = 15650, .limit = 300},
              .badge = 55, .drop = 35, .proof = 69},
    .map = 4, .model_y = 1000
};

const LordScript& lord_script_64() {
    static const LordScript s{
        .skills = {chain_fireballs, triple_fireballs, meteor, dive, breath},
        .ring_offset = -10,
        .shield = 1,
        .over = &settle,
        .every_step = &every_step,
        .life_lost = &life_lost,
        .placed = &placed,
        .shrugs_off = &shrugs_off,
        .aim = &aim,
        .muzzle = &muzzle,
        .scenes = &scenes::fire,
        .figure = &figures::giant,
        .record = kRecord64,
    };
    return s;
}

}  // namespace game
