// What a player reads on the theatre's pages at the 450 x 800 desktop window: each page or tray
// reached by flicking and tapping as a player does, each caption checked to be at least
// a readable line tall, clear of the page's other captions and of the tab bar's corner buttons.
// Each case leaves pictures, readable_theatre_<name>_450.png and _576.png.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/util/numtext.h"
#include "hub/draw_ui_high.h"
#include "tests/hub/theatre_fixture.h"
#include "tests/support/readable.h"

namespace game::testing {
namespace {

// A disc of radius `rad` at (x, y) reaches into the box.
bool meets_disc(const TextBox& b, double x, double y, double rad) {
    const double dx = x - std::clamp(x, b.l, b.r), dy = y - std::clamp(y, b.t, b.b);
    return dx * dx + dy * dy < rad * rad;
}

class ReadableTheatre : public TheatreTest {
public:
    // A save past its first visit, so no welcome scene covers the pages.
    void enter_later() {
        restart([] { SC_INI_W("game_db", "g_guide_r", 1); });
        ASSERT_NE(enter(5000), nullptr);
        g->step(60);
    }
    void tap_and_wait(int k, int frames = 90) {
        tap_theatre(k);
        g->step(frames);
    }
    void page(int p) {
        go_page(p);
        g->step(60);
    }
    std::string price(int k) const { return "X" + eng::num_to_text(lv->cost.num(static_cast<std::size_t>(k))); }
};

struct Page {
    const char* name;
    void (*reach)(ReadableTheatre&);
    // Words the page draws (a drawn text containing one counts), each checked.
    std::vector<std::string> (*words)(ReadableTheatre&);
};
void PrintTo(const Page& p, std::ostream* os) { *os << p.name; }

class ReadableTheatrePage : public ReadableTheatre, public ::testing::WithParamInterface<Page> {};

const Page kPages[] = {
    {"hall", [](ReadableTheatre&) {},
     [](ReadableTheatre&) {
         return std::vector<std::string>{"天赋", "签到奖励", "更新公告", "暗号奖励", "音乐电台", "帮助", "附加功能",
                                         "出击", "剧场", "百科", "联赛"};
     }},
    // The panel's price row stands just under the corner buttons: nothing grown runs under them.
    {"talent_panel", [](ReadableTheatre& t) { t.tap_and_wait(kBtnTalentPanel, 60); },
     [](ReadableTheatre& t) { return std::vector<std::string>{"天赋", "星座技能", t.price(3)}; }},
    {"help_tray", [](ReadableTheatre& t) { t.tap_and_wait(39); },
     [](ReadableTheatre&) {
         return std::vector<std::string>{"关闭", "新手教程", "敌人对话", "强者证明", "祝福/诅咒", "网络", "隐藏徽章"};
     }},
    {"extras_tray", [](ReadableTheatre& t) { t.tap_and_wait(47); },
     [](ReadableTheatre&) { return std::vector<std::string>{"关闭", "开发日志", "场外谜题"}; }},
    {"locked_hero", [](ReadableTheatre& t) { t.tap_and_wait(kBtnHeroNext, 60); },
     [](ReadableTheatre&) { return std::vector<std::string>{"解锁", "天赋"}; }},
    {"arena", [](ReadableTheatre& t) { t.page(0); },
     [](ReadableTheatre& t) { return std::vector<std::string>{"会有限时提升", t.price(kBtnGunShow)}; }},
    {"quest_centre", [](ReadableTheatre& t) { t.page(3); },
     [](ReadableTheatre&) {
         return std::vector<std::string>{"任务中心", "特殊奖励次数", "未完成", "连锁奖励", "刷新任务", "世界任务"};
     }},
};

TEST_P(ReadableTheatrePage, EveryCaptionReadsInTheSmallWindowClearOfTheOthersAndTheCornerButtons) {
    const Page& page = GetParam();
    enter_later();
    if (HasFatalFailure()) return;
    page.reach(*this);
    if (HasFatalFailure()) return;
    const draw_ui_high* bar = g->first<draw_ui_high>();
    ASSERT_NE(bar, nullptr);
    std::vector<TextBox> boxes;
    for (const std::string& word : page.words(*this)) {
        const eng::DrawCall* seen = last_text_with(g->drawn(), word);
        ASSERT_NE(seen, nullptr) << word;
        EXPECT_GE(design_line_height(*seen), kLegibleLine - 1e-6) << word;
        const TextBox b = text_box(*seen);
        for (const TextBox& o : boxes) EXPECT_FALSE(b.meets(o)) << word << " runs into another caption";
        boxes.push_back(b);
        // The mail button and the gear.
        for (std::size_t k = 4; k < 6; ++k)
            EXPECT_FALSE(meets_disc(b, bar->btn_x.num(k), bar->btn_y.num(k), 36 * bar->btn_s.num(k)))
                << word << " lies under a corner button";
    }
    const std::string picture = "readable_theatre_" + std::string(page.name);
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(800, 450), shot_path(picture + "_450.png")));
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(1024, 576), shot_path(picture + "_576.png")));
}

INSTANTIATE_TEST_SUITE_P(TheatrePages, ReadableTheatrePage, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<Page>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace game::testing
