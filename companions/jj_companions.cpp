/*
 * Runs the doll, familiar, ghost and fish that accompany the hero: movement, attacks, reactions to
 * bullets and drawing. The hooks at the end pick the routine by the instance's type, and pass
 * elves and pets on to their own code. The doll, familiar and ghost are small state machines on
 * wawa_pp, while the fish work from upgrade levels in wawa_tx and wawa_ty. The doll and familiar
 * also share state with the rest of the game through the system's hero_energy slots and through
 * fields written on the hero. Most timers scale with GAME_SPEED, so they stand still when it is 0,
 * but the glide does not.
 */
#include "companions/jj_companions.h"

#include "companions/jj_elves.h"
#include "skills/jj_kinds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "achievements/medal.h"
#include "art/art.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/sound.h"
#include "core/ui_basic.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "enemies/statuses.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "growth/evolution.h"
#include "guns/fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/energy.h"
#include "skills/summon.h"

namespace game {

namespace {

constexpr int kBlue = eng::make_colour_rgb(51, 167, 247);
constexpr int kLightBlue = eng::make_colour_rgb(106, 206, 255);

double facing(const player& p) { return p.image_xscale < 0 ? -1 : 1; }

// The companions' glide: a tenth of the way a step, whatever the fight clock.
void approach(o_jj& self, double tx, double ty) {
    self.x = SC_VS_TO(self.x, tx);
    self.y = SC_VS_TO(self.y, ty);
}

// Both counters have to run out before a companion may strike; either one above 0 protects the
// enemy.
bool hurtable(const enemy& e) { return e.wudi <= 0 && e.boss_wudi <= 0; }

void set_scale(o_jj& self, double s) { self.image_xscale = self.image_yscale = s; }

// Slots change meaning with the companion: slot 0 mirrors the doll's wawa_cd, but for the familiar
// it is the stock its strikes use up. Without a system object reads give 0 and writes are dropped.
double energy(std::size_t i) {
    const system* s = eng::first<system>();
    return s ? s->hero_energy.num(i) : 0;
}
void set_energy(std::size_t i, double v) {
    if (system* s = eng::first<system>()) s->hero_energy.set(i, v);
}

// Charge the doll gains: the hero's talent 6 and medal effect 57 both raise it.
double doll_charge_factor() { return (1 + get_ab(6) / 100) * (1 + get_cab(57) / 100); }

void new_strike_target(o_jj& self, double x0, double x1, double y0, double y1) {
    self.wawa_tx = eng::irand2(x0, x1);
    self.wawa_ty = eng::irand2(y0, y1);
}

// A ring that takes enemy bullets, as the doll and the fish leave behind them.
ef_circle* absorbing_ring(const o_jj& at, double size) {
    ef_circle* r = eng::instance_create<ef_circle>(at.x, at.y);
    r->type = 1;
    r->size = size;
    r->all_flag = 1;
    return r;
}

// Looks draw from their own stream so a shake never moves the run's seeded draws.
double wobble(double span) { return eng::cosmetic_rng().random_range(-span, span); }

void bar(double x, double y, double w, double value, double max, int colour) {
    // A max of 0 or less draws an empty bar instead of dividing. With w 100, value 25 and max 100,
    // the fill runs from x - 50 to x - 25.
    const double t = max > 0 ? std::clamp(value / max, 0.0, 1.0) : 0;
    eng::draw_set_alpha(0.8);
    eng::draw_set_colour(eng::make_colour_rgb(48, 48, 56));
    eng::draw_rectangle(x - w / 2, y, x + w / 2, y + 5, false);
    eng::draw_set_colour(colour);
    eng::draw_rectangle(x - w / 2, y, x - w / 2 + w * t, y + 5, false);
    // Alpha and colour are shared drawing state, so both are put back for whatever draws next.
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
}

}  // namespace

int jj_doll_sprite() { return sprite_of("spr_jj_doll"); }

// ---- the doll ---------------------------------------------------------------------------------

void jj_doll_step(o_jj& self) {
    // Phases run 1 back to 0 when a knock ends, 2 to 3 when wawa_pro is used up, and 3 back to 0
    // when the strikes are spent. Charging and the energy slots are handled before the hero
    // lookup, so they continue without a hero; movement and phases do not.
    const double g = global.GAME_SPEED;
    // At game speed 1 this fills from 0 to 100 in 200 steps.
    if (self.wawa_cd < 100) self.wawa_cd = std::min(100.0, self.wawa_cd + 0.5 * g);
    if (self.wawa_pro >= 100) {
        self.wawa_pro = 100;
        set_energy(3, 2);
    }
    set_energy(0, self.wawa_cd);
    if (g > 0) self.atime += 0.1 * g;

    player* hero = eng::first<player>();
    if (hero) {
        const double f = facing(*hero);
        switch (static_cast<int>(self.wawa_pp)) {
            case 0:   // idle behind the hero, charging
                // Idle charge stops while a menu is open. At speed 1 and factor 1 it gains 0.03 a
                // step, so a full charge takes over 3300 steps.
                if (ui_isopen() == 0) self.wawa_pro = std::min(100.0, self.wawa_pro + 0.03 * g * doll_charge_factor());
                hero->hit_reduce = 0;
                self.speed = 0;
                approach(self, hero->x - f * 100, hero->y - 130 + std::sin(self.atime) * 10);
                self.depth = hero->depth + 1;
                if (self.spp > 0) self.spp = 0;
                break;
            case 1: {   // shield in front of the hero
                hero->hit_reduce = 0;
                // A positive spp means a bullet has knocked the doll away: spp is its speed, and
                // it flies along the direction set in jj_doll_hit until spp runs out. Then the
                // shield ends and the doll returns to idle.
                if (self.spp > 0) {
                    self.speed = g * self.spp;
                    // The floor of 0.05 makes the knock end even when talent 1 is 0. At speed 1 a
                    // knock of 6 then lasts about 120 steps, while talent 1 at 20 cuts that to
                    // about 30.
                    self.spp -= g * std::max(0.05, get_ab(1) / 100);
                    if (self.spp <= 0) {
                        self.spp = -1;
                        self.speed = 0;
                        self.wawa_pp = 0;
                        set_energy(3, 1);
                    }
                } else {
                    self.speed = 0;
                    if (const enemy* e = eng::first<enemy>()) {
                        // The shield hovers 120 from the hero on the line to the enemy, raised by
                        // 50. The sine is subtracted because screen y grows downward.
                        const double d = fx::point_direction(hero->x, hero->y, e->x, e->y);
                        approach(self, hero->x + eng::dcos(d) * 120, hero->y - eng::dsin(d) * 120 - 50);
                    } else {
                        approach(self, hero->x + f * 100, hero->y - 70 + std::sin(self.atime) * 10);
                    }
                }
                // Keeps a knocked doll on the stage, since its flight has no target to stop at.
                self.x = std::clamp(self.x, 50.0, 670.0);
                self.y = std::clamp(self.y, 50.0, 1230.0);
                self.depth = hero->depth - 1;
                break;
            }
            case 2:   // merged with the hero: it takes part of every hit
                self.speed = 0;
                self.x = hero->x;
                self.y = hero->y - 70 + std::sin(self.atime) * 4;
                self.depth = hero->depth + 1;
                // A full charge of 100 lasts 500 steps at speed 1. hit_reduce stays on the hero
                // until another phase clears it, which is why phases 0, 1 and 3 each write 0.
                self.wawa_pro -= 0.2 * g;
                hero->hit_reduce = get_ab(2) / 100;
                if (self.wawa_pro <= 0) {
                    self.wawa_pro = 0;
                    self.wawa_pp = 3;
                    new_strike_target(self, 100, 620, 400, 700);
                    // Added rather than assigned, so strikes left over from before are kept.
                    self.wawa_atknum += get_ab(4);
                }
                break;
            case 3: {   // flying strikes at random points
                self.speed = 0;
                if (self.wawa_atknum > 0) {
                    approach(self, self.wawa_tx, self.wawa_ty);
                    enemy* e = eng::first<enemy>();
                    // The glide covers a fraction of the remaining distance and so never lands
                    // exactly; within 90 counts as arrived. If the enemy is missing, dead or
                    // protected, the doll waits there and no strike is spent.
                    if (fx::point_distance(self.x, self.y, self.wawa_tx, self.wawa_ty) <= 90 && e && hurtable(*e) &&
                        e->hp > 0) {
                        new_strike_target(self, 50, 670, 300, 800);
                        self.wawa_atknum -= 1;
                        c_ef_hit(self.x, self.y, 0.2, -1);
                        if (eng::Instance* ring = c_ef_circle(self.x, self.y, 2, -1))
                            ring->sprite_index = jj_doll_sprite();
                        if (eng::Instance* slash = c_ef_circle(self.x, self.y, 5, -1)) {
                            slash->sprite_index = sprite_of("spr_ef_claw");
                            slash->image_angle = eng::cosmetic_rng().random(360);
                        }
                        SC_Sound_n(22, 1.2);
                        s_o_jj_fire(self, 42);
                    }
                } else {
                    self.wawa_pp = 0;
                    set_energy(3, 1);
                }
                hero->hit_reduce = 0;
                self.depth = hero->depth + 1;
                break;
            }
            default: break;
        }
        // Written again on each step so that the hero's link follows the doll that is actually
        // running.
        hero->wawa = self.id();
        // The aim is reset only when the hero turns round, not on each step, so a shotangle set in
        // between survives.
        if (f != self.img_dir) {
            self.img_dir = f;
            self.shotangle = f == 1 ? 0 : 180;
        }
    }
}

void jj_doll_hit(o_jj& self, ob_bu2& bullet) {
    // Bullets count only in the shield phase and while the doll is nearly still. A knock sets
    // speed from spp, so a doll in flight ignores further hits until it has slowed to 1.
    if (self.wawa_pp != 1 || self.speed > 1) return;
    // Points away from the bullet with up to 5 degrees of spread. This roll decides where the doll
    // flies, so it does not use the cosmetic stream that wobble draws from.
    self.direction = fx::point_direction(bullet.x, bullet.y, self.x, self.y) + eng::random_range(-5, 5);
    // Attack 10 gives a knock of 20; attack 2 is raised to 6 and attack 30 is held to 40. The
    // charge gained below counts at most 10 attack before the factor.
    self.spp = std::clamp(bullet.atk * 2, 6.0, 40.0);
    self.wawa_pro = std::min(100.0, self.wawa_pro + std::min(10.0, bullet.atk) * doll_charge_factor());
    ef_circle* r = absorbing_ring(self, 0.5);
    r->depth = self.depth - 1;
    SC_Sound_n(38, 1.3);
    self.user_event(0);
}

void jj_doll_draw(o_jj& self) {
    const double g = global.GAME_SPEED;
    // The string it hangs from runs straight up out of the screen.
    self.lx = SC_VS_TO(self.lx, self.x);
    eng::draw_set_alpha(0.3);
    eng::draw_line_width_colour(self.x, self.y, self.lx, -200, 4, eng::c_white, eng::c_white);
    eng::draw_set_alpha(1);

    const int spr = jj_doll_sprite();
    const double s = self.image_xscale, a = self.image_alpha, dir = self.img_dir;
    switch (static_cast<int>(self.wawa_pp)) {
        case 2: {
            const double pulse = std::sin(self.atime * 4);
            eng::draw_sprite_ext(sprite_of("spr_glow"), 0, self.x, self.y, 2 + pulse * 2, 2 + pulse * 2, 0,
                                 s_get_color(5), pulse * 0.2);
            eng::draw_sprite_ext(spr, 0, self.x, self.y, 2 * s * dir, 2 * s, 0, eng::c_white,
                                 a * 0.5 + std::sin(self.atime) * 0.2);
            break;
        }
        case 3: {
            const double glow = 1 + std::sin(self.atime * 6);
            eng::draw_sprite_ext(sprite_of("spr_glow"), 0, self.x, self.y, glow, glow, 0, s_get_color(5), 0.5);
            eng::draw_sprite_ext(spr, 0, self.x + wobble(5), self.y + wobble(5), s * dir, s, 0, eng::c_white, a);
            break;
        }
        case 1: {
            const bool knocked = self.spp > 0;
            eng::draw_sprite_ext(spr, 0, self.x + (knocked ? wobble(5) : 0), self.y + (knocked ? wobble(5) : 0),
                                 s * dir, s, 0, eng::c_white, a);
            break;
        }
        default: {
            eng::draw_sprite_ext(spr, 0, self.x, self.y, s * dir, s, 0, eng::c_white, a);
            // It holds the gun the hero last put away.
            const int gun = static_cast<int>(self.sprg);
            // With shotangle 0 the gun is drawn at -90. An evolved gun 41 sits 10 lower and is
            // turned half round, to +90, once evo_41_shotangle has run out.
            double angle = self.shotangle - 90, gy = self.y;
            if (self.gunid == 41 && get_gunevo(41) > 0) {
                gy += 10;
                if (self.evo_41_shotangle <= 0) angle = self.shotangle + 90;
            }
            // A negative sprg means there is no gun to draw.
            if (gun >= 0) eng::draw_sprite_ext(gun, 0, self.x, gy, 0.3 * dir, 0.3, angle, eng::c_white, a);
            if (self.gunid == 52 && self.ssgunc >= 0) {
                eng::draw_sprite_ext(sprite_of("spr_glow"), 0, self.x, gy, std::fabs(std::sin(self.atime)),
                                     std::fabs(std::sin(self.atime)), 0, static_cast<int>(self.ssgunc),
                                     std::fabs(std::sin(self.atime / 2)));
            }
            break;
        }
    }
    // This countdown lives in the draw routine, so it advances per drawn frame and in whichever
    // phase the doll is, scaled by game speed.
    if (self.evo_41_shotangle > 0) self.evo_41_shotangle -= g;
    if (self.nodraw_bar == 0) {
        bar(self.x, self.y - 60, 100, self.wawa_cd, 100, s_get_color(2));
        bar(self.x, self.y - 65, 100, self.wawa_pro, 100, s_get_color(5));
    }
}

// ---- the familiar -----------------------------------------------------------------------------

void jj_familiar_step(o_jj& self) {
    // Phase -1 grows the familiar to full size, phase 0 idles with a pulse ring, and phase 1
    // strikes until energy slot 0 is empty. Phase 1 is entered from elsewhere; the switch here
    // only leads back to 0.
    const double g = global.GAME_SPEED;
    if (player* hero = eng::first<player>()) {
        approach(self, hero->x - facing(*hero) * 100, hero->y - 130 + std::sin(self.atime) * 10);
        self.depth = hero->depth + 1;
        hero->item_sp.set(21, self.id());
    }
    switch (static_cast<int>(self.wawa_pp)) {
        case -1:
            // Growth is not scaled by game speed, so it goes on even when the fight clock is 0.
            set_scale(self, self.image_xscale + 0.1);
            if (self.image_xscale >= 1) {
                set_scale(self, 1);
                self.wawa_pp = 0;
            }
            break;
        case 0:
            self.atime += 0.1 * g;
            // ptime has to drop below 0 before the ring appears, so at speed 1 a reload of 40
            // gives one ring every 42 steps.
            if (self.ptime < 0) {
                if (ef_blured* r = c_ef_blured(self.x, self.y, self.size, kBlue)) {
                    r->type = 1;
                    r->myid = self.id();
                    r->depth = self.depth + 1;
                    r->image_alpha = 0;
                    r->image_xscale = r->image_yscale = self.size;
                }
                self.ptime = 40;
            } else {
                self.ptime -= g;
            }
            set_scale(self, 1 + std::sin(self.atime * 2) * 0.05);
            break;
        case 1: {
            if (self.ptime < 0 && self.ptime > -3) {
                c_ef_circle(self.x, self.y, 0.7, kBlue);
                // The reload is set before the target is checked, so a protected or absent enemy
                // costs the turn but no energy. At speed 1 the strikes come 17 steps apart.
                self.ptime = 15;
                enemy* e = eng::first<enemy>();
                // jj_familiar_draw turns the sprite toward this id; -1 stands for no target.
                self.tid = e ? e->id() : -1;
                if (e && hurtable(*e) && e->hp > 0) {
                    SC_Sound_n(197, 1.2);
                    // Takes 1 to 4 percent of the enemy's current health plus 10. With 20000
                    // health and a roll of 2 that is 410, and talent 7 at 50 makes it 615. The cap
                    // applies before the talent, so the talent can lift damage above it, and the
                    // result is never below 1.
                    double d = std::min(std::floor(e->hp * eng::random_range(1, 4) / 100) + 10,
                                        std::floor(50000 * debuff_lv(e)));
                    d = std::max(1.0, std::floor(d * (1 + get_ab(7) / 100)));
                    if (ef_num* n = c_ef_num(e->x, e->y + e->digy, d, 0)) n->cc = kBlue;
                    e->hp -= d;
                    sp_enemy_hp_reduce(*e);
                    c_ef_hit(e->x, e->y + e->digy, 0.3, kBlue);
                    // Each strike costs the hero one energy.
                    if (energy(0) > 0) {
                        set_energy(0, energy(0) - 1);
                        if (player* hero = eng::first<player>()) sp_do(*hero, 0, 1);
                    }
                    // Energy is read afresh after sp_do, and a strike made with none left also
                    // ends the phase.
                    if (energy(0) <= 0) {
                        self.wawa_pp = 0;
                        set_energy(3, 0);
                    }
                }
            } else {
                self.ptime -= g;
            }
            self.atime += 0.1 * g;
            set_scale(self, 1 + std::sin(self.atime * 2) * 0.05);
            break;
        }
        default: break;
    }
}

namespace {
// The lightning's joints, redrawn every frame while the fight runs.
struct Bolt {
    std::array<double, 11> x{}, y{};
};
Bolt& bolt_of(const o_jj& self) {
    // Joints are kept between frames in four slots chosen by id modulo 4, not on the instance. Ids
    // 5 and 9 would therefore use the same slot.
    static std::array<Bolt, 4> bolts;
    return bolts[static_cast<std::size_t>(self.id()) % bolts.size()];
}
}  // namespace

void jj_familiar_draw(o_jj& self) {
    const double g = global.GAME_SPEED;
    const enemy* e = eng::find<enemy>(self.tid);
    // Without a living, hurtable target the wanted angle is 0, so the sprite eases back to level.
    // The turn is at most 5 degrees per drawn frame and ignores game speed.
    double target = 0;
    if (e && e->hp > 0 && hurtable(*e)) target = fx::point_direction(self.x, self.y, e->x, e->y + e->digy);
    const double turn = fx::angle_difference(target, self.image_angle);
    self.image_angle += std::clamp(turn, -5.0, 5.0);

    if (self.wawa_pp == 1 && self.ptime > 0) {
        if (const enemy* foe = eng::first<enemy>()) {
            Bolt& b = bolt_of(self);
            const double ex = foe->x, ey = foe->y + foe->digy;
            // New joints are rolled only while the fight clock runs, so a paused bolt keeps its
            // shape. Joint 5 lies halfway to the enemy, shifted by up to 35 on both axes; the two
            // ends get no shift.
            if (g > 0) {
                for (int i = 0; i <= 10; ++i) {
                    const double t = i / 10.0;
                    const double jx = i == 0 || i == 10 ? 0 : wobble(35), jy = i == 0 || i == 10 ? 0 : wobble(35);
                    b.x[i] = self.x + (ex - self.x) * t + jx;
                    b.y[i] = self.y + (ey - self.y) * t + jy;
                }
            }
            // The far end is set again outside the speed test, so the bolt stays attached to the
            // enemy even when the other joints are frozen.
            b.x[10] = ex;
            b.y[10] = ey;
            for (int i = 0; i < 10; ++i)
                eng::draw_line_width_colour(b.x[i], b.y[i], b.x[i + 1], b.y[i + 1], 2, kBlue, kBlue);
        }
    }
    eng::draw_sprite_ext(sprite_of("spr_jj_familiar"), 0, self.x, self.y + std::sin(self.atime) * 10,
                         self.image_xscale, self.image_yscale, self.image_angle, eng::c_white, self.image_alpha);
}

// ---- the ghost double -------------------------------------------------------------------------

void jj_ghost_step(o_jj& self) {
    if (player* hero = eng::first<player>()) {
        self.atime += 0.1 * global.GAME_SPEED;
        const double f = facing(*hero);
        approach(self, hero->x - f * 80, hero->y - 80 + std::sin(self.atime) * 10);
        self.depth = hero->depth + 1;
        hero->item_sp.set(22, self.id());
        self.img_dir = f;
    }
    // The fade works without a hero and ignores game speed. From alpha 0 it takes about 50 steps
    // to reach 0.5, where the ghost stays half transparent in phase 0.
    if (self.wawa_pp == -1) {
        self.image_alpha += 0.01;
        set_scale(self, 0.4);
        if (eng::rgt(self.image_alpha, 0.5)) {
            self.image_alpha = 0.5;
            self.wawa_pp = 0;
        }
    }
}

void jj_ghost_draw(o_jj& self) {
    // Its base look of the current form stands in for a piece it does not wear.
    const char* base_body = self.sp_flag == 1 ? "spr_hero9_body_b" : "spr_hero9_body_a";
    const char* base_head = self.sp_flag == 1 ? "spr_hero9_head_b" : "spr_hero9_head_a";
    // A negative sprb or sprh means that no piece is worn, so body and head fall back separately.
    const int body = self.sprb >= 0 ? static_cast<int>(self.sprb) : sprite_of(base_body);
    const int head = self.sprh >= 0 ? static_cast<int>(self.sprh) : sprite_of(base_head);
    const double s = self.image_xscale, dir = self.img_dir;
    eng::draw_sprite_ext(body, 0, self.x, self.y, s * dir, s, 0, eng::c_white, self.image_alpha);
    eng::draw_sprite_ext(head, 0, self.x, self.y, s * dir, s, 0, eng::c_white, self.image_alpha);
}

// ---- the fish ---------------------------------------------------------------------------------

void jj_fish_step(o_jj& self) {
    player* hero = eng::first<player>();
    if (!hero) return;
    const double g = global.GAME_SPEED;
    const double n = hero->fish_num > 0 ? hero->fish_num : 1;
    // Slots share the circle evenly and turn together with the hero's anitime2, four times as fast
    // from wawa_tx 3. With 4 fish and anitime2 at 0, slot 1 sits at 90 degrees, 130 straight above
    // the hero's centre. A fish_num of 0 counts as 1 to keep the division valid.
    const double a = self.sp_flag * 360 / n + hero->anitime2 * (self.wawa_tx >= 3 ? 40 : 10);
    self.x = hero->x + eng::dcos(a) * 130;
    self.y = hero->y + hero->digy - eng::dsin(a) * 130;
    self.image_angle = -a;
    self.depth = kDepthOverFloor;
    // Placed after the orbit, so the fish keep circling a dead hero but neither fire nor run their
    // timers.
    if (hero->die != 0) return;

    self.atime += 0.1 * g;
    // This cooldown drops by 1 a step whatever the game speed, unlike the two timers around it.
    if (self.ptime3 > 0) self.ptime3 -= 1;
    if (self.release_time > 0) self.release_time -= 0.03 * g;

    // wawa_ty is the firing level: 1 fires, 2 also sets auto_, 3 cuts the delay to a third and 4
    // adds sp_cc_flag with another sprite. The tests are cumulative, so a higher level keeps the
    // lower effects.
    if (self.wawa_ty > 0) {
        if (self.ptime2 > 0) {
            self.ptime2 -= g;
        } else {
            const enemy* e = eng::first<enemy>();
            const system* s = eng::first<system>();
            // If a condition fails, ptime2 is left as it is, so the shot goes off on the first
            // step where everything holds.
            if (e && hurtable(*e) && e->pp == 1 && (!s || s->jj_stop == 0)) {
                if (o_bu* b = s_o_jj_fire(self, 1)) {
                    b->atk *= 2;
                    if (self.wawa_ty > 1) b->auto_ = 2;
                    if (self.wawa_ty > 3) {
                        b->sp_cc_flag = 1;
                        b->sprite_index = s_qq_type(6);
                    }
                }
                self.release_time = 1;
                self.release_cc = eng::c_white;
                // A ptime of 120 gives a delay of 120, or 40 from level 3, plus a small random
                // extra that lets the fish drift out of step with one another.
                self.ptime2 = (self.wawa_ty > 2 ? self.ptime / 3 : self.ptime) + eng::random(2);
            }
        }
    }
}

void jj_fish_hit(o_jj& self, ob_bu2& bullet) {
    // From wawa_tx 4 a ready fish answers a hit with a bullet-taking ring, then needs 120 steps,
    // or 240 if the bullet had sp_cc_flag. While it recovers, hits fall to the branch below, which
    // passes over flagged, indestructible and must-hit bullets.
    if (self.wawa_tx > 3 && self.ptime3 <= 0) {
        self.release_time = 2;
        self.release_cc = kLightBlue;
        self.ptime3 = bullet.sp_cc_flag > 0 ? 240 : 120;
        ef_circle* r = absorbing_ring(self, 1);
        r->supercc = 1;
        r->spp = 0.05;
        r->image_alpha = 1.5;
    } else if (self.wawa_tx > 0 && bullet.sp_cc_flag == 0 && bullet.undestroy == 0 && bullet.must_hit == 0) {
        self.user_event(0);
    }
}

void jj_fish_draw(o_jj& self) {
    const int fish = sprite_of("spr_jj_fish");
    // Each fish swims in a bubble of its own.
    const int own = sprite_of("spr_jj_bubble");
    const double s = self.image_xscale, a = self.image_alpha, ang = self.image_angle;
    eng::draw_sprite_ext(own, 0, self.x, self.y, s, s, ang, eng::c_white, a * 0.3);
    eng::draw_sprite_ext(fish, 0, self.x, self.y, 1.4 * s, 1.4 * s, ang, eng::c_white, a);
    // The cyan layer shows that the ring is ready; it vanishes while ptime3 counts down.
    if (self.wawa_tx > 3 && self.ptime3 <= 0)
        eng::draw_sprite_ext(fish, 0, self.x, self.y, 1.4 * s, 1.4 * s, ang, eng::make_colour_rgb(0, 255, 255), a * 0.6);
    if (self.release_time > 0) {
        // After a shot release_time falls from 1 to 0, so the echo grows from the fish's own size
        // to 2 larger while it fades out.
        const double rs = 1.4 * s + 2 - 2 * self.release_time;
        eng::draw_sprite_ext(fish, 0, self.x, self.y, rs, rs, ang, fx::tint(self.release_cc), self.release_time);
    }
}

// ---- the summon frame's hooks -----------------------------------------------------------------

void jj_companion_step(o_jj& j) {
    // Types without a case are ignored here and in the draw hook. A new companion type needs an
    // entry in both, and one in the hit hook if bullets should affect it.
    switch (static_cast<int>(j.type)) {
        case 4: jj_doll_step(j); break;
        case 5: jj_familiar_step(j); break;
        case 6: jj_ghost_step(j); break;
        case 11: jj_fish_step(j); break;
        default: break;
    }
}

void jj_companion_hit(o_jj& j, ob_bu2& b) {
    // The familiar and the ghost have no reaction to bullets.
    if (j.type == 4) jj_doll_hit(j, b);
    else if (j.type == 11) jj_fish_hit(j, b);
}

void jj_companion_draw(o_jj& j) {
    switch (static_cast<int>(j.type)) {
        case 4: jj_doll_draw(j); break;
        case 5: jj_familiar_draw(j); break;
        case 6: jj_ghost_draw(j); break;
        case 11: jj_fish_draw(j); break;
        default: break;
    }
}

// Companions live for the run; the hero's links to them go with it.
void jj_companion_end(o_jj&) {}

void jj_elf_step(o_jj& j) {
    // Any type other than 7 is treated as a pet when stepping and drawing, whereas the end hook
    // acts on type 8 alone.
    if (j.type == 7) jj_elf_kind_step(j);
    else jj_pet_step(j);
}

void jj_elf_draw(o_jj& j) {
    if (j.type == 7) jj_elf_kind_draw(j);
    else jj_pet_draw(j);
}

void jj_elf_end(o_jj& j) {
    if (j.type == 8) jj_pet_end(j);
}

}  // namespace game
