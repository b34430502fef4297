// The run's result screen as the player sees it after a death: the slide-in, the headline,
// the buttons with their labels and dimming, the challenge ladder and the treasure area,
// what each button asks, and a picture of the whole screen.
#include <cmath>
#include <set>
#include <string>

#include "art/art.h"
#include "core/design_space.h"
#include "core/ui_button.h"
#include "core/message_box.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/renderer.h"
#include "objects/enemy.h"
#include "run/end_of_run.h"
#include "run/result_screen.h"
#include "tests/run/run_fixture.h"
#include "tests/support/readable.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class ResultTest : public RunTest {
protected:
    void dead_run(double mode = 0) {
        start_duel(0);
        global.g_mode = mode;
        run()->alarms[9] = 1;
        ASSERT_TRUE(g().step_until([&] { return run()->pp == 9 && get_player_die() == 1; }, 900));
        // The slide, the photo zoom and the fade of the information.
        g().step(90);
    }
    std::vector<eng::DrawCall> calls_of(const std::string& sprite) {
        std::vector<eng::DrawCall> out;
        for (const eng::DrawCall& c : g().drawn())
            if (c.sprite_name == sprite) out.push_back(c);
        return out;
    }
    const eng::DrawCall* text_call(const std::string& text) {
        for (const eng::DrawCall& c : g().drawn())
            if (c.kind == eng::DrawKind::text && c.text == text) return &c;
        return nullptr;
    }
    ui_info* last_box() {
        ui_info* last = nullptr;
        eng::with<ui_info>([&](ui_info& b) { last = &b; });
        return last;
    }
    void press(int button) { g().tap(run()->btn_x.num(button), run()->btn_y.num(button)); }
};

TEST_F(ResultTest, TheScreenSlidesInAndShowsTheRunAlone) {
    start_duel(0);
    set_v2s(6, 4321);
    run()->alarms[9] = 1;
    ASSERT_TRUE(g().step_until([&] { return run()->pp == 9; }, 900));
    g().step();
    EXPECT_GT(run()->atime2, 0);
    EXPECT_LT(run()->atime2, 0.5);
    g().step(90);
    EXPECT_NEAR(run()->atime2, 1, 0.01);
    EXPECT_EQ(run()->ui_time3, 1);
    EXPECT_GT(run()->ui_time2, 0.9);
    EXPECT_TRUE(g().drew_text("4321"));
    EXPECT_TRUE(g().drew_text("常规(轻松)"));
    // The HUD gives way to the screen.
    EXPECT_FALSE(g().drew_text("杀敌:0"));
}

struct ButtonCase {
    double mode, passed;
    bool upload_dim, league_dim;
};

TEST_F(ResultTest, ButtonsAreLabelledAndDimmedByModeAndOutcome) {
    const ButtonCase cases[] = {
        {0, 1, false, false}, {3, 0, true, false}, {2, 0, true, true}, {9, 1, true, true}};
    for (const ButtonCase& c : cases) {
        dead_run(c.mode);
        eng::first<sys_ALL>()->pass_level = c.passed;
        g().step();
        const eng::DrawCall* home = text_call("返回主页");
        const eng::DrawCall* revive = text_call("复活");   // the free revive is not offered here
        const eng::DrawCall* upload = text_call("上传分数");
        const eng::DrawCall* league = text_call("联赛");
        ASSERT_TRUE(home && revive && upload && league) << c.mode;
        EXPECT_EQ(home->alpha, 1);
        EXPECT_EQ(revive->alpha, 1);   // the hero is dead
        EXPECT_EQ(upload->alpha, c.upload_dim ? 0.5 : 1) << c.mode;
        EXPECT_EQ(league->alpha, c.league_dim ? 0.5 : 1) << c.mode;
        // Under its button in design space, wherever the camera was left by the death, and
        // still on the screen.
        const eng::ViewRect v = eng::view_get();
        EXPECT_NEAR((home->y - v.y) * global.GHV / v.h, run()->btn_y.num(20) + 52, 1);
        TearDown();
        SetUp();
    }
}

TEST_F(ResultTest, TheChallengeLadderLightsTheStepsReached) {
    dead_run(2);
    run()->gn = 35;
    g().step();
    const auto stars = calls_of("s_star");
    ASSERT_EQ(stars.size(), 10u);
    int lit = 0;
    for (const eng::DrawCall& c : stars) lit += c.colour != 0x808080 ? 1 : 0;
    EXPECT_EQ(lit, 3);
    // Lit ones first: steps 1 to 3 of the top row.
    for (int i = 0; i < 3; ++i) EXPECT_NE(stars[static_cast<std::size_t>(i)].colour, 0x808080);
}

TEST_F(ResultTest, ManyTreasuresShowOneIconPerKindWithItsCount) {
    struct Case {
        double first, second;
        std::size_t icons;
    } cases[] = {{48, 48, 96}, {48, 49, 2}};
    for (const Case& c : cases) {
        dead_run(0);
        hero()->db_item = eng::GArray{};
        hero()->db_item.set(7, c.first);
        hero()->db_item.set(40, c.second);
        run()->end_ini_flag = 0;   // counted again on the next frame
        g().step(80);
        EXPECT_EQ(calls_of("spr_item").size(), c.icons) << c.first + c.second;
        EXPECT_EQ(g().drew_text("49"), c.second == 49);
        TearDown();
        SetUp();
    }
}

TEST_F(ResultTest, HomeAsksFirstWhileALeagueScoreIsUnsent) {
    dead_run(0);
    global.G_UP_SCORE = 1;
    press(20);
    ui_info* box = last_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "参加了联赛并未上传分数#确定要返回剧场?");
    EXPECT_EQ(box->my_back_id, 32);
    answer(box, 1);   // Cancel
    EXPECT_EQ(run()->pp, 9);
    EXPECT_EQ(SC_INI_R(kSaveSection, "Review", 0), 1);
    // Without a league score the dead hero's question comes, and OK goes home.
    global.G_UP_SCORE = 0;
    press(20);
    box = last_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->my_back_id, 33);
    answer(box, 0);
    EXPECT_EQ(g().world().room(), kHubRoom);
}

TEST_F(ResultTest, UploadNeedsTheServerAndThePassedModes) {
    dead_run(0);
    press(21);
    ASSERT_NE(last_box(), nullptr);
    EXPECT_EQ(last_box()->text, "请检查网络,成功连接后才能使用");
    eng::with<ui_info>([](ui_info& b) { eng::instance_destroy(b); });
    g().step();
    link_->netisok = 1;
    press(21);
    ASSERT_NE(last_box(), nullptr);
    EXPECT_EQ(last_box()->my_back_id, 10);
    eng::with<ui_info>([](ui_info& b) { eng::instance_destroy(b); });
    g().step();
    // A speed run not passed uploads nothing.
    global.g_mode = 1;
    eng::first<sys_ALL>()->pass_level = 0;
    press(21);
    EXPECT_EQ(last_box(), nullptr);
}

// The counts under the grade icons and the button labels read in the small desktop window;
// a long count narrows instead of running into its neighbour 50 pixels away.
TEST_F(ResultTest, TheGradeCountsAndButtonLabelsReadInTheSmallWindow) {
    dead_run(0);
    struct Case { double qq, cloth; const char* shown; bool full_size; };
    const Case cases[] = {{0, 0, "0-0", true}, {3, 2, "3-2", true}, {12, 10, "12-10", false}, {123, 45, "123-45", false}};
    for (const Case& c : cases) {
        run()->qq_get.set(0, c.qq);
        run()->cloth_get.set(0, c.cloth);
        g().step();
        const eng::DrawCall* count = text_call(c.shown);
        ASSERT_NE(count, nullptr) << c.shown;
        eng::draw_set_font(count->font);
        DesignXY d;
        view_v_set(d);
        const double wide = count->xscale * eng::string_width(c.shown) / d.sxs;
        if (c.full_size) {
            EXPECT_GE(design_line_height(*count), kLegibleLine) << c.shown;
        }
        EXPECT_LE(wide, 48.01) << c.shown;
    }
    for (const char* label : {"返回主页", "复活", "上传分数", "联赛"}) {
        const eng::DrawCall* c = text_call(label);
        ASSERT_NE(c, nullptr) << label;
        EXPECT_GE(design_line_height(*c), kLegibleLine) << label;
    }
}

TEST_F(ResultTest, PlayTimeIsWrittenWithoutLeadingZeros) {
    EXPECT_EQ(play_time_text(3725), "1:2:5");
    EXPECT_EQ(play_time_text(59.9), "0:0:59");
    EXPECT_EQ(play_time_text(36000), "10:0:0");
}

TEST_F(ResultTest, APictureOfTheResultScreen) {
    dead_run(0);
    hero()->db_item = eng::GArray{};
    for (std::size_t id = 1; id <= 12; ++id) hero()->db_item.set(id, static_cast<double>(1 + id % 3));
    run()->end_ini_flag = 0;
    g().step(120);
    eng::Image shot = g().shot_frame();
    ASSERT_EQ(shot.w, 720);
    EXPECT_TRUE(save_png(shot, shot_path("run_result.png")));
    // The panel covers the duel: the corners show its dark plate, not the sky.
    const eng::Rgba corner = shot.at(5, 640);
    EXPECT_LT(corner.r + corner.g + corner.b, 150);
}

// The photo holds the duel as the player saw it in the frame before the settlement, inside
// its white frame; the ratings' dark strip lies on the photo's lower left, inside the frame,
// with each rated map's emblem on it.
TEST_F(ResultTest, ThePhotoShowsTheDuelAndTheRatingsStripLiesInsideItsFrame) {
    start_duel(0);
    g().step(60);
    run()->alarms[9] = 2;
    ASSERT_EQ(g().shot_frames(2).w, 720) << "no software renderer";
    ASSERT_TRUE(g().step_until([&] { return run()->pp == 9 && get_player_die() == 1; }, 900));
    run()->re_rank = eng::GArray{};
    for (std::size_t k = 0; k < 5; ++k) run()->re_rank.set(k, k < 3 ? static_cast<double>(k) : -1.0);
    // Past the last slot's fade (frame 100 + 4 x 30 + 30).
    g().step(260);
    const DesignMap m = DesignMap::now();
    const eng::DrawCall *frame = nullptr, *plate = nullptr, *strip = nullptr;
    for (const eng::DrawCall& c : g().drawn()) {
        if (c.kind != eng::DrawKind::rectangle || c.outline) continue;
        if (c.colour == 0xFFFFFF && !frame && std::fabs(c.x2 - c.x - 604 * m.sxs) < 1) frame = &c;
        if (c.colour == eng::rgb(20, 20, 28) && frame && !plate) plate = &c;
        if (c.colour == 0 && plate && !strip) strip = &c;
    }
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(strip, nullptr);
    EXPECT_GT(strip->alpha, 0.5);
    // Inside the photo, clear of the frame's white lines, on its lower left.
    EXPECT_GE(strip->x, plate->x - 0.01);
    EXPECT_GE(strip->y, plate->y - 0.01);
    EXPECT_LE(strip->y2, plate->y2 + 0.01);
    EXPECT_LE(strip->x2, (plate->x + plate->x2) / 2 + 0.01);
    int emblems = 0;
    for (const eng::DrawCall& c : g().drawn()) {
        if (c.sprite_name != "spr_rank") continue;
        ++emblems;
        EXPECT_GT(c.x, strip->x);
        EXPECT_LT(c.x, strip->x2);
        EXPECT_NEAR(c.y, m.room_y(320), 6 * m.sys);
    }
    EXPECT_EQ(emblems, 3);

    eng::Image shot = g().shot_frame();
    ASSERT_EQ(shot.w, 720);
    EXPECT_TRUE(save_png(shot, shot_path("run_result_photo.png")));
    // The photo above the strip is a picture of the duel, not a flat plate: many colours, and
    // little of it the plate's own.
    std::set<int> colours;
    int plate_pixels = 0, pixels = 0;
    for (int y = 60; y < 280; y += 2)
        for (int x = 70; x < 650; x += 2) {
            const eng::Rgba& p = shot.at(x, y);
            colours.insert((p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16));
            plate_pixels += std::abs(p.r - 20) + std::abs(p.g - 20) + std::abs(p.b - 28) < 12;
            ++pixels;
        }
    EXPECT_GT(colours.size(), 40u);
    EXPECT_LT(plate_pixels, pixels / 4);
}

}  // namespace
}  // namespace game::testing
