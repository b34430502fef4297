/*
 * Builds, extends and tears down the stair tower with its backdrop, floor strips and props.
 * create_bg rolls the scene hue into the controller first, because the stairs and floor strips
 * copy it when they are made. From then on next_bg stacks one stair per floor, using the
 * controller's counter VTI as the stair index and its height table gfl for the spacing.
 * destroy_scenery ends it, flushing pictures while the pieces that name them still exist.
 */
#include "effects/scenery.h"

#include <cmath>
#include <functional>
#include <string>

#include "achievements/medal.h"
#include "art/art.h"
#include "bosses/floors.h"
#include "core/global.h"
#include "effects/bbg.h"
#include "effects/bg.h"
#include "effects/bg_part.h"
#include "effects/effects.h"
#include "effects/floor_strips.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/still_layer.h"
#include "engine/gfx/particles.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "objects/system.h"

namespace game {

namespace {

// Draws for scale and sideways placement of props use this generator; heights, prop kinds and rare
// variants use eng::irand and eng::choose.
eng::Rng& looks() { return eng::cosmetic_rng(); }

int map_index(double map) { return static_cast<int>(std::floor(map)); }

// The medal affix that brings more breakable props, as a percentage; 0 without a run.
double explorer_affix() { return get_cab(64); }

// Held outside room_backdrop so that room_bg_colour can answer with no backdrop in the world;
// white until the first bgc_set.
int g_room_colour = 0xFFFFFF;

}  // namespace

// ---- tables --------------------------------------------------------------------------------

void floor_reset(system& s) {
    const bool last_map = map_index(global.GAME_MAP) == 10;
    // Entry 0 is written only while the table is empty, whereas entries 1 to 19 are rolled anew on
    // each call.
    if (s.gfl.size() < 1) s.gfl.set(0, 9);
    for (std::size_t k = 1; k < 20; ++k) s.gfl.set(k, last_map ? eng::irand2(4, 10) : eng::irand2(6, 8));
}

double get_gfl(double index) {
    const system* s = eng::first<system>();
    if (!s || !std::isfinite(index)) return 1;
    // The table repeats every 20 floors. fmod keeps the sign of its input, so index -1 gives -1
    // and is lifted to entry 19; index 23.7 reads entry 3.
    double k = std::fmod(std::floor(index), 20.0);
    if (k < 0) k += 20;
    return s->gfl.num(static_cast<std::size_t>(k));
}

double s_get_bg_color() {
    static constexpr double kHues[] = {32, 50, 63, 90, 113, 120, 132, 145, 220, 244, 76};
    return kHues[static_cast<std::size_t>(eng::irand(10))];
}

double get_map_cc(double map) {
    static constexpr int rgb[11][3] = {
        {222, 222, 222}, {53, 112, 210}, {100, 240, 100}, {126, 237, 237}, {238, 126, 126},
        {223, 126, 238}, {153, 121, 67}, {158, 73, 51},   {120, 149, 71},  {74, 121, 146},
        {16, 44, 60}};
    const double m = std::floor(map);
    // A fractional map gets white here, while getMapBgColor rounds it down: 6.5 is no map for this
    // table. NaN also stops here, since it differs from itself, before it could become an index.
    if (m != map || m < 0 || m > 10) return 0xFFFFFF;
    const auto* c = rgb[static_cast<std::size_t>(m)];
    return eng::make_colour_rgb(c[0], c[1], c[2]);
}

int getMapBgColor(double map) {
    switch (map_index(map)) {
        case 0: return eng::make_colour_rgb(11, 11, 42);
        case 1: return eng::make_colour_rgb(177, 223, 246);
        case 2: return eng::make_colour_rgb(126, 246, 223);
        case 3: return eng::make_colour_rgb(120, 164, 255);
        case 4: return eng::make_colour_rgb(93, 82, 124);
        case 5: return eng::make_colour_rgb(107, 22, 72);
        case 10: return eng::make_colour_rgb(146, 2, 255);
        default: return eng::c_white;
    }
}

void bgc_set(double map) {
    g_room_colour = getMapBgColor(map);
    // An existing backdrop is recoloured rather than joined by a second one.
    room_backdrop* b = eng::first<room_backdrop>();
    if (!b) b = eng::instance_create<room_backdrop>(0, 0);
    b->colour = g_room_colour;
}

int room_bg_colour() { return g_room_colour; }

double set_map_part(double map) {
    auto pick = [](std::initializer_list<double> list) {
        return list.begin()[static_cast<std::size_t>(eng::irand(static_cast<double>(list.size() - 1)))];
    };
    // The affix gives a second chance at the breakable prop after the even pick. On map 1 an affix
    // of 50 makes 17 * 50 / 100 = 8.5, which beats draws 0 to 8, so 9 in 100 picks turn into 436.
    // At 0 the comparison can never hold.
    const double v = explorer_affix();
    switch (map_index(map)) {
        case 1: {
            double p = pick({429, 430, 431, 432, 434, 436});
            if (17 * v / 100 > eng::irand(99)) p = 436;
            return p;
        }
        case 2: return pick({449, 450, 451, 452, 453});
        case 3: return pick({459, 460, 461});
        case 4: return pick({470, 471, 472});
        case 5: return 484;
        case 6: return pick({491, 492, 493});
        case 7: return pick({501, 502, 503});
        case 8: return pick({512, 513, 514});
        case 9: return pick({522, 523, 524});
        case 10: return pick({526, 527, 528});
        default: {
            double p = pick({414, 415, 416, 418, 419});
            if (20 * v / 100 > eng::irand(99)) p = 419;
            return p;
        }
    }
}

// ---- building ------------------------------------------------------------------------------

void create_bg(system& s) {
    s.cca = s_get_bg_color();
    const ParticleHandles& p = parts();
    // This particle kind is shared: step_ef and ef_exjump emit it too, so their puffs take on the
    // scene's hue.
    eng::part_type_colour1(p._p_bl_t, eng::make_colour_hsv(s.cca, 255, 255));
    bgc_set(global.GAME_MAP);
    set_bg(global.GAME_MAP);
    if (map_index(global.GAME_MAP) == 0) {
        // Only pieces already in the world are reached, so this has to follow set_bg.
        eng::with<bbg>([&](bbg& piece) {
            piece.change_color_flag = 1;
            piece.ccr = s.cca;
        });
    }
    c_bg(s, s.VTI, kStairFoot);
    s.VTI += 1;
    set_map_floor(kStairFoot, global.GAME_MAP);
    // Prefetching walks the scenery in place, so it comes after the stair and the strips are made.
    prefetch_scenery();
    ef_flash_prefetch();   // a run flashes on its first jump
}

namespace {

// Each picture drawn by the scenery in place now.
void each_scenery_sprite(const std::function<void(int)>& fn) {
    eng::with<bbg>([&](bbg& piece) { fn(static_cast<int>(piece.sprite_index)); });
    eng::with<bg>([&](bg& stair) { fn(static_cast<int>(stair.spr_bg)); });
    eng::with<bgs>([&](bgs& strip) {
        fn(static_cast<int>(strip.spr_bg));
        fn(static_cast<int>(strip.spr_bg2));
    });
}

}  // namespace

void prefetch_scenery() {
    each_scenery_sprite([](int spr) { eng::sprite_prefetch(spr); });
}

void flush_scenery() {
    each_scenery_sprite(eng::sprite_flush);
}

bg* c_bg(system& s, double index, double y) {
    bg* b = eng::instance_create<bg>(0, y);
    b->fl = get_gfl(index);
    b->index = index;
    if (index == 0) b->isfirst = 1;
    b->ccr = b->cca = s.cca;
    // Stairs alternate sides: even indexes get dir 1, odd ones dir 0.
    b->dir = std::fmod(std::floor(index) + 1, 2.0) == 0 ? 0 : 1;
    b->part_show = 1;
    b->part_high = 0;
    b->partscale = 0.8 + looks().random(0.2);
    b->part = set_map_part(global.GAME_MAP);
    if (map_index(global.GAME_MAP) == 0) {
        if (index <= 0) {
            b->part = -1;   // the first stair carries no prop
        } else {
            b->partscale = 0.4 + looks().random(0.1);
            b->part_high = 2;
        }
    }
    b->part_x = looks().irand2(30, 130);

    // Read after the map 0 rules, so the first stair's -1 matches none of the ranges below and it
    // gets no jar.
    const int part = static_cast<int>(b->part);
    if ((part >= 491 && part <= 493) || (part >= 501 && part <= 503) || (part >= 512 && part <= 514) ||
        (part >= 522 && part <= 524)) {
        b->partscale = 0.5 + looks().random(0.4);
    } else if (part >= 526 && part <= 528) {
        b->partscale = 0.8 + looks().random(0.3);
    } else if (part == 419) {
        // The jar stands on the floor at the stair's foot, on the hero's side of it.
        b->part = -1;
        // part_x is a distance from the edge, mirrored for the other side: 40 places the jar at x
        // 40 when dir is 1 and at 680 otherwise.
        b->part_x = looks().irand2(30, 50);
        bg_part* jar = b->dir == 1 ? c_bg_part(b->part_x, y, 0, *b) : c_bg_part(720 - b->part_x, y, 1, *b);
        jar->sprite_index = sprite_of("spr_p_1");
        jar->partscale = 0.7 * b->partscale;
        jar->spr = eng::choose(421.0, 422.0, 420.0);
    } else if (part == 436) {
        // The stair gives up its own prop, as the bg_part made here takes its place. It starts 20
        // px outside the screen, on the left for dir 0 and on the right for dir 1.
        b->part = -1;
        bg_part* sea = b->dir == 0 ? c_bg_part(-20, y - 100, 0, *b) : c_bg_part(740, y - 100, 1, *b);
        sea->partscale = b->partscale;
        sea->sprite_index = sprite_of("bbg_part_1_8");
        sea->depth = -50;
        sea->mtype = 1;
        // One in 17 becomes the rare kind, with fixed scale, size and life in place of the rolled
        // scale.
        if (eng::irand(16) == 0) {
            sea->sptype = 1;
            sea->partscale = 2;
            sea->size = 2;
            sea->life = 10;
        }
    }
    return b;
}

void next_bg() {
    if (map_index(global.GAME_MAP) != 0) {
        eng::with<bg>([](bg& b) {
            // The stair at the foot line (y 1000) gets 1 and those further down get 2. The test
            // depends on positions before the scroll, so a call after it would mark the wrong
            // stairs.
            if (b.y > 1005) b.bg_high_show = 2;
            else if (b.y > 990) b.bg_high_show = 1;
        });
    }
    // While a sys_boss exists the tower does not grow, though the marking above has still been
    // done.
    if (eng::exists<sys_boss>()) return;
    system* s = eng::first<system>();
    if (!s) return;
    // VTI - 1 is the stair added last, and its height decides where the new base sits: 7 units put
    // it at 1000 - 140 = 860.
    c_bg(*s, s->VTI, kStairFoot - 20 * get_gfl(s->VTI - 1));
    s->VTI += 1;
}

void set_map_floor(double y, double map) {
    const system* s = eng::first<system>();
    const double hue = s ? s->cca : 0;
    const int spr = sprite_of("spr_bg_" + std::to_string(map_index(map)));
    // Two strips share one picture and position; the second is moved to depth 1290 while the first
    // keeps the depth it was created with.
    for (int k = 0; k < 2; ++k) {
        bgs* strip = eng::instance_create<bgs>(0, y);
        strip->cca = hue;
        strip->spr_bg = spr;
        if (k == 1) strip->depth = 1290;
    }
}

bg_part* c_bg_part(double x, double y, double type, const bg& owner) {
    bg_part* p = eng::instance_create<bg_part>(x, y);
    p->type = type;
    p->myid = owner.id();
    return p;
}

void destroy_scenery() {
    // Must come first: flushing finds the sprites through the living pieces. The room_backdrop is
    // not destroyed here, so the background colour stays.
    flush_scenery();
    eng::World& w = eng::world();
    w.destroy_all<bbg>();
    w.destroy_all<bg>();
    w.destroy_all<bg_part>();
    w.destroy_all<bgs>();
}

// ---- room_backdrop ---------------------------------------------------------------------------

void room_backdrop::create() {
    depth = 1e9;
    persistent = false;
}

void room_backdrop::draw() {
    // Needs a name: the object has to live until the end of the function to cover the draws below,
    // and a temporary would end on this line.
    const eng::StillDraws still;   // the ground of the backdrop's layer
    const eng::ViewRect v = eng::view_get();
    eng::draw_set_colour(static_cast<int>(colour));
    // One extra pixel on each side keeps a view at a fractional position from showing an uncovered
    // edge.
    eng::draw_rectangle(v.x - 1, v.y - 1, v.x + v.w + 1, v.y + v.h + 1, false);
}

}  // namespace game
