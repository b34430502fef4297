// The encyclopedia opened from the pause ring: it holds the run paused and the ring still,
// refuses during the tutorial, closes by its bar or the Back key back to the paused ring.
#include <cmath>
#include <string>

#include "core/message_box.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "core/panel_kit.h"
#include "hub/sys_dic.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

constexpr int kDicEntry = 8;

class DicFromRun : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        start_duel(0);
        tap_pause();
        g().step(5);
    }
    bool paused() const { return global.GAME_STOP == 1; }
    void tap_ring(int entry) {
        eng::with<ui_info>([](ui_info& b) { eng::instance_destroy(b); });
        g().step();
        g().tap(run()->btn_x.num(static_cast<std::size_t>(entry)), run()->btn_y.num(static_cast<std::size_t>(entry)));
    }
    sys_dic* open() {
        tap_ring(kDicEntry);
        sys_dic* d = g().first<sys_dic>();
        if (d) g().step_until([&] { return d->pp == 0 && d->anitime > 1.2; }, 200);
        return d;
    }
    bool gone(double id) { return eng::world().find(id) == nullptr; }
};

TEST_F(DicFromRun, TheRingsButtonOpensItMarkedAsFromARunOverTheStillPausedRun) {
    ASSERT_TRUE(paused());
    sys_dic* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->gaming, 1);
    EXPECT_EQ(g().count<sys_dic>(), 1);
    EXPECT_TRUE(paused());
    // The ring ignores taps meanwhile: its resume entry does nothing.
    g().tap(run()->btn_x.num(4), run()->btn_y.num(4));
    EXPECT_TRUE(paused());
    EXPECT_EQ(dic_open_run(), nullptr) << "one at a time";
    g().step(20);
    EXPECT_TRUE(paused());
}

TEST_F(DicFromRun, DuringTheTutorialTheButtonRefusesWithANotice) {
    global.g_guide = 3;
    tap_ring(kDicEntry);
    EXPECT_EQ(g().first<sys_dic>(), nullptr);
    ui_info* box = g().first<ui_info>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "当前状态无法进行该操作");
    // Outside the tutorial the same button opens it.
    global.g_guide = -1;
    tap_ring(kDicEntry);
    EXPECT_NE(g().first<sys_dic>(), nullptr);
}

struct CloseCase {
    const char* name;
    bool back_key;
};

class DicCloseFromRun : public DicFromRun, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(DicCloseFromRun, ClosingLeavesTheRunPausedUnderTheRing) {
    sys_dic* d = open();
    ASSERT_NE(d, nullptr);
    const double id = d->id();
    if (GetParam().back_key) {
        g().tap_key(8);
    } else {
        g().press(360, 1240);
        g().step();
        EXPECT_EQ(d->gclose, 1.2);
        EXPECT_EQ(d->btnid, -2);
        g().release();
        g().step();
    }
    ASSERT_FALSE(gone(id));
    EXPECT_EQ(d->pp, 9);
    ASSERT_TRUE(g().step_until([&] { return gone(id); }, 60));
    EXPECT_TRUE(paused());
    EXPECT_EQ(g().first<ui_info>(), nullptr) << "no question about leaving the run";
    // The ring takes taps again: resume.
    g().step(2);
    g().tap(run()->btn_x.num(4), run()->btn_y.num(4));
    g().step(5);
    EXPECT_FALSE(paused());
}

INSTANTIATE_TEST_SUITE_P(Ways, DicCloseFromRun, ::testing::Values(CloseCase{"CloseBar", false}, CloseCase{"BackKey", true}),
                         [](const ::testing::TestParamInfo<CloseCase>& i) { return std::string(i.param.name); });

TEST_F(DicFromRun, TheCloseBarIsDrawnOnEveryPageAndAPressAboveItDoesNotClose) {
    sys_dic* d = open();
    ASSERT_NE(d, nullptr);
    g().tap(180, 320);   // the catalogue
    ASSERT_TRUE(g().step_until([&] { return d->pp == 2; }, 200));
    g().tap(360, 1140);
    EXPECT_EQ(d->pp, 2);
    EXPECT_EQ(d->gclose, 1);
}

// Every page opened from a run has its close bar drawn a second time by the top layer above
// the page, as the scene page has: on the catalogue and the badge book too.
TEST_F(DicFromRun, EveryPageDrawsTheCloseBarAgainOnItsTopLayer) {
    const struct {
        const char* page;
        double x, y;
    } pages[] = {{"catalogue", 180, 320}, {"scenes", 540, 320}, {"badges", 540, 960}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        sys_dic* d = open();
        ASSERT_NE(d, nullptr);
        g().tap(p.x, p.y);
        ASSERT_TRUE(g().step_until([&] { return d->pp == 2; }, 200));
        g().step(30);
        const panel_kit::Map m = panel_kit::map_now();
        int plates = 0;
        for (const eng::DrawCall& c : g().drawn())
            plates += c.kind == eng::DrawKind::roundrect && !c.outline && c.colour == 0x202020 &&
                      std::fabs((c.x2 - c.x) / m.d.sxs - 600) < 1e-6;
        EXPECT_EQ(plates, 2);
        eng::Image img = g().shot_frame();
        EXPECT_TRUE(eng::image_save_png(img, shot_path(std::string("dic_run_bar_") + p.page + ".png")));
        const double id = d->id();
        g().tap_key(8);
        ASSERT_TRUE(g().step_until([&] { return gone(id); }, 60));
        g().step(2);
    }
}

TEST_F(DicFromRun, TheExchangeAndTheStarMedalScreenAreViewOnlyFromARun) {
    SC_INI_STR_W(kSaveSection, "ac0", std::string("9"));
    sys_dic* d = open();
    ASSERT_NE(d, nullptr);
    g().tap(540, 960);
    ASSERT_TRUE(g().step_until([&] { return d->pp == 2; }, 200));
    const double stars = SC_INI_R(kSaveSection, "d_star", 0);
    g().tap(670, 180);
    ui_info* box = g().first<ui_info>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "星星剧场内才领取奖励");
    EXPECT_EQ(SC_INI_R(kSaveSection, "d_star", 0), stars);
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "acstar", "0"), "0");
    eng::instance_destroy(*box);
    g().step();
    g().tap(d->btn_x.num(3), d->btn_y.num(3));
    eng::Instance* medal = first_named("ui_medal");
    ASSERT_NE(medal, nullptr);
    EXPECT_EQ(medal->get_field("type").num(), 1);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Kept beside the build for a look: dic_run_catalogue.png.
TEST_F(DicFromRun, ShotOfTheCatalogueOverAPausedRun) {
    sys_dic* d = open();
    ASSERT_NE(d, nullptr);
    g().tap(180, 320);
    ASSERT_TRUE(g().step_until([&] { return d->pp == 2; }, 200));
    g().step(30);
    eng::Image img = g().shot_frame();
    ASSERT_EQ(img.w, 720);
    EXPECT_TRUE(eng::image_save_png(img, shot_path("dic_run_catalogue.png")));
    // The close bar stands dark across the bottom with its white cross.
    const eng::Rgba bar = img.at(150, 1240);
    EXPECT_LT(bar.r + bar.g + bar.b, 200);
    const eng::Rgba cross = img.at(360, 1240);
    EXPECT_GT(cross.r + cross.g + cross.b, 600);
}

}  // namespace
}  // namespace game::testing
