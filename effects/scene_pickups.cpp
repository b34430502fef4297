/*
 * Rolls, once per arriving opponent, whether the current map sends a pickup along, and builds it
 * as a bg_part. scene_pickups picks the branch by map, rolls draws the chance with the medal affix
 * in it, and pickup fills the fields the kinds share. The branch then sets scale, depth and the
 * rare variant. Most pickups belong to the opponent through myid, but the orbs of maps 6 to 9
 * belong to the statue they float above.
 */
#include "effects/scene_pickups.h"

#include <cmath>
#include <string>

#include "achievements/medal.h"
#include "art/art.h"
#include "core/global.h"
#include "effects/bbg.h"
#include "effects/bg_part.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "objects/enemy.h"
#include "objects/system.h"

namespace game {

namespace {

constexpr int kGreen = eng::make_colour_rgb(21, 205, 81);

bg_part* pickup(double x, double y, double type, const eng::Instance& owner, double mtype, const char* sprite) {
    bg_part* p = eng::instance_create<bg_part>(x, y);
    p->type = type;
    p->myid = owner.id();
    p->mtype = mtype;
    p->sprite_index = sprite_of(sprite);
    return p;
}

// Further from the middle of the screen than the opponent.
double edge_x(const enemy& e, double by) { return e.x > 360 ? e.x + by : e.x - by; }

// The affix multiplies the chance instead of adding points: 20 with an affix of 50 becomes 30,
// which irand(99), drawing 0 to 99, falls below in 30 of 100 cases.
bool rolls(double percent) { return eng::irand(99) < percent * (1 + get_cab(64) / 100); }

void snow_flower(enemy& e, bool big) {
    bg_part* p = pickup(edge_x(e, 120), 1250, 0, e, 3, "spr_ef_snow1");
    p->image_xscale = p->image_yscale = 0.5;
    p->depth = e.depth - 1;
    if (big) p->sptype = 1;
    c_ef_circle(e.x, e.y, 0.2, kGreen);
}

}  // namespace

// force_big has no say in whether a pickup comes: the map's roll must succeed first.
void scene_pickups(enemy& e, bool force_big) {
    const double map = std::floor(global.GAME_MAP);
    if (map == 2 && rolls(20)) {
        bg_part* p = pickup(edge_x(e, 120), e.y + 3, 0, e, 2, "bbg_2_3");
        p->partscale = 0.8;
        p->depth = e.depth - 1;
        p->spr = eng::choose(449.0, 450.0, 451.0);
        if (force_big || eng::irand(19) == 0) p->sptype = 1;
        c_ef_circle(p->x, p->y, 0.2, kGreen);
    } else if (map == 3 && rolls(10)) {
        snow_flower(e, force_big || eng::irand(9) == 0);
    } else if (map == 4 && rolls(25)) {
        bg_part* p = pickup(edge_x(e, 100), -200, 0, e, 4, "bbs_4_fireball");
        p->image_xscale = p->image_yscale = 0.8;
        p->image_alpha = 1;
        p->depth = -200;
        if (force_big || eng::irand(24) == 0) {
            p->sptype = 1;
            p->image_xscale = p->image_yscale = 1.5;
            p->size = 1.5;
            p->life = 3;
        }
    } else if (map == 5 && rolls(14)) {
        const bool from_right = e.x > 360;
        bg_part* p = pickup(from_right ? 820 : -100, eng::irand2(400, 700), 0, e, 5, "bbs_5_body");
        p->sp_time1 = from_right ? 0 : 1;
        p->image_xscale = p->image_yscale = 0.3;
        p->image_alpha = 1;
        p->depth = -200;
        p->type = eng::irand(19) == 0 ? 5 : eng::irand(4);
    } else if (map >= 6 && map <= 9 && rolls(14)) {
        // Sprite frames for maps 6, 7, 8 and 9 in that order, so map 8 shows frame 2.
        static const int frames[] = {3, 0, 2, 1};
        const int m = static_cast<int>(map);
        const int statue = sprite_of("bbg_" + std::to_string(m) + "_5");
        const bool big = force_big || eng::irand(14) == 0;
        eng::with<bbg>([&](bbg& s) {
            // A missing statue sprite gives a negative number, which must not match scenery pieces
            // that have no sprite either.
            if (s.sprite_index != statue || statue < 0) return;
            bg_part* p = pickup(s.x, s.y - 230, frames[m - 6], s, map, "spr_element");
            p->image_xscale = p->image_yscale = 0.4;
            p->image_blend = temple_colour(map);
            if (big) p->sptype = 1;
            c_ef_blured(p->x, p->y, 0.2, eng::c_white);
        });
    } else if (map == 10 && rolls(40)) {
        bg_part* p = pickup(eng::irand2(160, 560), eng::irand2(-200, -100), 0, e, 10, "bbg_10_8");
        p->image_alpha = 0;
        const double s = 0.5 + eng::random(2);
        // Only the horizontal scale carries the random mirroring; size keeps the positive value.
        p->image_xscale = (eng::irand(1) == 0 ? -1 : 1) * s;
        p->image_yscale = s;
        p->image_angle = eng::random(360);
        p->depth = -200;
        p->size = s;
        // Bigger rocks last longer: s = 0.5 gives 4 * floor(1.5) = 4, s = 1.7 gives 8.
        p->life = 4 * std::floor(s + 1);
        p->se_id = sound_of_number(122);
        if (force_big || eng::irand(19) == 0) {
            p->sptype = 1;
            // The rare rock drops its random size but keeps the side it was mirrored to.
            p->image_xscale = p->image_xscale < 0 ? -1 : 1;
            p->image_yscale = 1;
            p->size = 1;
            p->life = 20;
            p->se_id = sound_of_number(29);
        }
    }
    // The frost scene of the earth temple brings snow flowers besides its orbs.
    if (map == 6) {
        // This roll stands apart from the chain above, so one arrival on map 6 can bring both orbs
        // and a flower.
        const system* s = eng::first<system>();
        if (s && s->scence_type == 1 && rolls(10)) snow_flower(e, force_big || eng::irand(4) == 0);
    }
}

}  // namespace game
