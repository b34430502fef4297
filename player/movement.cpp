// The hero's walks, gravity, the aim sweep, the lock-on point and the lord-fight walking.
#include <cmath>

#include "achievements/badges.h"
#include "bosses/floors.h"
#include "core/boss_traits.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/ui_basic.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "effects/scenery.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "equipment/floor_shop.h"
#include "equipment/outfits.h"
#include "growth/awakening.h"
#include "guide/guide.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "player/jump.h"
#include "player/stages.h"

namespace game {

namespace {

using eng::kPi;
// y grows downward, so the ceiling is 600 pixels above the ground and a negative rvsp rises.
constexpr double kGround = 1000;
constexpr double kCeiling = 400;

using eng::dcos;
using eng::dsin;

using fx::point_direction;

// Signed shortest turn from a to b, in -180..180.
double angle_difference(double a, double b) {
    // fmod keeps the sign of its first argument, so the result lies within one turn and one
    // correction is enough. From 350 to 10 the raw -340 becomes 20.
    double d = std::fmod(b - a, 360);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

double wrap360(double a) {
    a = std::fmod(a, 360);
    return a < 0 ? a + 360 : a;
}

enemy* living_enemy() {
    enemy* e = eng::first<enemy>();
    return e && e->die <= 0 ? e : nullptr;
}

double room_width() { return eng::world().room_width(); }

void face(player& self, double dir, double base) {
    self.img_dir = dir;
    self._angle = base;
    self.image_xscale = std::fabs(self.image_xscale) * dir;
}

// One hop of the stair walk: the foot-fall puffs once while the hop is low.
void stair_hop(player& self, double speed) {
    // The phase is in radians and a hop spans pi of it, so at full speed a hop takes about 8 steps
    // and peaks 30 pixels up.
    self.atime += 0.4 * speed;
    const double s = std::fabs(std::sin(self.atime));
    self.y = kGround - s * 30;
    if (s < 0.2) sl_stand(self, 3);
    else self.stand_flag = 0;
}

void land(player& self, bool puff) {
    self.y = kGround;
    self.rvsp = 0;
    self.image_angle = 0;
    // The landing hooks count the jumps of the flight that ends here.
    jumpover(self);
    self.jump = 0;
    self.areashow = 0;
    if (puff) step_ef(self, 10 + eng::cosmetic_rng().irand(15));
}

// The body turns toward the opponent; within 5 degrees it snaps and the sight fan shows.
void turn_body_to_enemy(player& self, double speed) {
    double target = tilt_target(self);
    double diff = angle_difference(self.image_angle, target);
    if (std::fabs(diff) <= 5) {
        self.image_angle = target;
        self.areashow = 0;
    } else {
        // The turn is a fifth of the remaining angle, at most 5 degrees, scaled by the game speed:
        // 15 degrees off turns 3, while 40 off turns 5 rather than 8.
        self.image_angle += eng::sign(diff) * std::min(std::fabs(diff) / 5, 5.0) * speed;
    }
}

void ceiling_hit() { ac_eneny(0, 48, 0); }

}  // namespace

// The body is mirrored when it faces left, so half a turn comes off: an opponent straight to the
// left is at 180 and needs a tilt of 0. With no living opponent the target is 0, which levels the
// body.
double tilt_target(const player& self) {
    enemy* e = living_enemy();
    if (!e) return 0;
    double d = point_direction(self.x, self.y + self.digy, e->x, e->y);
    if (self.img_dir < 0) d -= 180;
    return angle_difference(0, d);
}

// The swing goes from the base angle toward the horizontal and back. In mode 3, with base 45 and
// gun_angle_max 45, it runs from 0 at atime 0 up to 45 when the cosine is 0. In mode 2, base 135
// mirrors this from 180 down to 135. In the air outfit set 13 uses the full tilt at once instead
// of waiting for the body to turn.
double sweep_angle(const player& self) {
    double tilt = self.image_angle;
    if (s_out_isex(13) && self.jump > 0) tilt = tilt_target(self);
    double swing = std::fabs(std::cos(self.atime)) * self.gun_angle_max;
    return self.mode == 3 ? self._angle - swing + tilt : self._angle + swing + tilt;
}

void q_ps(double n) {
    if (player* p = eng::first<player>()) p->alarms[1] = n;
}

// stand_flag is the latch: the walking code clears it while the foot is high, and until then
// further calls do nothing.
void sl_stand(player& self, double n) {
    if (self.stand_flag != 0) return;
    step_ef(self, n);
    self.stand_flag = 1;
}

// Returns true while the hero is still walking in, and already false on the step of arrival. The
// pace is fixed per step and does not follow GAME_SPEED.
bool stage_entrance_walk(player& self) {
    if (self.pp != 0) return false;
    if (self.x < self.location_x) {
        self.x += 5;
        self.atime += 2 * kPi / 17;
        double h = std::fabs(std::sin(self.atime)) * 30;
        self.y = kGround - h;
        if (h < 10) sl_stand(self, 3);
        else self.stand_flag = 0;
    }
    if (self.x >= self.location_x) {
        self.x = self.location_x;
        self.y = kGround;
        self.pp = 1;
        if (global.g_guide == 0) {
            // Without guide progress the world stands still while the first guide page is up.
            global.GAME_SPEED = 0;
            guide_show(0);
        }
    }
    return self.pp == 0;
}

void stage_stair_walk(player& self) {
    if (self.pp != 2) return;
    // A floor shop still waiting for the hero does not hold the walk.
    if (self.jump != 0 || (ui_isopen() == 1 && !floor_shop_waiting())) return;
    // A walk on hold leaves the game speed alone: the guard is the walk's own first step.
    stage_walk_slowmo(self);
    const double speed = global.GAME_SPEED;
    // Mode 2 climbs toward the right side, the other modes toward the left; the arrival test below
    // follows the same split.
    const double dest = self.mode == 2 ? room_width() - self.location_x : self.location_x;
    const double height = get_gfl(self.now);

    // The view scrolls 5 for each unit of goy, 20 times the stair height in total. With height 3,
    // goy runs to 12 and gy gains 60.
    if (eng::rlt(self.goy, 4 * height)) {
        global.gy += 5 * speed;
        self.goy += speed;
        self.shadow_fix_y = 5 * self.goy;
        stair_hop(self, speed);
    } else if (std::fabs(std::sin(self.atime)) * 25 > 15) {
        stair_hop(self, speed);
    } else {
        self.y = kGround;
    }

    self.x += eng::sign(dest - self.x) * 10 * speed;
    // The floor shop waiting at this stair opens 80 pixels before the spot.
    if (std::fabs(dest - self.x) < 80) floor_shop_release();

    bool arrived = self.mode == 2 ? self.x >= dest : self.x <= dest;
    if (!arrived) return;
    // The steps scale with the game speed and may overshoot, so scroll and position are set to
    // their exact end values here. height still belongs to the stair just climbed, because it was
    // read before now goes up.
    global.gy = self.gy2 + 20 * height;
    self.shadow_fix_y = 0;
    self.goy = 0;
    self.now += 1;
    self.x = dest;
    self.y = kGround;
    // The hop and the aim sweep share this phase. At 0 the sweep starts at its full swing.
    self.atime = 0;
    if (self.mode == 2) face(self, -1, 135);
    else face(self, 1, 45);
    self.pp = 1;
    eng::GArray& lk = self.lock;
    // Mirrors the aim target about the middle at 360 onto the opponent's side. In mode 2 a value
    // of 500 becomes 220, while 220 stays as it is.
    lk.set(4, self.mode == 2 ? 360 - std::fabs(360 - lk.num(4)) : 360 + std::fabs(360 - lk.num(4)));

    const double across = self.mode == 2 ? self.location_x : room_width() - self.location_x;
    if (global.GAME_PP == 1) {
        // The lord's arena is built above; the hero climbs until it stands on it.
        const sys_boss* arena = eng::first<sys_boss>();
        if (arena && eng::rgt(arena->y - self.y, -10)) boss_start(self);
        if (self.boss_time == 1) {
            enemy* e = eng::instance_create<enemy>(across, self.y - 191);
            big_boss_start(*e);
        } else {
            change_enemy(self);
            // A dodge begun on the stairs does not carry over into the fight.
            self.avoidtime = 0;
        }
        return;
    }
    ako_ex(2);
    // now has already moved on, so this is the height of the next stair, where the enemy stands
    // above the hero.
    eng::instance_create<enemy>(across, self.y - 20 * get_gfl(self.now));
}

// Slots 1 and 2 of lock hold the point aimed at, 4 and 5 the target it follows, 3 the scatter, and
// 0 the switch that stage_gravity sets for outfit set 20.
void stage_lock_on(player& self) {
    if (self.pp != 1 || self.lock.num(0) != 1) return;
    enemy* e = eng::first<enemy>();
    if (!e) return;
    eng::GArray& lk = self.lock;
    const double scatter = lk.num(3);
    // Scatter makes the tracking sluggish: the step is 3 with none and 1 at a scatter of 120.
    const double step = 3 - 2 * scatter / 120;
    lk.set(4, SC_V_TO(lk.num(4), e->x, step));
    lk.set(5, SC_V_TO(lk.num(5), e->y + e->digy - 20, step));
    const double burst = self.alarms[3];
    // During a burst this hits when alarm 3 stands at 31, 41, 51 and so on, once in ten counts.
    // The target is then thrown off around the present aim point, not around the enemy, by between
    // half and all of the scatter on each axis.
    if (burst > 24 && std::fmod(burst, 10) == 1) {
        auto jitter = [&] {
            double r = eng::irand2(scatter / 2, scatter);
            return eng::irand(1) == 1 ? r : -r;
        };
        lk.set(4, lk.num(1) + jitter());
        lk.set(5, lk.num(2) + jitter());
        self.skip = -1;
        lk.set(1, SC_VS_TO(lk.num(1), lk.num(4)));
        lk.set(2, SC_VS_TO(lk.num(2), lk.num(5)));
    }
    lk.set(1, SC_VS_TO(lk.num(1), lk.num(4)));
    lk.set(2, SC_VS_TO(lk.num(2), lk.num(5)));
    if (burst < 24) {
        // A proportional loss would never reach zero, so anything under 1 is dropped to 0. A
        // scatter of 120 shrinks to 119 in one step.
        double s = scatter - scatter / 120;
        lk.set(3, s < 1 ? 0 : s);
    }
    lk.set(1, eng::clamp(lk.num(1), 0, 720));
    lk.set(2, eng::clamp(lk.num(2), 0, 1180));
}

void stage_gravity(player& self) {
    const double speed = global.GAME_SPEED;
    // The hero moves first with the speed left by the previous step; the rest of the stage
    // corrects the position and prepares the speed for the next one.
    self.y += self.rvsp * speed;

    self.fly = s_out_isex(16) ? 1 : 0;
    if (s_out_isex(20)) {
        // When the lock is switched on, its point starts 150 pixels out along the current aim, so
        // the aim does not jump. The sine is subtracted because y grows downward.
        if (self.lock.num(0) != 1) {
            self.lock.set(1, self.x + dcos(self.shotangle) * 150);
            self.lock.set(2, self.y - dsin(self.shotangle) * 150);
        }
        self.lock.set(0, 1);
    } else {
        self.lock.set(0, 0);
    }
    enemy* e = living_enemy();
    const bool trait48 = e && boss_is(48);
    // Grows from 0 at full health to 1 at none: 30 of 120 left gives 0.75. The test on hpmax
    // prevents a division by zero.
    const double weak48 = e && e->hpmax > 0 ? 1 - e->hp / e->hpmax : 0;

    if (self.fly == 0) {
        if (self.jump > 0) {
            // Cleared each airborne step and set again by whatever makes the fall heavy; while it
            // is 1 the backflip is skipped and the body turns toward the opponent.
            self.gravity_flag = 0;
            if (trait48) {
                self.rvsp += weak48 * 0.7;
                self.gravity_flag = 1;
            }
            if (s_out_isex(12) && self.rvsp > 0) self.rvsp -= 0.4 * speed;
            if (s_out_isex(28)) {
                if (self.y >= kCeiling) {
                    self.rvsp -= 0.2 * speed;
                } else {
                    self.rvsp = 4 * speed;
                    ceiling_hit();
                }
            }
            if (self.s_map_v.num(2) > 1) self.gravity_flag = 1;
            // A backflip: facing right the body turns counter-clockwise as it rises.
            if (self.rvsp < 0 && self.jump == 1 && self.y > 800 && self.gravity_flag == 0)
                self.image_angle += self.img_dir * 1.7 * std::fabs(self.rvsp * speed);
            else
                turn_body_to_enemy(self, speed);
            if (self.y > kGround) land(self, true);
        }
        // While the game speed is 0 a jump just begun is still at ground height; its upward rvsp
        // keeps it from being cancelled here.
        if (self.y >= kGround && self.rvsp == 0) self.jump = 0;
        if (self.y < kCeiling) {
            ceiling_hit();
            if (self.rvsp < 0) self.rvsp = 0;
        }
        if (self.die == 0 && self.y > 1100) {
            self.rvsp = 0;
            self.image_angle = 0;
            jumpover(self);
            self.jump = 0;
        }
        // Gravity acts only above the ground, so a standing hero gathers no fall speed. Slot 2 is
        // the pull per step; slot 1 limits the fall when it is above 1.
        if (self.y < kGround) {
            self.rvsp += speed * self.s_map_v.num(2);
            const double cap = self.s_map_v.num(1);
            if (cap > 1) self.rvsp = std::min(self.rvsp, cap);
        }
        // Covers a fall that began without a jump, for which the block above does not run; it
        // lands without dust.
        if (self.y > kGround && self.rvsp != 0) land(self, false);
        return;
    }

    // Fly mode of outfit set 16.
    if (self.jump >= 1) {
        if (self.pp == 2) {
            // The stair walk waits for jump to be 0, so flight is switched to falling here to
            // bring the hero down.
            self.flyp = 0;
            self.image_angle = 0;
        } else if (e && self.y < e->y) {
            turn_body_to_enemy(self, speed);
        } else {
            self.image_angle = 0;
        }
        if (self.flyp == 1) {
            self.spatime -= speed;
            if (self.spatime <= 0) {
                c_ef_circle(self.x, self.y, 0.3, eng::c_white);   // a small ring at the feet
                self.spatime = 2;
            }
            if (self.y >= kCeiling) {
                // The climb gains 0.3 per step up to a speed of 7. Above the ceiling the hero is
                // pushed down at 2 until it is back below, so a held flight hovers there.
                self.rvsp -= 0.3 * speed;
                if (trait48) self.rvsp += 0.1 * speed;
                self.rvsp = std::max(self.rvsp, -7.0);
            } else {
                self.rvsp = 2 * speed;
                ceiling_hit();
            }
        } else {
            self.rvsp += speed;
            if (trait48) self.rvsp += weak48;
            self.jump = 1;
            if (self.y < kCeiling) {
                ceiling_hit();
                self.rvsp = 2 * speed;
            }
        }
        if (self.y > kGround) {
            land(self, true);
            self.flyp = 0;
        }
    }
    if (self.die == 0 && self.y > kGround) {
        self.y = kGround;
        self.rvsp = 0;
    }
}

void stage_sweep(player& self) {
    if (self.lock.num(0) == 1) {
        // A lock overrides both the walk's levelling and the sweep, and leaves atime untouched.
        self.shotangle = point_direction(self.x, self.y + self.digy, self.lock.num(1), self.lock.num(2));
        return;
    }
    if (self.pp == 2) {
        const double want = self.mode == 3 ? 180 : 0;
        const double diff = angle_difference(self.shotangle, want);
        self.shotangle = std::fabs(diff) <= 5 ? want : self.shotangle + eng::sign(diff) * 5;
        self.shotangle = wrap360(self.shotangle);
        return;
    }
    if (self.pp != 1) return;
    self.shotangle = sweep_angle(self);

    // The angle is still refreshed while held, so it follows the body's tilt; it is the phase that
    // stops, and r_lock_head keeps its last value.
    const bool hold = self.alarms[4] > 0 && (global.g_gunid == 13 || s_out_isex(13));
    if (hold) return;
    self.r_lock_head = 0;
    // Near the opponent's head line a long sight slows the sweep; the pace is per step and
    // ignores the fight clock, so bullet time leaves it unchanged.
    if (enemy* e = living_enemy(); e && self.r_gunlen > 310) {
        double head = point_direction(self.x, self.y + self.digy, e->x, e->y - e->body - 20);
        if (std::fabs(angle_difference(self.shotangle, head)) <= 2) {
            // The sight is over 310 here, so the divisor is at least 2. A sight of 430 gives
            // floor(280 / 60) = 4, a quarter of the usual pace; an ako_4_count of 100 halves that
            // again.
            double step = self.r_angle / std::floor((self.r_gunlen - 150) / 60);
            if (ako_ex(4) > 0) step /= 1 + self.ako_4_count / 100;
            self.atime += step;
            self.r_lock_head = 1;
            return;
        }
    }
    self.atime += self.r_angle;
}

void stage_lord_walk(player& self) {
    const double speed = global.GAME_SPEED;
    const double w = room_width();
    if (self.boss_time == 1) {
        if (enemy* e = eng::first<enemy>()) {
            if (e->x > self.x) {
                self.mode = 3;
                // With gun_angle_max at 60, a base of 60 or 120 again puts one end of the sweep
                // level.
                face(self, 1, 60);
            } else {
                self.mode = 2;
                face(self, -1, 120);
            }
        }
        self.gun_angle_max = 60;
        // Only movement into the wall is stopped, so a hero standing at the limit can still walk
        // away from it.
        if ((self.x > w - 75 && self.rhsp > 0) || (self.x < 75 && self.rhsp < 0)) {
            self.x = eng::clamp(self.x, 75, w - 75);
            self.rhsp = self.ahsp = 0;
        }
        if (self.move_type == 0) self.hsp_stop = 0;
        if (self.hsp_at < 100 && self.hsp_stop == 0) self.hsp_at = std::min(100.0, self.hsp_at + 6 * speed);
        // A soft start: hsp_at climbs by 6 per step at full speed, reaching 100 in 17 steps. At 50
        // the hero has about 0.29 of rhsp, at 100 all of it.
        self.ahsp = self.rhsp * (1 - dcos(self.hsp_at / 100 * 90));
        self.x += self.ahsp * speed;
        return;
    }
    if (self.boss_time == 2) {
        const double dest = self.boss_save_x == 1 ? w - self.location_x : self.location_x;
        const double stepx = 10 * speed;
        // Once the spot is within one step the hero is put exactly on it, which avoids swinging
        // back and forth around it; this also ends the walk back.
        if (std::fabs(dest - self.x) <= stepx) {
            self.x = dest;
            self.gun_angle_max = 45;
            self.boss_time = 0;
        } else {
            self.x += eng::sign(dest - self.x) * stepx;
        }
        if (self.boss_save_x == 1) {
            self.mode = 2;
            face(self, -1, 135);
        } else {
            self.mode = 3;
            face(self, 1, 45);
        }
    }
}

}  // namespace game
