#include "bosses/o_envelop.h"

#include <algorithm>
#include <cmath>

#include "core/global.h"
#include "core/run_values.h"
#include "engine/gfx/draw.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/ef_circle.h"
#include "objects/player.h"

namespace game {

namespace {

int yellow() { return eng::make_colour_rgb(235, 235, 2); }

// A band fading from the darkness at its outer edge (a, b) to clear at its inner edge (c, d).
void fade_band(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy, int colour,
               double alpha) {
    eng::draw_primitive_begin(eng::PrimKind::triangle_list);
    eng::draw_vertex_colour(ax, ay, colour, alpha);
    eng::draw_vertex_colour(bx, by, colour, alpha);
    eng::draw_vertex_colour(cx, cy, colour, 0);
    eng::draw_vertex_colour(bx, by, colour, alpha);
    eng::draw_vertex_colour(dx, dy, colour, 0);
    eng::draw_vertex_colour(cx, cy, colour, 0);
    eng::draw_primitive_end();
}

}  // namespace

void o_envelop::create() {
    depth = -200;   // over the arena and the hero, under the numbers and the HUD
    image_xscale = image_yscale = 10;
    image_alpha = 0;
    image_blend = 1;
}

void o_envelop::step() {
    const double g = global.GAME_SPEED;
    if (const player* p = eng::first<player>()) {
        x += (p->x - x) * 0.1;
        y += (p->y + p->digy - y) * 0.1;
    }
    double s = image_xscale;
    if (pp == 0) {
        atime += g;
        if (eng::rle(atime, 60)) {
            image_alpha += (1 - image_alpha) * 0.1;
            if (image_alpha > 0.95) image_alpha = 1;
            s += (8 - s) * 0.1;
        } else {
            pp = 1;
            atime = 0;
        }
    } else if (pp == 1) {
        atime += g;
        if (eng::rgt(ptime, 1.5)) ptime -= 0.01 * g;
        if (eng::rle(ptime, 1.5)) ptime = 1.5;   // the floor of the light
        s += (2 * ptime - s) * 0.1;
    } else {
        image_alpha -= g;
        if (eng::rle(image_alpha, 0)) {
            eng::instance_destroy(*this);
            return;
        }
    }
    image_xscale = image_yscale = s;
}

void o_envelop::draw() {
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    if (a <= 0) return;
    const int c = image_blend;
    const double half = 50 * image_xscale;
    const double l = x - half, r = x + half, t = y - half, b = y + half;
    // The light's own soft rim, inside the square.
    const double w = std::min(half, 6 * image_xscale);
    fade_band(l, t, r, t, l + w, t + w, r - w, t + w, c, a);
    fade_band(r, b, l, b, r - w, b - w, l + w, b - w, c, a);
    fade_band(l, b, l, t, l + w, b - w, l + w, t + w, c, a);
    fade_band(r, t, r, b, r - w, t + w, r - w, b - w, c, a);
    // The dark around it.
    eng::draw_set_colour(c);
    eng::draw_set_alpha(a);
    eng::draw_rectangle(-100, -300, 820, t, false);
    eng::draw_rectangle(-100, b, 820, 1380, false);
    eng::draw_rectangle(-100, t, l, b, false);
    eng::draw_rectangle(r, t, 820, b, false);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
    if (show_heart != 1) return;
    // The hearts that bring the light back stay in sight: each draws itself again, lock ring
    // and star included, over the dark.
    eng::with<ef_circle>([&](ef_circle& h) {
        if (h.type == 35 && h.image_blend == yellow()) h.draw();
    });
}

o_envelop* c_envelop(int colour) {
    const player* p = eng::first<player>();
    o_envelop* w = eng::instance_create<o_envelop>(p ? p->x : 360, p ? p->y + p->digy : 900);
    w->image_blend = colour;
    w->ptime = 4;
    w->pp = 0;
    w->show_heart = get_v2s(v2s_difficulty) < 3 ? 1 : 0;
    return w;
}

void envelop_widen(o_envelop& w) { w.ptime = std::min(4.0, w.ptime + 3); }

bool envelop_turns_back(double bx, double by) {
    bool back = false;
    eng::with<o_envelop>([&](o_envelop& w) {
        const double s = w.image_xscale;
        if (s > 3 && std::hypot(bx - w.x, by - w.y) < 60 * s) back = true;
    });
    return back;
}

}  // namespace game
