// The hero's End Step fires the rest of a burst, holds and releases the charge of gun 37 and
// keeps the stream of gun 46 going while the burst timer (alarm 3) runs.
#include <cmath>

#include "achievements/medal_run.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "growth/evolution.h"
#include "guns/fire.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "player/stages.h"

namespace game {

namespace {

constexpr int kPurple = eng::make_colour_rgb(146, 2, 255);

// Fires one shot each time the alarm stands at 1 and sets it back to 5 for the next. A frozen hero
// or a dying enemy ends the stream with -1; with no enemy at all the alarm is left untouched.
void stream_46(player& self) {
    double& T = self.alarms[3];
    if (T != 1) return;
    if (self.freeze > 0) {
        T = -1;
        return;
    }
    enemy* e = eng::first<enemy>();
    if (!e) return;
    if (e->die != 0) {
        T = -1;
        return;
    }
    if (get_gunevo(46) > 0) s_fire(self, -46);
    else s_fire(self, 1, 1);
    global.g_turn += 1;
    T = 5;
    s_drop_qq(self, 0);
    // The plain minigun streams only while the reload of its pull runs.
    if (get_gunevo(46) <= 0 && self.nofire <= 0) T = -1;
}

// Turns the stored charge into a shot. Evolved, a charge of 250 gives 2 small orbs and a ball of
// size 4.5; plain, a charge of 300 adds 0.75 to the bullet's scale and 5 to its atkadd.
void release_37(player& self) {
    const double charge = self.max_xuli;
    const double mx = self.muzzle_x, my = self.muzzle_y + self.digy;
    if (get_gunevo(37) > 0) {
        const int orbs = eng::to_int(eng::rfloor(charge / 100));
        for (int i = 0; i < orbs; ++i) {
            o_jj* o = c_jj_orb(self.x, self.y + self.digy, 0, eng::random(360), 5 + eng::random(9), 601);
            o->image_blend = kPurple;
            o->fast_atk_jj = 10;
        }
        int fast = 0;
        // Counts the type 0 orbs in the world with fast_atk_jj above 5, not just those of this
        // release.
        eng::with<o_jj>([&](o_jj& j) { fast += j.type == 0 && j.fast_atk_jj > 5 ? 1 : 0; });
        if (fast >= 66) ac_aac(self, 210);
        SC_Sound_n(20, 3);
        // It grows to its size while it glides out.
        o_jj* ball = c_jj_orb(mx, my, 9, self.shotangle, 7, 999);
        ball->image_blend = kPurple;
        ball->dark_flag = 1;
        ball->size = 2 + charge / 100;
    } else {
        snd_play(37, SndGroup::gun_shot);
        o_bu* b = fire_bu(&self, mx, my);
        b->myid = self.id();
        b->image_xscale += 0.5 * charge / 200;
        b->image_yscale += 0.5 * charge / 200;
        b->atkadd += charge / 60;
        fire_ef(mx, my, self.x, self.y + self.digy);
    }
    // Emptied after both branches, so the next hold doesn't start with the charge just spent.
    self.max_xuli = 0;
}

// Holding never runs out by itself: an alarm from 2 to 6 is put back to 9, so a countdown can't
// slip down to 1. The release happens when the alarm is set to 1 from outside this function.
void charge_37(player& self) {
    double& T = self.alarms[3];
    if (T >= 2) {
        s_qq_location(self);
        const double mx = self.muzzle_x, my = self.muzzle_y + self.digy;
        if (T <= 6) {
            c_ef_blured(mx, my, 0.02, eng::make_colour_rgb(255, 95, 90));
            T = 9;
        } else if (count_beat(T, 5)) {
            // The white blur shrinks as the alarm runs down: 0.02 at 60, 0.01 at 30.
            c_ef_blured(mx, my, 0.02 * T / 60, eng::c_white);
        }
    } else if (T == 1) {
        release_37(self);
    }
}

}  // namespace

void stage_burst(player& self) {
    // A copy is enough for the guns that only fire on beats; stream_46 and charge_37 take their
    // own reference because they rewrite the alarm.
    const double T = self.alarms[3];
    if (T <= 0) return;
    switch (eng::to_int(global.g_gunid)) {
        case 1:
            if (get_gunevo(1) > 0 && count_beat(T, 2)) s_fire(self, -105);
            break;
        case 6:
            if (count_beat(T, 5)) {
                s_fire(self, -1);
                snd_play(6, SndGroup::gun_shot);
            }
            break;
        case 12:
            if (count_beat(T, 5)) s_fire(self, 1, 1);
            break;
        case 23:
            if (!count_beat(T, 3)) break;
            if (get_gunevo(23) <= 0) {
                s_fire(self, 1, 1);
            } else if (self.evo_23_count > 0) {
                self.evo_23_count -= 1;
                s_fire(self, -103);
            } else {
                s_fire(self, -23);
            }
            break;
        case 52:
            // The floor is 0 for ssgun from 0 up to just under 5, so the burst fires in that range
            // alone.
            if (eng::rfloor(self.ssgun / 5) == 0 && count_beat(T, 3)) s_fire(self, 1, 1);
            break;
        case 46: stream_46(self); break;
        case 37: charge_37(self); break;
        default: break;
    }
}

}  // namespace game
