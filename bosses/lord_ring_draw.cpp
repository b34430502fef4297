// How the lords' and devils' kinds of the skill ring look: the hazards, marks and the falling
// gun are built from layers, each tied to a field the kind's rules keep, so a warning fills,
// a countdown grows or a link stretches as the rule runs. The ring's drawing calls these.
#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "effects/fx_util.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "objects/ef_circle.h"
#include "skills/boss_kinds.h"
#include "skills/ring_pen.h"

namespace game {

namespace {

using namespace ring;

// Draws one skill ring object for the kinds that belong to the lords and devils. lord_ring_draw
// builds a Pen from the circle, which carries the tint, alpha, scale and phase the helpers share,
// and picks the layers by type; it returns false, with nothing drawn, for a kind it does not
// handle. The circle is read and never changed, so progress shown here comes entirely from clocks
// such as ptime and atime2 that are run elsewhere. Layers are painted in the order written, later
// ones on top.
constexpr int kPink = eng::make_colour_rgb(255, 27, 125);
constexpr int kGold = eng::make_colour_rgb(232, 200, 104);
constexpr int kGrey = eng::make_colour_rgb(128, 128, 128);
constexpr int kDarkPurple = eng::make_colour_rgb(50, 17, 62);
constexpr int kPureRed = eng::make_colour_rgb(255, 0, 0);

// The top `px` pixels of a stalk picture, rooted at (x, y), mirrored when `side` is -1.
void stalk(const char* name, double frame, double x, double y, double px, double xs, double ys, int colour,
           double alpha) {
    // Written as a negated test so that a NaN length is turned away too, along with zero and
    // negative ones.
    if (!(px > 0)) return;
    const int spr = sprite_of(name);
    const double w = eng::sprite_get_width(spr);
    // Asking for more than the picture holds shows the whole picture.
    const double h = std::min<double>(px, eng::sprite_get_height(spr));
    // The drawn part hangs from y - h * ys, so its lower end stays on y and the stalk seems to
    // push out of the ground. 100 pixels at a scale of 1.5 reach from y - 150 down to y. With xs
    // at -1 the start moves to the right side and the picture is drawn leftward, still centred on
    // x.
    eng::draw_sprite_part_ext(spr, frame, 0, 0, w, h, x - w / 2 * xs, y - h * ys, xs, ys, colour, a01(alpha));
}

// Sits 50 above the visible area, so the upper end of a band or bolt drawn from here stays out of
// sight.
double top_of_view() { return eng::view_get().y - 50; }

// The marks on the hero (blue, yellow, claw): the circle grows with the target's countdown.
void draw_mark(const Pen& p, double a1, double a2, double a3, double pulse) {
    const ef_circle& c = p.c;
    const double t = p.t;
    p.own(c.image_index, c.x, c.y, 0.5, 0.5, 20 * t, p.col, a1 * p.a);
    p.spr("spr_circle", 0, c.x, c.y, p.s, p.s, c.image_angle, p.col, a2 * p.a);
    // The lock sign breathes between 0.4 and 0.6 of its size.
    const double r = 0.5 + 0.1 * std::sin(t);
    // The pulse is not multiplied by the pen's alpha, so this layer goes on flickering while the
    // others fade.
    p.spr("spr_r_lock", 0, c.x, c.y, r, r, c.image_angle, p.col, a3 * p.a + pulse * std::sin(t));
}

void draw_bud(const Pen& p) {
    const ef_circle& c = p.c;
    // Grows as ptime runs from 60 to 0: at 30 it is 75 pixels of picture, at 0 the full 150, each
    // enlarged by the 1.5 below.
    const double P = 150 * (1 - c.ptime / 60);
    stalk("bbs_2_skill_1", 0, c.x, c.y, P, 1.5, 1.5, p.col, p.a);
    const double k = p.s + 0.05 * std::sin(p.t);
    p.own(c.image_index, c.x, c.y, k, k, c.image_angle, p.col, p.a);
    // A red copy at the same scale and angle, whose alpha swings between 0 and 0.3, makes the bud
    // throb.
    p.own(c.image_index, c.x, c.y, k, k, c.image_angle, kPureRed, 0.3 * p.a * std::fabs(std::sin(p.t / 3)));
    if (c.type == 40) p.spr("bbs_21_flower4", 0, c.x, c.y, k, k, 3 * std::sin(p.t), p.col, p.a);
}

void draw_stalk(const Pen& p) {
    const ef_circle& c = p.c;
    const double frame = c.type == 41 ? 1 : 0;
    // atime2 is the grown share of the stalk: 0.5 shows 243.5 pixels.
    const double P = 487 * c.atime2;
    stalk("bbs_2_skill_2", frame, c.x, c.y, P, 1, 1, p.col, p.a);
    const double k = p.s + 0.05 * std::sin(p.t);
    p.own(c.image_index, c.x, c.y, k, k, c.image_angle, p.col, p.a);
    // The flower sits at the tip, y - P. That holds because the stalk is drawn at scale 1; another
    // scale would need the same factor here.
    if (c.sp_flag > 0 && P > 0)
        p.spr(c.type == 41 ? "bbs_21_flower4" : "bbs_2_flower", 0, c.x, c.y - P, 1, 1, 0, p.col, p.a);
}

void draw_thorn(const Pen& p) {
    const ef_circle& c = p.c;
    const double frame = c.type == 42 ? 1 : 0;
    // Anything but -1 counts as 1, so an sp of 0 does not squash the thorn to no width.
    const double side = c.sp == -1 ? -1 : 1;
    // Type 42 takes its width from atime3 and its height from 1.6 times that, so 0.5 gives 0.5
    // wide and 0.8 high. The other type keeps 1.
    const double up = c.type == 42 ? 1.6 * c.atime3 : 1;
    // Two stalks share one root and grow on separate clocks, this one by atime2 and the next by
    // sp_flag, which is drawn in front.
    stalk("bbs_2_skill_4", frame, c.x, c.y, 416 * c.atime2, side * (c.type == 42 ? c.atime3 : 1), up, p.col, p.a);
    stalk("bbs_2_skill_3", frame, c.x, c.y, 700 * c.sp_flag, side * (c.type == 42 ? c.atime3 : 1), up, p.col, p.a);
    const double k = p.s + 0.05 * std::sin(p.t);
    p.own(c.image_index, c.x, c.y + 5, k, k, c.image_angle, p.col, p.a);
}

void draw_hand(const Pen& p) {
    const ef_circle& c = p.c;
    if (c.pp < 2) {
        disc(c.x, c.y, c.sp * c.atime2, kWhite, kGrey, 0.3);
        // The red disc fills the grey one from the middle as ptime falls from 100: at 25 it covers
        // three quarters of the radius. Both scale with atime2, so they open and close together.
        disc(c.x, c.y, c.sp * (1 - c.ptime / 100) * c.atime2, kRed, kRed, 0.3);
    }
    const double k = p.s + 0.05 * std::sin(p.t);
    p.own(c.image_index, c.x, c.y, k, k, c.image_angle, p.col, p.a);
}

void draw_vent(const Pen& p) {
    const ef_circle& c = p.c;
    // No layer is left once the countdown has run out; from then on this kind is invisible here.
    if (!(c.ptime > 0)) return;
    const double q = 1 - c.ptime / 100;
    band(c.x - 20, top_of_view(), c.x + 20, c.y, kGrey, 0.3);
    // Yellow spreads from the middle line over the grey band: at ptime 50 it reaches 10 of the 20
    // to either side. The glow at the foot grows by the same share.
    band(c.x - 20 * q, top_of_view(), c.x + 20 * q, c.y, kYellow, 0.3);
    p.spr("spr_glow", 0, c.x, c.y, 0.5 * q, 0.5 * q, 0, kYellow, 1);
}

void draw_slash(const Pen& p) {
    const ef_circle& c = p.c;
    // w is the full extent of the warning and f the filled part: with atime2 at 1 and ptime at 40
    // they are 1 and 0.6. They meet as ptime reaches 0.
    const double w = c.atime2, f = (1 - c.ptime / 100) * c.atime2;
    const double ys = c.image_yscale;
    // Grey at full extent goes first and red at the filled extent over it. Each is drawn twice,
    // the second time flipped in y, so that two halves make a symmetrical shape.
    for (int k = 0; k < 2; ++k) {
        const double m = k == 0 ? w : f;
        const int colour = k == 0 ? kGrey : kRed;
        p.spr("spr_bigmoon", 0, c.x, c.y, -p.s * m, ys * m, c.image_angle, colour, 0.3);
        p.spr("spr_bigmoon", 0, c.x, c.y, -p.s * m, -ys * m, c.image_angle, colour, 0.3);
    }
}

void draw_treasure_orb(const Pen& p) {
    const ef_circle& c = p.c;
    const double gx = c.sp_v.num(0), gy = c.sp_v.num(1);
    // The link thickens with the third stored value but stops at 15: 1 gives 9, 2 gives 14, 3
    // would give 19 and is cut.
    line(c.x, c.y, gx, gy, std::min(4 + 5 * c.sp_v.num(2), 15.0), kGold, kRed, 1);
    p.spr("p_circle_alpha", 0, c.x, c.y, 0.5 * p.s + 0.1 * std::sin(p.t), 0.5 * p.s + 0.1 * std::sin(p.t), 0, p.col,
          0.2 * p.a);
    const double l = 0.7 * p.s + 0.1 * std::sin(p.t);
    p.spr("spr_ef_light", 0, c.x, c.y, l, l, 30 * p.t, p.col, std::fabs(p.a * std::sin(p.t)));
    // The cargo trembles: a new 2 px jolt each frame, from the looks' own stream.
    const double d = eng::cosmetic_rng().random(360) * fx::kPi / 180;
    const double tx = c.x + 2 * std::cos(d), ty = c.y + 2 * std::sin(d);
    // A ptime of -1 marks a heart as the cargo; otherwise ptime counts items from 1 while frames
    // count from 0, hence the minus one.
    if (c.ptime == -1) p.spr("full_heart", 0, tx, ty, p.s, p.s, c.image_angle, kWhite, p.a + 0.2 * std::sin(p.t));
    else p.spr("spr_item", c.ptime - 1, tx, ty, p.s, p.s, c.image_angle, kWhite, p.a + 0.2 * std::sin(p.t));
}

// The cage: a red band at the radius its bullets circle, bright at its edge and fading inward,
// so the hero inside still shows through.
void draw_closing_ring(const Pen& p) {
    const ef_circle& c = p.c;
    const double r = c.ptime, w = 14;
    // The band is 14 wide, so a radius of 14 or less would put its inner edge at or beyond the
    // centre.
    if (!(r > w)) return;
    constexpr int kSegments = 64;
    const double glow = p.a * (0.55 + 0.15 * std::sin(p.t));
    eng::draw_primitive_begin(eng::PrimKind::triangle_strip);
    // Runs one step past the last segment, 65 pairs in all, so the final pair falls on the first
    // and closes the ring.
    for (int i = 0; i <= kSegments; ++i) {
        const double a = 2 * fx::kPi * i / kSegments;
        const double ca = std::cos(a), sa = std::sin(a);
        // The inner vertex has alpha 0 and the outer one the full glow; the blending between them
        // makes the inward fade.
        eng::draw_vertex_colour(c.x + ca * (r - w), c.y + sa * (r - w), kRed, 0);
        eng::draw_vertex_colour(c.x + ca * r, c.y + sa * r, kRed, a01(glow));
    }
    eng::draw_primitive_end();
    // The outline below needs the shared drawing colour and alpha, so both are kept here and put
    // back afterwards; without that, whatever is drawn next would turn red.
    const int colour = eng::draw_get_colour();
    const double alpha = eng::draw_get_alpha();
    eng::draw_set_alpha(a01(glow));
    eng::draw_set_colour(kRed);
    eng::draw_circle(c.x, c.y, r, true);
    eng::draw_set_colour(colour);
    eng::draw_set_alpha(alpha);
}

void draw_flying_gun(const Pen& p) {
    const ef_circle& c = p.c;
    // Stages below 4 show the gun itself; from 4 on the gun is gone and the beam at the end is
    // drawn instead.
    if (c.pp < 4) {
        // The link to the stored point appears once the clock has passed 4, just after the arrival
        // flash has ended.
        if (c.atime > 4) line(c.x, c.y, c.sp_v.num(0), c.sp_v.num(1), 3, kWhite, kWhite, 0.2);
        const double flip = c.sp_v.num(2) == -1 ? -1 : 1;
        p.own(c.image_index, c.x, c.y + 5 * std::sin(c.atime2), flip * p.s, c.image_yscale, c.image_angle - 90, p.col,
              p.a);
        // The flash of its arrival burns out as its clock reaches 4, before the gun grows.
        if (c.pp == 2 && c.atime < 4) {
            const double k = 1.5 + 10 * p.s;
            p.spr("spr_ef_hit8", c.atime, c.x, c.y, k, k, 0, kWhite, 1 - c.atime / 4);
        }
        return;
    }
    // Length is fixed at 11 times the picture, while thickness follows ptime: 20 gives twice the
    // height, and 0 closes the beam.
    p.spr("spr_ef_lfire", c.atime, c.x, c.y, 11, c.ptime / 10, c.direction, kPink, p.a);
}

void draw_heart(const Pen& p) {
    const ef_circle& c = p.c;
    p.self();
    // Hearts of other tints stop after their own picture; the turning lock and the second sign
    // belong to the yellow one.
    if (fx::tint(c.image_blend) != kYellow) return;
    const double t2 = c.atime2;
    p.spr("spr_r_lock", 0, c.x, c.y, 1.1 * p.s, 1.1 * p.s, -10 * t2, kWhite, (p.a + std::sin(t2)) * 0.7);
    p.spr("spr_te", 1, c.x, c.y, 0.7 * p.s, 0.7 * p.s, 360 * std::sin(t2 / 10), kWhite, (p.a + std::sin(t2) / 2) * 0.5);
}

void draw_ground_bolt(const Pen& p) {
    const ef_circle& c = p.c;
    p.spr("spr_circle_small", 0, c.x, c.y, 0.3 * p.s, 0.3 * p.s, 0, kPureYellow, 0.5 * p.a);
    // The white circle grows to the pen's full size as ptime falls from 60 to 0: at 15 it stands
    // at three quarters.
    if (c.ptime < 60) {
        const double k = (1 - c.ptime / 60) * p.s;
        p.spr("spr_circle", 0, c.x, c.y, k, k, 0, kWhite, 0.8 * p.a);
    }
    const double w = 1 + 0.5 * c.atime2;
    const int bolt = sprite_of("spr_ef_thunder2");
    // Keeps the division below from meeting a height of 0.
    const double bh = std::max(1, eng::sprite_get_height(bolt));
    // One bolt reaches from the spot past the top of the view, one stands just above it.
    const double reach = std::max(1.0, c.y - top_of_view());
    // Stretched so that its height equals the reach: with a reach of 850 and a picture 170 high
    // the factor is 5. The two bolts run two frames apart so that they do not look alike.
    eng::draw_sprite_ext(bolt, 4 * p.t + 2, c.x, c.y, w, -reach / bh, 180, kWhite, a01(c.atime2));
    eng::draw_sprite_ext(bolt, 4 * p.t, c.x, c.y, w, 1, 0, kWhite, a01(c.atime2));
    p.spr("spr_ef_thunder11", 2 * p.t, c.x, c.y, 2 * p.s, 2 * p.s, 0, p.col, c.atime2);
}

}  // namespace

namespace skill {

// Returns true when the kind is drawn here and false when it is not, so a new kind needs its own
// case before its drawing can take effect.
bool lord_ring_draw(const ef_circle& c) {
    const Pen p = ring::pen_of(c);
    const double x = c.x, y = c.y, image_index = c.image_index, image_yscale = c.image_yscale;
    const double image_angle = c.image_angle;
    switch (static_cast<int>(c.type)) {
        case 15:
        case 243: draw_mark(p, 0.4, 0.5, 0.5, 0.2); return true;
        case 753: draw_mark(p, 0.2, 0.1, 0.2, 0.1); return true;
        // 16 and 40, 17 and 41, and 18 and 42 are pairs with one helper each; the helper reads the
        // type again to choose the variant's frame, scale or flower.
        case 16:
        case 40: draw_bud(p); return true;
        case 17:
        case 41: draw_stalk(p); return true;
        case 18:
        case 42: draw_thorn(p); return true;
        case 19: draw_hand(p); return true;
        case 21: draw_vent(p); return true;
        case 29: bubble(p); return true;   // the chaos demon's bubbles, as wide as they take
        case 22: {
            p.own(image_index, x, y, p.s, image_yscale, image_angle, p.col, p.a + 0.2 * std::sin(p.t));
            const double h = 0.3 * p.s + 0.1 * std::sin(p.t);
            p.spr("p_circle_alpha", 0, x, y, h, h, image_angle, p.col, std::fabs(p.a * std::sin(p.t)));
            return true;
        }
        case 25:
            line(c.thunder_x.num(1), c.thunder_y.num(1), x, y, 11, kWhite, kYellow, 1);
            p.spr("bbs_6_weapon", 0, x, y, p.s, p.s, image_angle, kPink, p.a);
            // As p.t nears 1 the white copy shrinks onto the weapon and becomes solid: at 0.25 it
            // is 0.75 larger and faint, at 1 it covers the weapon exactly.
            p.spr("bbs_6_weapon", 0, x, y, p.s + (1 - p.t), p.s + (1 - p.t), image_angle, kWhite, p.t);
            return true;
        case 26: draw_slash(p); return true;
        case 27:
            // Stage 0 shows the other weapon picture with no copy over it; later stages use the
            // same closing copy as kind 25, but dark.
            if (c.pp == 0) {
                p.spr("bbs_6_weapon2", 0, x, y, p.s, p.s, image_angle, kPink, p.a);
            } else {
                p.spr("bbs_6_weapon", 0, x, y, p.s, p.s, image_angle, kPink, p.a);
                p.spr("bbs_6_weapon", 0, x, y, p.s + (1 - p.t), p.s + (1 - p.t), image_angle, kNearBlack, p.t);
            }
            return true;
        case 28:
            p.spr("spr_ef_lfire", 4 * p.t, x, y, 6, 1.5 * c.atime2, 90, kDarkPurple, p.a);
            p.spr("spr_ef_blackhole", 3 * p.t, x, y, p.s, p.s, 5 * p.t, p.col, p.a);
            return true;
        case 31: {
            draw_closing_ring(p);
            const double r = 0.5 + 0.1 * std::sin(p.t);
            p.spr("spr_r_lock", 0, x, y, r, r, image_angle, kRed, 0.5 * p.a + 0.2 * std::sin(p.t));
            return true;
        }
        case 32: draw_treasure_orb(p); return true;
        case 33: draw_flying_gun(p); return true;
        case 35: draw_heart(p); return true;
        case 241: draw_ground_bolt(p); return true;
        default: return false;
    }
}

}  // namespace skill
}  // namespace game
