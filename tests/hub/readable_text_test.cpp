// The smallest texts of the settings screen and the encyclopedia's gun card, as drawn: each
// line stands tall enough to read in the small desktop window. Pictures of both are kept
// beside the build for a look.
#include "core/ui_qqinfo.h"
#include "core/save_store.h"
#include "tests/hub/dic_fixture.h"
#include "tests/support/readable.h"

namespace game::testing {
namespace {

class ReadableText : public DicTest {
protected:
    const eng::DrawCall* text_call(const std::string& text) const {
        for (const eng::DrawCall& c : g->drawn())
            if (c.kind == eng::DrawKind::text && c.text == text) return &c;
        return nullptr;
    }
    void expect_readable(const std::vector<std::string>& texts) const {
        for (const std::string& t : texts) {
            const eng::DrawCall* c = text_call(t);
            ASSERT_NE(c, nullptr) << t;
            EXPECT_GE(design_line_height(*c), kLegibleLine) << t;
        }
    }
};

TEST_F(ReadableText, TheSettingsSwitchCaptionsStandAsTallAsTheRowLabels) {
    to_hub();
    tap_button(kBtnSettings);
    g->step(60);
    expect_readable({"开火\n跳跃", "特技\n换枪", "动态\n粒子", "闪屏\n特效", "方向\n重影", "英雄\n头部", "英雄\n衣服"});
    shot("settings_battle_tab.png");
}

TEST_F(ReadableText, TheGunCardNamesItsFiveBarsAndWritesTheirValuesLargeEnough) {
    restart([] { s_set_db_qq(2, 4); });
    sys_dic* d = open_page(0);
    ASSERT_NE(d, nullptr);
    g->step(30);
    g->tap(d->btn_x.num(11), d->btn_y.num(11));   // gun 2
    ASSERT_NE(g->first<ui_qqinfo>(), nullptr);
    g->step(60);
    const ui_qqinfo* card = g->first<ui_qqinfo>();
    ASSERT_EQ(card->pp, 1);
    expect_readable({"攻击", "弹药", "感知", "稳定", "装填"});
    std::vector<std::string> values;
    for (std::size_t r = 0; r < 5; ++r) values.push_back(card->txt.get(r).text());
    expect_readable(values);
    // Each caption stands left of its bar, level with it.
    const eng::DrawCall* attack = text_call("攻击");
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->halign, eng::HAlign::right);
    shot("dic_gun_card.png");
}

}  // namespace
}  // namespace game::testing
