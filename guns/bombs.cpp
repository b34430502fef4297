/*
 * Runs two timed blasts as small state machines on pp, advanced by their step methods. A stuck
 * bomb is planted with pp 1 and follows its carrier by id; arm_bombs moves it to pp 2, and when
 * its fuse runs out go_off turns it into a bullet or a packet that carries the damage. The final
 * bomb grows, strikes once as it enters pp 1, then fades and removes itself. It changes enemy or
 * hero life directly, without a bullet.
 */
#include "guns/bombs.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "art/art.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "core/particle_catalogue.h"
#include "enemies/score.h"
#include "engine/audio/audio.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "guns/lord_shots.h"
#include "objects/ef_ani.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/rescue.h"

namespace game {

namespace {


// Penner's elastic ease-in-out from b to b + c over d.
double elastic_in_out(double t, double b, double c, double d) {
    // The ends return exact values, and between them the curve swings past both. The final bomb's
    // call with b 0, c 9, d 1 gives 4.5 at t 0.5, dips below 0 earlier and passes 9 later.
    if (t <= 0) return b;
    t /= d / 2;
    if (t >= 2) return b + c;
    const double p = d * (0.3 * 1.5), s = p / 4;
    if (t < 1) {
        t -= 1;
        return -0.5 * (c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * fx::kPi) / p)) + b;
    }
    t -= 1;
    return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * fx::kPi) / p) * 0.5 + c + b;
}

void go_off(o_bomb& self) {
    eng::Instance* carrier = eng::world().find(self.tid);
    if (self.type == 0) {
        o_bu* b = eng::instance_create<o_bu>(self.x, self.y);
        b->direction = self.direction;
        b->rsp = 10;
        b->atk = self.atk;
        b->atk_times = self.atk_times;
        b->atk_step = 2;
        b->spc = self.spc;
        b->myid = self.myid;
        b->res = self.res;
        b->res_flag = self.res_flag;
        b->visible = false;
        b->pp = 1;
        b->alarms[1] = -1;   // its damage stays the bomb's
        if (self.ssb == 1) {
            b->bu_evo_49_count = 1;
            // A value below -2000 counts as no target set yet. The offset is taken from the blast
            // bullet to the carrier, so it needs a carrier that still exists.
            if (carrier && b->must_hit_x < -2000) {
                b->must_hit_x = carrier->x - b->x;
                b->must_hit_y = carrier->y - b->y;
                b->sprite_index = sprite_of("spr_circle");
            }
        }
        // The hit is resolved within this call, not on the bullet's own next step. The bullet may
        // be gone afterwards, so nothing below touches b.
        check_col(*b);
    } else {
        ob_bu2* b = eng::instance_create<ob_bu2>(self.x, self.y);
        b->type = 199;
        b->sp_cc_flag = 2;
        b->pp = 1;
        b->must_hit = 1;
        b->myid = kHeroObject;
        b->atk = self.atk;
        b->hit_flag = 1;
        b->alarms[1] = -1;
        b->fix_x = self.fix_x;
        b->fix_y = self.fix_y;
    }
    // A bomb on a dying carrier copies that carrier's alpha in step, so one that has faded to 0.8
    // or less goes off without the hit animation.
    if (self.image_alpha > 0.8) {
        // Only an evolved bomb's blast lands a little aside; the red one stands on the bomb.
        const bool evolved = self.ssb == 1;
        const double ax = evolved ? self.x + eng::random_range(-10, 10) : self.x;
        const double ay = evolved ? self.y + eng::random_range(-10, 10) : self.y;
        ef_ani* a = eng::instance_create<ef_ani>(ax, ay);
        a->sprite_index = sprite_of(self.ssb == 1 ? "spr_ef_hit10" : "spr_ef_hit5");
        a->image_xscale = a->image_yscale = 2 * self.image_xscale;
        a->image_angle = eng::irand(359);
        if (self.ssb == 1) {
            a->depth = self.depth - 2;
            a->asp = 2;
        } else {
            a->image_blend = eng::make_colour_rgb(255, 0, 0);
        }
    }
    eng::instance_destroy(self);
}

}  // namespace

// ---- o_bomb ----------------------------------------------------------------------------------

void o_bomb::create() {
    visible = false;
    image_speed = 0;
}

void o_bomb::step() {
    const double g = global.GAME_SPEED;
    // Frozen time stops both the following and the fuse.
    if (g <= 0) return;
    if (pp >= 1) {
        eng::Instance* c = eng::world().find(tid);
        if (!c) {
            // When the carrier is gone the bomb goes with it, armed or not, and no blast is made.
            eng::instance_destroy(*this);
            return;
        }
        // On a dying carrier the bomb stays where it is and only fades along; an armed fuse keeps
        // burning.
        if (c->get_field("die").num() > 0) {
            image_alpha = c->image_alpha;
        } else if (type == 1) {
            const player* p = dynamic_cast<const player*>(c);
            const double cy = c->y + (p ? p->digy : 0);
            // fix_a was stored relative to the hero's angle, so adding the present angle turns the
            // bomb with the body. Stored at 30, it sits at 120 degrees once the hero has turned to
            // 90. Screen y grows downward, hence the minus in the next line.
            x = c->x + eng::dcos(fix_a + c->image_angle) * fix_len;
            y = cy - eng::dsin(fix_a + c->image_angle) * fix_len;
        } else {
            x = c->x + fix_x;
            y = c->y + fix_y;
        }
    }
    if (pp == 2) {
        // The fuse burns by game speed and must drop below zero. From 3 at speed 1 it goes off on
        // the fourth step, at speed 0.5 on the seventh.
        if (ptime >= 0) ptime -= g;
        if (ptime < 0) go_off(*this);
    }
}

void o_bomb::draw() {
    eng::draw_sprite_ext(static_cast<int>(sprite_index), image_index, x, y, image_xscale, image_yscale, image_angle,
                         fx::tint(image_blend), image_alpha);
}

void arm_bombs(double type) {
    double n = 0;
    eng::with<o_bomb>([&](o_bomb& b) {
        if (b.type != type) return;
        // A hero's detonator passes over bombs already set; the opponent's red shot and its
        // death set off every bomb on the hero again, with a fresh fuse.
        if (type == 0 && b.pp >= 2) return;
        // n counts only the bombs armed in this call, and evolved and plain ones share the count.
        n += 1;
        if (b.ssb == 1 && type == 0) {
            // Evolved bombs keep their damage and go off one frame apart.
            b.ptime = n;
        } else {
            // With atk 10 the first bomb rises to 15, the second to 20 and the third to 25, with
            // fuses of 3, 6 and 9. A bomb on the hero that is armed again grows from its already
            // raised atk.
            b.atk += eng::rfloor(b.atk * 0.5 * n);
            b.ptime = 3 * n;
        }
        b.pp = 2;
    });
}

// Leaves type at 0 and the remaining damage fields at their defaults, so the caller must set
// whatever else the blast should carry. pp 1 is what makes step follow the carrier.
o_bomb* plant_bomb(const eng::Instance& bullet, const eng::Instance& carrier, double myid, double atk) {
    const double bx = bullet.x + eng::dcos(bullet.direction) * 20, by = bullet.y - eng::dsin(bullet.direction) * 20;
    o_bomb* b = eng::instance_create<o_bomb>(bx, by);
    b->depth = carrier.depth - 1;
    b->fix_x = bx - carrier.x;
    b->fix_y = by - carrier.y;
    b->sprite_index = bullet.sprite_index;
    b->image_xscale = bullet.image_xscale;
    b->image_yscale = bullet.image_yscale;
    b->image_blend = bullet.image_blend;
    b->direction = bullet.direction;
    b->image_angle = bullet.image_angle;
    b->myid = myid;
    b->atk = atk;
    b->tid = carrier.id();
    b->visible = true;
    b->pp = 1;
    return b;
}

void stick_bomb_on_hero(player& hero, ob_bu2& bullet) {
    if (bullet.image_blend == eng::make_colour_rgb(255, 95, 90)) {
        arm_bombs(1);
    } else {
        o_bomb* b = plant_bomb(bullet, hero, bullet.myid, bullet.atk);
        const double cx = hero.x, cy = hero.y + hero.digy;
        // Angle and distance are measured from the same digy-shifted centre that step uses; with
        // another centre the bomb would jump on its first step.
        b->fix_a = fx::point_direction(cx, cy, b->x, b->y) - hero.image_angle;
        b->fix_len = std::hypot(b->x - cx, b->y - cy);
        // Set after planting, because plant_bomb leaves type 0, which would follow by fix_x and
        // fix_y and ignore the hero's rotation.
        b->type = 1;
    }
    snd_play(1, SndGroup::ui);
    if (bullet.alive()) eng::instance_destroy(bullet);
}

// ---- obj_finalbomb -----------------------------------------------------------------------------

obj_finalbomb* make_finalbomb(double x, double y, double depth, double type) {
    obj_finalbomb* f = eng::instance_create<obj_finalbomb>(x, y);
    f->depth = depth + 10;
    f->type = type;
    return f;
}

void obj_finalbomb::create() {
    image_blend = 1;
    image_xscale = image_yscale = 0;
    image_speed = 0;
    ny = y;
    sy = global.gy;
    m_time = 10 * eng::world().count<obj_finalbomb>();
}

namespace {

void blast_enemy(obj_finalbomb& f) {
    eng::with<enemy>([&](enemy& e) {
        if (e.big_boss > 0) {
            if (e.pp == 0) return;   // still walking in
            // A lord of its own rule takes the blast its own way; the others lose their ammunition
            // first, then their life.
            if (!lord_bombed(e, f.cri)) {
                // A plain blast on a boss with ammunition only empties it, so a second one is
                // needed to kill. A dark blast takes at most 100 rounds, and may leave some.
                if (f.cri == 1 || e.boss_pp == 99) e.hp = 0;
                else if (e.gunnum > 0) e.gunnum = f.cri < 0 ? std::max(0.0, e.gunnum - eng::irand(100)) : 0;
                else e.hp = 0;
            }
        } else if (e.die == 0) {
            e.hp = 0;
            sp_enemy_hp_reduce(e);
            // hp is read again after sp_enemy_hp_reduce, so the kill scores only if the enemy is
            // still at zero.
            if (e.hp <= 0) {
                get_score(e, 1);
                player* p = eng::first<player>();
                if (e.boss > 0 && f.ac_flag == 138 && e.boss_hard > 2 && p && global.g_hero == 1) {
                    if (system* s = eng::first<system>()) {
                        const double c = s->ac_flag_count.num(3) + 1;
                        s->ac_flag_count.set(3, c);
                        // Testing for exactly 20 awards the badge on the step from 19 to 20 and
                        // not again at 21.
                        if (c == 20) ac_player(f, 0, 138, 8);
                    }
                }
            }
        }
        boss_event(e.hp, e.cc);
    });
}

}  // namespace

void obj_finalbomb::step() {
    // Counts whole steps without GAME_SPEED, so slow motion does not stretch this blast as it does
    // a stuck bomb's fuse.
    atime += 1;
    const ParticleHandles& h = parts();
    if (pp == 0) {
        const double s = elastic_in_out(std::min(ptime / 20, 1.0), 0, 9, 1);
        image_xscale = image_yscale = s;
        // Full size comes at ptime 20 and is held for m_time more. With m_time 10 there are 30
        // waiting steps, and the blast strikes on the 31st.
        if (ptime < 20 + m_time) {
            ptime += 1;
        } else {
            ptime = 0;
            // A skill's own blast sound already playing stands for this one.
            if (!eng::audio_is_playing(sound_of("snd_bskill_start_03"))) SC_Sound_n(137, 0.3);
            if (!eng::audio_is_playing(sound_of("snd_devilshoot"))) SC_Sound_n(22, 0.2);
            pp = 1;
            if (type == 0) {
                blast_enemy(*this);
            } else if (player* p = eng::first<player>()) {
                set_v2s(v2s_hp, 1);
                CheckPlayerIsDie(*p);
            }
        }
    } else if (pp == 1) {
        // Set back to 30 on each of these 30 steps, so the hero's alarm 1 cannot run out while the
        // blast lasts.
        if (player* p = eng::first<player>()) p->alarms[1] = 30;
        q_ppc(h._p_OBJ, x, y, stype == 1 ? h._p_skill_12_6 : h._p_bs_1_die, 1);
        ptime += 1;
        if (ptime >= 30) pp = 2;
    } else {
        q_ppc(h._p_OBJ, x, y, h._p_bs_1_die, 1);
        image_xscale += 1;
        image_yscale += 1;
        image_alpha -= 0.05;
        // From alpha 1 the fade takes about 20 steps. Repeated subtraction of 0.05 need not land
        // exactly on zero, so the end is tested through rle.
        if (eng::rle(image_alpha, 0)) {
            eng::instance_destroy(*this);
            return;
        }
    }
    // Keeps the blast fixed to the scene as global.gy shifts: made at y 200 with gy 0, it stands
    // at 215 when gy is 15.
    y = ny + global.gy - sy;
}

void obj_finalbomb::draw() {
    const int c = fx::tint(image_blend);
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    eng::draw_sprite_ext(sprite_of("spr_projectile"), 0, x, y, image_xscale * 1.5, image_yscale * 1.5, image_angle, c, a);
    eng::draw_sprite_ext(sprite_of("spr_circle"), 0, x, y, image_xscale, image_yscale, image_angle, c, a);
    if (pp >= 1)
        eng::draw_sprite_ext(sprite_of("spr_ef_basorb"), atime / 2, x, y, image_xscale, image_yscale, atime,
                             eng::c_white, a);
}

}  // namespace game
