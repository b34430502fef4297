// The samsara chooser over the mode select: how it opens, what each level promises, the
// arrows and their limits, the confirm that saves the level and the dial that shows it.
#include <cmath>
#include <string>

#include "core/run_values.h"
#include "core/ui_button.h"
#include "core/ui_notice.h"
#include "engine/input/keys.h"
#include "growth/rebirth.h"
#include "growth/ui_rebirth.h"
#include "tests/hub/hub_fixture.h"

namespace game::testing {
namespace {

class SamsaraChooser : public HubTest {
protected:
    // A save past the story point that opens samsara, with the given levels.
    void save_levels(const char* chosen, const char* top) {
        SC_INI_W("game_db", "g_guide_r", 7);
        SC_INI_W("game_db", "g_hard", 1);
        SC_INI_W("game_db", "op_hard", 5);
        SC_INI_STR_W("game_db", "ui_start_y", eng::Value{std::string("348")});
        if (chosen) SC_INI_STR_W("game_db", "RBLV", eng::Value{std::string(chosen)});
        if (top) SC_INI_STR_W("game_db", "RBLVMAX", eng::Value{std::string(top)});
    }
    // A save this far along greets the hub with the notice board; the player closes it.
    void dismiss_notice() {
        g->world().destroy_all<ui_notice>();
        g->step(2);
    }
    // The mode select on normal's difficulty page, at rest.
    ui_start* difficulty_page() {
        to_hub();
        dismiss_notice();
        ui_start* s = open_mode_select();
        if (!s) return nullptr;
        g->tap(70, 870);
        EXPECT_TRUE(g->step_until([&] { return s->uitime2 > 0.99 && s->mx > 790; }, 300));
        return s;
    }
    // Taps the dial and waits until the chooser has revealed its arrows.
    ui_rebirth* open_chooser(ui_start& s) {
        EXPECT_EQ(s.show_samsara, 1);
        g->tap(360, 900);
        ui_rebirth* c = g->first<ui_rebirth>();
        EXPECT_NE(c, nullptr);
        if (!c) return nullptr;
        EXPECT_TRUE(g->step_until([&] { return c->reveal >= 11; }, 400));
        return c;
    }
    // Whether the mode select wrote `level` on its dial in the last frame.
    bool dial_drawn(const std::string& level) const {
        const DesignMap m = DesignMap::now();
        for (const eng::DrawCall& c : g->drawn())
            if (c.kind == eng::DrawKind::text && c.text == level && std::abs(c.y - m.room_y(900)) < 2) return true;
        return false;
    }
    static std::string saved_level() { return SC_INI_STR_R("game_db", "RBLV", eng::Value{std::string("none")}); }
    std::string value(const ui_rebirth& c, std::size_t k) { return c.lv.get(k).text(); }
};

TEST_F(SamsaraChooser, ANewSaveShowsZeroAndAllowsOnlyZeroAndOne) {
    save_levels(nullptr, nullptr);
    ui_start* s = difficulty_page();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->RBLV, "0");
    EXPECT_TRUE(dial_drawn("0"));
    ui_rebirth* c = open_chooser(*s);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->level, 0);
    EXPECT_EQ(c->depth, -9999) << "in front of the mode select and the tab bar";
    EXPECT_LT(c->depth, s->depth);

    g->tap(210, 640);   // down at 0 stays
    EXPECT_EQ(c->level, 0);
    g->tap(510, 640);
    EXPECT_EQ(c->level, 1);
    EXPECT_EQ(value(*c, 1), "30%");
    g->tap(510, 640);   // 1 is the highest unlocked
    EXPECT_EQ(c->level, 1);
    EXPECT_EQ(box_text(), "需要通过当前等级轮回之后\n才能解锁更高级的哦");
    // The notice holds the chooser's input until it goes.
    g->tap(210, 640);
    EXPECT_EQ(c->level, 1);
    close_boxes();
    g->step(2);

    g->tap(360, 1140);
    EXPECT_EQ(c->pp, kRbConfirmed);
    EXPECT_EQ(saved_level(), "1");
    ASSERT_TRUE(g->step_until([&] { return g->first<ui_rebirth>() == nullptr; }, 200));
    EXPECT_EQ(s->RBLV, "1") << "the dial reloads the saved level";
    g->step(2);
    EXPECT_TRUE(dial_drawn("1"));
}

TEST_F(SamsaraChooser, NothingAnswersBeforeTheRevealAndTheDialHidesWhileOpen) {
    save_levels("0", "5");
    ui_start* s = difficulty_page();
    ASSERT_NE(s, nullptr);
    g->tap(360, 900);
    ui_rebirth* c = g->first<ui_rebirth>();
    ASSERT_NE(c, nullptr);
    // Rising: a confirm or an arrow does nothing.
    g->step(25);
    ASSERT_EQ(c->pp, kRbRise);
    g->tap(360, 1140);
    g->tap(510, 640);
    EXPECT_EQ(c->pp, kRbRise);
    EXPECT_EQ(c->level, 0);
    // Shown but not yet revealed to the arrows: confirm works, arrows do not.
    ASSERT_TRUE(g->step_until([&] { return c->pp == kRbShown; }, 200));
    EXPECT_LT(c->reveal, 9);
    g->tap(510, 640);
    EXPECT_EQ(c->level, 0);
    // While it is open the mode select leaves the dial to it.
    g->step();
    EXPECT_FALSE(dial_drawn("0"));
    // The back key closes it at once and saves nothing.
    ASSERT_TRUE(g->step_until([&] { return c->reveal >= 9; }, 200));
    g->tap(510, 640);
    EXPECT_EQ(c->level, 1);
    g->tap_key(eng::keys::back);
    EXPECT_EQ(c->pp, kRbGone);
    ASSERT_TRUE(g->step_until([&] { return g->first<ui_rebirth>() == nullptr; }, 100));
    EXPECT_EQ(saved_level(), "0");
    EXPECT_TRUE(dial_drawn("0"));
}

TEST_F(SamsaraChooser, EachLevelListsWhatItDoesAtTheChosenDifficulty) {
    struct Case {
        double level, difficulty;
        const char* values[kRbEntries];
        const char* hard;
    } cases[] = {
        {0, 1, {"0%", "0%", "0", "0~0%*杀敌", "0", "0%", "0", "0~0%", "0%"}, "-轻松-"},
        {3, 2, {"3%", "90%", "3", "0~3%*杀敌", "3", "90%", "60", "0~45%", "6%"}, "-正常-"},
        {7, 3, {"7%", "210%", "7", "0~7%*杀敌", "7", "210%", "140", "0~175%", "14%"}, "-困难-"},
        {10, 5, {"10%", "300%", "10", "0~10%*杀敌", "10", "300%", "200", "0~700%", "20%"}, "-深渊-"},
        {41, 4, {"41%", "1230%", "41", "0~41%*杀敌", "41", "1230%", "820", "0~1640%", "82%"}, "-噩梦-"},
    };
    const char* names[kRbEntries] = {"领主真实%伤害", "敌人攻击", "敌人真实伤害", "玩家子弹减伤", "头目觉醒轮回",
                                     "敌人生命",     "领主能量上限", "星星加成",   "分数加成"};
    save_levels("0", "41");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        set_v2s(9, k.difficulty);
        SC_INI_STR_W("game_db", "RBLV", k.level);
        ui_rebirth* c = eng::instance_create<ui_rebirth>(360, 640);
        EXPECT_EQ(c->hard_txt, k.hard);
        for (std::size_t e = 0; e < kRbEntries; ++e) {
            EXPECT_EQ(c->text.get(e).text(), names[e]);
            EXPECT_EQ(value(*c, e), k.values[e]) << names[e];
        }
        eng::instance_destroy(*c);
    }
    // Outside the five difficulties there is no name and no star bonus.
    set_v2s(9, 0);
    ui_rebirth* c = eng::instance_create<ui_rebirth>(360, 640);
    EXPECT_EQ(c->hard_txt, "");
    EXPECT_EQ(value(*c, 7), "0~0%");
}

TEST_F(SamsaraChooser, ASavedLevelAboveTheMaximumIsShownAndClampedOnConfirm) {
    save_levels("12", "4");
    ui_start* s = difficulty_page();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->RBLV, "12");
    ui_rebirth* c = open_chooser(*s);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->level, 12);
    g->tap(510, 640);
    EXPECT_EQ(c->level, 12);
    EXPECT_EQ(box_text(), "需要通过当前等级轮回之后\n才能解锁更高级的哦");
    close_boxes();
    g->step(2);
    g->tap(360, 1140);
    EXPECT_EQ(saved_level(), "4");
    ASSERT_TRUE(g->step_until([&] { return g->first<ui_rebirth>() == nullptr; }, 200));
    EXPECT_EQ(s->RBLV, "4");
}

TEST_F(SamsaraChooser, TheDialOpensNothingBeforeTheStoryReachesItOrOutsideNormalMode) {
    SC_INI_W("game_db", "g_guide_r", 5);
    SC_INI_STR_W("game_db", "ui_start_y", eng::Value{std::string("348")});
    to_hub();
    dismiss_notice();
    ui_start* s = open_mode_select();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->show_samsara, 0);
    s->pp = kStartHard;
    global.g_mode = 0;
    g->tap(360, 900);
    EXPECT_EQ(g->first<ui_rebirth>(), nullptr);
    s->show_samsara = 1;
    global.g_mode = 2;
    g->tap(360, 900);
    EXPECT_EQ(g->first<ui_rebirth>(), nullptr);
}

TEST_F(SamsaraChooser, TheChooserAsAPlayerSeesIt) {
    save_levels("10", "12");
    SC_INI_W("game_db", "g_hard", 5);
    set_v2s(9, 5);
    ui_start* s = difficulty_page();
    ASSERT_NE(s, nullptr);
    ui_rebirth* c = open_chooser(*s);
    ASSERT_NE(c, nullptr);
    g->step(30);
    eng::Image img = shot("samsara_chooser.png");
    ASSERT_EQ(img.w, 720);
    // The plate is dark where nothing is written, and the level's digits are lit.
    const eng::Rgba plate = img.at(360, 800);
    EXPECT_LT(plate.r + plate.g + plate.b, 200);
    g->step();
    EXPECT_TRUE(g->drew_text("0~700%"));
    EXPECT_TRUE(g->drew_text("-深渊-"));
}

}  // namespace
}  // namespace game::testing
