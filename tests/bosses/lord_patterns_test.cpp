// Every lord pattern fired by its own lord in a running duel: where its bullets start, how
// many, their direction, requested speed, kind, size, look, colour, damage share and flags;
// then the patterns whose count or placement depends on the lord's state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "art/art.h"
#include "bosses/lord_patterns.h"
#include "core/markup.h"
#include "effects/casings.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "engine/gfx/draw.h"
#include "guns/fire.h"
#include "objects/ef_circle.h"
#include "objects/o_jj.h"
#include <set>
#include "tests/bosses/lord_range.h"

namespace game::testing {
namespace {

using eng::rgb;
// A sentinel below zero, so a row can still ask for colour 1 or white and have it compared
// exactly. The kind column uses its own -1 in the same way.
constexpr int kAny = -1;   // colour not checked
constexpr int kWhite = eng::c_white;

// Most of these name one exact point, worked out by spawn(). The exceptions are pair and
// first_of_pair, where the test adds 30 to either side of a shared point, and top_row, where only
// a range is checked.
enum class At { muzzle, below, pair, first_of_pair, body, head, chest, hand, top_row, left_edge, feet, floor };
// Says what a bullet's direction is compared with. Only fixed, around_aim and around_drawn read
// dir_v: the first as the exact direction, the other two as the largest turn allowed to either
// side. The drawn pair are measured from the 123 degrees that the main test stores in skill slot
// 6.
enum class Dir { aim, hero, hero_from_muzzle, fixed, around_aim, any, drawn, around_drawn };

// A picture name, when given, wins over the style number. So {} expects the plain bullet, {60}
// expects style 60, and {0, "spr_p_ice"} expects that sprite with the 0 ignored.
struct Look {
    double style = 0;            // bullet style, 0 the plain bullet
    const char* picture = nullptr;
};

// The table fills this by position, so a field added or moved here shifts the meaning of the
// numbers after it in all rows. New fields belong at the end with a default, like pp and alpha.
struct Row {
    int lord, pattern;
    std::size_t count;
    At at;
    Dir dir;
    double dir_v;                 // fixed direction or spread
    // Equal ends demand one exact speed. Lobbed patterns have negative speeds, so the low end is
    // the larger throw: pattern 66 accepts -23 to -20.
    double speed_lo, speed_hi;
    double kind;                  // -1 not checked
    double size_lo, size_hi;
    // Compared with the bullet's atk_add.
    double share;
    Look look;
    int colour;
    // A lasting above 0 expects undestroy to be 1 and is itself the expected hit_time_step; at 0
    // only undestroy being 0 is checked. A still of 1 expects sp_flag to be -1, and trail is slot
    // 0 of lineshot.
    double special, lasting, offscreen, still, trail;
    // Rows that stop at trail expect 1 for both. A row ending in "1, 0" after its trail expects an
    // alpha of 0, while a single extra 0, as in pattern 122, sets pp and leaves alpha at 1.
    double pp = 1, alpha = 1;
};

// Where a lord's bullets start, as the lord stands when it fires.
struct Spawn {
    double x, y;
};
// Reads the lord's fields as they are now, so it matches a shot only while no step has run since
// firing and the pattern has not moved the gun point. Pattern 94 does move it and is checked by
// its own test.
Spawn spawn(const enemy& e, At at) {
    switch (at) {
        // The middle point of the two muzzles; the caller adds the 30 to each side, since only it
        // knows which bullet of the pair it is looking at.
        case At::below: case At::pair: case At::first_of_pair: return {e.x, e.y + e.digy + 60};
        case At::body: return {e.k_draw_x, e.k_draw_y + 70};
        case At::head: return {e.x, e.y + e.digy - 130};
        case At::chest: return {e.x, e.y + e.digy + 40};
        case At::hand: return {e.x, e.gun_y};
        case At::left_edge: return {0, e.gun_y};
        case At::feet: return {e.x, e.y};
        case At::floor: return {e.x, 980};
        // Covers muzzle, and also top_row, whose result the caller ignores.
        default: return {e.gun_x, e.gun_y};
    }
}

// The sign is dropped, so a shot 25 degrees to either side of the aim gives 25. Comparing raw
// directions would fail where the same heading is written a full turn apart.
double turn_between(double a, double b) { return std::fabs(fx::angle_difference(a, b)); }

// Rows of one lord must stay together, because lord_for() keeps just the latest lord. Pattern and
// kind are separate columns: pattern 64 makes kind 63, and pattern 83 makes kind 81. As an
// example, the row for pattern 61 expects two bullets, 30 to each side of the lord, within 120
// degrees of its aim, at speed 6, size 1.5 and share 5.
const Row kRows[] = {
    // lord pat n  at            dir             v    speed       kind size         share look                        colour               sp every off still trail
    {59, 57, 1, At::below, Dir::aim, 0, 0, 0, 57, 0.7, 0.7, 1, {57}, kWhite, 2, 3, 0, 0, 0},
    {59, 58, 1, At::below, Dir::any, 0, 6, 6, 58, 3, 3, 20, {60}, rgb(51, 167, 247), 2, 0, 0, 0, 0},
    {59, 59, 1, At::below, Dir::aim, 0, 10, 10, 59, 1.5, 1.5, 1, {60}, rgb(51, 167, 247), 0, 0, 0, 0, 0},
    {60, 60, 2, At::pair, Dir::aim, 0, 13, 13, 0, 1.5, 1.5, 1, {60}, 1, 0, 0, 0, 0, 0},
    {60, 61, 2, At::pair, Dir::around_aim, 120, 6, 6, 61, 1.5, 1.5, 5, {60}, 1, 0, 0, 0, 0, 0},
    {60, 62, 2, At::pair, Dir::aim, 0, 10, 10, 0, 3, 3, 1, {60}, 1, 2, 0, 0, 0, 0},
    {60, 63, 2, At::pair, Dir::fixed, 90, 20, 20, 63, 3.5, 3.5, 20, {60}, 1, 2, 0, 0, 0, 0},
    {60, 64, 1, At::first_of_pair, Dir::fixed, 90, 20, 20, 63, 3.5, 3.5, 20, {60}, 1, 2, 0, 0, 0, 0},
    {61, 65, 1, At::body, Dir::aim, 0, 8, 8, 8, 0.6, 0.6, 2, {}, rgb(64, 64, 64), 0, 0, 0, 0, 0},
    {61, 66, 1, At::body, Dir::aim, 0, -23, -20, 66, 0.5, 0.5, 10, {0, "spr_blured_c"}, rgb(64, 64, 64), 2, 15, 0, 0, 0},
    {62, 70, 1, At::head, Dir::aim, 0, 8, 8, 0, 0.6, 0.6, 2, {}, rgb(0, 128, 0), 0, 0, 0, 0, 0},
    {62, 71, 1, At::head, Dir::aim, 0, 2, 2, 71, 0.2, 0.2, 0, {62}, kAny, 0, 0, 0, 0, 0},
    {62, 72, 1, At::head, Dir::aim, 0, -25, -15, 72, 0.4, 0.7, 5, {}, rgb(0, 128, 0), 2, 0, 0, 0, 0},
    {63, 75, 1, At::chest, Dir::aim, 0, 8, 8, 1, 0.3, 0.3, 3, {}, rgb(0, 255, 255), 0, 0, 0, 0, 0},
    {63, 76, 1, At::chest, Dir::aim, 0, 8, 8, 76, 1.1, 1.1, 5, {0, "spr_ef_snow2"}, kWhite, 2, 15, 0, 0, 0, 1, 0},
    {63, 77, 1, At::chest, Dir::aim, 0, 10, 10, 6, 1.5, 1.5, 5, {0, "spr_p_ice"}, kWhite, 2, 0, 0, 1, 0},
    {64, 80, 1, At::hand, Dir::aim, 0, 8, 8, 5, 0.5, 0.5, 3, {}, rgb(255, 95, 90), 0, 0, 0, 0, 0},
    {64, 81, 1, At::hand, Dir::aim, 0, 8, 8, 5, 0.68, 0.68, 5, {0, "bbs_4_fireball"}, kWhite, 2, 0, 0, 0, 0},
    {64, 82, 1, At::hand, Dir::aim, 0, 1, 1, 82, 1.4, 1.4, 10, {0, "bbs_4_fireball"}, kWhite, 2, 5, 0, 0, 0},
    {64, 83, 1, At::hand, Dir::aim, 0, 8, 8, 81, 0.68, 0.68, 5, {0, "bbs_4_fireball"}, kWhite, 2, 0, 0, 0, 0},
    {65, 84, 1, At::muzzle, Dir::aim, 0, 8, 8, 10, 0.5, 0.5, 3, {}, kAny, 0, 0, 0, 0, 0},
    {65, 85, 1, At::muzzle, Dir::aim, 0, 8, 8, -1, 0.5, 0.5, 3, {4}, kAny, 0, 0, 0, 0, 0},
    {65, 87, 1, At::muzzle, Dir::aim, 0, 8, 8, 0, 0.5, 0.5, 3, {}, kAny, 0, 0, 0, 0, 0},
    {65, 88, 1, At::muzzle, Dir::aim, 0, 25, 25, 0, 0.5, 0.5, 3, {6}, kAny, 2, 0, 0, 0, 1},
    {65, 89, 1, At::muzzle, Dir::aim, 0, 5, 5, 89, 0.5, 0.5, 3, {3}, kAny, 2, 0, 0, 0, 0},
    {66, 90, 1, At::muzzle, Dir::aim, 0, 12, 12, 0, 0.3, 0.3, 0, {6}, kAny, 0, 0, 0, 0, 0},
    {67, 96, 1, At::muzzle, Dir::hero, 0, 0, 0, 96, 0, 0, 5, {}, kAny, 2, 5, 0, 0, 0},
    {67, 97, 1, At::muzzle, Dir::fixed, 0, 12, 12, 0, 0.4, 0.4, 5, {6}, kAny, 0, 0, 0, 0, 0},
    {67, 98, 1, At::muzzle, Dir::aim, 0, 0, 0, 98, 0, 0, 5, {5}, kAny, 2, 0, 1, 0, 0},
    {68, 100, 1, At::muzzle, Dir::aim, 0, 8, 8, 3, 0.5, 0.5, 0, {}, rgb(21, 205, 81), 0, 0, 0, 0, 0},
    {68, 101, 1, At::muzzle, Dir::aim, 0, 6, 6, 101, 0.4, 0.4, 10, {}, rgb(21, 205, 81), 2, 0, 0, 0, 0},
    {68, 102, 1, At::muzzle, Dir::aim, 0, 10, 10, 102, 0, 0, 10, {}, rgb(235, 235, 2), 2, 60, 0, 0, 0},
    {68, 103, 1, At::muzzle, Dir::fixed, 90, -33, -24, 103, 1, 1, 10, {0, "p_pp"}, rgb(21, 205, 81), 2, 0, 1, 0, 0},
    {68, 104, 1, At::top_row, Dir::fixed, 270, 9, 9, 104, 0.4, 0.4, 10, {1}, rgb(21, 205, 81), 0, 0, 0, 0, 0},
    {68, 105, 1, At::muzzle, Dir::aim, 0, 0, 0, 105, 1.2, 1.2, 30, {}, rgb(21, 205, 81), 2, 30, 1, 0, 0, 1, 0},
    {69, 106, 1, At::muzzle, Dir::drawn, 0, 10, 10, 106, 0.5, 0.5, 2, {6}, rgb(247, 115, 255), 0, 0, 0, 0, 0},
    {69, 107, 1, At::muzzle, Dir::around_drawn, 40, 6, 6, 107, 0.5, 0.5, 5, {6}, rgb(233, 106, 149), 0, 0, 0, 0, 0},
    {69, 108, 1, At::left_edge, Dir::fixed, 0, 12, 12, 108, 0.5, 0.5, 5, {6}, rgb(247, 115, 255), 2, 5, 0, 0, 0},
    {69, 109, 1, At::left_edge, Dir::fixed, 0, 12, 12, 109, 0.5, 0.5, 5, {6}, rgb(247, 115, 255), 2, 5, 0, 0, 0},
    {69, 110, 1, At::muzzle, Dir::any, 0, 12, 12, 110, 0.5, 0.5, 15, {}, rgb(255, 27, 125), 2, 0, 0, 0, 0, 1, 0},
    {71, 120, 1, At::muzzle, Dir::aim, 0, 12, 12, 0, 1, 1, 5, {}, kAny, 0, 0, 0, 0, 0},
    {71, 121, 1, At::muzzle, Dir::aim, 0, 30, 30, 121, 0.2, 0.2, 10, {6}, 1, 2, 0, 0, 0, 1},
    {71, 122, 1, At::muzzle, Dir::aim, 0, 10, 10, 122, 1, 1, 20, {0, "spr_bullet_void"}, rgb(247, 115, 255), 2, 0, 0, 0, 0, 0},
    {71, 124, 1, At::muzzle, Dir::aim, 0, 10, 10, 124, 0.5, 0.5, 10, {0, "spr_bullet_void"}, 1, 2, 0, 0, 0, 0, 0},
    {81, 205, 1, At::body, Dir::aim, 0, 3, 3, 205, 2, 2, 2, {81}, kAny, 0, 0, 0, 0, 0},
    {81, 206, 1, At::body, Dir::aim, 0, -23, -20, 206, 0.5, 0.5, 10, {0, "spr_blured_c"}, kAny, 2, 15, 0, 0, 0},
    {81, 207, 1, At::body, Dir::aim, 0, 8, 8, 207, 2, 2, 10, {81}, kAny, 0, 0, 0, 0, 0},
    {81, 208, 1, At::body, Dir::aim, 0, 8, 8, 208, 2, 2, 10, {81}, kAny, 2, 15, 0, 0, 0},
    {82, 210, 1, At::head, Dir::aim, 0, 8, 8, 0, 0.4, 0.4, 2, {}, rgb(202, 150, 200), 0, 0, 0, 0, 0},
    {82, 211, 1, At::head, Dir::aim, 0, 2, 2, 211, 0.4, 0.4, 10, {6}, rgb(202, 150, 200), 0, 0, 0, 0, 0},
    {82, 212, 1, At::head, Dir::fixed, 90, 8, 8, 0, 0.4, 0.4, 10, {57}, rgb(202, 150, 200), 2, 0, 0, 0, 0},
    {82, 213, 1, At::head, Dir::aim, 0, -28, -20, 213, 0.4, 0.7, 15, {57}, rgb(202, 150, 200), 2, 60, 0, 0, 0},
    {82, 214, 1, At::feet, Dir::fixed, 270, 5, 5, 214, 1, 1, 20, {57}, rgb(202, 150, 200), 2, 30, 0, 0, 0},
    {88, 240, 1, At::muzzle, Dir::hero, 0, 0, 0, 240, 0, 0, 15, {}, kAny, 2, 5, 0, 0, 0},
    {88, 241, 1, At::head, Dir::hero_from_muzzle, 0, 8, 8, 241, 1, 1, 0, {}, kAny, 0, 0, 0, 0, 0},
    {88, 242, 1, At::floor, Dir::aim, 0, 10, 10, 242, 0.6, 0.6, 0, {}, kAny, 0, 0, 0, 0, 0},
    {88, 243, 1, At::muzzle, Dir::fixed, 0, 0, 0, 243, 1, 1, 5, {}, rgb(237, 214, 14), 2, 60, 0, 0, 0},
};

class LordPatterns : public LordRange {
protected:
    // Each lord is set up once per test: the rows come grouped by lord.
    enemy& lord_for(double id) {
        // The null test comes first because the other two read through the pointer. A new lord is
        // made when the id changes or when the held one can no longer be found in the world.
        if (!current_ || current_->big_boss != id || !eng::find<enemy>(current_->id())) current_ = &lord(id);
        return *current_;
    }
    // Starts null in each test, since gtest builds a fresh fixture object for each one.
    enemy* current_ = nullptr;
};

TEST_F(LordPatterns, EveryPatternMakesItsBulletsAsItsLordFiresThem) {
    for (const Row& r : kRows) {
        SCOPED_TRACE("pattern " + std::to_string(r.pattern));
        enemy& e = lord_for(r.lord);
        // Several expected values in the later tests are computed from kD, so the lord has to
        // stand at that difficulty.
        ASSERT_EQ(e.boss_hard, kD);
        e.boss_skill_v.set(6, 123);   // where lord 69's drawing points
        // Lord 65 gets the pattern's offset from 84 in slot 0 before it fires: 0 for pattern 84, 3
        // for 87 and 5 for 89.
        if (r.lord == 65) e.boss_skill_v.set(0, r.pattern - 84);
        const double ammo = e.gunnum, gun = e.gunid;
        const int shells = g().count<o_shell>();
        std::vector<ob_bu2*> made = fire(e, r.pattern);
        // An assertion and not an expectation, because made.back() below needs at least one
        // bullet. The table has no row with a count of 0.
        ASSERT_EQ(made.size(), r.count);
        EXPECT_EQ(last_, made.back()) << "the last bullet comes back";
        EXPECT_EQ(lord_volley(), made) << "the whole volley is reachable";
        EXPECT_EQ(e.gunnum, ammo) << "lord patterns spend no ammunition";
        EXPECT_EQ(e.gunid, gun);
        EXPECT_EQ(g().count<o_shell>(), shells) << "nor play the gun's fire frame";
        for (std::size_t i = 0; i < made.size(); ++i) {
            const ob_bu2& b = *made[i];
            Spawn s = spawn(e, r.at);
            // The first bullet is the right one. With the lord at x 360 the pair starts at 390 and
            // 330, and a first_of_pair pattern has just the one at 390.
            if (r.at == At::pair || r.at == At::first_of_pair) s.x += i == 0 ? 30 : -30;
            // The place along the top varies, so x is only held to its range while the height is
            // exact.
            if (r.at == At::top_row) {
                EXPECT_GE(b.x, 50);
                EXPECT_LE(b.x, 670);
                EXPECT_EQ(b.y, -100);
            } else {
                EXPECT_NEAR(b.x, s.x, 1e-9);
                EXPECT_NEAR(b.y, s.y, 1e-9);
            }
            switch (r.dir) {
                case Dir::aim: EXPECT_NEAR(turn_between(b.direction, e.angle), 0, 1e-9); break;
                case Dir::hero:
                    // Measured from the bullet's own start, unlike the next case, where the bullet
                    // leaves the head but takes its direction from the gun point.
                    EXPECT_NEAR(turn_between(b.direction, fx::point_direction(b.x, b.y, hero_cx(), hero_cy())), 0, 1e-6);
                    break;
                case Dir::hero_from_muzzle:
                    EXPECT_NEAR(turn_between(b.direction, fx::point_direction(e.gun_x, e.gun_y, hero_cx(), hero_cy())), 0,
                                1e-6);
                    break;
                case Dir::fixed: EXPECT_NEAR(turn_between(b.direction, r.dir_v), 0, 1e-9); break;
                case Dir::around_aim: EXPECT_LE(turn_between(b.direction, e.angle), r.dir_v + 1e-9); break;
                case Dir::any:
                    // The draw may give either 0 or 360, which are the same heading, so both ends
                    // are accepted.
                    EXPECT_TRUE(b.direction >= 0 && b.direction <= 360 && b.direction == std::floor(b.direction))
                        << "a whole number of degrees: " << b.direction;
                    break;
                case Dir::drawn: EXPECT_NEAR(turn_between(b.direction, 123), 0, 1e-9); break;
                case Dir::around_drawn: EXPECT_LE(turn_between(b.direction, 123), r.dir_v + 1e-9); break;
            }
            EXPECT_GE(b.rsp, r.speed_lo);
            EXPECT_LE(b.rsp, r.speed_hi);
            if (r.kind >= 0) {
                EXPECT_EQ(b.type, r.kind);
            }
            // The small slack absorbs rounding in sizes such as 0.7 that have no exact binary
            // value.
            EXPECT_GE(b.image_xscale, r.size_lo - 1e-9);
            EXPECT_LE(b.image_xscale, r.size_hi + 1e-9);
            EXPECT_EQ(b.image_xscale, b.image_yscale);
            EXPECT_EQ(b.atk_add, r.share);
            const double look = r.look.picture ? sprite_of(r.look.picture) : s_qq_type(r.look.style);
            // Without this, a missing picture looked up as -1 would compare equal to a bullet that
            // has no sprite either, and the row would pass.
            EXPECT_GE(look, 0) << "its picture exists";
            EXPECT_EQ(b.sprite_index, look);
            if (r.colour != kAny) {
                EXPECT_EQ(b.image_blend, r.colour);
            }
            EXPECT_EQ(b.sp_cc_flag, r.special);
            EXPECT_EQ(b.undestroy, r.lasting > 0 ? 1 : 0);
            if (r.lasting > 0) {
                EXPECT_EQ(b.hit_time_step, r.lasting);
            }
            EXPECT_EQ(b.outscreen_delete_flag, r.offscreen);
            EXPECT_EQ(b.sp_flag == -1 ? 1 : 0, r.still);
            EXPECT_EQ(b.lineshot.num(0), r.trail);
            EXPECT_EQ(b.pp, r.pp);
            EXPECT_EQ(b.image_alpha, r.alpha);
        }
        // Clears the volley but keeps the lord for its next row. The pointers in made must not be
        // used after this.
        g().world().destroy_all<ob_bu2>();
    }
}

TEST_F(LordPatterns, EachLordsStandardShotIsItsOwnPattern) {
    // The lord's reload cycle fires these once its skill state is ready.
    struct S { double lord, kind; };
    // The second number is the bullet type to wait for, not the pattern. In the table above, kinds
    // 8, 1 and 5 belong to patterns 65, 75 and 80 of these lords.
    for (const S s : {S{59, 59}, S{61, 8}, S{63, 1}, S{64, 5}, S{81, 205}, S{88, 241}}) {
        SCOPED_TRACE(s.lord);
        enemy& e = lord(s.lord);
        e.boss_pp = -1;
        e.set_field("guntimesp", 1);
        e.set_field("guntime", 9.9);
        bool seen = false;
        g().step_until([&] {
            // Once set, the flag stays set, so a bullet that is gone by a later step still counts.
            eng::with<ob_bu2>([&](ob_bu2& b) { seen = seen || b.type == s.kind; });
            return seen;
        }, 120);
        EXPECT_TRUE(seen);
    }
}

TEST_F(LordPatterns, ExtraBulletsAndEffectsOfSomePatterns) {
    {
        enemy& e = lord(60);
        // Counted before firing and compared as a difference, so glows already in the room do not
        // matter.
        const int glows = g().count<ef_glow>();
        fire(e, 64);
        EXPECT_EQ(g().count<ef_glow>(), glows + 2) << "one bullet, but both muzzles flash";
    }
    {
        // A script that shapes the whole volley reads it back; a bullet already gone drops out.
        enemy& e = lord(60);
        std::vector<ob_bu2*> pair = fire_lord_volley(e, 61);
        ASSERT_EQ(pair.size(), 2u);
        EXPECT_EQ(e.get_field("ib").num(), pair[1]->id()) << "the lord keeps the last one";
        // Destroying the first bullet must leave the second in the volley, which shows that the
        // list is filtered when it is read back.
        eng::instance_destroy(*pair[0]);
        EXPECT_EQ(lord_volley(), std::vector<ob_bu2*>{pair[1]});
        EXPECT_TRUE(fire_lord_volley(e, 65.5).empty()) << "an id that fires nothing has no volley";
    }
    {
        enemy& e = lord(65);
        // Pattern 86 is not in the table because its three bullets differ: the middle one carries
        // share 3 and the side ones 0.
        std::vector<ob_bu2*> fan = fire(e, 86);
        ASSERT_EQ(fan.size(), 3u);
        EXPECT_EQ(fan[0]->atk_add, 3);
        for (int k : {1, 2}) {
            EXPECT_EQ(fan[k]->atk_add, 0) << "the side shots carry no share";
            EXPECT_EQ(fan[k]->rsp, 8);
            EXPECT_EQ(fan[k]->sprite_index, s_qq_type(1));
            EXPECT_NEAR(turn_between(fan[k]->direction, e.angle), 25, 1e-9);
        }
        // The check in the loop ignores the side, so two shots on the same side would pass it. The
        // signed difference of 50 proves that the first side shot is at +25 and the second at -25.
        EXPECT_NEAR(fx::angle_difference(fan[1]->direction, fan[2]->direction), 50, 1e-9);
        const int orbs = g().count<o_jj>();
        fire(e, 87);
        EXPECT_EQ(g().count<o_jj>(), orbs + 1) << "a hostile orb leaves with the shot";
        // The element shot: five looks, each kind with its own colour.
        const std::map<double, int> colour = {{1, rgb(0, 255, 255)}, {6, s_get_color(2)}, {5, s_get_color(5)},
                                              {3, s_get_color(1)}, {8, rgb(64, 64, 64)}};
        std::set<double> kinds;
        // The kind is drawn at random. If the five are equally likely, 80 shots miss one of them
        // about once in eleven million runs.
        for (int k = 0; k < 80; ++k) {
            ob_bu2& b = *fire(e, 85).at(0);
            // Stops the test before colour.at() below, which throws for a kind that is not in the
            // map.
            ASSERT_TRUE(colour.count(b.type)) << b.type;
            EXPECT_EQ(b.image_blend, colour.at(b.type));
            kinds.insert(b.type);
            eng::instance_destroy(b);
        }
        EXPECT_EQ(kinds.size(), 5u);
    }
    {
        enemy& e = lord(64);
        EXPECT_EQ(fire(e, 83).at(0)->ac_flag, 55);
    }
    {
        enemy& e = lord(71);
        EXPECT_EQ(fire(e, 121).at(0)->lineshot.num(3), 10) << "a wide trail";
        // The timer is drawn anew for each shot, so the range is sampled thirty times. The drift
        // and target checks below repeat for the same reason.
        for (int k = 0; k < 30; ++k) {
            const double t = fire(e, 122).at(0)->atime2;
            EXPECT_TRUE(t >= 50 && t <= 90 && t == std::floor(t)) << t;
        }
    }
    {
        enemy& e = lord(63);
        for (int k = 0; k < 30; ++k) {
            ob_bu2& b = *fire(e, 76).at(0);
            // The target point lies in a 200 by 200 box centred on 360, 600.
            EXPECT_TRUE(b.tx >= 260 && b.tx <= 460 && b.ty >= 500 && b.ty <= 700);
            EXPECT_EQ(b.atime2, 90);
            ob_bu2& ice = *fire(e, 77).at(0);
            EXPECT_TRUE(ice.image_index >= 0 && ice.image_index <= 4);
        }
    }
    {
        enemy& e = lord(88);
        ob_bu2& ball = *fire(e, 240).at(0);
        // Both values follow the difficulty in opposite directions: a kD of 2 would give 12 here
        // and 5 for the timer below.
        EXPECT_EQ(ball.sp_flag, 6 + 3 * kD);
        EXPECT_EQ(ball.atime3, 7 - kD);
        ob_bu2& mine = *fire(e, 243).at(0);
        EXPECT_EQ(mine.must_hit, 3);
        EXPECT_EQ(mine.ac_flag, 243);
        EXPECT_EQ(fire(e, 242).at(0)->ac_flag, 242);
    }
    {
        enemy& e = lord(81);
        ob_bu2& b = *fire(e, 206).at(0);
        EXPECT_EQ(b.ac_flag, 206);
        for (int k = 0; k < 30; ++k) {
            const double drift = fire(e, 207).at(0)->dir;
            EXPECT_TRUE(drift <= -2 && drift >= -6 && drift == std::floor(drift)) << drift;
        }
    }
}

TEST_F(LordPatterns, DriftsOfTheLobbedPatterns) {
    {
        enemy& e = lord(61);
        // Slot 3 is set by hand before firing so that the drift range is known: from just above -6
        // up to -2. Fractions are accepted here, unlike the whole steps of pattern 207.
        e.boss_skill_v.set(3, -2);
        for (int k = 0; k < 30; ++k) {
            const double drift = fire(e, 66).at(0)->dir;
            EXPECT_TRUE(drift <= -2 && drift > -6) << drift;
        }
    }
    {
        enemy& e = lord(62);
        bool left = false, right = false;
        for (int k = 0; k < 60; ++k) {
            const double drift = fire(e, 72).at(0)->dir;
            // The bound is strict and grows by one with each step of kD. The two flags then
            // require that sixty shots include drifts to both sides.
            EXPECT_LT(std::fabs(drift), 2 + kD);
            left = left || drift < 0;
            right = right || drift > 0;
        }
        EXPECT_TRUE(left && right);
    }
    {
        enemy& e = lord(68);
        for (int k = 0; k < 60; ++k) {
            const double drift = fire(e, 103).at(0)->dir;
            EXPECT_GE(std::fabs(drift), 5) << "never straight back down";
            EXPECT_LE(std::fabs(drift), 8);
        }
    }
}

TEST_F(LordPatterns, StateTheyLeaveOnTheLord) {
    {
        enemy& e = lord(66);
        fire(e, 90);
        EXPECT_EQ(e.boss_skill_v.num(0), e.angle) << "its drawn weapon points where it shot";
        std::vector<ob_bu2*> fan = fire(e, 94);
        ASSERT_EQ(fan.size(), 7u);
        // The centre is the lord's pivot, not gun_x and gun_y, because the volley has already
        // overwritten those.
        const double reach = 0.8 * e.gunlen, cx = e.x, cy = e.y + e.digy + e.guny;
        for (int i = 0; i < 7; ++i) {
            const ob_bu2& b = *fan[i];
            // Steps of 20 degrees centred on the aim: i = 0 gives -60, i = 3 the aim itself and i
            // = 6 gives +60.
            const double a = e.angle + 20 * (i - 3);
            EXPECT_NEAR(turn_between(b.direction, a), 0, 1e-9);
            EXPECT_NEAR(std::hypot(b.x - cx, b.y - cy), reach, 1e-6) << "each from its own point on the blade";
            EXPECT_EQ(b.type, 94);
            EXPECT_EQ(b.rsp, 5);
            EXPECT_EQ(b.atk_add, 20);
            EXPECT_EQ(b.image_blend, rgb(255, 27, 125));
            EXPECT_EQ(b.sprite_index, s_qq_type(66));
        }
        EXPECT_EQ(e.gun_x, fan.back()->x) << "the lord keeps the last point";
        EXPECT_EQ(e.gun_y, fan.back()->y);
    }
    {
        enemy& e = lord(68);
        // Cleared first, so the 1 read after the shot can only have been written since.
        e.boss_skill_v.set(4, 0);
        ob_bu2& b = *fire(e, 100).at(0);
        EXPECT_EQ(e.boss_skill_v.num(4), 1);
        EXPECT_EQ(b.bounce_times, 1);
        // Half the height of the lord's own sprite is added to 1020. Dividing by 2.0 keeps the
        // half for odd heights: 101 gives 1070.5.
        EXPECT_EQ(b.bounce_bot, 1020 + eng::sprite_get_height(static_cast<int>(e.sprite_index)) / 2.0);
        ob_bu2& c = *fire(e, 101).at(0);
        EXPECT_EQ(c.bounce_times, 1);
        EXPECT_EQ(c.bounce_bot, 1100);
        ob_bu2& s = *fire(e, 102).at(0);
        EXPECT_EQ(s.bounce_times, 3 + kD);
        EXPECT_EQ(s.bounce_bot, 1100);
        EXPECT_EQ(s.atime2, 10);
    }
    {
        enemy& e = lord(67);
        ob_bu2& b = *fire(e, 96).at(0);
        // The table row for pattern 96 expects a starting size of 0; this is the other end of that
        // growth.
        EXPECT_EQ(b.sp_flag, 1.5 + 0.5 * kD) << "the size it grows to";
    }
}

TEST_F(LordPatterns, TheDreamLordsRainGrowsWithEveryLifeItHasLost) {
    enemy& e = lord(67);
    struct C { double lives; std::size_t n; };
    // The count is 3 minus the lives left, held between 0 and 64: 2 lives give 1 bullet, 0 give 3,
    // 5 would give -2 and so none, and -1000 would give 1003 and is cut to 64.
    for (const C c : {C{2, 1}, C{1, 2}, C{0, 3}, C{5, 0}, C{-1000, 64}}) {
        SCOPED_TRACE(c.lives);
        e.big_boss_life = c.lives;
        std::vector<ob_bu2*> rain = fire(e, 95);
        ASSERT_EQ(rain.size(), c.n);
        if (c.n == 0) {
            EXPECT_EQ(last_, &e) << "no bullet: the lord itself comes back";
        }
        for (std::size_t i = 0; i < rain.size(); ++i) {
            const ob_bu2& b = *rain[i];
            EXPECT_GE(b.x, 20);
            EXPECT_LE(b.x, 700);
            EXPECT_LE(std::fabs(b.y - e.gun_y), 100);
            EXPECT_NEAR(turn_between(b.direction, fx::point_direction(b.x, b.y, hero_cx(), hero_cy())), 0, 1e-6);
            // Each bullet waits 5 longer than the one before: 10, 15, 20, and 325 for the last of
            // a full 64.
            EXPECT_EQ(b.atime2, 10 + 5 * static_cast<double>(i));
            EXPECT_EQ(b.type, 95);
            EXPECT_EQ(b.rsp, 3);
            EXPECT_EQ(b.image_xscale, 0);
        }
        g().world().destroy_all<ob_bu2>();
    }
}

TEST_F(LordPatterns, WithoutAHeroTheShotsAimedAtItFlyStraightDown) {
    enemy& e67 = lord(67);
    eng::instance_destroy(*hero());
    g().step();
    EXPECT_EQ(fire(e67, 96).at(0)->direction, 270);
    // One life left makes two bullets, so the loop below has something to check.
    e67.big_boss_life = 1;
    for (ob_bu2* b : fire(e67, 95)) EXPECT_EQ(b->direction, 270);
}

TEST_F(LordPatterns, OnAFireMapAPatternKeepsTheFireballExceptWhatItSetsItself) {
    // The map's fire skill turns every new bullet into a fireball; a pattern overrides only
    // the kind, speed and look it names, and the fireball's lasting stays.
    struct C { double lord, pattern, kind; bool fire_look; };
    // Patterns 70 and 60 both show kind 0 in the table, but only 60 sets it itself: 70 turns into
    // kind 198 here while 60 stays 0. Pattern 65 names its kind but no look, so it keeps kind 8
    // with the fireball's picture.
    for (const C c : {C{62, 70, 198, true}, C{82, 210, 198, true}, C{60, 60, 0, false}, C{61, 65, 8, true},
                      C{59, 59, 59, false}}) {
        SCOPED_TRACE(c.pattern);
        enemy& e = lord(c.lord);
        e.set_field("se_skill_fire", 1000);
        ob_bu2& b = *fire(e, c.pattern).at(0);
        EXPECT_EQ(b.type, c.kind);
        EXPECT_EQ(b.sprite_index == s_qq_type(2), c.fire_look);
        // The table expects undestroy 0 for all five of these patterns, so the 1 and the 15 come
        // from the fire skill.
        EXPECT_EQ(b.undestroy, 1);
        EXPECT_EQ(b.hit_time_step, 15);
    }
}

TEST_F(LordPatterns, IdsThatNameNoPatternFireNothingAndSpendNothing) {
    enemy& e = lord(61);
    const double ammo = e.gunnum;
    // Covers gaps just past a lord's last pattern, such as 67, 215 and 244, a fraction that must
    // not be cut down to the real pattern 65, a negative id and one far too large for an int.
    for (double id : {67.0, 99.0, 123.0, 199.0, 215.0, 244.0, 300.0, 65.5, -7.0, 1e12}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(is_lord_pattern(id));
        // Leaves out ids 0 to 56; all the ids listed above pass it.
        if (id > 56 || id < 0) {
            EXPECT_TRUE(fire(e, id).empty());
            EXPECT_EQ(last_, &e);
        }
    }
    EXPECT_EQ(e.gunnum, ammo);
}

}  // namespace
}  // namespace game::testing
