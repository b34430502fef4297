// The opponent's gun patterns: each gun fires as it would in the hero's hands, with enemy
// bullets (pellets, bursts, the charge, bounces, chains, the laser marker, the killer).
#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "guns/enemy_fire.h"
#include "guns/enemy_patterns.h"
#include "guns/fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "skills/laser_target.h"
#include "skills/summon.h"

namespace game {

namespace {

double fl(double v) { return eng::rfloor(v); }
using eng::rgb;
// One equally likely outcome in k.
bool one_in(int k) { return eng::irand(k - 1) == 0; }

void size(ob_bu2& b, double s) { b.image_xscale = b.image_yscale = s; }
// Any style but 0 also takes the bullet out of reach of eraser_stage, which matches the plain
// sprite.
void style(ob_bu2& b, double n) { b.sprite_index = s_qq_type(n); }

// One plain shot; `spread` turns it by a random real within that many degrees.
ob_bu2& shot(enemy& self, PatternResult& r, double spread = 0) {
    // The bullet starts from the aim fire_e has just stored. With several pellets each one
    // overwrites `last`, so fire_e hands back the final one.
    ob_bu2* b = fire_bu_e(self);
    if (spread > 0) b->direction += eng::random_range(-spread, spread);
    b->image_angle = b->direction;
    r.last = b;
    r.made = true;
    return *b;
}

void hostile_orb(enemy& self) {
    // Leaves the PatternResult alone: an orb does not count as a bullet made.
    jj::c_jj_hostile(self.x, self.y, self.angle, 9 + eng::random(4), 601);
}

void killer(enemy& self, PatternResult& r) {
    ob_bu2& b = shot(self, r);
    b.rsp = 30;
    style(b, 9);
    size(b, 0.3);
    // Replaces the direction taken from the aim, so the sprite angle has to be set again too.
    b.direction = q_pd(self.x, self.y, 270);
    b.image_angle = b.direction;
    b.kill = 1;
    // With flag 2, erase_class lets a gun 11 bubble cut this bullet, at the price of the bubble,
    // while a gun 5 shard cannot touch it.
    b.sp_cc_flag = 2;
    b.type = 56;
    if (player* p = eng::first<player>()) {
        // The hero is told which bullet is coming, and the slowdown to a tenth comes with it; with
        // no hero the bullet simply flies.
        p->sp_bullet = b.id();
        SC_Sound_n(22, 0.4);
        c_ef_blured(self.x, self.y, 1, rgb(146, 2, 255));
        global.GAME_SPEED = 0.1;
        p->supertime = 60;
    }
    // A regular enemy throws the empty gun away at once; a boss loses it by its ammunition.
    if (self.boss == 0) enemy_throw_gun(self);
}

void charge(enemy& self, PatternResult& r) {
    // `max_xuli` climbs 60, 120 and so on to 600, which takes ten calls, and each adds 60 to
    // `gtime`. A boss also needs ammunition left to go on. Those steps are silent but still cost a
    // boss its round, since `no_cost` stays false. Once full, nothing is added and the fire frame
    // plays.
    if (self.max_xuli < 600 && (self.boss == 0 || self.gunnum > 0)) {
        self.max_xuli = self.max_xuli == 0 ? 60 : std::min(self.max_xuli + 60, 600.0);
        self.gtime += 60;
        r.no_shot = true;
    }
}

void laser_marker(enemy& self, PatternResult& r) {
    // Set before the hero is looked up, so the ordinary flash and shell stay away even when there
    // is nobody to mark. No bullet is made, so fire_e returns the opponent itself.
    r.no_shot = true;
    SC_Sound_n(224, 3);
    player* p = eng::first<player>();
    if (!p) return;
    const double area = self.angle_area;
    // The area shifts the mark up or down by a distance here; it is not an angle.
    c_laser_target(self, p->x, p->y + p->digy + eng::irand2(-area, area), self.laser_sp);
}

void map_gun(enemy& self, PatternResult& r) {
    // Gun 52 changes its shot with the map, and on several maps `boss_hard` scales it.
    const double d = self.boss_hard;
    switch (static_cast<int>(global.GAME_MAP)) {
        case 0:
            // Assigned, not added as in the other burst guns: hardness 2 gives 10 whatever was
            // left.
            self.gtime = 3 * (1 + d) + 1;
            r.no_shot = true;
            break;
        case 1: case 2: {
            ob_bu2& b = shot(self, r);
            style(b, 3);
            size(b, 0.4);
            break;
        }
        case 3: {
            ob_bu2& b = shot(self, r);
            style(b, 2);
            b.type = 6;
            break;
        }
        case 4: {
            ob_bu2& b = shot(self, r);
            style(b, 2);
            b.type = 5;
            break;
        }
        case 5:
            shot(self, r);
            // irand(10) has eleven outcomes, 0 to 10. Hardness 3 gives six chances in eleven, and
            // hardness 0 gives none.
            if (2 * d > eng::irand(10)) hostile_orb(self);
            break;
        case 6:
            // Hardness 3 makes five pellets; a fraction rounds up, so 1.5 makes four.
            for (int i = 0; i < d + 2; ++i) style(shot(self, r, 10), 1);
            break;
        case 7: {
            ob_bu2& b = shot(self, r);
            style(b, 2);
            // With attack 10 and hardness 2 the bullet ends at 30.
            b.atk += fl(b.atk * d);
            break;
        }
        case 8: style(shot(self, r), 5); break;
        case 9: {
            ob_bu2& b = shot(self, r);
            style(b, 3);
            b.type = 52;
            break;
        }
        case 10: {
            ob_bu2& b = shot(self, r);
            style(b, eng::irand(7));
            b.image_blend = s_get_color(eng::irand(9));
            // Eight entries for the eight outcomes of irand(7); the two must change together or
            // the index runs past the end.
            static constexpr double kKinds[] = {1, 3, 4, 5, 6, 7, 8, 10};
            b.type = kKinds[static_cast<int>(eng::irand(7))];
            break;
        }
        default: shot(self, r); break;
    }
}

}  // namespace

void enemy_throw_gun(enemy& self) {
    // Must come first, because it draws the gun by `gunid`, which the next line resets to 1.
    c_ef_qq(self, self.x, self.y, self.shotangle, 0.25, s_qq(static_cast<int>(self.gunid)));
    self.gunid = 1;
    self.sprg = s_qq(1);
    const eng::Sprite* s = eng::sprites().get(s_qq(1));
    self.gunlen = s ? s->info.yorigin : 70;
    self.user_event(1);
}

PatternResult gun_pattern(enemy& self, int pattern) {
    PatternResult r;
    const double gnns = self.gnns;
    switch (pattern) {
        case 5:
            // Five small pellets, each turned on its own by up to 7 degrees, so they scatter at
            // random and do not form an even fan.
            for (int i = 0; i < 5; ++i) size(shot(self, r, 7), 0.1);
            break;
        case 6:
            // The burst guns make no bullet here. They only lengthen `gtime` and stay silent, and
            // fire_e returns the opponent itself.
            self.gtime += 15;
            r.no_shot = true;
            break;
        case 9: case 19: case 20: case 36: case 40: style(shot(self, r), 1); break;
        case 10: shot(self, r).type = 10; break;
        case 11: {
            ob_bu2& b = shot(self, r);
            b.atk *= 2;
            size(b, 0.5);
            break;
        }
        case 12:
            self.gtime += one_in(2) ? 5 : 10;
            r.no_shot = true;
            break;
        case 14: case 18: {
            ob_bu2& b = shot(self, r);
            // One shot in five hits three times as hard, and its style and colour show which.
            if (one_in(5)) {
                b.atk *= 3;
                style(b, 1);
                b.image_blend = s_get_color(4);
            }
            break;
        }
        case 16:
            for (int i = 0; i < 3; ++i) size(shot(self, r, 10), 0.25);
            break;
        case 21: shot(self, r).type = 1; break;
        case 22: style(shot(self, r), 2); break;
        case 23:
            // Adds 3, 6, 9, 12 or 15, each equally likely.
            self.gtime += 3 * eng::irand(4) + 3;
            r.no_shot = true;
            break;
        case 24: {
            ob_bu2& b = shot(self, r);
            b.type = 2;
            style(b, 3);
            size(b, 0.4);
            if (ef_circle* ring = c_ef_circle(b.x, b.y, 0.5, eng::c_white)) ring->type = 2;
            break;
        }
        case 25: {
            ob_bu2& b = shot(self, r);
            b.type = 3;
            style(b, 3);
            size(b, 0.4);
            break;
        }
        case 26: {
            ob_bu2& b = shot(self, r);
            b.type = 4;
            style(b, 2);
            break;
        }
        case 27: {
            ob_bu2& b = shot(self, r);
            b.type = 5;
            style(b, 1);
            break;
        }
        case 28: {
            ob_bu2& b = shot(self, r);
            b.type = 6;
            style(b, 2);
            break;
        }
        case 29: case 30: case 33: {
            ob_bu2& b = shot(self, r);
            style(b, 3);
            size(b, 0.4);
            break;
        }
        case 31:
            shot(self, r);
            if (one_in(5)) hostile_orb(self);
            break;
        case 34:
            for (int i = 0; i < 5; ++i) style(shot(self, r, 7), 1);
            break;
        case 35: shot(self, r).type = 7; break;
        case 37: charge(self, r); break;
        case 38: {
            ob_bu2& b = shot(self, r);
            b.type = 8;
            style(b, 3);
            size(b, 0.4);
            break;
        }
        case 39: {
            ob_bu2& b = shot(self, r);
            // Adds a random share of up to twice the attack, rounded down: 10 becomes something
            // from 10 to 30.
            b.atk += fl(b.atk * eng::random(2));
            break;
        }
        case 41: {
            ob_bu2& b = shot(self, r);
            if (one_in(6)) {
                // One to three levels of a heavy shot. With attack 10, level 2 adds 60 for a total
                // of 70, and the scale grows by two thirds.
                const double v = eng::irand2(1, 3);
                b.atk += fl(b.atk * 3 * v);
                size(b, b.image_xscale + v / 3);
                b.image_blend = 1;
                c_ef_blured(self.x, self.y, 0.2, 1);
                SC_Sound_n(22, 1.4);
            }
            break;
        }
        case 42: {
            ob_bu2& b = shot(self, r);
            b.lineshot.set(0, 1);
            style(b, 1);
            b.rsp = 18;
            size(b, 0.2);
            b.sp_cc_flag = 2;
            break;
        }
        case 43: {
            ob_bu2& b = shot(self, r);
            b.type = 43;
            b.rsp = 5;
            // Each chained bullet links back to the one before it.
            b.line = self.line;
            // Stored only after the old id has been copied to the bullet; the other way round, the
            // bullet would link to itself.
            self.line = b.id();
            break;
        }
        case 44: {
            ob_bu2& b = shot(self, r);
            // `gnns` acts as a percentage: 150 turns attack 10 into 25.
            b.atk += fl(b.atk * gnns / 100);
            style(b, 1);
            break;
        }
        case 45: shot(self, r).bounce_times = 3; break;
        case 46:
            self.gtime += 300;
            r.no_shot = true;
            break;
        case 47: {
            ob_bu2& b = shot(self, r);
            // black_hole_stage looks for this type: the hero's black-hole shot meeting such a
            // bullet clears the screen.
            b.type = 47;
            style(b, 2);
            break;
        }
        case 48: {
            ob_bu2& b = shot(self, r);
            style(b, 2);
            if (one_in(6)) {
                b.type = 48;
                b.image_blend = s_get_color(11);
            }
            break;
        }
        case 49: {
            ob_bu2& b = shot(self, r);
            b.type = 49;
            b.rsp = 10;
            size(b, 0.3);
            style(b, 8);
            // The red ones are detonators: they set off the bombs already stuck on the hero.
            if (one_in(4)) {
                size(b, 0.4);
                b.image_blend = rgb(255, 95, 90);
            }
            break;
        }
        case 50:
            for (int i = 0; i < 6; ++i) {
                ob_bu2& b = shot(self, r, 10);
                // Half the attack, rounded down, for each of six pellets, so 5 becomes 2. Speeds
                // vary from 7 to 15, which strings the pellets out along their way.
                b.atk = fl(b.atk / 2);
                b.rsp = 7 + eng::random(8);
                style(b, 2);
                size(b, 0.1);
                if (one_in(5)) b.lineshot.set(0, 1);
            }
            break;
        case 51: {
            // `gnns` 450 allows one to three shots. The first keeps the aim and the rest scatter
            // by up to 10 degrees. Each has 1.9 times the attack, so 10 becomes 19, and bounces
            // twice because 450 is above 400.
            const int n = 1 + static_cast<int>(eng::irand(fl(gnns / 200)));
            for (int i = 0; i < n; ++i) {
                ob_bu2& b = shot(self, r, i == 0 ? 0 : 10);
                b.atk = fl(b.atk * (1 + gnns / 500));
                style(b, 4);
                size(b, 0.3);
                if (gnns > 400) b.bounce_times = 2;
                else if (gnns > 200) b.bounce_times = 1;
            }
            break;
        }
        case 52: map_gun(self, r); break;
        case 53: laser_marker(self, r); break;
        case 54: {
            // The level rises by at most one for each shot, however far `p_btime` has run ahead:
            // level 2 needs more than 240 to become 3.
            if (self.p_btime > 120 * self.wolun) {
                self.wolun += 1;
                SC_Sound_n(223, 3);
            }
            ob_bu2& b = shot(self, r);
            // Each level adds a quarter of the attack, so level 4 doubles it. Speed grows by 1 a
            // level and stops at 40, reached at level 32.
            b.atk += fl(b.atk * self.wolun / 4);
            style(b, 5);
            size(b, 0.3);
            b.rsp = std::min(8 + self.wolun, 40.0);
            break;
        }
        case 55: {
            ob_bu2& b = shot(self, r);
            b.rsp = 25;
            style(b, 6);
            break;
        }
        case 56: killer(self, r); break;
        default: shot(self, r); break;   // 0-4, 7, 8, 13, 15, 17, 32 and any id without a row
    }
    return r;
}

}  // namespace game
