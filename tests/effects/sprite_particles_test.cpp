// Sprite particles: the delayed start with its sound, life and motion by the game speed,
// increments by the step whatever the speed, and the trail of stars.
#include <cmath>

#include "art/art.h"
#include "core/global.h"
#include "effects/obj_part.h"
#include "engine/world/world.h"
#include "fx_fixture.h"

using namespace game;

namespace {

class SpriteParticles : public fxtest::FxTest {};

TEST_F(SpriteParticles, ATimedCueStaysUnseenPlaysOnceAndEnds) {
    obj_part* cue = part_obj_c(0, 0, 1);
    cue->se_id = sound_of_number(211);
    cue->se_pitch = 1.04;
    cue->alarms[1] = 5;
    const double id = cue->id();
    h->step(4);
    EXPECT_EQ(cue->pp, 0);
    EXPECT_EQ(cue->ltime, 1) << "waiting does not age it";
    EXPECT_EQ(h->count_plays("snd_211"), 0);
    h->step();   // starts: the sound, once
    EXPECT_EQ(h->count_plays("snd_211"), 1);
    h->step();
    EXPECT_NE(eng::find<obj_part>(id), nullptr);
    h->step();
    EXPECT_EQ(eng::find<obj_part>(id), nullptr);
    EXPECT_EQ(h->count_plays("snd_211"), 1);
    // It was never drawn: alpha 0 all along.
    EXPECT_EQ(h->count_calls("s_star"), 0);
}

TEST_F(SpriteParticles, AFrozenGameStopsMotionAndAgeingButNotTheIncrements) {
    obj_part* p = part_obj_c(300, 300, 50, 0, PartIncrements{0.01, 0.5, 3, -0.01}, sprite_of("s_star"));
    p->image_alpha = 1;
    p->rsp = 2;
    p->rand = 0.5;
    h->step(2);
    global.GAME_SPEED = 0;
    const double x = p->x, life = p->ltime, a = p->image_alpha, dir = p->direction;
    h->step(10);
    EXPECT_DOUBLE_EQ(p->x, x);
    EXPECT_DOUBLE_EQ(p->ltime, life);
    EXPECT_NEAR(p->image_alpha, a - 10 * 0.01 * 0.5, 1e-9);
    EXPECT_NEAR(p->direction, dir + 10 * 3 * 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(p->image_yscale, p->image_xscale);
    global.GAME_SPEED = 1;
    h->step();
    EXPECT_NE(p->x, x) << "moves again";
}

TEST_F(SpriteParticles, ShedsStarsWhileBrightAndStopsBelowSixTenths) {
    obj_part* p = part_obj_c(200, 400, 200, 0, PartIncrements{0, 0, 0, -0.1}, sprite_of("s_star"));
    p->type = 1;
    p->image_alpha = 2;
    p->ctime = 3;
    h->step(3);
    const int early = h->count<obj_part>();
    h->step(20);
    const int later = h->count<obj_part>();
    EXPECT_GT(later, early) << "a trail once the delay is over";
    EXPECT_LT(p->image_alpha, 0.6);
    h->step(5);
    EXPECT_LE(h->count<obj_part>(), later) << "no more stars below 0.6";
    // Each star flies away from 120 px right of where its maker started.
    eng::with<obj_part>([&](obj_part& s) {
        if (&s == p) return;
        EXPECT_EQ(s.dir_lock, 1);
        EXPECT_EQ(s.sprite_index, sprite_of("s_star"));
    });
}

}  // namespace
