// The patterns of the hidden lords 81 and 82 and of the last lord 88.
#include <cmath>

#include "bosses/lord_pattern_kit.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"

namespace game::lordfire {

namespace {

using eng::rgb;

// Makes the bullets of patterns 205 to 208, 210 to 214 and 240 to 243, one bullet for each call.
// fire_late finds the lord by its table or, for the last four numbers, by range, and passes
// `known` back as false when none fits. The first two lords take their dress from a row and then
// override single fields; the third writes its dresses in code, since some of their values are
// worked out from the difficulty.
constexpr int kInk = rgb(64, 64, 64);
constexpr int kHeather = rgb(202, 150, 200);   // palette 10
constexpr int kViolet = rgb(146, 2, 255);      // palette 7

// Rows are found by comparing the number, not by position, so their order in a table is free, as
// with 213 standing before 211.
struct Row {
    int pattern;
    Dress dress;
};

// ---- lord 81: one bullet at its body point ------------------------------------------------
// kind speed size share style colour picture every flags
const Row kLord81[] = {
    {205, {205, 3, 2, 2, 81}},
    {206, {206, kKeep, kKeep, 10, kKeep, kUntinted, "spr_blured_c", 15, kSpecial}},
    {207, {207, 8, 2, 10, 81}},
    {208, {208, 8, 2, 10, 81, kUntinted, nullptr, 15, kSpecial}},
};

// ---- lord 82: at its head unless said -----------------------------------------------------
const Row kLord82[] = {
    {210, {kKeep, 8, 0.4, 2, kKeep, kHeather}},
    {213, {213, kKeep, kKeep, 15, 57, kHeather, nullptr, 60, kSpecial}},
    {211, {211, 2, 0.4, 10, 6, kHeather}},
    {212, {kKeep, 8, 0.4, 10, 57, kHeather, nullptr, 0, kSpecial}},
    {214, {214, 5, 1, 20, 57, kHeather, nullptr, 30, kSpecial}},
};

// Returns nullptr when no row matches, which fire_late reads as a sign to try the next table.
template <std::size_t N>
const Dress* row(const Row (&rows)[N], int pattern) {
    for (const Row& r : rows)
        if (r.pattern == pattern) return &r.dress;
    return nullptr;
}

ob_bu2* lord_81(enemy& self, const Dress& d, int pattern) {
    ob_bu2& b = bullet_at(self, body_x(self), body_y(self));
    dress(b, d);
    // irand(4) gives 0 to 4, so the value runs from -2 to -6 and never changes side.
    if (pattern == 207) b.dir = -2 - eng::irand(4);
    if (pattern == 206) {
        b.ac_flag = 206;
        size(b, 0.3 + 0.1 * difficulty(self));
        b.rsp = eng::random_range(-23, -20);
        // Scales the lord's stored value by 1 to just below 3, keeping its sign: a stored 2 gives
        // 2 up to nearly 6.
        b.dir = self.boss_skill_v.num(3) * (1 + eng::random(2));
    }
    c_ef_hit(b.x, b.y, 0.6, kInk);
    return &b;
}

ob_bu2* lord_82(enemy& self, const Dress& d, int pattern) {
    // Pattern 214 leaves from the lord's own y; the other four leave from the head.
    const double x = self.x, y = pattern == 214 ? self.y : head_y(self);
    ob_bu2& b = bullet_at(self, x, y);
    dress(b, d);
    switch (pattern) {
        case 210: case 213:
            c_ef_hit(b.x, b.y, 0.6, kViolet);
            if (pattern == 213) {
                size(b, 0.4 + eng::random(0.3));
                b.rsp = eng::random_range(-28, -20);
                const double drift = eng::random(8);
                // An even toss for the side; the amount, below 8, was rolled on its own just
                // before.
                b.dir = eng::irand(1) == 0 ? drift : -drift;
            }
            break;
        case 211: c_ef_circle(b.x, b.y, 0.6, kViolet); break;
        // Headings run counterclockwise from the right, so 90 is straight up, and the 270 of the
        // next case is straight down.
        case 212: turn(b, 90); break;
        case 214: turn(b, 270); break;
        default: break;
    }
    return &b;
}

ob_bu2* lord_88(enemy& self, int pattern) {
    const double d = difficulty(self);
    switch (pattern) {
        case 240: {
            ob_bu2& b = muzzle_bullet(self);
            // Starts with no speed and no size, so the bullet neither moves nor shows until its
            // kind's own step changes that.
            dress(b, {240, 0, 0, 15, kKeep, kUntinted, nullptr, 5, kSpecial});
            turn(b, at_hero(b.x, b.y));
            // Both values follow the difficulty, in opposite directions: at 2 this is 12 and
            // atime3 is 5, at 3 they are 15 and 4.
            b.sp_flag = 6 + 3 * d;
            b.atime3 = 7 - d;
            SC_Sound_n(195, 1.1);
            return &b;
        }
        case 241: {
            // Aimed from the muzzle, though it leaves from the head.
            const double dir = at_hero(self.gun_x, self.gun_y);
            ob_bu2& b = bullet_at(self, self.x, head_y(self));
            dress(b, {241, 8, 1, 0});
            turn(b, dir);
            SC_Sound_n(200, 0.8);
            return &b;
        }
        case 242: {
            // The height is fixed at 980 whatever the lord's own y; only x follows the lord.
            ob_bu2& b = bullet_at(self, self.x, 980);
            dress(b, {242, 10, 0.6, 0});
            b.ac_flag = 242;
            return &b;
        }
        // fire_late lets only 240 to 243 through, so this branch stands for 243. A new number
        // added to that range would land here unless it gets its own case.
        default: {
            ob_bu2& b = muzzle_bullet(self);
            const int colour = eng::merge_colour(rgb(235, 235, 2), rgb(255, 27, 125), 0.1);
            dress(b, {243, 0, 0.8 + 0.1 * d, 5, kKeep, colour, nullptr, 60, kSpecial});
            turn(b, 0);
            b.must_hit = 3;
            b.ac_flag = 243;
            return &b;
        }
    }
}

}  // namespace

// A table hit settles the lord at once; the range test for 240 to 243 comes last, and `known`
// falls to false only after all three have failed.
ob_bu2* fire_late(enemy& self, int pattern, bool& known) {
    known = true;
    if (const Dress* d = row(kLord81, pattern)) return lord_81(self, *d, pattern);
    if (const Dress* d = row(kLord82, pattern)) return lord_82(self, *d, pattern);
    if (pattern >= 240 && pattern <= 243) return lord_88(self, pattern);
    known = false;
    return nullptr;
}

}  // namespace game::lordfire
