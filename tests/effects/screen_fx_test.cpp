// Screen effects: the shake, the edge bursts and their lasting aim, the theatre curtain's
// beats, the heart cut-in in the pause, the end-of-run photo, hue copies, the frame-rate
// guards against an injected frame rate, and the footstep puffs per map.
#include <gtest/gtest.h>

#include <cmath>

#include "core/global.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sprite.h"
#include "engine/util/clock.h"
#include "fx_fixture.h"
#include "objects/ef_ani.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"

using namespace game;

namespace {

class ScreenFx : public fxtest::FxTest {
protected:
    // The injected frame rate is shared state that would outlast the test, so it goes back to 60
    // before the base class takes the game down.
    void TearDown() override {
        eng::set_fake_fps(60);
        FxTest::TearDown();
    }
};

TEST_F(ScreenFx, AShakeIsNeitherLengthenedNorRestarted) {
    sys_ALL* app = h->first<sys_ALL>();
    // A view at y 40 with an offset of 15 must be kept as 40 - 15 = 25, a value that differs from
    // both inputs.
    eng::view_set(0, 40, 720, 1280);
    global.dpi_fix_y = 15;
    ui_shake(20);
    EXPECT_EQ(app->alarms[1], 20);
    EXPECT_EQ(app->get_field("re_view_x").num(), 0);
    EXPECT_EQ(app->get_field("re_view_y").num(), 25) << "kept without the tall-screen offset";
    h->step(5);
    // Read after five steps, so that a restart at 20 would show as clearly as an extension to 60.
    const double left = app->alarms[1];
    ui_shake(60);
    EXPECT_EQ(app->alarms[1], left);
    eng::view_set(0, 0, 720, 1280);
}

TEST_F(ScreenFx, BulletGuardFollowsTheFrameRateBands) {
    struct Case {
        double fps;
        int bullets;
        double answer;
    };
    // Pairs on either side of each limit: below 30 fps more than 200 bullets trip the guard, and
    // the slower samples trip above 150, 100 and 60. At 30 fps even 1000 do not.
    const Case cases[] = {{29, 201, 1}, {29, 200, 0}, {30, 1000, 0}, {19, 151, 1}, {19, 150, 0},
                          {9, 101, 1},  {9, 100, 0},  {4, 61, 1},    {4, 60, 0}};
    // Bullets carry over between cases and only the difference is made or removed: going from 1000
    // to 151 destroys 849. No step runs in between, so the tally stays equal to the number alive.
    int made = 0;
    for (const Case& c : cases) {
        while (made < c.bullets) {
            eng::instance_create<o_bu>(-500, -500);
            ++made;
        }
        while (made > c.bullets) {
            eng::instance_destroy(*h->first<o_bu>());
            --made;
        }
        eng::set_fake_fps(c.fps);
        EXPECT_EQ(keep_fps_clear_bu(), c.answer) << c.fps << " fps, " << c.bullets << " bullets";
    }
}

TEST_F(ScreenFx, SummonGuardThinsOnlyACrowdOnASlowFrame) {
    // Exactly 200 is still no crowd, so the full request of 8 comes back even at 3 fps. The one
    // summon added later crosses the limit.
    for (int i = 0; i < 200; ++i) eng::instance_create<o_jj>(0, 0);
    for (double f : {60.0, 25.0, 3.0}) {
        eng::set_fake_fps(f);
        EXPECT_EQ(keep_fps_clear_ojj(8), 8) << "200 summons at " << f << " fps";
    }
    eng::instance_create<o_jj>(0, 0);
    eng::set_fake_fps(3);
    EXPECT_EQ(keep_fps_clear_ojj(8), 0);
    eng::set_fake_fps(60);
    EXPECT_EQ(keep_fps_clear_ojj(8), 8);
    // Between the extremes only the bounds are pinned: over 50 calls the answer must be a whole
    // number from 0 to 8.
    eng::set_fake_fps(12);
    for (int i = 0; i < 50; ++i) {
        const double n = keep_fps_clear_ojj(8);
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 8);
        EXPECT_EQ(n, std::floor(n));
    }
}

TEST_F(ScreenFx, EdgeBurstsAimTheSharedKindUntilTheNextCall) {
    const ParticleHandles& p = parts();
    ui_hit_ef(0);
    EXPECT_EQ(eng::part_particles_count(p._p_ui), 15);
    EXPECT_EQ(h->count<ef_ani>(), 1);
    // Any later burst of that kind flies up-left, the way the right edge aimed it.
    const int sys = eng::part_system_create();
    // Created directly in a separate system, without the edge call, so the direction can only come
    // from what that call left in the shared kind.
    eng::part_particles_create(sys, 0, 0, p._p_ui_hit_star, 40);
    eng::part_system_update(sys);
    for (const eng::PartView& v : eng::part_particles_view(sys)) EXPECT_LT(v.x, 0);
    eng::part_system_destroy(sys);
    // Without this the second count would include the 15 from the first burst.
    eng::part_particles_clear(p._p_ui);
    ui_hit_ef(3);
    EXPECT_EQ(eng::part_particles_count(p._p_ui), 10);
    // The first step of the game in this test, so the sprites of both bursts still have their
    // whole fade ahead of them.
    h->step(20);
    EXPECT_EQ(h->count<ef_ani>(), 0) << "the hit sprite fades in 20 steps";
}

TEST_F(ScreenFx, TheCurtainShakesOnItsFourteenthStepAndIsGoneAfterItsFiftyFourth) {
    sys_ALL* app = h->first<sys_ALL>();
    eng::instance_create<ef_down_change>(0, 0);
    h->step(13);
    EXPECT_LT(app->alarms[1], 0);
    h->step();
    EXPECT_GT(app->alarms[1], 0);
    // 13 + 1 + 39 = 53 steps, the last on which the curtain still exists; the next one removes it.
    h->step(39);
    EXPECT_EQ(h->count<ef_down_change>(), 1);
    h->step();
    EXPECT_EQ(h->count<ef_down_change>(), 0);
}

TEST_F(ScreenFx, TheHeartCutInWaitsOutThePause) {
    ef_heart* heart = eng::instance_create<ef_heart>(100, 145);
    // Lets the heart get under way first, so the values held through the pause are taken in
    // mid-course.
    h->step(10);
    const double x = heart->x, s = heart->image_xscale;
    global.GAME_SPEED = 0;
    h->step(30);
    EXPECT_EQ(heart->x, x);
    EXPECT_EQ(heart->image_xscale, s);
    global.GAME_SPEED = 1;
    EXPECT_TRUE(h->step_until([&] { return h->count<ef_heart>() == 0; }, 400));
    EXPECT_GE(h->count<ef_flash>(), 0);
}

TEST_F(ScreenFx, APhotoWithoutAnOpponentStarts300PxAboveTheHero) {
    game::system& s = start_run(0);
    struct player : eng::Object<player> {};
    // This hero has no behaviour of its own and stays at y 1000, which puts the photo's top at
    // 1000 - 300 = 700.
    eng::instance_create<player>(150, 1000);
    // A flash must be alive beforehand, or the zero count after the photo would prove nothing.
    c_ef_flash(eng::c_white, 0.1);
    h->step();
    std::string line;
    // Each message replaces the last, so the text checked is the final one. The sink holds a
    // reference to a local string and has to be removed before that string goes out of scope.
    set_diagnostic_sink([&](const std::string& l) { line = l; });
    create_photo();
    EXPECT_EQ(h->count<ef_flash>(), 0) << "flashes go before the capture";
    // The photo is read as the frame is drawn.
    eng::view_set(0, 0, 720, 1280);
    h->step();
    set_diagnostic_sink(nullptr);
    EXPECT_NE(line.find("top 700"), std::string::npos) << line;
    // The scale brings a width of 660 to 600, so it is about 0.909.
    EXPECT_NEAR(s.pic_sx * 660 * 1, 600, 1e-9);
}

TEST_F(ScreenFx, AHueCopyOfTurnZeroIsUnchanged) {
    const int src = sprite_of("spr_coin");
    const int copy = create_sprite_hue(src, 0);
    ASSERT_GE(copy, 0);
    const eng::Sprite* a = eng::sprites().get(src);
    const eng::Sprite* b = eng::sprites().get(copy);
    EXPECT_EQ(b->info.xorigin, a->info.xorigin);
    EXPECT_EQ(b->frames.size(), 1u);
    EXPECT_EQ(b->frames[0].px, a->frames[0].px);
    const int turned = create_sprite_hue(src, 0.5);
    EXPECT_NE(eng::sprites().get(turned)->frames[0].px, a->frames[0].px);
    // An unknown source yields -1 and no new sprite handle.
    EXPECT_EQ(create_sprite_hue(-7, 0.5), -1);
    // Each copy is a sprite in its own right, so the test deletes both itself.
    eng::sprite_delete(copy);
    eng::sprite_delete(turned);
}

TEST_F(ScreenFx, FootstepsPuffByMapAndMapFiveRingsOnce) {
    const ParticleHandles& p = parts();
    obj_ef* feet = c_ef(150, 1000, 0);
    struct Case {
        double map;
        int rings, particles;
    };
    for (const Case c : {Case{2, 0, 6}, Case{5, 1, 0}, Case{8, 0, 6}}) {
        // Rings and particles from the previous map are cleared, since the counts below are per
        // case.
        eng::world().destroy_all<ef_circle>();
        eng::part_particles_clear(p._p_OBJ);
        global.GAME_MAP = c.map;
        // The same request for 6 gives six particles on maps 2 and 8, but a single ring and no
        // particles on map 5.
        step_ef(*feet, 6);
        EXPECT_EQ(h->count<ef_circle>(), c.rings) << "map " << c.map;
        EXPECT_EQ(eng::part_particles_count(p._p_OBJ), c.particles) << "map " << c.map;
    }
}

TEST_F(ScreenFx, LockRingsFollowTheirLordAndCloseWhenTold) {
    obj_ef* lord = c_ef(300, 400, -10);
    c_ef_weak(*lord, -100, 0.3);
    // Two steps more than the growth takes: ten steps of 0.3 give 3, and a ring that kept growing
    // would stand at 3.6.
    h->step(12);
    ef_ani* ring = h->first<ef_ani>();
    ASSERT_NE(ring, nullptr);
    EXPECT_NEAR(ring->image_xscale, 3, 1e-9) << "ten steps of growth";
    // The lord's y of 400 plus the offset of -100.
    EXPECT_EQ(ring->y, 300);
    off_ef_weak();
    // Closing is gradual, so the ring gets up to 30 steps to disappear.
    EXPECT_TRUE(h->step_until([&] { return h->count<ef_ani>() == 0; }, 30));
}

}  // namespace
