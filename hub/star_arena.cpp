#include "hub/star_arena.h"

#include <cmath>
#include <vector>

#include "art/art.h"
#include "core/easing.h"
#include "core/ui_button.h"
#include "core/utility.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"
#include "hub/sys_level.h"

namespace game {

namespace {

constexpr double kGravity = 0.45;   // pixels per step per step
constexpr double kFigureArt = 0.35;

// The lowest y a box of the arena lets an item's top reach (the sinking ceiling box).
double ceiling_y() {
    double y = kArenaCeilingY + 22;
    eng::with<phy_obj>([&](phy_obj& o) {
        if (o.type == 1) y = std::max(y, o.y + 6);
    });
    return y;
}

}  // namespace

// ---- boxes ----------------------------------------------------------------------------------

void phy_obj::step() {
    if (bound == 0) {
        bound = 1;
        return;
    }
    if (type != 1 || done == 1) return;
    sys_level* lv = eng::first<sys_level>();
    if (!lv || lv->pp2 == 0) {
        done = 1;   // the curtain has been let go: the box stops acting for good
        return;
    }
    if (y < 600) y += 1;
    lv->pp2 = 2;
    lv->curtain_y = SC_VS_TO(lv->curtain_y, y - 910);
    lv->curtain_asp = SC_VS_TO(lv->curtain_asp, 100);
}

void phy_obj::draw() {
    if (type == 2) return;   // the platforms are invisible
    const double hw = 25 * image_xscale, hh = 25 * image_yscale;
    eng::draw_set_alpha(type == 0 ? 0.35 : 0.9);
    eng::draw_set_colour(eng::make_colour_hsv(cca, 120, type == 0 ? 90 : 200));
    eng::draw_rectangle(x - hw, y - hh, x + hw, y + hh, false);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
}

void arena_walls(sys_level& lv) {
    struct W {
        double x, y, xs, ys;
    };
    for (const W& w : {W{360, kArenaFloorY, 15, 1}, W{360, kArenaCeilingY, 15, 1.5}, W{-15, 360, 1, 17},
                       W{735, 360, 1, 17}}) {
        phy_obj* o = eng::instance_create<phy_obj>(w.x, w.y);
        o->type = 0;
        o->cca = lv.cca;
        o->image_xscale = w.xs;
        o->image_yscale = w.ys;
        o->depth = 800;
    }
}

// ---- balls and puppets -----------------------------------------------------------------------

void phy_item::create() {
    depth = 700;
    hop = 20 + irand(60);
    reload = 30 + irand(60);
}

void phy_item::step() {
    if (pp == 0) {
        pp = ok;   // the body is made one step after creation
        return;
    }
    if (pp == 9) {
        image_alpha -= 0.05;
        if (image_alpha <= 0) eng::instance_destroy(*this);
        return;
    }
    if (pp == 1 && pointer_pressed()) {
        const DesignMap m = DesignMap::now();
        if (std::hypot(pointer_room_x(m) - x, pointer_room_y(m) - y) < 30) {
            vy = -10;
            vx = irand2(-5, 5);
            spin = irand2(-10, 10);
        }
    }
    if (pp == 2 && type == 1) fight();
    move();
}

void phy_item::move() {
    vy += kGravity;
    x += vx;
    y += vy;
    image_angle += spin;
    const double floor = kArenaFloorY - 25 - psize, top = ceiling_y() + psize;
    if (y > floor) {
        y = floor;
        vy = -vy * 0.3;
        vx *= 0.8;
        spin *= 0.7;
        if (std::fabs(vy) < 1) vy = 0;
    }
    if (y < top) {
        y = top;
        if (vy < 0) vy = 0;
    }
    if (x < psize) {
        x = psize;
        vx = std::fabs(vx);
    } else if (x > kArenaRight - psize) {
        x = kArenaRight - psize;
        vx = -std::fabs(vx);
    }
}

void phy_item::fight() {
    const bool grounded = vy == 0;
    if (gunid <= 0) {
        // Walk to the nearest ball and take it on touch, half of the time.
        phy_item* ball = nullptr;
        double best = 1e9;
        eng::with<phy_item>([&](phy_item& b) {
            if (b.type != 0 || b.pp == 9) return;
            const double d = std::hypot(b.x - x, b.y - y);
            if (d < best) {
                best = d;
                ball = &b;
            }
        });
        if (!ball) return;
        if (best < psize + ball->psize + 4) {
            if (irand(1) == 0) {
                gunid = ball->gunid;
                eng::instance_destroy(*ball);
            }
            return;
        }
        if (grounded && --hop <= 0) {
            vx = ball->x > x ? 4 : -4;
            vy = -6;
            hop = 12 + irand(12);
        }
        return;
    }
    if (grounded && --hop <= 0) {
        vx = irand2(-4, 4);
        vy = -7 - irand(3);
        hop = 30 + irand(40);
    }
    const sys_level* lv = eng::first<sys_level>();
    const double bonus = lv ? lv->addpoint : 0;
    if (--reload > 0) return;
    reload = std::max(15.0, 70 - 8 * bonus) + irand(30);
    std::vector<phy_item*> marks;
    eng::with<phy_item>([&](phy_item& p) {
        if (&p != this && p.type == 1 && p.pp != 9) marks.push_back(&p);
    });
    if (marks.empty()) return;
    phy_item* aim = marks[static_cast<std::size_t>(irand(static_cast<double>(marks.size()) - 1))];
    const double d = std::max(1.0, std::hypot(aim->x - x, aim->y - y));
    phy_bu* b = eng::instance_create<phy_bu>(x, y);
    b->owner = id();
    b->vx = 12 * (aim->x - x) / d;
    b->vy = 12 * (aim->y - y) / d;
    image_xscale = std::copysign(std::fabs(image_xscale), aim->x - x);
}

void phy_item::draw() {
    const double a = image_alpha;
    if (type == 0) {
        const int spr = s_qq(static_cast<int>(gunid));
        eng::draw_set_alpha(0.25 * a);
        eng::draw_set_colour(eng::c_white);
        eng::draw_circle(x, y, psize, false);
        eng::draw_set_alpha(1);
        if (spr >= 0) eng::draw_sprite_ext(spr, 0, x, y, 0.2, 0.2, image_angle, eng::c_white, a);
    } else {
        // The figures are painted large; the arena shows them at a third of their scale.
        const double s = image_xscale * kFigureArt, ys = std::fabs(s);
        const double neck = y - psize * 0.1;
        if (sprb >= 0) eng::draw_sprite_ext(static_cast<int>(sprb), 0, x, neck, s, ys, image_angle * 0.2, static_cast<int>(cc), a);
        if (sprh >= 0) eng::draw_sprite_ext(static_cast<int>(sprh), 0, x, neck, s, ys, image_angle * 0.2, static_cast<int>(cc), a);
        if (gunid > 0) {
            const int g = s_qq(static_cast<int>(gunid));
            if (g >= 0) eng::draw_sprite_ext(g, 0, x + 10 * (s < 0 ? -1 : 1), y + 4, 0.18 * (s < 0 ? -1 : 1), 0.18, 0, eng::c_white, a);
        }
    }
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::bottom);
    if (show_rank == 1 && !rank.empty()) {
        eng::draw_set_alpha(a);
        eng::draw_set_colour(static_cast<int>(rank_c));
        eng::draw_text_transformed(x, y - psize - 4, rank, 0.3, 0.3, 0);
    }
    if (show_kill == 1 && type == 1) {
        eng::draw_set_alpha(a);
        eng::draw_set_colour(eng::c_white);
        eng::draw_text_transformed(x, y - psize - 24, std::to_string(static_cast<int>(kill)), 0.3, 0.3, 0);
    }
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
}

// ---- bullets ----------------------------------------------------------------------------------

void phy_bu::step() {
    x += vx;
    y += vy;
    if (x < -20 || x > 740 || y < 0 || y > kArenaFloorY) {
        eng::instance_destroy(*this);
        return;
    }
    phy_item* hit = nullptr;
    eng::with<phy_item>([&](phy_item& p) {
        if (hit || p.type != 1 || p.pp == 9 || p.id() == owner) return;
        if (std::hypot(p.x - x, p.y - y) < p.psize) hit = &p;
    });
    if (!hit) return;
    // A contest fighter takes hits; an ordinary puppet is knocked out.
    if (hit->stype == 0) {
        hit->pp = 9;
        hit->vy = -8;
        hit->spin = 15;
        if (auto* shooter = eng::find(owner))
            if (phy_item* s = shooter->as<phy_item>()) s->kill += 1;
    }
    eng::instance_destroy(*this);
}

void phy_bu::draw() {
    eng::draw_set_colour(0x40E0FF);
    eng::draw_circle(x, y, 5, false);
    eng::draw_set_colour(eng::c_white);
}

void phy_bu::destroy() {
    if (sys_level* lv = eng::first<sys_level>()) lv->bunum += 1;
}

}  // namespace game
