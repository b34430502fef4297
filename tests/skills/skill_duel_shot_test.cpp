// Skill objects in a real duel, kept as pictures beside the build for a look: the three
// black holes, and a handful of the layered looks around the hero and the opponent.
#include <gtest/gtest.h>

#include <string>

#include "effects/effects.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "skills/ef_blackhole.h"
#include "skills/o_anima.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// Every test stages its scene in the same order: start a duel, make the set_v2s call, create
// effect objects by hand, overwrite their fields, then step the game so they update and draw.
// Checks come after the stepping and read live objects and recorded draw calls; the frame is saved
// last. Null checks on the looked-up fighters use ASSERT, which leaves the test before the pointer
// is used. The later checks use EXPECT, so a wrong count still lets the picture be written.
class SkillDuel : public RunTest {};

TEST_F(SkillDuel, BlackHolesOfEachTypeSwirlOnTheStairs) {
    start_duel(0);
    set_v2s(2, 100000);
    const enemy* foe = g().first<enemy>();
    const player* p = hero();
    ASSERT_NE(foe, nullptr);
    ASSERT_NE(p, nullptr);
    c_blackhole(foe->x - 120, foe->y - 200, 1, 0.6, 600, eng::c_black);
    c_blackhole(p->x + 140, p->y - 260, 2, 0.5, 600, eng::make_colour_rgb(247, 115, 255));
    // Only the type 3 hole has its atk_time replaced, with a value far larger than the 40 steps
    // run below.
    c_blackhole(360, 420, 3, 0.7, 600, eng::c_white)->atk_time = 1e9;
    g().step(40);
    // An exact count: all three holes must still exist after 40 steps, and no other may have
    // appeared.
    EXPECT_EQ(g().count<ef_blackhole>(), 3);
    EXPECT_GE(g().count_calls("spr_ef_blackhole"), 3);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("skill_black_holes.png")));
}

TEST_F(SkillDuel, LayeredSkillLooksAroundTheDuel) {
    start_duel(0);
    set_v2s(2, 100000);
    const enemy* foe = g().first<enemy>();
    const player* p = hero();
    ASSERT_NE(foe, nullptr);
    ASSERT_NE(p, nullptr);
    // The cast is unchecked, so this relies on c_ef_circle handing back an ef_circle. Fields are
    // overwritten after creation, and the returned pointer lets callers adjust more before the
    // first step.
    auto make = [](double x, double y, double size, int colour, double type) {
        auto* c = static_cast<ef_circle*>(c_ef_circle(x, y, size, colour));
        c->type = type;
        c->spp = 0;
        c->image_xscale = c->image_yscale = size;
        return c;
    };
    // The blue mark on the hero, its circle halfway through the countdown.
    ef_circle* mark = make(p->x, p->y + p->digy, 0.6, eng::make_colour_rgb(51, 167, 247), 15);
    mark->sprite_index = sprite_of("spr_r_lock");
    // Four element balls over the stairs.
    for (int k = 0; k < 4; ++k) {
        // The balls sit 120 apart, at x = 180, 300, 420 and 540.
        ef_circle* ball = make(180 + 120 * k, 360, 0.5, eng::c_white, 101);
        // Slot 0 and atime both take k, so the four balls differ from one another.
        ball->sp_v.set(0, k);
        ball->atime = k;
    }
    // A closing ring around the opponent and two souls, one numbered.
    make(foe->x, foe->y + foe->digy, 1.4, eng::c_white, 31)->atime = 1;
    ef_circle* soul = make(420, 600, 0.5, eng::make_colour_rgb(51, 167, 247), 202);
    // This value is what the check for the drawn text "2" looks for.
    soul->sp_flag2 = 2;
    make(260, 640, 0.5, eng::make_colour_rgb(255, 95, 90), 202);
    // A plain decorative ring, mid-fade.
    c_ef_circle(360, 760, 2, eng::c_white);
    g().step(4);
    EXPECT_GE(g().count_calls("spr_ball"), 4);
    EXPECT_TRUE(g().drew_text("2"));
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("skill_looks.png")));
}

TEST_F(SkillDuel, ANameCardHangsOverTheDuelBeforeItSlamsHome) {
    start_duel(0);
    set_v2s(2, 100000);
    enemy* foe = g().first<enemy>();
    ASSERT_NE(foe, nullptr);
    awake_name_card(*foe, "狂暴之心");
    // A striking-free cone and a lock ring on the opponent beside it.
    ef_ani* cone = eng::instance_create<ef_ani>(foe->x, foe->y + foe->digy);
    cone->sprite_index = sprite_of("bbs_6_atk");
    cone->image_angle = 180;
    cone->image_xscale = 1.3;
    cone->image_blend = eng::make_colour_rgb(255, 27, 125);
    c_ef_weak(*foe, foe->digy, 0.1);
    g().step(20);
    EXPECT_TRUE(g().drew_text("狂暴之心"));
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("skill_name_card.png")));
}

TEST_F(SkillDuel, TheRevivalRingShowsTheRestoredLivesAsHearts) {
    start_duel(0);
    set_v2s(2, 100000);
    ef_ani* r = eng::instance_create<ef_ani>(360, 450);
    r->sprite_index = sprite_of("bbs_81_6");
    r->depth = -100;
    r->sp_time = 3;
    // Starting at -1 makes the later check for 0 meaningful: stepping has to change it.
    r->pp = -1;
    g().step(100);
    EXPECT_EQ(r->pp, 0);
    EXPECT_EQ(g().count_calls("full_heart") >= 3, true);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("skill_revival_ring.png")));
}

TEST_F(SkillDuel, EssenceTokensCircleTheirLord) {
    start_duel(0);
    set_v2s(2, 100000);
    enemy* foe = g().first<enemy>();
    ASSERT_NE(foe, nullptr);
    const int held[] = {3, 11, 27, 40, 66};
    for (int i = 0; i < 5; ++i) {
        o_anima* t = eng::instance_create<o_anima>(foe->x, foe->y);
        t->depth = foe->depth - 1;
        t->index = i;
        t->type = held[i];
        // Frames count from zero while types here start at one, so type 3 uses frame 2 and type 66
        // frame 65.
        t->image_index = held[i] - 1;
        t->myid = foe->id();
        // Five tokens share the full turn evenly: 0, 72, 144, 216 and 288 degrees.
        t->a_def = 72.0 * i;
    }
    g().step(30);
    int grown = 0;
    // The comparison adds 1 for each token whose pp has reached exactly 1, so 5 means all of them.
    eng::with<o_anima>([&](o_anima& t) { grown += t.pp == 1; });
    EXPECT_EQ(grown, 5);
    EXPECT_EQ(g().count_calls("spr_item"), 10) << "each token and its shadow";
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("skill_essence_tokens.png")));
}

}  // namespace
}  // namespace game::testing
