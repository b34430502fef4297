// Lord 60, the rampaging black flame: fast skills with little warning. It leaps from its post
// firing weaving pairs, dances at the centre with curling streams, drops a curtain of
// fireballs with one safe gap, calls meteors down, and opens every new life with a torrent.
#include <cmath>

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
#include "guns/fire.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game {

namespace {

using namespace flame;
using lord_kit::finish;
using lord_kit::first_step;

constexpr int kGrey = 8421504;   // (128, 128, 128)
constexpr int kPale = 12632256;  // (192, 192, 192)

// The hands, where the pairs leave from.
double hand_y(const enemy& self) { return self.y + self.digy + 60; }

// Ready: the skill bar stands full, and a spent leap timer takes off at once.
void ready(enemy& self) {
    const double g = global.GAME_SPEED;
    self.crazy_time = 0;
    for (int i = 0; i <= 5; ++i) {
        const double t = self.boss_skill_time.num(i);
        if (eng::rgt(t, 0)) {
            self.boss_skill_time.set(i, t - g);
            continue;
        }
        if (i == 0) {
            self.crazy_time = 100;
        } else if (i == 1) {
            self.boss_pp = 1;
            self.jumpvsp = -20 - eng::random(8);
            // Just above the ground line: a landing leaves the lord a pixel below it.
            self.y = self.local_y - 1;
        } else {
            self.boss_pp = i;
        }
    }
}

// Slot 1: the leap, weaving pairs fired on the way up and down.
void rapid_flames(enemy& self) {
    const double g = global.GAME_SPEED;
    eng::GArray& v = self.boss_skill_v;
    if (first_step(self, 1)) weak_point(self, 10, 200, 30);
    if (self.y > self.local_y) {
        self.y = self.local_y + 1;
        self.jumpvsp = 0;
        v.set(1, 0);
        set_clock(self, 1, 120);
        self.boss_pp = -1;
        return;
    }
    if (v.num(3) < 0) {
        fire_e(self, 61);
        SC_Sound_n(142, 1.3 + eng::random(0.1));
        v.set(3, 20 - 2 * run_difficulty());
    } else {
        v.set(3, v.num(3) - g);
    }
    self.jumpvsp += g;
    self.vspeed = self.jumpvsp * g;
}

// Slot 2: pairs of curling bullets from both hands, the pair turning with the clock.
void dance_of_chaos(enemy& self) {
    double t = clock(self, 2);
    if (first_step(self, 2)) {
        note_side(self);
        weak_point(self, 20, 400, 50);
    }
    t -= global.GAME_SPEED;
    self.crazy_time = boss_ctime_set(t, 0, -250);
    if (t > -50 - 10 * run_difficulty()) {
        glide_to(self, 360, 500, false);
        if (near(self, 360, 500, 50) && whole_multiple(t, 10)) {
            c_ef_flash(kGrey, 0.1);
            SC_Sound_n(142, 0.6 + eng::random(0.1));
            struct Hand {
                double dx, turn;
            };
            for (const Hand& h : {Hand{30, -60}, Hand{-30, 120}}) {
                auto* b = eng::instance_create<ob_bu2>(self.x + h.dx, hand_y(self));
                b->pp = 1;
                b->type = 62;
                b->sprite_index = s_qq_type(60);
                b->image_blend = eng::c_black;
                b->image_xscale = b->image_yscale = 0.3;
                b->rsp = 8;
                b->atk_add = 3;
                b->sp_cc_flag = 2;
                b->direction = b->image_angle = 2 * t + h.turn;
                c_ef_hit(b->x, b->y, 0.5, eng::c_black);
            }
            t -= 1;
        }
    }
    if (t < -250) return finish(self, 2, 600);
    set_clock(self, 2, t);
}

// Slot 3: six curtains of fireballs over the lanes, each with a gap around one lane; the
// clock stands still until the lord is at the centre.
void heavens_flames(enemy& self) {
    double t = clock(self, 3);
    eng::GArray& v = self.boss_skill_v;
    const double g = global.GAME_SPEED;
    if (first_step(self, 3)) {
        const double d = run_difficulty();
        t -= g;
        note_side(self);
        v.set(2, d);
        weak_point(self, 30, 900, 50);
        v.set(3, d <= 2 ? 2 : d <= 4 ? 1 : 0);
    }
    self.crazy_time = boss_ctime_set(t, 0, -800);
    if (t > -600) {
        glide_to(self, 360, 700, true);
        if (near(self, 360, 700, 50)) {
            t -= g;
            if (whole_multiple(t, 95)) {
                for (double s : {0.6, 0.3, 0.1}) c_ef_hit(self.x, hand_y(self), s, kGrey);
                SC_Sound_n(142, 0.6 + eng::random(0.1));
                c_ef_flash(kPale, 0.05);
                const double gap = eng::irand2(1, 7), half = v.num(3);
                for (int i = 0; i <= 7; ++i) {
                    if (std::abs(i - gap) <= half) continue;
                    if (ob_bu2* b = bullet(self, 64)) {
                        b->x = 60 + 80 * i;
                        b->y = -310;
                        b->sp_flag = 1;
                    }
                }
                t -= 1;
            }
        }
    } else {
        t -= g;
    }
    if (t < -800) return finish(self, 3, 700);
    set_clock(self, 3, t);
}

// Slot 4: meteors from both hands, coming down at random or right above the hero.
void heavens_wrath(enemy& self) {
    double t = clock(self, 4);
    eng::GArray& v = self.boss_skill_v;
    if (first_step(self, 4)) {
        note_side(self);
        v.set(2, run_difficulty());
        weak_point(self, 30, 900, 50);
    }
    t -= global.GAME_SPEED;
    self.crazy_time = boss_ctime_set(t, 0, -700);
    if (t > -600) {
        glide_to(self, 360, 700, true);
        if (near(self, 360, 700, 50) && whole_multiple(t, 55 - 5 * v.num(2))) {
            c_ef_flash(kPale, 0.1);
            SC_Sound_n(142, 0.6 + eng::random(0.1));
            fire_e(self, 63);
            t -= 1;
        }
    }
    if (t < -700) return finish(self, 4, 800);
    set_clock(self, 4, t);
}

// Slot 5: the torrent that opens every new life, then a long quiet stand at the centre.
void death_light(enemy& self) {
    double t = clock(self, 5);
    eng::GArray& v = self.boss_skill_v;
    if (first_step(self, 5)) {
        note_side(self);
        v.set(2, run_difficulty());
    }
    const double d = v.num(2);
    t -= global.GAME_SPEED;
    self.crazy_time = boss_ctime_set(t, 0, -600 - 30 * d);
    if (t > -240 - 30 * d) {
        glide_to(self, 360, 700, true);
        if (near(self, 360, 700, 50) && whole_multiple(t, 4)) {
            if (whole_multiple(t, 12)) SC_Sound_n(142, 1.2 + eng::random(0.1));
            // The tag rides on the pair's left-hand bullet only.
            if (ob_bu2* b = bullet(self, 62)) b->ac_flag = 62;
            q_ps(2);   // the fight camera's shake, not the screen's
            t -= 1;
        }
    }
    if (t < -600 - 30 * d) return finish(self, 5, 9999);
    set_clock(self, 5, t);
}

void over(enemy& self) { back_to_post(self, 10); }

// Every lost bar brings the death light at once.
void life_lost(enemy& self) { lord_kit::trigger(self, 5, 1); }

}  // namespace

// A hidden form: it takes its map while the treasures that wake it are held.
bool takes_map_60() { return s_item_have(50) > 0; }

constexpr LordRecord kRecord60{
    .stage = 100, .mp_base = 70, .mp_per_d = 10, .mp_v = {0, 10, 20, 30, 30, 40},
    .times = {0, 200, 400, 600, 800, 10000}, .reload_per_d = 0.05, .head = 599, .body = 595,
    .goal_seconds = {80, 100, 120, 150, 180}, .hp_base = 30, .hp_step = 10, .hit_base = 60, .hit_step = 5,
    .map_digit = 0, .tier = 2, .colour = eng::rgb(64, 64, 64), .patterns = {{60, 64}},
    .rid = 12, .hidden_bit = 2,
    .death = {{12, 15}, 150, 200}, .calling_treasure = 50,
    .body_frame = 1,
    .info = "暴走的黑色火焰"
             "#失去理智的火焰之灵,用黑色的烈焰与死光横扫一切"
             "#[$=cc(6)]它的招式来得极快,几乎不给喘息的时间[$=/]",
    .entry_line = "燃烧吧!\n一切都燃烧吧!", .parting_line = 10,
    .name = "暴走一穷", .skill_names = "极速火焰/混乱之舞/天罚烈焰/天罚怒火/终极死光",
    .facts = {.score = {.speed = 10675, .arcade = 20000, .base = 8350, .bonus = 4650, .limit = 100},
              .badge = 61, .shared_fails = {1, 3}, .drop = 66, .proof = 67},
    .map = 0, .takes_map = &takes_map_60, .form = 2
};

const LordScript& lord_script_60() {
    static const LordScript script{
        .skills = {rapid_flames, dance_of_chaos, heavens_flames, heavens_wrath, death_light},
        .refill_base = 700,
        .refill_per_level = 50,
        .over = &over,
        .life_lost = &life_lost,
        .ready = &ready,
        .shot = &flame::standard_shot,
        .scenes = &scenes::dark_flame,
        .figure = &figures::black_flame,
        .record = kRecord60,
    };
    return script;
}

}  // namespace game
