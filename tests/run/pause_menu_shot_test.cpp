// What the player sees of the pause: one frame of the pause menu on the software renderer,
// kept as a PNG beside the build for a look, with a few pixels that must hold whatever the art.

#include <cmath>

#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/gfx/renderer.h"
#include "engine/util/numtext.h"
#include "objects/system.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

constexpr int kSky = 0xE6AA78;   // (120, 170, 230)

struct sky : eng::Object<sky> {
    void create() override { depth = 10000; }
    void draw() override {
        eng::draw_set_alpha(1);
        eng::draw_set_colour(kSky);
        eng::draw_rectangle(0, 0, 720, 1280, false);
    }
};

int brightness(const eng::Rgba& c) { return c.r + c.g + c.b; }

TEST_F(RunTest, ThePauseMenuVeilsTheRunAndRisesIntoPlace) {
    start_duel(0);
    eng::instance_create<sky>(0, 0);
    eng::Image before = g().shot_frame();
    ASSERT_EQ(before.w, 720);
    tap_pause();
    g().step(40);
    eng::Image shot = g().shot_frame();
    ASSERT_EQ(shot.w, 720);
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("pause_menu.png")));
    // Above the ring's plates and below the top bar only the half-dark veil lies over the sky.
    EXPECT_LT(brightness(shot.at(10, 330)), brightness(before.at(10, 330)) * 3 / 4);
    EXPECT_GT(brightness(shot.at(10, 330)), 0);
}

// The quest panel over the pause: four quests of four ranks in every state, the chain two long.
TEST_F(RunTest, TheQuestPanelShowsEachQuestsRankColourBadgeAndState) {
    start_duel(0);
    eng::instance_create<sky>(0, 0);
    system* s = run();
    struct Row {
        double rank, state, done, target;
        const char* text;
    } rows[] = {{0, 0, 3, 10, "击败10个敌人"}, {2, -1, 0, 1, "不使用复活通关"}, {3, 1, 1, 1, "击败一个领主"},
                {4, 2, 1, 1, "在极难难度下通关"}};
    for (std::size_t k = 0; k < 4; ++k) {
        s->quest_rank.set(k, rows[k].rank);
        s->quest_state.set(k, rows[k].state);
        s->quest_num.set(k, rows[k].done);
        s->quest_num2.set(k, rows[k].target);
        s->quest_text.set(k, std::string(rows[k].text));
    }
    s->quest_combo = 2;
    tap_pause();
    g().step(40);
    g().tap(s->btn_x.num(2), s->btn_y.num(2));
    ASSERT_EQ(s->quest_show, 1);
    g().step(80);
    // Every row's mark is drawn: the badge of its rank, and the failed and done marks.
    int badges = 0, failed = 0, done = 0;
    for (const eng::DrawCall& c : g().drawn()) {
        if (c.sprite_name == "spr_rank") ++badges;
        if (c.sprite_name == "spr_pause_quest" && c.frame == 2) ++failed;
        if (c.sprite_name == "spr_pause_quest" && c.frame == 3) ++done;
    }
    EXPECT_EQ(badges, 4);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(done, 2);   // done, and claimed
    EXPECT_TRUE(g().drew_text("3"));
    EXPECT_TRUE(g().drew_text("10"));
    EXPECT_TRUE(g().drew_text("连锁奖励"));
    eng::Image shot = g().shot_frame();
    ASSERT_EQ(shot.w, 720);
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("pause_quests.png")));
    // The rows carry their rank's colour: the first green, the last red, not plain white.
    const double top = 200 - 404;
    const eng::Rgba green = shot.at(250, static_cast<int>(top + 300 + 19));
    const eng::Rgba red = shot.at(250, static_cast<int>(top + 300 + 55 * 3 + 19));
    EXPECT_GT(green.g, green.r + 20);
    EXPECT_GT(red.r, red.b + 40);
}

// The next ten bosses over the pause, on their backdrop.
TEST_F(RunTest, TheBossLinePanelHangsOnItsBackdropUnderTheTopBar) {
    start_duel(0);
    eng::instance_create<sky>(0, 0);
    tap_pause();
    g().step(40);
    g().tap(run()->btn_x.num(1), run()->btn_y.num(1));
    ASSERT_EQ(run()->bossline_show, 1);
    g().step(80);
    eng::Image shot = g().shot_frame();
    ASSERT_EQ(shot.w, 720);
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("pause_bossline.png")));
    // Between the two rows of bosses the backdrop lies over the sky, darker than the veil alone
    // would leave it at the same height beside the panel's frame.
    bool backed = false;
    for (const eng::DrawCall& c : g().drawn())
        if (c.sprite_name == "spr_notice" && c.y - std::fabs(c.yscale) * 100 < 110 && c.y + std::fabs(c.yscale) * 100 > 290)
            backed = true;
    EXPECT_TRUE(backed) << "a backdrop behind both rows";
}

// The ring's centre turns to the time star and back; a look at the star.
TEST_F(RunTest, TheRingsCentreShowsTheTimeStarWithItsCost) {
    start_duel(0);
    eng::instance_create<sky>(0, 0);
    run()->time_star = 1;
    tap_pause();
    g().step(40);
    run()->time_star_time = 6;   // the star's half of the cycle
    g().step(2);
    EXPECT_TRUE(g().drew_text("时间之星"));
    EXPECT_TRUE(g().drew_text(eng::num_to_text(run()->skiplose)));
    eng::Image shot = g().shot_frame();
    ASSERT_EQ(shot.w, 720);
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("pause_time_star.png")));
}

// The bar under the boss text is a framed strip of its own colour, not a bare white band.
TEST_F(RunTest, ThePauseBarIsAFramedStripThatFillsFromTheMiddle) {
    start_duel(0);
    eng::instance_create<sky>(0, 0);
    tap_pause();
    g().step(40);
    const eng::DrawCall* frame = nullptr;
    const eng::DrawCall* strip = nullptr;
    for (const eng::DrawCall& c : g().drawn()) {
        if (c.sprite_name != "spr_pause_bar") continue;
        if (c.frame == 0) frame = &c;
        if (c.frame == 1) strip = &c;
    }
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(strip, nullptr);
    EXPECT_NEAR(frame->x, 36, 1e-6);
    EXPECT_GT(strip->w, 647 * 0.95);   // nearly settled: almost the whole strip
    eng::Image shot = g().shot_frame();
    const eng::Rgba mid = shot.at(360, 370);
    EXPECT_GT(mid.r, mid.b + 60) << "a warm strip, not white";
    EXPECT_TRUE(eng::image_save_png(shot, shot_path("pause_bar.png")));
    // A press on the ring turns the gear on: the strip collapses about its middle and grows
    // back as the gear catches up.
    auto strip_width = [&] {
        double w = -1, centre = 0;
        for (const eng::DrawCall& c : g().drawn())
            if (c.sprite_name == "spr_pause_bar" && c.frame == 1) w = c.w, centre = c.x + c.w / 2;
        if (w >= 0) {
            EXPECT_NEAR(centre, 36 + 647 / 2.0, 1);
        }
        return std::max(0.0, w);
    };
    system* s = run();
    g().tap(s->btn_x.num(1), s->btn_y.num(1));
    EXPECT_LT(strip_width(), 647 * 0.5);
    g().step(90);
    EXPECT_GT(strip_width(), 647 * 0.95);
}

}  // namespace
}  // namespace game::testing
