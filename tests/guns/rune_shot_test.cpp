// Runes and special hit effects in a real run, on the staircase, kept for a look.
#include <cmath>
#include <string>

#include "effects/gain_fx.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/util/numtext.h"
#include "engine/world/motion.h"
#include "guns/hit_kinds.h"
#include "guns/o_rune.h"
#include "objects/o_bu.h"
#include "objects/obj_heart.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class RuneShot : public RunTest {};

TEST_F(RuneShot, TheOutfitsRunesCircleTheHeroAndTheNextOpponent) {
    start_duel(0);
    player& p = *hero();
    set_v2s(2, 1e6);
    p.head_id = 33;
    p.body_id = 33;
    ASSERT_TRUE(g().step_until([&] { return p.pp == 1; }, 600)) << "the hero walks in";
    // Runes come from the hero's own steps rather than from wearing the pieces, so a few steps
    // must pass before the lookup.
    g().step(3);
    // The head piece brings rune 0, the full set rune 1.
    o_rune* mine[2] = {nullptr, nullptr};
    // The type is tested before the cast, so only 0 or 1 can index the two-element array. Matching
    // myid keeps out runes that circle the opponent.
    g().world().with<o_rune>([&](o_rune& r) {
        if (r.myid == p.id() && (r.type == 0 || r.type == 1)) mine[static_cast<int>(r.type)] = &r;
    });
    ASSERT_NE(mine[0], nullptr) << "the hero's step makes its head rune";
    ASSERT_NE(mine[1], nullptr) << "and the full set's rune";

    // The next opponent brings its reward rune.
    const double first = eng::first<enemy>()->id();
    eng::first<enemy>()->hp = 0;
    // The old opponent can still be the first one found while it dies, so the wait needs a
    // different id as well as pp 1. The lambda also copes with moments when no enemy exists.
    ASSERT_TRUE(g().step_until([&] {
        enemy* e = eng::first<enemy>();
        return e && e->id() != first && e->pp == 1;
    }, 2000));
    enemy& e = *eng::first<enemy>();
    e.hp = e.hpmax = 1e9;
    // The body piece brings the opponent a rune of kind 2, the full set one of kind 3.
    o_rune* theirs = nullptr;
    int kinds = 0;
    // Each kind counts in its own decimal digit: type 2 adds 1, type 3 adds 10, anything else adds
    // 100. One of each gives 11, while two of type 2 alone would give 2 and a stray hero rune type
    // would push the sum past 100.
    g().world().with<o_rune>([&](o_rune& r) {
        if (r.myid != e.id()) return;
        if (r.type == 2) theirs = &r;
        kinds += r.type == 2 ? 1 : r.type == 3 ? 10 : 100;
    });
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(kinds, 11) << "one of each kind";
    g().step(40);
    EXPECT_EQ(theirs->pp, 1);
    EXPECT_NEAR(std::hypot(theirs->x - e.x, theirs->y - (e.y + e.digy)), 110, 1);
    int hero_runes = 0;
    g().world().with<o_rune>([&](o_rune& r) { hero_runes += r.myid == p.id(); });
    EXPECT_EQ(hero_runes, 2) << "one rune per slot, through the walk to the next stair";
    eng::Image img = g().shot_frame();
    ASSERT_GT(img.w, 0);
    EXPECT_TRUE(eng::image_save_png(img, shot_path("runes_duel.png")));
}

TEST_F(RuneShot, TheHerosShotFliesIntoAnOpponentsRuneAndCollectsItsReward) {
    start_duel(0);
    player& p = *hero();
    set_v2s(2, 1e6);
    ASSERT_TRUE(g().step_until([&] { return p.pp == 1; }, 600));
    enemy& e = *eng::first<enemy>();
    e.hp = e.hpmax = 1e9;
    const double D = get_v2s(9);
    const struct {
        const char* name;
        double face;
        double slot;   // the run value the reward raises
        double gain;   // for a rune of strength 3
        bool token_shows_it;
    } cases[] = {{"coins", 2, 5, 15, false}, {"attack", 0, 3, 3 * 2 * D, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        o_rune* r = g().world().create<o_rune>(e.x, e.y);
        r->type = 2;
        r->myid = e.id();
        r->num = 3;
        r->image_index = c.face;
        // Growing takes five steps, and a bullet can only use up a rune that has reached pp 1.
        g().step(6);
        ASSERT_EQ(r->pp, 1);
        const double before = get_v2s(c.slot);
        // Aimed where the rune will be two steps on (it circles 3 degrees a step).
        const double a = 2 * 180 + e.anitime3 * 60 + 2 * 3;
        // The angle is type x 180 plus the owner's clock x 60 plus two steps of travel. With
        // anitime3 at 1 that is 360 + 60 + 6 = 426, or 66 degrees. The sine is subtracted because
        // y grows downwards.
        const double tx = e.x + eng::dcos(a) * 110, ty = e.y + e.digy - eng::dsin(a) * 110;
        // The bullet starts 40 to the left of the meeting point and flies right at the same
        // height, so only its timing decides the hit.
        o_bu* b = fire_bu(&p, tx - 40 * eng::dcos(0), ty);
        b->myid = p.id();
        b->direction = 0;
        // The id is kept because the bullet should be gone after the hit, and looking it up by id
        // avoids touching a destroyed object.
        const double shot_id = b->id();
        ASSERT_TRUE(g().step_until([&] { return r->pp != 1; }, 10)) << "the flying bullet meets the rune";
        EXPECT_EQ(get_v2s(c.slot), before + c.gain);
        EXPECT_EQ(eng::world().find(shot_id), nullptr) << "a reward rune takes the bullet";
        if (c.token_shows_it) {
            // The token flies to the hero and shows the gain there.
            ASSERT_TRUE(g().step_until([&] { return g().count<ef_to_point>() == 0; }, 120));
            g().step(3);
            EXPECT_TRUE(g().drew_text("+" + eng::num_to_text(c.gain)));
            EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("rune_attack_gain.png")));
        }
    }
}

TEST_F(RuneShot, SpecialHitSparksOnTheOpponent) {
    start_duel(0);
    set_v2s(2, 1e6);
    enemy& e = *eng::first<enemy>();
    e.hp = e.hpmax = 1e9;
    g().step(5);
    const double codes[] = {2, 21, 28, 40, 48, 56, 3, 122};
    for (int k = 0; k < 8; ++k) {
        // The eight codes form two rows of four. For k = 5 (code 56) the column is 1 and the row
        // 1, so the spark sits at x - 80 and 30 below the body centre.
        const double x = e.x - 150 + (k % 4) * 70, y = e.y + e.digy - 70 + (k / 4) * 100;
        o_bu* b = fire_bu(nullptr, x, y);
        b->direction = 20;
        hit_sp_do(e, codes[k], b);
        // The bullet only lends its place and direction to the effect, so it is removed before it
        // can fly or hit.
        eng::instance_destroy(*b);
    }
    eng::Image img = g().shot_frame();
    ASSERT_GT(img.w, 0);
    EXPECT_TRUE(eng::image_save_png(img, shot_path("hit_codes_duel.png")));
}

TEST_F(RuneShot, SlothRunesRideAWideCircleRoundTheDevil) {
    start_duel(0);
    set_v2s(2, 1e6);
    enemy& e = *eng::first<enemy>();
    e.hp = e.hpmax = 1e9;
    e.boss_skill_v.set(2, 5);
    e.boss_skill_v.set(3, 6);
    e.boss_skill_v.set(4, 2);
    // The runes start 30 steps apart, which spreads them round the circle. The first is about 150
    // steps old at the end, well short of the 320 or so after which an unshot one expires, so all
    // five should still be active.
    for (int k = 0; k < 5; ++k) {
        make_sin_rune(e);
        g().step(30);
    }
    int active = 0;
    g().world().with<o_rune2>([&](o_rune2& r) {
        active += r.pp == 1;
        EXPECT_NEAR(std::hypot(r.x - e.x, r.y - (e.y + e.digy)), 210, 1e-6);
    });
    EXPECT_EQ(active, 5);
    eng::Image img = g().shot_frame();
    ASSERT_GT(img.w, 0);
    EXPECT_TRUE(eng::image_save_png(img, shot_path("sloth_runes_duel.png")));
}

TEST_F(RuneShot, HeartsOfGun48RiseFromTheOpponentWhenTheHeroIsHurt) {
    start_duel(0);
    player& p = *hero();
    ASSERT_TRUE(g().step_until([&] { return p.pp == 1; }, 600));
    enemy& e = *eng::first<enemy>();
    e.hp = e.hpmax = 1e9;
    run()->bhp_max = 50;
    // With value 2 at 3 against a bhp_max of 50, the hero counts as hurt, which the dark hearts
    // need.
    set_v2s(2, 3);
    for (int k = 0; k < 3; ++k) {
        o_bu* b = fire_bu(&p, e.x, e.y - 20);
        b->myid = p.id();
        b->bu_evo_48_count = 1;
        b->pp = 1;
        // The collision is run directly, so the hit does not depend on how the bullet flies.
        check_col(*b);
        g().step(4);
    }
    // Three hits with one heart each would reach only 3, so 4 shows that some hit brought more
    // than one.
    EXPECT_GE(g().count<obj_heart>(), 4) << "dark hearts while hurt, blue ones for the gun";
    g().step(8);
    eng::Image img = g().shot_frame();
    ASSERT_GT(img.w, 0);
    EXPECT_TRUE(eng::image_save_png(img, shot_path("hearts_duel.png")));
}

}  // namespace
}  // namespace game::testing
