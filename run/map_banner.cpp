// The map's intro banner over the duel: the name sliding through, ornaments and white lines,
// the scene-effect cards that drop in, turn over and fly off, and the map's tip.
#include "run/map_banner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "core/easing.h"
#include "core/readable.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/ui_basic.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"
#include "objects/ef_circle.h"
#include "objects/player.h"
#include "objects/system.h"
#include "run/hud_common.h"
#include "run/map_entry.h"

namespace game {

namespace {

constexpr int kPink = eng::make_colour_rgb(255, 27, 125);
// Three cards stand 240 apart: each one's texts keep to a column a little narrower.
constexpr double kCardColumn = 230;

void text3(const hud::Design& m, double x, double y, const std::string& t, double scale, int outline,
           double alpha) {
    eng::draw_set_alpha(alpha);
    eng::draw_set_colour(outline);
    eng::draw_text_transformed(m.x(x - 1), m.y(y - 1), t, m.w(scale), m.h(scale), 0);
    eng::draw_text_transformed(m.x(x + 1), m.y(y + 1), t, m.w(scale), m.h(scale), 0);
    eng::draw_set_colour(eng::c_white);
    eng::draw_text_transformed(m.x(x), m.y(y), t, m.w(scale), m.h(scale), 0);
}

void ui_burst(const hud::Design& m, double x, double y, int kind, double n) {
    const ParticleHandles& p = parts();
    if (p._p_ui >= 0 && kind >= 0) q_ppc(p._p_ui, m.x(x), m.y(y), kind, n);
}

// The four white lines: they grow out until t 1, then run out on the opposite side.
void lines(const hud::Design& m, double t) {
    struct Line {
        double y, w, speed;
        bool from_right;
    };
    static const Line ls[] = {{230, 5, 3, true}, {350, 5, 3, false}, {240, 3, 2, true}, {360, 3, 2, false}};
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_alpha(1);
    for (const Line& l : ls) {
        const double len = std::min(720.0, l.speed * 720 * std::min(t, 1.0));
        const double gone = t > 1 ? std::min(720.0, l.speed * 720 * (t - 1)) : 0;
        double x0, x1;
        if (l.from_right) {
            x0 = 720 - len;
            x1 = 720 - gone;   // the upper lines keep their left part
        } else {
            x0 = gone;
            x1 = len;          // the lower ones their right part
        }
        if (x1 <= x0) continue;
        eng::draw_line_width(m.x(x0), m.y(l.y), m.x(x1), m.y(l.y), m.h(l.w));
        if (t < 1 && l.w == 5) {
            const double tip = l.from_right ? x0 : x1;
            ui_burst(m, tip, l.y, parts()._p_ui_result_p, 1);
        }
    }
}

void cards(system& s, const hud::Design& m, double t) {
    const double map = s.map_ss.num(0), level = s.map_ss.num(1);
    const int colour = static_cast<int>(s.map_ss.num(2));
    const int n = std::clamp(static_cast<int>(level) - 1, 0, 3);
    if (n == 0 || map == 10) return;
    static const double xs3[] = {120, 360, 600}, xs2[] = {210, 510}, xs1[] = {360};
    const double* xs = n == 3 ? xs3 : n == 2 ? xs2 : xs1;
    const int icon = sprite_of("spr_ss_icon");
    const int tick = static_cast<int>(std::floor(t * 100 + 1e-9));
    const bool hard = level >= 5;
    for (int i = 0; i < n; ++i) {
        const double o = 0.2 * i, x = xs[i];
        if (t < 0.1 + o) continue;
        double y = 495;
        if (t >= 1.8 + o) y = ease_in_out_back(340, -900, std::clamp((t - 1.8 - o) / 0.5, 0.0, 1.0)) + 155;
        // Drop in.
        const double drop = std::clamp((t - 0.1 - o) / 0.2, 0.0, 1.0);
        const double alpha = std::min(1.0, 5 * (t - 0.1 - o));
        double scale = 3 - 2 * drop;
        // The landing: a shake, lines and a ring in the map's colour.
        if (tick == 30 + 20 * i) {
            if (player* h = eng::first<player>()) h->alarms[1] = 10;
            ui_burst(m, x, y, parts()._p_line_t, 10);
            if (eng::Instance* ring = c_ef_circle(m.x(x), m.y(y), 2, colour)) {
                ring->depth = -1000;
                ring->sprite_index = sprite_of("p_circle_alpha");
            }
        }
        // The turn: 1 -> 0 -> 1 between t 0.5 and 0.7, the face from 0.6.
        double xscale = scale;
        const double turn = (t - 0.5 - o) / 0.2;
        if (turn > 0 && turn < 1) xscale = scale * std::fabs(1 - 2 * turn);
        const bool face = t >= 0.6 + o;
        const double frame = face ? get_ss_index(map, i + 1) : 0;
        eng::draw_sprite_ext(icon, frame, m.x(x), m.y(y), m.w(xscale), m.h(scale), 0, colour,
                             face ? alpha : 0.6 * alpha);
        // The reveal.
        if (tick == 70 + 20 * i) {
            if (hard) {
                if (ef_flash* f = c_ef_flash(kPink, 0.5)) {
                    f->depth = -1000;
                    f->type = 0;
                    f->true_time = 1;
                }
                SC_Sound_n(65, 1.3);
            } else {
                SC_Sound_n(65, 1.1);
                ui_burst(m, x, y, parts()._p_circle_alpha, 1);
            }
            ui_burst(m, x, y, parts()._p_ui_result_gstar, 10);
        }
        if (t >= 0.7 + o) {
            const double h = std::clamp(1.5 - 2 * (t - 0.6 - o), 0.0, 1.0);
            const double k = hard ? 1.1 : 1.05;
            eng::draw_sprite_ext(icon, frame, m.x(x), m.y(y), m.w(k), m.h(k), 0, hard ? kPink : eng::c_white, h);
            const double slide = 10 * (1 - h);
            hud::text_font();
            eng::draw_set_halign(eng::HAlign::centre);
            eng::draw_set_valign(eng::VAlign::middle);
            text3(m, x, y + 150 + slide, get_ss_name(map, i + 1), 1, colour, 1 - h);
            // The effect's line reads a readable line tall within its card's column, lowered by
            // what it grew so it stays clear of the name above.
            const std::string& effect = get_ss_name(map, i + (hard ? 61 : 31));
            const double es = readable_scale_in(effect, 0.5, kCardColumn);
            const double ey = y + 170 + slide + eng::string_height(effect) * (es - 0.5) / 2;
            eng::draw_set_alpha(1 - h);
            eng::draw_set_colour(colour);
            eng::draw_text_transformed(m.x(x + 1), m.y(ey + 1), effect, m.w(es), m.h(es), 0);
            eng::draw_set_colour(eng::c_white);
            eng::draw_text_transformed(m.x(x), m.y(ey), effect, m.w(es), m.h(es), 0);
        }
    }
}


}  // namespace

void draw_map_banner(system& s) {
    if (!(s.atime7 < 2.5) || ui_isopen() != 0) return;
    s.atime7 += 0.01;
    const double t = s.atime7;
    // Through the design space like the rest of the HUD: the shake its own cards start moves
    // the view, never the banner on the screen.
    const hud::Design m = hud::design_of(s);
    // 1. The dark backdrop.
    const double back = t > 1.5 ? std::clamp(2.5 - t, 0.0, 1.0) : std::clamp(t, 0.0, 1.0);
    eng::draw_sprite_ext(sprite_of("spr_blackbg"), 0, m.x(-30), m.y(0), m.w(800), m.h(-8), 0, eng::c_white, back);
    // 2. The name, in and out with a little overshoot.
    double nx = 360;
    if (t < 0.5) nx = ease_in_out_back(1000, 360, std::clamp(t / 0.5, 0.0, 1.0));
    else if (t > 1.5) nx = ease_in_out_back(360, -1000, std::clamp((t - 1.5) / 0.5, 0.0, 1.0));
    hud::text_font();
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_alpha(std::clamp(t, 0.0, 1.0));
    for (double o : {0.0, -1.0, 1.0})
        eng::draw_text_transformed(m.x(nx + o), m.y(340 + o), s.map_name, m.w(1.5), m.h(1.5), 0);
    // 3. Ornaments.
    const double p = t > 1.2 ? std::clamp(1 - 4 * (t - 1.2), 0.0, 1.0) : std::clamp(4 * (t - 0.2), 0.0, 1.0);
    eng::draw_sprite_ext(sprite_of("spr_ui_de3"), 0, m.x(360), m.y(185 + 20 * p), m.w(0.5), m.h(0.5), 0,
                         eng::c_white, p);
    eng::draw_sprite_ext(sprite_of("spr_ui_de1"), 0, m.x(360), m.y(350 - 10 * p), m.w(0.6), m.h(0.6), 0,
                         eng::c_white, p);
    // 4. The white lines.
    if (t > 0) lines(m, t);
    // 5. The scene-effect cards.
    cards(s, m, t);
    // 6. The tip.
    hud::text_font();
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    double ta = std::clamp(4 * (t - 0.2), 0.0, 1.0), ty = 750;
    if (t > 2) {
        ta = std::clamp(1 - 2 * (t - 2), 0.0, 1.0);
        ty = 700 + 50 * ta;
    }
    hud::shadowed(m, 360, ty, s.map_tips, 0.9, ta, 2);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
}

}  // namespace game
