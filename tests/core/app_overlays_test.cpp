// What the app controller draws over every room: the watermark's code, the thanks ticker's
// weights, the notice ticker's loop, the frame-rate text, and the move pads and awakening
// buttons of a run.
#include "core/app_overlays.h"
#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

TEST(Watermark, EachRowCarriesOneDigitShiftedByTheKey) {
    const eng::GArray rows = idc_rows("12345", 3);
    const double expected[10] = {3, 4, 5, 6, 7, 8, -1, -1, -1, -1};
    for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(rows.num(k), expected[k]) << k;
    const eng::GArray wrap = idc_rows("9876543210", 9);
    EXPECT_EQ(wrap.num(1), 8);   // (9 + 9) mod 10
    EXPECT_EQ(wrap.num(9), 0);   // the ninth digit, 1: only nine are carried
}

TEST(ThanksTicker, EntriesAreWeightedByTheirNumber) {
    struct Case {
        const char* entry;
        double number;
        const char* name;
    };
    const Case cases[] = {
        {"1200|阿明", 1200, "阿明"}, {"100|小红|备注", 100, "小红"}, {"abc|x", -1, "x"}, {"没有分隔", 0, ""},
    };
    for (const Case& c : cases) {
        const ThxEntry e = thx_parse(c.entry);
        EXPECT_EQ(e.number, c.number) << c.entry;
        EXPECT_EQ(e.name, c.name) << c.entry;
    }
    const std::vector<int> picks = thx_pick_list({1200, 100, -5, 299});
    EXPECT_EQ(std::count(picks.begin(), picks.end(), 0), 5);
    EXPECT_EQ(std::count(picks.begin(), picks.end(), 1), 1);
    EXPECT_EQ(std::count(picks.begin(), picks.end(), 2), 0);
    EXPECT_EQ(std::count(picks.begin(), picks.end(), 3), 1);
    EXPECT_TRUE(thx_pick_list({}).empty());
}

TEST(NoticeTicker, AWideNoticeRunsLeftAndStartsAgainAfterItsGap) {
    // 1400 wide: 2.33 pixels a step, back at the start after 1450.
    double t = 0;
    for (int k = 1; k <= 621; ++k) {
        const double before = t;
        t = notice_scroll(t, 1400);
        ASSERT_NEAR(before - t, 1400.0 / 600, 1e-6) << k;
    }
    EXPECT_GT(t, -1450);
    t = notice_scroll(t, 1400);
    EXPECT_GT(t, -3);
    EXPECT_LE(t, 0);
}

class Overlays : public RunTest {};

TEST_F(Overlays, PadsShowOnlyInAStagedLordFightWithFreeMovement) {
    start_duel(0);
    sys_ALL* app = eng::first<sys_ALL>();
    app->show_fps = 1;
    g().step();
    const std::vector<std::string> texts = g().texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("帧:", 0) == 0; }));
    const auto circles = [&] { return g().count_calls(eng::DrawKind::circle); };
    const int plain = circles();
    hero()->boss_time = 1;
    hero()->move_type = 1;
    g().step();
    const int with_pads = circles();
    EXPECT_GT(with_pads, plain);
    global.G_UI_ISOPEN = 1;   // an overlay holds the run
    g().step();
    EXPECT_EQ(circles(), plain);
    global.G_UI_ISOPEN = 0;
    hero()->move_type = 0;
    g().step();
    EXPECT_EQ(circles(), plain);
}

TEST_F(Overlays, AwakeningButtonsShowTheirCoolDownOrTheirReadyFlash) {
    start_duel(0);
    hero()->aks_show = 10;   // just pressed
    run()->aks_cd = 121;     // timed: two seconds once this step has ticked
    run()->aks_cd_t = 0;
    g().step();
    EXPECT_TRUE(g().drew_text("2"));
    EXPECT_LT(hero()->aks_show, 10);   // the press swell runs down
    run()->aks_cd_t = 4;
    g().step();
    EXPECT_TRUE(g().drew_text("遇敌\n破心\n觉醒"));
    run()->aks_cd = 0;
    eng::first<sys_ALL>()->aks_cdef = 1;
    g().step();
    EXPECT_NEAR(eng::first<sys_ALL>()->aks_cdef, 0.97, 1e-9);
}

TEST_F(Overlays, PadsAndButtonsOverTheDuelForALook) {
    start_duel(0);
    hero()->boss_time = 1;
    hero()->move_type = 1;
    hero()->aks_show = 1;
    hero()->aks_show2 = 1;
    run()->aks_cd2 = 300;
    g().step();
    eng::Image img = g().shot_frame();
    ASSERT_EQ(img.w, 720);
    EXPECT_TRUE(eng::image_save_png(img, std::string(STAIRDUEL_DATA_DIR) + "/../run_overlays.png"));
}

}  // namespace
}  // namespace game::testing
