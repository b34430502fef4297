// Evolved-gun markers 21, 45, 48 and 50, and the sticky bombs of kinds 24 and 25.
#include <cmath>
#include <vector>

#include "art/art.h"
#include "guns/bombs.h"
#include "objects/obj_heart.h"
#include "objects/player.h"
#include "objects/system.h"
#include "tests/guns/bullet_fixture.h"

namespace game::testing {
namespace {

// Adds a system object and a hero to the bullet range, because the heart drops compare the hero's
// health with its maximum. The helpers let one test run many rows on the same opponent.
class Markers : public BulletRange {
protected:
    // The base set-up comes first, since the objects here are created in its world. Slot 2 holds
    // the hero's health, so 10 of bhp_max 10 starts the hero at full.
    void SetUp() override {
        BulletRange::SetUp();
        sys_ = g().world().create<system>(0, 0);
        hero_ = g().world().create<player>(150, 1000);
        set_v2s(2, 10);
        sys_->bhp_max = 10;
    }
    // The bullet survives its hit, so a test can read what the hit wrote on it. Tests that need
    // the bullet used up set atk_times back to 0.
    o_bu& landing(double y = kBodyY, double atk = 10) {
        o_bu& b = shot(kFeetX, y, atk);
        b.atk = atk;
        b.atk_times = 3;   // hits left, so the bullet stays to be looked at
        return b;
    }
    // Restores health and the states that rows change, but no marker counters: a test that relies
    // on e_evo_21_count, e_evo_48_count or e_evo_49_count has to set it itself. It also zeroes
    // big_boss, so a lord's number must be written after this call.
    void fresh_foe() {
        foe().hp = foe().hpmax = 1000;
        foe().die = 0;
        foe().freeze = 0;
        foe().big_boss = 0;
        foe().boss = 0;
    }
    template <class T>
    std::vector<T*> all() {
        // A snapshot of pointers in the order the world visits the objects. It does not follow
        // later changes, so collect again after objects are made or destroyed.
        std::vector<T*> v;
        g().world().with<T>([&](T& r) { v.push_back(&r); });
        return v;
    }
    template <class T>
    void clear() {
        g().world().with<T>([](T& r) { eng::instance_destroy(r); });
    }
    system* sys_ = nullptr;
    player* hero_ = nullptr;
};

// A dark heart appears only when the hero's health plus the hearts lying about is short of the
// maximum: 2 + 0 is short of 10, 5 + 5 is not. The blue heart ignores that need and depends on the
// opponent's count, which stops at five.
TEST_F(Markers, HeartDropsOfGun48FollowTheHerosNeedAndTheOpponentsAllowance) {
    struct Case {
        const char* what;
        double hp, hearts_about, given;   // `given`: blue hearts the opponent has already made
        int dark, blue;
    } cases[] = {
        {"hurt: a dark heart and a blue one", 2, 0, 0, 1, 1},
        {"at full: only the blue one", 10, 0, 0, 0, 1},
        {"hearts about would heal enough", 5, 5, 0, 0, 1},
        {"the fifth blue heart was the last", 2, 0, 5, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear<obj_heart>();
        fresh_foe();
        // Placed at x 100, away from the opponent, so that the loop below can tell them from the
        // hearts made by the hit.
        for (int k = 0; k < c.hearts_about; ++k) g().world().create<obj_heart>(100, 100);
        set_v2s(2, c.hp);
        foe().e_evo_48_count = c.given;
        o_bu& b = landing();
        b.bu_evo_48_count = 1;
        hit_at(b);
        int dark = 0, blue = 0;
        for (obj_heart* h : all<obj_heart>()) {
            if (h->x != foe().x) continue;   // the ones made at the opponent
            if (h->dark == 1) {
                ++dark;
                EXPECT_EQ(h->image_blend, 0xC0C0C0);
            }
            if (h->type == 2) {
                ++blue;
                // Colours are packed with red in the lowest byte: red 106, green 206, blue 255.
                EXPECT_EQ(h->image_blend, 106 | (206 << 8) | (255 << 16));
            }
        }
        EXPECT_EQ(dark, c.dark);
        EXPECT_EQ(blue, c.blue);
        EXPECT_EQ(foe().e_evo_48_count, std::min(5.0, c.given + c.blue));
    }
}

// Ten bounces are the threshold: nine neither pin the bullet nor cut the lord. From there a lord
// loses 5 for each bounce, 10 x 5 = 50 and 14 x 5 = 70, while an ordinary opponent gets the pin
// without the cut.
TEST_F(Markers, AfterTenBouncesTheBouncerSticksAndCutsALordByItsBounces) {
    struct Case {
        double bounces, big_boss;
        bool pinned;
        double extra;
    } cases[] = {{9, 71, false, 0}, {10, 0, true, 0}, {10, 71, true, 50}, {14, 71, true, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bounces << " bounces, lord " << c.big_boss);
        fresh_foe();
        foe().big_boss = c.big_boss;
        // An unmarked bullet is measured first under the same conditions. Subtracting its loss
        // leaves just what the marker added, whatever the lord's own rules make of the basic hit.
        o_bu& plain = landing();
        const double base = hit_at(plain);
        fresh_foe();
        foe().big_boss = c.big_boss;
        o_bu& b = landing();
        b.bu_evo_45_count = 1;
        b.bu_evo_45_listmax = c.bounces;
        // The pin is stored as the offset from the bullet to the opponent, so the bullet's place
        // is noted before the hit.
        const double bx = b.x, by = b.y;
        const double lost = hit_at(b);
        if (c.pinned) {
            EXPECT_EQ(b.must_hit_x, foe().x - bx);
            EXPECT_EQ(b.must_hit_y, foe().y - by);
            EXPECT_EQ(b.sprite_index, sprite_of("spr_circle"));
        } else {
            // An unpinned bullet keeps a far-off value here, which no real offset on the range
            // reaches.
            EXPECT_LT(b.must_hit_x, -2000);
        }
        EXPECT_EQ(lost - base, c.extra);
    }
}

TEST_F(Markers, TheSlowShotBrakesOnEveryHit) {
    o_bu& b = landing();
    b.bu_evo_50_count = 1;
    b.rsp = 4;
    hit_at(b);
    ASSERT_TRUE(b.alive());
    EXPECT_EQ(b.rsp, 1);
    EXPECT_EQ(b.image_alpha, 0.7);
}

// The mark sits on the opponent, so the bullet needs none. A freeze of 100 drops to 97 and 3 drops
// to 0. From 2 it stops at 1 and still counts as a thaw; a freeze of 1 stays as it is and is not
// counted.
TEST_F(Markers, AMarkedFrozenOpponentThawsThreeFramesAHitAndCountsIt) {
    struct Case {
        double freeze, after, count;
    } cases[] = {{100, 97, 1}, {3, 0, 1}, {2, 1, 1}, {1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freeze);
        fresh_foe();
        foe().e_evo_21_on = 1;
        foe().e_evo_21_count = 0;
        foe().freeze = c.freeze;
        hit_at(landing());   // any bullet
        EXPECT_EQ(foe().freeze, c.after);
        EXPECT_EQ(foe().e_evo_21_count, c.count);
    }
}

// Kind 24 turns its hit into a bomb 20 units along its flight. With direction 0 that moves x
// alone. The bomb keeps the bullet's attack, the opponent's id in tid and its offset from the
// opponent in fix_x.
TEST_F(Markers, AStickyShotPlantsABombAheadOfItAndHurtsNothing) {
    o_bu& b = landing(kBodyY, 40);
    b.type = 24;
    b.direction = 0;
    b.atk_times = 0;
    const double bx = b.x, by = b.y;
    EXPECT_EQ(hit_at(b), 0);
    EXPECT_FALSE(b.alive()) << "the plant uses the bullet up";
    const auto bombs = all<o_bomb>();
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_EQ(bombs[0]->x, bx + 20);
    EXPECT_EQ(bombs[0]->y, by);
    EXPECT_EQ(bombs[0]->fix_x, bx + 20 - foe().x);
    EXPECT_EQ(bombs[0]->tid, foe().id());
    EXPECT_EQ(bombs[0]->atk, 40);
    EXPECT_EQ(bombs[0]->pp, 1);
}

// On a dry opponent the new bomb's number is one more than the evolved bombs already stuck: two
// before it make it the third. Its attack gains a tenth per number, 100 + floor(100 x 3 x 0.1) =
// 130, and the number is added to e_evo_49_count. Once that count is high the growth shrinks: with
// five stuck and 150 soaked it is 2, not 6.
TEST_F(Markers, EvolvedStickyBombsGrowWithTheirNumberUntilTheOpponentIsSoaked) {
    struct Case {
        double stuck_before, soaked, n;
    } cases[] = {{0, 0, 1}, {2, 0, 3}, {4, 0, 5}, {5, 150, 2}, {8, 120, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stuck_before << " stuck, soaked " << c.soaked);
        clear<o_bomb>();
        fresh_foe();
        // These three fields make a bomb pass for an evolved one stuck to this opponent; tid ties
        // it to the right target.
        for (int k = 0; k < c.stuck_before; ++k) {
            o_bomb* m = g().world().create<o_bomb>(foe().x, foe().y);
            m->ssb = 1;
            m->pp = 1;
            m->tid = foe().id();
        }
        foe().e_evo_49_count = c.soaked;
        o_bu& b = landing(kBodyY, 100);
        b.type = 24;
        b.bu_evo_49_count = 1;
        b.atk_times = 2;
        hit_at(b);
        // The newest bomb is taken as the last one visited, so this relies on the world visiting
        // bombs in the order they were made.
        o_bomb* made = all<o_bomb>().back();
        EXPECT_EQ(made->ssb, 1);
        EXPECT_EQ(made->atk_times, c.n) << "its extra blasts are its own, not the bullet's hits";
        EXPECT_EQ(made->atk, 100 + std::floor(100 * c.n * 0.1));
        EXPECT_EQ(foe().e_evo_49_count, c.soaked + c.n);
    }
}

// Beyond 500 the growth no longer follows the number of stuck bombs but is drawn as 0 or 1. Two
// shots are fired to show that the flag stays at 1 and does not count up.
TEST_F(Markers, PastFiveHundredTheBadgeComesOnceAndTheGrowthIsDrawn) {
    foe().e_evo_49_count = 600;
    for (int k = 0; k < 2; ++k) {
        o_bu& b = landing(kBodyY, 100);
        b.type = 24;
        b.bu_evo_49_count = 1;
        b.atk_times = 0;
        hit_at(b);
    }
    EXPECT_EQ(foe().ac_49_flag, 1);
    for (o_bomb* m : all<o_bomb>()) {
        EXPECT_GE(m->atk_times, 0);
        EXPECT_LE(m->atk_times, 1);
    }
}

// The order of creation decides the fuses. Plain bombs wait 3 steps per place, so the first waits
// 3 and the third 9, and gain half their attack per place: 10 + 5 = 15 and 10 + 15 = 25. The
// evolved bomb in second place waits 2 and keeps its attack of 10.
TEST_F(Markers, ADetonatorSetsOffTheStuckBombsInTurnAndItsOwnHitLands) {
    std::vector<o_bomb*> bombs;
    for (double ssb : {0.0, 1.0, 0.0}) {
        o_bomb* m = g().world().create<o_bomb>(foe().x, foe().y);
        m->ssb = ssb;
        m->pp = 1;
        m->atk = 10;
        m->tid = foe().id();
        bombs.push_back(m);
    }
    foe().e_evo_49_count = 77;
    o_bu& b = landing(kBodyY, 10);
    b.type = 25;
    EXPECT_GT(hit_at(b), 0);
    // Detonation also clears the soaked count, so later evolved bombs grow from the start again.
    EXPECT_EQ(foe().e_evo_49_count, 0);
    EXPECT_EQ(bombs[0]->ptime, 3);
    EXPECT_EQ(bombs[0]->atk, 15);
    EXPECT_EQ(bombs[1]->ptime, 2) << "an evolved bomb waits its turn in frames";
    EXPECT_EQ(bombs[1]->atk, 10);
    EXPECT_EQ(bombs[2]->ptime, 9);
    EXPECT_EQ(bombs[2]->atk, 25);
    // Every bomb, plain or evolved, moves from stuck (1) to set off (2).
    for (o_bomb* m : bombs) EXPECT_EQ(m->pp, 2);
}

}  // namespace
}  // namespace game::testing
