/*
 * Turns one fire order of an opponent into an aim, a pattern, a muzzle flash and a bill for
 * ammunition. fire_e aims first, because the patterns build their bullets from the `gun_x`,
 * `gun_y` and `angle` that aiming leaves on the opponent. The pattern id then picks the lord,
 * devil or gun family, whose PatternResult decides what fire_e returns and whether the flash and
 * the cost follow. Only a boss pays, and an empty gun is dropped last, after its own sound has
 * played.
 */
#include "guns/enemy_fire.h"

#include <cmath>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "art/art.h"
#include "core/boss_traits.h"
#include "core/global.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/casings.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "engine/gfx/sprite.h"
#include "engine/util/random.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "guns/enemy_patterns.h"
#include "guns/fire.h"
#include "guns/fire_patterns.h"
#include "guns/lord_fire.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

namespace game {

namespace {

// Counts calls, so an order that produces no bullet is included.
long long g_calls = 0;

using eng::kPi;

using fx::point_direction;


double gun_length(double gun) {
    const eng::Sprite* s = eng::sprites().peek(s_qq(static_cast<int>(gun)));
    return s ? s->info.yorigin : 70;
}

PatternResult run_pattern(enemy& self, double pattern) {
    // The devil and gun families return their own flags directly. Only lord patterns and ids
    // outside every family reach the tests below.
    PatternResult r;
    if (is_lord_pattern(pattern)) {
        r.last = fire_lord_pattern(self, pattern);
        r.made = r.last != nullptr;
    } else if (is_devil_pattern(pattern)) {
        return devil_pattern(self, static_cast<int>(pattern));
    } else if (kGunPatterns.holds(pattern)) {
        return gun_pattern(self, static_cast<int>(pattern));
    }
    // Lord shots (but the ones any lord fires) never play the gun's fire frame nor spend
    // ammunition; neither does an id that names no pattern at all, which fires nothing.
    if (pattern >= kLordPatterns.first && !kAnyLordPatterns.holds(pattern)) r.no_shot = r.no_cost = true;
    if (!r.made && !is_lord_pattern(pattern)) r.no_shot = r.no_cost = true;
    return r;
}

void drop_gun(enemy& self) {
    // The old gun id is saved in `offgun` and drawn flying off before it is replaced by 1. Someone
    // already holding gun 1 throws nothing, and neither a lord nor a sin runs the event at the
    // end.
    self.gunnum = -1;
    ac_eneny(0, 5, 0);
    ac_eneny(0, 15, 0);
    ac_eneny(0, 25, 0);
    if (self.gunid > 1) {
        self.offgun = self.gunid;
        c_ef_qq(self, self.x, self.y, self.shotangle, 0.25, s_qq(static_cast<int>(self.gunid)));
    }
    self.gunid = 1;
    self.sprg = s_qq(1);
    self.gunlen = gun_length(1);
    if (self.big_boss <= 0 && self.is_sin <= 0) self.user_event(1);
}

}  // namespace

ob_bu2* fire_bu_e(double x, double y, double angle) {
    auto* b = eng::instance_create<ob_bu2>(x, y);
    b->direction = angle;
    b->image_angle = b->direction;
    b->rsp = 10;
    b->pp = 1;
    return b;
}

MuzzlePoint gun_muzzle(const enemy& self, double angle, double share) {
    // Angles are in degrees and y grows downward, so the sine is subtracted. With an upright body,
    // angle 90, length 80 and share 0.25, the point lies 20 above the gun's base.
    const double d = angle - self.image_angle;
    return {self.x + eng::dcos(d) * self.gunlen * share,
            self.y + self.digy + self.guny - eng::dsin(d) * self.gunlen * share};
}

void s_qq_location_e(enemy& self, std::optional<double> noblind) {
    // With no hero to aim at, the shot goes straight up.
    double angle = 90;
    player* p = eng::first<player>();
    const double rot = self.image_angle;
    if (p) {
        if (const std::optional<double> own = lord_aim(self, p->x, p->y - 30)) {
            angle = *own;
        } else {
            angle = point_direction(self.x, self.y, p->x, p->y - 10);
            const double area = self.angle_area;
            // Guide 1 aims exactly, guide 2 strays by up to 3 degrees, and otherwise the stray is
            // up to `angle_area`. A lord's own aim skips all of this.
            if (global.g_guide == 1) {
            } else if (global.g_guide == 2) {
                angle += irand2(-3, 3);
            } else {
                angle += irand2(-area, area);
            }
        }
    }
    const double area = self.angle_area;
    if (self.blind > 0 && !(noblind && *noblind == 1)) {
        // irand(9) has ten outcomes, so two times in ten the stray is anywhere within eight areas;
        // otherwise it is exactly eight areas to one side. With an area of 5 that is 40 degrees
        // off.
        if (irand(9) < 2) angle += irand2(-8 * area, 8 * area);
        else angle += irand(1) == 0 ? -8 * area : 8 * area;
    }
    const double c = get_cab(89);
    if (c > 0) {
        // Pushed off by at least half of c, so with c at 20 the shot never keeps its line but
        // turns 10 to 20 degrees either way.
        const double r = irand2(c / 2, c);
        angle += irand(1) == 0 ? r : -r;
    }
    double shot = angle - rot;
    if (self.img_dir != 1) shot += 180;

    const MuzzlePoint muzzle = lord_muzzle(self, angle).value_or(gun_muzzle(self, angle, 0.25));

    if (self.big_boss > 0 && p) {
        // A lord turns to face the hero, so the gun's drawn angle is worked out again for the new
        // side.
        if (self.x > p->x) self.img_dir = -1, shot = angle - rot + 180;
        else self.img_dir = 1, shot = angle - rot;
    }
    self.angle = angle;
    self.shotangle = shot;
    self.gun_x = muzzle.x;
    self.gun_y = muzzle.y;
}

eng::Instance* fire_e(enemy& self, double pattern, std::optional<double> noblind) {
    ++g_calls;
    // Holds the opponent's own id while the pattern runs and is overwritten with the result
    // afterwards.
    self.ib = self.id();
    s_qq_location_e(self, noblind);
    self.fire_ani = 10;
    if (boss_is(34) == 1) {
        awake_boss(10, 34);
        self.fire_weak_time = self.gunnum <= 0 ? 70 : 10;
    }

    PatternResult r = run_pattern(self, pattern);
    // `none` outranks `made`: such a pattern returns null even if it did make a bullet.
    eng::Instance* result = r.none ? nullptr : (r.made ? r.last : static_cast<eng::Instance*>(&self));
    self.ib = result ? result->id() : 0;

    if (!r.no_shot) {
        const double gx = self.gun_x, gy = self.gun_y, angle = self.angle;
        snd_play(self.gunid, SndGroup::gun_shot);
        c_ef_fire(gx, gy, 0.4, angle);
        c_ef_glow(gx, gy, 0.2, 0xFFFFFF);
        auto* shell = eng::instance_create<o_shell>(self.x, self.y + self.digy);
        shell->direction = angle;
        shell->rvsp = -15;
        shell->image_angle = angle + 90;
        shell->pp = 1;
        if (self.big_boss <= 0) shell->local_y = self.local_y;
    }

    if (self.boss > 0 && !r.no_cost) {
        if (self.gunnum > 0 && pattern > 0) {
            double cost = 1 + get_cab(90);
            if (self.gunid == 39) cost += irand2(1, 5);
            player* p = eng::first<player>();
            if (self.gunid == 36 && p && p->supertime > 0) cost = 0;
            if (cost > 0) self.gunnum -= cost;
            if (self.gunid == 56) self.gunnum = 0;
            // A gun that runs dry while `gtime` is still above zero stays in hand. The branch
            // below drops it on a later call, once `gtime` has run out.
            if (self.gunnum <= 0 && self.gtime <= 0) drop_gun(self);
        } else if (self.gunid > 1 && self.gtime <= 0 && self.gunnum <= 0) {
            drop_gun(self);
        }
    }
    return result;
}

long long fire_e_calls() { return g_calls; }

}  // namespace game
