// The newcomer's handbook over the theatre: its fade, page turns, controls that hide and wake,
// the message box that holds it, closing, and how a page looks.
#include <cmath>
#include <string>
#include <vector>

#include "core/message_box.h"
#include "engine/input/keys.h"
#include "guide/obj_ui_guide.h"
#include "core/panel_kit.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

constexpr DesignPoint kClose{650, 100}, kPrev{100, 800}, kNext{620, 800}, kBlank{360, 500};

class Handbook : public TheatreTest {
protected:
    obj_ui_guide* open() {
        // A returning player: no welcome cut-in over the book.
        restart([] { SC_INI_W(kSaveSection, "g_guide_r", 1); });
        enter();
        book = g->world().create<obj_ui_guide>(0, 0);
        return book;
    }
    void until_open() { ASSERT_TRUE(g->step_until([&] { return book->image_alpha >= 1; }, 30)); }
    // The copies of text `s` drawn in the last frame, in drawing order.
    std::vector<eng::DrawCall> copies(const std::string& s) {
        std::vector<eng::DrawCall> out;
        for (const eng::DrawCall& c : g->drawn())
            if (c.kind == eng::DrawKind::text && c.text == s) out.push_back(c);
        return out;
    }
    // The drawn text `s` of the last frame (its copy on top): its design y and alpha; y NAN
    // when not drawn.
    std::pair<double, double> text_at(const std::string& s) {
        const panel_kit::Map m = panel_kit::map_now();
        const std::vector<eng::DrawCall> all = copies(s);
        if (all.empty()) return {NAN, 0};
        return {(all.back().y - m.Y(0)) / m.d.sys, all.back().alpha};
    }
    obj_ui_guide* book = nullptr;
};

TEST_F(Handbook, ItFadesInOverTwentyFramesAndTouchesMeanwhileDoNothing) {
    open();
    const long long t0 = g->frames();
    g->tap(kNext);   // two frames into the fade
    EXPECT_EQ(book->image_index, 0);
    EXPECT_EQ(book->dtime2, 0);
    until_open();
    EXPECT_EQ(g->frames() - t0, 20);
    // Then the buttons grow to their resting size.
    ASSERT_TRUE(g->step_until([&] { return book->btn_s.num(0) >= 0.7 - 1e-9; }, 20));
    g->step(5);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(book->btn_s.num(k), 0.7, 1e-9) << k;
}

TEST_F(Handbook, TheArrowsTurnThePagesAndStopAtTheEnds) {
    open();
    until_open();
    struct Step {
        DesignPoint at;
        double page;
    } steps[] = {{kPrev, 0}, {kNext, 1}, {kNext, 2}, {kNext, 3}, {kNext, 3}, {kPrev, 2}, {kBlank, 2}};
    for (const Step& s : steps) {
        g->tap(s.at);
        EXPECT_EQ(book->image_index, s.page) << s.at.x;
    }
    // A press that slides off its button before the release does nothing.
    g->press(kNext);
    g->step();
    g->move(design(kNext.x, kNext.y - 200));
    g->step();
    g->release();
    g->step();
    EXPECT_EQ(book->image_index, 2);
}

TEST_F(Handbook, TheControlsFadeAfterAHundredFramesAndATapOnTheHiddenArrowTurnsAndWakesThem) {
    open();
    until_open();
    g->step(60);
    EXPECT_GT(text_at("新人手册").second, 0.99);
    g->step(200);
    EXPECT_LE(book->dtime, 0);
    EXPECT_EQ(text_at("新人手册").second, 0);
    g->tap(kNext);
    EXPECT_EQ(book->image_index, 1);
    EXPECT_GT(book->dtime2, 0);
    ASSERT_TRUE(g->step_until([&] { return book->dtime2 == 0; }, 200));
    EXPECT_NEAR(book->dtime, 1.1, 0.011);
    // At full visibility the title stands at 50 and the hint at 1200 (give or take the bob).
    g->step();
    const auto [title_y, title_a] = text_at("新人手册");
    const auto [hint_y, hint_a] = text_at("点击任意位置唤醒按钮");
    EXPECT_NEAR(title_y, 50, 3.5);
    EXPECT_NEAR(hint_y, 1200, 3.5);
    EXPECT_GT(title_a, 0.99);
    EXPECT_GT(hint_a, 0.99);
}

// The title and the hint are each drawn twice in white, the first copy two design pixels down
// and to the right, both at the controls' opacity.
TEST_F(Handbook, TheTitleAndTheHintAreDrawnTwiceInWhiteTheFirstCopyShifted) {
    open();
    until_open();
    g->step(30);
    const panel_kit::Map m = panel_kit::map_now();
    for (const char* s : {"新人手册", "点击任意位置唤醒按钮"}) {
        SCOPED_TRACE(s);
        const std::vector<eng::DrawCall> c = copies(s);
        ASSERT_EQ(c.size(), 2u);
        for (const eng::DrawCall& k : c) {
            EXPECT_EQ(k.colour, 0xFFFFFF);
            EXPECT_NEAR(k.alpha, c[1].alpha, 1e-12);
        }
        EXPECT_GT(c[1].alpha, 0.99);
        EXPECT_NEAR((c[0].x - c[1].x) / m.d.sxs, 2, 1e-6);
        EXPECT_NEAR((c[0].y - c[1].y) / m.d.sys, 2, 1e-6);
    }
    shot("handbook_title.png");
}

TEST_F(Handbook, AMessageBoxAboveHoldsTouchesAndTheBackKeyWhileTheControlsKeepFading) {
    open();
    until_open();
    s_call_info(0, "提示");
    g->step(10);
    const double before = book->dtime;
    g->tap(kNext);
    g->tap_key(eng::keys::back);
    // The box takes the back key for itself; the handbook must not.
    EXPECT_EQ(book->image_index, 0);
    EXPECT_EQ(book->dtime2, 0);
    EXPECT_NE(book->pp, 9);
    EXPECT_LT(book->dtime, before);
    close_boxes();
    g->step();
    g->tap(kNext);
    EXPECT_EQ(book->image_index, 1);
}

TEST_F(Handbook, TheCloseButtonAndTheBackKeyFadeItOutInTwentyFrames) {
    for (bool by_key : {false, true}) {
        SCOPED_TRACE(by_key);
        open();
        until_open();
        const double id = book->id();
        if (by_key) {
            g->press_key(eng::keys::back);
            g->step();
            g->release_key(eng::keys::back);
        } else {
            g->tap(kClose);
        }
        EXPECT_EQ(book->pp, 9);
        EXPECT_EQ(box_text(), "");   // the theatre does not also ask to quit
        ASSERT_TRUE(g->step_until([&] { return eng::find(id) == nullptr; }, 25));
    }
}

TEST_F(Handbook, EveryPageHasItsPictureAndWords) {
    open();
    until_open();
    g->step(10);
    for (int page = 0; page < kHandbookPages; ++page) {
        SCOPED_TRACE(page);
        g->step(page == kHandbookPages - 1 ? 260 : 1);   // the last one once the controls have gone
        bool picture = false;
        for (const eng::DrawCall& c : g->drawn())
            picture = picture || (c.sprite_name == "spr_ui_guide" && c.frame == page);
        EXPECT_TRUE(picture);
        EXPECT_TRUE(g->drew_text(handbook_page(page).heading));
        const eng::Image img = shot("handbook_page" + std::to_string(page) + ".png");
        g->tap(kNext);
    }
}

}  // namespace
}  // namespace game::testing
