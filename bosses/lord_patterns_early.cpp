// The patterns of the first lords (59 to 64): each family shares a spawn point and a dress,
// and a pattern is its row of differences. Random parts and extra effects are code.
#include <cmath>

#include "bosses/lord_pattern_kit.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"

namespace game::lordfire {

namespace {

using eng::rgb;

// Turns an opponent's pattern number from 59 to 83 into bullets. fire_early looks the number up in
// one table after another; the row it finds gives the dress, and the function of that lord places
// the bullet, dresses it and then adds what a row cannot hold, such as random turns, sizes that
// follow the difficulty, sounds and flashes. Those changes come after dress() so that they have
// the last word. Numbers 70 to 72 have no table and build their dress in code. The pointer handed
// back is the last bullet made, and `known` tells whether the number belongs here at all.
constexpr int kSea = rgb(51, 167, 247);
constexpr int kInk = rgb(64, 64, 64);
constexpr int kLeaf = rgb(0, 128, 0);
constexpr int kGreenGlow = rgb(0, 255, 0);
constexpr int kFrost = rgb(0, 255, 255);
constexpr int kFlame = rgb(255, 95, 90);

// The key is the pattern number, which need not be the bullet's kind: patterns 63 and 64 both make
// kind 63, and pattern 83 makes kind 81.
struct Row {
    int pattern;
    Dress dress;
};

// ---- lord 59: one bullet below its centre -----------------------------------------------
// kind speed size share style colour picture every flags
const Row kLord59[] = {
    {59, {59, 10, 1.5, 1, 60, kSea}},
    {58, {58, 6, 3, 20, 60, kSea, nullptr, 0, kSpecial}},
    {57, {57, 0, 0.7, 1, 57, kUntinted, nullptr, 3, kSpecial}},
};

// ---- lord 60: a pair beside its centre ----------------------------------------------------
const Row kLord60[] = {
    {60, {0, 13, 1.5, 1, 60, kNearBlack}},
    {61, {61, 6, 1.5, 5, 60, kNearBlack}},
    {62, {0, 10, 3, 1, 60, kNearBlack, nullptr, 0, kSpecial}},
    {63, {63, 20, 3.5, 20, 60, kNearBlack, nullptr, 0, kSpecial}},
    {64, {63, 20, 3.5, 20, 60, kNearBlack, nullptr, 0, kSpecial}},
};

// ---- lord 61: one bullet at its body point ------------------------------------------------
const Row kLord61[] = {
    {65, {8, 8, 0.6, 2, kKeep, kInk}},
    {66, {66, kKeep, kKeep, 10, kKeep, kInk, "spr_blured_c", 15, kSpecial}},
};

// ---- lord 63: at its chest ----------------------------------------------------------------
const Row kLord63[] = {
    {75, {1, 8, 0.3, 3, kKeep, kFrost}},
    {76, {76, 8, kKeep, 5, kKeep, kUntinted, "spr_ef_snow2", 15, kSpecial}},
    {77, {6, 10, kKeep, 5, kKeep, kUntinted, "spr_p_ice", 0, kSpecial | kStill}},
};

// ---- lord 64: at its raised hand ----------------------------------------------------------
const Row kLord64[] = {
    {80, {5, 8, 0.5, 3, kKeep, kFlame}},
    {81, {5, 8, kKeep, 5, kKeep, kUntinted, "bbs_4_fireball", 0, kSpecial}},
    {83, {81, 8, kKeep, 5, kKeep, kUntinted, "bbs_4_fireball", 0, kSpecial}},
    {82, {82, 1, kKeep, 10, kKeep, kUntinted, "bbs_4_fireball", 5, kSpecial}},
};

// N is taken from the array itself, so a row can be added without touching a count. The pointer
// leads into a constant table and stays valid; nullptr means the number belongs to another lord.
template <std::size_t N>
const Dress* row(const Row (&rows)[N], int pattern) {
    for (const Row& r : rows)
        if (r.pattern == pattern) return &r.dress;
    return nullptr;
}

ob_bu2* lord_59(enemy& self, const Dress& d, int pattern) {
    ob_bu2& b = bullet_at(self, self.x, below_centre_y(self));
    dress(b, d);
    if (pattern == 58) turn(b, eng::irand(360));
    c_ef_hit(b.x, b.y, 0.6, kSea);
    return &b;
}

// Hands back the second bullet of the pair, the one 30 to the left; for pattern 64 it is the
// single bullet on the right.
ob_bu2* lord_60(enemy& self, const Dress& d, int pattern) {
    const double y = below_centre_y(self);
    ob_bu2* last = nullptr;
    for (double side : {30.0, -30.0}) {
        // The right side comes first in the list, so stopping at the negative side leaves pattern
        // 64 with one bullet. Reordering the sides would leave it with none.
        if (pattern == 64 && side < 0) break;
        ob_bu2& b = bullet_at(self, self.x + side, y);
        dress(b, d);
        // The roll is added to the heading the bullet already has and is made per bullet, so the
        // two of a pair scatter separately, up to 120 degrees either way.
        if (pattern == 61) turn(b, b.direction + eng::irand2(-120, 120));
        if (pattern == 63 || pattern == 64) turn(b, 90);
        last = &b;
    }
    // Both muzzles flash, even when only one bullet leaves.
    c_ef_hit(self.x + 30, y, 0.4, kNearBlack);
    c_ef_hit(self.x - 30, y, 0.4, kNearBlack);
    return last;
}

ob_bu2* lord_61(enemy& self, const Dress& d, int pattern) {
    ob_bu2& b = bullet_at(self, body_x(self), body_y(self));
    dress(b, d);
    if (pattern == 66) {
        // The row of 66 leaves the size at kKeep because it depends on the difficulty: at 2 it is
        // 0.3 + 0.2 = 0.5.
        size(b, 0.3 + 0.1 * difficulty(self));
        b.rsp = eng::random_range(-23, -20);
        // The lord's stored value sets the side and the least amount; the factor runs from 1 to
        // just below 3. A stored -2 gives something between -2 and -6.
        b.dir = self.boss_skill_v.num(3) * (1 + eng::random(2));
    }
    c_ef_hit(b.x, b.y, 0.6, kInk);
    return &b;
}

ob_bu2* lord_62(enemy& self, int pattern) {
    ob_bu2& b = bullet_at(self, self.x, head_y(self));
    // Pattern 71 leaves here, before the leaf dress, the other flash and the sound of 70 can
    // apply.
    if (pattern == 71) {
        dress(b, {71, 2, kKeep, 0, 62});
        c_ef_circle(b.x, b.y, 0.6, kGreenGlow);
        return &b;
    }
    dress(b, {kKeep, 8, 0.6, 2, kKeep, kLeaf});
    if (pattern == 70) SC_Sound_n(171, 1.9 + eng::random(0.1));
    c_ef_hit(b.x, b.y, 0.6, kGreenGlow);
    // Pattern 72 starts from the same dress as 70 and is then overwritten field by field, so this
    // block has to stay below dress().
    if (pattern == 72) {
        size(b, 0.4 + eng::random(0.3));
        b.rsp = eng::random_range(-25, -15);
        // The limit widens with the difficulty: at 3 the drift stays below 5, and the coin toss on
        // the next line picks its side.
        const double drift = eng::random(2 + get_v2s(v2s_difficulty));
        b.dir = eng::irand(1) == 0 ? drift : -drift;
        b.type = 72;
        b.atk_add = 5;
        b.sp_cc_flag = 2;
    }
    return &b;
}

ob_bu2* lord_63(enemy& self, const Dress& d, int pattern) {
    const double dd = difficulty(self);
    ob_bu2& b = bullet_at(self, self.x, self.y + self.digy + 40);
    dress(b, d);
    if (pattern == 75) SC_Sound_n(155, 0.8);
    if (pattern == 76) {
        size(b, 0.5 + 0.3 * dd);
        // The bullet starts fully transparent, so whatever steps this kind has to raise its alpha.
        b.image_alpha = 0;
        // tx lands between 260 and 460, and ty between 500 and 700, wherever the lord stands.
        b.tx = 360 + eng::irand2(-100, 100);
        b.ty = 600 + eng::irand2(-100, 100);
        b.atime2 = 90;
    }
    if (pattern == 77) {
        SC_Sound_n(155, 1.2 + eng::random(0.1));
        b.image_index = eng::irand(4);
        size(b, 0.5 + 0.5 * dd);
    }
    c_ef_hit(b.x, b.y, 0.6, kFrost);
    return &b;
}

ob_bu2* lord_64(enemy& self, const Dress& d, int pattern) {
    const double dd = difficulty(self);
    ob_bu2& b = bullet_at(self, self.x, self.gun_y);
    dress(b, d);
    switch (pattern) {
        case 80: SC_Sound_n(157, 1 + eng::random(0.1)); break;
        case 81: case 83:
            size(b, 0.6 + 0.04 * dd);
            // Patterns 81 and 83 share size and picture; this flag and the kind in their rows tell
            // them apart.
            if (pattern == 83) b.ac_flag = 55;
            picture_ring(b.x, b.y, 2 + eng::random(2), "spr_shut", kFlame);
            break;
        case 82:
            size(b, 1 + 0.2 * dd);
            picture_ring(b.x, b.y, 5, "spr_shut", kFlame);
            break;
        default: break;
    }
    // Stands after the switch, so all four patterns get this ring, on top of the one some cases
    // have already added.
    picture_ring(b.x, b.y, 3, "bbs_4_firering", kUntinted, static_cast<int>(eng::irand(2)));
    return &b;
}

}  // namespace

// `known` is raised first and lowered only when nothing matched, so gaps such as 67 to 69 or 78
// come back as nullptr with `known` false and the caller can tell them from a pattern of this
// family.
ob_bu2* fire_early(enemy& self, int pattern, bool& known) {
    known = true;
    if (const Dress* d = row(kLord59, pattern)) return lord_59(self, *d, pattern);
    if (const Dress* d = row(kLord60, pattern)) return lord_60(self, *d, pattern);
    if (const Dress* d = row(kLord61, pattern)) return lord_61(self, *d, pattern);
    if (pattern >= 70 && pattern <= 72) return lord_62(self, pattern);
    if (const Dress* d = row(kLord63, pattern)) return lord_63(self, *d, pattern);
    if (const Dress* d = row(kLord64, pattern)) return lord_64(self, *d, pattern);
    known = false;
    return nullptr;
}

}  // namespace game::lordfire
