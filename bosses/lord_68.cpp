// Lord 68, the poison serpent of the wind temple. Its head hangs over the arena on a long
// swaying body, drifts after the hero and wanders up and down; it spits a fan of weaving bolts,
// a bouncing orb, rams the floor and sweeps it, and on lost bars rains poison and gathers a
// venom cloud that hunts the hero for the rest of the fight.
#include "bosses/lord_68.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "bosses/lord.h"
#include "bosses/lord_stage.h"
#include "bosses/lord_patterns.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/run_values.h"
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
#include "guns/enemy_fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game {

namespace {

using lord_kit::first_step;
using lord_kit::finish;

using eng::kPi;
constexpr int kGreen = eng::make_colour_rgb(21, 205, 81);
constexpr int kYellow = eng::make_colour_rgb(235, 235, 2);
constexpr int kDark = 1;

// True on the step the clock falls through `mark` (once, whatever the game speed).
bool passes(double t, double mark) { return t <= mark && t + global.GAME_SPEED > mark; }

void ring(const enemy& e, int colour) { c_ef_blured(serpent::mouth_x(e), serpent::mouth_y(e), 1, colour); }

void smoke(double x1, double x2, double y1, double y2, int n) {
    for (int k = 0; k < n; ++k)
        q_ppc(parts()._p_OBJ, eng::random_range(x1, x2), eng::random_range(y1, y2), parts()._p_snake_smoke, 1);
}

// ---- the wind-up every skill shares -------------------------------------------------------------

struct WindUp {
    double band;      // the wind-up lasts while the clock is above this
    double limit, speed;
    double every;     // a glow at every multiple of this
    int colour;
};

// One wind-up step; true while the clock is still in the wind-up.
bool wind_up(enemy& e, double& t, const WindUp& w) {
    if (!(t > w.band)) return false;
    serpent::rise(e, w.limit, w.speed);
    if (every_skipping(t, w.every)) {
        serpent::open_mouth(e);
        SC_Sound_n(33, 2 + e.crazy_time / 100);
        c_ef_glow(serpent::mouth_x(e), serpent::mouth_y(e), 1, w.colour);
    }
    e.crazy_time = -t;
    return true;
}

// The serpent's hit on the hero: a must-hit bite that throws it and, a moment later, a short
// bullet time unless one runs.
void bite(player& p, double rvsp, double rhsp) {
    q_phit(kHeroObject, 30);
    p.rvsp = rvsp;
    if (rhsp != 0) p.rhsp = rhsp;
    p.hsp_at = 100;
    if (eng::Instance* c = c_ef_circle(p.x, p.y, 0.01, eng::c_white)) {
        c->visible = false;
        c->alarms[5] = 3;
    }
}

// ---- slot 1: the fan of weaving bolts -----------------------------------------------------------

void fan(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(1) - global.GAME_SPEED;
    eng::GArray& v = e.boss_skill_v;
    if (first_step(e, 1)) {
        serpent::weak_point(e, 15, 260, 100);
        SC_Sound_n(226, 0.2);
    }
    if (!wind_up(e, t, {-99, 350, 2, 10, kGreen})) {
        e.crazy_time = boss_ctime_set(t, 100, -160);
        if (v.num(1) == 1) {
            ring(e, kGreen);
            q_ps(15);
            SC_Sound_n(226, 0.5);
            const int n = static_cast<int>(std::clamp(2 + d, 1.0, 16.0));
            for (int i = 0; i < n; ++i) {
                std::vector<ob_bu2*> shot = fire_lord_volley(e, 101);
                if (shot.empty()) continue;
                ob_bu2& b = *shot.front();
                const double a = b.direction;
                const double spread = 110.0 * i / n;
                b.direction = b.image_angle = i % 2 == 0 ? a - 40 - spread : a - 40 + spread;
            }
            v.set(1, 2);
        }
    }
    if (t < -160) {
        finish(e, 1, 300);
        v.set(1, 0);
        return;
    }
    e.boss_skill_time.set(1, t);
}

// ---- slot 2: the bouncing orb -------------------------------------------------------------------

void orb(enemy& e) {
    double t = e.boss_skill_time.num(2) - global.GAME_SPEED;
    eng::GArray& v = e.boss_skill_v;
    if (first_step(e, 2)) serpent::weak_point(e, 15, 260, 100);
    if (!wind_up(e, t, {-99, 350, 2, 10, kYellow})) {
        e.crazy_time = boss_ctime_set(t, 100, -160);
        if (v.num(1) == 1) {
            q_ps(15);
            ring(e, kYellow);
            fire_e(e, 102);
            v.set(1, 2);
        }
    }
    if (t < -160) {
        finish(e, 2, 300);
        v.set(1, 0);
        return;
    }
    e.boss_skill_time.set(2, t);
}

// ---- slot 3: the ram ----------------------------------------------------------------------------

// The sweep's curve: a back-in-out whose first half pulls back harder than its second overshoots.
double sweep_curve(double q) {
    constexpr double s1 = 1.70158 * 4.525, s2 = 1.70158 * 2.525;
    const double u = 2 * q;
    if (u < 1) return u * u * ((s1 + 1) * u - s1) / 2;
    const double w = u - 2;
    return (w * w * ((s2 + 1) * w + s2) + 2) / 2;
}

void ram(enemy& e) {
    const double g = global.GAME_SPEED;
    double t = e.boss_skill_time.num(3) - g;
    eng::GArray& v = e.boss_skill_v;
    player* p = eng::first<player>();
    if (first_step(e, 3)) {
        serpent::weak_point(e, 15, 300, 60);
        // The target is taken now, not when the dive begins.
        v.set(3, p ? p->x : eng::irand2(150, 570));
    }
    if (wind_up(e, t, {-59, 350, 5, 5, kDark})) {
        v.set(2, e.y);
    } else {
        e.crazy_time = boss_ctime_set(t, 60, -160);
        if (passes(t, -60)) {
            SC_Sound_n(227, 0.8);
            ring(e, kDark);
        }
        if (t > -100) {
            const double reach = 2 * (-t - 60);
            const double prog = std::clamp(std::min(reach, 100.0) / 100, 0.0, 1.0);
            e.k_draw_x2 += (v.num(3) - e.k_draw_x2) * 0.1 * g;
            const double from = v.num(2);
            e.y = from + (1000 - from) * bounce_out(prog);
            v.set(5, e.y);
            if (v.num(1) == 1) {
                if (reach >= 40) {
                    v.set(1, 2);
                } else if (p && player_col<enemy>() > 0) {
                    v.set(1, 2);
                    bite(*p, -24, 0);
                }
            }
            if (std::floor(t) <= -78 && std::floor(t + g) > -78) {
                q_ps(80);
                SC_Sound_n(124, 0.7);
                smoke(e.x - 100, e.x + 100, 980, 1030, 30);
            }
        } else {
            if (v.num(1) < 3) {
                SC_Sound_n(227, 0.8);
                ring(e, kDark);
                v.set(2, e.k_draw_x2);
                double end = p ? (e.x > p->x ? 100 : 620) : (eng::irand(1) == 0 ? 100 : 620);
                if (e.x > 520) end = 100;
                if (e.x < 200) end = 620;
                v.set(3, end);
                v.set(1, 3);
            }
            const double q = std::clamp(std::min(2 * (-t - 100), 100.0) / 100, 0.0, 1.0);
            const double from = v.num(2), to = v.num(3);
            e.k_draw_x2 = from + (to - from) * sweep_curve(q);
            e.y = 1000;
            v.set(5, 1000);
            if (q > 0 && q < 0.7) {
                q_ps(50);
                smoke(e.x - 40, e.x + 40, 990, 1010, 2);
                if (q > 0.2 && v.num(1) == 3 && p && player_col<enemy>() > 0) {
                    v.set(1, 4);
                    bite(*p, -25, to < 360 ? -40 : 40);
                }
            }
            if (std::floor(t) <= -130 && std::floor(t + g) > -130) {
                q_ps(30);
                SC_Sound_n(124, 0.7);
                if (e.x < 360) smoke(40, 55, 660, 1000, 30);
                else smoke(665, 680, 660, 1000, 30);
            }
        }
    }
    if (t < -160) {
        v.set(5, eng::irand2(500, 800));
        finish(e, 3, 300);
        v.set(1, 0);
        return;
    }
    e.boss_skill_time.set(3, t);
}

// ---- slot 4: the poison rain --------------------------------------------------------------------

void drops(enemy& e) {
    const double d = run_difficulty();
    std::vector<int> ids;
    for (int i = 0; i < 8; ++i) {
        std::vector<ob_bu2*> shot = fire_lord_volley(e, 104);
        if (shot.empty()) continue;
        ob_bu2& b = *shot.front();
        b.x = 50 + eng::irand2(-10, 10) + 620.0 * i / 8;
        b.atime2 = 40 + eng::irand(20);
        ids.push_back(b.id());
    }
    // A few fall late, so the rain never comes down as one wall: each pick is a drop not yet
    // picked that is still waiting above the room.
    for (int k = 0; k < static_cast<int>(6 - d); ++k) {
        std::vector<int> open;
        for (int id : ids) {
            const ob_bu2* b = eng::find<ob_bu2>(id);
            if (b && b->type == 104 && b->y < -50) open.push_back(id);
        }
        if (open.empty()) break;
        const int pick = open[static_cast<std::size_t>(eng::irand(static_cast<double>(open.size() - 1)))];
        eng::find<ob_bu2>(pick)->atime2 = 70 + eng::irand(10);
        ids.erase(std::find(ids.begin(), ids.end(), pick));
    }
}

void rain(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(4) - global.GAME_SPEED;
    eng::GArray& v = e.boss_skill_v;
    if (first_step(e, 4)) {
        serpent::weak_point(e, 20, 400, 100);
        v.set(2, 1);
    }
    if (t > -99) serpent::open_mouth(e);
    if (!wind_up(e, t, {-99, 400, 5, 10, kGreen})) {
        e.crazy_time = boss_ctime_set(t, 100, -450);
        if (t > -200) {
            if (lord_kit::every_latched(e, t, std::max(1.0, 7 - d), 2)) {
                serpent::open_mouth(e);
                SC_Sound_n(226, 1.2);
                SC_Sound_n(228, 0.6 + eng::random(0.2));
                std::vector<ob_bu2*> spit = fire_lord_volley(e, 103);
                if (!spit.empty()) spit.front()->atime2 = -t + 60;
            }
        } else if (v.num(1) == 1) {
            drops(e);
            v.set(1, 2);
        }
    }
    if (t < -450) {
        finish(e, 4, 9999);
        v.set(1, 0);
        return;
    }
    e.boss_skill_time.set(4, t);
}

// ---- slot 5: the venom cloud --------------------------------------------------------------------

// A bolt from the room's border that homes on the mouth and vanishes there.
void gathering_bolt(enemy& e) {
    std::vector<ob_bu2*> shot = fire_lord_volley(e, 101);
    if (shot.empty()) return;
    ob_bu2& b = *shot.front();
    if (eng::irand(1) == 0) {
        b.x = eng::irand2(20, 700);
        b.y = eng::irand(1) == 0 ? -200 : 1200;
    } else {
        b.x = eng::irand(1) == 0 ? 20 : 700;
        b.y = eng::irand2(-200, 1200);
    }
    const double mx = serpent::mouth_x(e), my = serpent::mouth_y(e);
    b.direction = b.image_angle = fx::point_direction(b.x, b.y, mx, my) - 40;
    b.bounce_times = 0;
    b.sp_flag = 1;
    b.tx = mx;
    b.ty = my;
    b.outscreen_delete_flag = 0;
}

void venom(enemy& e) {
    const double d = run_difficulty();
    const double g = global.GAME_SPEED;
    double t = e.boss_skill_time.num(5) - g;
    eng::GArray& v = e.boss_skill_v;
    if (first_step(e, 5)) {
        serpent::weak_point(e, 20, 400, 100);
        SC_Sound_n(226, 0.2);
        v.set(2, 1);
    }
    // It climbs for the whole skill, drawn back to the middle of the arena.
    if (e.y > 350) e.k_draw_x2 += (360 - e.k_draw_x2) * 0.1;
    if (!wind_up(e, t, {-99, 350, 2, 5, kGreen})) {
        serpent::rise(e, 350, 2);
        e.crazy_time = boss_ctime_set(t, 100, -500);
        const double mx = serpent::mouth_x(e), my = serpent::mouth_y(e);
        if (t > -300) {
            if (whole_multiple(t, 5)) {
                serpent::open_mouth(e);
                c_ef_glow(mx, my, 0.4, kGreen);
                if (lord_kit::every_latched(e, t, 5, 2)) {
                    q_ps(2);
                    SC_Sound_n(227, 1.2);
                    gathering_bolt(e);
                }
            }
        } else if (v.num(1) == 1) {
            serpent::open_mouth(e);
            if (t <= -450) {
                v.set(1, 2);
                SC_Sound_n(226, 0.4);
                std::vector<ob_bu2*> cloud = fire_lord_volley(e, 105);
                if (!cloud.empty()) {
                    ob_bu2& c = *cloud.front();
                    c.rsp = 1 + d;
                    c.direction = c.image_angle = q_pd(c.x, c.y, c.direction);
                }
                q_ps(20);
                c_ef_glow(mx, my, 2, kGreen);
                smoke(e.gun_x - 30, e.gun_x + 30, e.gun_y - 30, e.gun_y + 30, 3);
            }
        }
    }
    if (t < -500) {
        finish(e, 5, 9999);
        v.set(1, 0);
        return;
    }
    e.boss_skill_time.set(5, t);
}

// ---- the machine's hooks --------------------------------------------------------------------------

void head(enemy& e) { serpent::head_step(e, e.boss_pp != 3, 20); }

// The last bar brings the venom and the rain soon after; an earlier one the rain, unless it
// waits already.
void life_lost(enemy& e) {
    if (e.big_boss_life <= 0) {
        lord_kit::trigger(e, 5, 1);
        lord_kit::trigger(e, 4, 120, true);
    } else {
        lord_kit::trigger(e, 4, 1, true);
    }
}

// A serpent shrugs poison off.
void shrugs_off(enemy& e) {
    if (e.poison > 0) e.poison = -5;
}

}  // namespace

namespace serpent {

double mouth_x(const enemy& e) { return e.x; }
double mouth_y(const enemy& e) { return e.y + e.digy + 260; }

void open_mouth(enemy& e) { e.boss_skill_v.set(4, 1); }

void head_step(enemy& e, bool chase, double sway) {
    const double g = global.GAME_SPEED;
    eng::GArray& v = e.boss_skill_v;
    // 1. The mouth eases open at once and closes slowly.
    if (v.num(4) == 1) {
        v.set(6, v.num(6) + (1 - v.num(6)) * 0.3);
        if (v.num(6) >= 0.95) v.set(4, 0);
    } else if (v.num(6) > 0) {
        v.set(6, std::max(0.0, v.num(6) - 0.05 * g));
    }
    // 2. The height eases once per step whatever the game speed.
    e.y += (v.num(5) - e.y) * 0.01;
    // 3.
    if (chase) {
        if (const player* p = eng::first<player>()) {
            const double step = 2 * g;
            if (p->x < e.k_draw_x2 && e.k_draw_x2 > 150) e.k_draw_x2 -= std::min(step, e.k_draw_x2 - p->x);
            else if (p->x > e.k_draw_x2 && e.k_draw_x2 < 570) e.k_draw_x2 += std::min(step, p->x - e.k_draw_x2);
        }
    }
    // 4.
    e.x = e.k_draw_x2 + sway * std::sin(e.atime2 / 2);
    v.set(0, e.k_draw_x2 + 160 * std::sin(e.atime2 / 2 + kPi));
    // 5.
    if (v.num(7) < 0) {
        v.set(7, 100 + eng::irand(140));
        v.set(5, eng::irand2(500, 800));
    } else {
        v.set(7, v.num(7) - g);
    }
}

void placed(enemy& e) {
    eng::GArray& v = e.boss_skill_v;
    v.set(10, e.big_boss_life);
    e.y = 1300;
    e.gunlen = 127;
    e.k_draw_x2 = 360;
    v.set(0, 360);
}

void weak_point(enemy& e, double mp, double life, double delay) {
    lord_kit::weak_point(e, mp, life, delay, 0, 60, 0.25);
}

void rise(enemy& e, double limit, double speed) {
    if (!(e.y > limit)) return;
    const double dy = speed * global.GAME_SPEED;
    e.y -= dy;
    e.boss_skill_v.set(5, e.boss_skill_v.num(5) - dy);
}

}  // namespace serpent

// How it stands on its encyclopedia page.
void model_pose_68(enemy& e) {
    e.k_draw_x2 = 360;
    e.boss_skill_v.set(0, 360);
}

constexpr LordRecord kRecord68{
    .stage = 400, .mp_base = 100, .mp_v = {0, 15, 15, 15, 20, 20},
    .times = {0, 200, 300, 400, 90000, 90000, 0}, .slots = 7, .reload_per_d = 0.05, .head_only = true,
    .head = 675, .body = 383, .goal_seconds = {90, 100, 110, 140, 170}, .hp_base = 60, .hp_step = 5,
    .hit_base = 70, .hit_step = 5, .map_digit = 8, .tier = 3, .shot_pattern = 100,
    .colour = eng::rgb(21, 205, 81), .size = 1.5,
    .fit = {130, 150, -280, FigureFit::Gun::set, 290, FigureFit::Op::add, -205}, .patterns = {{100, 105}},
    .rid = 8,
    .death = {{240, 241, 243}, 100, 230},
    .remark_portrait = 18, .remarks = {{18, 28}, {19, 29}, {25, 30}, {45, 31}},
    .tint_body = LordLook::kNone, .tint_head = LordLook::kNone,
    .info = "风之神殿的毒蛇"
             "#盘踞神殿的巨蛇,毒液遍布整个战场"
             "#[$=cc(3)]被子弹击中时会中毒[$=/]",
    .entry_line = "嘶...\n猎物上门了", .parting_line = 18,
    .name = "剧毒蛇头", .skill_names = "蛇形猛毒/反弹剧毒/迅猛打击/剧毒暴雨/终极毒液",
    .facts = {.score = {.speed = 22925, .arcade = 40000, .base = 13850, .bonus = 18150, .limit = 400},
              .badge = 59, .drop = 39, .proof = 70, .element = 3},
    .map = 8, .model_y = 700, .model_pose = &model_pose_68
};

const LordScript& lord_script_68() {
    static const LordScript s{
        .skills = {fan, orb, ram, rain, venom},
        .ring_offset = -180,
        .ring_growth = 0.4,
        .shield = 5,
        .shield_drop = 140,   // over the long body, not the head
        .life_lost = &life_lost,
        .placed = &serpent::placed,
        .shrugs_off = &shrugs_off,
        .before = &head,
        .aim = &lord_kit::hand_aim,
        .scenes = &scenes::serpent,
        .figure = &figures::serpent,
        .record = kRecord68,
    };
    return s;
}

}  // namespace game
