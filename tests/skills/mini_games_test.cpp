// The two games of slowed time in a running duel: the timing dial, tapped through the real
// input, and the soul hunt of the evolved gun 40, shot by the hero's bullets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/util/clock.h"
#include "objects/ef_circle.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "skills/mini_games.h"
#include "tests/skills/hazard_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// Plays two mini games inside a running duel and checks what they do to the foe, the fight and the
// picture. The timing dial is started with start_timing_game, stepped until it is active, and
// judged by a tap at the marker's current distance from the centre. The soul hunt skips its own
// start: souls are built by hand and bullets are handed to touch_shot, while the hunt's progress
// is kept on the enemy in e_evo_40_count and e_evo_40_re. Both fixtures take the first enemy in
// the world as the foe.
constexpr int kBlue = eng::make_colour_rgb(106, 206, 255);
constexpr int kRed = eng::make_colour_rgb(255, 95, 90);

class TimingGame : public HazardTest {
protected:
    void SetUp() override {
        HazardTest::SetUp();
        // 100000 hp turns damage into easy shares: 10 per cent is 10000.
        foe().hpmax = foe().hp = 100000;
    }
    void TearDown() override {
        // The frame rate override belongs to the clock, not to the duel, so it must be undone here
        // or it would reach the next test.
        eng::use_real_fps();
        RunTest::TearDown();
    }
    enemy& foe() { return *g().first<enemy>(); }
    // A game started and faded in, its marker held still `at` px from the centre.
    ef_circle* playing(double share, double at) {
        // Null when the game is refused or does not become active (pp 1) within 30 steps, so
        // callers assert on the result before they use it.
        ef_circle* c = start_timing_game(share);
        if (!c) return nullptr;
        if (!g().step_until([&] { return c->pp == 1; }, 30)) return nullptr;
        hold_marker(*c, at);
        return c;
    }
    // Stops the swing by zeroing its speed, then sets the phase from the wanted distance, which is
    // 300 * sin(phase): for 30 px the phase is asin(0.1), about 0.1. `at` must lie within -300 to
    // 300, since asin has no value beyond that.
    static void hold_marker(ef_circle& c, double at) {
        c.atime3 = 0;
        c.atime2 = std::asin(at / 300);
    }
    // A press anywhere on the screen: the marker where it is decides.
    void tap_dial() { g().tap(600, 300); }
};

TEST_F(TimingGame, ATapNearTheCentreHitsAndOneAwayMissesAndEndsTheGame) {
    struct Case {
        // The 49 and 50 cases pin the edge of the hit ring: a distance of 50 is already a miss.
        double at;
        bool hit;
    } cases[] = {{0, true}, {49, true}, {-49, true}, {50, false}, {-120, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // Every case needs a fresh duel. gtest has already called SetUp once and will call
        // TearDown at the end, so the loop tears down first and leaves the last duel standing.
        TearDown();
        SetUp();
        ef_circle* game = playing(10, c.at);
        ASSERT_NE(game, nullptr);
        const double before = foe().hp;
        tap_dial();
        const double dealt = before - foe().hp;
        EXPECT_GE(dealt, 1) << "never less than 1";
        if (c.hit) {
            EXPECT_EQ(game->sp_v.num(2), 1);
            EXPECT_EQ(game->pp, 1) << "the game goes on";
            EXPECT_GE(dealt, 5000);    // 5 to 10 per cent of an ordinary foe's 100000
            EXPECT_LE(dealt, 10000);
        } else {
            EXPECT_EQ(game->sp_v.num(2), 0);
            EXPECT_LE(dealt, 10000) << "a miss still deals a share, drawn below the full one";
            EXPECT_TRUE(!game->present() || game->pp == 9);
        }
    }
}

TEST_F(TimingGame, ALordLosesItsShareAndUpToATenthMorePerHitAndTheSwingQuickens) {
    foe().big_boss = 58;
    ef_circle* game = playing(10, 0);
    ASSERT_NE(game, nullptr);
    for (int k = 0; k < 4; ++k) {
        const double before = foe().hp;
        // hold_marker left the speed at 0, so the reading after the tap is the increase that one
        // hit gave.
        const double speed = game->atime3;
        tap_dial();
        const double dealt = before - foe().hp;
        // By the fourth hit at most 70000 hp are left, and a tenth of that would be 7000: the
        // bounds hold because the share is taken from hpmax.
        EXPECT_GE(dealt, 10000);
        EXPECT_LE(dealt, 11000);
        EXPECT_GE(game->atime3 - speed, 0.03 - 1e-9) << "a lord's dial quickens more";
        EXPECT_LE(game->atime3 - speed, 0.04 + 1e-9);
        // The hit set the marker swinging again; without this the next tap could land outside the
        // ring.
        hold_marker(*game, 0);
    }
    EXPECT_EQ(game->sp_v.num(2), 4);
}

TEST_F(TimingGame, UntouchedItLastsFiveSecondsOfRealTimeAtAnyFrameRateAndDealsNothing) {
    struct Case {
        double fps;
        int frames;
    } cases[] = {{60, 300}, {30, 150}, {20, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        TearDown();
        SetUp();
        eng::set_fake_fps(c.fps);
        // Started directly and not through playing(), so the marker swings freely and no tap
        // comes.
        ef_circle* game = start_timing_game(10);
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(g().step_until([&] { return game->pp == 1; }, 30));
        int frames = 0;
        // Frames count from the moment the game is active, without the fade in: 5 seconds at 30
        // fps is 150. The limit of 1000 keeps a game that would not end from hanging the test.
        while (game->present() && game->pp == 1 && frames < 1000) {
            EXPECT_EQ(global.GAME_SPEED, 0.01) << "the fight is all but frozen";
            EXPECT_EQ(global.g_save_pause, 1) << "no pausing in the game";
            g().step();
            ++frames;
        }
        EXPECT_NEAR(frames, c.frames, 1);
        EXPECT_EQ(foe().hp, 100000);
    }
}

TEST_F(TimingGame, AfterTheGameTheFightResumesInBulletTimeWithWhatItHeldBack) {
    o_bu* shot = eng::instance_create<o_bu>(300, 500);
    shot->pp = 1;
    o_jj* orb = eng::instance_create<o_jj>(200, 400);
    orb->type = 0;
    o_jj* hostile = eng::instance_create<o_jj>(500, 400);
    hostile->type = 1;
    const double shot_id = shot->id(), orb_id = orb->id(), hostile_id = hostile->id();
    // At 200 px the marker is far outside the ring, so the later tap is a sure miss.
    ef_circle* game = playing(10, 200);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(eng::find<o_bu>(shot_id), nullptr) << "the hero's bullets are out of play";
    EXPECT_EQ(eng::find<o_jj>(orb_id), nullptr) << "and so are its orbs";
    EXPECT_NE(eng::find<o_jj>(hostile_id), nullptr) << "other summons stay";
    // The bullet is out of play but not destroyed, so its position can still be read through the
    // pointer.
    const double sx = shot->x, sy = shot->y;
    tap_dial();   // a miss ends it
    ASSERT_TRUE(g().step_until([&] { return !g().exists<ef_circle>() || count_type(104) == 0; }, 40));
    EXPECT_EQ(global.GAME_SPEED, 0.1);
    EXPECT_EQ(hero()->supertime, 20);
    EXPECT_EQ(global.g_save_pause, 0);
    o_bu* back = eng::find<o_bu>(shot_id);
    ASSERT_NE(back, nullptr);
    EXPECT_NE(eng::find<o_jj>(orb_id), nullptr);
    EXPECT_NEAR(back->x, sx, 5) << "it resumes where it was";
    EXPECT_NEAR(back->y, sy, 5);
}

TEST_F(TimingGame, IsRefusedWithoutAFoeOrWhileOneRunsAndEndsWhenTheFoeGoes) {
    ef_circle* first = start_timing_game(10);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(start_timing_game(10), nullptr) << "one game at a time";
    ASSERT_TRUE(g().step_until([&] { return first->pp == 1; }, 30));
    const double hp = foe().hp;
    eng::instance_destroy(foe());
    g().step();
    EXPECT_TRUE(!first->present() || first->pp == 9);
    EXPECT_EQ(hp, 100000);
    g().step(15);
    EXPECT_EQ(count_type(104), 0);
    EXPECT_EQ(start_timing_game(10), nullptr) << "no foe, no game";
}

// The duel dims under the dial, and the marker stands on the dial's 35 degree ray at its
// distance from the centre: yellow inside the hit ring, red outside it.
TEST_F(TimingGame, TheDialOverTheDuel) {
    ef_circle* game = playing(10, 30);
    ASSERT_NE(game, nullptr);
    game->sp_v.set(1, 35);
    struct Case {
        double at;
        int marker;
        const char* png;
    } cases[] = {{30, eng::make_colour_rgb(255, 255, 0), "timing_game.png"}, {160, kRed, "timing_game_red.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        hold_marker(*game, c.at);
        g().step();
        // The ray's angle in radians, 35 degrees being about 0.61. Screen y grows downward, so the
        // checks below take game->y - k.y to measure the angle upward.
        const double dir = 35 * std::acos(-1) / 180;
        const eng::ViewRect v = eng::view_get();
        bool dimmed = false, dial = false, marker = false;
        for (const eng::DrawCall& k : g().drawn()) {
            dimmed = dimmed || (k.kind == eng::DrawKind::rectangle && k.colour == eng::make_colour_rgb(1, 0, 0) &&
                                k.alpha > 0.3 && k.x <= v.x && k.y <= v.y && k.x2 >= v.x + v.w &&
                                k.y2 >= v.y + v.h);
            dial = dial || (k.sprite_name == "spr_big_gear2" && k.x == game->x && k.y == game->y);
            // Drawn before the frame moves it on: near its held distance and ray, not on them.
            const double r = std::hypot(k.x - game->x, game->y - k.y);
            marker = marker || (k.sprite_name == "spr_r_lock" && k.colour == c.marker && k.alpha > 0.5 &&
                                std::fabs(r - c.at) < 15 &&
                                std::fabs(std::atan2(game->y - k.y, k.x - game->x) - dir) < 0.1);
        }
        EXPECT_TRUE(dimmed) << "the duel under the dial is darkened";
        EXPECT_TRUE(dial);
        EXPECT_TRUE(marker) << "the marker on its ray, in the colour of a hit or a miss";
        hold_marker(*game, c.at);
        EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path(c.png)));
    }
}

// ---- the soul hunt ----------------------------------------------------------------------------

class SoulHunt : public HazardTest {
protected:
    void SetUp() override {
        HazardTest::SetUp();
    }
    enemy& foe() { return *g().first<enemy>(); }
    // sp_flag marks a decoy and sp_flag2 carries the countdown number. The number matters for a
    // lord, whose souls have an order; the ordinary foe's souls are left at 0.
    ef_circle* soul(double x, double y, bool decoy, double number = 0) {
        ef_circle* s = eng::instance_create<ef_circle>(x, y);
        s->type = 202;
        s->size = 1;
        s->image_blend = decoy ? kRed : kBlue;
        s->sprite_index = sprite_of("spr_circle");
        s->image_xscale = s->image_yscale = 0.5;
        s->sp_flag = decoy ? 1 : 0;
        s->sp_flag2 = number;
        return s;
    }
    // A shot of the evolved gun 40 (or another gun) touching `s`.
    void shoot(ef_circle* s, bool evolved = true) {
        // The bullet is created on the soul and handed to touch_shot at once, so no step runs and
        // the outcome depends on this one contact.
        o_bu* b = eng::instance_create<o_bu>(s->x, s->y);
        b->myid = hero()->id();
        b->pp = 1;
        b->bu_evo_40_count = evolved ? 1 : 0;
        s->touch_shot(*b);
    }
};

// The highest number must go first. With a count of 3, shooting 3, 2, 1 brings it to 0 and empties
// gunnum. Shooting 2 first is wrong: the count rises to 4 and e_evo_40_re falls to -1. In the last
// case soul 3 lowers the count to 2, then soul 1 is wrong and raises it back to 3.
TEST_F(SoulHunt, ALordsSoulsFallOnlyInTheirCountdownOrder) {
    struct Case {
        std::vector<int> order;   // soul numbers shot in turn
        bool spent;               // the lord's MP is gone
        double count_after, re_after;
    } cases[] = {{{3, 2, 1}, true, 0, 0}, {{2}, false, 4, -1}, {{3, 1}, false, 3, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order.size());
        g().world().destroy_all<ef_circle>();
        enemy& lord = foe();
        lord.big_boss = 58;
        lord.e_evo_40_count = 3;
        lord.e_evo_40_re = 0;
        lord.gunnum_max = lord.gunnum = 300;
        ef_circle* souls[4] = {nullptr, soul(150, 800, false, 1), soul(200, 600, false, 2), soul(500, 400, false, 3)};
        for (int n : c.order) {
            if (souls[n]->present()) shoot(souls[n]);
        }
        EXPECT_EQ(lord.gunnum == 0, c.spent);
        EXPECT_EQ(lord.e_evo_40_count, c.count_after);
        EXPECT_EQ(lord.e_evo_40_re, c.re_after);
        if (!c.spent) {
            EXPECT_EQ(count_type(202), 0) << "a wrong soul clears the hunt";
        }
    }
}

TEST_F(SoulHunt, TheLastBlueSoulOfAnOrdinaryFoeKillsItADecoyResetsAndOtherGunsPass) {
    enemy& e = foe();
    e.e_evo_40_count = 2;
    e.hp = e.hpmax = 5000;
    ef_circle* a = soul(150, 700, false);
    ef_circle* b = soul(250, 600, false);
    ef_circle* red = soul(500, 600, true);
    shoot(a, false);
    EXPECT_TRUE(a->present()) << "a shot of another gun passes through";
    EXPECT_EQ(e.e_evo_40_count, 2);
    shoot(a);
    EXPECT_FALSE(a->present());
    EXPECT_EQ(e.e_evo_40_count, 1);
    EXPECT_EQ(e.hp, 5000);
    // The decoy undoes one soul of progress, 1 back to 2, and clears the field, b included, which
    // is why two new souls are made below.
    shoot(red);
    EXPECT_EQ(count_type(202), 0);
    EXPECT_EQ(e.e_evo_40_count, 2) << "one soul more to shoot";
    EXPECT_EQ(e.e_evo_40_re, -1) << "one decoy fewer next time";
    (void)b;
    ef_circle* c1 = soul(150, 700, false);
    ef_circle* c2 = soul(250, 600, false);
    shoot(c1);
    shoot(c2);
    EXPECT_LE(e.hp, 0) << "the last soul kills outright";
}

TEST_F(SoulHunt, AFadingSoulIsNotYetShootable) {
    enemy& e = foe();
    // With a count of 1 this soul would be the last one, so a contact that counted would show at
    // once.
    e.e_evo_40_count = 1;
    ef_circle* s = soul(150, 700, false);
    s->image_alpha = 0.9;
    shoot(s);
    EXPECT_TRUE(s->present());
    EXPECT_EQ(e.e_evo_40_count, 1);
}

TEST_F(SoulHunt, DecoysDriftButNeverStayOffTheStageLong) {
    for (double dir : {0.0, 100.0, 200.0, 300.0}) {
        g().world().destroy_all<ef_circle>();
        ef_circle* d = soul(360, 640, true);
        d->direction = dir;
        int out = 0, worst = 0;
        // Measures the longest unbroken run of steps outside the box x 100 to 620, y 200 to 1000;
        // coming back inside resets the run.
        for (int k = 0; k < 1500; ++k) {
            d->step();
            const bool off = d->x < 100 || d->x > 620 || d->y < 200 || d->y > 1000;
            out = off ? out + 1 : 0;
            worst = std::max(worst, out);
        }
        EXPECT_LE(worst, 42) << dir;
        ef_circle* blue = soul(300, 500, false);
        for (int k = 0; k < 50; ++k) blue->step();
        EXPECT_EQ(blue->x, 300) << "blue souls hold still";
    }
}

// Every soul shows as a heart in its own colour where it floats, the counted ones with their
// number on it and the decoys with none.
TEST_F(SoulHunt, TheSoulsOfALordFightAsThePlayerSeesThem) {
    foe().big_boss = 58;
    std::vector<ef_circle*> souls;
    for (int i = 0; i < 4; ++i) souls.push_back(soul(140 + 110 * (i % 2), 900 - 150 * i, false, 4 - i));
    souls.push_back(soul(420, 500, true));
    souls.push_back(soul(560, 700, true));
    g().step(3);
    for (const ef_circle* s : souls) {
        SCOPED_TRACE(s->sp_flag2);
        ASSERT_TRUE(s->present());
        const bool decoy = s->sp_flag == 1;
        bool heart = false;
        std::string number;
        for (const eng::DrawCall& k : g().drawn()) {
            // A draw call is matched to a soul by position, within half a pixel, so the souls
            // above are placed well apart.
            const bool here = std::fabs(k.x - s->x) < 0.5 && std::fabs(k.y - s->y) < 0.5;
            heart = heart || (here && k.sprite_name == "spr_heart_white" && k.colour == (decoy ? kRed : kBlue) &&
                              k.alpha > 0.5);
            if (here && k.kind == eng::DrawKind::text) number = k.text;
        }
        EXPECT_TRUE(heart);
        EXPECT_EQ(number, decoy ? "" : std::to_string(static_cast<int>(s->sp_flag2)));
    }
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("soul_hunt.png")));
}

}  // namespace
}  // namespace game::testing
