// A run on map 9 climbs into the water temple and fights the costume succubus with a hero that
// keeps firing, from her entrance to the lord result: she sheds her costume, brings the dark on
// her last life and falls. Pictures of each skill are kept beside the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "bosses/lord.h"
#include "bosses/o_envelop.h"
#include "bosses/o_weak.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/util/real.h"
#include "objects/ef_circle.h"
#include "objects/ob_bu2.h"
#include "run/lord_result.h"
#include "tests/bosses/lord_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

int brightness(const eng::Rgba& c) { return c.r + c.g + c.b; }

// The mean brightness of a square of the picture around a design point.
double patch(const eng::Image& img, double x, double y, int half = 12) {
    const double kx = img.w / 720.0, ky = img.h / 1280.0;
    double sum = 0;
    int n = 0;
    for (int dy = -half; dy <= half; dy += 3)
        for (int dx = -half; dx <= half; dx += 3) {
            const int px = std::clamp(static_cast<int>((x + dx) * kx), 0, img.w - 1);
            const int py = std::clamp(static_cast<int>((y + dy) * ky), 0, img.h - 1);
            sum += brightness(img.at(px, py));
            ++n;
        }
    return sum / n;
}

class SuccubusFight : public LordTest {
protected:
    // The succubus on the water temple's stage, fighting, her own timers quiet.
    enemy* staged(double d) {
        enemy& e = fighting_lord(69, {.d = d, .hero_hp = 1e7, .hero_hpmax = 100000, .map = 9}, 1200);
        if (e.pp != 1) return nullptr;
        hold_slots(e);
        return &e;
    }
    // The slot's first step with full MP.
    static void start(enemy& e, int slot) {
        start_slot(e, slot);
        e.gunnum = e.gunnum_max;
    }
};

// Each skill on the stage as a player sees it, held at a telling moment.
TEST_F(SuccubusFight, EachSkillOnTheStage) {
    struct Case {
        int slot;
        double layers, at;   // costume layers worn; the picture when the clock passes `at`
        const char* name;
    } cases[] = {{1, 5, -150, "succubus_barrage.png"},
                 {2, 4, -245, "succubus_stab.png"},
                 {3, 3, -250, "succubus_sweep.png"},
                 {5, 1, -240, "succubus_nightmare_falls.png"},
                 {5, 1, -500, "succubus_nightmare.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        enemy* e = staged(2);
        ASSERT_NE(e, nullptr);
        e->boss_skill_v.set(7, c.layers);
        start(*e, c.slot);
        ASSERT_TRUE(g().step_until([&] {
            if (get_v2s(2) < 1e6) set_v2s(2, 1e7);
            return e->boss_skill_time.num(c.slot) < c.at;
        }, 4000));
        const eng::Image shot = g().shot_frame();
        EXPECT_TRUE(eng::image_save_png(shot, shot_path(c.name)));
        if (c.slot != 5) {
            // The temple fills the screen: no bare white corner.
            const eng::Rgba corner = shot.at(2, 2);
            EXPECT_FALSE(corner.r > 240 && corner.g > 240 && corner.b > 240);
            continue;
        }
        // In the dark only the light around the hero shows.
        const o_envelop* w = g().first<o_envelop>();
        ASSERT_NE(w, nullptr);
        const player* p = hero();
        EXPECT_LT(patch(shot, 60, 200), 30);
        EXPECT_LT(patch(shot, 660, 300), 30);
        EXPECT_GT(patch(shot, p->x, p->y + p->digy, 20), patch(shot, 60, 200) + 60);
    }
}

TEST_F(SuccubusFight, ALostLifeShedsALayerAndScattersHeartsOverTheStage) {
    enemy* e = staged(3);
    ASSERT_NE(e, nullptr);
    e->big_boss_life -= 1;
    boss_die_skill(*e);
    EXPECT_EQ(e->boss_skill_v.num(7), 4);
    // The hearts spread out through the slow moment and keep to the stage.
    g().step(150);
    int hearts = 0;
    eng::with<ef_circle>([&](ef_circle& c) {
        if (c.type != 35 || c.pp != 0) return;
        ++hearts;
        EXPECT_GE(c.x, 40);
        EXPECT_LE(c.x, 680);
    });
    EXPECT_EQ(hearts, 6);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("succubus_hearts.png")));
}

TEST_F(SuccubusFight, SheLashesStabsSweepsBringsTheDarkAndFallsToTheLordResult) {
    start_duel(0);
    set_v2s(9, 2);
    move_to_map(9);
    enemy* e = await_lord();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->big_boss, 69);
    set_v2s(2, 1e7);
    // A lighter lord, so the scripted hero's pistol ends the fight within the test's time.
    e->hp = e->hpmax = 1500;
    const double id = e->id();
    std::set<double> states;
    std::set<double> layers;
    bool weak_seen = false, dark_seen = false, hunters_seen = false, hearts_seen = false, tired_shot = false;
    int tired_for = 0;
    for (int f = 0; f < 90000 && !g().exists<ui_result>(); ++f) {
        enemy* l = eng::find<enemy>(id);
        if (l && l->die == 0) {
            states.insert(l->boss_pp);
            layers.insert(l->boss_skill_v.num(7));
            weak_seen = weak_seen || g().exists<o_weak>();
            dark_seen = dark_seen || g().exists<o_envelop>();
            hearts_seen = hearts_seen || count_type(35) > 0;
            eng::with<ob_bu2>([&](ob_bu2& b) { hunters_seen = hunters_seen || b.type == 110; });
            // Tired, she lies low on the floor: a picture once she has sunk.
            tired_for = l->boss_pp == 99 ? tired_for + 1 : 0;
            if (!tired_shot && tired_for == 90) tired_shot = eng::image_save_png(g().shot_frame(), shot_path("succubus_tired.png"));
        }
        // The lord's fire must not end the run this test measures; and since every heart shot
        // that lands heals her, the hero wears immune charges instead of taking them.
        if (get_v2s(2) < 1e6) set_v2s(2, 1e7);
        player* p = hero();
        if (p) p->getimmune = 1000;
        if (p && p->pp == 1 && f % 12 == 0) g().tap(200, 900);
        else g().step();
    }
    ASSERT_TRUE(g().exists<ui_result>());
    for (double s : {-1.0, 0.0, 1.0, 2.0, 3.0, 5.0}) EXPECT_TRUE(states.count(s)) << "state " << s;
    // Two lives lost at difficulty 2: two layers shed.
    EXPECT_TRUE(layers.count(5));
    EXPECT_TRUE(layers.count(3));
    EXPECT_TRUE(weak_seen);
    EXPECT_TRUE(dark_seen);
    EXPECT_TRUE(hunters_seen);
    EXPECT_TRUE(hearts_seen);
    EXPECT_TRUE(tired_shot);
    // She took the dark and her hazards with her.
    EXPECT_FALSE(g().exists<o_envelop>());
    for (double k : {34.0, 35.0}) EXPECT_EQ(count_type(k), 0) << "kind " << k;
    EXPECT_EQ(global.GAME_PP, 3);
}

// In bullet time her clocks fall by tenths, which drift: each charge beat and each shot still
// comes on the whole clock value it belongs to, not a step early where the clock has drifted a
// hair below a whole value. (A slow clock still stands on the sweep's far whole value, -300,
// before the band ends: one volley more than at full speed.)
TEST_F(SuccubusFight, InBulletTimeEachBeatAndShotFallsOnItsWholeClockValue) {
    struct Case {
        int slot;
        double speed, beat, every, shot_type, shots;
    } cases[] = {{1, 0.2, 20, 9, 107, 12}, {3, 0.1, 10, 10, 108, 11}, {3, 0.2, 10, 10, 108, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot) + " speed " + std::to_string(c.speed));
        TearDown();
        SetUp();
        enemy* e = staged(2);
        ASSERT_NE(e, nullptr);
        quiet();
        start(*e, c.slot);
        int beats = 0, shots = 0;
        std::set<double> seen;
        for (int k = 0; k < 20000 && e->boss_pp == c.slot; ++k) {
            const double before = e->boss_skill_time.num(c.slot);
            global.GAME_SPEED = c.speed;
            g().step();
            if (e->boss_pp != c.slot) break;
            const double after = e->boss_skill_time.num(c.slot);
            ASSERT_NEAR(before - after, c.speed + (before - after > 0.5 ? 1 : 0), 1e-6) << "at " << before;
            if (before - after > 0.5) {
                // A beat takes one more unit off: it acted on the clock one unit above.
                ++beats;
                EXPECT_EQ(std::fmod(eng::rfloor(after + 1), c.beat), 0) << "a beat at " << after + 1;
            }
            bool shot = false;
            for (const ob_bu2* b : bullets_of(c.shot_type)) shot = seen.insert(b->id()).second || shot;
            if (shot) {
                ++shots;
                EXPECT_EQ(std::fmod(eng::rfloor(after), c.every), 0) << "a shot at " << after;
            }
        }
        EXPECT_GT(beats, 3);
        EXPECT_EQ(shots, c.shots);
    }
}

}  // namespace
}  // namespace game::testing
