// The thorn hills' hazards: trap buds that snap shut on a hero passing over them, stalks that
// loose hostile orbs until they are shot down, and thorns that stab up out of the floor.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "achievements/badges.h"
#include "art/art.h"
#include "bosses/lord_hazards.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "guns/enemy_fire.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "skills/summon.h"

namespace game {

namespace {

using eng::kPi;
constexpr double kFloor = 1000;
constexpr int kGreen = eng::make_colour_rgb(21, 205, 81);
constexpr int kViolet = eng::make_colour_rgb(202, 150, 200);

// The share is taken per call and not scaled by the clock: from 0 toward 1 by 0.1 gives 0.1, then
// 0.19. The goal is approached but not passed, so code that waits for a value has to aim beyond it
// or test for less.
double toward(double from, double to, double share) { return from + (to - from) * share; }

enemy* living_lord() {
    enemy* lord = nullptr;
    eng::with<enemy>([&](enemy& e) {
        if (!lord && e.big_boss > 0 && e.die == 0) lord = &e;
    });
    return lord;
}

// Null covers both no hero and a dead one, so callers need a single test.
player* living_hero() {
    player* p = eng::first<player>();
    return p && p->die == 0 ? p : nullptr;
}

void knock_up(player& p, double rvsp) {
    p.rvsp = rvsp;
    p.hsp_at = 0;
}

// y grows downward, so a summon is hit when it stands lower than the height given in above and
// within reach_x to either side.
void hit_summons_below(double x, double reach_x, double above) {
    eng::with<o_jj>([&](o_jj& j) {
        if ((j.type == 0 || j.type == 2) && j.y > above && std::fabs(j.x - x) <= reach_x) q_phit(j.id(), 30);
    });
}

// Grows or shrinks the two scales together.
void scale_to(ef_circle& c, double s) { c.image_xscale = c.image_yscale = s; }

// ---- trap bud --------------------------------------------------------------------------------

void bud_step(ef_circle& c, double g) {
    c.atime += 0.1 * g;
    player* p = living_hero();
    // While pp is 0 the bud grows to 0.7, which takes about 42 steps at speed 1. The early return
    // means that a growing bud neither fires nor snaps.
    if (c.pp == 0) {
        if (eng::rlt(c.image_xscale, 0.7)) {
            scale_to(c, std::min(0.7, c.image_xscale + g / 60));
            return;
        }
        if (c.type == 40) {
            c.atime2 -= g;
            if (c.atime2 < 0) {
                // The timer is reset before the lord is looked for, so without a living lord the
                // shot is skipped and the next try comes a full 60 later.
                c.atime2 = 60;
                if (enemy* lord = living_lord()) {
                    // fire_e is handed the lord, and the comparison with it keeps the lord itself
                    // from being moved to the bud if that is what comes back.
                    if (eng::Instance* b = fire_e(*lord, 212); b && b != lord) {
                        b->x = c.x;
                        b->y = c.y - 20;
                        if (ob_bu2* bb = b->as<ob_bu2>()) bb->ac_flag = 212;
                    }
                }
            }
        }
        // The trigger is taller than the bite: 300 px up or down sets the bud off, but the snap
        // below hurts only within 80 px. A hero who passes high over it springs the bud unharmed.
        if (p && std::fabs(p->x - c.x) <= 30 && std::fabs(p->y - c.y) <= 300) {
            ac_eneny(0, 53, 2);
            c.pp = 1;
        }
        return;
    }
    if (c.pp == 1) {
        // The goal is 1.1 because easing toward 1 would not get past the test for more than 1.
        // From 0.7 the scale crosses 1 on the seventh step, at about 1.016.
        scale_to(c, toward(c.image_xscale, 1.1, 0.2));
        c.ptime = toward(c.ptime, 0, 0.3);
        if (c.image_xscale > 1) {
            c.pp = 2;
            SC_Sound_n(162, 1.2);
            // Only the height is tested again here, so a hero who has moved sideways since the
            // trigger is still hit.
            if (p && std::fabs(p->y - c.y) <= 80) {
                q_phit(kHeroObject, 20);
                knock_up(*p, -10);
                if (c.type == 40) ac_eneny(0, 63, 2);
            }
        }
        return;
    }
    // ptime fell from 100 to about 8 during the snap and now climbs back to 60, which holds the
    // bud shut for some 52 steps at speed 1 before it shrinks away.
    if (eng::rlt(c.ptime, 60)) {
        c.ptime = std::min(60.0, c.ptime + g);
        return;
    }
    scale_to(c, c.image_xscale - g / 20);
    if (eng::rle(c.image_xscale, 0)) eng::instance_destroy(c);
}

// ---- stalk ----------------------------------------------------------------------------------

double flower_y(const ef_circle& c) { return c.y - 500 * c.atime2; }

void volley(ef_circle& c) {
    const bool violet = c.type == 41;
    // atime2 is the share of the stalk's 500 px that the flower has risen, so orbs leave from
    // where the flower is now, even on a stalk beaten half down.
    const double fy = flower_y(c);
    for (int k = 0; k < c.sp_flag; ++k) {
        o_jj* j = jj::c_jj_hostile(c.x, fy, eng::irand(359), eng::random_range(6, 13), 301, violet ? 2 : 1);
        if (!j) continue;
        j->image_blend = violet ? kViolet : kGreen;
        j->depth = c.depth - 1;
    }
    c_ef_circle(c.x, fy, 0.4, violet ? kViolet : kGreen);
    c.ptime -= 1;   // the volley's value is passed, so the same step never fires twice
}

// pp runs from growing (0) through standing (1) to wilting (2). While it stands, sp is the stalk's
// health: stalk_shot lowers it, it heals slowly up to 1, and below 0.2 the stalk wilts. ptime is
// the time left to stand.
void stalk_step(ef_circle& c, double g) {
    c.atime += 0.1 * g;
    if (c.pp == 0) {
        if (eng::rlt(c.image_xscale, 1)) {
            scale_to(c, std::min(1.0, c.image_xscale + g / 60));
            if (c.image_xscale > 0.6) c.atime2 = toward(c.atime2, 1, 0.1);
        }
        if (eng::rge(c.image_xscale, 1)) {
            c.pp = 1;
            c.sp = 1;
        }
    } else if (c.pp == 1) {
        if (eng::rlt(c.sp, 0.2)) {
            c.pp = 2;
        } else {
            c.sp = std::min(1.0, c.sp + 0.002 * g);
            // The stalk's height follows its health, so damage shows as a shorter stalk and a
            // lower flower.
            c.image_yscale = c.sp;
            c.atime2 = toward(c.atime2, c.sp, 0.1);
            c.ptime -= g;
            if (eng::rle(c.ptime, 0)) c.pp = 2;
            else if (c.sp_flag > 0 && std::floor(std::fmod(c.ptime, 120)) == 50) volley(c);
        }
    } else {
        c.atime2 = toward(c.atime2, 0, 0.3);
        c.image_xscale -= g / 30;
        // The height is capped by the shrinking width, so a stalk already beaten low keeps its
        // height until the width has come down to it.
        c.image_yscale = std::min(c.image_yscale, c.image_xscale);
        if (eng::rle(c.image_xscale, 0)) {
            eng::instance_destroy(c);
            return;
        }
    }
    skill::world_scroll(c);
}

// ---- thorn ----------------------------------------------------------------------------------

void strike(ef_circle& c) {
    // Called once, on the step the countdown ends; a hero who walks into the thorn later is not
    // hit from here. atime3 scales the height: at 1 the hero is hit below y 350, at 0.5 only below
    // y 675.
    c.pp = 1;
    SC_Sound_n(165, 1);
    q_ps(15);
    hit_summons_below(c.x, 25, kFloor - 700 * c.atime3);
    player* p = living_hero();
    if (p && std::fabs(p->x - c.x) <= 26 && p->y > kFloor - 650 * c.atime3) {
        q_phit(kHeroObject, 20);
        knock_up(*p, -30);
        ac_eneny(0, 63, 6, 0);
    }
}

// ptime starts to count only once the thorn has grown in, about 20 steps at speed 1, so the
// warning is longer than ptime alone. After the strike it runs on below zero and times the rest.
void thorn_step(ef_circle& c, double g) {
    c.atime += 0.1 * g;
    const ParticleHandles& ph = parts();
    const int stab = c.type == 42 ? ph._p_stab12 : ph._p_stab;
    if (c.pp == 0) {
        if (eng::rlt(c.image_xscale, 1)) {
            scale_to(c, std::min(1.0, c.image_xscale + g / 20));
            return;
        }
        c.atime2 = toward(c.atime2, 1, 0.1);
        c.ptime -= g;
        if (eng::rle(c.ptime, 0)) strike(c);
        return;
    }
    if (c.pp == 1) {
        // For a thorn, sp_flag is how far it has come out, from 0 to 1, unlike the stalk's count
        // of orbs. The floor of 0.1 below keeps the tip of a very short thorn off the ground.
        c.sp_flag = toward(c.sp_flag, 1, 0.1);
        if (c.ptime > -5) q_ppc(ph._p_OBJ, c.x, c.y, stab, 2);
        if (c.ptime > -10) q_ppc(ph._p_OBJ, c.x, c.y - 700 * c.sp_flag * std::max(0.1, c.atime3), stab, 1);
        if (c.ptime < -30) c.pp = 2;
        else c.ptime -= g;
        return;
    }
    c.sp_flag = toward(c.sp_flag, 0, 0.3);
    c.atime2 = toward(c.atime2, 0, 0.3);
    scale_to(c, c.image_xscale - g / 30);
    if (eng::rle(c.image_xscale, 0)) eng::instance_destroy(c);
}

const char* bud_look(double kind, double look) {
    static const char* plain[] = {"bbs_2_flower", "bbs_2_flower1", "bbs_2_flower2"};
    static const char* dark[] = {"bbs_21_flower1", "bbs_21_flower2", "bbs_21_flower3"};
    const int k = std::clamp(static_cast<int>(look), 0, 2);
    return kind == 40 ? dark[k] : plain[k];
}

// Columns stand 50 px apart, counted from the chosen side: i of 2 is x 190 from the left and 530
// from the right. The coin toss only picks the side value.
void thorn_from(bool from_left, int i, double kind, double ptime, double height) {
    const double x = from_left ? 90 + 50 * i : 630 - 50 * i;
    c_thorn(x, kind, ptime, eng::irand(1) == 0 ? -1 : 1, height);
}

}  // namespace

// ---- creators -------------------------------------------------------------------------------

ef_circle* c_trap_bud(double x, double kind, double look) {
    auto* c = eng::instance_create<ef_circle>(x, kFloor);
    // Any kind other than 40 becomes 16, and the look is chosen by the kind as stored.
    c->type = kind == 40 ? 40 : 16;
    c->sprite_index = sprite_of(bud_look(c->type, look));
    c->ptime = 100;
    c->depth = -20;
    c->ny = c->y;
    c->keep_scence_y = 1;
    return c;
}

ef_circle* c_stalk(double x, double y, double kind, double ptime, double orbs) {
    auto* c = eng::instance_create<ef_circle>(x, y);
    c->type = kind == 41 ? 41 : 17;
    c->sprite_index = sprite_of("bbg_2_15");
    c->mask_index = sprite_of("bbs_2_skill_2");
    c->ptime = ptime;
    c->sp_flag = orbs;
    c->depth = -19;
    // keep_scence_y is not set here, unlike for buds and thorns; stalk_step calls world_scroll for
    // the stalk itself.
    c->ny = c->y;
    c_ef_circle(x, y, 0.4, c->type == 41 ? kViolet : kGreen);
    return c;
}

ef_circle* c_thorn(double x, double kind, double ptime, double side, double height) {
    auto* c = eng::instance_create<ef_circle>(x, kFloor);
    c->type = kind == 42 ? 42 : 18;
    c->sprite_index = sprite_of("bbs_2_skill_4");
    c->ptime = ptime;
    c->sp = side < 0 ? -1 : 1;
    c->atime3 = height;
    c->depth = -18;
    c->ny = c->y;
    c->keep_scence_y = 1;
    return c;
}

// A short steady glow where a bud breaks the ground, so the hero sees where it waits.
static void bud_glow(const ef_circle* bud, int colour) {
    if (!bud) return;
    if (ef_glow* g = c_ef_glow(bud->x, bud->y, 0.6, colour)) g->asp = 0.1;
}

void plant_buds_62(double d) {
    for (int k = 0; k < d; ++k) bud_glow(c_trap_bud(eng::irand2(170, 550), 16, eng::irand(2)), kGreen);
}

void plant_buds_82(double d) {
    // Each bud sits in the middle of its own share of the floor between x 170 and 550.
    const double s = 380 / (std::max(0.0, d) + 1);
    // With d of 2 there are three buds, each with a share of about 127 px: centres near 233, 360
    // and 487, moved by up to 15 px. The jitter is small beside the share, so buds stay apart. A
    // negative d plants none.
    for (int k = 0; k <= d; ++k)
        bud_glow(c_trap_bud(170 + s / 2 + s * k + eng::irand2(-15, 15), 40, eng::irand(2)), kViolet);
}

void grow_stalks_62(double d) {
    const double ptime = 600 + 300 * d;
    const bool both = d > 2;
    // Above d of 2 both sides grow a stalk; otherwise one toss decides, and the second test takes
    // the other side, so there is always exactly one.
    const bool left = both || eng::irand(1) == 0;
    if (left) c_stalk(eng::irand2(180, 260), kFloor, 17, ptime);
    if (both || !left) c_stalk(eng::irand2(460, 540), kFloor, 17, ptime);
}

void arm_stalks_62(double d) {
    eng::with<ef_circle>([&](ef_circle& c) {
        if (c.type != 17) return;
        ac_eneny(0, 53, 6);
        // The badge call above is made for each stalk of kind 17, but only standing ones are
        // armed. They get d orbs a volley and a fresh ptime of 630, which puts the first volley
        // 100 later.
        if (c.pp != 1) return;
        const double top = c.y - 487 * c.image_yscale;
        c_ef_circle(c.x, top, 0.6, kGreen);
        q_ppc(parts()._p_OBJ, c.x, top, parts()._p_stab, 15);
        c.sp_flag = d;
        c.ptime = 630;
    });
}

void grow_stalks_82() {
    c_stalk(eng::irand2(180, 260), kFloor, 41, 630, 1);
    c_stalk(eng::irand2(460, 540), kFloor, 41, 630, 1);
}

void thorn_row_62(bool from_left, double d) {
    // The delays grow by 6 per column, so the row strikes as a wave from the chosen side: with d
    // of 2, seven thorns at 80 to 116.
    for (int i = 0; i < 5 + d; ++i) thorn_from(from_left, i, 18, 80 + 6 * i, 1);
}

void thorn_close_62(double d) {
    for (int i = 0; i < d; ++i) {
        thorn_from(true, i, 18, 60 + 5 * i, 1);
        thorn_from(false, i, 18, 60 + 5 * i, 1);
    }
}

void thorn_walls_82() {
    // The walls cover x 90 to 290 and 430 to 630. A thorn reaches 26 px sideways, so the hero can
    // stand between 316 and 404.
    for (int i = 0; i < 5; ++i) {
        thorn_from(true, i, 42, 60 + 3 * i, 1);
        thorn_from(false, i, 42, 60 + 3 * i, 1);
    }
}

void thorn_wave_82(bool from_left, double d, enemy* lord) {
    // The curtain first: twelve bullets along the top, each one a hit that fails the badge.
    if (lord) {
        for (int i = 0; i < 12; ++i) {
            if (eng::Instance* b = fire_e(*lord, 214); b && b != lord) {
                b->x = 60 * i;
                b->y = -200;
                b->direction = 270;
                if (ob_bu2* bb = b->as<ob_bu2>()) bb->ac_flag = 214;
            }
        }
    }
    const double phase = eng::random(kPi);
    // Heights follow the size of a sine, which repeats after six thorns, and the random phase
    // moves the low spots. d sets the least height and shortens the warning: with d of 3, no thorn
    // is under 0.21 and the delays run from 80 to 113.
    for (int i = 0; i < 12; ++i) {
        const double h = std::max(0.07 * d, std::fabs(std::sin(phase + i * kPi / 6)));
        thorn_from(from_left, i, 42, 110 + 3 * i - 10 * d, h);
    }
}

void arrival_stalk(const enemy& e, double toward_centre) {
    // The stalk is set off from the enemy toward x 360; an enemy exactly at 360 gets it on the
    // right.
    const double x = e.x > 360 ? e.x - toward_centre : e.x + toward_centre;
    if (ef_circle* c = c_stalk(x, e.y, 17, 600)) c->myid = e.id();
}

// ---- the skill object's hooks ---------------------------------------------------------------

namespace skill {

bool thorn_hazard_step(ef_circle& c) {
    const double t = c.type;
    const bool bud = t == 16 || t == 40, stalk = t == 17 || t == 41, thorn = t == 18 || t == 42;
    if (!bud && !stalk && !thorn) return false;
    const double g = global.GAME_SPEED;
    // A stopped clock still returns true, so the kind counts as handled, and it also halts the
    // easings, which do not depend on g.
    if (g <= 0) return true;
    if (bud) bud_step(c, g);
    else if (stalk) stalk_step(c, g);
    else thorn_step(c, g);
    return true;
}

bool stalk_shot(ef_circle& c, o_bu& b) {
    (void)b;
    if (c.type != 17 && c.type != 41) return false;
    if (c.pp != 1) return true;   // growing or wilting: the bullet passes
    const double d = run_difficulty();
    const sys_ALL* app = eng::first<sys_ALL>();
    const bool lord_fight = app && app->boss_time == 1;
    // A hit costs more outside a lord fight. With d of 0 and no healing, the sixth hit fells a
    // stalk in the fight and the fourth elsewhere.
    c.sp -= lord_fight ? 0.15 + 0.01 * d : 0.25 + 0.02 * d;
    if (eng::rlt(c.sp, 0.2)) {
        // Leaving phase 1 also stops later bullets at the test above, so a stalk is counted as
        // felled once.
        c.pp = 2;
        if (lord_fight && c.type == 17) ac_eneny(0, 53, 3);
        if (system* s = eng::first<system>()) {
            const double felled = s->ac_flag_count.num(11) + 1;
            s->ac_flag_count.set(11, felled);
            // The exact comparison makes the call on the fifteenth stalk only, not on those after
            // it.
            if (felled == 15) ac_player(c, 0, 83, 4, -99);
        }
    }
    c.user_event(0);
    return true;
}

}  // namespace skill
}  // namespace game
