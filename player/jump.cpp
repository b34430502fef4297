/*
 * Turns a tap into a jump, a flight toggle or a walking dodge, and slows the world when an enemy
 * bullet is close. In the duel playerJump sets the hero's vertical speed, then s_in_supertime
 * looks for a near bullet and s_do_supertime starts the slow motion. stage_time_countdowns later
 * ends it and puts the speed back to 1. On the stairs stage_walk_slowmo slows the world by itself,
 * and a tap there can start a dodge. All of them meet in supertime, avoidtime and
 * global.GAME_SPEED.
 */
#include "player/jump.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "core/boss_traits.h"
#include "core/global.h"
#include "core/pet_hooks.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "effects/screen_fx.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "growth/awakening.h"
#include "guide/guide.h"
#include "guns/fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/energy.h"
#include "player/lord_hits.h"

namespace game {

namespace {

double centre_distance(const player& p, const eng::Instance& b) {
    return std::hypot(b.x - p.x, b.y - (p.y + p.digy));
}

// Any enemy bullet within r of the hero's centre.
bool bullet_within(const player& p, double r) {
    bool near = false;
    eng::with<ob_bu2>([&](ob_bu2& b) {
        if (!near && centre_distance(p, b) < r) near = true;
    });
    return near;
}

bool enemy_alive() {
    enemy* e = eng::first<enemy>();
    return e && e->die == 0;
}

}  // namespace

// A sight of 130 or less adds nothing; above that a quarter of the excess counts. With r_gunlen
// 330 and super_len 0 the radius is 80 + 200 / 4 = 130.
double s_supertime_len(const player& self) {
    return 80 + std::max(self.r_gunlen - 130, 0.0) / 4 + self.super_len;
}

void s_in_supertime(player& self) {
    const double g = global.g_guide;
    if ((g == 1 || g == 2) && !(g == 2 && guide_now() == 1)) return;
    const double r = s_supertime_len(self);
    if (self.supertime <= 0 && bullet_within(self, r)) {
        s_do_supertime(self);
        ac_eneny(0, 6, 0);
        ac_eneny(0, 16, 0);
        ac_eneny(0, 26, 0);
    }
    // This runs even when bullet time is already on. A marked bullet out of reach keeps its mark
    // for a later jump; one within reach loses it, whether or not its kill was above 0.
    if (self.sp_bullet > 0) {
        auto* b = dynamic_cast<ob_bu2*>(eng::world().find(self.sp_bullet));
        if (b && centre_distance(self, *b) < r) {
            if (b->kill > 0) {
                SC_Sound_n(18, 1);
                b->sprite_index = s_qq_type(0);
                b->kill = 0;
                b->rsp = 10;
                c_ef_blured(b->x, b->y, 0.5, self.cc);
            }
            self.sp_bullet = -1;
        }
    }
}

void s_do_supertime(player& self, std::optional<double> length) {
    if (self.supertime > 0) return;
    BGM_MSG(0, -1, 1, 500, 0.7);
    c_ef_blured(self.x, self.y, 3, self.cc);
    global.GAME_SPEED = kBulletTimeSpeed;
    self.supertime = length.value_or(kBulletTimeLength);
    s_item_do(self, 12);
    playerskill_add(0);
    // The order decides who wins: the default speed, then the enemy's own gsp_fix if above 0, then
    // lord_bullet_time, which gets the result and has the last word.
    if (enemy* e = eng::first<enemy>()) {
        const double fix = e->gsp_fix;
        if (fix > 0) global.GAME_SPEED = fix;
        global.GAME_SPEED = lord_bullet_time(*e, global.GAME_SPEED);
    }
    // Doubling comes before the additions, so they are not doubled. They are percentages of 240
    // whatever length was passed: 240 doubled is 480, and get_ab(7) at 10 adds 24, giving 504.
    if (s_out_isex(24) == 1) self.supertime *= 2;
    if (global.g_hero == 0) self.supertime += eng::rfloor(240 * get_ab(7) / 100);
    self.supertime += eng::rfloor(240 * get_cab(37) / 100);
    spelf_do(5);
    self.supertimeMAX = self.supertime;
    if (global.GAME_MAP == 1) self.buble_v.set(0, 100);
    spelf_do(1);
    eng::with<o_bu>([](o_bu& b) {
        if (b.BU_SPEED < 1) b.BU_SPEED = 1;
    });
    c_soul();
}

void s_player_avoid(player& self) {
    c_ef_blured(self.x, self.y, 0.7, self.cc);
    self.avoidtime = kDodgeLength;
}

void playerJump(player& self) {
    const bool fly = self.fly == 1;
    // The count is compared before it grows, so a jumpnum of 1 allows taps at jump 0 and 1, two
    // jumps in all. Flight ignores the count.
    if (!(self.pp == 1 && (self.jump <= self.jumpnum + self.elf_jumpnum || fly))) {
        // The tap during a walk dodges a close bullet.
        if (self.pp == 2 && self.avoidtime == 0 && bullet_within(self, kWalkAlertRadius)) {
            s_player_avoid(self);
            s_item_do(self, 9);
            s_item_do(self, 32);
            s_item_do(self, 95, 1);
        }
        return;
    }
    const double g = global.g_guide;
    if (g == 0 || g == 17) return;
    bool start_now = false;
    if (g == 1 || g == 18) {
        if (guide_now() != 1) return;
        guide_pass(g);
    } else if (g == 2) {
        if (guide_now() == 1) {
            guide_pass(g);
            start_now = true;
        } else if (global.g_guide2 == 1 || global.g_guide2 == 2) {
            return;
        }
    } else if (g == 20 && global.g_guide2 > 0) {
        return;
    }
    // The guide's bullet time needs no bullet nearby. Since it is already running, the later
    // s_in_supertime does not start a second one.
    if (start_now) s_do_supertime(self);
    ako_5_do();

    if (fly) {
        if (self.flyp == 0) {
            self.flyp = 1;
            self.rvsp = -10;
            playerskill_add(5);
            awake_boss(10, 48);
        } else {
            self.flyp = 0;
            self.rvsp = 8;
        }
        // Pinned at 1 in both directions, because stage_gravity handles flight only while jump is
        // at least 1.
        self.jump = 1;
        s_in_supertime(self);
        return;
    }
    self.puppet_jump = 1;
    // The second jump waits for the top of the first.
    if (self.jump == 1 && self.rvsp < 0) return;
    if (self.jump >= 1) ef_exjump(self);
    self.rvsp = -self.jumpv;
    playerskill_add(5);
    awake_boss(10, 48);
    self.jump += 1;
    self.areashow = 1;
    s_in_supertime(self);
    if (boss_is(45) == 1) {
        if (enemy* e = eng::first<enemy>()) s_boss_skill(*e, 45);
    }
    // From the second jump on, the outfit's -15 replaces jumpv. The 100 goes to the gauge that
    // devil() drains and fires once it passes 1000.
    if (s_out_isex(28) == 1) {
        if (self.jump >= 2) self.rvsp = -15;
        self.devil.set(0, self.devil.num(0) + 100);
    }
    spelf_do(21);
    spelf_do(22);
    ac_eneny(0, 48, 1);
    ac_eneny(0, 51, 6, 1);
    self.evo_41_count = 1;
}

void jumpover(player& self) {
    if (global.g_hero == 4) {
        if (system* s = eng::first<system>()) {
            s->hero_energy.set(0, 0);
            s->hero_energy.set(4, 0);
            s->p_block = 0;
        }
        self.item_sp.set(20, 0);
    }
    spelf_do(23);
    self.elf_jumpnum = 0;
    self.evo_41_count = 0;
}

void stage_walk_slowmo(player& self) {
    double& speed = global.GAME_SPEED;
    const bool near = bullet_within(self, kWalkAlertRadius);
    if (near && self.avoidtime <= 0) {
        // The flash marks the entry into slow motion; once the speed is at 0.1 the following steps
        // stay below 0.3 and do not flash again.
        if (speed > 0.3) c_ef_flash(0xFFFFFF, 30);
        speed = 0.1;
        self.alarms[1] = 5;
    } else if (near) {
        speed = std::min(speed + 0.05, 1.0);
    } else {
        speed = std::min(speed + 0.1, 1.0);
    }
}

void stage_time_countdowns(player& self) {
    if (self.supertime > 0) {
        if (global.g_hero == 0) self.item_sp.set(35, self.item_sp.num(35) + 1);
        // With no living enemy the rest runs out quickly, a tenth per step but at least 1: 240
        // goes to 216, then 194.4.
        if (enemy_alive()) self.supertime -= 1;
        else self.supertime -= std::max(1.0, self.supertime / 10);
        if (self.supertime <= 0) {
            self.supertime = 0;
            self.item_sp.set(35, 0);
            self.item_sp.set(38, 0);
            global.GAME_SPEED = 1;
            eng::with<ef_circle>([](ef_circle& c) {
                if (c.type == 202) eng::instance_destroy(c);
            });
            BGM_MSG(0, -1, 1, 500, 1);
        }
    }
    if (self.pp == 1 && self.avoidtime > 0) {
        self.avoidtime -= 1;
        if (self.avoidtime <= 0) {
            self.avoidtime = 0;
            global.GAME_SPEED = 1;
        }
    }
}

}  // namespace game
