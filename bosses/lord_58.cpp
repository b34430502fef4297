// Lord 58: a gunner with a real gun. Its one skill leaps from one post to the other in an
// arc while firing that gun; each time it recovers from exhaustion it takes a new gun.
#include <cmath>
#include <numbers>

#include "achievements/badges.h"
#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/lord_stage.h"
#include "bosses/o_weak.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "guns/enemy_fire.h"
#include "objects/enemy.h"

namespace game {

namespace {

using eng::kPi;
constexpr double kLeft = 150, kRight = 570;

double next_gun(double d) {
    static constexpr double strong[] = {21, 6, 5, 16, 23};
    static constexpr double top[] = {5, 6, 16, 28, 34, 23};
    if (d >= 5) return top[static_cast<int>(eng::irand(5))];
    if (d >= 3 && eng::irand(1) == 1) return strong[static_cast<int>(eng::irand(4))];
    return eng::irand2(2, 16);
}

// The leap volley of slot 1; its clock is the slot's own timer.
void leap_volley(enemy& self) {
    double t = self.boss_skill_time.num(1);
    eng::GArray& v = self.boss_skill_v;
    if (lord_kit::first_step(self, 1)) {
        v.set(0, self.x > 360 ? 1 : 0);
        v.set(2, get_v2s(v2s_difficulty));
        v.set(3, 0);
        c_weak(self.x, self.y, self.depth - 1, 20, 220, self.id(), 10, 100, 0, -100, 0.23);
    }
    const bool from_right = v.num(0) == 1;
    if (t > -99) {
        // Wind-up: a beat every 20 clock values, each taken once even in slow motion.
        if (every_skipping(t, 20)) {
            SC_Sound_n(140, 0.9 + self.crazy_time / 300);
            c_ef_blured(self.x, self.y + self.digy + 60, 0.6, 0xFFFFFF);
        }
        self.crazy_time = -t;
    } else {
        self.crazy_time = boss_ctime_set(t, 100, -200);
    }
    if (t <= -100 && t > -160) {
        const double p = (t + 100) / -60 * kPi;
        self.x = from_right ? kRight - 420 * p / kPi : kLeft + 420 * p / kPi;
        self.y = self.local_y - 400 * std::sin(p);
        const double every = 11 - v.num(2);
        if (lord_kit::every_latched(self, t, every)) fire_e(self, self.gunid, 1);
    }
    if (t <= -160) {
        self.x = from_right ? kLeft : kRight;
        self.y = self.local_y;
        if (t < -200) return lord_kit::finish(self, 1, 300);
    }
    lord_kit::tick(self, 1, t);
}

// Each recovery from exhaustion hands the lord a new gun.
void refilled(enemy& self) {
    ac_eneny(0, 51, 2);
    ac_eneny(3, 51, 3);
    c_ef_blured(self.x, self.y + self.digy, 0.6, 0xFFFFFF);
    lord_kit::take_gun(self, next_gun(get_v2s(v2s_difficulty)));
    self.user_event(1);
}

void placed(enemy& self) {
    self.y += 22;
    self.local_y = self.y;
    self.user_event(1);
}

// A bar lost in mid-leap is told to its badge.
void life_lost(enemy& self) {
    if (eng::rgt(self.local_y - self.y, 5)) ac_eneny(0, 51, 1);
}

}  // namespace

constexpr LordRecord kRecord58{
    .stage = 100, .mp_base = 30, .mp_per_d = 10, .mp_v = {0, 20, 20, 30, 30, 40},
    .times = {0, 200, 400, 600, 800, 10000}, .head = 599, .body = 119, .goal_seconds = {50, 60, 75, 85, 95},
    .hp_base = 20, .hp_step = 10, .hit_base = 20, .hit_step = 10, .map_digit = 0,
    .colour = eng::rgb(255, 255, 255), .rid = 0, .gun = 7, .primes_shot = false, .fires_gun = true,
    .death = {{12, 15}, 150, 200},
    .info = "街道的守护者"
             "#喜欢方块的猫,会连续开火,虚弱时更换手中的武器"
             "#[$=cc(6)]携带特殊的宝物时,它会以另一种形态出现[$=/]",
    .entry_line = "喵!\n这里是我的舞台", .parting_line = 8,
    .name = "方块喵喵", .skill_names = "连续开火/武器更换",
    .facts = {.score = {.speed = 4675, .arcade = 5000, .base = 2350, .bonus = 4650, .limit = 100},
              .badge = 51, .drop = 31, .proof = 67, .fires_back = true},
    .map = 0
};

// Only slot 1 ever starts.
const LordScript& lord_script_58() {
    static const LordScript script{
        .last_slot = 1,
        .skills = {leap_volley},
        .refilled = &refilled,
        .life_lost = &life_lost,
        .placed = &placed,
        .scenes = &scenes::gunner,
        .figure = &figures::gunner,
        .record = kRecord58,
    };
    return script;
}

}  // namespace game
