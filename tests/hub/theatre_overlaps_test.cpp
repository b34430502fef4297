// What the theatre's pages let stand over one another, read back from what was drawn: a page's
// words stay clear of the tab bar and of each other. Pictures kept beside the build.
#include <string>

#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "tests/hub/theatre_fixture.h"
#include "tests/support/readable.h"

namespace game::testing {
namespace {

class TheatreOverlaps : public TheatreTest {
protected:
    const eng::DrawCall* text_call(const std::string& text) const {
        for (const eng::DrawCall& c : g->drawn())
            if (c.kind == eng::DrawKind::text && c.text == text) return &c;
        return nullptr;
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
        EXPECT_GE(text_box(*title).t - 7, hall_bottom) << "the title peeks out under the tab bar";
    }
    shot("theatre_hall_bottom.png");
    go_page(3);
    g->step(30);
    const eng::DrawCall* title = text_call("任务中心");
    const eng::DrawCall* counter = text_call("特殊奖励次数: " + eng::num_to_text(lv->quest_db));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(text_box(*title).meets(text_box(*counter)));
    // Both above the first row's frame, inside the page.
    EXPECT_LE(text_box(*counter).b, 3270);
    EXPECT_GE(text_box(*title).t - 7, eng::view_get().y);
    shot("theatre_quest_title.png");
}

}  // namespace
}  // namespace game::testing
