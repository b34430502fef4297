// Lord 70, the tutorial lord: a scripted lesson in three slots. An aimed pair of slow orbs
// teaches moving and jumping, running dry teaches the weak state, a fan after its lost life
// teaches the hero skill, and an endless homing barrage closes the tutorial run.
#include <cmath>

#include "art/art.h"
#include "bosses/lord.h"
#include "bosses/lord_stage.h"
#include "bosses/roster.h"
#include "core/easing.h"
#include "core/global.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "guide/guide.h"
#include "guns/enemy_fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game {

namespace {

constexpr double kWhite = 0xFFFFFF;
constexpr double kGrey = 0x404040;   // (64, 64, 64)

player* living_hero() {
    player* p = eng::first<player>();
    return p && p->die == 0 ? p : nullptr;
}

// The wind-up every slot shares: a gathering ring every 20 clock values, each taken once
// even in slow motion; the bar shows how far it has come.
double wind_up(enemy& self, double t) {
    if (every_skipping(t, 20)) {
        if (ef_blured* ring = c_ef_blured(self.x, self.y + self.digy + 20, 0.6, kWhite)) {
            ring->type = 1;
            ring->image_xscale = ring->image_yscale = 0.6;
        }
    }
    self.crazy_time = -t;
    return t;
}

void burst_ring(const enemy& self) {
    if (eng::Instance* ring = c_ef_circle(self.x, self.y - 50, 8, kGrey)) {
        ring->sprite_index = sprite_of("spr_shut");
        ring->image_angle = eng::cosmetic_rng().random(360);
    }
}

ob_bu2* as_bullet(eng::Instance* made) { return dynamic_cast<ob_bu2*>(made); }

// The two orbs of the lesson: one drops from above the hero, one sweeps in from its far side.
void fire_pair(enemy& self, const player& hero) {
    if (ob_bu2* b = as_bullet(fire_e(self, 200))) {
        b->tx = hero.x;
        b->ty = hero.y - 500;
        b->atime2 = 60;
        b->direction = 270;
        b->rsp = 15;
    }
    if (ob_bu2* b = as_bullet(fire_e(self, 200))) {
        b->tx = hero.x > 360 ? 150 : 570;
        b->ty = hero.y - 50;
        b->atime2 = 80;
        b->direction = self.x > 360 ? 180 : 0;
        b->rsp = 15;
    }
    c_ef_hit(self.x, self.y + self.digy + 60, 1, kWhite);
}

void aimed_pair(enemy& self) {
    double t = self.boss_skill_time.num(1);
    eng::GArray& v = self.boss_skill_v;
    lord_kit::first_step(self, 1);
    if (t > -99) {
        t = wind_up(self, t);
    } else {
        self.crazy_time = boss_ctime_set(t, 100, -300);
        if (v.num(1) == 1) {
            if (const player* hero = eng::first<player>()) {
                v.set(1, 2);
                fire_pair(self, *hero);
            }
        }
        if (t < -300) {
            lord_kit::finish(self, 1, 250);
            v.set(1, 0);
            return;
        }
    }
    lord_kit::tick(self, 1, t);
}

void fan_barrage(enemy& self) {
    double t = self.boss_skill_time.num(2);
    self.boss_skill_v.set(1, 1);
    if (t > -99) {
        t = wind_up(self, t);
    } else {
        self.crazy_time = boss_ctime_set(t, 100, -300);
        if (t > -150 && every_skipping(t, 4)) {
            fire_e(self, 201);
            burst_ring(self);
        }
        if (t < -300) return lord_kit::finish(self, 2, 99999);
    }
    lord_kit::tick(self, 2, t);
}

// It never ends: the lord keeps firing until the run leaves the fight.
void homing_barrage(enemy& self) {
    double t = self.boss_skill_time.num(3);
    self.boss_skill_v.set(1, 1);
    if (t > -99) {
        t = wind_up(self, t);
    } else if (living_hero() && every_skipping(t, 5)) {
        fire_e(self, 202);
        burst_ring(self);
    }
    lord_kit::tick(self, 3, t);
}

// Back to the post on the far side of the hero, then ready, or tired when MP is gone.
void walk_back(enemy& self) {
    self.boss_skill_v.set(1, 0);
    const player* hero = eng::first<player>();
    if (!hero) return;
    const double tx = hero->x > 360 ? 170 : 550;
    self.x = SC_VS_TO(self.x, tx);
    self.y = SC_VS_TO(self.y, self.local_y);
    if (fx::point_distance(self.x, self.y, tx, self.local_y) >= 5) return;
    self.x = tx;
    self.y = self.local_y + 10 * std::sin(self.atime);
    lord_kit::skill_over(self);
    s_qq_location_e(self);
}

void ran_dry(enemy&) {
    if (global.g_guide != 19) return;
    guide_show(19);
    if (player* hero = eng::first<player>()) hero->supertime = 0;
}

void hover(enemy& self) { self.y = SC_VS_TO(self.y, self.local_y + 10 * std::sin(self.atime)); }

// The lesson starts as the lord is made: the tutorial's step for the lord, its gun in hand.
void made(enemy& self) {
    self.y += 22;
    self.local_y = self.y;
    guide_do(9, &self);
    lord_kit::take_gun(self, 1);
    self.user_event(1);
    s_enemy_size(self, 70);
    self.guntimesp = 0.1;
}

void lost_life(enemy& self) {
    self.gunnum_max = 100;
    self.guntimesp = 0.1;
    if (global.g_guide != 20) return;
    guide_do(13, &self);
    global.g_guide2 = 1;
    self.boss_skill_time.set(2, 1);
}

}  // namespace

// The tutorial's lesson meets it on the first map.
bool takes_map_70() { return global.g_guide == 17; }

constexpr LordRecord kRecord70{
    .stage = -1, .mp_base = 10, .mp_v = {0, 5, 5, 30, 0, 50}, .times = {0, 10, 10000, 10000, 10000, 10000},
    .head = 640, .body = 641, .goal_seconds = {110, 130, 150, 190, 240}, .hp_base = 60, .hp_step = 5,
    .hit_base = 70, .hit_step = 5, .size = 0.6, .fit = {0, 0, -50},
    .rid = 10, .fires_gun = true, .holds_ground = false,
    .entry_line = "...", .parting_line = 20,
    .name = "暗黑神枪手", .skill_names = "???",
    .facts = {.badge = 78, .proof = 71},
    .map = 0, .takes_map = &takes_map_70, .form = -1
};

const LordScript& lord_script_70() {
    static const LordScript script{
        .last_slot = 3,
        .skills = {aimed_pair, fan_barrage, homing_barrage},
        .refill_base = 450,
        .refill_per_level = 30,
        .ring_offset = -50,
        .shield = 3,
        .over = &walk_back,
        .tired = &ran_dry,
        .every_step = &hover,
        .life_lost = &lost_life,
        .made = &made,
        .scenes = &scenes::tutorial,
        .figure = &figures::witch,
        .record = kRecord70,
    };
    return script;
}

}  // namespace game
