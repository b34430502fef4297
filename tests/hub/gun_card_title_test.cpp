// The encyclopedia's gun card over the hub at the 450 x 800 window: its name reads clear of
// the tab bar's top strip (the wallet counter and the two corner buttons) and of the form
// button, in both forms. Pictures: gun_card_title_<form>_450.png.
#include <string>

#include "core/ui_qqinfo.h"
#include "hub/draw_ui_high.h"
#include "objects/sys_level.h"
#include "tests/hub/dic_fixture.h"
#include "tests/support/readable.h"

namespace game::testing {
namespace {

class GunCardTitle : public DicTest, public ::testing::WithParamInterface<int> {
protected:
    // The last text call reading exactly `text` before the call numbered `before`.
    const eng::DrawCall* text_before(const std::string& text, std::size_t before) const {
        const eng::DrawCall* found = nullptr;
        const auto& calls = g->drawn();
        for (std::size_t k = 0; k < before && k < calls.size(); ++k)
            if (calls[k].kind == eng::DrawKind::text && calls[k].text == text) found = &calls[k];
        return found;
    }
    static TextBox around(double x, double y, double r) { return {x - r, y - r, x + r, y + r}; }
};

TEST_P(GunCardTitle, TheNameReadsClearOfTheWalletTheCornerButtonsAndTheFormButton) {
    const int evolved = GetParam();
    restart([] { s_set_db_qq(2, 4); });
    sys_dic* d = open_page(0);
    ASSERT_NE(d, nullptr);
    g->step(30);
    g->tap(d->btn_x.num(11), d->btn_y.num(11));   // gun 2
    ui_qqinfo* card = g->first<ui_qqinfo>();
    ASSERT_NE(card, nullptr);
    g->step(60);
    if (evolved) {
        g->tap(360, 170);   // the form button
        g->step(40);
        ASSERT_EQ(card->evo, 1);
    }
    ASSERT_EQ(card->pp, 1);
    const std::string name = card->txt.get(8).text();
    ASSERT_FALSE(name.empty());

    const auto& calls = g->drawn();
    std::size_t at = calls.size();
    for (std::size_t k = 0; k < calls.size(); ++k)
        if (calls[k].kind == eng::DrawKind::text && calls[k].text == name) at = k;
    ASSERT_LT(at, calls.size()) << name;
    const eng::DrawCall& title = calls[at];
    EXPECT_GE(design_line_height(title), kLegibleLine);
    const TextBox box = text_box(title);

    // The wallet's count, drawn by the tab bar under the card.
    const sys_level* lv = g->first<sys_level>();
    ASSERT_NE(lv, nullptr);
    const eng::DrawCall* wallet = text_before(std::to_string(static_cast<long long>(lv->now_star)), at);
    ASSERT_NE(wallet, nullptr);
    EXPECT_FALSE(box.meets(text_box(*wallet))) << "over the wallet counter";
    // The top strip's corner buttons (discs of radius 36) and the form button (radius 90 at
    // (360, 170)).
    const draw_ui_high* bar = g->first<draw_ui_high>();
    ASSERT_NE(bar, nullptr);
    for (int k : {kBtnSettings, kBtnInbox}) {
        const auto kk = static_cast<std::size_t>(k);
        EXPECT_FALSE(box.meets(around(bar->btn_x.num(kk), bar->btn_y.num(kk), 36))) << "over corner button " << k;
    }
    EXPECT_FALSE(box.meets(around(360, 170, 90))) << "over the form button";
    // And so does every other text drawn over the tab bar's.
    for (std::size_t k = static_cast<std::size_t>(wallet - calls.data()) + 1; k < calls.size(); ++k) {
        if (k == at || calls[k].kind != eng::DrawKind::text || calls[k].text.empty()) continue;
        EXPECT_FALSE(box.meets(text_box(calls[k]))) << "'" << calls[k].text << "' meets the name";
    }

    EXPECT_TRUE(eng::image_save_png(g->shot_frame(800, 450),
                                    shot_path(std::string("gun_card_title_") + (evolved ? "evolved" : "plain") + "_450.png")));
}

INSTANTIATE_TEST_SUITE_P(BothForms, GunCardTitle, ::testing::Values(0, 1));

}  // namespace
}  // namespace game::testing
