// How each kind of skill object is drawn. Most kinds are their sprite; the shields, marks and
// mini-games are built from layers, each tied to a field the kind's rules keep, so a countdown
// grows or a link stretches as the rule runs. The lords' and devils' kinds draw their own looks
// (skills/boss_kinds.h).
#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "core/global.h"
#include "core/fonts.h"
#include "effects/fx_util.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "skills/boss_kinds.h"
#include "skills/hero_wards.h"
#include "skills/ring_pen.h"

namespace game {

namespace ring {

double a01(double a) { return std::clamp(a, 0.0, 1.0); }

void Pen::spr(const char* name, double frame, double x, double y, double xs, double ys, double ang, int colour,
              double alpha) const {
    // Alpha is clamped here, so callers may multiply factors freely or pass a negative sine.
    eng::draw_sprite_ext(sprite_of(name), frame, x, y, xs, ys, ang, colour, a01(alpha));
}
void Pen::own(double frame, double x, double y, double xs, double ys, double ang, int colour, double alpha) const {
    eng::draw_sprite_ext(static_cast<int>(c.sprite_index), frame, x, y, xs, ys, ang, colour, a01(alpha));
}
void Pen::self() const { own(c.image_index, c.x, c.y, s, c.image_yscale, c.image_angle, col, a); }

Pen pen_of(const ef_circle& c) { return Pen{c, c.image_xscale, c.image_alpha, c.atime, fx::tint(c.image_blend)}; }

void disc(double x, double y, double r, int centre, int edge, double alpha) {
    // The negated test drops a NaN radius along with zero and negative ones.
    if (!(r > 0)) return;
    eng::draw_set_alpha(a01(alpha));
    eng::draw_circle_colour(x, y, r, centre, edge, false);
    // Alpha is shared drawing state, so it goes back to 1 before anything else is drawn.
    eng::draw_set_alpha(1);
}

void band(double x1, double y1, double x2, double y2, int colour, double alpha) {
    eng::draw_set_alpha(a01(alpha));
    eng::draw_set_colour(colour);
    eng::draw_rectangle(x1, y1, x2, y2, false);
    eng::draw_set_alpha(1);
}

void line(double x1, double y1, double x2, double y2, double w, int c1, int c2, double alpha) {
    eng::draw_set_alpha(a01(alpha));
    eng::draw_line_width_colour(x1, y1, x2, y2, w, c1, c2);
    eng::draw_set_alpha(1);
}

void bubble(const Pen& p) {
    const ef_circle& c = p.c;
    // This is the same radius shield_step tests, so the bubble shows where bullets are stopped. k
    // stretches the sprite to fit it: a sprite 256 wide with r 64 is drawn at scale 0.5.
    const double r = skill::shield_radius(c);
    const double k = r / (eng::sprite_get_width(static_cast<int>(c.sprite_index)) / 2.0);
    // Faint enough that the hero shows through three of them.
    disc(c.x, c.y, r, p.col, p.col, 0.08 * p.a * c.hit_ef);
    p.own(c.image_index, c.x, c.y, k, k, 0, p.col, 0.25 * p.a * c.hit_ef);
    eng::draw_set_alpha(a01(0.8 * p.a * c.hit_ef));
    for (double d : {0.0, 1.0, 2.0}) eng::draw_circle_colour(c.x, c.y, r - d, kWhite, kWhite, true);
    eng::draw_set_alpha(1);
}

}  // namespace ring

namespace {

using namespace ring;

constexpr int kBlue = eng::make_colour_rgb(51, 167, 247);
constexpr int kGreen = eng::make_colour_rgb(21, 205, 81);

struct Element {
    int colour, frame;
};
// Frames do not follow the element numbers: 2 shows frame 2, but 3 shows frame 1. Element 0, like
// any number not listed, is yellow with frame 3.
Element element_of(double k) {
    switch (static_cast<int>(k)) {
        case 1: return {kRed, 0};
        case 2: return {kGreen, 2};
        case 3: return {kBlue, 1};
        default: return {kYellow, 3};
    }
}

void draw_shield(ef_circle& c, const Pen& p) {
    // The timed shield is known by its sprite and gets the bobbing look below; other shields are
    // drawn as a bubble.
    if (c.sprite_index != sprite_of("spr_ef_safe")) {
        bubble(p);
        return;
    }
    // The clock advances while drawing, scaled by GAME_SPEED, so the bob stops when the game speed
    // is 0. Only the picture moves: shield_step still measures from c.y.
    c.atime += 0.1 * global.GAME_SPEED;
    const double y = c.y + 3 * std::sin(c.atime);
    p.spr("spr_circle_small", 0, c.x, y, p.s, p.s, 0, p.col, p.a * 0.5 * c.hit_ef);
    p.own(c.image_index, c.x, y, 3.5 * p.s, 3.5 * p.s, 0, p.col, p.a * c.hit_ef);
}

void draw_laser_target(const Pen& p) {
    const ef_circle& c = p.c;
    if (const enemy* e = eng::find<enemy>(c.myid)) {
        // The beam starts a quarter of gunlen along the aim. Screen y grows downward, so the sine
        // is subtracted: gunlen 80 at a difference of 90 degrees starts 20 above the gun's height.
        const double a = (e->angle - e->image_angle) * fx::kPi / 180;
        const double mx = e->x + e->gunlen / 4 * std::cos(a);
        const double my = e->y + e->digy + e->guny - e->gunlen / 4 * std::sin(a);
        line(mx, my, c.x, c.y, 4, kRed, kRed, 0.7);
    }
    p.spr("spr_circle", 0, c.x, c.y, 0.7, 0.7, 0, kRed, 0.2 * p.a);
    p.spr("spr_r_lock", 0, c.x, c.y, 0.4, 0.4, 3 * p.t, kRed, 0.7 * p.a);
}

void draw_element_ball(const Pen& p) {
    const ef_circle& c = p.c;
    const Element e = element_of(c.sp_v.num(0));
    const double y = c.y + 5 * std::sin(p.t);
    p.spr("spr_ball", c.image_index, c.x, y, p.s, p.s, c.image_angle, e.colour, p.a);
    p.spr("spr_element", e.frame, c.x, y, p.s, p.s, c.image_angle, kWhite, p.a);
    // For half of each cycle the sine is negative and clamps to 0, so this layer glows, goes out
    // and glows again.
    p.spr("spr_element2", e.frame, c.x, y, p.s, p.s, c.image_angle, e.colour, p.a * std::sin(p.t));
    // The link to what holds it lies over the ball.
    if (c.pp > 0) line(c.x, c.y, c.thunder_x.num(0), c.thunder_y.num(0), 5, e.colour, e.colour, 0.3 * p.a);
}

void draw_timing_game(const Pen& p) {
    const ef_circle& c = p.c;
    const eng::ViewRect v = eng::view_get();
    band(v.x - 2, v.y - 2, v.x + v.w + 2, v.y + v.h + 2, kNearBlack, 0.5 * p.a);
    const double a = p.a, t = p.t;
    // As alpha climbs from 0 to 1 the gear closes from scale 2.8 to 1.8 and the red disc opens to
    // 10, so the fade also serves as the opening movement.
    p.spr("spr_big_gear2", 0, c.x, c.y, 1.8 + (1 - a), 1.8 + (1 - a), -0.5 * t, kBlue, 0.8 * a);
    p.spr("spr_projectile", 0, c.x, c.y, 10 * a, 10 * a, 0, kRed, 0.3 * a);
    p.spr("spr_circle_small", 0, c.x, c.y, 2.4, 2.4, 0, kWhite, 0.8 * a);
    p.spr("spr_r_lock", 0, c.x, c.y, 5 * a, 5 * a, t, kWhite, 0.2 * a);
    p.spr("spr_r_lock", 0, c.x, c.y, 1, 1, t, kWhite, a);
    p.spr("spr_circle_small", 0, c.x, c.y, 0.5, 0.5, 0, kPureYellow, 1);
    // The marker lies d away from the centre along dir. A negative d puts it on the opposite side,
    // so the colour goes by the absolute distance: -30 is yellow, -60 is red.
    const double d = c.sp_v.num(0), dir = c.sp_v.num(1) * fx::kPi / 180;
    const int marker = std::fabs(d) < 50 ? kPureYellow : kRed;
    p.spr("spr_r_lock", 0, c.x + d * std::cos(dir), c.y - d * std::sin(dir), 1, 1, 3 * t, marker, a);
}

void draw_soul(const Pen& p) {
    const ef_circle& c = p.c;
    p.spr("spr_projectile", 0, c.x, c.y, 6 * p.s, 6 * p.s, 0, p.col, 0.3 * p.a);
    // At scale 1 the heart beats between 2 and 2.2, and the absolute value gives two beats per
    // sine cycle.
    const double h = 2 * p.s + 0.2 * std::fabs(std::sin(p.t / 5));
    // The pale heart takes the soul's colour cleanly (the red one would darken under blue).
    p.spr("spr_heart_white", 0, c.x, c.y, h, h, 0, p.col, p.a);
    p.spr("spr_te", 0, c.x, c.y, p.s, p.s, c.image_angle + 10 * p.t, p.col, 0.8 * p.a);
    if (c.sp_flag2 > 0) {
        eng::draw_set_font(fx_font());
        eng::draw_set_halign(eng::HAlign::centre);
        eng::draw_set_valign(eng::VAlign::middle);
        eng::draw_set_colour(kWhite);
        eng::draw_set_alpha(a01(0.8 * p.a));
        eng::draw_text_transformed(c.x, c.y, eng::num_to_text(c.sp_flag2), p.s, p.s, 0);
        eng::draw_set_alpha(1);
        // Alignment outlives this call just as alpha does, so left and top are put back too.
        eng::draw_set_halign(eng::HAlign::left);
        eng::draw_set_valign(eng::VAlign::top);
    }
}

}  // namespace

void ef_circle::draw() {
    // Each of these answers true once it has drawn the object. What all three decline falls to the
    // switch, where a kind without a case of its own is drawn as its sprite.
    if (trait_guard_draw(*this)) return;
    if (skill::ward_draw(*this)) return;
    if (skill::lord_ring_draw(*this)) return;
    const Pen p = ring::pen_of(*this);
    switch (static_cast<int>(type)) {
        case 3: draw_shield(*this, p); return;
        case 30: guard_orb_draw(*this); return;
        case 36: draw_laser_target(p); return;
        case 101: draw_element_ball(p); return;
        case 104: draw_timing_game(p); return;
        case 202: draw_soul(p); return;
        default: p.self(); return;
    }
}

namespace skill {

// The alpha is not clamped here, so callers keep it within 0 to 1, as ward_draw does. Halo, ball,
// rim and highlight are drawn in that order so that each lies over the one before.
void draw_guard_ball(double x, double y, double r, int col, double a) {
    eng::draw_set_alpha(0.3 * a);
    eng::draw_circle_colour(x, y, 1.5 * r, col, col, false);
    eng::draw_set_alpha(a);
    eng::draw_circle_colour(x, y, r, eng::merge_colour(col, eng::c_white, 0.35), col, false);
    eng::draw_circle_colour(x, y, r, eng::c_white, eng::c_white, true);
    eng::draw_circle_colour(x - 0.35 * r, y - 0.35 * r, 0.3 * r, eng::c_white, eng::c_white, false);
    eng::draw_set_alpha(1);
}

}  // namespace skill

}  // namespace game
