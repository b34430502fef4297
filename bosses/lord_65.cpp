// Lord 65, the alien legion. It flies from waypoint to waypoint on an overshooting curve, resting
// between legs less and less as its power charges add up. Its armour form picks the pattern of
// every shot; each lost life brings the next form, and its finisher parades all the forms it
// has worn, flying legs that mostly end off the screen.
#include "bosses/lord_65.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/lord_stage.h"
#include "bosses/lord_patterns.h"
#include "bosses/roster.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "guns/enemy_fire.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/ef_ani.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/system.h"

namespace game {

namespace {

using lord_kit::every_latched;
using lord_kit::first_step;
using lord_kit::finish;

constexpr int kWhite = eng::c_white;
constexpr int kDark = eng::make_colour_rgb(64, 64, 64);

double form_of(const enemy& e) { return std::clamp(std::floor(e.boss_skill_v.num(0)), 0.0, 5.0); }
double pattern_of(const enemy& e) { return 84 + form_of(e); }

const char* const kFormWords[] = {"夺取", "异常", "多重", "能量", "极速", "即死"};

void weak_point(enemy& e, double mp, double life) {
    lord_kit::weak_point(e, mp, life, 100, 0, -130, 0.2);
}

void charge_ring(const enemy& e, double s, double colour, double dy = 60) {
    if (ef_blured* r = c_ef_blured(e.x, e.y + e.digy + dy, s, colour)) r->type = 1;
}

void change_picture(const enemy& e, double colour, double hold) {
    auto* a = eng::instance_create<ef_ani>(e.x, e.y);
    a->sprite_index = sprite_of("bbs_5_change");
    a->image_blend = colour;
    a->image_xscale = a->image_yscale = 2.5;
    a->myid = e.id();
    a->sp_time = hold;
    a->depth = e.depth - 1;
}

// One shot of the current form; `scale_up` widens each bullet, `turn` is added to its aim.
void shoot(enemy& e, double tag, double scale_up = 0, double turn = 0) {
    for (ob_bu2* b : fire_lord_volley(e, pattern_of(e))) {
        if (tag > 0) b->ac_flag = tag;
        if (scale_up != 0) {
            b->image_xscale += scale_up;
            b->image_yscale += scale_up;
        }
        if (turn != 0) {
            b->direction += turn;
            b->image_angle = b->direction;
        }
    }
}

void wind_up(enemy& e, double& t, double ring, double colour, double dy = 60) {
    if (every_skipping(t, 20)) {
        SC_Sound_n(176, 0.9 + e.crazy_time / 100);
        charge_ring(e, ring, colour, dy);
    }
    e.crazy_time = -t;
}

// ---- slots 1 and 2: volleys ----------------------------------------------------------------

void enhanced_volley(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(1) - global.GAME_SPEED;
    if (first_step(e, 1)) {
        e.boss_skill_v.set(3, 0);
        weak_point(e, 10, 200);
    }
    if (t > -99) {
        wind_up(e, t, 0.8, e.cc);
    } else {
        e.crazy_time = boss_ctime_set(t, 100, -200 - 30 * d);
        if (t > -110 - 30 * d && every_latched(e, t, 30)) {
            shoot(e, 3, 0.1 * d);
            shoot(e, 3, 0, -(30 - eng::random(30)));
            shoot(e, 3, 0, 30 - eng::random(30));
        }
    }
    if (t < -200 - 30 * d) return finish(e, 1, 300);
    e.boss_skill_time.set(1, t);
}

void rapid_fire(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(2) - global.GAME_SPEED;
    if (first_step(e, 2)) {
        e.boss_skill_v.set(3, 0);
        weak_point(e, 10, 200);
    }
    if (t > -99) {
        wind_up(e, t, 0.5, e.cc);
    } else {
        e.crazy_time = boss_ctime_set(t, 100, -200 - 30 * d);
        if (t > -110 - 15 * d && every_latched(e, t, 11 - d)) shoot(e, 4);
    }
    if (t < -200 - 20 * d) return finish(e, 2, 300);
    e.boss_skill_time.set(2, t);
}

// ---- slot 3: the power charge ------------------------------------------------------------------

void power_charge(enemy& e) {
    const double d = run_difficulty();
    double t = e.boss_skill_time.num(3) - global.GAME_SPEED;
    if (e.boss_skill_v.num(1) == 0) {
        e.boss_skill_v.set(1, 1);
        e.boss_skill_v.set(3, 0);
        weak_point(e, 30, 300);
    }
    if (t > -99) {
        wind_up(e, t, 1, e.cc);
        e.boss_skill_time.set(3, t);
        return;
    }
    // The charge tops the pool up to 100 at most, whatever rebirths made of its capacity.
    if (e.gunnum < 100) e.gunnum = std::min(100.0, e.gunnum + 20 * d);
    q_ppc(parts()._p_OBJ, e.x, e.y + e.digy, parts()._p_bs_1_power, 100 + eng::irand(35));
    SC_Sound_n(175, 0.9);
    c_ef_blured(e.x, e.y + e.digy, 0.6, e.cc);
    e.boss_skill_v.set(2, e.boss_skill_v.num(2) + 0.2);
    finish(e, 3, 1000);
}

// ---- slot 4: the form change ------------------------------------------------------------------

double next_form(const enemy& e) { return std::clamp(run_difficulty() - e.big_boss_life, 0.0, 5.0); }

void form_change(enemy& e) {
    e.boss_wudi = 10;
    double t = e.boss_skill_time.num(4) - global.GAME_SPEED;
    if (first_step(e, 4)) {
        const double f = next_form(e);
        change_picture(e, f == 5 ? kDark : s_get_color(f + 1), 100);
    }
    if (t > -99) {
        wind_up(e, t, 0.6, kWhite, 0);
        e.boss_skill_time.set(4, t);
        return;
    }
    SC_Sound_n(174, 0.4);
    const double f = next_form(e);
    e.boss_skill_v.set(0, f);
    e.cc = legion_form_colour(f);
    if (system* s = eng::first<system>()) {
        s->bosstxt = s_get_str(5, 65) + "|" + kFormWords[eng::to_int(f)];
        s->hpcc = e.cc;
    }
    boss_event(e.hp, e.cc);
    c_ef_blured(e.x, e.y + e.digy, 0.6, e.cc);
    finish(e, 4, 10000);
}

// ---- slot 5: the parade of forms --------------------------------------------------------------

struct Waypoint {
    double x, y;
};
constexpr Waypoint kParade[] = {{800, 300}, {-100, 800}, {360, -400}, {800, 800}, {-100, 400}};

void start_leg(enemy& e, double x, double y) {
    e.safes.set(0, e.x);
    e.safes.set(1, e.y);
    e.k_draw_x2 = x;
    e.k_draw_y2 = y;
    e.boss_skill_v.set(5, 0);
}

void place_on_leg(enemy& e) {
    const double p = std::clamp(e.boss_skill_v.num(5), 0.0, 100.0) / 100;
    e.x = ease_in_out_back(e.safes.num(0), e.k_draw_x2, p);
    e.y = ease_in_out_back(e.safes.num(1), e.k_draw_y2, p);
}

void parade(enemy& e) {
    const double d = run_difficulty();
    eng::GArray& v = e.boss_skill_v;
    double t = e.boss_skill_time.num(5);
    if (first_step(e, 5)) {
        v.set(3, 0);
        e.safes.set(2, -1);
        start_leg(e, 150, 300);
        change_picture(e, s_get_color(1), 200);
    }
    v.set(5, v.num(5) + global.GAME_SPEED);
    if (t > -199) {
        t -= global.GAME_SPEED;
        if (every_skipping(t, 20)) {
            SC_Sound_n(176, 0.9 + e.crazy_time / 100);
            charge_ring(e, 1, kWhite);
        }
        e.crazy_time = -t / 2;
        e.boss_skill_time.set(5, t);
    } else {
        double leg = e.safes.num(2);
        if (leg < d) {
            if (v.num(5) > 110) {
                leg += 1;
                e.safes.set(2, leg);
                v.set(0, std::min(leg, 5.0));
                const Waypoint& w = kParade[std::clamp(eng::to_int(leg), 0, 4)];
                start_leg(e, w.x, w.y);
            } else if (every_latched(e, v.num(5), 10)) {
                shoot(e, 0);   // the parade's shots carry no badge tag
            }
        }
        if (leg >= d) {
            finish(e, 5, 9999);
            v.set(0, std::min(d, 5.0));
            start_leg(e, 360, 500);
        }
    }
    place_on_leg(e);
}

// Once the exhausted pool is full again a white ring marks the end of the weak spell.
void refilled(enemy& e) { c_ef_blured(e.x, e.y, 0.6, kWhite); }

// Its shots leave from under the armour's centre.
MuzzlePoint muzzle(const enemy& e, double) { return {e.x, e.y + e.digy + 80}; }

// The legion hovers at its stair, its first leg of flight well along.
void placed(enemy& e) {
    e.local_y = e.y - 22;
    e.boss_skill_v.set(5, 400);
}

// A lost bar brings a change of form unless one waits already; the last one also the parade,
// soon.
void life_lost(enemy& e) {
    if (e.big_boss_life <= 0) lord_kit::trigger(e, 5, 100);
    lord_kit::trigger(e, 4, 1, true);
}

// Armour does not freeze.
void shrugs_off(enemy& e) { e.freeze = 0; }

}  // namespace

double legion_form_colour(double form) {
    const int f = std::clamp(static_cast<int>(std::floor(form)), 0, 5);
    if (f == 0) return s_getBossColor(65);
    if (f == 5) return kDark;
    return s_get_color(f + 1);
}

void legion_flight(enemy& e) {
    if (e.boss_pp == 5) return;
    eng::GArray& v = e.boss_skill_v;
    const double up = v.num(2);
    const double rest_until = std::max(100.0, 200 - 100 * up);
    if (v.num(5) > rest_until) {
        // Only a ready lord sets off again; a casting or tired one waits on its waypoint.
        if (e.boss_pp < 0) start_leg(e, eng::irand2(150, 570), eng::irand2(300, 920));
    } else {
        v.set(5, v.num(5) + global.GAME_SPEED * (0.1 + up));
    }
    place_on_leg(e);
}

constexpr LordRecord kRecord65{
    .stage = 300, .mp_base = 100, .mp_v = {0, 10, 10, 0, 0, 40}, .times = {0, 200, 300, 1000, 10000, 10000},
    .reload_per_d = 0.05, .head = 653, .body = 657, .goal_seconds = {100, 130, 150, 190, 240}, .hp_base = 50,
    .hp_step = 5, .hit_base = 65, .hit_step = 5, .map_digit = 5, .tier = 2, .colour = eng::rgb(21, 205, 81),
    .size = 1, .patterns = {{84, 89}}, .rid = 5,
    .death = {{}, 100, 200},
    .remark_portrait = 15, .remarks = {{22, 6}, {24, 7}, {26, 22}, {31, 23}, {42, 24}, {43, 25}, {47, 26}, {53, 27}},
    .title_mark = "|夺取",
    .info = "幽邃太空的入侵者"
             "#来自星空深处的军团,在三种装甲之间切换作战",
    .entry_line = "目标确认\n开始清除", .parting_line = 15,
    .name = "外星军团", .skill_names = "强化射击/连续射击/动力充能/装甲切换/火力全开",
    .facts = {.score = {.speed = 16175, .arcade = 20000, .base = 8350, .bonus = 15650, .limit = 300},
              .badge = 56, .drop = 36, .proof = 69},
    .map = 5
};

const LordScript& lord_script_65() {
    static const LordScript s{
        .skills = {enhanced_volley, rapid_fire, power_charge, form_change, parade},
        .refilled = &refilled,
        .ring_offset = -90,
        .ring_growth = 0.3,
        .shield = 3,
        .refill_index = 3,
        .every_step = &legion_flight,
        .life_lost = &life_lost,
        .placed = &placed,
        .shrugs_off = &shrugs_off,
        .muzzle = &muzzle,
        .shot = [](enemy& e) { fire_e(e, 84 + e.boss_skill_v.num(0)); },
        .scenes = &scenes::aliens,
        .figure = &figures::traveller,
        .record = kRecord65,
    };
    return s;
}

}  // namespace game
