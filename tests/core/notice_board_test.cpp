// The notice board: where it stands among message boxes, the boxes holding it, taps only
// once it is shown, the store-review variant and the given text of kind 1.
#include "core/message_box.h"
#include "core/ui_notice.h"
#include "engine/input/keys.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "tests/run/run_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class NoticeBoard : public RunTest {
protected:
    // In the run room, whose view is the design space.
    void SetUp() override {
        RunTest::SetUp();
        enter_run_room();
    }
    // Steps until the board takes taps: image_alpha2 must reach 1 and the first button must have
    // grown to 0.7. The test fails if that takes more than 100 steps. The board is handed back so
    // that a call to s_call_notice can be wrapped in this one.
    ui_notice* shown(ui_notice* b) {
        EXPECT_TRUE(g().step_until([&] { return b->image_alpha2 >= 1 && b->btn_s.num(0) >= 0.7; }, 100));
        return b;
    }
    void tap_close(const ui_notice* b) { g().tap(b->btn_x.num(0), b->btn_y.num(0)); }
    // The id is read before stepping because the board is destroyed on the way, and b must not be
    // followed after that. The board counts as closed once its id finds no instance, within 60
    // steps.
    bool closes(const ui_notice* b) {
        const double id = b->id();
        return g().step_until([&] { return eng::find(id) == nullptr; }, 60);
    }
};

TEST_F(NoticeBoard, StandsBehindEveryOpenBoxAndNeverBelowEightHundred) {
    struct Case {
        int boxes;
        double y;
    };
    // The three cases fit a start of 637 plus 3 for each open box, held at 800: one box gives 640,
    // and sixty would give 817 but stop at 800.
    for (const Case c : {Case{0, 637}, Case{1, 640}, Case{60, 800}}) {
        for (int k = 0; k < c.boxes; ++k) s_call_info(0, "x");
        ui_notice* b = s_call_notice(0, "");
        EXPECT_EQ(b->level, c.boxes);
        EXPECT_EQ(b->y, c.y);
        EXPECT_EQ(b->depth, -5000 - c.boxes);
        EXPECT_EQ(b->btn_y.num(0), c.y + 430);
        // Level, y and depth all follow from the boxes open at the call, so boxes and board must
        // be gone before the next case counts its own.
        eng::with<ui_info>([](ui_info& i) { eng::instance_destroy(i); });
        eng::instance_destroy(*b);
        g().step();
    }
}

TEST_F(NoticeBoard, ABoxOpenedOverTheBoardHoldsItsTapsAndItsBackKey) {
    ui_notice* b = shown(s_call_notice(0, ""));
    ui_info* box = s_call_info(0, "盖住");
    // While the box is open, neither the back key nor a tap on the button may move pp from 0. The
    // same tap sets it to 9 once the box is gone, which shows that the box held it and not a
    // missed position.
    g().tap_key(eng::keys::back);
    tap_close(b);
    EXPECT_EQ(b->pp, 0);
    eng::instance_destroy(*box);
    g().step();
    tap_close(b);
    EXPECT_EQ(b->pp, 9);
    EXPECT_TRUE(closes(b));
}

TEST_F(NoticeBoard, ATapBeforeTheBoardIsShownDoesNothingTheBackKeyCloses) {
    ui_notice* b = s_call_notice(0, "");
    // Five steps leave the board still fading in, so its button is tapped at the right place but
    // too early.
    g().step(5);
    tap_close(b);
    EXPECT_EQ(b->pp, 0);
    shown(b);
    g().tap_key(eng::keys::back);
    EXPECT_EQ(b->pp, 9);
    EXPECT_TRUE(closes(b));
}

TEST_F(NoticeBoard, KindZeroShowsTheNotesUnderItsTitleAndTheReviewVariantOnlyAWelcome) {
    ui_notice* b = shown(s_call_notice(0, "ignored"));
    EXPECT_NE(b->text.find(get_game_log_text()), std::string::npos);
    // A wiki on this machine is no page a player can open: the notes never show one.
    EXPECT_EQ(b->text.find("127.0.0.1"), std::string::npos);
    // The notes may leave the wiki out altogether. The check for an address applies just when the
    // word appears.
    if (b->text.find("WIKI") != std::string::npos) {
        EXPECT_NE(b->text.find("http"), std::string::npos) << "a wiki is named with its address";
    }
    EXPECT_EQ(b->text.find("ignored"), std::string::npos);
    EXPECT_TRUE(g().drew_text("更新公告"));
    EXPECT_TRUE(g().drew_text("本地版本:6.0.3  ver.6003"));
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(), shot_path("notice_board.png")));
    // Twelve numbered notes, each on its own line.
    const std::string notes = get_game_log_text();
    // rfind from position 0 is a test for a prefix. The tab after the number keeps "1" from
    // matching 10, 11 or 12, so the three checks together pin the first note, the twelfth and the
    // absence of a thirteenth.
    EXPECT_EQ(notes.rfind("\r\n1\t", 0), 0u);
    EXPECT_NE(notes.find("\r\n12\t"), std::string::npos);
    EXPECT_EQ(notes.find("\r\n13\t"), std::string::npos);
    eng::instance_destroy(*b);

    // Set before the board is called up, with the earlier board already destroyed. The text is
    // then compared whole, since the notes must not appear next to the welcome.
    global.IOS_CHECK = 1;
    b = shown(s_call_notice(0, ""));
    EXPECT_EQ(b->text, "欢迎来到星星剧场");
}

TEST_F(NoticeBoard, KindOneShowsTheGivenLinesWithoutTitleOrVersion) {
    ui_notice* b = shown(s_call_notice(1, "第一名\n第二名"));
    // Kind 1 keeps the caller's lines in text2, while the kind 0 checks above read text.
    EXPECT_EQ(b->text2, "第一名\n第二名");
    EXPECT_TRUE(g().drew_text("第一名\n第二名"));
    EXPECT_FALSE(g().drew_text("更新公告"));
    EXPECT_FALSE(g().drew_text("本地版本:6.0.3  ver.6003"));
}

}  // namespace
}  // namespace game::testing
