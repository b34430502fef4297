/*
 * Runs the floating numbers, marks, banners and small text popups. c_ef_num and ef_text create an
 * instance and fill in its content afterwards; step then picks a path by type and works
 * image_alpha and the atime phases, from which draw derives strength, size and height. Numbers
 * that push apart do so at the end of their step, once they have moved. Score and star kinds also
 * carry game state: their amount is credited when they reach the HUD, not when they are created.
 */
#include "effects/ef_num.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/art.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "core/fonts.h"
#include "effects/fx_util.h"
#include "core/particle_catalogue.h"
#include "effects/theme.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "objects/system.h"

namespace game {

namespace {

using eng::kPi;
constexpr double kHalfPi = kPi / 2;
constexpr int kShadow = 0x000001;   // colour value 1: the game's black
constexpr double kScoreX = 360, kScoreY = 30, kStarX = 320, kStarY = 30;

// Randomness for looks alone. It stays apart from eng::irand, whose draws belong to the rules'
// stream and must not change in number when a look changes.
eng::Rng& looks() { return eng::cosmetic_rng(); }

std::string shown(const eng::Value& v) { return v.is_string() ? v.str() : eng::num_to_text(v.num()); }

// image_alpha may run above 1, which holds a picture at full strength for a while: from 1.5 at
// 0.03 a step it stays solid for about 17 steps and fades over the next 33. So the clamp belongs
// at the drawing and not in the stored value.
double opaque(double a) { return std::clamp(a, 0.0, 1.0); }

struct TextStyle {
    int font = -1;
    double sep = -1;
    bool shadow = true;
};

// Centred text, optionally over its shadow 2 px right and lower at half the alpha.
void text_at(double x, double y, const std::string& s, double xs, double ys, double angle, int colour, double alpha,
             const TextStyle& st) {
    eng::draw_set_font(st.font);
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    const double a = opaque(alpha);
    if (st.shadow)
        eng::draw_text_ext_transformed_colour(x + 2, y + 2, s, st.sep, -1, xs, ys, angle, kShadow, kShadow, kShadow,
                                              kShadow, a / 2);
    eng::draw_text_ext_transformed_colour(x, y, s, st.sep, -1, xs, ys, angle, colour, colour, colour, colour, a);
    // Alignment is shared drawing state, so it goes back to left and top for whatever draws next.
    // The font stays as set.
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
}

void sprite_at(const char* name, double frame, double x, double y, double xs, double ys, double angle, int colour,
               double alpha) {
    eng::draw_sprite_ext(sprite_of(name), frame, x, y, xs, ys, angle, colour, opaque(alpha));
}

// step clears COL and sets it again for the kinds that push at that moment; it never touches
// COL_FLAG, which therefore lasts.
bool pushing(const ef_num& n) { return n.COL != 0 || n.COL_FLAG == 1; }

void land_burst(double x, double y) {
    const ParticleHandles& p = parts();
    q_ppc(p._p_OBJ, x, y, p._p_wstar_t, 5 + looks().irand(5));
}

// Numbers and popups both open flat and over-bright, and keep the view's height and their own
// at birth so they ride with the view.
template <class Popup>
void pop_in(Popup& n) {
    n.depth = kDepthNumber;
    n.image_xscale = 0;
    n.image_yscale = 0.5;
    n.image_alpha = 1.5;
    n.sy = global.gy;
    n.ny = n.y;
}

}  // namespace

// ---- ef_num --------------------------------------------------------------------------------

void ef_num::create() {
    pop_in(*this);
    // A random start phase keeps banners from spinning in unison.
    atime2 = looks().random(10);
    Shadow_Font = fx_shadow_font();
}

// The walk stops at `a` itself, so a pair is handled once a step, by the later of the two, and not
// a second time from the other side.
void num_push_apart(ef_num& a) {
    bool reached = false;
    eng::with<ef_num>([&](ef_num& b) {
        if (reached) return;
        if (&b == &a) {
            reached = true;
            return;
        }
        if (!pushing(b)) return;
        const double ma = a.mass, mb = b.mass;
        // The shares divide by both masses. Written this way round, the test also turns away NaN.
        if (!(ma > 0) || !(mb > 0)) return;
        // The heavier number moves less. With a at 200 and b at 100, ra is 2 and rb 0.5, so b
        // moves 0.97 px a pass and a 0.24. Equal masses move 0.71 each, and a pair 10 px apart
        // needs 15 passes to reach 30.
        const double ra = ma / mb, rb = mb / ma, norm = std::sqrt(ra * ra + rb * rb);
        const double wa = ra / norm, wb = rb / norm;
        // A bounded walk: a pair set absurdly far apart stops rather than hangs the frame.
        for (int k = 0; k < 4096 && fx::point_distance(a.x, a.y, b.x, b.y) < b.COL_size; ++k) {
            const double d = fx::point_distance(a.x, a.y, b.x, b.y);
            // Two numbers on the same spot have no direction between them, so they part sideways:
            // b to the left and a to the right.
            const double ux = d > 0 ? (a.x - b.x) / d : 1, uy = d > 0 ? (a.y - b.y) / d : 0;
            b.x -= ux * wa;
            b.y -= uy * wa;
            a.x += ux * wb;
            a.y += uy * wb;
        }
    });
}

void ef_num::step() {
    COL = 0;
    // Set-up that depends on the kind waits for the first step, because c_ef_num assigns type only
    // after the instance has been created.
    if (initial == 1) {
        if (type == num_gain) {
            if (image_alpha < 2) image_alpha = 2;
            COL_size = 30;
        }
        initial = 0;
    }

    if (type == num_score) {
        atime += 0.1;
        if (image_alpha > 0) image_alpha -= 0.02;
        if (image_xscale < 0.7) image_xscale += 0.03;
        image_yscale = image_xscale;
        // Above alpha 1 the number hovers and pushes others; below it heads for the HUD. From 1.5
        // at 0.02 a step that takes about 25 steps. Alpha 0 does not destroy this kind, so its
        // points still arrive even when it has faded out on the way.
        if (eng::rge(image_alpha, 1)) {
            COL = 5;
            y -= image_alpha > 1.6 ? 5 : 0.4;
        } else {
            x = SC_VS_TO(x, kScoreX);
            y = SC_VS_TO(y, kScoreY);
            if (fx::point_distance(x, y, kScoreX, kScoreY) < 15) {
                // The only place here where the points are added. Anything that destroys the
                // number earlier loses them.
                if (system* s = eng::first<system>()) s->m_game_score += num.num();
                snd_play(8, SndGroup::ui);
                land_burst(kScoreX, kScoreY);
                eng::instance_destroy(*this);
                return;
            }
        }
    } else if (type == num_star) {
        atime += 0.1;
        if (eng::rge(image_alpha, 1)) {
            COL = 10;
            y -= image_alpha > 1.5 ? 3 : 0.3;
            // Alpha falls only during the hover, as a timer for the take-off; draw shows the star
            // at full strength throughout.
            image_alpha -= 0.03;
        } else {
            x = SC_VS_TO(x, kStarX);
            y = SC_VS_TO(y, kStarY);
            if (fx::point_distance(x, y, kStarX, kStarY) < 15) {
                set_v2s(v2s_stars_picked, get_v2s(v2s_stars_picked) + 1);
                SC_Sound_n(16, 2);
                land_burst(kStarX, kStarY);
                eng::instance_destroy(*this);
                return;
            }
        }
    } else if (type == num_line || type == num_still) {
        // Nothing in this branch changes the scale, and pop_in leaves image_xscale at 0, so the
        // creator has to set a width for the text to show.
        image_alpha -= 0.03;
        if (eng::rle(image_alpha, 0)) {
            eng::instance_destroy(*this);
            return;
        }
        if (type == num_line && atime < kHalfPi) atime = std::min(atime + 0.1, kHalfPi);
    } else if (type == num_glow_banner || type == num_empty_banner) {
        image_alpha -= 0.01;
        // Two speeds of fading: from 2 down to 1 takes about 100 steps at 0.01, and the rest goes
        // at 0.06 in about 17.
        if (image_alpha < 1) image_alpha -= 0.05;
        if (eng::rle(image_alpha, 0)) {
            eng::instance_destroy(*this);
            return;
        }
        // atime nears 1 and atime3 nears 5, each by a tenth of what is left, so the banner rushes
        // in and settles. atime2 runs on evenly and drives the spin.
        atime += (1 - atime) / 10;
        atime2 += 0.1;
        atime3 += (5 - atime3) / 10;
    } else {
        image_alpha -= 0.03;
        if (eng::rle(image_alpha, 0)) {
            eng::instance_destroy(*this);
            return;
        }
        // The width follows the sine from 0 to 0.5 while the height stays at 0.5, so the popup
        // unfolds sideways. It is taken before atime moves on, so the first step still gives 0.
        image_xscale = std::fabs(std::sin(atime)) * 0.5;
        // A damage number pops in twice as fast.
        if (type == num_damage) {
            image_yscale = image_xscale;
            atime += 0.1;
        }
        if (atime < kHalfPi) atime += 0.1;
        // Ending exactly at a quarter turn keeps the sine at 1 and the cosine at 0, so the popup
        // stays fully open and level. It takes 16 steps, or 8 for a damage number.
        atime = std::min(atime, kHalfPi);
        if (type == num_gain) COL = 6;
        // Height is worked out afresh each step, so a vertical push lasts only until the next one
        // while a sideways push stays. With COL_FLAG set, y is left alone and both last.
        if (COL_FLAG == 0) y = ny + (global.gy - sy) + std::cos(atime) * 15;
    }

    // Comes last so that the push starts from this step's position; the branches that destroy the
    // number have returned before.
    if (pushing(*this)) num_push_apart(*this);
}

void ef_num::draw() {
    const double a = image_alpha;
    const double xs = image_xscale, ys = image_yscale;
    const int c = fx::tint(cc);
    const TextStyle big{fx_font(), -1, true};
    const std::string n = shown(num);
    // Reaches 0.5 when atime stops at a quarter turn, so a factor of 120 below means a rise of 60
    // px.
    const double rise = atime / kPi;

    // Draws a picture over its own shadow. It fades in as rise * 2 goes from 0 to 1, wobbles up to
    // 10 degrees until atime stops, and with drift moves up to 5 px away from the middle at x 360.
    auto mark = [&](const char* spr, double lift, bool drift, double shadow_cap) {
        const double mx = x + (drift ? eng::sign(x - 360) * rise * 10 : 0);
        const double my = y - 40 - rise * lift;
        const double ang = std::sin(atime * 10) * 10;
        const double ma = rise * 2 * std::min(a, 1.0);
        sprite_at(spr, 0, mx + 2, my + 2, 1, 1, ang, kShadow, rise * 2 * std::min(a, shadow_cap) / 2);
        sprite_at(spr, 0, mx, my, 1, 1, ang, eng::c_white, ma);
    };

    switch (static_cast<int>(type)) {
        case num_damage:
            text_at(x, y - rise * 120, "-" + n, 0.5 * size * xs, 0.5 * size * ys, 0, c, a, big);
            break;
        case num_head:
            mark("spr_headshot2", 130, true, 1);
            break;
        case num_head_kill:
            mark("spr_headshot", 170, true, 1);
            text_at(x, y + rise * 80, "X" + n, xs, ys, 0, c, a, big);
            break;
        case num_air_head:
            mark("spr_boss_icon", 80, false, 0.5);
            text_at(x, y - rise * 120, "SP HIT!", 0.5 * xs, 0.5 * ys, 0, c, a, big);
            break;
        case num_heavy:
            text_at(x, y - rise * 120, "-" + n + "!", 0.8 * xs, 0.8 * ys, 0, c, a, big);
            break;
        case num_score:
            text_at(x, y - 10, "+" + n, 0.3 * xs, 0.3 * ys, 0, c, a, big);
            break;
        case num_gain: {
            // A negative number already carries its sign, and 0 or a text is shown as it stands.
            const std::string s = num.is_number() && num.num() > 0 ? "+" + n : n;
            text_at(x, y - rise * 30, s, xs * size, ys * size, 0, c, a,
                    TextStyle{fx_font_of(Shadow_Font), -1, false});
            break;
        }
        case num_star:
            sprite_at("s_star", 0, x, y, 0.3, 0.3, atime * 20, eng::c_white, 1);
            break;
        case num_line:
            text_at(x, y - rise * 120, n, xs, ys, 0, c, a, TextStyle{fx_text_font(), 40, true});
            break;
        case num_still:
            text_at(x, y, n, xs, ys, 0, c, a, TextStyle{fx_text_font(), 40, true});
            break;
        case num_glow_banner:
        case num_empty_banner: {
            const double yy = y - atime * 60;
            // The side bands start at full strength and vanish as atime3 nears 5, leaving the
            // bars, stars and text.
            const double band = (1 - atime3 / 5) * a;
            sprite_at("spr_whitebg", 0, 0, yy + 20 * xs, 720.0 / 64, 0.7, 0, c, band);
            sprite_at("spr_whitebg", 0, 720, yy + 20 * xs, 720.0 / 64, 0.7, 180, c, band);
            sprite_at("spr_bar_de", 0, x, yy + 60 * ys, 0.6 * xs, 1.1 * ys, 180, c, a);
            sprite_at("spr_bar_res", 0, x, yy, xs, ys, 0, c, a);
            if (type == num_empty_banner) {
                // The stars shrink from 5.7 to about 0.7. Their widths follow sine and cosine of
                // one phase, so one is at its widest when the other is edge-on.
                const double k = 5.7 - atime3;
                sprite_at("p_lstar", 0, x, yy, k * std::sin(atime2 / 5) * xs, k * ys, atime2 * 20, c, a * atime);
                sprite_at("p_lstar", 0, x, yy, k * std::cos(atime2 / 5) * xs, k * ys, atime2 * 20, c, a * atime);
            } else {
                const double k = 6 - atime3;
                sprite_at("spr_ss", 0, x, yy, k * xs, k * ys, atime2 * 20, c, a * atime);
                // A white copy pulses over the coloured star, which makes it flash without
                // changing size.
                sprite_at("spr_ss", 0, x, yy, k * xs, k * ys, atime2 * 20, eng::c_white,
                          a * std::fabs(std::sin(atime2 / 2)));
            }
            text_at(x, yy + 35 * xs, "*" + n, xs / 2, ys / 2, 0, c, a,
                    TextStyle{fx_font_of(Shadow_Font), -1, false});
            break;
        }
        default:
            break;   // a kind without a look of its own shows nothing
    }
}

// ---- o_text --------------------------------------------------------------------------------

void o_text::create() { pop_in(*this); }

void o_text::step() {
    // The name card stays for about 120 steps: 8 quick ones to a quarter turn, then 0.03 a step up
    // to 5. Only then does it fade.
    if (type == 1) {
        image_xscale = image_yscale = 1;
        if (atime < 5) {
            if (image_alpha < 1) image_alpha += 0.1;
            atime += atime < kHalfPi ? 0.2 : 0.03;
        } else {
            image_alpha -= 0.05;
            if (eng::rle(image_alpha, 0)) {
                eng::instance_destroy(*this);
                return;
            }
            // Slides towards the nearer side, judged against x 360, at 10 px a step. From alpha
            // 1.5 it has 30 steps, or about 300 px.
            x += x < 360 ? -10 : 10;
        }
    } else {
        image_alpha -= 0.03;
        if (eng::rle(image_alpha, 0)) {
            eng::instance_destroy(*this);
            return;
        }
        // Opens to 0.4 in 8 steps and then holds, while the fade from 1.5 ends it after about 50
        // steps.
        image_xscale = image_yscale = std::fabs(std::sin(atime)) * 0.4;
        if (atime < kHalfPi) atime = std::min(atime + 0.2, kHalfPi);
    }
    y = ny + (global.gy - sy) + std::cos(atime) * 15;
}

void o_text::draw() {
    eng::draw_set_font(fx_font_of(dfont));
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    const int c = fx::tint(cc);
    // The lift comes on top of y: 55 px at a quarter turn. A name card's atime runs on to 5, so it
    // keeps creeping up to about 175 px.
    eng::draw_text_ext_transformed_colour(x, y - atime / kPi * 110, text, 50, -1, image_xscale, image_yscale,
                                          image_angle, c, c, c, c, opaque(image_alpha));
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
}

// ---- creators ------------------------------------------------------------------------------

ef_num* c_ef_num(double x, double y, const eng::Value& value, double type) {
    // Thinning runs before the new number exists, so the new one is not touched. Ordinary popups
    // lose 0.2 alpha and die sooner; score and star kinds merely take off earlier and still pay
    // out.
    if (eng::count<ef_num>() > 50) {
        // Counts the spared numbers met so far in this walk. One picked during the walk still
        // loses its 0.2 this time and is spared from the next call on.
        int spared = 0;
        eng::with<ef_num>([&](ef_num& n) {
            if (n.keep_show == 1) {
                ++spared;
                return;
            }
            // This draw is part of the rules' one stream.
            if (spared < 10 && eng::irand(9) == 5) n.keep_show = 1;
            n.image_alpha -= 0.2;
        });
    }
    // create has already run when this returns, so the values below replace what pop_in set.
    ef_num* e = eng::instance_create<ef_num>(x, y);
    e->ny = y;
    e->num = value;
    e->type = type;
    if (type == num_glow_banner || type == num_empty_banner) {
        global.act_ui_level += 1;
        // Each banner created raises the level and takes a depth one lower: level 1 gives -1201,
        // far below the -600 of the other kinds.
        e->depth = -1200 - global.act_ui_level;
        e->image_xscale = e->image_yscale = 0.6;
        e->image_alpha = 2;
        // Halfway between the theme colour and white; white without a theme.
        e->cc = theme_shade(get_main_ccr(app_setting(&sys_ALL::main_cc, 0)), eng::c_white, 0.5);
    }
    return e;
}

// Leaves type, font and colour at their defaults; the caller changes them on the returned popup.
o_text* ef_text(double x, double y, const std::string& text) {
    o_text* t = eng::instance_create<o_text>(x, y);
    t->text = text;
    return t;
}

}  // namespace game
