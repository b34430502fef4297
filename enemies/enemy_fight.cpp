// The opponent's Step in its frame order, the walk-in, the reload bar and the fire moment,
// the End Step's bursts and charge shots, the sideways drift and the gun drop.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "achievements/badges.h"
#include "art/art.h"
#include "bosses/scaling.h"
#include "companions/pet.h"
#include "core/boss_traits.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/casings.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "effects/screen_fx.h"
#include "enemies/lord_events.h"
#include "enemies/statuses.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/util/random.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "guide/guide.h"
#include "guns/enemy_fire.h"
#include "guns/fire.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"

namespace game {

namespace {

using eng::kPi;

using eng::dcos;
using eng::dsin;

bool is_lord(const enemy& e) { return e.big_boss > 0; }

// The lord's normal state runs out of MP: it turns exhausted and stops its standard shot.
void boss_will_weak(enemy& e) { e.boss_pp = e.gunnum <= 0 ? 99 : -1; }

// The muzzle of the drawn gun, along the aim.
void muzzle(enemy& e) {
    // The aim is taken relative to image_angle. Screen y grows downward, so the sine is
    // subtracted: with a = 90, gunlen 40 and img_xscale 1, the muzzle lies 10 pixels above the
    // gun's anchor.
    const double a = e.angle - e.image_angle;
    e.gun_x = e.x + e.gunlen * 0.25 * e.img_xscale * dcos(a);
    e.gun_y = e.y + e.digy + e.guny - e.gunlen * 0.25 * e.img_xscale * dsin(a);
}

// The 36 added to gtime is a store that burst_step spends in the End Step. Counting down from
// exactly 36 at game speed 1, it fires at 34, 31 and so on down to 1, twelve extra calls.
void ordinary_shot(enemy& e) {
    if (boss_is(10)) e.gtime += 36;
    if (boss_is(18)) fire_e(e, e.gunid);
    fire_e(e, e.gunid);
    for (double t : {3, 13, 18, 23}) ac_eneny(0, t, 0);
}

}  // namespace

// ---- the Step --------------------------------------------------------------------------------

void enemy::step() {
    // 1. The first frame inside the room runs even in a pause.
    if (x > 0 && x < world().room_width() && initial == 0) {
        if (boss > 0) boss_event(hp, cc);
        initial = 1;
        if (global.g_guide == 6 && boss > 0) {
            guide_show(6);
            // Setting the speed to 0 here trips the pause gate just below, so this same Step
            // already stops there.
            global.GAME_SPEED = 0;
        }
    }
    // 2. Pause gate.
    if (global.GAME_SPEED == 0 || global.G_UI_ISOPEN == 1) {
        speed = 0;
        return;
    }
    const double g = global.GAME_SPEED;
    // 3. Alive bookkeeping.
    if (die == 0) {
        p_btime += g;
        if (is_lord(*this)) {
            if (system* s = eng::first<system>()) {
                s->rate_text.set(3, std::floor(p_bullet / p_bullet2 * 100));
                // p_btime grows by the game speed per frame and 60 units make one displayed unit:
                // a limit of 3600 with 1800 elapsed shows 30. The max keeps an overrun at 0.
                s->rate_text.set(4, std::max(0.0, (p_btime2 - p_btime) / 60));
            }
        }
        if (boss == 46 || boss == 49) ac_eneny(0, boss, p_btime / 60);
        if (boss == 12 || boss == 22 || boss == 25) ac_eneny(0, boss, p_btime / 60, 7);
    }
    weak_state_step(*this, g);
    // 4-5. Death, zero HP.
    if (die == 1) {
        // A true result ends the Step; on false the dying body still gets its motion and drift
        // below.
        if (death_branch(g)) return;
    } else if (hp <= 0) {
        zero_hp_check();
    }
    // 6. Panel ammunition and body motion.
    if (system* s = eng::first<system>()) s->b_num = gunnum;
    // rvsp stays unscaled. Deriving vspeed from it each frame lets the game speed change without
    // altering the stored velocity.
    vspeed = rvsp * g;
    anitime += 0.05 * g;
    anitime2 = anitime3 = anitime;
    // 7-9. Drift, fight, arrival.
    drift(g);
    // The fight is tested before the arrival, so an opponent that reaches its post in this frame
    // starts fighting in the next one.
    if (pp == 1 && get_player_die() == 0) fight(g);
    if (pp == 0) arrive(g);
    // 10. The map-4 fire aura and the curse sparkles.
    const ParticleHandles& ph = parts();
    if (se_skill_fire > 0 && global.GAME_SPEED > 0) {
        eng::part_emitter_region(ph._p_OBJ, ph._p_OBJ_em, x - 35, x + 35, y - 65, y - 15, eng::ps_shape_rectangle,
                                 eng::ps_distr_gaussian);
        eng::part_emitter_burst(ph._p_OBJ, ph._p_OBJ_em, ph._p_cmax_t, 1);
    }
    // Sparkles are looks: they draw from the cosmetic stream, so a curse leaves the seeded
    // draws of the floor as they were.
    eng::Rng& looks = eng::cosmetic_rng();
    if (curse > 0 && looks.irand(5) == 2) q_ppc(ph._p_OBJ, x, y + digy, ph._p_curse, looks.irand(curse));
}

void enemy::fight(double g) {
    atime += 0.1 * g;
    user_event(2);
    reload_and_fire(g);
    status_step(*this, g);
}

// guntime fills from 0 to 10. The frame that fills it returns, so the shot comes in a later Step
// at the earliest. With guntimesp 0.125 and the other factors at 1 that takes 80 frames; ice held
// at 50 halves the rate and makes it 160.
void enemy::reload_and_fire(double g) {
    if (guntime < 10) {
        player* p = eng::first<player>();
        if (!p) return;
        if (p->die > 0) {
            guntime = 0;
            return;
        }
        // A lord loads only while boss_pp is negative, its ready state; freeze stops the bar for
        // everyone without emptying it.
        if (freeze <= 0 && (!is_lord(*this) || boss_pp < 0))
            guntime += guntimesp * guntimespa * g * (1 - ice / 100) * reload_speed;
        ice_step(*this, g);
        return;
    }
    // A full bar waits here while a burst still has gtime left or a freeze lasts, then fires as
    // soon as both are over.
    if (die == 0 && gtime <= 0 && freeze <= 0) fire_moment();
}

void enemy::fire_moment() {
    // This comes before the choice of shot: a lord with no gunnum left gets boss_pp 99 here, fails
    // the last test below and fires nothing, though its bar is still spent.
    if (is_lord(*this) && boss_pp < 0) boss_will_weak(*this);
    // The pet can turn the shot into damage on the shooter.
    const bool turned = spelf_do_at(*this, 7) > 0;
    if (turned) {
        guntime = 0;
        if (hp > 0) {
            // The roll's upper end is floor * 4 * difficulty, so 40 on floor 5 at difficulty 2.
            // The caps are applied before the number is shown, so the displayed value is exactly
            // what hp loses.
            double d = eng::irand2(1, get_v2s(v2s_floor) * 4 * get_v2s(v2s_difficulty));
            d = std::min(d, protect_enemy(-10));
            if (is_lord(*this) || is_sin > 0) d = std::min(d, bbsafe_get(*this, 0.5));
            if (ef_num* num = c_ef_num(x, y - 70 + digy - heady, eng::Value(d), num_damage)) num->cc = 0x0000FF;
            hp -= d;
            sp_enemy_hp_reduce(*this);
        }
    }
    // The evolved poison bursts at every fire moment, after the trick, turned or not.
    poison_burst(*this);
    if (turned) return;
    guntime = 0;
    awake_boss(5);
    if (is_sin > 0) {
        devil_shot(*this);
    } else if (!is_lord(*this)) {
        ordinary_shot(*this);
    } else if (boss_pp < 0) {
        // The gun lords fire the ordinary shot, and only while ready, like every lord.
        if (lord_fires_gun(*this)) ordinary_shot(*this);
        else lord_shot(*this);
    }
}

// ---- bursts and charges ------------------------------------------------------------------------

void enemy::step_end() {
    // gtime is the remaining length of a burst or charge; at 0 there is nothing to do, and a dead
    // opponent stops firing even with time left.
    if (gtime > 0 && die == 0) burst_step();
}

void enemy::burst_step() {
    const double g = global.GAME_SPEED;
    eng::Instance* ib = nullptr;
    bool mark = false;
    // enemy_drop_gun sets gunid to 1, which makes this test false, so the several checks below
    // cannot drop a gun twice in one call.
    auto armed_and_empty = [this] { return boss > 0 && gunid > 1 && gunnum <= 0; };

    if (std::fmod(std::floor(gtime), 3) == 1 && boss_is(10)) {
        // Taking 1 off moves gtime out of the matching slot. Without it, at game speed 0.5, both
        // 34.5 and 34 would floor to 34 and fire twice.
        gtime -= 1;
        ib = fire_e(*this, gunid == 37 ? 1 : 0);
    }
    const int gun = static_cast<int>(gunid);
    // The spacing of the gun's burst in gtime units, 0 for guns without one. Gun 46 starting from
    // 12 fires at 11, 6 and 1.
    const int every = gun == 52 ? 4 : (gun == 46 || gun == 6 || gun == 12) ? 5 : gun == 23 ? 3 : 0;
    if (every > 0 && std::fmod(std::floor(gtime), every) == 1) {
        gtime -= 1;
        ib = fire_e(*this, 0);
        if (counter_flag == 1) mark = true;
        if (gun == 46 && armed_and_empty()) enemy_drop_gun(*this);
    }
    // A charge has two phases: above 2 the muzzle follows the aim and glows in steps, and at 2 or
    // below the shot leaves once, since gtime is then set to 0.
    if (gun == 37) {
        if (gtime > 2) {
            muzzle(*this);
            if (std::fmod(std::floor(gtime), 5) == 1) {
                gtime -= 1;
                c_ef_blured(gun_x, gun_y, 0.02 * gtime / 60, 0xFFFFFF);
            }
        } else {
            // The charge is released straight at the hero.
            angle = q_pd(x, y, 270);
            shotangle = angle - image_angle + (img_dir != 1 ? 180 : 0);
            muzzle(*this);
            snd_play(37, SndGroup::gun_shot);
            ob_bu2* charged = fire_bu_e(*this);
            ib = charged;
            if (charged) {
                // A longer charge gives a bigger, stronger bullet: max_xuli 80 adds 0.5 to the
                // scale and 5 to atk, while 30 would add only 2 to atk and is raised to the
                // minimum of 4.
                charged->image_xscale += 0.5 * max_xuli / 80;
                charged->image_yscale += 0.5 * max_xuli / 80;
                charged->atk += std::max(4.0, std::floor(4 * max_xuli / 60));
            }
            if (counter_flag == 1) mark = true;
            c_ef_fire(gun_x, gun_y, 0.4, angle);
            c_ef_glow(gun_x, gun_y, 0.2, 0xFFFFFF);
            o_shell* shell = eng::instance_create<o_shell>(gun_x, gun_y);
            shell->direction = angle;
            shell->rvsp = -15;
            shell->image_angle = angle + 90;
            shell->pp = 1;
            shell->local_y = y;
            gtime = 0;
            max_xuli = 0;
            if (armed_and_empty()) enemy_drop_gun(*this);
        }
    }
    gtime -= g;
    // Only a shot from the gun's own rhythm or the charge sets mark, so the extra boss_is(10) shot
    // alone never passes the flag on.
    if (ob_bu2* b = mark && ib ? ib->as<ob_bu2>() : nullptr) b->counter_flag = 1;
    if (gtime <= 0) {
        gtime = 0;
        // Cleared with the end of the burst, so the flag does not reach the next one.
        counter_flag = 0;
        if (armed_and_empty()) {
            ac_eneny(0, 5, 0);
            ac_eneny(0, 15, 0);
            ac_eneny(0, 25, 0);
            enemy_drop_gun(*this);
        }
    }
}

// The order matters: offgun and the thrown-gun effect need the old gunid and sprite, and user
// event 1 comes last because it reloads the gun attributes from the new gunid.
void enemy_drop_gun(enemy& self) {
    self.offgun = self.gunid;
    c_ef_qq(self, self.x, self.y, self.shotangle, 0.25, self.sprg);
    self.gunid = 1;
    self.sprg = s_qq(1);
    self.gunlen = self.sprg >= 0 ? eng::sprite_get_yoffset(static_cast<int>(self.sprg)) : 0;
    self.user_event(1);
}

// ---- walk-in and drift -------------------------------------------------------------------------

void enemy::arrive(double g) {
    if (is_lord(*this)) {
        lord_entrance(*this);
        return;
    }
    if (boss > 0) {
        boss_wudi = 3;
    } else {
        boss_wudi = 0;
        wudi = 3;
    }
    // With nx equal to x the direction is -1, and the first move already counts as arrival. A step
    // may overshoot, hence the comparison by side and the snap to nx: from 497 towards 500, x
    // becomes 505 and is set back to 500.
    const double dir = nx > x ? 1 : -1;
    x += dir * 8 * g;
    const bool reached = dir > 0 ? x >= nx : x <= nx;
    if (type == 1) {
        y = ny - std::fabs(std::sin(atime)) * 15;
        // Each hop is half a sine wave. At game speed 1 the phase passes pi on the seventh frame,
        // where it restarts at 0 with a footstep effect.
        atime += 0.15 * kPi * g;
        if (std::sin(atime) < 0) {
            atime = 0;
            step_ef(*this, 2);
        }
    }
    if (reached) {
        x = nx;
        if (type == 1) y = ny;
        user_event(4);
    }
}

// A positive dis pushes away from x = 360, a negative one pulls back towards it. A wall takes 15
// off, which can flip the sign into a rebound: from x = 665 with dis 10 at speed 1, x stops at
// 670, dis becomes -4 after decay, and the body slides back to 660.
void enemy::drift(double g) {
    if (dis == 0) return;
    if (!lord_holds_ground(*this)) {
        if (x > 360) {
            x += dis * g;
            if (x > 670) {
                x = 670;
                dis -= 15;
            }
        } else {
            x -= dis * g;
            if (x < 50) {
                x = 50;
                dis -= 15;
            }
        }
    }
    if (dis > 0) dis = std::max(0.0, dis - g);
    else dis = std::min(0.0, dis + g);
    // Fractional game speeds leave remainders; snapping them to 0 lets the early return above
    // work.
    if (std::fabs(dis) < 1) dis = 0;
}

// ---- small services --------------------------------------------------------------------------

double q_pres(double a, double b) {
    // The cycle is 0 over 1, 1 over 2, 2 over 0, so q_pres(2, 0) is 1 and q_pres(0, 2) is -1.
    // Equal or other values give 0.
    auto beats = [](double p, double q) { return (p == 0 && q == 1) || (p == 1 && q == 2) || (p == 2 && q == 0); };
    return beats(a, b) ? 1 : beats(b, a) ? -1 : 0;
}

// This turns 1 only once the player has faded out completely, later than a test of its die field
// may; with no player it is 0.
double get_player_die() {
    player* p = eng::first<player>();
    return p && p->image_alpha <= 0 ? 1 : 0;
}

void boss_event(double hp, double colour) {
    system* s = eng::first<system>();
    // A controller already at pp 9 or more keeps its state, so a late call cannot pull it back to
    // 1.
    if (!s || s->pp >= 9) return;
    s->bosshp = hp;
    if (hp > 0) s->atime5 = 2;
    s->pp = 1;
    s->hpcc = colour;
    s->boss_ac_cc = eng::merge_colour(static_cast<int>(colour), eng::c_white, 0.3);
}

double q_pd(double px, double py, double dy, double fallback) {
    player* p = eng::first<player>();
    if (!p) return fallback;
    // A dy of -1 is a marker for the player's own digy, so a real offset of -1 cannot be
    // requested.
    const double tx = p->x, ty = p->y + (dy == -1 ? p->digy : dy);
    // The y difference is negated because screen y grows downward. A target 100 left and 100 below
    // gives -135, shifted to 225.
    double d = std::atan2(-(ty - py), tx - px) * 180 / kPi;
    if (d < 0) d += 360;
    return d;
}

double q_pd(double px, double py, double fallback) { return q_pd(px, py, -1, fallback); }

}  // namespace game
