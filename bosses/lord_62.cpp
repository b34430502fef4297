// Lords 62 and 82, the thorn maiden and her dark hidden form. Rooted in the middle of the stage,
// she never walks: hits push her down into the ground, where no shot can reach her, and she
// grows back slowly. Every shot and glow starts at her head; her skills raise traps, guardian
// stalks and rows of thorns out of the floor.
#include <array>
#include <cmath>

#include "achievements/badges.h"
#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/lord_stage.h"
#include "bosses/lord_hazards.h"
#include "bosses/lord_patterns.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "equipment/items.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game {

namespace {

using lord_kit::every_latched;
using lord_kit::finish;
using lord_kit::tick;

constexpr int kGreen = 65280;
constexpr int kPurple = eng::make_colour_rgb(146, 2, 255);
constexpr double kRest = 545, kDepth = 250;

bool dark(const enemy& e) { return e.big_boss == 82; }
int colour(const enemy& e) { return dark(e) ? kPurple : kGreen; }

double head_x(const enemy& e) { return e.x; }
double head_y(const enemy& e) { return e.y + e.digy - 130; }

void head_glow(const enemy& e, double size) { c_ef_glow(head_x(e), head_y(e), size, colour(e)); }

void sink_toward(enemy& e, double target) {
    const double v = e.boss_skill_v.num(0);
    e.boss_skill_v.set(0, v + (target - v) * 0.1 * global.GAME_SPEED);
}

// Table of the weak points' lives per slot, by form.
constexpr double kWeakLife62[] = {0, 250, 250, 250, 450};
constexpr double kWeakLife82[] = {0, 250, 350, 450, 1100};

bool first_step(enemy& e, int slot) {
    if (!lord_kit::first_step(e, slot)) return false;
    e.boss_skill_v.set(2, run_difficulty());
    e.boss_skill_v.set(3, 0);
    if (slot <= 4) {
        const double life = (dark(e) ? kWeakLife82 : kWeakLife62)[slot];
        lord_kit::weak_point(e, e.boss_mp_v.num(slot), life, 100, 0, -50, 0.15);
    }
    return true;
}

// The wind-up every slot but the last opens with; true while it runs.
bool charge(enemy& e, double& t, double pulse, bool sinking) {
    if (!(t > -99)) return false;
    if (every_skipping(t, pulse)) {
        SC_Sound_n(169, 1.3 + e.crazy_time / 100);
        head_glow(e, 0.6);
    }
    e.crazy_time = -t;
    if (sinking) sink_toward(e, 1);
    return true;
}

// The single action after the wind-up; true on the step it happens.
bool once(enemy& e) {
    if (e.boss_skill_v.num(1) != 1) return false;
    e.boss_skill_v.set(1, 2);
    return true;
}

void shock_ring(const enemy& e) { c_ef_circle(e.x, e.y + e.digy, 8, colour(e)); }

void shoot(enemy& e, double pattern, double tag) {
    for (ob_bu2* b : fire_lord_volley(e, pattern))
        if (tag > 0) b->ac_flag = tag;
}

// ---- lord 62 -----------------------------------------------------------------------------------

void thorn_shots(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(1);
    first_step(e, 1);
    if (!charge(e, t, 20, false)) {
        e.crazy_time = boss_ctime_set(t, 100, -300);
        if (t > -220 && every_latched(e, t, 21 - 2 * d)) {
            shoot(e, 71, 0);
            SC_Sound_n(170, 0.8 + eng::random(0.1));
        }
    }
    if (t < -300) return finish(e, 1, 400);
    tick(e, 1, t);
}

void vine_traps(enemy& e, bool hidden) {
    const double d = run_difficulty();
    const double end = hidden ? -300 : -200;
    double t = e.boss_skill_time.num(2);
    first_step(e, 2);
    if (!charge(e, t, 20, false)) {
        e.crazy_time = boss_ctime_set(t, 100, end);
        if (once(e)) {
            q_ps(10);
            head_glow(e, 1);
            SC_Sound_n(168, 0.8 + eng::random(0.1));
            if (hidden) plant_buds_82(d);
            else plant_buds_62(d);
        }
    }
    if (t < end) return finish(e, 2, 400);
    tick(e, 2, t);
}

void guardian_thorns(enemy& e, bool hidden) {
    const double d = run_difficulty();
    const double end = hidden ? -400 : -200;
    double t = e.boss_skill_time.num(3);
    first_step(e, 3);
    if (!charge(e, t, 20, true)) {
        e.crazy_time = boss_ctime_set(t, 100, end);
        if (once(e)) {
            q_ps(10);
            SC_Sound_n(168, 0.6 + eng::random(0.1));
            head_glow(e, 0.6);
            if (hidden) {
                e.boss_skill_v.set(2, 5);
                grow_stalks_82();
            } else {
                grow_stalks_62(d);
            }
        }
    }
    if (t < end) return finish(e, 3, 800);
    tick(e, 3, t);
}

void deadly_bloom(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(4);
    first_step(e, 4);
    if (!charge(e, t, 20, false)) {
        e.crazy_time = boss_ctime_set(t, 100, -500);
        if (once(e)) {
            SC_Sound_n(168, 0.5);
            head_glow(e, 0.6);
            arm_stalks_62(d);
        }
        if (t > -299 && whole_multiple(t, 20)) {
            q_ps(6);
            if (every_latched(e, t, 20)) {
                SC_Sound_n(171, 0.6);
                for (int k = 0; k < d; ++k) shoot(e, 72, 0);
            }
        }
    }
    if (t < -500) return finish(e, 4, 10000);
    tick(e, 4, t);
}

// The finishers' first step and wind-up; true while the wind-up runs.
bool finisher_wind_up(enemy& e, double& t, double length) {
    if (e.boss_skill_v.num(1) == 0) {
        boss_mp(e, 40);
        e.boss_skill_v.set(1, 1);
        e.boss_skill_v.set(2, run_difficulty());
        e.boss_skill_v.set(3, 0);
        e.boss_skill_v.set(4, eng::irand(1) == 0 ? -1 : 1);
    }
    if (!(t > -length)) return false;
    if (every_skipping(t, 20)) {
        SC_Sound_n(169, 1.3 + e.crazy_time / 150);
        head_glow(e, 0.6);
    }
    e.crazy_time = -t / length * 100;
    return true;
}

void wave_beat(enemy& e) {
    SC_Sound_n(168, 0.5);
    head_glow(e, 1);
    shock_ring(e);
    q_ps(6);
}

void strangling_thorns(enemy& e) {
    const double d = run_difficulty();
    eng::GArray& v = e.boss_skill_v;
    double t = e.boss_skill_time.num(5);
    if (!finisher_wind_up(e, t, 239)) {
        e.crazy_time = boss_ctime_set(t, 240, -900);
        if (t > -601 && every_latched(e, t, 120)) {
            wave_beat(e);
            thorn_row_62(v.num(4) == 1, d);
            v.set(4, -v.num(4));
        }
        if (t < -750 && v.num(1) == 1) {
            SC_Sound_n(168, 0.5);
            head_glow(e, 0.6);
            q_ps(6);
            thorn_close_62(d);
            v.set(1, 2);
        }
    }
    if (t < -900) return finish(e, 5, 9999);
    tick(e, 5, t);
}

// ---- lord 82 -----------------------------------------------------------------------------------

void beguiling_thorns(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(1);
    first_step(e, 1);
    if (!charge(e, t, 10, false)) {
        e.crazy_time = boss_ctime_set(t, 100, -300);
        if (t > -200 && every_latched(e, t, 20 - 2 * d)) {
            const double r = q_pd(head_x(e), head_y(e), 270);
            for (int i = 0; i < d; ++i) {
                for (ob_bu2* b : fire_lord_volley(e, 211)) {
                    b->direction = r + 14 * i - 7 * d;
                    b->image_angle = b->direction;
                    b->ac_flag = 211;
                }
            }
            SC_Sound_n(170, 0.8 + eng::random(0.1));
        }
    }
    if (t < -300) return finish(e, 1, 400);
    tick(e, 1, t);
}

void flying_everywhere(enemy& e) {
    double t = e.boss_skill_time.num(4);
    first_step(e, 4);
    if (!charge(e, t, 20, true)) {
        e.crazy_time = boss_ctime_set(t, 100, -900);
        // Deep in the ground for the whole snowfall: nothing can touch her.
        sink_toward(e, 1);
        e.boss_wudi = 5;
        if (once(e)) {
            e.mask_index = sprite_of("spr_mask3");
            e.boss_skill_v.set(2, 5);
            SC_Sound_n(168, 0.5);
            head_glow(e, 0.6);
        }
        if (t > -340 && whole_multiple(t, 20)) {
            q_ps(6);
            if (every_latched(e, t, 20)) {
                SC_Sound_n(171, 0.6);
                for (int k = 0; k < e.boss_skill_v.num(2); ++k) shoot(e, 213, 213);
            }
        }
    }
    if (t < -900) {
        e.mask_index = sprite_of("spr_mask2");
        return finish(e, 4, 1000);
    }
    tick(e, 4, t);
}

void thorn_waves(enemy& e) {
    const double d = run_difficulty();
    eng::GArray& v = e.boss_skill_v;
    const double P = 150 - 10 * d, E1 = -801 - 2 * d * P, E2 = -1000 - 2 * d * P;
    double t = e.boss_skill_time.num(5);
    if (!finisher_wind_up(e, t, 201)) {
        e.crazy_time = boss_ctime_set(t, 200, -1000 - 200 * d);
        if (t > E1) {
            if (once(e)) {
                SC_Sound_n(168, 0.5);
                head_glow(e, 0.6);
                q_ps(6);
                thorn_walls_82();
            } else if (t < -300 && every_latched(e, t, P)) {
                // thorn_wave_82 drops the curtain of twelve from the top as it raises the wave.
                wave_beat(e);
                thorn_wave_82(v.num(4) == 1, d, &e);
                v.set(4, -v.num(4));
            }
        }
    }
    if (t < E2) {
        ac_eneny(0, 63, 6, 1);
        return finish(e, 5, 9999);
    }
    tick(e, 5, t);
}

// ---- the frame -----------------------------------------------------------------------------------

void over(enemy& e) {
    e.mask_index = sprite_of("spr_mask2");
    lord_kit::skill_over(e);
}

// After the state branch, every step: she wears off her sinking, and while too little of her
// is above ground nothing can hurt her.
void sink_step(enemy& e) {
    // An exhausted maiden surfaces fast so the hero can punish her.
    if (e.boss_pp == 99) sink_toward(e, 0);
    double v = e.boss_skill_v.num(0);
    v = v > 0 ? std::max(0.0, v - 0.002 * global.GAME_SPEED) : 0;
    e.boss_skill_v.set(0, v);
    const double B = kDepth * v;
    e.y += (kRest + B - e.y) * 0.1;
    e.mask_ys += (kDepth - B - e.mask_ys) * 0.1;
    e.image_yscale = e.mask_ys / 10;
    if (e.mask_ys < 60) e.boss_wudi = 3;
}

// Every landed hit pushes her down a little; the maiden marks the hit that sinks her fully.
void pushed_down(enemy& e) {
    double v = e.boss_skill_v.num(0) + run_difficulty() / 20;
    if (v > 1) {
        v = 1;
        ac_eneny(0, 53, 1);
    }
    e.boss_skill_v.set(0, v);
}
// The dark form sinks more slowly.
void pushed_down_dark(enemy& e) { e.boss_skill_v.set(0, std::min(1.0, e.boss_skill_v.num(0) + run_difficulty() / 50)); }

// She grows out of the middle of the floor.
void placed(enemy& e) {
    e.x = 360;
    e.y = 1000;
    e.local_y = e.y;
}

// The last bar brings her finisher; an earlier one her fourth skill and her traps, unless
// they are waiting already.
void life_lost(enemy& e) {
    if (e.big_boss_life <= 0) {
        lord_kit::trigger(e, 5, 1);
    } else {
        lord_kit::trigger(e, 4, 1, true);
        lord_kit::trigger(e, 2, 10, true);
    }
}

// A plant shrugs poison off.
void shrugs_off(enemy& e) {
    if (e.poison > 0) e.poison = -5;
}

// The two forms differ in their skills and how far a hit sinks them; the dark form's traps and
// guards are its own.
LordScript make(const std::array<void (*)(enemy&), 5>& skills, void (*hit)(enemy&), const LordScenes& scenes,
                const LordFigure& figure, const LordRecord& record) {
    return {.skills = {skills[0], skills[1], skills[2], skills[3], skills[4]},
            .ring_offset = 100,
            .ring_growth = 0.3,
            .shield = 4,
            .over = &over,
            .every_step = &sink_step,
            .life_lost = &life_lost,
            .placed = &placed,
            .shrugs_off = &shrugs_off,
            .hit = hit,
            .scenes = &scenes,
            .figure = &figure,
            .record = record};
}

}  // namespace

// How it stands on its encyclopedia page.
void model_pose_62(enemy& e) {
    e.nx = 1;
    e.ex_y = 0;
}

constexpr LordRecord kRecord62{
    .stage = 200, .mp_base = 100, .mp_v = {0, 20, 20, 30, 30, 40}, .times = {0, 200, 250, 800, 10000, 10000},
    .reload_per_d = 0.05, .head_only = true, .head = 619, .body = 620,
    .goal_seconds = {80, 100, 120, 140, 160}, .hp_base = 30, .hp_step = 10, .hit_base = 60, .hit_step = 5,
    .map_digit = 2, .tier = 1, .shot_pattern = 70, .colour = eng::rgb(102, 166, 46),
    .fit = {0, 0, 50, FigureFit::Gun::set, -150, FigureFit::Op::set, 110}, .narrow_mask = true,
    .patterns = {{70, 72}}, .rid = 2, .hovers = false,
    .death = {{}, -1, 190},
    .tint_share = 0.1, .lock_below = true,
    .info = "荆棘丘陵的女王"
             "#操纵藤蔓与尖刺的藤女,守护藤蔓会替她挡下子弹"
             "#[$=cc(6)]携带特殊的宝物时,她会以另一种形态出现[$=/]",
    .entry_line = "荆棘会\n缠住你的脚步", .parting_line = 12,
    .name = "荆棘藤女", .skill_names = "连环尖刺/藤蔓陷阱/守护藤蔓/致命绽放/绞杀荆棘",
    .facts = {.score = {.speed = 10925, .arcade = 10000, .base = 5850, .bonus = 10150, .limit = 200},
              .badge = 53, .drop = 32, .proof = 68},
    .map = 2, .model_y = 550, .model_pose = &model_pose_62
};

const LordScript& lord_script_62() {
    static const LordScript s = make({thorn_shots, [](enemy& e) { vine_traps(e, false); },
                                      [](enemy& e) { guardian_thorns(e, false); }, deadly_bloom, strangling_thorns},
                                     &pushed_down, scenes::plant, figures::maiden, kRecord62);
    return s;
}

// A hidden form: it takes its map while the treasures that wake it are held.
bool takes_map_82() { return s_item_have(50) > 0; }

constexpr LordRecord kRecord82{
    .stage = 200, .mp_base = 100, .mp_v = {0, 15, 15, 20, 20, 40}, .times = {0, 200, 250, 800, 10000, 10000},
    .reload_per_d = 0.05, .head_only = true, .head = 619, .body = 620,
    .goal_seconds = {100, 120, 140, 190, 240}, .map_digit = 2, .hidden_digit = 2, .tier = 3,
    .shot_pattern = 210, .colour = eng::rgb(146, 2, 255),
    .fit = {0, 0, 50, FigureFit::Gun::set, -150, FigureFit::Op::set, 110}, .narrow_mask = true,
    .patterns = {{210, 214}}, .rid = 14, .hovers = false,
    .death = {{}, -1, 190},
    .tint_share = 0.1, .lock_below = true,
    .info = "被黑暗侵蚀的藤女"
             "#异化的藤蔓漫天飞舞,荆棘化作浪涛",
    .entry_line = "$1黑暗的花朵\n正在盛开", .parting_line = 37,
    .name = "暗黑藤女", .skill_names = "迷惑尖刺/喷射花蕾/异化藤蔓/漫天飞舞/荆涛棘浪",
    .facts = {.score = {.arcade = 40000, .base = 13850, .bonus = 10150, .limit = 200},
              .badge = 63, .drop = 82, .proof = 68},
    .map = 2, .takes_map = &takes_map_82, .form = 1
};

const LordScript& lord_script_82() {
    static const LordScript s = make({beguiling_thorns, [](enemy& e) { vine_traps(e, true); },
                                      [](enemy& e) { guardian_thorns(e, true); }, flying_everywhere, thorn_waves},
                                     &pushed_down_dark, scenes::dark_plant, figures::dark_maiden, kRecord82);
    return s;
}

}  // namespace game
