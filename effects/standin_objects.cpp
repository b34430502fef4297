/*
 * Runs two effect objects that each play many looks: ef_circle chooses by its type, ef_ani by the
 * sprite it currently wears. Each branch of a step returns, so one look runs per step, and giving
 * an ef_ani another sprite changes its behaviour as well as its picture. The temple ending is a
 * chain: the ball shrinks into the hero, creates the light column and goes, and the column passes
 * the level and stores the element. Some looks scale with GAME_SPEED and others count plain steps,
 * which decides whether they slow down with the game.
 */
#include "effects/standin_objects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "core/global.h"
#include "core/sound.h"
#include "core/save_store.h"
#include "core/utility.h"
#include "effects/bbg.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "effects/particle_catalogue.h"
#include "enemies/enemy.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "player/player.h"
#include "run/end_of_run.h"
#include "skills/sin_strikes.h"

namespace game {

// ---- ef_circle -----------------------------------------------------------------------------

void ef_circle::create() {
    depth = -30;
    sprite_index = sprite_of("spr_circle_fx");
    image_speed = 0;
    image_xscale = image_yscale = 0;
    // The scroll and height at creation are kept because most kinds recompute y from them each
    // step. Writing y alone afterwards has no lasting effect on those kinds.
    sy = global.gy;
    ny = y;
}

void ef_circle::step() {
    // The sin strikes get the first say; when they report true, the ring's step is already dealt
    // with and nothing below may run.
    if (sin_strike_step(*this)) return;
    if (type == 30) {
        guard_orb_step(*this);
        return;
    }
    const double g = global.GAME_SPEED;
    if (type == 17) {
        // A vine grows in, stands, and withers when its time is up.
        ptime -= g;
        // Stays fully opaque until the last 30 steps, then withers: with ptime at 15 the alpha is
        // 0.5.
        image_alpha = std::clamp(ptime / 30, 0.0, 1.0);
        image_xscale += (0.6 - image_xscale) * 0.1 * g;
        image_yscale = image_xscale;
        if (ptime <= 0) eng::instance_destroy(*this);
        else y = fx::scrolled(ny, sy);
        return;
    }
    if (type == 10) {
        // An ice orb circles its owner's body, growing to full size, and melts with it.
        const eng::Instance* owner = eng::find(myid);
        // An orb whose owner is gone stays where it was and fades over about 20 steps.
        if (!owner) {
            image_alpha -= 0.05 * g;
            if (eng::rle(image_alpha, 0)) eng::instance_destroy(*this);
            return;
        }
        image_xscale = std::min(1.0, image_xscale + g / 600);
        image_yscale = image_xscale;
        image_angle += 2 * g;
        // Turns fast while small and slows as it grows: 11 degrees a step at scale 0, 5.5 at half
        // size, and never less than 1. Growth to full size takes 600 steps at normal speed.
        sp += std::max(11 * (1 - image_xscale), 1.0);
        // The orbit widens with the orb, from a radius of 100 to 200. The sine is subtracted below
        // because y grows downwards.
        const double r = 100 + 100 * image_xscale, a = sp * fx::kPi / 180;
        // The owner may be any kind of instance, so its body offset is looked up by name and
        // counts as 0 where there is none.
        const double body = owner->has_field("digy") ? owner->get_field("digy").num() : 0;
        x = owner->x + r * std::cos(a);
        y = owner->y + body - r * std::sin(a);
        return;
    }
    // Soul targets stay until bullet time ends; the guns' own kinds (snow, targets, flash and
    // slash) keep the scale their maker gave them; every other ring grows to its size.
    if (type != 202) image_alpha -= 0.05 * g;
    if (type < 201 || type > 204) {
        // Closes a quarter of the remaining gap each step, so a ring of size 1 reads 0.25, 0.44,
        // 0.58 at normal speed. It is near full size well before its fade ends.
        image_xscale += (size - image_xscale) * 0.25 * g;
        image_yscale = image_xscale;
    }
    if (eng::rle(image_alpha, 0)) {
        eng::instance_destroy(*this);
        return;
    }
    y = fx::scrolled(ny, sy);
}

void ef_circle::draw() {
    if (type == 30) {
        guard_orb_draw(*this);
        return;
    }
    eng::draw_sprite_ext(static_cast<int>(sprite_index), 0, x, y, image_xscale, image_yscale, image_angle,
                         fx::tint(image_blend), std::clamp(image_alpha, 0.0, 1.0));
}

// ---- ef_ani --------------------------------------------------------------------------------

namespace {
bool is_emoji(double spr) {
    for (int d = 0; d <= 9; ++d)
        if (spr >= 0 && spr == sprite_of("spr_m_" + std::to_string(d))) return true;
    return false;
}

// The test for a negative number keeps an object without a sprite from matching a name whose
// lookup also came back negative.
bool is_sprite(double spr, const char* name) { return spr >= 0 && spr == sprite_of(name); }

// The time star's seal: swells over the duel, bursts at the opponent once it is twice its
// size, then fades. Plain frames: it plays out in the slow motion the skip starts.
void skip_seal_step(ef_ani& self) {
    self.image_xscale += 0.03;
    self.image_yscale = self.image_xscale;
    const enemy* foe = eng::first<enemy>();
    const ParticleHandles& p = parts();
    // Until the burst, the opponent is marked with two particles on every step. Without an
    // opponent the seal still plays, just without particles.
    if (self.pp == 0 && foe) {
        q_ppc(p._p_OBJ, foe->x, foe->y + foe->digy, p._p_drag_t, 1);
        q_ppc(p._p_OBJ, foe->x, foe->y + foe->digy, p._p_bomb_s, 1);
    }
    if (eng::rlt(self.image_xscale, 2)) {
        self.image_angle += 0.1;
        self.image_alpha = std::min(1.0, self.image_alpha + 0.04);
        return;
    }
    // pp makes the burst, flash and sound happen once, and also ends the marking above.
    if (self.pp == 0) {
        self.pp = 1;
        if (foe) q_ppc(p._p_OBJ, foe->x, foe->y + foe->digy, p._p_back, 50);
        c_ef_flash(0xFFFFFF, 0.3);
        SC_Sound(65, 1);
    }
    self.atime += 0.1;
    self.image_angle += 0.01;
    self.image_alpha -= 0.05;
    if (eng::rle(self.image_alpha, 0)) eng::instance_destroy(self);
}

void skip_seal_draw(const ef_ani& self) {
    const double a = std::clamp(self.image_alpha, 0.0, 1.0);
    const double k = self.image_xscale;
    eng::draw_sprite_ext(sprite_of("spr_ss_icon"), 0, self.x, self.y, 1.2 * k, 1.2 * k, self.image_angle, 0xFFFFFF,
                         0.3 * a);
    eng::draw_sprite_ext(sprite_of("s_star"), 0, self.x, self.y, 1.5 * k, 1.5 * k, -self.image_angle, 0xFFFFFF,
                         0.4 * a);
    // The gears fly apart as the seal fades (atime runs from 1 in the fade).
    constexpr double kFrames[] = {1, 9, 11, 5, 13};
    constexpr double kSpins[] = {30, -50, -150, 70, -100};
    const int gear = sprite_of("spr_gear");
    for (int i = 0; i < 5; ++i) {
        const double dir = (72 * i + 90) * fx::kPi / 180;
        // The gears start 72 degrees apart, the first pointing up. Over a fade of 20 steps atime
        // gains 2, which alone pushes them 160 px outwards.
        const double d = 60 * k + 80 * (self.atime - 1);
        eng::draw_sprite_ext(gear, kFrames[i], self.x + d * std::cos(dir), self.y - d * std::sin(dir), 0.5 * k,
                             0.5 * k, kSpins[i] * self.image_angle, 0xFFFFFF, 0.5 * a);
    }
}

// ---- the temple ending: the element ball flies into the hero, a light column lifts it off --------

struct Element {
    int colour, frame;
};
// The frames do not follow the element numbers: 2 uses frame 2 but 1 uses frame 0 and 3 uses frame
// 1. Element 0 and any unlisted number take the default.
Element element_of(double k) {
    switch (static_cast<int>(k)) {
        case 1: return {eng::make_colour_rgb(255, 95, 90), 0};
        case 2: return {eng::make_colour_rgb(21, 205, 81), 2};
        case 3: return {eng::make_colour_rgb(51, 167, 247), 1};
        default: return {eng::make_colour_rgb(235, 235, 2), 3};
    }
}

// The sprite is what makes ef_ani::step treat this as a column. k is kept in sp_time: 0 for the
// last map, or the element plus one for a temple.
ef_ani* exit_column(double x, double y, double k) {
    ef_ani* c = eng::instance_create<ef_ani>(x, y);
    c->sprite_index = sprite_of("spr_box_btn");
    c->depth = 0;
    c->image_xscale = 1;
    c->image_yscale = 0;
    c->sp_time = k;
    const ParticleHandles& p = parts();
    q_ppc(p._p_OBJ, x, y, p._p_back, 20);
    return c;
}

void temple_ball_step(ef_ani& b) {
    const double g = global.GAME_SPEED;
    const ParticleHandles& p = parts();
    b.depth = -3;
    b.atime += 0.5 * g;
    // The clock gains 0.5 a step, so the ball hangs in place for about 300 steps at normal speed
    // before it sets off.
    if (b.atime < 150) {
        if (b.image_xscale < 0.7) {
            b.image_xscale = std::min(0.7, b.image_xscale + 0.005);
            b.image_yscale = b.image_xscale;
            // Reached once: the minimum pins the scale at exactly 0.7, so the next step takes the
            // other branch.
            if (b.image_xscale >= 0.7) {
                SC_Sound_n(65, 0.5);
                if (p._p_act >= 0 && eng::part_system_exists(p._p_act)) eng::part_system_depth(p._p_act, 0);
            }
        } else {
            q_ppc(p._p_act, b.x, b.y, p._p_element4, 5);
        }
        return;
    }
    player* hero = eng::first<player>();
    // With no hero the ball waits where it is and resumes if one appears.
    if (!hero) return;
    const int trails[] = {p._p_element0, p._p_element1, p._p_element2, p._p_element3};
    q_ppc(p._p_OBJ, b.x, b.y, trails[std::clamp(static_cast<int>(b.sp_time), 0, 3)], 1);
    const double hy = hero->y + hero->digy;
    // Size and distance both shrink by 3 percent a step. From 0.7 the scale falls below 0.05 after
    // 87 steps, when the gap to a hero standing still has also shrunk to about a fourteenth.
    b.image_xscale += (0 - b.image_xscale) * 0.03;
    b.image_yscale = b.image_xscale;
    b.x += (hero->x - b.x) * 0.03;
    b.y += (hy - b.y) * 0.03;
    if (b.image_xscale < 0.05) {
        // The column must be made before the hero is moved away, as it takes the hero's place. One
        // is added to the element so that element 0 is not mistaken for the last map's 0.
        exit_column(hero->x, hy, b.sp_time + 1);
        SC_Sound_n(18, 1.5);
        hero->x = -3000;
        eng::instance_destroy(b);
    }
}

void temple_ball_draw(const ef_ani& b) {
    const Element e = element_of(b.sp_time);
    // The bobbing of 5 px is only drawn; b.y keeps the true height that the flight works with. The
    // same clock pulses the overlay below.
    const double y = b.y + 5 * std::sin(b.atime);
    const double a = std::clamp(b.image_alpha, 0.0, 1.0);
    eng::draw_sprite_ext(static_cast<int>(b.sprite_index), 0, b.x, y, b.image_xscale, b.image_yscale, 0, e.colour, a);
    eng::draw_sprite_ext(sprite_of("spr_element"), e.frame, b.x, y, b.image_xscale, b.image_yscale, 0, eng::c_white, a);
    eng::draw_sprite_ext(sprite_of("spr_element2"), e.frame, b.x, y, b.image_xscale, b.image_yscale, 0, e.colour,
                         a * std::sin(b.atime));
}

// Two phases: the column first opens to full height in about ten steps, then thins, stretches and
// rises off the screen. pp lets each phase play its sound once.
void exit_column_step(ef_ani& c) {
    const ParticleHandles& p = parts();
    if (c.pp == 0) {
        c.pp = 1;
        SC_Sound_n(146, 0.5);
    }
    q_ppc(p._p_OBJ, c.x, c.y, p._p_back, 1);
    if (c.image_yscale < 1) {
        c.image_yscale = std::min(1.0, c.image_yscale + 0.1);
        return;
    }
    if (c.pp == 1) {
        c.pp = 2;
        SC_Sound_n(146, 1.5);
    }
    c.image_xscale = std::max(0.2, c.image_xscale - 0.05);
    c.image_yscale = std::min(2.0, c.image_yscale + 0.1);
    // The climb speeds up with the stretch, from 16.5 px a step to 30 once the height scale
    // reaches 2.
    c.y -= 15 * c.image_yscale;
    if (c.y < -500) {
        // A temple's column passes the level with 1, the last map's with 2. Only 1 to 4 are
        // stored, as el0 to el3, the keys that the temple backdrop reads for its statue.
        s_pass_level(c.sp_time > 0 ? 1 : 2);
        if (c.sp_time >= 1 && c.sp_time <= 4)
            SC_INI_W("game_db", "el" + std::to_string(static_cast<int>(c.sp_time) - 1), 1);
        eng::instance_destroy(c);
    }
}

}  // namespace

// The given depth holds only until the ball's first step, which sets its own.
ef_ani* temple_ending_ball(double x, double y, double depth, double element) {
    ef_ani* b = eng::instance_create<ef_ani>(x, y);
    b->sprite_index = sprite_of("spr_ball");
    b->depth = depth;
    b->image_xscale = b->image_yscale = 0.5;
    b->sp_time = element;
    return b;
}

ef_ani* last_map_column(double x, double y) { return exit_column(x, y, 0); }

namespace {
}  // namespace

void ef_ani::create() { image_speed = 0; }

void ef_ani::step() {
    const double g = global.GAME_SPEED;
    if (is_sprite(sprite_index, "spr_ball")) {
        temple_ball_step(*this);
        return;
    }
    if (is_sprite(sprite_index, "spr_box_btn")) {
        exit_column_step(*this);
        return;
    }
    if (is_sprite(sprite_index, "spr_ss_icon")) {
        skip_seal_step(*this);
        return;
    }
    if (sprite_index == sprite_of("spr_r_lock") && sprite_index >= 0) {
        // The lock ring: opens on its lord, closes when told or when the lord is gone.
        const eng::Instance* lord = eng::find(myid);
        // A lord that is gone counts as an order to close, and the ring then shrinks at the last
        // place it had.
        if (!lord) pp = 2;
        if (lord) {
            x = lord->x;
            y = lord->y + fix_y;
        }
        if (pp == 2) {
            image_alpha -= 0.1 * g;
            image_xscale -= size * g;
            if (eng::rle(image_alpha, 0) || eng::rle(image_xscale, 0)) eng::instance_destroy(*this);
        } else if (eng::rlt(image_alpha, 1)) {
            image_alpha += 0.1 * g;
            image_xscale += size * g;
        }
        image_yscale = image_xscale;
        image_angle += 2 * g;
        return;
    }
    // Nothing here removes the veil: once opaque, it stays until something else destroys it.
    if (sprite_index >= 0 && sprite_index == sprite_of("s_ui_null")) {
        // The veil: a white sheet over the screen that grows opaque.
        image_alpha = std::min(1.0, image_alpha + 0.01);
        return;
    }
    if (is_sprite(sprite_index, "spr_ef_safe")) {
        // An arrival shield rides on its owner for its steps, then fades.
        if (const eng::Instance* owner = eng::find(myid)) {
            x = owner->x;
            y = owner->y + fix_y;
        }
        atime += 0.2 * g;
        image_index = std::floor(atime);
        // The time only decides when the fade starts; the shield goes on following its owner while
        // it fades.
        sp_time -= g;
        if (sp_time <= 0) image_alpha -= 0.1 * g;
        if (eng::rle(image_alpha, 0)) eng::instance_destroy(*this);
        return;
    }
    if (sprite_index >= 0 && sprite_index == sprite_of("spr_ef_xuli")) {
        // The charge sparkle turns on real frames, so it plays through a frozen duel.
        if (const eng::Instance* owner = eng::find(myid)) {
            x = owner->x;
            y = owner->y + (owner->has_field("digy") ? owner->get_field("digy").num() : 0);
        }
        atime += 0.4;
        image_index = std::floor(atime);
        // 18 steps of 0.4 make 7.2, the first value above 7, so a loop lasts 18 steps. The new
        // angle comes from the cosmetic generator, which leaves the scenery's draws undisturbed.
        if (atime > 7) {
            atime = 0;
            image_angle = eng::cosmetic_rng().random(360);
            sp_time -= 1;
            // Tested below zero, so a sparkle started with 2 plays three loops.
            if (sp_time < 0) eng::instance_destroy(*this);
        }
        return;
    }
    if (sprite_index >= 0 && sprite_index == sprite_of("bbg_4_13")) {
        // A lava bubble rides under the surface drifting left, swells, then pops in gold.
        if (const eng::Instance* lava = eng::find(myid)) y = lava->y + sp_time2;
        x -= 2 * g;
        image_xscale += 0.01 * g;
        image_yscale = image_xscale;
        // Fades in until the scale reaches 0.4 plus sp_time, then out twice as fast. With sp_time
        // at 0.1 the turn comes at 0.5.
        if (image_xscale < 0.4 + sp_time) image_alpha = std::min(1.0, image_alpha + 0.1 * g);
        else image_alpha -= 0.2 * g;
        // The scale test spares a bubble that is still invisible because it has barely begun, for
        // instance while the game speed is 0.
        if (image_alpha <= 0 && image_xscale > 0.01) {
            const int n = static_cast<int>(scenery_rng().irand2(3, 6));
            for (int k = 0; k < n; ++k) {
                obj_ef* drop = c_ef(x, y, depth);
                drop->sprite_index = sprite_of("spr_ef_light");
                drop->image_blend = eng::make_colour_rgb(232, 200, 104);
                // Between 50 and 130 degrees the three to six drops spray upwards in a fan.
                drop->direction = scenery_rng().irand2(50, 130);
                drop->spp = scenery_rng().irand2(10, 15);
                drop->image_xscale = drop->image_yscale = 0.1;
                drop->ef_flag.set(3, 1);
                drop->fv = 0.04;
                drop->gsp = 1;
            }
            eng::instance_destroy(*this);
        }
        return;
    }
    // Speed is set afresh from the scale each step: an ember at 0.5 flies 2 px a step at normal
    // speed and stands still when the game speed is 0.
    if (sprite_index >= 0 && sprite_index == sprite_of("p_fire2")) {
        // An ember of a fireball's trail.
        speed = 4 * image_xscale * g;
        image_alpha -= 0.1 * g;
        if (image_alpha <= 0) eng::instance_destroy(*this);
        return;
    }
    if (is_emoji(sprite_index)) {
        // An emoji: opens over 24 steps, holds its last frame until step 50, then fades.
        pp += 1;
        // One frame every four steps, held at the last one by the minimum so that a short sprite
        // does not run past its end.
        image_index = std::min<double>(eng::sprite_get_number(static_cast<int>(sprite_index)) - 1, pp * 6 / 24);
        if (pp > 50) image_alpha -= 0.05;
        if (eng::rle(image_alpha, 0)) eng::instance_destroy(*this);
        return;
    }
    // The edge hit sprite: settles and fades in plain steps.
    image_xscale += (1 - image_xscale) / 10;
    // Reached by any sprite not handled above. The scale closes a tenth of its gap to 1 from
    // either side, while the fade takes about 20 steps from full alpha.
    image_alpha -= 0.05;
    if (eng::rle(image_alpha, 0)) eng::instance_destroy(*this);
}

void ef_ani::draw() {
    if (is_sprite(sprite_index, "spr_ball")) {
        temple_ball_draw(*this);
        return;
    }
    if (is_sprite(sprite_index, "spr_ss_icon")) {
        eng::draw_sprite_ext(static_cast<int>(sprite_index), 0, x, y, image_xscale, image_yscale, image_angle,
                             fx::tint(image_blend), std::clamp(image_alpha, 0.0, 1.0));
        skip_seal_draw(*this);
        return;
    }
    if (sprite_index >= 0 && sprite_index == sprite_of("s_ui_null")) {
        const eng::ViewRect v = eng::view_get();
        eng::draw_set_alpha(std::clamp(image_alpha, 0.0, 1.0));
        eng::draw_set_colour(eng::c_white);
        // Covers the current view with a margin of 2 px, wherever the view stands in the world.
        eng::draw_rectangle(v.x - 2, v.y - 2, v.x + v.w + 2, v.y + v.h + 2, false);
        // The drawing alpha is shared by whatever is drawn next, so it must be put back to 1.
        eng::draw_set_alpha(1);
        return;
    }
    eng::draw_sprite_ext(static_cast<int>(sprite_index), image_index, x, y, image_xscale, image_yscale, image_angle,
                         fx::tint(image_blend), std::clamp(image_alpha, 0.0, 1.0));
}

}  // namespace game
