// The patterns of the middle lords (65 to 71). Rows hold what a pattern is made of; the
// counts, placements and random parts that differ from row to row are code.
#include <algorithm>
#include <cmath>

#include "bosses/lord_pattern_kit.h"
#include "core/markup.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite.h"
#include "engine/util/random.h"
#include "engine/world/motion.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"
#include "skills/summon.h"

namespace game::lordfire {

namespace {

using eng::rgb;

// Makes the bullets of patterns 84 to 124 and draws the bubble that one of the lords spits.
// fire_middle picks the lord by a table of forms or by a range of numbers, and that lord's
// function places, dresses and adjusts the bullets, handing back the last one made. Most bullets
// start at the muzzle, so the opponent's gun_x and gun_y must be up to date before a call, and one
// volley moves them itself. Several patterns also read or write numbered slots of boss_skill_v,
// which is how a shot shares an angle or a mark with the rest of the lord's script. spit_draw
// stands apart: it takes a bullet and paints it from circles.
constexpr int kRose = rgb(255, 27, 125);
constexpr int kSnake = rgb(21, 205, 81);
constexpr int kSpark = rgb(235, 235, 2);
constexpr int kLilac = rgb(247, 115, 255);
constexpr int kBlush = rgb(233, 106, 149);

// A volley never grows past this, whatever the lord's state says.
constexpr int kMaxCount = 64;

// ---- lord 65: its standard shot follows its form --------------------------------------------

struct FormRow {
    // The search key of fire_middle; the bullet's kind is the first value of the dress and can
    // differ, as with pattern 84, which makes kind 10.
    int pattern;
    int sound;
    double pitch;      // base pitch; each shot adds a random real below 0.1
    Dress dress;
};
// kind speed size share style colour picture every flags
const FormRow kLord65[] = {
    {84, 42, 1.1, {10, 8, 0.5, 3}},
    {85, 65, 1.1, {kKeep, 8, 0.5, 3, 4}},
    {86, 73, 1.1, {kKeep, 8, 0.5, 3, 1}},
    {87, 64, 1.1, {kKeep, 8, 0.5, 3}},
    {88, 63, 1.3, {kKeep, 25, 0.5, 3, 6, kUntinted, nullptr, 0, kSpecial | kTrail}},
    {89, 67, 1.1, {89, 5, 0.5, 3, 3, kUntinted, nullptr, 0, kSpecial}},
};

// The element shot of form 1: one of five looks, evenly.
void element_look(ob_bu2& b) {
    struct Look { double kind; int colour; };
    const Look looks[] = {
        {1, rgb(0, 255, 255)}, {6, s_get_color(2)}, {5, s_get_color(5)}, {3, s_get_color(1)}, {8, rgb(64, 64, 64)},
    };
    // irand(4) includes both ends, 0 to 4, which matches the five looks. Adding a look means
    // raising this bound as well, or the new one never comes up.
    const Look& l = looks[static_cast<int>(eng::irand(4))];
    b.type = l.kind;
    b.image_blend = l.colour;
}

// Fires one dressed bullet for the form and then adds the extras of 85, 86 or 87. The sound comes
// first and the two muzzle effects last, for all six forms.
ob_bu2* lord_65(enemy& self, const FormRow& r) {
    SC_Sound_n(r.sound, r.pitch + eng::random(0.1));
    ob_bu2& b = muzzle_bullet(self);
    dress(b, r.dress);
    // Has to follow dress(): it fills in the kind that the row of 85 leaves at kKeep, and the
    // tint.
    if (r.pattern == 85) element_look(b);
    ob_bu2* last = &b;
    if (r.pattern == 86) {
        // Two flankers, 25 degrees either side of the aim, with a share of 0 against the 3 of the
        // middle bullet. The one at -25 is the bullet returned.
        for (double side : {25.0, -25.0}) {
            ob_bu2& s = muzzle_bullet(self);
            dress(s, {kKeep, 8, 0.5, 0, 1});
            turn(s, aim(self) + side);
            last = &s;
        }
    }
    if (r.pattern == 87) jj::c_jj_hostile(self.x, self.y, eng::irand(360), 9 + eng::random(4), 301);
    c_ef_fire(self.gun_x, self.gun_y, 0.4, aim(self));
    c_ef_glow(self.gun_x, self.gun_y, 0.2, kUntinted);
    return last;
}

// ---- lord 66 --------------------------------------------------------------------------------

ob_bu2* lord_66(enemy& self, int pattern) {
    if (pattern == 90) {
        ob_bu2& b = muzzle_bullet(self);
        dress(b, {kKeep, 12, 0.3, 0, 6});
        // Keeps the angle of this shot in slot 0, so the lord's script can still read it after the
        // hero has moved.
        self.boss_skill_v.set(0, aim(self));
        SC_Sound_n(130, 3);
        return &b;
    }
    // Seven blades fanned 20 degrees apart, each from its own point along the drawn weapon.
    ob_bu2* last = nullptr;
    // The blades start at 0.8 of the weapon's length from the point it is held at, not from the
    // lord's centre.
    const double reach = 0.8 * self.gunlen, cx = self.x, cy = self.y + self.digy + self.guny;
    for (int i = -3; i <= 3; ++i) {
        // With an aim of 270, straight down, the seven headings are 210, 230 and so on up to 330.
        const double a = aim(self) + 20 * i;
        // The lord's own muzzle is moved before each blade is made, so that muzzle_bullet starts
        // it there. After the loop the muzzle rests at the seventh point.
        self.gun_x = cx + eng::dcos(a) * reach;
        // The sine is subtracted because y grows downward on the screen while angles turn
        // counterclockwise.
        self.gun_y = cy - eng::dsin(a) * reach;
        ob_bu2& b = muzzle_bullet(self);
        dress(b, {94, 5, 0.4, 20, 66, kRose, nullptr, 0, kSpecial});
        turn(b, a);
        last = &b;
    }
    return last;
}

// ---- lord 67 --------------------------------------------------------------------------------

ob_bu2* lord_67(enemy& self, int pattern) {
    const double d = difficulty(self);
    switch (pattern) {
        case 95: {
            // One more for every life the lord has lost.
            const double n = std::clamp(d - self.big_boss_life + 1, 0.0, static_cast<double>(kMaxCount));
            ob_bu2* last = nullptr;
            // The cast drops any fraction, so 3.5 gives three bullets. At 0 the loop does not run
            // and nullptr is returned although the pattern is known, so callers must allow for a
            // volley with no bullets.
            for (int i = 0; i < static_cast<int>(n); ++i) {
                // Scattered up to 200 to either side but held between 20 and 700, so a lord near
                // the edge does not place bullets outside that strip. The height is not held.
                const double x = std::clamp(self.gun_x + eng::irand2(-200, 200), 20.0, 700.0);
                const double y = self.gun_y + eng::irand2(-100, 100);
                ob_bu2& b = bullet_at(self, x, y);
                dress(b, {95, 3, 0, 1});
                // Aimed from the bullet's own place rather than the muzzle, so the scattered
                // bullets converge on the hero.
                turn(b, at_hero(x, y));
                // Staggers the volley: the first bullet gets 10, the second 15, the third 20.
                b.atime2 = 10 + 5 * i;
                last = &b;
            }
            return last;
        }
        case 96: {
            ob_bu2& b = muzzle_bullet(self);
            dress(b, {96, 0, 0, 5, kKeep, kUntinted, nullptr, 5, kSpecial});
            turn(b, at_hero(b.x, b.y));
            // At difficulty 2 this is 1.5 + 1 = 2.5.
            b.sp_flag = 1.5 + 0.5 * d;
            SC_Sound_n(29, 0.3);
            return &b;
        }
        case 97: {
            ob_bu2& b = muzzle_bullet(self);
            dress(b, {kKeep, 12, 0.4, 5, 6});
            turn(b, 0);
            return &b;
        }
        // Reached by 98 alone, the last number fire_middle sends here.
        default: {
            ob_bu2& b = muzzle_bullet(self);
            dress(b, {98, 0, 0, 5, 5, kUntinted, nullptr, 0, kSpecial | kOffscreen});
            return &b;
        }
    }
}

// ---- lord 68 --------------------------------------------------------------------------------

ob_bu2* lord_68(enemy& self, int pattern) {
    const double d = difficulty(self);
    switch (pattern) {
        case 100: {
            ob_bu2& b = muzzle_bullet(self);
            dress(b, {3, 8, 0.5, 0, kKeep, s_get_color(1)});
            b.bounce_times = 1;
            const int spr = static_cast<int>(self.sprite_index);
            // Half the height of the lord's picture is added to the floor: a picture 100 high
            // gives 1070. A negative index means no picture, and the floor stays at 1020 instead
            // of asking for the size of a sprite that does not exist.
            b.bounce_bot = 1020 + (spr >= 0 ? eng::sprite_get_height(spr) / 2.0 : 0);
            self.boss_skill_v.set(4, 1);
            SC_Sound_n(226, 1.3);
            return &b;
        }
        case 101: {
            ob_bu2& b = muzzle_bullet(self);
            dress(b, {101, 6, 0.4, 10, kKeep, kSnake, nullptr, 0, kSpecial});
            b.bounce_times = 1;
            b.bounce_bot = 1100;
            return &b;
        }
        case 102: {
            SC_Sound_n(226, 0.4);
            SC_Sound_n(228, 0.4);
            ob_bu2& b = muzzle_bullet(self);
            dress(b, {102, 10, 0, 10, kKeep, kSpark, nullptr, 60, kSpecial});
            b.atime2 = 10;
            b.bounce_bot = 1100;
            // Bounces grow with the difficulty: 3 at 0, 5 at 2.
            b.bounce_times = 3 + d;
            return &b;
        }
        case 103: {
            // Three single puffs of smoke, each up to 30 away from the muzzle on both axes.
            for (int i = 0; i < 3; ++i)
                q_ppc(parts()._p_OBJ, self.gun_x + eng::random_range(-30, 30), self.gun_y + eng::random_range(-30, 30),
                      parts()._p_snake_smoke, 1);
            ob_bu2& b = muzzle_bullet(self);
            dress(b, {103, -24 - eng::random(9), 1, 10, kKeep, kSnake, "p_pp", 0, kSpecial | kOffscreen});
            turn(b, 90);
            // A drift of at least 5 either way, so no spit falls straight back.
            double drift = eng::random_range(-8, 8);
            // Small rolls are pushed out to the limit and keep their side: 2 becomes 5, -3 becomes
            // -5, an exact 0 becomes 5, and 7 stays as it is.
            if (std::fabs(drift) < 5) drift = drift < 0 ? -5 : 5;
            b.dir = drift;
            return &b;
        }
        case 104: {
            // Comes from above, at a random x between 50 and 670, and has nothing to do with where
            // the lord stands.
            ob_bu2& b = bullet_at(self, eng::irand2(50, 670), -100);
            dress(b, {104, 9, 0.4, 10, 1, kSnake});
            turn(b, 270);
            return &b;
        }
        // Pattern 105 ends up here. It starts fully transparent, so its visibility depends on the
        // bullet's later step.
        default: {
            ob_bu2& b = muzzle_bullet(self);
            dress(b, {105, 0, 1.2, 30, kKeep, kSnake, nullptr, 30, kSpecial | kOffscreen});
            b.image_alpha = 0;
            return &b;
        }
    }
}

// ---- lord 69: its drawing aims and places the muzzle -----------------------------------------

ob_bu2* lord_69(enemy& self, int pattern) {
    // The heading that the lord's drawing left in slot 6; 106 uses it as it is, and 107 swings it
    // by up to 40 degrees either way.
    const double drawn = self.boss_skill_v.num(6);
    switch (pattern) {
        case 106: {
            SC_Sound_n(63, 2);
            ob_bu2& b = muzzle_bullet(self);
            dress(b, {106, 10, 0.5, 2, 6, kLilac});
            turn(b, drawn);
            return &b;
        }
        case 107: {
            c_ef_blured(self.gun_x, self.gun_y, 0.2, kBlush);
            ob_bu2& b = muzzle_bullet(self);
            dress(b, {107, 6, 0.5, 5, 6, kBlush});
            turn(b, drawn + eng::irand2(-40, 40));
            return &b;
        }
        case 108: case 109: {
            // Both patterns start at the left edge, level with the muzzle, and head right; they
            // differ in kind alone.
            ob_bu2& b = bullet_at(self, 0, self.gun_y);
            // The cast is required: inside braces C++ refuses to turn an int variable into a
            // double by itself.
            dress(b, {static_cast<double>(pattern), 12, 0.5, 5, 6, kLilac, nullptr, 5, kSpecial});
            turn(b, 0);
            return &b;
        }
        default: {
            ob_bu2& b = muzzle_bullet(self);
            dress(b, {110, 12, 0.5, 15, kKeep, kRose, nullptr, 0, kSpecial});
            turn(b, eng::irand(360));
            b.image_alpha = 0;
            return &b;
        }
    }
}

// ---- lord 71 --------------------------------------------------------------------------------

ob_bu2* lord_71(enemy& self, int pattern) {
    // Made before the switch, so every pattern of this lord starts at the muzzle and the cases
    // only dress it.
    ob_bu2& b = muzzle_bullet(self);
    switch (pattern) {
        case 120:
            dress(b, {0, 12, 1, 5});
            SC_Sound_n(29, 2);
            break;
        case 121:
            dress(b, {121, 30, kKeep, 10, 6, kNearBlack, nullptr, 0, kSpecial | kTrail});
            b.lineshot.set(3, 10);
            break;
        case 122:
            // The sun's picture would hide the demon behind a wall of suns: a dark orb in a
            // violet ring spins out instead.
            dress(b, {122, kKeep, 1, 20, 57, eng::make_colour_rgb(247, 115, 255), "spr_bullet_void", 0, kSpecial});
            // A random wait of 50 to 90, so several orbs fired together do not act at the same
            // moment.
            b.atime2 = 50 + eng::irand(40);
            b.pp = 0;   // in flight from its arming
            break;
        // Stands for 124. Number 123 never gets here, since fire_middle does not accept it.
        default:
            dress(b, {124, kKeep, 0.5, 10, 57, kNearBlack, "spr_bullet_void", 0, kSpecial});
            b.pp = 0;
            break;
    }
    return &b;
}

}  // namespace

// Paints from back to front: a soft halo, the body, the rim and two spots of light. `alpha` scales
// all of them, so the bubble fades as one.
void spit_draw(const ob_bu2& b, double alpha) {
    // The bubble swells to eight times its size and more on its way up, so it is drawn from
    // circles rather than its small picture, which would turn to blocks at that size.
    const eng::Sprite* s = eng::sprites().get(static_cast<int>(b.sprite_index));
    // The radius before scaling is half the width of the picture's bounding box, or 6 when the
    // sprite is not found.
    const double half = s ? (s->info.bbox_right - s->info.bbox_left) / 2 : 6;
    const double r = half * std::fabs(b.image_xscale);
    // Leaves before the drawing alpha is touched, so an invisible bubble changes no drawing state.
    if (r <= 0 || alpha <= 0) return;
    // A negative blend means no tint, and it would be no valid colour for the mixing below.
    const int c = b.image_blend < 0 ? eng::c_white : static_cast<int>(b.image_blend);
    const int deep = eng::merge_colour(c, eng::c_black, 0.45);
    const int pale = eng::merge_colour(c, eng::c_white, 0.55);
    eng::draw_set_alpha(0.25 * alpha);
    eng::draw_circle_colour(b.x, b.y, r * 1.2, c, c, false);
    eng::draw_set_alpha(0.6 * alpha);
    eng::draw_circle_colour(b.x, b.y, r, deep, c, false);
    // The rim, a few pixels thick however large the bubble.
    eng::draw_set_alpha(0.9 * alpha);
    // One circle for every 12 of radius, within 1 to 4: a radius of 5 gives one, 30 gives two, 100
    // stops at four.
    const int rims = std::clamp(static_cast<int>(r / 12), 1, 4);
    for (int k = 0; k < rims; ++k) eng::draw_circle_colour(b.x, b.y, r - k, pale, pale, true);
    // Light from above: a shine that turns a little with the bubble's wobble.
    const double a = (135 + 0.2 * b.a_fix) * 3.14159265358979323846 / 180;
    eng::draw_set_alpha(0.85 * alpha);
    // At the base angle of 135 degrees the shine sits up and to the left, about 0.32 of the radius
    // away on both axes; the smaller spot below lies opposite.
    eng::draw_circle_colour(b.x + std::cos(a) * r * 0.45, b.y - std::sin(a) * r * 0.45, r * 0.2, eng::c_white, pale, false);
    eng::draw_set_alpha(0.5 * alpha);
    eng::draw_circle_colour(b.x - std::cos(a) * r * 0.5, b.y + std::sin(a) * r * 0.5, r * 0.09, eng::c_white, pale, false);
    // Sets full alpha rather than the value from before the call, so a caller using another alpha
    // has to set it again.
    eng::draw_set_alpha(1);
}

// The form table is searched first, then the number ranges. Accepted gaps do not exist: 91 to 93,
// 99, 111 to 119 and 123 fall through to `known` false.
ob_bu2* fire_middle(enemy& self, int pattern, bool& known) {
    known = true;
    for (const FormRow& r : kLord65)
        if (r.pattern == pattern) return lord_65(self, r);
    if (pattern == 90 || pattern == 94) return lord_66(self, pattern);
    if (pattern >= 95 && pattern <= 98) return lord_67(self, pattern);
    if (pattern >= 100 && pattern <= 105) return lord_68(self, pattern);
    if (pattern >= 106 && pattern <= 110) return lord_69(self, pattern);
    if (pattern == 120 || pattern == 121 || pattern == 122 || pattern == 124) return lord_71(self, pattern);
    known = false;
    return nullptr;
}

}  // namespace game::lordfire
