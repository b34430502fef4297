/*
 * Carries out one pull of the hero's trigger. s_fire first settles what the pull depends on: the
 * stored charge, gun 54's timing grade, the muzzle point, the scatter of a locked aim and a full
 * fury bar. It then has the plain or the evolved shot made, and last plays the sound, flash and
 * shell. `fire_nofire` is cleared at the start, and if it is raised along the way those closing
 * effects are left out.
 */
#include "engine/world/motion.h"
#include "guns/fire.h"

#include <algorithm>
#include <cmath>

#include "achievements/medal.h"
#include "achievements/medal_run.h"
#include "art/art.h"
#include "bosses/o_weak.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/casings.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/outfits.h"
#include "growth/evolution.h"
#include "guns/shots.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/player.h"

namespace game {

namespace {

using eng::kPi;

void awakening_6_charge(player& self) {
    if (self.ako_6_on <= 0) return;
    // Only a charge above the stored one replaces it, rounded down: time 30 with count 1.5 stores
    // 45 if less was held. The time restarts with every shot, stored or not.
    double charge = self.ako_6_time * self.ako_6_count;
    if (charge > self.ako_6_atk) {
        self.ako_6_atk = std::floor(charge);
        if (eng::Instance* ring = c_ef_circle(self.x, self.y, 1, 0x808080)) {
            ring->sprite_index = sprite_of("spr_shut");
            ring->image_angle = eng::cosmetic_rng().random(360);
        }
        SC_Sound_n(30, 1.5);
    }
    self.ako_6_time = 0;
}

void gun_54_judgement(player& self) {
    // Cleared before the gun is checked, so a grade never outlives a change of gun.
    self.evo_54_on = 0;
    if (global.g_gunid != 54) return;
    eng::GArray& sp = self.item_sp;
    double streak = sp.num(33), widen = sp.num(34), centre = sp.num(32);
    // The zone narrows as the streak grows, down to 1 before widening, and never exceeds 15. With
    // streak 4 and widen 1 it is 8: a marker 20 from the centre gets grade 1, 6 gets grade 2 and
    // 0.5 gets grade 3.
    double w = std::min(std::max(1.0, 12 - streak) * widen, 15.0);
    double d = std::fabs(sp.num(31) - centre);
    if (d < w + 15) self.evo_54_on = 1;
    if (d < w) self.evo_54_on = 2;
    if (self.evo_54_on == 2 && d <= 0.5) self.evo_54_on = 3;
    if (self.evo_54_on >= 2) {
        streak += 1;
        sp.set(33, streak);
        if (streak == 100) ac_aac(self, 202);
        sp.set(34, 1);
        // The burst leaps off the target zone's left edge on the bar over the hero's head.
        const ParticleHandles& k = parts();
        q_ppc(k._p_OBJ, self.x - 50 - w + centre, self.y + self.digy - 97, k._p_ui_result_p, 2 + streak);
        SC_Sound_n(223, 2);
        sp.set(32, eng::irand2(30, 70));
    }
    // The marker starts over after every shot, hit or miss.
    sp.set(31, 0);
}

void lock_scatter(player& self, double code) {
    if (self.lock.num(0) != 1) return;
    self.skip = -1;
    double c = get_cab(33);
    // The spread builds up with each shot. With c at 0 a shot adds 30, with c at 100 it adds 15
    // less 5, so 10, and never under 2. The total stops at 120.
    double s = self.lock.num(3) + std::max(3000 / (100 + c) - c / 20, 2.0);
    if (code == 37) s = 100;
    s = eng::clamp(s, 0, 120);
    self.lock.set(3, s);
    for (int k : {1, 2}) {
        // Each axis is pushed at least half the spread to a random side, so a shot with any spread
        // lands off the locked point.
        double side = eng::irand(1) == 0 ? -1 : 1;
        self.lock.set(static_cast<std::size_t>(k + 3), self.lock.num(static_cast<std::size_t>(k)) + side * eng::irand2(s / 2, s));
    }
    self.lock.set(1, eng::clamp(self.lock.num(1), 0, 720));
    self.lock.set(2, eng::clamp(self.lock.num(2), 0, 1180));
}

// A pair of crossed claw marks, one mirrored, in front of what they strike.
void claw_marks(double x, double y, double depth, double tilt) {
    eng::Rng& rng = eng::cosmetic_rng();
    for (double side : {4.0, -4.0}) {
        ef_ani* a = eng::instance_create<ef_ani>(x, y);
        a->sprite_index = sprite_of("spr_ef_claw");
        a->image_xscale = side;
        a->image_yscale = 4;
        a->image_angle = std::round(rng.random_range(-tilt, tilt));
        a->depth = depth - 100;
    }
}

void fury_claw(player& self) {
    if (self.anger < self.anger_max) return;
    self.anger = 0;
    SC_Sound_n(177, 3);
    eng::with<o_weak>([](o_weak& w) {
        if (!w.hittable()) return;
        // Copied first because the event may change or remove the weak point, and the marks are
        // drawn after it.
        const double wx = w.x, wy = w.y, wd = w.depth;
        w.user_event(0);
        claw_marks(wx, wy, wd, 30);
    });
    // The blow is an unseen, motionless bullet laid on the enemy, so it hits through the ordinary
    // bullet rules. With no enemy present it stays where the hero stands.
    o_bu* claw = eng::instance_create<o_bu>(self.x, self.y);
    claw->rsp = 0;
    claw->atkadd = 2 * get_v2s(v2s_rblv);
    claw->myid = self.id();
    claw->sp_cc_flag = 1;
    claw->clone = 2;
    claw->alarms[2] = 10;
    claw->visible = false;
    if (enemy* e = eng::first<enemy>()) {
        claw->x = e->x;
        claw->y = e->y + e->digy - 1;
        // Taken after the claw has moved, so the offset is 0 across and 1 less `digy` down.
        claw->must_hit_x = e->x - claw->x;
        claw->must_hit_y = e->y - claw->y;
        claw->sprite_index = sprite_of("spr_circle");
        claw_marks(claw->x, claw->y, e->depth, 20);
    }
}

}  // namespace

void s_qq_location(player& self) {
    // The muzzle sits a quarter of the length along the gun. `digy` is not included, so s_fire
    // adds it wherever it draws at this point.
    double len = self.gunlen2 * 0.25;
    self.muzzle_x = self.x + len * std::cos(self.shotangle * kPi / 180);
    self.muzzle_y = self.y - len * std::sin(self.shotangle * kPi / 180);
}

void fire_ef(double, double, double x, double y) { eng::instance_create<o_shell>(x, y); }

void s_fire(player& self, double code, std::optional<double> plain) {
    self.fire_nofire = 0;
    awakening_6_charge(self);
    gun_54_judgement(self);
    s_qq_location(self);
    self.fire_ani = 10;
    lock_scatter(self, code);

    fury_claw(self);
    self.evo_13_count = 0;
    if (self.item_sp.num(19) == 3 && self.item_sp.num(20) < 30 && self.jump > 0)
        self.item_sp.set(20, self.item_sp.num(20) + 1);
    if (s_out_isex(13) > 0 && self.jump > 0) self.alarms[4] = 60;

    // Inside a burst every pull pays its own round; gun 37's charge pays as it grows.
    if (code > 1 && self.alarms[3] > 0 && code != 37) s_drop_qq(self, 0);

    // Passing `plain` forces the ordinary shot even from an evolved gun. The sign of `code` is
    // ignored when looking up the evolution.
    const bool evolved = !plain && get_gunevo(std::fabs(code)) > 0;
    o_bu* b = evolved ? s_fire_evo(self, code) : s_fire_bu(self, code);
    self.ib = b ? b->id() : 0;
    if (b) b->myid = self.id();

    // Gun 46 pays for its round here, after the shot has been made.
    if (code == 46) s_drop_qq(self, 0);

    if (self.fire_nofire != 0) return;
    self.alarms[1] = 6;
    if (plain || get_gunevo(code) == 0) snd_play(global.g_gunid, SndGroup::gun_shot);
    if (global.g_gunid == 53) SC_Sound_n(evolved ? 225 : 224, 0.5 + self.laser_cost / 100);
    fire_ef(self.muzzle_x, self.muzzle_y + self.digy, self.x, self.y + self.digy);
    c_ef_fire(self.muzzle_x, self.muzzle_y + self.digy, 0.4, self.shotangle);
    c_ef_glow(self.muzzle_x, self.muzzle_y + self.digy, 0.1, 0xFFFFFF);
}

}  // namespace game
