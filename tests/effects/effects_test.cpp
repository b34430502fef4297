// The effect objects and their creators: the density caps and thinning, the flash re-arm,
// lives and game-speed rules of glows, rings, flames, droplets and the generic effect.
#include <gtest/gtest.h>

#include <cmath>

#include "core/global.h"
#include "effects/casings.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "fx_fixture.h"
#include "guns/fire.h"
#include "objects/ef_circle.h"

using namespace game;

namespace {

// Builds effects through their creators in a headless world, then checks either what the call
// itself changed or what a number of harness steps did to alpha, position and instance count.
// Fields such as type, alpha or ef_flag are often set by hand between creation and the first step,
// so a test does not hang on the creator's defaults. Two globals steer the results: GAME_SPEED
// slows or stops the fading, and gy carries effects along with the scrolling floors. The fixture
// rebuilds both, with a new world, before each test.
double fx_dist(const eng::Instance* a, const eng::Instance* b) { return std::hypot(a->x - b->x, a->y - b->y); }

class Effects : public fxtest::FxTest {
protected:
    // Steps until no instance of T is left; the steps it took, or -1 past `most`.
    template <class T>
    int life_of(int most = 400) {
        // Steps before it counts, so an effect that ends in its first step has a life of 1. It
        // waits for the whole type to vanish: a leftover instance from earlier would lengthen the
        // result.
        for (int s = 1; s <= most; ++s) {
            h->step();
            if (h->count<T>() == 0) return s;
        }
        return -1;
    }
};

TEST_F(Effects, GlowsOfSmallScaleAreRefusedOnlyAboveThirty) {
    struct Case {
        int present;
        double scale;
        bool made;
    };
    for (const Case c : {Case{31, 0.4, false}, Case{31, 0.5, true}, Case{30, 0.4, true}, Case{30, 0.5, true}}) {
        eng::world().destroy_all<ef_glow>();
        for (int i = 0; i < c.present; ++i) c_ef_glow(10, 10, 1, eng::c_white);
        EXPECT_EQ(c_ef_glow(10, 10, c.scale, eng::c_white) != nullptr, c.made)
            << c.present << " glows, scale " << c.scale;
    }
}

// The 51st flame finds exactly 50 and is made; the 52nd finds 51 and gets null, even at scale 3.
TEST_F(Effects, FlamesAreRefusedAboveFiftyWhateverTheScale) {
    for (int i = 0; i < 50; ++i) ASSERT_NE(c_ef_fire(0, 0, 0.1, 0), nullptr);
    EXPECT_NE(c_ef_fire(0, 0, 3, 0), nullptr) << "exactly 50 present";
    EXPECT_EQ(c_ef_fire(0, 0, 3, 0), nullptr);
}

TEST_F(Effects, HitGlowsThinDropletsNotGlows) {
    for (int i = 0; i < 60; ++i) c_ef_glow(0, 0, 1, eng::c_white);
    std::vector<obj_point*> drops;
    for (int i = 0; i < 10; ++i) drops.push_back(c_ef_blood(0, 0, 0.2, 1, 90, eng::c_red));
    // Alphas are recorded once all ten droplets exist, so the 0.1 lost afterwards can come only
    // from the hit. The hit's own glow makes the count 61, which shows that the 60 earlier ones
    // did not block it.
    std::vector<double> before;
    for (obj_point* d : drops) before.push_back(d->image_alpha);
    ASSERT_NE(c_ef_hit(0, 0, 0.5, eng::c_white), nullptr);
    EXPECT_EQ(h->count<ef_glow>(), 61);
    for (std::size_t i = 0; i < drops.size(); ++i) EXPECT_NEAR(drops[i]->image_alpha, before[i] - 0.1, 1e-9);
}

TEST_F(Effects, DropletsThinEachOtherAboveAHundredAndFlickerInACrowd) {
    for (int i = 0; i < 49; ++i) c_ef_blood(0, 0, 0.2, 1, 90, eng::c_red);
    obj_point* fiftieth = c_ef_blood(0, 0, 0.2, 1, 90, eng::c_red);
    EXPECT_GE(fiftieth->image_alpha, 5) << "with 49 others it lives at full strength";
    obj_point* crowded = c_ef_blood(0, 0, 0.2, 1, 90, eng::c_red);
    EXPECT_LT(crowded->image_alpha, 1) << "with 50 others it only flickers";
    while (h->count<obj_point>() <= 100) c_ef_blood(0, 0, 0.2, 1, 90, eng::c_red);
    // Read once 101 droplets exist. The next one made finds more than 100 and takes 0.1 from this
    // one, with no step in between to fade it.
    const double a = fiftieth->image_alpha;
    c_ef_blood(0, 0, 0.2, 1, 90, eng::c_red);
    EXPECT_NEAR(fiftieth->image_alpha, a - 0.1, 1e-9);
}

TEST_F(Effects, RingsThinOnlyPlainRingsAboveAHundred) {
    std::vector<ef_circle*> rings;
    for (int i = 0; i < 101; ++i) rings.push_back(static_cast<ef_circle*>(c_ef_circle(0, 0, 0.1, eng::c_white)));
    // Marked after 101 creations, of which the last found 100 rings and thinned nothing. The 102nd
    // finds 101 and thins: the ring of type 2 keeps 1 while its plain neighbour drops to 0.9.
    rings[0]->type = 2;
    c_ef_circle(0, 0, 0.1, eng::c_white);
    EXPECT_DOUBLE_EQ(rings[0]->image_alpha, 1);
    EXPECT_NEAR(rings[1]->image_alpha, 0.9, 1e-9);
}

TEST_F(Effects, AFlashOfARectangleColourReArmsThatFlash) {
    ef_flash* rect = c_ef_flash(eng::c_red, 1);
    rect->type = 0;
    // Gives the flash time to fade, so an alpha of exactly 1 afterwards shows that the second call
    // armed it anew.
    h->step(3);
    ef_flash* again = c_ef_flash(eng::c_red, 5);
    EXPECT_EQ(again, rect);
    EXPECT_EQ(again->image_alpha, 1);
    EXPECT_EQ(again->time, 5);
    EXPECT_EQ(h->count<ef_flash>(), 1);
    // Sprite flashes are never re-armed.
    ef_flash* a = c_ef_flash(eng::c_white, 1);
    ef_flash* b = c_ef_flash(eng::c_white, 1);
    EXPECT_NE(a, b);
}

// At normal speed a flash loses 0.1 times its rate a step: rate 0.2 takes 1 / 0.02 = 50 steps, and
// rate 30 is gone in the first. With true_time set, speed 0.1 still gives 10 steps; without it,
// speed 0 stops the fade and life_of runs out at 100 with -1.
TEST_F(Effects, FlashLivesFollowTheirRateAndTheGameSpeed) {
    struct Case {
        double rate, speed, true_time;
        int life;   // -1: never fades
    };
    for (const Case c : {Case{1, 1, 0, 10}, Case{0.2, 1, 0, 50}, Case{30, 1, 0, 1}, Case{1, 0.1, 1, 10},
                         Case{1, 0, 0, -1}}) {
        eng::world().destroy_all<ef_flash>();
        global.GAME_SPEED = c.speed;
        ef_flash* f = c_ef_flash(eng::c_white, c.rate);
        f->true_time = c.true_time;
        EXPECT_EQ(life_of<ef_flash>(100), c.life) << "rate " << c.rate << " speed " << c.speed;
    }
}

TEST_F(Effects, FlashStrengthFollowsTheSetting) {
    // The renderer records the alpha of the rectangle.
    for (double sp : {0.0, 1.0}) {
        eng::world().destroy_all<ef_flash>();
        // So slow a rate leaves alpha close to 1 after the single step, well over the 0.5 looked
        // for below. A missing rectangle then comes from sp_flag and not from fading.
        ef_flash* f = c_ef_flash(eng::c_white, 0.01);
        f->type = 0;
        f->flash_ef = 0;
        f->sp_flag = sp;
        h->step();
        bool drew = false;
        for (const eng::DrawCall& d : h->drawn())
            if (d.kind == eng::DrawKind::rectangle && d.colour == eng::c_white && d.alpha > 0.5) drew = true;
        EXPECT_EQ(drew, sp == 1) << "sp_flag " << sp;
    }
}

TEST_F(Effects, ARectangleFlashStillCoversAViewMoved100pxDown) {
    ef_flash* f = c_ef_flash(eng::c_white, 1);
    // Checked without a step, so the height has to be set during creation.
    EXPECT_DOUBLE_EQ(f->flash_h, global.GHV + 100 + eng::view_get().y);
}

TEST_F(Effects, GlowsRingsAndFlamesLiveTheirStepsAndStandStillInThePause) {
    c_ef_glow(100, 100, 1, eng::c_white);
    EXPECT_EQ(life_of<ef_glow>(), 4);
    c_ef_blured(100, 100, 0.1, eng::c_white);
    EXPECT_EQ(life_of<ef_blured>(), 10);
    c_ef_fire(100, 100, 1, 0);
    EXPECT_EQ(life_of<ef_fire>(), 2);
    global.GAME_SPEED = 0;
    ef_glow* g = c_ef_glow(100, 100, 1, eng::c_white);
    // Thirty steps are far more than the 4 a glow lives at normal speed, yet its alpha must not
    // move at all.
    h->step(30);
    EXPECT_EQ(g->image_alpha, 1);
}

TEST_F(Effects, AClosingRingRidesOnItsInstanceAndBrightensAsItCloses) {
    obj_ef* carrier = c_ef(200, 300, 0);
    ef_blured* r = c_ef_blured(0, 0, 1, eng::c_white);
    r->type = 1;
    // The ring follows by instance id. It was made at 0, 0, so standing at 200, 300 after one step
    // proves the link.
    r->myid = carrier->id();
    r->image_xscale = r->image_yscale = 1;
    r->image_alpha = 0;
    h->step();
    EXPECT_DOUBLE_EQ(r->x, 200);
    EXPECT_DOUBLE_EQ(r->y, 300);
    EXPECT_NEAR(r->image_alpha, 0.1, 1e-9);
    // The step above already used one of the ten, raising alpha from 0 to 0.1, so nine remain.
    EXPECT_EQ(life_of<ef_blured>(), 9) << "1 / spp steps in all";
}

TEST_F(Effects, WorldEffectsStayOnTheirStairWhileTheFloorsScroll) {
    ef_glow* g = c_ef_glow(100, 500, 1, eng::c_white);
    g->asp = 0.01;
    // The scroll is noticed in the next step as a change of gy: 500 + 60 = 560.
    global.gy += 60;
    h->step();
    EXPECT_DOUBLE_EQ(g->y, 560);
}

TEST_F(Effects, ADropletIsThrownUpForElevenStepsThenFalls) {
    obj_point* d = c_ef_blood(100, 500, 0.2, 0, 0, eng::c_red);
    d->gsp = -10;
    double last = d->y;
    for (int s = 1; s <= 12; ++s) {
        h->step();
        // y grows downward, so a smaller y is higher. Comparing with the previous step demands a
        // rise in each of steps 1 to 11, not just overall.
        if (s <= 11) {
            EXPECT_LT(d->y, last) << "step " << s;
        } else {
            EXPECT_GT(d->y, last);
        }
        last = d->y;
    }
}

TEST_F(Effects, AHomingDropletHoldsItsAlphaOnTargetAndFadesWhenTheTargetGoes) {
    obj_ef* target = c_ef(600, 200, 0);
    obj_point* d = c_ef_blood(100, 900, 0.2, 2, 90, eng::c_white);
    d->tid = target->id();
    d->tx = 100;
    d->ty = 100;
    // Makes the alarm run out at once, so that homing is on (auto_ is 1) within the three steps
    // below.
    d->alarms[1] = 1;
    h->step(3);
    EXPECT_EQ(d->auto_, 1);
    EXPECT_DOUBLE_EQ(d->image_alpha, 1);
    const double before = fx_dist(d, target);
    h->step();
    EXPECT_LT(fx_dist(d, target), before);
    // The droplet holds the target's id, which now finds nothing; it falls back on the point tx,
    // ty and its alpha starts to drop.
    eng::instance_destroy(*target);
    h->step();
    EXPECT_LT(d->image_alpha, 1) << "turns to the point and fades again";
}

TEST_F(Effects, GenericEffectWithALifeFadesInThenTurnsToItsFadeOut) {
    obj_ef* e = c_ef(0, 0, 0);
    e->life = 30;
    e->image_alpha = 0;
    e->ef_flag.set(2, 1);
    // With life 30 the fade-in flag (2) still rules after 31 steps. The 32nd clears it and sets
    // the fade-out flag (3), which takes 0.1 of alpha a step from then on.
    h->step(31);
    EXPECT_EQ(e->ef_flag.num(3), 0);
    h->step();
    EXPECT_EQ(e->ef_flag.num(3), 1) << "the 32nd step turns it";
    EXPECT_EQ(e->ef_flag.num(2), 0);
    const double a = e->image_alpha;
    h->step();
    EXPECT_NEAR(e->image_alpha, a - 0.1, 1e-9);
}

TEST_F(Effects, GenericEffectEndsByWhicheverOfShrinkAndFadeRunsOutFirst) {
    obj_ef* shrink_first = c_ef(0, 0, 0);
    shrink_first->ef_flag.set(1, 5);   // 0.5 scale a step: gone on the 2nd
    shrink_first->ef_flag.set(3, 1);
    EXPECT_EQ(life_of<obj_ef>(), 2);
    obj_ef* fade_first = c_ef(0, 0, 0);
    // By the same scale this shrinks 0.01 a step and would need 100 steps, so the fade of 0.1 a
    // step ends the effect first, on the 10th.
    fade_first->ef_flag.set(1, 0.1);
    fade_first->ef_flag.set(3, 1);
    EXPECT_EQ(life_of<obj_ef>(), 10);
}

TEST_F(Effects, AThrownGunGoesToTheCallersSide) {
    struct Case {
        double caller_x;
        double dir, xsign;
    };
    // The side turns just past x 360, the middle of the 720 px screen: 360 itself still gives dir
    // 2 unmirrored, 361 gives dir 1 and a negative x scale. The size 0.5 and the spin are the same
    // either way.
    for (const Case c : {Case{360, 2, 1}, Case{361, 1, -1}, Case{100, 2, 1}}) {
        obj_ef* caller = c_ef(c.caller_x, 500, 0);
        auto* q = c_ef_qq(*caller, 100, 100, 45, 0.5, -1);
        EXPECT_EQ(q->dir, c.dir) << c.caller_x;
        EXPECT_EQ(q->image_xscale, 0.5 * c.xsign);
        EXPECT_EQ(q->rvsp, -26);
    }
}

}  // namespace
