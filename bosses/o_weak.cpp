/*
 * Runs a small target pinned to an owner. c_weak makes it, step fades it in, counts down its
 * active time and fades it out, and follow_owner holds it at a fixed offset. weak_points_hit tests
 * a hero bullet against the targets and takes the bullet's attack off hp; at zero it calls
 * user_event(0), which pays out and starts the fade. The phase pp ties these together: hits count
 * in phase 1, and phase 9 blocks a second payout.
 */
#include "bosses/o_weak.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "art/art.h"
#include "bosses/lord.h"
#include "companions/pet.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/particle_catalogue.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "growth/awakening.h"
#include "growth/evolution.h"
#include "objects/ef_ani.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/player.h"
#include "player/jump.h"

namespace game {

namespace {

constexpr int kTint = eng::make_colour_rgb(255, 27, 125);

// Speed 0 does not count as slow motion, so a target that is not marked valid is neither drawn nor
// hittable while the game stands still.
bool slow_motion() { return global.GAME_SPEED > 0 && global.GAME_SPEED < 1; }

void follow_owner(o_weak& w) {
    eng::Instance* owner = eng::find(w.myid);
    // Losing the owner removes the target at once in any phase, with no fade and no payout.
    if (!owner) {
        eng::instance_destroy(w);
        return;
    }
    w.x = owner->x + w.fix_x;
    w.y = owner->y + w.fix_y;
}

// Leaves out the pulse that draw adds, so the hit radius stays steady. At scale 1 a 48-wide sprite
// gives weak_points_hit a radius of 0.4 x 48 = 19.2.
double drawn_width(const o_weak& w) {
    const int spr = static_cast<int>(w.sprite_index);
    return (spr >= 0 ? eng::sprite_get_width(spr) : 48) * std::fabs(w.image_xscale);
}

}  // namespace

void o_weak::create() {
    sprite_index = sprite_of("spr_weak");
    visible = true;
    image_alpha = 0;
    image_xscale = image_yscale = 0;
    image_blend = kTint;
}

bool o_weak::hittable() const { return pp == 1 && (slow_motion() || vaild == 1); }

void o_weak::step() {
    const double g = global.GAME_SPEED;
    if (pp == 0) {
        // The last 10 of stime are covered by the fade itself: at full speed stime 20 waits 10
        // steps, then the target appears over 10 more and ends at scale 10 x size.
        if (stime > 10) {
            stime -= g;
        } else {
            image_alpha += 0.1 * g;
            image_xscale += size * g;
            image_yscale = image_xscale;
            if (eng::rge(image_alpha, 1)) {
                image_alpha = 1;
                pp = 1;
                if (get_cab(58) > eng::irand(99)) {
                    if (player* p = eng::first<player>()) s_do_supertime(*p);
                }
            }
        }
    } else if (pp == 1) {
        // Not scaled by game speed, so pulse and spin keep their pace while ltime drains slowly:
        // at speed 0.1, an ltime of 60 lasts 600 steps.
        atime += 0.1;
        ltime -= g;
        if (ltime <= 0) pp = 9;
    } else if (pp == 9) {
        image_alpha -= 0.1 * g;
        image_xscale = std::max(0.0, image_xscale - size * g);
        image_yscale = image_xscale;
        if (eng::rle(image_alpha, 0)) {
            // The return that follows skips follow_owner, which must not run on a destroyed
            // target.
            eng::instance_destroy(*this);
            return;
        }
    }
    follow_owner(*this);
}

void o_weak::draw() {
    if (!(slow_motion() || vaild == 1)) return;
    const double s = image_xscale + 0.1 * std::sin(atime);
    eng::draw_sprite_ext(static_cast<int>(sprite_index), 0, x, y, s, s, atime * 5, static_cast<int>(image_blend),
                         image_alpha);
    if (pp != 1) return;
    // The shown value is updated here and not in step, so it rests while the target is not drawn.
    // A last hit can leave hp below zero, hence the clamp on the bar.
    r_hp = SC_VS_TO(r_hp, hp);
    const double k = image_xscale;
    eng::draw_healthbar(x - 50 * k, y - 50 * k, x + 50 * k, y - 45 * k, 100 * std::clamp(r_hp / maxhp, 0.0, 1.0), 0,
                        eng::make_colour_rgb(255, 160, 64), kTint, eng::BarDir::left_to_right, true, false);
}

void o_weak::user_event(int n) {
    if (n != 0 || pp == 9) return;
    // 1. The break shows: the spark points the way the last shot flew.
    c_ef_blured(x, y, 0.5, kTint);
    ef_ani* spark = eng::instance_create<ef_ani>(x, y);
    spark->sprite_index = sprite_of("spr_ef_hit");
    spark->image_angle = dicc;
    spark->image_xscale = spark->image_yscale = eng::cosmetic_rng().random_range(1, 2);
    spark->image_blend = kTint;
    spark->depth = depth - 1;
    SC_Sound_n(203, 1.5);
    q_ppc(parts()._p_OBJ, x, y, parts()._p_line_t, 30, kTint);
    // 2.
    ac_eneny(0, 55, 1);
    if (ac_flag == 1) ac_eneny(0, 54, 2);
    // 3.
    if (player* p = eng::first<player>()) {
        evo_45_reset(*p);
        // Adds 3 up to the limit in evo_56_count2: with a limit of 10, a count of 8 becomes 10.
        p->evo_56_count = std::min(p->evo_56_count + 3, p->evo_56_count2);
    }
    // 4. Every opponent pays: MP and a slice of HP that grows with it.
    eng::with<enemy>([this](enemy& e) {
        spelf_do_at(e, 27);
        spelf_do(81);
        const double m = mp_re + std::floor(std::max(0.0, spelf_do(91)));
        boss_mp(e, m);
        const double deeper = std::max(0.0, spelf_do(44));
        // With hpmax 1000, m 5 and deeper 0 the loss is 1000 x 5 / 50 = 100; deeper 50 raises it
        // to 150.
        const double loss = std::floor(e.hpmax * m / 50 * (1 + deeper / 100));
        e.hp = std::max(0.0, e.hp - loss);
        boss_event(e.hp, e.cc);
    });
    // 5-6.
    ako_ex(7);
    pp = 9;
}

o_weak* c_weak(double x, double y, double depth, double mp_re, double ltime, double owner, double hp, double stime,
               double fix_x, double fix_y, double size) {
    o_weak* w = eng::instance_create<o_weak>(x, y);
    w->depth = depth;
    w->mp_re = mp_re;
    w->ltime = ltime;
    w->myid = owner;
    w->hp = w->r_hp = hp;
    // Kept at 1 or more because draw divides by it.
    w->maxhp = std::max(1.0, hp);
    w->stime = stime;
    w->fix_x = fix_x;
    w->fix_y = fix_y;
    w->size = size;
    w->pp = 0;
    // Read once at creation, so a later change of this value does not reach targets already made.
    if (spelf_do(43) > 0) w->vaild = 1;
    return w;
}

bool weak_points_hit(o_bu& b) {
    const player* p = eng::first<player>();
    if (!p || b.myid != p->id() || b.pp == 0) return false;
    bool hit = false;
    eng::with<o_weak>([&](o_weak& w) {
        // The hit flag lets one bullet strike a single target even where two overlap.
        if (hit || !w.hittable() || !b.alive()) return;
        if (std::hypot(b.x - w.x, b.y - w.y) >= 0.4 * drawn_width(w)) return;
        hit = true;
        c_ef_hit(w.x, w.y, 0.5, kTint);
        SC_Sound_n(113, 2);
        // Stored before user_event(0) can run, since the break spark takes its angle from it.
        w.dicc = b.direction;
        eng::Rng& fx = eng::cosmetic_rng();
        ef_ani* flash = eng::instance_create<ef_ani>(b.x, b.y);
        flash->sprite_index = sprite_of("spr_ef_hit2");
        flash->image_angle = b.direction;
        flash->image_xscale = flash->image_yscale = fx.random_range(1, 2);
        flash->image_blend = kTint;
        flash->depth = w.depth - 1;
        w.hp -= b.atk;
        // The imprint of outfit 35 wears the lord's damage cap down with every weak-point hit.
        if (const double v = ako_symbol(35); v > 0)
            if (enemy* e = eng::first<enemy>()) e->e_ako_35_count += v / 100;
        // Stars splash back the way the bullet came.
        for (int i = 0; i < 10; ++i) {
            obj_point* star = c_ef_blood(b.x, b.y, 0.15, fx.random_range(13, 43),
                                         180 + b.direction + fx.random_range(-50, 20), kTint);
            star->sprite_index = sprite_of("spr_star");
        }
        if (w.hp <= 0) w.user_event(0);
        // Tested again after the hit so the event does not run on a bullet that is already gone.
        if (b.alive()) b.user_event(0);
    });
    return hit;
}

}  // namespace game
