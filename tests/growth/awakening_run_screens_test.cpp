// The awakening screens of a run. The imprint lines of the imprint treasure's card: one per
// awakened outfit, filled with the run's imprint points, drifting left at the speed the
// awakenings give, wrapping, fading as the card closes and gone with it; none in the theatre.
// The awakening screen opened from an outfit's card in a run only shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/ui_3dinfo.h"
#include "engine/gfx/image.h"
#include "engine/gfx/draw.h"
#include "engine/input/keys.h"
#include "growth/awakening_data.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "growth/o_symbol_text.h"
#include "growth/ui_awake.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class AwakeningInRun : public RunTest {
protected:
    void awaken(double outfit, double imprint_points) {
        run()->ak_ok.set(static_cast<std::size_t>(outfit), 1);
        run()->sys_awake_alv.set(static_cast<std::size_t>(outfit), eng::GArray{0, 0, 0, imprint_points});
    }
    ui_3dinfo* open_card() {
        ui_3dinfo* c = eng::instance_create<ui_3dinfo>(0, 0);
        c->type = 63;
        c->isitem = 1;
        c->depth = -10008;
        EXPECT_TRUE(g().step_until([&] { return c->image_alpha >= 1; }, 40));
        return c;
    }
    std::vector<o_symbol_text*> lines() {
        std::vector<o_symbol_text*> out;
        eng::with<o_symbol_text>([&](o_symbol_text& l) { out.push_back(&l); });
        return out;
    }
};

TEST_F(AwakeningInRun, EachAwakenedOutfitGetsItsLineInOrderWithItsImprintValue) {
    start_duel(0);
    awaken(17, 0);
    awaken(3, 2);
    awaken(30, 3);
    run()->ak_times = 5;
    const ui_3dinfo* card = open_card();
    const std::vector<o_symbol_text*> l = lines();
    ASSERT_EQ(l.size(), 3u);
    struct Case {
        double type;
        const char* text;
    };
    const Case cases[] = {
        {3, "(3)装弹速度:[$=cc(4)]8"},
        {17, "(17)防御罩消时进入子弹时间#触发概率:[$=cc(4)]0%"},
        {30, "(30)根据复活的次数减少受伤#最多:[$=cc(4)]6"},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l[i]->type, cases[i].type);
        EXPECT_EQ(l[i]->text, cases[i].text);
        EXPECT_EQ(l[i]->pp, 1);
        EXPECT_NEAR(l[i]->spd, 3 + 5.0 / 7, 1e-9);
        EXPECT_EQ(l[i]->depth, card->depth - 1);
        // Rows of 150 by position, a random start 200-300 inside each, 360 apart from 720.
        const double row = 150 * static_cast<double>(i % 3);
        EXPECT_GE(l[i]->ystart, 200 + row);
        EXPECT_LE(l[i]->ystart, 300 + row);
        EXPECT_EQ(l[i]->xstart, 720 + 360 * static_cast<double>(i));
    }
    // All move together: after 10 more frames each is 10 steps further left.
    const double x0 = l[0]->x, x2 = l[2]->x;
    g().step(10);
    EXPECT_NEAR(l[0]->x, x0 - 10 * (3 + 5.0 / 7), 1e-6);
    EXPECT_NEAR(l[2]->x - l[0]->x, x2 - x0, 1e-6);
    // Five awakenings: a line passing x = -2300 comes back at 1080.
    l[0]->x = -2300 + (3 + 5.0 / 7) - 0.01;
    g().step();
    EXPECT_EQ(l[0]->x, 1080);
}

TEST_F(AwakeningInRun, TheLinesFadeAsTheCardClosesAndNoneOutliveIt) {
    start_duel(0);
    awaken(8, 4);
    ui_3dinfo* card = open_card();
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0]->text, "(8)子弹分裂+2#触发概率:[$=cc(4)]8%");
    // The back key closes the card; the lines fade over seven frames, the first one included.
    g().press_key(eng::keys::back);
    g().step();
    g().release_key(eng::keys::back);
    EXPECT_EQ(card->pp, 9);
    g().step(5);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_NEAR(lines()[0]->image_alpha, 1 - 6 * 0.15, 1e-9);
    g().step();
    EXPECT_TRUE(lines().empty()) << "gone after seven frames";
    ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_3dinfo>(); }, 30));

    // A card removed at once takes its lines with it.
    card = open_card();
    ASSERT_EQ(lines().size(), 1u);
    eng::instance_destroy(*card);
    EXPECT_TRUE(lines().empty());
}

TEST_F(AwakeningInRun, NoAwakeningNoLineAndOtherTreasuresMakeNone) {
    // Outside a run (the theatre) there are no lines, whatever the save holds.
    ak_save_points(4, akf_imprint, 6);
    open_card();
    EXPECT_TRUE(lines().empty());
    g().world().destroy_all<ui_3dinfo>();
    start_duel(0);
    open_card();
    EXPECT_TRUE(lines().empty());
    g().world().destroy_all<ui_3dinfo>();
    awaken(5, 3);
    ui_3dinfo* other = eng::instance_create<ui_3dinfo>(0, 0);
    other->type = 62;
    other->isitem = 1;
    g().step(2);
    EXPECT_TRUE(lines().empty());
}

TEST_F(AwakeningInRun, ALookAtTheLinesDriftingOverTheCard) {
    start_duel(0);
    for (auto [o, p] : {std::pair{21.0, 6.0}, {3.0, 5.0}, {28.0, 2.0}}) awaken(o, p);
    run()->ak_times = 3;
    open_card();
    g().step(130);   // the first two lines have come in from the right
    // Each line in sight is drawn where it floats: its label in white over a dark shadow one
    // pixel down and right, its value in gold after the label on the same row.
    const int gold = eng::make_colour_rgb(232, 200, 104);
    int in_sight = 0;
    for (const o_symbol_text* l : lines()) {
        SCOPED_TRACE(l->text);
        const std::string label = l->text.substr(0, l->text.find("[$="));
        const std::string value = l->text.substr(l->text.find(']') + 1, l->text.find_first_of("#%") - l->text.find(']'));
        const eng::DrawCall* head = nullptr;
        bool shadow = false, gilt = false;
        for (const eng::DrawCall& k : g().drawn()) {
            if (k.kind != eng::DrawKind::text) continue;
            if (k.text == label && k.colour == 0xFFFFFF && std::fabs(k.x - l->x) < 0.5) head = &k;
        }
        if (l->x >= 720) continue;   // not yet in from the right
        ++in_sight;
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->alpha, 1);
        // The rows of a line stand centred on it, 86 apart, bobbing by 5.
        const double rows = 1 + static_cast<double>(std::count(l->text.begin(), l->text.end(), '#'));
        EXPECT_NEAR(head->y, l->y - 43 * (rows - 1), 6);
        for (const eng::DrawCall& k : g().drawn()) {
            if (k.kind != eng::DrawKind::text) continue;
            shadow = shadow || (k.x == head->x + 1 && k.y == head->y + 1 && k.colour != 0xFFFFFF &&
                                k.text.rfind(label, 0) == 0);
            gilt = gilt || (k.text == value && k.colour == gold && k.y == head->y && k.x > head->x + 100);
        }
        EXPECT_TRUE(shadow);
        EXPECT_TRUE(gilt) << value;
    }
    EXPECT_EQ(in_sight, 2);
    const eng::Image img = g().shot_frame();
    ASSERT_EQ(img.w, 720);
    EXPECT_TRUE(eng::image_save_png(img, shot_path("imprint_lines.png")));
}

TEST_F(AwakeningInRun, InARunTheAwakeningScreenShowsTheSavedPointsAndRefusesEveryChange) {
    SC_INI_W("game_db", "canbe_use12", 1);
    ak_save_level(5, 6);
    ak_save_points(5, akf_head, 2);
    ak_save_points(5, akf_awake, 3);
    start_duel(0);
    set_v2s(2, 100000);   // the duel goes on under the screens
    set_v2s(51, 1e6);
    ui_3dinfo* c = eng::instance_create<ui_3dinfo>(0, 0);
    c->type = 5;
    c->depth = -10008;
    ASSERT_TRUE(g().step_until([&] { return c->image_alpha >= 1; }, 40));
    g().tap(c->btn_x.num(4), c->btn_y.num(4));
    ui_awake* s = g().first<ui_awake>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(g().step_until([&] { return s->image_alpha >= 1; }, 60));
    EXPECT_EQ(s->ak_str.get(3).text(), "跳跃高度+[$=cc(2)]2[$=/]");
    EXPECT_EQ(s->ak_str.get(7).text().substr(0, 30), "飞刀数量:[$=cc(2)]3#击中");
    EXPECT_EQ(s->ak_p, 6 - 5);
    g().step(40);
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("awakening_screen_run.png")));
    const std::string save_before = SC_INI_STR_R("game_db", "awake_alv", "0") + SC_INI_STR_R("game_db", "awake_clv", "0");
    const char* notices[] = {"在剧场里才可以加点哦~", "在剧场里才可以加点哦~", "在剧场里才可以加点哦~",
                             "在剧场里才可以加点哦~", "在剧场里才可以升级捏~", "在剧场里才可以重置嗷！"};
    for (int b = 1; b <= 6; ++b) {
        SCOPED_TRACE(b);
        g().tap(s->btn_x.num(static_cast<std::size_t>(b)), s->btn_y.num(static_cast<std::size_t>(b)));
        std::string text;
        eng::with<ui_info>([&](ui_info& box) { text = box.text; });
        EXPECT_EQ(text, notices[b - 1]);
        g().world().destroy_all<ui_info>();
        g().step(2);
    }
    EXPECT_EQ(SC_INI_STR_R("game_db", "awake_alv", "0") + SC_INI_STR_R("game_db", "awake_clv", "0"), save_before);
    g().tap(s->btn_x.num(7), s->btn_y.num(7));
    EXPECT_EQ(s->show_more, 1);
    g().tap(s->btn_x.num(7), s->btn_y.num(7));
    EXPECT_EQ(s->show_more, 0);
    g().tap(s->btn_x.num(0), s->btn_y.num(0));
    EXPECT_EQ(s->pp, 9);
    EXPECT_TRUE(g().step_until([&] { return !g().exists<ui_awake>(); }, 60));
    EXPECT_TRUE(g().exists<ui_3dinfo>());
}

}  // namespace
}  // namespace game::testing
