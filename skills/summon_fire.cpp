// The one shot of every summon that shoots at the enemy, and the burst shots that guns
// with bursts or charges continue on the summon that fired them.
#include <algorithm>
#include <cmath>

#include "core/easing.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "growth/evolution.h"
#include "guns/fire.h"
#include "guns/shots.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"
#include "skills/jj_kinds.h"
#include "skills/summon.h"

namespace game {

namespace {

// Aims a summon at the first enemy, fires one shot through s_fire_bu or s_fire_evo, then adjusts
// the bullet by the summon's type. The burst code at the end reads alarms[3] and sends each
// follow-up shot back through s_o_jj_fire, so those shots get the same aim and type rules.
// Direction, muzzle and delay live on the summon itself, and a shot overwrites them. A caller that
// needs its own angle must save it first, and one that needs its own delay must set it afterwards.
constexpr double kDeg = fx::kPi / 180;

double along_x(double len, double dir) { return std::cos(dir * kDeg) * len; }
// Screen y grows downwards, hence the minus: len 10 at 90 degrees gives -10, which is up.
double along_y(double len, double dir) { return -std::sin(dir * kDeg) * len; }

// Uses the current dir, so it has to run again whenever dir changes and the muzzle matters.
void place_muzzle(o_jj& j) {
    j.muzzle_x = j.x + along_x(j.gunlen2 * 0.25, j.dir);
    j.muzzle_y = j.y + along_y(j.gunlen2 * 0.25, j.dir);
}

// A fast orb's delay by frame rate: it slows down far more than it speeds up.
double fast_delay() {
    const double f = eng::fps();
    if (f >= 40) return 40;
    if (f < 10) return 300;
    if (f < 20) return 200;
    if (f < 30) return 100;
    return 80;
}

void flash(const o_jj& j, double glow) {
    c_ef_fire(j.muzzle_x, j.muzzle_y, 0.5, j.dir);
    if (glow > 0) c_ef_glow(j.muzzle_x, j.muzzle_y, glow, eng::c_white);
}

// A missing system object counts as not stopped.
bool enemy_open(const enemy* e, bool need_vulnerable) {
    if (!e || e->die != 0) return false;
    if (need_vulnerable && (e->wudi > 0 || e->boss_wudi > 0)) return false;
    const system* s = eng::first<system>();
    return !s || s->jj_stop == 0;
}

// Accepts nullptr because s_o_jj_fire may make no bullet.
void with_res(o_bu* b, double gun) {
    if (b) b->res = s_get_qqres(gun);
}

// Spends the charge in max_xuli. An evolved doll turns it into small orbs and one dark ball: a
// charge of 250 gives floor(2.5) = 2 orbs and a ball of size 2 + 1.25 = 3.25. Any other shooter
// fires one bullet, enlarged by 0.5 * 250 / 200 = 0.625.
void release_37(o_jj& j, enemy& e) {
    const double charge = j.max_xuli;
    if (j.type == 4 && get_gunevo(37) > 0) {
        const int orbs = eng::to_int(eng::rfloor(charge / 100));
        for (int i = 0; i < orbs; ++i) {
            o_jj* o = c_jj_orb(j.x, j.y, 0, eng::random(360), eng::random_range(9, 13), 601);
            o->fast_atk_jj = 10;
            o->image_blend = eng::make_colour_rgb(247, 115, 255);
        }
        SC_Sound_n(20, 3);
        const double aim = fx::point_direction(j.muzzle_x, j.muzzle_y, e.x, e.y + e.digy) + eng::random_range(-1, 1);
        o_jj* ball = c_jj_orb(j.muzzle_x, j.muzzle_y, 9, aim, 7, 999);
        ball->dark_flag = 1;
        ball->image_blend = eng::make_colour_rgb(146, 2, 255);
        ball->size = 2 + charge / 200;
    } else {
        j.dir = fx::point_direction(j.x, j.y, e.x, e.y) + eng::random_range(-15, 15);
        place_muzzle(j);
        // Kept because s_o_jj_fire aims j again with its own random spread; the bullet gets this
        // direction back below.
        const double dir = j.dir;
        if (o_bu* b = s_o_jj_fire(j, -299)) {
            b->image_xscale += 0.5 * charge / 200;
            b->image_yscale += 0.5 * charge / 200;
            const player* hero = eng::first<player>();
            b->atk = eng::rfloor((hero ? get_v2s(v2s_attack) : 0) / 2) + j.p_patk.num(1);
            b->cri = 0;
            b->direction = dir;
            b->atkadd += charge / 70;
            b->res = s_get_qqres(37);
        }
        fire_ef(j.muzzle_x, j.muzzle_y, j.x, j.y);
    }
    j.max_xuli = 0;
}

// The counter runs down to the release at 1. Until then a glow appears on each fifth value, such
// as 58 or 53, with its size following T. Without a living enemy whose pp is 1 nothing is released
// and max_xuli keeps its charge.
void charge_37(o_jj& j) {
    const double T = j.alarms[3];
    if (T >= 2) {
        place_muzzle(j);
        if (std::fmod(T, 5) == 3) c_ef_blured(j.muzzle_x, j.muzzle_y, 0.02 * T / 60, eng::c_white);
        return;
    }
    enemy* e = eng::first<enemy>();
    if (T == 1 && e && e->die == 0 && e->pp == 1) release_37(j, *e);
}

void minigun_46(o_jj& j) {
    enemy* e = eng::first<enemy>();
    if (!e) return;
    // A reference, so writing T drives the burst: 5 arms the next shot, which burst fires when the
    // counter reads 1, and -1 ends it because burst ignores values of 0 or less.
    double& T = j.alarms[3];
    if (!enemy_open(e, true)) {
        T = -1;
        return;
    }
    if (j.type == 2) {
        // A turret pays from its own pnum. Once that is used up, ptime is set to 0, yet this shot
        // is still fired.
        if (eng::rgt(j.pnum, 0)) j.pnum -= 1;
        else j.ptime = 0;
        with_res(s_o_jj_fire(j, -299), 46);
        T = 5;
        return;
    }
    with_res(s_o_jj_fire(j, get_gunevo(46) > 0 && j.type == 4 ? -46 : -299), 46);
    T = 5;
    player* hero = eng::first<player>();
    if (!hero) return;
    // Other shooters spend the hero's ammunition, after the shot. The burst ends when the hero
    // stops firing, dies or has fewer than 3 left.
    s_reduce_num(*hero, 46);
    if (hero->nofire <= 0 || hero->die != 0 || get_v2s(v2s_ammo) < 3) T = -1;
}

}  // namespace

o_bu* s_o_jj_fire(o_jj& self, double gun) {
    enemy* e = eng::first<enemy>();
    if (!e) return nullptr;
    if (self.type == 0 && self.king_flag != 1) {
        const int shots = eng::count<o_bu>();
        // Limits crowding: above 200 bullets an ordinary orb often skips its shot, and more often
        // as the count grows. At 300 bullets about two shots in three are dropped. ptime2 is still
        // set, so the orb waits before trying again.
        if (shots > 200 && eng::irand(shots) >= 100) {
            self.ptime2 = 40;
            return nullptr;
        }
    }
    if (e->die != 0) return nullptr;
    self.img_dir = e->x > self.x ? 1 : -1;
    self.dir = fx::point_direction(self.x, self.y, e->x, e->y) + eng::random_range(-10, 10);
    if (self.type == 8 && self.spelf_type == 5) {
        const double s = 0.7 * self.image_xscale;
        // This muzzle comes from the picture's scale instead of the gun length: at scale 1, facing
        // right, it lies 49 px to the left and 10.5 px up.
        self.muzzle_x = self.x - self.img_dir * s * 70;
        self.muzzle_y = self.y - s * 15;
    } else {
        place_muzzle(self);
    }
    self.fire_nofire = 0;
    if (self.type != 9) self.shotangle = self.dir;

    o_bu* b = nullptr;
    if (self.type == 2) {
        // Its bullets start with the turret's own attack.
        const double kept = get_v2s(v2s_attack);
        set_v2s(v2s_attack, self.gatk);
        b = s_fire_bu(self, gun + 100);
        // The attack slot is the hero's own, so it must be restored straight after the call, or
        // the hero would go on with the turret's value.
        set_v2s(v2s_attack, kept);
    } else if (self.type == 4 && get_gunevo(std::fabs(gun)) > 0) {
        b = s_fire_evo(self, gun, 0);
    } else {
        b = s_fire_bu(self, gun + 100);
    }
    if (!b) self.fire_nofire = 1;
    if (b) {
        b->direction = b->image_angle = self.dir;
        b->pp = 1;
        b->turn = -1;
        b->bln = 1;
    }

    switch (eng::to_int(self.type)) {
        case 4: {
            // The doll aims a second time with its own spread, replacing the one of 10 degrees:
            // wawa_dir 30 gives up to 15 either way. This comes before the null check, so the doll
            // turns even when no bullet was made.
            self.dir = fx::point_direction(self.x, self.y, e->x, e->y + e->digy) +
                       eng::random_range(-self.wawa_dir / 2, self.wawa_dir / 2);
            self.shotangle = self.dir;
            if (!b) return nullptr;
            b->direction = self.dir;
            b->cri = 0;
            if (self.fire_nofire != 1) c_ef_fire(self.muzzle_x, self.muzzle_y, 0.5, self.dir);
            b->res = s_get_qqres(self.gunid);
            const player* hero = eng::first<player>();
            // The hero's ability is a percentage with a floor of 10: at 50 an attack of 41 becomes
            // 20, and at 5 or without a hero it becomes 4.
            b->atk = eng::rfloor(b->atk * (hero ? std::max(hero->ability.num(0) / 100, 0.1) : 0.1));
            if (self.wawa_pp == 3) b->atkadd += 1;
            return b;
        }
        case 2:
            // Set before the null check so that a shot without a bullet also waits. A psp of 2
            // halves the delay to 20; 0 or less falls back to 40 and avoids the division.
            self.ptime2 = self.psp > 0 ? 40 / self.psp : 40;
            self.shotangle = self.dir;
            if (!b) return nullptr;
            b->cri = 0;
            if (self.fire_nofire != 1) flash(self, 0);
            b->res = s_get_qqres(self.gunid);
            b->soulid = self.id();
            return b;
        case 7:
        case 8:
            if (!b) return nullptr;
            b->atk = eng::irand2(10, 50);
            b->rsp = 10;
            b->cri = 0;
            flash(self, 0.3);
            return b;
        default: break;
    }
    // Orbs, dark balls and fish.
    self.ptime2 = self.fast_atk_jj > 5 ? fast_delay() : 40;
    const bool plain = self.king_flag != 1 && self.type != 9 && self.type != 11;
    if (plain) self.image_xscale = self.image_yscale = self.size + 0.3;
    if (!b) return nullptr;
    // With satk 20 and ojj_ratk 50 this is 40 + 15 plus a roll of 1 to 10, so 56 to 65.
    b->atk = self.satk * 2 + eng::rfloor((self.ojj_ratk - self.satk) / 2) + eng::irand2(1, 10);
    b->atkadd += s_item_num(21);
    b->rsp = 10;
    b->cri = 0;
    if (self.type != 9) {
        c_ef_fire(self.x, self.y, 0.5, self.dir);
        c_ef_glow(self.x, self.y, 0.3, eng::c_white);
    }
    // Comes last so that nothing here overwrites what it changes on the bullet.
    yuansu_do(self, *b);
    return b;
}

namespace jj {

void burst(o_jj& j) {
    const double T = j.alarms[3];
    if (T <= 0) return;
    const bool doll = j.type == 4;
    switch (eng::to_int(j.gunid)) {
        case 1:
            // Fires on odd counts only: from 5, that is at 5, 3 and 1.
            if (doll && get_gunevo(1) > 0 && std::fmod(T, 2) == 1) with_res(s_o_jj_fire(j, -105), 1);
            break;
        case 52:
            if (count_beat(T, 3)) with_res(s_o_jj_fire(j, -299), 52);
            break;
        case 6:
            if (count_beat(T, 5)) with_res(s_o_jj_fire(j, -300), 6);
            break;
        case 12:
            if (count_beat(T, 5)) with_res(s_o_jj_fire(j, -299), 12);
            break;
        case 23:
            // The evolved doll's -23 leads s_o_jj_fire to s_fire_evo; the other shooters use the
            // common sub-shot.
            if (count_beat(T, 3)) with_res(s_o_jj_fire(j, doll && get_gunevo(23) > 0 ? -23 : -299), 23);
            break;
        case 37: charge_37(j); break;
        case 46:
            if (T == 1) minigun_46(j);
            break;
        default: break;
    }
}

}  // namespace jj
}  // namespace game
