/*
 * Shows the star balance and the moon balance as two alternating pages at the top of the screen.
 * The state lives in sys_level: ms_type picks the page, and ms_alpha is both the page timer and
 * its fade-in. The shown balances chase the real ones, and the last change fades out beside the
 * count. The timers advance by a fixed step on each call, so the function should run once per
 * frame; a second call would double the speed. Helpers draw the strips, icons and shadowed text,
 * and the draw settings are put back at the end.
 */
#include "growth/draw_ui_star.h"

#include <cmath>
#include <string>

#include "art/art.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/fonts.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/net.h"
#include "objects/sys_level.h"

namespace game {

namespace {

// Used both to draw the counts and to measure them; the two must agree or the change text lands at
// the wrong distance.
constexpr double kCountScale = 0.3;
constexpr int kLightGrey = eng::make_colour_rgb(192, 192, 192);
constexpr int kSkyBlue = eng::make_colour_rgb(51, 167, 247);
constexpr int kNavy = eng::make_colour_rgb(0, 0, 128);

// A change with its sign: "+200", "-500", "0".
std::string signed_text(double v) {
    // Floors toward the lower number: 0.4 shows as "0" and -0.5 as "-1". The minus sign comes with
    // the number, so only the plus is added.
    const double f = std::floor(v);
    return (f > 0 ? "+" : "") + eng::num_to_text(f);
}

// A count in two shades over its shadow.
void count_text(double x, double y, const std::string& s, int top, int foot, int shadow, double off, double a) {
    eng::draw_text_transformed_colour(x + off, y + off, s, kCountScale, kCountScale, 0, shadow, shadow, shadow, shadow, a);
    eng::draw_text_transformed_colour(x, y, s, kCountScale, kCountScale, 0, top, top, foot, foot, a);
}

// Draws two bands with a 4 pixel gap around y. A pulse from 0 to 1 widens them from 240 to 320
// pixels. Callers pass ms_alpha itself, which climbs to about 30, hence the cap at 1 before frac
// is applied.
void strips(double y, int colour, double frac, double a, double pulse) {
    const double half = 120 + 40 * pulse;
    eng::draw_set_alpha(std::min(a, 1.0) * frac);
    eng::draw_set_colour(colour);
    eng::draw_rectangle(360 - half, y - 16, 360 + half, y - 2, false);
    eng::draw_rectangle(360 - half, y + 2, 360 + half, y + 16, false);
    eng::draw_set_alpha(1);
}

// A negative sprite index means the art is not there, and a plain circle of radius 24 * s takes
// its place.
void star_icon(int spr, double x, double y, double s, double angle, int colour, double a) {
    if (spr >= 0) {
        eng::draw_sprite_ext(spr, 0, x, y, s, s, angle, colour, a);
        return;
    }
    eng::draw_set_alpha(std::min(a, 1.0));
    eng::draw_set_colour(colour);
    eng::draw_circle(x, y, 24 * s, false);
    eng::draw_set_alpha(1);
}

}  // namespace

void draw_ui_star(double dx, double dy) {
    sys_level* lv = eng::first<sys_level>();
    if (!lv) return;
    sys_level& s = *lv;
    // 1. At the top of the design screen whichever page is shown.
    const double top = eng::view_get().y + global.dpi_fix_y;
    const double ix = 360 + dx, iy = top + 25 + dy, cy = top + 55;
    // 2. The phase timer; compared with a tolerance so the flip lands on the 302nd call.
    if (eng::rgt(s.ms_alpha, 30)) {
        // The new page starts from zero and therefore fades in, while the old one vanishes at once
        // without a fade-out.
        s.ms_alpha = 0;
        s.ms_type = s.ms_type == 0 ? 1 : 0;
    } else {
        s.ms_alpha += 0.1;
    }
    // Rises by 0.1 per call, so a page is opaque after about ten calls when image_alpha is 1. glow
    // leaves image_alpha out.
    const double a = std::min(1.0, s.ms_alpha * s.image_alpha);
    const double glow = std::min(s.ms_alpha, 1.0);
    eng::draw_set_font(fx_font());
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    if (s.ms_type == 0) {
        // 3. Stars.
        const int spr = sprite_of("spr_star");
        star_icon(spr, ix, iy, 1.0, 20 * s.atime, eng::c_white, glow * 0.2);
        star_icon(spr, ix, iy, 0.5, 20 * s.atime, eng::make_colour_rgb(255, 220, 60), a);
        double count_x = 360 + dx;
        const net* client = eng::first<net>();
        if (client && client->g_starAdd > 1) {
            const double bob = 4 * std::fabs(std::sin(5 * s.atime));
            eng::draw_set_alpha(a);
            eng::draw_set_colour(s_get_color(5));
            eng::draw_circle(ix - 40, iy - bob, 10, false);
            eng::draw_text_transformed(ix + 44, iy, eng::num_to_text(client->g_starAdd), kCountScale, kCountScale, 0);
            eng::draw_set_alpha(1);
            // With the multiplier badge showing, the count stays centred and ignores dx; the
            // strips stay centred in either case.
            count_x = 360;
        }
        strips(cy, eng::c_black, 0.3, s.ms_alpha, std::fabs(std::sin(2 * s.atime)));
        const double wallet = get_v2s(v2s_star_wallet);
        // now_star is the shown balance and the wallet the target. The tick plays on each call
        // until the two are exactly equal.
        s.now_star = SC_VS_TO(s.now_star, wallet);
        if (s.now_star != wallet) snd_play(8, SndGroup::ui);
        const std::string count = eng::num_to_text(std::floor(s.now_star));
        count_text(count_x, cy, count, eng::c_white, kLightGrey, 0x202020, 1, a);
        if (s.num_star_time > 0) {
            // Runs only while this page is drawn, so a change waits through the moon page.
            // Dividing by 60 below fades it over its last 60 calls: at 30 left the alpha is at
            // most 0.5.
            s.num_star_time -= 1;
            const std::string change = signed_text(s.num_star);
            // Both texts are centred on their x, so the distance is half of each width plus a gap
            // of 10. Widths of 80 and 40 give 70.
            const double off = 10 + string_width_s(kCountScale, count) / 2 + string_width_s(kCountScale, change) / 2;
            count_text(count_x + off, cy, change, eng::c_white, kLightGrey, 0x202020, 1, std::min(a, s.num_star_time / 60));
        }
        if (s.num_star_time <= 0) s.num_star = 0;
    } else {
        // 4. Moons.
        const int spr = sprite_of("spr_moon");
        star_icon(spr, ix, iy, 1.0, 50 * std::sin(s.atime), eng::c_white, glow * 0.2);
        star_icon(spr, ix, iy, 0.5, 10 * std::sin(s.atime), eng::make_colour_rgb(250, 240, 200), a);
        // The small star at the moon's upper left: white, a pulsing glow, a sky-blue core.
        const int glow_spr = sprite_of("spr_glow");
        if (glow_spr >= 0)
            eng::draw_sprite_ext(glow_spr, 0, ix - 18, iy - 16, 0.3, 0.3, 0, eng::c_white,
                                 a * (0.3 + 0.4 * std::fabs(std::sin(3 * s.atime))));
        star_icon(sprite_of("spr_star"), ix - 18, iy - 16, 0.26, 40 * s.atime, eng::c_white, a);
        star_icon(sprite_of("spr_star"), ix - 18, iy - 16, 0.14, 40 * s.atime, kSkyBlue, a);
        strips(cy, kSkyBlue, 0.5, s.ms_alpha, std::fabs(std::sin(2 * s.atime)));
        // Here show_moon is the shown value and now_moon the target, the reverse of the star page,
        // where now_star is the shown one.
        s.show_moon = SC_VS_TO(s.show_moon, s.now_moon);
        if (s.show_moon != s.now_moon) SC_Sound_n(96, 3);
        const std::string count = eng::num_to_text(std::floor(s.show_moon));
        count_text(360 + dx, cy, count, eng::c_white, kSkyBlue, kNavy, 2, a);
        if (s.num_moon_time > 0) {
            s.num_moon_time -= 1;
            const std::string change = signed_text(s.num_moon);
            const double off = 10 + string_width_s(kCountScale, count) / 2 + string_width_s(kCountScale, change) / 2;
            count_text(360 + dx + off, cy, change, eng::c_white, kSkyBlue, kNavy, 3, std::min(a, s.num_moon_time / 60));
        }
        if (s.num_moon_time <= 0) s.num_moon = 0;
    }
    // Later drawing would otherwise inherit the centred alignment. The early return above happens
    // before any setting is changed, so it needs no reset.
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
}

}  // namespace game
