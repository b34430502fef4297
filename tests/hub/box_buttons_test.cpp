// What the buttons of the theatre's boxes say: a round OK button carries a tick and a round
// close button a cross, so yes and no cannot be told apart only by their place; long buttons
// carry their captions, and a round button carries its word beside it. Looked at on the
// free-stars offer and on a notice, whose buttons are all round.
#include <cmath>
#include <string>

#include "core/message_box.h"
#include "core/sys_all.h"
#include "hub/ui_setting.h"
#include "tests/support/readable.h"
#include "engine/gfx/image.h"
#include "engine/input/keys.h"
#include "hub/theatre_arrival.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

class BoxButtons : public TheatreTest {
protected:
    // The free-stars offer as the theatre's arrival opens it (a coin flip, so a few tries).
    ui_info* free_stars_offer() {
        eng::first<sys_ALL>()->ad_flag = 1;
        for (int k = 0; k < 40; ++k) {
            theatre_popup(*lv);
            ui_info* found = nullptr;
            eng::with<ui_info>([&](ui_info& b) {
                if (b.text.find("是否观看广告领取1000星星?") != std::string::npos) found = &b;
            });
            if (found) return found;
        }
        return nullptr;
    }
    // Lets the box open fully and its buttons spring to rest.
    void rest(ui_info* box) {
        ASSERT_TRUE(g->step_until([&] { return box->image_alpha >= 0.99; }, 300));
        g->step(60);
    }
    // The frame of `spr_ui_btn` drawn at a box slot (slots are design points, drawing is in the
    // room), -1 when none.
    int frame_at(const ui_info& box, int slot) const {
        const eng::ViewRect v = eng::view_get();
        const double sx = box.btn_x.num(static_cast<std::size_t>(slot)) + v.x;
        const double sy = box.btn_y.num(static_cast<std::size_t>(slot)) + v.y;
        for (const eng::DrawCall& c : g->drawn())
            if (c.kind == eng::DrawKind::sprite && c.sprite_name == "spr_ui_btn" && std::fabs(c.x - sx) < 6 &&
                std::fabs(c.y - sy) < 6)
                return c.frame;
        return -1;
    }
};

// A pixel darker than the button's face: the mark's ink.
bool ink(const eng::Image& img, double x, double y, const eng::Rgba& face) {
    const eng::Rgba& p = img.at(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    return p.r + p.g + p.b + 120 < face.r + face.g + face.b;
}

TEST_F(BoxButtons, TheFreeStarsOfferShowsATickOnItsOkAndACrossOnItsClose) {
    restart([] { SC_INI_W("game_db", "g_guide_r", 1); });   // the hub's first-visit tour was seen
    ASSERT_NE(enter(1000), nullptr);
    close_boxes();
    ui_info* box = free_stars_offer();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->type, 4);
    rest(box);
    const eng::Image img = shot("box_free_stars.png");
    ASSERT_EQ(img.w, 720);

    struct Case {
        const char* what;
        int slot;
        bool tick;   // else a cross
    };
    const Case cases[] = {{"OK", 2, true}, {"close", 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(frame_at(*box, c.slot), c.tick ? 1 : 3);
        // The mark in the frame: the tick bends at its lower left, the cross meets in the
        // middle and reaches its upper left corner. r is the drawn face's radius.
        const double cx = box->btn_x.num(static_cast<std::size_t>(c.slot));
        const double cy = box->btn_y.num(static_cast<std::size_t>(c.slot));
        const double r = 60 * 0.9 * 0.84;
        const eng::Rgba face = img.at(static_cast<int>(cx + r * 0.75), static_cast<int>(cy));
        const bool bend = ink(img, cx - 0.12 * r * 1.2, cy + 0.27 * r * 1.2, face);
        const bool corner = ink(img, cx - 0.25 * r * 1.2, cy - 0.25 * r * 1.2, face);
        EXPECT_EQ(bend, c.tick) << "the tick's bend";
        EXPECT_EQ(corner, !c.tick) << "the cross's arm";
    }
}

// What a round button's word must show: the word, on the button's row, its near edge just
// past the button's tap circle, on the side facing into the box, large enough to read; and
// in the picture, ink where it stands.
void expect_word_beside(const GameHarness& g, const eng::Image& img, const ui_info& box, int slot, const std::string& word,
                        bool on_left) {
    SCOPED_TRACE(word);
    const eng::ViewRect v = eng::view_get();
    const double cx = box.btn_x.num(static_cast<std::size_t>(slot)), cy = box.btn_y.num(static_cast<std::size_t>(slot));
    const eng::DrawCall* found = nullptr;
    for (const eng::DrawCall& c : g.drawn())
        if (c.kind == eng::DrawKind::text && c.text == word && std::fabs(c.y - v.y - cy) < 6) found = &c;
    ASSERT_NE(found, nullptr) << "no word on the button's row";
    EXPECT_EQ(found->halign, on_left ? eng::HAlign::right : eng::HAlign::left);
    const double edge = found->x - v.x - cx;
    EXPECT_NEAR(std::fabs(edge), 62, 6);
    EXPECT_EQ(edge < 0, on_left);
    EXPECT_GE(design_line_height(*found), kLegibleLine);
    // The box's words are a dark shade of its colour: count dark pixels over the word.
    int dark = 0;
    const double x0 = on_left ? cx - 62 - 40 : cx + 62;
    for (int py = static_cast<int>(cy) - 10; py <= static_cast<int>(cy) + 10; ++py)
        for (int px = static_cast<int>(x0); px < static_cast<int>(x0) + 40; ++px) {
            const eng::Rgba& p = img.at(px, py);
            dark += p.r + p.g + p.b < 300 ? 1 : 0;
        }
    EXPECT_GT(dark, 30) << "no ink where the word stands";
}

TEST_F(BoxButtons, RoundButtonsOfTheFreeStarsOfferAndOfANoticeSayWhatTheyDo) {
    restart([] { SC_INI_W("game_db", "g_guide_r", 1); });
    ASSERT_NE(enter(1000), nullptr);
    close_boxes();
    ui_info* offer = free_stars_offer();
    ASSERT_NE(offer, nullptr);
    rest(offer);
    const eng::Image offer_img = shot("box_free_stars.png");
    expect_word_beside(*g, offer_img, *offer, 2, "确定", false);
    expect_word_beside(*g, offer_img, *offer, 4, "取消", true);
    close_boxes();

    // A one-button notice, as the settings screen gives it for the layout entry in the theatre.
    ui_setting* settings = eng::instance_create<ui_setting>(0, 0);
    ASSERT_TRUE(g->step_until([&] { return settings->image_alpha >= 1; }, 200));
    g->tap(settings->btn_x.num(40), settings->btn_y.num(40));
    ui_info* notice = newest_box();
    ASSERT_NE(notice, nullptr);
    ASSERT_EQ(notice->type, 0);
    rest(notice);
    const eng::Image notice_img = shot("box_notice.png");
    expect_word_beside(*g, notice_img, *notice, 2, "确定", false);
}

TEST_F(BoxButtons, TheQuitQuestionOfTheBackKeyCaptionsItsTwoLongButtons) {
    restart([] { SC_INI_W("game_db", "g_guide_r", 1); });
    ASSERT_NE(enter(1000), nullptr);
    close_boxes();
    g->step(5);
    g->tap_key(eng::keys::escape);
    ui_info* box = nullptr;
    eng::with<ui_info>([&](ui_info& b) {
        if (b.text == "是否直接退出游戏？") box = &b;
    });
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->type, 1);
    rest(box);
    shot("box_quit.png");
    const eng::ViewRect v = eng::view_get();
    const char* captions[] = {"确定", "取消"};
    for (int slot = 0; slot < 2; ++slot) {
        const double sx = box->btn_x.num(static_cast<std::size_t>(slot)) + v.x;
        const double sy = box->btn_y.num(static_cast<std::size_t>(slot)) + v.y;
        bool found = false;
        for (const eng::DrawCall& c : g->drawn())
            found |= c.kind == eng::DrawKind::text && c.text == captions[slot] && std::fabs(c.x - sx) < 6 &&
                     std::fabs(c.y - sy) < 6;
        EXPECT_TRUE(found) << captions[slot] << " is not on its button";
    }
}

}  // namespace
}  // namespace game::testing
