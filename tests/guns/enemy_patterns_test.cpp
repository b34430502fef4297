// The opponent's gun patterns: bullets per volley, kinds, looks, speeds, spreads and damage,
// the bursts the End Step plays out, the charge, the laser marker and the killer.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "art/gun_count.h"
#include "bosses/lord_patterns.h"
#include "bullet_fixture.h"
#include "core/global.h"
#include "core/markup.h"
#include "effects/casings.h"
#include "engine/gfx/draw.h"
#include "guns/enemy_fire.h"
#include "guns/fire.h"
#include "objects/ef_circle.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"

using namespace game;
using game::testing::BulletRange;

namespace {

// Fires the opponent's patterns one at a time and compares the new bullets, the casings and the
// burst clock with expected values. The fixture's fire() pulls the trigger once and gathers what
// that pull added, while burst() goes on to step frames and notes when later shots appear. All
// tests work on the shared foe(), whose gun, clock, charge and boss fields carry over from pull to
// pull, so each test sets the ones it relies on. Patterns with a random part are repeated many
// times and judged by their limits or by their share within a tolerance.
struct Volley {
    std::vector<ob_bu2*> bullets;
    int shells = 0;
    double gtime = 0;
};

// For the rows without bullets (6 and 46) the kind, size, speed and spread are placeholders: they
// are compared per bullet, so nothing reads them there.
struct Row {
    int pattern;
    int bullets;         // made at the trigger
    double kind;
    double style;        // -1: not checked
    double size;
    double rsp;          // requested speed before arming
    double spread;       // largest turn off the aim
    double gtime;        // burst clock left by the trigger
    bool shell;          // the fire frame played
};

}  // namespace

class EnemyPatterns : public BulletRange {
protected:
    void SetUp() override {
        BulletRange::SetUp();
        hero_ = eng::instance_create<player>(150, 1000);
        hero_->x = 150, hero_->y = 1000;
        hold_fire();
        set_v2s(2, 1e9);                      // the hero outlives every volley
        // With no aim spread, any turn away from the angle field comes from the pattern itself,
        // which is what the spread column limits.
        foe().set_field("angle_area", 0);
    }
    // Pulls the trigger once and tells new bullets from old by id, so bullets of earlier pulls may
    // still be in the air. The burst clock is zeroed first, so the returned gtime is what this
    // pull alone left. The bullet pointers are only good until the bullets are destroyed, so read
    // them before clear().
    Volley fire(int pattern) {
        std::set<int> before;
        eng::with<ob_bu2>([&](ob_bu2& b) { before.insert(b.id()); });
        const int shells = g().count<o_shell>();
        foe().gtime = 0;
        fire_e(foe(), pattern);
        Volley v;
        eng::with<ob_bu2>([&](ob_bu2& b) {
            if (!before.count(b.id())) v.bullets.push_back(&b);
        });
        // Casings of earlier pulls may still lie about, so only the difference counts.
        v.shells = g().count<o_shell>() - shells;
        v.gtime = foe().gtime;
        return v;
    }
    void clear() {
        eng::with<ob_bu2>([](ob_bu2& b) { eng::instance_destroy(b); });
    }
    // The damage of pattern 2 serves as the unit for the damage tests, which then hold whatever
    // the opponent's base attack is.
    double plain_atk() {
        Volley v = fire(2);
        const double a = v.bullets.at(0)->atk;
        clear();
        return a;
    }
    // Frames (after the trigger) at which the End Step fired a burst shot, over `frames`.
    std::vector<int> burst(int gun, int frames) {
        // The gun is set as well as fired, because the later shots come from stepping the opponent
        // and not from another fire_e call.
        foe().gunid = gun;
        clear();
        fire(gun);
        std::set<int> seen;
        // The trigger's own bullets are marked as seen, so only shots made by the steps are
        // reported.
        eng::with<ob_bu2>([&](ob_bu2& b) { seen.insert(b.id()); });
        std::vector<int> at;
        for (int f = 1; f <= frames; ++f) {
            g().step();
            bool fresh = false;
            // insert().second is true only for an id not met before. Several bullets born on one
            // frame still give a single entry, so the result counts shots and not bullets.
            eng::with<ob_bu2>([&](ob_bu2& b) {
                if (seen.insert(b.id()).second) fresh = true;
            });
            if (fresh) at.push_back(f);
        }
        return at;
    }
    player* hero_ = nullptr;
};

TEST_F(EnemyPatterns, EachGunFiresItsVolley) {
    const int s = -1;
    // Read row 16 as three bullets of kind 0, style unchecked, size 0.25, speed 10, each at most
    // 10 degrees off the aim, no burst and a casing. Row 6 makes nothing at the trigger, leaves 15
    // on the clock for the later shots and drops no casing.
    const Row rows[] = {
        //  pat  n  kind  style size  rsp  spread gtime shell
        {2, 1, 0, 0, 0.2, 10, 0, 0, true},
        {5, 5, 0, s, 0.1, 10, 7, 0, true},
        {6, 0, 0, s, 0, 0, 0, 15, false},
        {9, 1, 0, 1, 0.2, 10, 0, 0, true},
        {10, 1, 10, 0, 0.2, 10, 0, 0, true},
        {11, 1, 0, 0, 0.5, 10, 0, 0, true},
        {16, 3, 0, s, 0.25, 10, 10, 0, true},
        {21, 1, 1, 0, 0.2, 10, 0, 0, true},
        {22, 1, 0, 2, 0.2, 10, 0, 0, true},
        {24, 1, 2, 3, 0.4, 10, 0, 0, true},
        {25, 1, 3, 3, 0.4, 10, 0, 0, true},
        {26, 1, 4, 2, 0.2, 10, 0, 0, true},
        {27, 1, 5, 1, 0.2, 10, 0, 0, true},
        {28, 1, 6, 2, 0.2, 10, 0, 0, true},
        {30, 1, 0, 3, 0.4, 10, 0, 0, true},
        {34, 5, 0, 1, 0.2, 10, 7, 0, true},
        {35, 1, 7, 0, 0.2, 10, 0, 0, true},
        {38, 1, 8, 3, 0.4, 10, 0, 0, true},
        {42, 1, 0, 1, 0.2, 18, 0, 0, true},
        {43, 1, 43, 0, 0.2, 5, 0, 0, true},
        {46, 0, 0, s, 0, 0, 0, 300, false},
        {47, 1, 47, 2, 0.2, 10, 0, 0, true},
        {55, 1, 0, 6, 0.2, 25, 0, 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pattern);
        foe().gunid = r.pattern;
        Volley v = fire(r.pattern);
        ASSERT_EQ(static_cast<int>(v.bullets.size()), r.bullets);
        // Read after the shot, so it is the angle the volley was fired with.
        const double aim = foe().get_field("angle").num();
        for (ob_bu2* b : v.bullets) {
            EXPECT_EQ(b->type, r.kind);
            if (r.style >= 0) {
                EXPECT_EQ(b->sprite_index, s_qq_type(r.style));
            }
            EXPECT_DOUBLE_EQ(b->image_xscale, r.size);
            EXPECT_DOUBLE_EQ(b->rsp, r.rsp);
            EXPECT_LE(std::fabs(b->direction - aim), r.spread + 1e-9);
        }
        EXPECT_NEAR(v.gtime, r.gtime, 1e-9);
        // Only whether casings fell is compared, not how many.
        EXPECT_EQ(v.shells > 0, r.shell);
        clear();
    }
}

// Gun ids and lord patterns are both fire_e patterns: an opponent's reload fires its gun's id.
// Every gun, fired from the reload cycle with its burst played out, makes gun bullets only
// (kinds below 57, where the lords' kinds begin) and no lord volley.
TEST_F(EnemyPatterns, AnOpponentHoldingAGunFiresItsGunsPatternNeverALords) {
    for (int gun = 1; gun <= kGunCount; ++gun) {
        SCOPED_TRACE(gun);
        clear();
        foe().gunid = gun;
        foe().gtime = 0;
        // A charge left by an earlier gun in the loop must not leak into this one.
        foe().set_field("max_xuli", 0);
        foe().set_field("guntime", 10);   // the reload bar full: it fires on the next step
        std::set<int> seen;
        std::vector<double> kinds;
        for (int f = 0; f < 60; ++f) {
            g().step();
            // Looked at on every frame, so a bullet that is gone before the sixty frames end is
            // still recorded.
            eng::with<ob_bu2>([&](ob_bu2& b) {
                if (seen.insert(b.id()).second) kinds.push_back(b.type);
            });
        }
        // The bar starts at 10, so a value below 1 shows it was restarted. This matters because a
        // gun that makes no bullets leaves kinds empty, and the next check would then pass without
        // testing anything.
        EXPECT_LT(foe().get_field("guntime").num(), 1) << "the reload cycle fired";
        for (double k : kinds) EXPECT_LT(k, 57);
        EXPECT_TRUE(lord_volley().empty());
    }
}

TEST_F(EnemyPatterns, DamageTermsFollowTheGun) {
    const double a = plain_atk();
    // With a damage of 0 every multiple below would be 0 too, and the comparisons would prove
    // nothing.
    ASSERT_GE(a, 1);
    foe().gunid = 11;
    EXPECT_EQ(fire(11).bullets.at(0)->atk, 2 * a);
    for (ob_bu2* b : fire(50).bullets) EXPECT_EQ(b->atk, std::floor(a / 2));
    // 300 adds three times the base: with a base of 10 the shot does 10 + 30 = 40.
    foe().gnns = 300;
    EXPECT_EQ(fire(44).bullets.at(0)->atk, a + std::floor(a * 3));
    // Gun 14's lucky shot triples the damage about one time in five, in its own colour.
    int lucky = 0;
    for (int i = 0; i < 500; ++i) {
        ob_bu2* b = fire(14).bullets.at(0);
        if (b->atk == 3 * a) {
            ++lucky;
            EXPECT_EQ(b->image_blend, s_get_color(4));
        } else {
            EXPECT_EQ(b->atk, a);
        }
        clear();
    }
    // At 500 shots the standard deviation of the share is about 0.018, so the tolerance is a
    // little over three of them.
    EXPECT_NEAR(lucky / 500.0, 0.2, 0.06);
}

TEST_F(EnemyPatterns, RandomRowsStayWithinTheirChoices) {
    std::set<double> bursts12, bursts23;
    int heal = 0, red = 0;
    for (int i = 0; i < 400; ++i) {
        // fire() zeroes the clock before each pull, so these are single rolls and do not add up
        // over the loop.
        bursts12.insert(fire(12).gtime);
        bursts23.insert(fire(23).gtime);
        ob_bu2* h = fire(48).bullets.at(0);
        if (h->type == 48) ++heal;
        ob_bu2* s = fire(49).bullets.at(0);
        EXPECT_EQ(s->type, 49);
        // The colour tells which of the two bombs was rolled, and the size must agree with it.
        if (s->image_blend == eng::make_colour_rgb(255, 95, 90)) {
            ++red;
            EXPECT_DOUBLE_EQ(s->image_xscale, 0.4);
        } else {
            EXPECT_DOUBLE_EQ(s->image_xscale, 0.3);
        }
        for (ob_bu2* b : fire(50).bullets) {
            EXPECT_GE(b->rsp, 7);
            EXPECT_LT(b->rsp, 15);
        }
        clear();
    }
    // Equality of the sets asks for two things: no other value turned up, and each listed one did
    // at least once in 400 pulls.
    EXPECT_EQ(bursts12, (std::set<double>{5, 10}));
    EXPECT_EQ(bursts23, (std::set<double>{3, 6, 9, 12, 15}));
    EXPECT_NEAR(heal / 400.0, 1 / 6.0, 0.06);
    EXPECT_NEAR(red / 400.0, 0.25, 0.07);
}

// The number of bullets is rolled, so the largest volley of a hundred is compared: it must reach
// the limit and never pass it. The bounces are fixed by the level count and are checked on every
// bullet; in each row they are one less than the largest volley.
TEST_F(EnemyPatterns, GunFiftyOneGrowsWithTheLevelCount) {
    struct C { double gnns; int most; double bounces; };
    for (const C& c : {C{50, 1, 0}, C{250, 2, 1}, C{450, 3, 2}}) {
        SCOPED_TRACE(c.gnns);
        foe().gnns = c.gnns;
        int most = 0;
        for (int i = 0; i < 100; ++i) {
            Volley v = fire(51);
            most = std::max(most, static_cast<int>(v.bullets.size()));
            for (ob_bu2* b : v.bullets) EXPECT_EQ(b->bounce_times, c.bounces);
            clear();
        }
        EXPECT_EQ(most, c.most);
    }
}

TEST_F(EnemyPatterns, GunFiftyTwoTakesTheMapsGun) {
    struct C { double map; int bullets; double kind; double style; };
    const C cases[] = {{1, 1, 0, 3}, {3, 1, 6, 2}, {4, 1, 5, 2}, {8, 1, 0, 5}, {9, 1, 52, 3}};
    for (const C& c : cases) {
        SCOPED_TRACE(c.map);
        global.GAME_MAP = c.map;
        Volley v = fire(52);
        ASSERT_EQ(static_cast<int>(v.bullets.size()), c.bullets);
        EXPECT_EQ(v.bullets[0]->type, c.kind);
        EXPECT_EQ(v.bullets[0]->sprite_index, s_qq_type(c.style));
        clear();
    }
    global.GAME_MAP = 6;
    foe().boss_hard = 3;
    EXPECT_EQ(fire(52).bullets.size(), 5u);
    clear();
    // Map 0: a burst whose clock is set, not added to.
    global.GAME_MAP = 0;
    foe().boss_hard = 5;
    // The clock starts at 7 so that setting and adding differ: adding would give 26 instead of 19.
    // fire_e is called directly because fire() would zero the clock.
    foe().gtime = 7;
    fire_e(foe(), 52);
    EXPECT_EQ(foe().gtime, 19);
    global.GAME_MAP = 10;
    // Map 10 picks a kind at random; this is the list it may pick from, and not every one has to
    // turn up.
    const std::set<double> kinds{1, 3, 4, 5, 6, 7, 8, 10};
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(kinds.count(fire(52).bullets.at(0)->type));
        clear();
    }
}

TEST_F(EnemyPatterns, GunFiftyFourSpeedsUpWithTheFightButNeverPastForty) {
    foe().p_btime = 100000;
    double last = 0;
    for (int i = 0; i < 50; ++i) {
        last = fire(54).bullets.at(0)->rsp;
        EXPECT_LE(last, 40);
        clear();
    }
    // The loop alone would accept any slower shot; this shows that the limit is really reached.
    EXPECT_EQ(last, 40);
}

TEST_F(EnemyPatterns, TheChargeBuildsToSixHundredAndAnEmptyBossCannotCharge) {
    foe().gunid = 37;
    for (int i = 1; i <= 12; ++i) {
        Volley v = fire(37);
        EXPECT_TRUE(v.bullets.empty());
        // Each pull adds 60, so the tenth reaches 600 and the last two must leave it there. No
        // frame is stepped between pulls, so the charge is not released meanwhile.
        EXPECT_EQ(foe().max_xuli, std::min(60.0 * i, 600.0));
    }
    // Emptied again so that a refused charge shows as 0 and not as the 600 from the loop.
    foe().max_xuli = 0;
    foe().boss = 2;
    foe().gunnum = 0;
    Volley v = fire(37);
    EXPECT_EQ(foe().max_xuli, 0);
    EXPECT_GT(v.shells, 0) << "the fire frame still runs";
    EXPECT_EQ(foe().gunid, 1) << "and drops the empty gun";
}

TEST_F(EnemyPatterns, TheLaserPlacesAMarkerOnTheHeroAndNoBullet) {
    foe().gunid = 53;
    Volley v = fire(53);
    EXPECT_TRUE(v.bullets.empty());
    EXPECT_EQ(v.shells, 0);
    ef_circle* m = g().first<ef_circle>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->type, 36);
    EXPECT_EQ(m->x, hero_->x);
    EXPECT_EQ(m->get_field("myid").num(), foe().id());
    EXPECT_EQ(m->get_field("atime").num(), foe().laser_sp);
    // Having no bullet to hand back, the laser returns the opponent itself rather than null.
    EXPECT_EQ(fire_e(foe(), 53), &foe());

    // The two pulls above left markers; they have to go before the last check can show that a pull
    // without a hero adds none.
    eng::with<ef_circle>([](ef_circle& c) { eng::instance_destroy(c); });
    eng::instance_destroy(*hero_);
    fire(53);
    EXPECT_FALSE(g().exists<ef_circle>());
}

TEST_F(EnemyPatterns, TheKillerStartsBulletTimeAndARegularEnemyThrowsItsGun) {
    foe().gunid = 56;
    Volley v = fire(56);
    ASSERT_EQ(v.bullets.size(), 1u);
    ob_bu2* k = v.bullets[0];
    EXPECT_EQ(k->type, 56);
    EXPECT_EQ(k->kill, 1);
    EXPECT_EQ(k->sp_cc_flag, 2);
    EXPECT_EQ(k->rsp, 30);
    // The hero keeps the id of the killer bullet, not a pointer to it.
    EXPECT_EQ(hero_->sp_bullet, k->id());
    EXPECT_EQ(hero_->supertime, 60);
    EXPECT_DOUBLE_EQ(global.GAME_SPEED, 0.1);
    EXPECT_EQ(foe().gunid, 1);
}

// The orb comes only on some pulls, so the loop runs until one does, at most 60 times. The result
// is checked on every pull, including the one that brings the orb.
TEST_F(EnemyPatterns, GunThirtyOneReturnsItsBulletAlsoWhenTheOrbComes) {
    bool orb = false;
    for (int i = 0; i < 60 && !orb; ++i) {
        const int before = g().count<o_jj>();
        eng::Instance* r = fire_e(foe(), 31);
        EXPECT_NE(dynamic_cast<ob_bu2*>(r), nullptr);
        orb = g().count<o_jj>() > before;
    }
    EXPECT_TRUE(orb);
}

TEST_F(EnemyPatterns, ChainedBulletsLinkBackToTheOneBefore) {
    ob_bu2* a = fire(43).bullets.at(0);
    ob_bu2* b = fire(43).bullets.at(0);
    // The first bullet must still be in the air, so nothing is cleared between the two pulls. The
    // opponent's line field then moves on to the newest bullet, ready for the next link.
    EXPECT_EQ(b->line, a->id());
    EXPECT_EQ(foe().get_field("line").num(), b->id());
}

TEST_F(EnemyPatterns, BurstsComeOutShotByShotInTheEndStep) {
    // Each shot takes one extra count off the clock: 4 frames apart for N 5, 2 for N 3.
    EXPECT_EQ(burst(6, 30), (std::vector<int>{5, 9, 13}));
    // The trigger leaves 300 on the clock and each shot uses up five: 60 shots, the last well
    // inside the 300 frames.
    EXPECT_EQ(burst(46, 300).size(), 60u);
    std::set<std::size_t> sizes23;
    for (int i = 0; i < 60; ++i) {
        // The rolled clock of 3, 6, 9, 12 or 15 gives one shot for every three counts, hence one
        // to five shots.
        const std::vector<int> at = burst(23, 20);
        sizes23.insert(at.size());
        for (std::size_t k = 1; k < at.size(); ++k) EXPECT_EQ(at[k] - at[k - 1], 2);
    }
    EXPECT_EQ(sizes23, (std::set<std::size_t>{1, 2, 3, 4, 5}));
    global.GAME_MAP = 0;
    const std::size_t by_difficulty[] = {2, 3, 4, 4, 5};
    for (int d = 1; d <= 5; ++d) {
        foe().boss_hard = d;
        EXPECT_EQ(burst(52, 30).size(), by_difficulty[d - 1]) << "difficulty " << d;
    }
}

TEST_F(EnemyPatterns, TheChargeIsReleasedAsOneBigShot) {
    foe().gunid = 37;
    // The single pull inside burst() then charges from empty. The 80 frames run well past the
    // release, so a second shot would show up.
    foe().max_xuli = 0;
    const std::vector<int> at = burst(37, 80);
    // The test pulls the trigger between frames, so frame 48 here is 47 frames after a pull
    // made inside a frame's Step.
    EXPECT_EQ(at, (std::vector<int>{48}));
    EXPECT_EQ(foe().max_xuli, 0);
}
