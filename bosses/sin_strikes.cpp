// Two devils strike through skill rings: gluttony's draining orb (kind 721), which carries
// the HP it bit off the hero back to the devil and heals it, and wrath's claw mark (kind 753),
// which hunts the hero and slashes across its height.
#include "skills/boss_kinds.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "art/art.h"
#include "core/global.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "player/hp.h"
#include "player/jump.h"
#include "skills/curves.h"

namespace game {

namespace {


// At g = 1 a fully opaque ring loses 0.05 a step and is gone in about twenty.
void fade(ef_circle& self, double g) {
    self.image_alpha -= 0.05 * g;
    if (eng::rle(self.image_alpha, 0)) eng::instance_destroy(self);
}

// The share of max HP a morsel gives back: less and less the more the devil has eaten.
double heal_percent(double meals) {
    // The tests run from the highest count down, so the first match wins. The results are
    // percents, which feed divides by 100: after 81 meals a devil with 100000 max HP regains 10.
    if (meals > 80) return 0.01;
    if (meals > 60) return 1;
    if (meals > 40) return eng::irand2(1, 5);
    return eng::irand2(1, 10);
}

// A dead devil gains no HP and no meal, but the orb still bursts and is destroyed.
void feed(ef_circle& self, enemy& sin) {
    if (sin.hp > 0) {
        // The share is picked from the count before this meal, so the devil's 81st meal still
        // heals 1 percent and the 82nd is the first at 0.01.
        const double meals = sin.boss_skill_v.num(1);
        const double gain = std::floor(sin.hpmax * heal_percent(meals) / 100);
        sin.hp = std::min(sin.hpmax, sin.hp + gain);
        sin.boss_skill_v.set(1, meals + 1);
        const double eaten = meals + 1;
        if (eaten > 5 && std::fmod(eaten, 20) == 0) {
            if (player* p = eng::first<player>()) s_do_supertime(*p);
        }
        SEF_cure(&sin, gain);
        boss_event(sin.hp, sin.cc);
        ac_eneny(0, 72, 3);
        ac_eneny(0, 72, 6);
    }
    SC_Sound_n(27, 0.6);
    c_ef_circle(self.x, self.y, 0.3, static_cast<int>(self.image_blend));
    eng::instance_destroy(self);
}

void draining_orb(ef_circle& self, double g) {
    enemy* sin = eng::find<enemy>(self.myid);
    // From here on pp == 0 guarantees a living pointer, which is why sin is dereferenced below
    // without another check.
    if (self.pp == 0 && !sin) self.pp = 1;
    if (self.pp != 0) {
        fade(self, g);
        return;
    }
    const double t_clock = self.atime + 0.1 * g;
    // Two clocks run side by side: atime only drives the pulse between 0.5 and 0.7 in size, while
    // atime2 is the position on the path, from 0 to 1.
    self.atime = t_clock;
    self.image_xscale = self.image_yscale = 0.6 + 0.1 * std::sin(t_clock);
    double t = self.atime2;
    if (eng::rlt(t, 1)) {
        t = std::min(1.0, t + 0.04 * g * self.spp);
        self.atime2 = t;
        const eng::GArray& bq = self.bq;
        // The end point is read again each step, so the path bends after a moving devil. bq holds
        // the three earlier points as x, y pairs.
        const double ex = sin->x, ey = sin->y + sin->digy;
        self.x = bqp4(bq.num(0), bq.num(2), bq.num(4), ex, t);
        self.y = bqp4(bq.num(1), bq.num(3), bq.num(5), ey, t);
    }
    if (eng::rge(t, 1)) feed(self, *sin);
}

// Phase 0 hunts, 1 spawns the claw picture, 2 waits and then hits. Each change of phase returns,
// so the next begins on a later step.
void claw_mark(ef_circle& self, double g) {
    player* p = eng::first<player>();
    double phase = self.pp;
    double ptime = self.ptime;
    if (phase == 0) {
        if (!p) {
            self.pp = 1;
            return;
        }
        const double hx = p->x, hy = p->y + p->digy;
        // Homing stops once the countdown reaches 10, which leaves the hero a short time to move
        // off the mark's final height.
        if (ptime > 10) {
            self.x += (hx - self.x) * 0.05 * g;
            self.y += (hy - self.y) * 0.05 * g;
        }
        if (ptime > 0) {
            // The size runs from 0 at ptime 120 through 1 at 60 towards 2 at the end.
            self.image_xscale = self.image_yscale = (1 - ptime / 120) * 2;
            self.ptime = ptime - g;
            return;
        }
        self.pp = 1;
        return;
    }
    if (phase == 1) {
        self.pp = 2;
        // The same field now counts up, so it has to restart from 0.
        self.ptime = 0;
        SC_Sound_n(200, 1);
        auto* claw = eng::instance_create<ef_ani>(self.x, self.y);
        claw->sprite_index = sprite_of("spr_ef_claw");
        claw->depth = self.depth - 1;
        claw->image_xscale = eng::irand(1) == 0 ? -3 : 3;
        claw->image_yscale = 3;
        claw->image_angle = eng::irand2(-10, 10);
        return;
    }
    ptime += g;
    self.ptime = ptime;
    if (ptime <= 10) return;
    // The slash: summons close by, and the hero anywhere across its height.
    eng::with<o_jj>([&](o_jj& orb) {
        if ((orb.type == 0 || orb.type == 2) && std::fabs(orb.x - self.x) <= 50 && std::fabs(orb.y - self.y) <= 50)
            q_phit(orb.id(), 10);
    });
    // Only the vertical distance is tested, and p may be null here because the hero is looked up
    // afresh each step.
    if (p && std::fabs(p->y + p->digy - self.y) <= 50) {
        if (ob_bu2* hit = q_phit(kHeroObject, 10)) hit->ac_flag = 753;
    }
    eng::instance_destroy(self);
}

}  // namespace

bool draining_orb_shot(ef_circle& self, o_bu& b) {
    if (self.type != 721) return false;
    player* p = eng::first<player>();
    enemy* sin = eng::find<enemy>(self.myid);
    // A hero's own bullet takes the bite back; the bullet flies on.
    if (self.pp != 0 || !p || !sin || b.myid != p->id()) return true;
    // This turns the next step into a fade, so the orb can no longer feed the devil and later
    // bullets get nothing from it.
    self.pp = 1;
    self.speed = 0;
    ac_eneny(0, 72, 1);
    q_pcure(p, self.sp_flag2);
    sin->bbsafe += 0.01;
    return true;
}

bool sin_strike_step(ef_circle& self) {
    if (self.type != 721 && self.type != 753) return false;
    const double g = global.GAME_SPEED;
    // A stopped game leaves the ring frozen but still answers true, since the kind is handled
    // here.
    if (g <= 0) return true;
    if (self.type == 721) draining_orb(self, g);
    else claw_mark(self, g);
    return true;
}

}  // namespace game
