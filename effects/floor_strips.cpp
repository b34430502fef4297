/*
 * Moves and paints horizontal bands of scenery, one type serving the floor strips, the arena floor
 * and the lava. Step rebuilds y from the anchors ys and ysgy plus global.gy, so a lasting move has
 * to change the anchors, not y. Lava, marked by sp_type 1, leaves both step and draw early. Draw
 * also writes state: for the map-0 looks it sets sp_type to -1, which makes later steps work out
 * the shades that draw then uses.
 */
#include "effects/floor_strips.h"

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/sys_all.h"
#include "effects/bbg.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "objects/ef_ani.h"
#include "objects/player.h"
#include "objects/sys_level.h"
#include "objects/system.h"

namespace game {

namespace {

using eng::kPi;
eng::Rng& looks() { return scenery_rng(); }

bool is_lava(const bgs& s) { return s.sp_type == 1; }

// Every strip sprite is drawn as a pair about x 360: as painted and mirrored.
void pair(int spr, double frame, double y, double xs, double ys, int colour, double alpha) {
    eng::draw_sprite_ext(spr, frame, 360, y, xs, ys, 0, colour, alpha);
    eng::draw_sprite_ext(spr, frame, 360, y, -xs, ys, 0, colour, alpha);
}

// Gives an index that is certain to be 0 to 10: 6.7 becomes 6, while -1 or 11 falls back to 0.
int map_now() {
    const double m = std::floor(global.GAME_MAP);
    return m >= 0 && m <= 10 ? static_cast<int>(m) : 0;
}

// Called before the floor pairs are drawn, so the floor covers the foot of the decorations. c is 0
// or negative and matters to map 0 alone.
void draw_arena_decor(bgs& s, double c) {
    const double a = s.image_alpha;
    const int blend = static_cast<int>(s.image_blend);
    const double y = s.y;
    switch (map_now()) {
        case 0: {
            s.sp_type = -1;
            // Lifts the backdrop against the floor as the floor sinks past 800 or the view reaches
            // above 0. At y 1280 with c 0, w is 30 and the offset 10 - 12 = -2; with c -1, w is 80
            // and the offset -22.
            const double w = std::max(y - 800, 0.0) / 480 * 30 - c * 50;
            eng::draw_sprite_ext(static_cast<int>(s.spr_bg2), 0, 360, y + 10 - 0.4 * w, 1.4, 1.4, 0,
                                 static_cast<int>(s.cc2), a);
            break;
        }
        case 1: case 3: case 4:
            eng::draw_sprite_ext(static_cast<int>(s.spr_bg2), 0, 360, y, 1, 1, 0, blend, a);
            break;
        case 2: {
            // The sway clock advances per draw, not per step; step touches atime for lava only.
            s.atime += 0.01 * global.GAME_SPEED;
            const double t = s.atime, ang = 2 * std::sin(1.5 * t);
            const double r = kPi / 180;
            const int flower = sprite_of("bbg_2_3"), b1 = sprite_of("bbg_2_1"), b2 = sprite_of("bbg_2_2");
            const double fx = 1 + 0.02 * std::sin(4 * t), fy = 1 + 0.02 * std::cos(4 * t), fa = 9 * std::sin(3 * t);
            // Each flower sits on a circle about the anchor of its swaying piece, 198 px from
            // (120, y) or 110 px from (640, y), and shares the piece's ang so that the two stay
            // joined. With ang 0 the first stands near x 52, y - 186.
            eng::draw_sprite_ext(flower, 0, 120 + 198 * std::cos((ang + 110) * r), y - 198 * std::sin((ang + 110) * r),
                                 fx, fy, fa, eng::c_white, a);
            eng::draw_sprite_ext(flower, 0, 640 + 110 * std::cos((ang + 120) * r), y - 110 * std::sin((ang + 120) * r),
                                 -fx, fy, fa, eng::c_white, a);
            eng::draw_sprite_ext(b1, 0, 120, y, 1 + 0.02 * std::sin(t), 1 + 0.02 * std::cos(t), ang, eng::c_white, a);
            eng::draw_sprite_ext(b2, 0, 640, y, 1 + 0.02 * std::sin(t + 0.3), 1 + 0.02 * std::cos(t + 0.3), ang,
                                 eng::c_white, a);
            eng::draw_sprite_ext(b1, 0, 210, y + 50, -0.6 + 0.02 * std::sin(t), 0.6 + 0.02 * std::cos(t), ang - 20,
                                 eng::c_white, a);
            eng::draw_sprite_ext(b1, 0, 470, y + 50, 0.7 + 0.02 * std::sin(t + 0.3), 0.7 + 0.02 * std::cos(t + 0.3),
                                 ang, eng::c_white, a);
            break;
        }
        case 5:
            eng::draw_sprite_ext(static_cast<int>(s.spr_bg2), 0, 360, y, 1, 1, 0, eng::c_white, a);
            break;
        case 6: case 7: case 8: case 9: {
            const int m = map_now();
            static const double xs[] = {80, 110, 110, 110}, sc[] = {1.5, 0.5, 1, 1};
            int spr = sprite_of("bbg_" + std::to_string(m) + "_10");
            int colour = eng::c_white;
            if (m == 8 && s.is_boss_bg == 2) {
                spr = sprite_of("bbg_8_7");
                colour = eng::make_colour_rgb(255, 255, 0);
            }
            // Both tables are indexed by map less 6: map 7 takes x 110 and scale 0.5, with its
            // mirrored copy at 610.
            const double x0 = xs[m - 6], k = sc[m - 6];
            eng::draw_sprite_ext(spr, 0, x0, y + 1, k, k, 0, colour, a);
            eng::draw_sprite_ext(spr, 0, 720 - x0, y + 1, -k, k, 0, colour, a);
            break;
        }
        case 10: {
            struct D {
                const char* name;
                double x, xs;
            };
            static const D ds[] = {{"bbg_10_7", 50, 1.4}, {"bbg_10_6", 130, 1.5}, {"bbg_10_5", 220, 1.5},
                                   {"bbg_10_5", 500, -1.5}, {"bbg_10_6", 590, -1.5}, {"bbg_10_7", 670, -1.4}};
            for (const D& d : ds) eng::draw_sprite_ext(sprite_of(d.name), 0, d.x, y + 1, d.xs, 1.5, 0, eng::c_white, a);
            break;
        }
        default:
            break;
    }
}

}  // namespace

// The depth of -70 replaces the -50 from create, putting lava in front of the front strips.
bgs* make_lava(double y, double rise) {
    bgs* lava = eng::instance_create<bgs>(0, y);
    lava->sp_type = 1;
    lava->depth = -70;
    lava->cc4 = eng::make_colour_rgb(147, 42, 19);
    lava->sp_v = rise;
    return lava;
}

bgs* find_lava() {
    bgs* found = nullptr;
    eng::with<bgs>([&](bgs& s) {
        if (!found && is_lava(s)) found = &s;
    });
    return found;
}

void bgs::create() {
    spr_bg = spr_bg2 = sprite_of_number(18);
    // Taking both anchors together leaves y unchanged at first. A band made at y 1000 with gy 500
    // stands at 1120 once gy is 620.
    ys = y;
    ysgy = global.gy;
    ccr = cca = s_get_color(5);
    depth = -50;
    image_speed = 0;
    alarms[1] = 3;
}

// With neither controller present, ccr keeps the hue from create.
void bgs::alarm(int n) {
    if (n != 1) return;
    if (const system* s = eng::first<system>()) ccr = s->cca;
    else if (const sys_level* lv = eng::first<sys_level>()) ccr = lv->cca;
}

void bgs::step() {
    const double g = global.GAME_SPEED;
    y = ys + global.gy - ysgy;
    if (is_lava(*this)) {
        atime -= 2 * g;
        if (sp_time < 0) {
            ef_ani* bubble = eng::instance_create<ef_ani>(looks().irand(720), y);
            bubble->sprite_index = sprite_of("bbg_4_13");
            bubble->myid = id();
            bubble->image_xscale = bubble->image_yscale = 0;
            bubble->image_alpha = 0;
            bubble->sp_time = 0.2 + looks().random(0.1);
            bubble->sp_time2 = 10 + looks().irand(30);
            // Always in front of the lava, and further forward for a larger sp_time2: 10 gives -70
            // - 1 - 10 = -81.
            bubble->depth = depth - 1 - bubble->sp_time2;
            sp_time = 10 + looks().irand(20);
        } else {
            sp_time -= g;
        }
        // An open UI stops both the rise and the burn; the lava sinks 1 px a step, whatever the
        // game speed, until y reaches 1000.
        if (global.G_UI_ISOPEN == 1) {
            if (y < 1000) ys += 1;
            return;
        }
        if (y > kLavaTop) {
            const sys_ALL* app = eng::first<sys_ALL>();
            const bool staged = app && app->boss_time > 0;
            // At game speed 1, an sp_v of 0.5 raises the lava 1.5 px a step, or 0.5 while
            // boss_time is above 0. The change reaches y on the next step.
            ys -= (staged ? 1 : 3) * sp_v * g;
            // The last rise stops at the top rather than passing it by part of a step.
            ys = std::max(ys, kLavaTop - global.gy + ysgy);
        }
        // Anchoring afresh drops the excess scroll, so a fast climb cannot leave the lava further
        // behind. Setting y alone would be undone by the next step.
        if (y > kLavaBottom) {
            y = ys = kLavaBottom;
            ysgy = global.gy;
        }
        if (player* hero = eng::first<player>()) {
            // Setting ffire to 120 also locks out this branch, so the upward throw does not repeat
            // until ffire is back at 0 or less.
            if (hero->die == 0 && hero->ffire <= 0 && hero->y > y) {
                hero->rvsp = -20;
                hero->ffire = 120;
                if (system* s = eng::first<system>()) s->ac_flag_count.set(13, 1);
            }
        }
        return;
    }
    if (sp_type == -1) {
        cca = ccr;
        // Strips lighten as they descend: at y 640 v is 100, and the three shades get brightness
        // 100, 90 and 140.
        const double v = std::max(0.0, y / 1280 * 200);
        cc1 = eng::make_colour_hsv(cca, 200, v);
        cc2 = eng::make_colour_hsv(cca, 200, std::min(255.0, 0.9 * v));
        cc3 = eng::make_colour_hsv(cca, 200, std::min(255.0, v + 40));
        image_blend = cc1;
    }
    if (image_alpha < 1) image_alpha += 0.025;
    // Lower back strips get a smaller depth and cover the higher ones: y 290 gives 2000, y 1290
    // gives 1000. Since strips past 1800 are destroyed, a surviving one keeps at least 490, so the
    // sign that draw reads as back or front never flips.
    if (depth > 0) depth = 1290 - y + 1000;
    if (y > 1800) eng::instance_destroy(*this);
}

void bgs::draw() {
    const eng::ViewRect v = eng::view_get();
    // A view top at -400 gives c -2, which stretches the strips to 1.2 times their height.
    const double c = std::min(v.y / 200, 0.0);
    const double s = 1 - 0.1 * c;
    const int spr = static_cast<int>(spr_bg);
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    const int blend = static_cast<int>(image_blend);
    if (is_lava(*this)) {
        const double ax = 1.05 + 0.03 * std::sin(atime / 60), by = 1.15 + 0.05 * std::cos(atime / 60);
        // atime falls from 0, so r runs down towards -720 and wraps. Scaling both the offset and
        // the spacing by ax keeps the copies 720 * ax apart while the width pulses: r -180 with ax
        // 1.05 puts them at -189 and 567.
        const double r = std::fmod(atime, 720.0);
        const int top = sprite_of("bbg_4_9");
        // Only the surface picture bobs; the burn test in step uses the steady y.
        const double wy = y + 5 * std::sin(atime / 40);
        eng::draw_sprite_ext(top, 0, r * ax, wy, ax, by, 0, eng::c_white, 1);
        eng::draw_sprite_ext(top, 0, 720 * ax + r * ax, wy, ax, by, 0, eng::c_white, 1);
        eng::draw_set_colour(static_cast<int>(cc4));
        eng::draw_set_alpha(1);
        eng::draw_rectangle(-30, y + 300, 750, 1500, false);
        return;
    }
    if (is_boss_bg == 0) {
        const bool back = depth > 0;
        if (spr == sprite_of("spr_bg_5")) {
            if (back) pair(spr, 1, y - 5, 1, s, blend, a);
            else {
                pair(spr, 1, y, 1, s, blend, a);
                pair(spr, 0, y + 28, 1, s, blend, a);
            }
        } else if (spr == sprite_of("spr_bg_0")) {
            // Until a step has seen this value, the shades are still their white defaults.
            sp_type = -1;
            if (back) {
                eng::draw_set_colour(static_cast<int>(cc1));
                eng::draw_set_alpha(a);
                // In a run the ground reaches the bottom of the view too when a screen zooms it.
                const double foot = sp_v >= 0 ? std::max(1300 + sp_v, v.y + v.h + 10) : 1300 + sp_v;
                eng::draw_rectangle(-30, y, 750, foot, false);
                eng::draw_set_alpha(1);
            } else {
                eng::draw_sprite_ext(spr, 0, -20, y, 1.1, s, 0, static_cast<int>(cc2), a);
                eng::draw_sprite_ext(spr, 0, -20, y + 28, 1.1, s, 0, static_cast<int>(cc3), a);
            }
        } else if (back) {
            pair(spr, 1, y - 40, 1, s, blend, a);
        } else {
            pair(spr, 1, y, 1, s, blend, a);
            pair(spr, 0, y + 30, 1, s, blend, a);
        }
        return;
    }
    draw_arena_decor(*this, c);
    // Flattens the floor as it sinks or the view reaches higher: with c 0, y 800 gives q 1 and y
    // 1280 gives 160 / 180, about 0.89.
    const double vv = (y - 800) / 480 * 20 - c * 20, q = (180 - vv) / 180;
    const bool five = map_now() == 5;
    const double e = five ? 5 : 0, f = five ? 27 : 30;
    // Frame 0 lies lower and is drawn second, so it overlaps frame 1.
    pair(spr, 1, y + e, 1.1, q, blend, a);
    pair(spr, 0, y + f, 1.1, q, blend, a);
}

}  // namespace game
