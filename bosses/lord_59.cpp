// Lord 59, the awakened blue flame: it rests at a post firing single blue fireballs and flies
// to the centre for most skills: fans of fireballs, pillars where the hero stood, homing
// marks that burst into rings, a spark storm while it cannot be hurt, and on its last life a
// white sun that feeds on orbs before it crushes toward the hero.
#include <cmath>

#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/lord_stage.h"
#include "bosses/lord_flame.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "guns/enemy_fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game {

namespace {

using namespace flame;
using lord_kit::finish;
using lord_kit::first_step;

constexpr int kBlue = eng::make_colour_rgb(51, 167, 247);

void turn_by(ob_bu2& b, double degrees) {
    b.direction += degrees;
    b.image_angle = b.direction;
}

// Slot 1: a wind-up at the post, then five fans of 1 + d fireballs at the hero.
void split_flames(enemy& self) {
    double t = clock(self, 1);
    if (first_step(self, 1)) weak_point(self, 10, 330, 100);
    t -= global.GAME_SPEED;
    if (t > -99) {
        if (whole_multiple(t, 20)) {
            SC_Sound_n(140, 0.9 + self.crazy_time / 300);
            c_ef_hit(self.x, muzzle_y(self), 0.6, kBlue);
            t -= 1;
        }
        self.crazy_time = -t;
    } else {
        self.crazy_time = boss_ctime_set(t, 100, -400);
        if (t > -330 && whole_multiple(t, 50)) {
            const double f = eng::random_range(-4, 4);
            const int n = static_cast<int>(1 + run_difficulty());
            for (int i = 0; i < n; ++i) {
                ob_bu2* b = bullet(self, 59);
                if (!b) continue;
                const double spread = 40 * std::floor(i / 2);
                turn_by(*b, (i % 2 == 0 ? -spread : spread) + f);
                b->rsp = 7;
            }
            SC_Sound_n(142, 1.1 + eng::random(0.1));
            c_ef_blured(self.x, muzzle_y(self), 0.6, kBlue);
            t -= 1;
        }
    }
    if (t < -400) {
        // Straight back to ready: no glide, no side change.
        set_clock(self, 1, 250);
        self.boss_skill_v.set(1, 0);
        self.boss_pp = -1;
        return;
    }
    set_clock(self, 1, t);
}

// Slot 2: from the centre, fireballs that hide and erupt where the hero stood.
void soaring_flames(enemy& self) {
    double t = clock(self, 2);
    const bool first = first_step(self, 2);
    const double d = first ? run_difficulty() : self.boss_skill_v.num(2);
    if (first) {
        note_side(self);
        self.boss_skill_v.set(2, d);
        weak_point(self, 20, 350 + 100 * d, 200);
    }
    t -= global.GAME_SPEED;
    const double end = -340 - 100 * d;
    const double bar = boss_ctime_set(t, 0, end);
    glide_to(self, 360, 500, true);
    if (t > -100 - 100 * d) {
        self.crazy_time = SC_VS_TO(bar, 100);
        if (near(self, 360, 500, 50) && whole_multiple(t, 10)) {
            fire_e(self, 58);
            SC_Sound_n(143, 2 + eng::random(0.1));
            c_ef_circle(self.x, muzzle_y(self), 0.2, kBlue);
            t -= 1;
        }
    } else {
        self.crazy_time = bar;
    }
    if (t < end) return finish(self, 2, 300);
    set_clock(self, 2, t);
}

// Slot 3: one homing mark every 40 clock values, as many as the difficulty (at most 4 fit).
void spirit_fire(enemy& self) {
    double t = clock(self, 3);
    eng::GArray& v = self.boss_skill_v;
    if (first_step(self, 3)) {
        note_side(self);
        v.set(3, run_difficulty());
        v.set(2, run_difficulty());
        weak_point(self, 30, 330, 180);
    }
    t -= global.GAME_SPEED;
    const double d = v.num(2);
    glide_to(self, 360, 500, true);
    if (t > -180) {
        if (v.num(3) > 0 && whole_multiple(t, 40)) {
            SC_Sound_n(144, 2);
            if (eng::Instance* made = c_ef_circle(self.x, muzzle_y(self), 1, kBlue)) {
                auto& mark = static_cast<ef_circle&>(*made);
                mark.type = 15;
                const player* hero = eng::first<player>();
                mark.myid = hero ? hero->id() : -1;
                mark.ptime = 180;
            }
            v.set(3, v.num(3) - 1);
            t -= 1;
        }
        self.crazy_time = -t / 180 * 100;
    } else {
        self.crazy_time = boss_ctime_set(t, 180, -200 - 40 * d);
    }
    if (t < -200 - 40 * d) return finish(self, 3, 500);
    set_clock(self, 3, t);
}

// Slot 4: sparks in every direction from the centre while nothing can hurt the lord.
void sparks_fly(enemy& self) {
    double t = clock(self, 4);
    eng::GArray& v = self.boss_skill_v;
    self.boss_wudi = 10;
    if (first_step(self, 4)) {
        const double d = run_difficulty();
        note_side(self);
        v.set(2, d);
        v.set(3, d >= 4 ? 4 : d >= 2 ? 5 : 6);
    }
    const double end = -300 - 60 * v.num(2);
    if (t > end) {
        t -= global.GAME_SPEED;
        glide_to(self, 360, 700, true);
        if (near(self, 360, 700, 50) && whole_multiple(t, v.num(3))) {
            SC_Sound_n(141, 2 + eng::random(0.4));
            if (ob_bu2* b = bullet(self, 59)) {
                b->direction = b->image_angle = eng::random(360);
                b->rsp = 3;
            }
            t -= 1;
        }
        self.crazy_time = SC_VS_TO(boss_ctime_set(t, 0, end), 100);
    }
    if (!eng::rgt(t, end)) return finish(self, 4, 900);
    set_clock(self, 4, t);
}

// Slot 5: the sun. The clock starts over once the lord stands at the centre; the sun charges
// there, feeds on the orbs it calls and then flies at the hero by itself.
void white_light(enemy& self) {
    double t = clock(self, 5);
    eng::GArray& v = self.boss_skill_v;
    const double d = run_difficulty();
    self.boss_wudi = 10;
    if (first_step(self, 5)) {
        note_side(self);
        v.set(3, -800 - 100 * d);
        SC_Sound_n(137, 0.3);
    }
    const double E = v.num(3);
    if (t > E) {
        t -= global.GAME_SPEED;
        if (t < 300 - 100 * d && whole_multiple(t, 50)) {
            SC_Sound_n(137, 0.4);
            t -= 1;
        }
        glide_to(self, 360, 700, true);
    }
    if (v.num(1) != 2 && near(self, 360, 700, 10)) {
        self.x = 360;
        self.y = 700;
        self.mask_index = sprite_of("spr_mask3");   // homing shots let the lord be
        if (ob_bu2* sun = bullet(self, 57)) {
            sun->myid = self.id();
            sun->atime3 = 100 * d;
            v.set(5, sun->id());
        }
        v.set(1, 2);
        t = -6;
    }
    if (near(self, 360, 700, 10)) {
        const double launch = -600 - 100 * d;
        self.crazy_time = t > launch ? t / launch * 100 : boss_ctime_set(t, 600 + 100 * d, E);
    }
    if (!eng::rgt(t, E)) {
        self.mask_index = sprite_of("spr_mask");
        finish(self, 5, 9999);
        return;
    }
    set_clock(self, 5, t);
}

void over(enemy& self) { back_to_post(self, 5); }

// Its fireballs leave from the flame's heart, below its centre.
MuzzlePoint muzzle(const enemy& e, double) { return {e.x, e.y + e.digy + 70}; }

// The last bar brings the white light at once; an earlier one the sparks, unless they wait.
void life_lost(enemy& self) {
    if (self.big_boss_life <= 0) lord_kit::trigger(self, 5, 1);
    else lord_kit::trigger(self, 4, 1, true);
}

}  // namespace

// A hidden form: it takes its map while the treasures that wake it are held.
bool takes_map_59() { return s_item_have(49) > 0; }

constexpr LordRecord kRecord59{
    .stage = 100, .mp_base = 70, .mp_per_d = 10, .mp_v = {0, 10, 20, 30, 30, 40},
    .times = {0, 200, 400, 600, 800, 10000}, .reload_per_d = 0.05, .head = 599, .body = 595,
    .goal_seconds = {80, 110, 140, 170, 200}, .hp_base = 30, .hp_step = 10, .hit_base = 60, .hit_step = 5,
    .map_digit = 0, .tier = 2, .colour = eng::rgb(51, 167, 247), .patterns = {{57, 59}},
    .rid = 11, .hidden_bit = 1,
    .death = {{12, 15}, 150, 200}, .calling_treasure = 49,
    .info = "觉醒的蓝色火焰"
             "#挣脱束缚的火焰之灵,蓝色的火焰会分裂、冲天、四射,最后化作耀眼的白光",
    .entry_line = "火焰\n已经觉醒", .parting_line = 9,
    .name = "觉醒一穷", .skill_names = "分裂火焰/冲天烈焰/心灵之火/火花四射/究极白光",
    .facts = {.score = {.speed = 10675, .arcade = 20000, .base = 8350, .bonus = 4650, .limit = 100},
              .badge = 61, .shared_fails = {2, 6}, .drop = 65, .proof = 67},
    .map = 0, .takes_map = &takes_map_59, .form = 1
};

const LordScript& lord_script_59() {
    static const LordScript script{
        .skills = {split_flames, soaring_flames, spirit_fire, sparks_fly, white_light},
        .refill_base = 700,
        .refill_per_level = 50,
        .over = &over,
        .life_lost = &life_lost,
        .muzzle = &muzzle,
        .shot = &flame::standard_shot,
        .scenes = &scenes::blue_flame,
        .figure = &figures::blue_flame,
        .record = kRecord59,
    };
    return script;
}

}  // namespace game
