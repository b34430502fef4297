// An outfit awakening in a running duel, played as the player meets it: points placed in
// the save before the run, the set worn, the condition met at a recompute, the cut-in, the
// skill button pressed, its cooldown running (and holding in the pause), and the effect
// acting on the next opponent. A screenshot of the skill in use is kept for a look.
#include <gtest/gtest.h>

#include <string>

#include "core/global.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "equipment/attributes.h"
#include "equipment/items.h"
#include "growth/awakening.h"
#include "growth/awakening_run.h"
#include "guide/obj_sp_dialog.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/energy.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// The save's point string with `awake` awakening and `imprint` imprint points for outfit n.
std::string points_for(int n, int awake, int imprint) {
    std::string s(288, '0');
    auto put = [&](int k, int v) {
        const std::size_t at = static_cast<std::size_t>(8 * n + 2 * k);
        s[at] = static_cast<char>('0' + v / 10);
        s[at + 1] = static_cast<char>('0' + v % 10);
    };
    put(2, awake);
    put(3, imprint);
    return s;
}

// A part of a frame blown up `k` times, to look at the hero closely.
eng::Image zoom(const eng::Image& img, int x0, int y0, int w, int h, int k) {
    eng::Image out(w * k, h * k);
    for (int y = 0; y < h * k; ++y)
        for (int x = 0; x < w * k; ++x)
            if (img.contains(x0 + x / k, y0 + y / k)) out.at(x, y) = img.at(x0 + x / k, y0 + y / k);
    return out;
}

class AwakeningPlayed : public RunTest {
protected:
    void start(int outfit, int awake) {
        SC_INI_W("game_db", "canbe_use12", 1);
        SC_INI_STR_W("game_db", "awake_alv", points_for(outfit, awake, 2));
        start_duel(0);
        ASSERT_EQ(run()->ako_on, 1) << "the key opens awakening for the run";
        set_v2s(2, 100000);
        run()->gphpmax = 100000;
        hero()->head_id = hero()->body_id = outfit;
        s_set_atr(*hero(), 1);
    }
    void pause_and_resume(int frames) {
        game_pause(*run());
        g().step(frames);
        game_pause_com(*run());
        g().step();
    }
};

TEST_F(AwakeningPlayed, TheReloadSetAwakensItsSkillReloadsAndItsCooldownRunsOnlyInPlay) {
    start(3, 4);
    EXPECT_EQ(run()->sys_awake_alv.get(3).arr().num(2), 4) << "the run copy of the save's points";
    EXPECT_EQ(get_is_ak(3), 0) << "worn, but treasure 43 not held yet";
    EXPECT_EQ(hero()->aks_show, 0);

    // The condition: one treasure 43 at the next recompute.
    s_get_item(43);
    s_set_atr(*hero(), 1);
    ASSERT_EQ(get_is_ak(3), 1);
    EXPECT_EQ(g().count<obj_sp_dialog>(), 1) << "the cut-in";
    EXPECT_LT(global.GAME_SPEED, 1) << "bullet time for the moment";
    EXPECT_EQ(hero()->aks_show, 1);
    EXPECT_EQ(run()->aks_cd, 3600);   // the first showing starts a full minute
    EXPECT_EQ(run()->aks_cd_t, 0);

    // A minute of steps, bullet time or not; the pause holds it.
    g().step(60);
    EXPECT_EQ(run()->aks_cd, 3540);
    pause_and_resume(90);
    EXPECT_NEAR(run()->aks_cd, 3540, 2);
    run()->aks_cd = 2;
    g().step(3);
    EXPECT_LE(run()->aks_cd, 0);
    EXPECT_GT(eng::first<sys_ALL>()->aks_cdef, 0) << "the ready button sparkles";

    // The press on button 1: instant reload for 4 points x 0.5 s, and a new minute.
    global.GAME_SPEED = 1;
    hero()->supertime = 0;
    g().tap(hero()->aksx, hero()->aksy);
    EXPECT_GT(hero()->ako_3_time, 100);
    EXPECT_NEAR(run()->aks_cd, 3600, 3);
    const double left = run()->aks_cd;
    g().tap(hero()->aksx, hero()->aksy);   // waiting: nothing more
    EXPECT_NEAR(run()->aks_cd, left - 2, 1);

    // The effect on the next opponent: a reload bonus between 10 % and 4 x 15 %.
    hero()->ako_3_add = 0;
    ASSERT_TRUE(next_opponent());
    EXPECT_GE(hero()->ako_3_add, 0.1);
    EXPECT_LE(hero()->ako_3_add, 0.6);
}

TEST_F(AwakeningPlayed, AKillCooldownCountsKillsAndTheAttackSkillPaysOnceReady) {
    start(6, 5);
    ako_do(6);
    ASSERT_EQ(get_is_ak(6), 1);
    EXPECT_EQ(run()->aks_cd, 40);
    EXPECT_EQ(run()->aks_cd_t, 1);
    EXPECT_EQ(hero()->ako_6_on, 1) << "the effect is read at the recompute";
    ASSERT_TRUE(next_opponent());
    ASSERT_TRUE(next_opponent());
    EXPECT_EQ(run()->aks_cd, 38);
    run()->aks_cd = 1;
    ASSERT_TRUE(next_opponent());
    EXPECT_EQ(run()->aks_cd, 0);
    const double attack = get_v2s(3);
    g().tap(hero()->aksx, hero()->aksy);
    EXPECT_GT(get_v2s(3), attack);
    EXPECT_EQ(run()->aks_cd, 40);
}

TEST_F(AwakeningPlayed, ScreenshotOfTheAwakenedHeroUsingItsSkill) {
    start(5, 4);
    ako_do(5);
    ASSERT_EQ(get_is_ak(5), 1);
    g().step(40);   // the cut-in slides in over the duel
    eng::Image cut = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(cut, shot_path("awakening_cutin.png")));
    // A hero on the right half gets the panel from the other side.
    const double x = hero()->x;
    hero()->x = 600;
    hero()->head_id = hero()->body_id = 30;
    ako_do(30);
    hero()->x = x;
    hero()->head_id = hero()->body_id = 5;
    g().step(40);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("awakening_cutin_right.png")));
    ASSERT_TRUE(g().step_until([&] { return g().count<obj_sp_dialog>() == 0; }, 1500)) << "the cut-in leaves";
    global.GAME_SPEED = 1;
    hero()->supertime = 0;
    run()->aks_cd = 0;
    g().step(5);
    g().tap(hero()->aksx, hero()->aksy);   // invisibility
    EXPECT_EQ(hero()->ako_5_on, 1);
    g().step(10);
    eng::Image img = g().shot_frame();
    ASSERT_EQ(img.w, 720);
    EXPECT_TRUE(eng::image_save_png(img, shot_path("awakening_skill.png")));
    const int hx = static_cast<int>(hero()->x), hy = static_cast<int>(hero()->y);
    EXPECT_TRUE(eng::image_save_png(zoom(img, hx - 100, hy - 200, 200, 220, 3),
                                    shot_path("awakening_skill_hero.png")));
    const int bx = static_cast<int>(hero()->aksx), by = static_cast<int>(hero()->aksy);
    EXPECT_TRUE(eng::image_save_png(zoom(img, bx - 80, by - 80, 160, 160, 3),
                                    shot_path("awakening_skill_button.png")));
}

TEST_F(AwakeningPlayed, ScreenshotOfTheAimedStrikeBeingPlayed) {
    start(4, 5);
    s_get_item(45);   // the condition: one treasure 45 at a recompute
    s_set_atr(*hero(), 1);
    ASSERT_EQ(get_is_ak(4), 1);
    ASSERT_TRUE(g().step_until([&] { return g().count<obj_sp_dialog>() == 0; }, 1500));
    global.GAME_SPEED = 1;
    hero()->supertime = 0;
    run()->aks_cd = 0;
    g().step(5);
    g().tap(hero()->aksx, hero()->aksy);
    ASSERT_EQ(count_type(104), 1) << "the dial opens";
    g().step(60);
    ASSERT_EQ(count_type(104), 1) << "the game plays on for its five seconds";
    ef_circle* dial = nullptr;
    eng::with<ef_circle>([&](ef_circle& c) { dial = c.type == 104 ? &c : dial; });
    ASSERT_EQ(dial->pp, 1);
    dial->atime2 = 0;   // the marker on the centre: a hit
    enemy& foe = *g().first<enemy>();
    const double hp = foe.hp;
    g().tap(360, 900);
    EXPECT_EQ(dial->sp_v.num(2), 1);
    EXPECT_LT(foe.hp, hp);
    g().step(3);
    eng::Image img = g().shot_frame();
    EXPECT_TRUE(eng::image_save_png(img, shot_path("awakening_strike.png")));
}

TEST_F(AwakeningPlayed, TheRunsOwnEventsFeedTheWornSet) {
    // Kills without a damaging hit in between: outfit 18's streak.
    start(18, 3);
    ASSERT_TRUE(next_opponent());
    ASSERT_TRUE(next_opponent());
    EXPECT_EQ(run()->ak_avv.num(36), 2);
    EXPECT_EQ(get_is_ak(18), 0);

    // Six casts of the hero's skill awaken outfit 7.
    hero()->head_id = hero()->body_id = 7;
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(get_is_ak(7), 0);
        playerskill_do(*hero());
    }
    EXPECT_EQ(get_is_ak(7), 1);

    // On the deep-space map a recompute awakens outfit 16 at once.
    hero()->head_id = hero()->body_id = 16;
    s_set_atr(*hero(), 1);
    EXPECT_EQ(get_is_ak(16), 0);
    global.GAME_MAP = 5;
    s_set_atr(*hero(), 1);
    EXPECT_EQ(get_is_ak(16), 1);
    EXPECT_EQ(get_v2s(106), 2);
    EXPECT_EQ(g().count<obj_sp_dialog>(), 2) << "one cut-in each";
}

}  // namespace
}  // namespace game::testing
