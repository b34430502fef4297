// The gun turret: a gun the hero left behind that fires the rest of its shots on its own.
#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "core/markup.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/shape.h"
#include "engine/world/world.h"
#include "guns/lord_shots.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "objects/system.h"
#include "skills/summon.h"

namespace game {

namespace {

// Runs a turret's life on the field: pushing it clear of other turrets, firing, taking hits and
// drawing it. Its ammunition pnum is also its health, since shots and unshielded hits both lower
// it. Gun-56 turrets share one more mechanism: turret_end charges the others' energy, and
// turret_fire turns the shot that finds the charge full into a bomb.
constexpr int kPurple = eng::make_colour_rgb(146, 2, 255);

bool overlap(const o_jj& a, const o_jj& b) {
    eng::Shape sa, sb;
    // Without a shape there is no overlap, which also ends the push loop.
    if (!eng::instance_shape(a, sa) || !eng::instance_shape(b, sb)) return false;
    return eng::shapes_overlap(sa, sb, false);
}

double turrets_of(double gun) {
    double n = 0;
    eng::with<o_jj>([&](o_jj& j) { n += (j.type == 2 && j.gunid == gun) ? 1 : 0; });
    return n;
}

// The gun-56 turret's final bomb: the shot that used up the charge.
void final_bomb(o_jj& j, o_bu* b) {
    j.energy = 0;
    SC_Sound_n(22, 0.6);
    c_ef_blured(j.x, j.y, 1, kPurple);
    // The charge is spent even when the shot made no bullet.
    if (b) {
        b->clone = 1;
        b->kill = 1;
        b->cri = -1;
        const enemy* e = eng::first<enemy>();
        if (e && lord_turns_finishers_aside(*e)) b->stype = 56;
    }
    if (j.energy_max > 2) j.energy_max -= 1;
    // Each bomb makes the next one cheaper, but the charge needed never falls below the number of
    // gun-56 turrets: with 3 of them, 5 drops to 4, while 3 drops to 2 and is raised back to 3.
    j.energy_max = std::max(j.energy_max, turrets_of(56));
}

}  // namespace

namespace jj {

void turret_push(o_jj& j) {
    // Pushing lasts for col_time calls, one being used up at the end of each.
    if (!(j.col_time > 0)) return;
    eng::with<o_jj>([&](o_jj& o) {
        if (&o == &j || o.type != 2 || !o.present()) return;
        // Each loop moves both 1 px apart along the line between them, by their share of
        // the weight; far enough loops end any overlap of two turret-sized shapes.
        for (int k = 0; k < 400 && overlap(j, o); ++k) {
            double dx = j.x - o.x, dy = j.y - o.y;
            double d = std::hypot(dx, dy);
            // Turrets on the same spot have no direction between them, so the x axis is chosen,
            // which also avoids dividing by zero.
            if (d < 1e-9) {
                dx = 1;
                dy = 0;
                d = 1;
            }
            const double total = std::max(j.mass + o.mass, 1e-9);
            // Each turret moves by the other's share of the weight, so the heavier one moves less:
            // with masses 1 and 3, j moves about 1.06 px and o about 0.35.
            const double mine = o.mass / total * std::sqrt(2.0);
            const double theirs = j.mass / total * std::sqrt(2.0);
            j.x += dx / d * mine;
            j.y += dy / d * mine;
            o.x -= dx / d * theirs;
            o.y -= dy / d * theirs;
        }
    });
    j.col_time -= 1;
}

void turret_fire(o_jj& j) {
    enemy* e = eng::first<enemy>();
    const system* s = eng::first<system>();
    if (!e || e->die != 0 || e->wudi > 0 || e->boss_wudi > 0 || e->pp != 1) return;
    if (s && s->jj_stop != 0) return;
    if (eng::rgt(j.pnum, 0)) {
        j.pnum -= 1;
        const player* hero = eng::first<player>();
        if (j.gunid == 36 && hero && hero->supertime > 0) j.pnum += 1;
        // Gun 53 pays for its beam on top of the usual 1: a laser_cost of 60 takes 31 in all. This
        // can carry pnum below zero.
        if (j.gunid == 53) j.pnum -= eng::rfloor(j.laser_cost / 2);
    } else {
        j.ptime = 0;
    }
    o_bu* b = s_o_jj_fire(j, j.gunid);
    // Must follow s_o_jj_fire, which sets ptime2 to the ordinary delay.
    if (j.gunid == 53 && j.laser_cost > 50) j.ptime2 = 200;
    // Checked after the shot because the bomb is that very bullet, strengthened.
    if (j.gunid == 56 && eng::rge(j.energy, j.energy_max)) final_bomb(j, b);
}

void turret_hit(o_jj& j, ob_bu2& b) {
    // While hit_time runs, further hits are ignored; each bullet brings its own interval.
    if (eng::rgt(j.hit_time, 0)) return;
    j.hit_time = b.hit_time_step;
    if (j.pro_bb > 0) {
        // One point of shield absorbs a whole hit, whatever its attack.
        j.pro_bb -= 1;
    } else {
        const double turrets = std::max(1.0, get_jj_num(2));
        // The loss is the product of two rolls, so more turrets mean heavier losses for each:
        // attack 10 with 3 turrets costs at most 30, and a roll of 0 costs nothing.
        j.pnum -= eng::irand(std::max(0.0, b.atk)) * eng::irand(turrets);
    }
    j.user_event(0);
}

void turret_draw(o_jj& j) {
    const double s = 0.3 * j.image_xscale;
    const double colour = j.image_blend;
    if (j.sprg >= 0)
        eng::draw_sprite_ext(static_cast<int>(j.sprg), 0, j.x, j.y, s * j.img_dir, s, j.shotangle - 90, colour,
                             j.image_alpha);
    if (j.gunid == 52) {
        eng::draw_sprite_ext(sprite_of("spr_glow"), 0, j.x, j.y, std::fabs(std::sin(j.atime)),
                             std::fabs(std::sin(j.atime)), 0, j.ssgunc, std::fabs(std::sin(j.atime / 2)));
    }
    if (j.nodraw_bar != 1) {
        if (j.gunid == 56 && j.energy_max > 0) {
            eng::draw_healthbar(j.x - 30, j.y - 75, j.x + 30, j.y - 72, j.energy / j.energy_max * 100,
                                eng::make_colour_rgb(192, 192, 192), eng::make_colour_rgb(50, 17, 62),
                                eng::make_colour_rgb(247, 115, 255), eng::BarDir::left_to_right, true, false);
        }
        // The clamp keeps the bar within its frame when pnum is negative or above pnummax; a
        // pnummax of 0 shows it empty.
        const double full = j.pnummax > 0 ? std::clamp(j.pnum / j.pnummax, 0.0, 1.0) : 0;
        eng::draw_healthbar(j.x - 30, j.y - 70, j.x + 30, j.y - 67, full * 100, eng::make_colour_rgb(192, 192, 192),
                            eng::make_colour_rgb(0, 255, 255), eng::make_colour_rgb(0, 255, 255), eng::BarDir::left_to_right, true, false);
    }
    if (j.pro_bb > 0) {
        eng::draw_sprite_ext(sprite_of("spr_jj_shield"), 0, j.x, j.y, 2 * j.image_xscale, 2 * j.image_xscale, 0,
                             s_get_color(j.pro_bb), 0.9);
    }
}

void turret_end(o_jj& j) {
    eng::with<o_jj>([&](o_jj& o) {
        // The ending turret is left out, but its own gun does not matter: any turret passed here
        // gives one charge to each other gun-56 turret, capped at energy_max.
        if (o.type != 2 || o.gunid != 56 || &o == &j) return;
        o.energy = std::min(o.energy + 1, o.energy_max);
        c_ef_blured(o.x, o.y, 0.5, kPurple);
    });
}

}  // namespace jj
}  // namespace game
