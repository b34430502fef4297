// What the theatre's pages let stand over one another, read back from what was drawn: a page's
// words stay clear of the tab bar and of each other. Pictures kept beside the build.
#include <string>

#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

struct Box {
    double l, t, r, b;
    bool meets(const Box& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
};

class TheatreOverlaps : public TheatreTest {
protected:
    const eng::DrawCall* text_call(const std::string& text) const {
        for (const eng::DrawCall& c : g->drawn())
            if (c.kind == eng::DrawKind::text && c.text == text) return &c;
        return nullptr;
    }
    // Where a text call's letters stand, in room pixels.
    static Box box_of(const eng::DrawCall& c) {
        const int was = eng::draw_get_font();
        eng::draw_set_font(c.font);
        const double w = eng::string_width(c.text) * c.xscale, h = eng::string_height(c.text) * c.yscale;
        eng::draw_set_font(was);
        const double l = c.halign == eng::HAlign::left ? c.x : c.halign == eng::HAlign::right ? c.x - w : c.x - w / 2;
        const double t = c.valign == eng::VAlign::top ? c.y : c.valign == eng::VAlign::bottom ? c.y - h : c.y - h / 2;
        return {l, t, l + w, t + h};
    }
};

TEST_F(TheatreOverlaps, TheQuestCentresTitleStandsOnItsOwnPageClearOfTheTabBarAndItsCounter) {
    ASSERT_NE(enter(), nullptr);
    ASSERT_EQ(lv->vt, 2);
    g->step(30);
    // On the hall the page ends where the tab bar stands: nothing of the quest centre's title
    // shows there, at any point of its bob (up to 7 pixels).
    const double hall_bottom = eng::view_get().y + eng::view_get().h;
    if (const eng::DrawCall* title = text_call("任务中心")) {
        EXPECT_GE(box_of(*title).t - 7, hall_bottom) << "the title peeks out under the tab bar";
    }
    shot("theatre_hall_bottom.png");
    go_page(3);
    g->step(30);
    const eng::DrawCall* title = text_call("任务中心");
    const eng::DrawCall* counter = text_call("特殊奖励次数: " + eng::num_to_text(lv->quest_db));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(box_of(*title).meets(box_of(*counter)));
    // Both above the first row's frame, inside the page.
    EXPECT_LE(box_of(*counter).b, 3270);
    EXPECT_GE(box_of(*title).t - 7, eng::view_get().y);
    shot("theatre_quest_title.png");
}

}  // namespace
}  // namespace game::testing
