// What the app controller draws over every room: the watermark's code, the thanks ticker's
// weights, the notice ticker's loop, the frame-rate text, and the move pads and awakening
// buttons of a run.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "shell/app_overlays.h"
#include "core/design_space.h"
#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "core/panel_kit.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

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
}

TEST(ThanksTicker, TicketsLieEntryAfterEntryInProportionToTheirWeights) {
    // 1200 holds five tickets and 100 one; a negative number none.
    const std::vector<double> numbers{1200, 100, -5, 299};
    ASSERT_EQ(thx_tickets(numbers), 7);
    const int owners[] = {0, 0, 0, 0, 0, 1, 3, -1};
    for (int t = 0; t < 8; ++t) EXPECT_EQ(thx_pick(numbers, t), owners[t]) << t;
    // A large number keeps its full weight: 600000 is 2001 times as likely as 0.
    const std::vector<double> big{600000, 0};
    EXPECT_EQ(thx_tickets(big), 2002);
    EXPECT_EQ(thx_pick(big, 2000), 0);
    EXPECT_EQ(thx_pick(big, 2001), 1);
    EXPECT_EQ(thx_tickets({}), 0);
    EXPECT_EQ(thx_pick({}, 0), -1);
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

class Overlays : public RunTest {
protected:
    // Where a call of the last frame stands in the design space.
    static DesignPoint design_of(const eng::DrawCall& c) {
        const panel_kit::Map m = panel_kit::map_now();
        return {(c.x - m.d.sxx) / m.d.sxs, (c.y - m.d.syy) / m.d.sys};
    }
    std::vector<eng::DrawCall> calls_of(std::string_view sprite) const {
        std::vector<eng::DrawCall> out;
        for (const eng::DrawCall& c : g_->drawn())
            if (c.sprite_name == sprite) out.push_back(c);
        return out;
    }
};

TEST_F(Overlays, ATouchLightsItsHalfOfTheRunPanelAndFadesInTenSteps) {
    struct Case {
        double x;            // where the finger lands
        double flash_x;      // the half's flash, in design units
        double xscale;
    };
    for (const Case c : {Case{200, 180, 1.55}, Case{520, 540, 1.5}}) {
        SCOPED_TRACE(c.x);
        TearDown();
        SetUp();
        start_duel(0);
        ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1; }));   // the hero stands and takes taps
        EXPECT_TRUE(calls_of("spr_btn_rec").empty());
        g().press(c.x, 900);
        g().step();
        std::vector<double> alphas;
        for (int k = 0; k < 12; ++k) {
            const std::vector<eng::DrawCall> flashes = calls_of("spr_btn_rec");
            if (flashes.empty()) break;
            ASSERT_EQ(flashes.size(), 1u);
            const DesignPoint at = design_of(flashes[0]);
            EXPECT_NEAR(at.x, c.flash_x, 1e-6);
            EXPECT_NEAR(at.y, 1430, 1e-6);
            const panel_kit::Map m = panel_kit::map_now();
            EXPECT_NEAR(flashes[0].xscale / m.d.sxs, c.xscale, 1e-9);
            EXPECT_NEAR(flashes[0].yscale / m.d.sys, 2.6, 1e-9);
            alphas.push_back(flashes[0].alpha);
            if (k == 0) g().release();
            g().step();
        }
        ASSERT_EQ(alphas.size(), 10u);
        for (std::size_t k = 0; k < alphas.size(); ++k) EXPECT_NEAR(alphas[k], 0.3 - 0.03 * k, 1e-9) << k;
    }
}

TEST_F(Overlays, TheRunPanelMarksFloorsAttackAndHpWithTheirIcons) {
    start_duel(0);
    g().step();
    struct Icon {
        const char* sprite;
        double x, y;
    };
    for (const Icon i : {Icon{"spr_skull", 35, 1315}, Icon{"spr_pick_attack", 685, 1408},
                         Icon{"spr_ui_hp", 685, 1458}, Icon{"spr_headshot", 685, 1315}}) {
        bool found = false;
        for (const eng::DrawCall& c : calls_of(i.sprite)) {
            const DesignPoint at = design_of(c);
            found = found || (std::fabs(at.x - i.x) < 1e-6 && std::fabs(at.y - i.y) < 1e-6);
        }
        EXPECT_TRUE(found) << i.sprite;
    }
}

TEST_F(Overlays, OnATallScreenTheRunPanelStandsInSightBelowTheStairs) {
    setting("dpi_ratio", 1);
    set_dpi(720, design_height(1));
    start_duel(0);
    ASSERT_TRUE(g().step_until([&] { return hero()->pp == 1; }));
    g().press(520, 900);
    g().step(3);
    g().release();
    const eng::ViewRect v = eng::view_get();
    const panel_kit::Map m = panel_kit::map_now();
    // The panel's icons and the right half's flash, each drawn once, on the screen and in the
    // strip under the design band.
    for (const char* sprite : {"spr_skull", "spr_headshot", "spr_pick_attack", "spr_ui_hp", "spr_coin", "spr_btn_rec"}) {
        SCOPED_TRACE(sprite);
        const std::vector<eng::DrawCall> calls = calls_of(sprite);
        ASSERT_EQ(calls.size(), 1u);
        const eng::DrawCall& c = calls[0];
        EXPECT_GT(c.x, v.x);
        EXPECT_LT(c.x, v.x + v.w);
        EXPECT_GT(c.y, m.Y(1280));
        EXPECT_LT(c.y, v.y + v.h);
    }
    EXPECT_NEAR(design_of(calls_of("spr_btn_rec")[0]).x, 540, 1e-6);
    EXPECT_TRUE(g().drew_text("输出"));
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("run_panel_tall.png")));
    set_dpi(720, 1280);
}

// The damage line stands right-aligned at x 650, with its label "输出" right-aligned at 710
// and clear of it, however long the figures grow.
TEST_F(Overlays, TheDamageLineEndsAtItsAnchorClearOfItsLabel) {
    setting("dpi_ratio", 1);
    set_dpi(720, design_height(1));
    start_duel(0);
    run()->hud_dps_show = 9876543;
    run()->hud_dps = 1234567;
    g().step();
    const eng::DrawCall* figure = nullptr;
    const eng::DrawCall* label = nullptr;
    for (const eng::DrawCall& c : g().drawn()) {
        if (c.kind != eng::DrawKind::text) continue;
        if (c.text == "9876543(1234567)") figure = &c;
        if (c.text == "输出") label = &c;
    }
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(figure->halign, eng::HAlign::right);
    EXPECT_EQ(label->halign, eng::HAlign::right);
    EXPECT_NEAR(design_of(*figure).x, 650, 1e-6);
    EXPECT_NEAR(design_of(*label).x, 710, 1e-6);
    eng::draw_set_font(label->font);
    const double label_left = label->x - eng::string_width(label->text) * label->xscale;
    EXPECT_LT(figure->x, label_left) << "the figure runs into its label";
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("run_panel_damage.png")));
    set_dpi(720, 1280);
}

TEST_F(Overlays, BothReadyGearsTurnWithTheFirstButtonsAngle) {
    start_duel(0);
    hero()->aks_show = hero()->aks_show2 = 1;
    run()->aks_cd = run()->aks_cd2 = 0;
    sys_ALL* app = eng::first<sys_ALL>();
    app->aks_angle = 10;
    app->aks_angle2 = 25;
    g().step();
    const panel_kit::Map m = panel_kit::map_now();
    // A gear's teeth are spokes from 26 to 44 of its size out: read their angles off the
    // spokes around the second button.
    const double cx = m.X(hero()->aksx2), cy = m.Y(hero()->aksy2);
    std::vector<double> teeth;
    for (const eng::DrawCall& c : g().drawn()) {
        if (c.kind != eng::DrawKind::line) continue;
        const double r1 = std::hypot(c.x - cx, c.y - cy), r2 = std::hypot(c.x2 - cx, c.y2 - cy);
        if (r2 < 1 || std::fabs(r1 / r2 - 26.0 / 44) > 1e-3) continue;
        const double deg = std::atan2(cy - c.y, c.x - cx) * 180 / std::numbers::pi;
        teeth.push_back(std::fmod(deg + 720, 36));
    }
    ASSERT_EQ(teeth.size(), 10u);
    for (const double t : teeth) EXPECT_NEAR(t, 10, 1e-6);
}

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

TEST_F(Overlays, PadsAndButtonsStandOverTheDuelWhereTheLayoutPutsThem) {
    start_duel(0);
    hero()->boss_time = 1;
    hero()->move_type = 1;
    hero()->aks_show = 1;
    hero()->aks_show2 = 1;
    run()->aks_cd2 = 300;
    g().step();
    const player& p = *hero();
    const panel_kit::Map m = panel_kit::map_now();
    const eng::ViewRect v = eng::view_get();
    // Each pad and button is a filled disc with its size's radius, centred where the hero's
    // layout puts it and on the screen.
    struct Disc {
        const char* what;
        double x, y, size;
    };
    for (const Disc d : {Disc{"pad", p.movex, p.movey, p.moves}, Disc{"left pad", p.movex2, p.movey2, p.moves2},
                         Disc{"right pad", p.movex3, p.movey3, p.moves3}, Disc{"first button", p.aksx, p.aksy, p.akss},
                         Disc{"second button", p.aksx2, p.aksy2, p.akss2}}) {
        SCOPED_TRACE(d.what);
        const double cx = m.X(d.x), cy = m.Y(d.y);
        EXPECT_GT(cx, v.x);
        EXPECT_LT(cx, v.x + v.w);
        EXPECT_GT(cy, v.y);
        EXPECT_LT(cy, v.y + v.h);
        const std::vector<eng::DrawCall>& calls = g().drawn();
        EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const eng::DrawCall& c) {
            return c.kind == eng::DrawKind::circle && !c.outline && std::fabs(c.x - cx) < 1e-6 &&
                   std::fabs(c.y - cy) < 1e-6 && c.w > 100 * (0.5 + d.size) * m.d.sxs - 1e-6;
        }));
    }
    // The first is ready; the second counts its five seconds down, one step gone.
    EXPECT_TRUE(g().drew_text("4.98"));
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("run_overlays.png")));
}

// Each pad's arrow points the way a tap on it walks the hero: the side pads left and right,
// the middle pad the other way from the walk it would turn around.
TEST_F(Overlays, EachPadsArrowPointsTheWayItsTapWalks) {
    start_duel(0);
    set_v2s(2, 100000);
    ASSERT_NE(await_lord(), nullptr);
    player& p = *hero();
    p.move_type = 1;
    // -1 left, 1 right, 0 when the pad shows no arrow: the tip against the middle of the
    // triangle nearest the pad's centre.
    const auto arrow = [&](double px, double py) {
        const panel_kit::Map m = panel_kit::map_now();
        const double cx = m.X(px), cy = m.Y(py);
        double best = 30 * m.d.sxs;
        int way = 0;
        for (const eng::DrawCall& c : g().drawn()) {
            if (c.kind != eng::DrawKind::triangle) continue;
            const double mx = (c.x + c.x2 + c.w) / 3, my = (c.y + c.y2 + c.h) / 3;
            const double d = std::hypot(mx - cx, my - cy);
            if (d >= best) continue;
            best = d;
            way = c.x < mx ? -1 : 1;
        }
        return way;
    };
    struct Case {
        double move_dir;
        int middle;   // the middle pad's arrow
    };
    for (const Case c : {Case{1, -1}, Case{0, 1}}) {
        SCOPED_TRACE(c.move_dir);
        p.move_dir = c.move_dir;
        g().step();
        EXPECT_EQ(arrow(p.movex, p.movey), c.middle);
        EXPECT_EQ(arrow(p.movex2, p.movey2), -1);
        EXPECT_EQ(arrow(p.movex3, p.movey3), 1);
    }
    // A tap on the middle pad walks the way its arrow showed, and the arrow turns about.
    const int shown = arrow(p.movex, p.movey);
    g().tap(p.movex, p.movey);
    EXPECT_EQ(p.move_dir, shown > 0 ? 1 : 0);
    EXPECT_EQ(p.rhsp > 0 ? 1 : -1, shown);
    EXPECT_EQ(arrow(p.movex, p.movey), -shown);
}

// The pads lie over the stage a lord is fought on, on any map and screen height: neither the
// lord, the hero nor the floor is drawn over them.
TEST_F(Overlays, InALordFightThePadsStandOverTheStageOnAnyScreen) {
    struct Case {
        double map, height;
    };
    for (const Case c : {Case{0, 1280}, Case{1, 1280}, Case{1, 1560}, Case{5, 1560}}) {
        SCOPED_TRACE(::testing::Message() << "map " << c.map << ", height " << c.height);
        TearDown();
        SetUp();
        const double ratio = (c.height - 1280) / 304;
        setting("dpi_ratio", ratio);
        set_dpi(720, design_height(ratio));
        start_duel(0);
        move_to_map(c.map);
        const enemy* lord = await_lord();
        ASSERT_NE(lord, nullptr);
        hero()->move_type = 1;
        g().step(30);
        const std::vector<eng::DrawCall>& calls = g().drawn();
        const auto first_pad = std::find_if(calls.begin(), calls.end(), [](const eng::DrawCall& k) {
            return k.kind == eng::DrawKind::circle && !k.outline;
        });
        ASSERT_NE(first_pad, calls.end());
        const eng::ViewRect v = eng::view_get();
        EXPECT_GT(first_pad->y, v.y);
        EXPECT_LT(first_pad->y + first_pad->w, v.y + v.h);
        // The stage's own pictures all come before the pads.
        int stage = 0;
        for (auto k = calls.begin(); k != calls.end(); ++k) {
            const std::string& s = k->sprite_name;
            if (!(s.starts_with("spr_bg_") || s.starts_with("s_hero_") || s.starts_with("bbs_"))) continue;
            ++stage;
            EXPECT_LT(k, first_pad) << s << " drawn over the pads";
        }
        EXPECT_GT(stage, 0);
        if (c.height > 1280) {
            EXPECT_TRUE(eng::image_save_png(g().shot_frame(static_cast<int>(c.height)),
                                            shot_path("lord_pads_tall_" + eng::num_to_text(c.map) + ".png")));
        }
    }
    set_dpi(720, 1280);
}

}  // namespace
}  // namespace game::testing
