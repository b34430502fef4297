// Message boxes end to end: each kind opened, its buttons tapped, the answers arriving in the
// opener's call_id / call_c_id; stacking, the wait box, captions and the item notices.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "art/art.h"
#include "core/ui_3dinfo.h"
#include "core/heroes.h"
#include "core/message_box.h"
#include "core/ui_qqinfo.h"
#include "core/ui_button.h"
#include "objects/net.h"
#include "engine/gfx/draw.h"
#include "tests/support/shots.h"
#include "tests/support/readable.h"
#include "tests/support/game_harness.h"

namespace game {
namespace {

// An opener that acts on answers the way every owner does, and keeps a log of them.
struct asker : eng::Object<asker> {
    // -1 in both fields means that no answer is waiting.
    FIELDS(asker,
        (double, call_id, -1)
        (double, call_c_id, -1))
    std::vector<std::pair<double, double>> answers;
    void step() override {
        // Takes an answer once: it is logged and both fields go back to -1, so the next step
        // doesn't count it again. A box that answered twice would show up as a second entry in the
        // log.
        if (call_id > -1) {
            answers.emplace_back(call_id, call_c_id);
            call_id = -1;
            call_c_id = -1;
        }
    }
};

// Slot centres relative to the box centre, by kind.
DesignPoint slot_at(const ui_info& b, int slot) {
    // The positions are read from the box itself, so a tap also finds the buttons of a box that
    // stacking has moved.
    return design(b.btn_x.num(slot), b.btn_y.num(slot));
}

class MessageBox : public ::testing::Test {
protected:
    MessageBox() {
        // Has to come before any box is opened.
        art_load();   // the sounds and sprites the box uses
        owner = g.world().create<asker>(0, 0);
    }
    // Opens a box that reports to the owner. myid says who gets the answer, my_back_id comes back
    // as its call_id, and the button's own answer arrives as call_c_id, so the log reads {7,
    // answer}.
    ui_info* ask(double kind, const std::string& text = "要继续吗？") {
        ui_info* b = s_call_info(kind, text);
        b->myid = owner->id();
        b->my_back_id = 7;
        return b;
    }
    bool open(ui_info* b) {
        // Waits for the box to fade in, for at most 200 steps, and returns false if it never does.
        return g.step_until([&] { return b->image_alpha >= 0.9; }, 200);
    }
    // Steps until the box has closed and the owner has acted.
    void settle() { g.step(60); }
    GameHarness g;
    asker* owner = nullptr;
};

TEST_F(MessageBox, EachKindAnswersItsButtonsIntoTheOwner) {
    struct Case {
        double kind;
        int slot;
        double answer;
        bool click;
    };
    // Each row gives the kind, the slot tapped, the answer expected and whether the tap makes a
    // click sound. Kind 6 has two silent slots, and its slot 4 answers -1, which still counts as
    // an answer because the owner looks at call_id.
    const Case cases[] = {
        {0, 2, 1, true},  {1, 0, 1, true},  {1, 1, 2, true},  {2, 2, 1, true},  {3, 2, 1, true},
        {4, 2, 1, true},  {4, 4, 2, true},  {5, 0, 1, true},  {5, 1, 2, true},  {5, 4, 3, true},
        {6, 0, 1, true},  {6, 1, 2, true},  {6, 2, 3, false}, {6, 3, 4, false}, {6, 4, -1, true},
        {7, 2, 1, true},  // an unknown kind behaves as a notice
    };
    for (const Case& c : cases) {
        std::string label = "kind " + std::to_string(c.kind) + " slot " + std::to_string(c.slot);
        owner->answers.clear();
        ui_info* b = ask(c.kind);
        ASSERT_TRUE(open(b)) << label;
        // Sounds are counted over the whole test, so only the difference made by this tap matters.
        int clicks = g.count_plays("snd_10");
        g.tap(slot_at(*b, c.slot));
        EXPECT_EQ(g.count_plays("snd_10") - clicks, c.click ? 1 : 0) << label;
        settle();
        EXPECT_FALSE(g.exists<ui_info>()) << label;
        ASSERT_EQ(owner->answers.size(), 1u) << label;
        EXPECT_EQ(owner->answers[0], std::make_pair(7.0, c.answer)) << label;
        EXPECT_EQ(owner->call_id, -1) << label;
        EXPECT_EQ(owner->call_c_id, -1) << label;
    }
}

TEST_F(MessageBox, SlotsAKindDoesNotUseTakeNoTaps) {
    struct Case {
        double kind;
        int slot;
    };
    for (Case c : {Case{0, 0}, Case{0, 1}, Case{0, 3}, Case{0, 4}, Case{1, 2}, Case{1, 4}, Case{5, 2}, Case{2, 4},
                   Case{4, 3}, Case{9, 2}}) {
        ui_info* b = ask(c.kind);
        g.step(60);
        g.tap(slot_at(*b, c.slot));
        g.step(30);
        // pp is 0 while a box is open and 9 once it has been told to close, so 0 shows that the
        // tap did nothing.
        EXPECT_EQ(b->pp, 0) << "kind " << c.kind << " slot " << c.slot;
        // Removed directly, without closing, so that the next box isn't stacked on this one and
        // the owner gets no answer.
        eng::instance_destroy(*b);
    }
    EXPECT_TRUE(owner->answers.empty());
}

TEST_F(MessageBox, AQuestionTakesTapsOnItsLongButtonsOnly) {
    ui_info* b = ask(1);
    ASSERT_TRUE(open(b));
    g.tap(design(b->x, b->y + 120));   // the centre line, between the two buttons
    EXPECT_EQ(b->pp, 0);
    // Only 20 px left of the centre line and already on the first button, which answers 1.
    g.tap(design(b->x - 20, b->y + 120));
    EXPECT_EQ(b->pp, 9);
    settle();
    EXPECT_EQ(owner->answers, (std::vector<std::pair<double, double>>{{7, 1}}));
}

// A box's lines are raised by half the height of the whole text measured as one line (18
// design px at its 24 px spacing and 1.5 scale), however many lines it has.
TEST_F(MessageBox, ItsLinesAreRaisedByHalfOfOneMeasuredLine) {
    for (const char* text : {"第一行#第二行", "第一行#第二行#第三行", "第一行#第二行#第三行#第四行"}) {
        SCOPED_TRACE(text);
        ui_info* b = ask(0, text);
        ASSERT_TRUE(open(b));
        g.step();
        const eng::DrawCall* first = nullptr;
        for (const eng::DrawCall& c : g.drawn())
            if (c.kind == eng::DrawKind::text && c.text == "第一行") first = &c;
        ASSERT_NE(first, nullptr);
        // The map and the box's fields are read with no step in between, so they belong to the
        // frame whose text was just found.
        const DesignMap m = DesignMap::now();
        // The box's movement at this moment: a slow sway of 2 px either way, plus a lift that ends
        // as it fades in. At an alpha of 0.9 the lift is still 8 px.
        const double bob = std::sin(b->atime / 2) * 2 - (1 - b->image_alpha) * 80;
        const double anchor = m.room_y(b->y + bob - 40 + b->txt_fixy);
        // The raise is 18 in design pixels, and the drawn text is in room pixels, so it is scaled
        // by m.sxs.
        EXPECT_NEAR(anchor - first->y, 18 * m.sxs, 1e-6);
        eng::instance_destroy(*b);
        g.step();
    }
}

TEST_F(MessageBox, ASecondNoticeStandsLowerRightAndAloneTakesTaps) {
    ui_info* first = ask(0, "第一");
    ui_info* second = ask(0, "第二");
    EXPECT_DOUBLE_EQ(second->x - first->x, 2);
    EXPECT_DOUBLE_EQ(second->y - first->y, 10);
    EXPECT_LT(second->depth, first->depth);
    ASSERT_TRUE(open(second));
    // A point on the first's OK button only.
    DesignPoint only_first = design(first->x, first->y + 120 - 55);
    // This point is 55 px above the middle of the first's button. The second box stands 10 px
    // lower, so the point is 65 px above the middle of its button and misses it.
    g.tap(only_first);
    g.step(30);
    EXPECT_EQ(first->pp, 0);
    g.tap(slot_at(*second, 2));
    EXPECT_EQ(second->pp, 9);
    settle();
    // The same tap that did nothing before now works, because the box on top has gone.
    g.tap(only_first);
    EXPECT_EQ(first->pp, 9);
}

TEST_F(MessageBox, StackedBoxesStopMovingAtTheTwentiethLevel) {
    std::vector<ui_info*> boxes;
    for (int k = 0; k < 24; ++k) boxes.push_back(s_call_info(0, "多"));
    EXPECT_DOUBLE_EQ(boxes[0]->x, 360);
    EXPECT_DOUBLE_EQ(boxes[0]->y, 640);
    EXPECT_DOUBLE_EQ(boxes[18]->y, 640 + 180);   // level 19
    // Each level adds 2 px across and 10 px down, counted from level 1 at the room's centre. Level
    // 20 is 19 steps away, at 38 and 190, and later boxes stay on that spot.
    for (int k = 19; k < 24; ++k) {
        EXPECT_DOUBLE_EQ(boxes[k]->x, 360 + 38) << k;
        EXPECT_DOUBLE_EQ(boxes[k]->y, 640 + 190) << k;
    }
}

TEST_F(MessageBox, ANoticeOpenedUnderAWaitBoxTakesNoTapsUntilItHasGone) {
    ui_info* wait = s_call_info(9, "请稍候");
    ui_info* note = ask(0, "到了");
    EXPECT_DOUBLE_EQ(note->level, 1);   // the wait box is no level
    // A lower depth is in front, so the wait box covers the notice although it was opened first.
    EXPECT_LT(wait->depth, note->depth);
    ASSERT_TRUE(open(note));
    g.tap(slot_at(*note, 2));
    g.step(30);
    EXPECT_EQ(note->pp, 0);
    wait->pp = 9;   // the reply arrived
    settle();
    EXPECT_FALSE(g.exists<ui_info>() && g.first<ui_info>()->is_wait());
    g.tap(slot_at(*note, 2));
    EXPECT_EQ(note->pp, 9);
}

TEST_F(MessageBox, AWaitBoxGoesAtTheLatestEighteenHundredStepsAfterOpening) {
    ui_info* wait = s_call_info(9, "请稍候");
    g.step(1000);
    ui_info* later = s_call_info(0, "又一个");
    // A second wait box, opened on the way, must not lengthen the time of the first: that still
    // ends at 1000 + 799 + 1 steps.
    s_call_info(9, "再等等");
    g.step(799);
    EXPECT_EQ(wait->pp, 0);
    g.step(1);
    EXPECT_EQ(wait->pp, 9);
    EXPECT_EQ(later->pp, 0);   // only wait boxes time out
}

TEST_F(MessageBox, BoxesOpenedWithAWaitBoxUpRestartTheClientsAlarm) {
    net* client = g.world().create<net>(0, 0);
    // -1 is an alarm that isn't running. A plain notice leaves it so, and only with a wait box up
    // does opening a box set it.
    client->alarms[8] = -1;
    s_call_info(0, "普通");
    EXPECT_EQ(client->alarms[8], -1);
    s_call_info(9, "请稍候");
    EXPECT_EQ(client->alarms[8], 1800);
    g.step(500);
    s_call_info(0, "又一个");
    // After 500 steps the alarm had run down, and a plain notice sets it to the full 1800 again
    // because the wait box is still there. The box's own time limit, tested above, isn't renewed
    // like this.
    EXPECT_EQ(client->alarms[8], 1800);
}

TEST_F(MessageBox, ClosingFromCodeAnswersWhatTheCodeSet) {
    ui_info* b = ask(9, "上传中");
    g.step(3);
    // The answer has to be in place before pp is set to 9, as closing sends on whatever call_c_id
    // holds.
    b->call_c_id = 5;
    b->pp = 9;
    settle();
    EXPECT_EQ(owner->answers, (std::vector<std::pair<double, double>>{{7, 5}}));
}

TEST_F(MessageBox, AnOwnerThatIsGoneGetsNothingAndAKindOwnerIsEveryInstance) {
    ui_info* b = ask(0);
    // The box now names an instance that no longer exists. It must still close and go away, just
    // without an answer.
    g.world().destroy(*owner);
    b->pp = 9;
    settle();
    EXPECT_FALSE(g.exists<ui_info>());

    asker* a1 = g.world().create<asker>(0, 0);
    asker* a2 = g.world().create<asker>(0, 0);
    ui_info* all = s_call_info(0, "大家");
    // With a kind instead of an instance id, the answer goes to each asker in the world. No answer
    // was set here, so both get 1.
    all->myid = obj_kind<asker>();
    all->my_back_id = 3;
    all->pp = 9;
    settle();
    EXPECT_EQ(a1->answers, (std::vector<std::pair<double, double>>{{3, 1}}));
    EXPECT_EQ(a2->answers, a1->answers);
}

TEST_F(MessageBox, TwoChoicesWithoutCaptionsShowTheRevivalCaptions) {
    ui_info* b = ask(5);
    b->text_title = "复活";
    open(b);
    EXPECT_TRUE(g.drew_text("免费复活"));
    EXPECT_TRUE(g.drew_text("星星复活"));
    EXPECT_TRUE(g.drew_text("复活"));
    // Setting one caption replaces the default of that button.
    b->btntext.set(0, "看广告");
    // A step is needed to draw a frame with the new caption, and the old one must be missing from
    // it.
    g.step();
    EXPECT_TRUE(g.drew_text("看广告"));
    EXPECT_FALSE(g.drew_text("免费复活"));
}

TEST_F(MessageBox, TheTextIsWrappedTwoStepsAfterOpeningUnlessAlreadyBroken) {
    // The text is set after opening, and the wrap that comes two steps later still catches it. The
    // second box gets the same text with its flag set, so the flag is the only difference.
    ui_info* wrapped = s_call_info(0, "");
    wrapped->text = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    ui_info* kept = s_call_info(0, "");
    kept->text = wrapped->text;
    kept->strbreak_flag = 1;
    g.step(1);
    EXPECT_EQ(wrapped->text.find('\n'), std::string::npos);
    g.step(1);
    EXPECT_NE(wrapped->text.find('\n'), std::string::npos);
    EXPECT_EQ(kept->text.find('\n'), std::string::npos);
}

TEST_F(MessageBox, TheOpenerCanChooseTheTextColour) {
    ui_info* plain = s_call_info(1, "问");
    ui_info* coloured = s_call_info(1, "问");
    coloured->font_cc = 255;
    g.step(2);
    EXPECT_EQ(coloured->font_c, 255);
    EXPECT_NE(plain->font_c, 255);
    EXPECT_NE(plain->box_c, plain->btn_c);
}

TEST_F(MessageBox, UpgradeNoticesShowOneOrBothLevels) {
    struct Case {
        double kind, old_level, new_level;
        const char* line;
        double box_kind;
    };
    // An old level of -1 leaves out the first half of the line, but 0 is a real level and shows as
    // "+0". Kinds 3 and 4 open a box of type 3, and kinds 1 and 2 one of type 2 without that line.
    for (Case c : {Case{3, -1, 4, "+4\n暴击率", 3}, Case{3, 2, 3, "+2 -> +3\n暴击率", 3}, Case{4, 0, 1, "+0 -> +1\n格挡", 3},
                   Case{1, 0, 0, "", 2}, Case{2, 0, 0, "", 2}}) {
        s_star_notice(c.kind, 5, c.old_level, c.new_level);
        ui_info* b = nullptr;
        // Each pass destroys its box at the end, so this finds just the one opened above.
        g.world().with<ui_info>([&](ui_info& x) { b = &x; });
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->sp_text, c.line) << c.kind;
        EXPECT_EQ(b->type, c.box_kind) << c.kind;
        EXPECT_EQ(b->sp_anngle, c.kind == 1 || c.kind == 3 ? -90 : 0) << c.kind;
        EXPECT_EQ(b->sp_id, 5);
        eng::instance_destroy(*b);
    }
}

TEST_F(MessageBox, TheDetailButtonLeavesTheBoxOpen) {
    s_star_notice(1, 5, 0, 0);
    ui_info* b = g.first<ui_info>();
    ASSERT_TRUE(open(b));
    g.tap(slot_at(*b, 3));
    // Tapping twice makes sure that a repeated tap doesn't close the box either.
    g.tap(slot_at(*b, 3));
    g.step(30);
    EXPECT_EQ(b->pp, 0);
}

TEST_F(MessageBox, TheDetailButtonOpensTheCardOfTheGunOrOutfitOnce) {
    for (double kind : {1.0, 2.0}) {   // a gun notice, an outfit notice
        SCOPED_TRACE(kind);
        s_star_notice(kind, 5, 0, 0);
        ui_info* b = g.first<ui_info>();
        ASSERT_TRUE(open(b));
        g.tap(slot_at(*b, 3));
        g.step();
        EXPECT_EQ(g.count<ui_qqinfo>(), kind == 1 ? 1 : 0);
        EXPECT_EQ(g.count<ui_3dinfo>(), kind == 2 ? 1 : 0);
        if (ui_3dinfo* card = g.first<ui_3dinfo>()) {
            EXPECT_EQ(card->type, 5);
            // All four flags are 0 when their sum is, provided none is negative, which marks the
            // card as an outfit's.
            EXPECT_EQ(card->isitem + card->isboss + card->iself + card->ishero, 0);   // an outfit
            EXPECT_EQ(card->depth, b->depth - 1);
            // With the card up, the button opens no second one.
            b->i = 3;
            // Calls the button's handler directly for slot 3. The tap is left out, so the
            // handler's own check has to keep the second card away.
            b->user_event(1);
            EXPECT_EQ(g.count<ui_3dinfo>(), 1);
        }
        EXPECT_EQ(b->pp, 0);
        // Box and cards all go before the next kind, or its counts would include what this one
        // left.
        g.world().destroy_all<ui_info>();
        g.world().destroy_all<ui_qqinfo>();
        g.world().destroy_all<ui_3dinfo>();
        g.step();
    }
}

TEST_F(MessageBox, OpeningPlaysThePanelSoundAndTheButtonsSpringToRest) {
    ui_info* b = s_call_info(0, "好");
    EXPECT_EQ(g.count_plays("snd_17"), 1);
    // The button starts at size 0 and grows to 0.9. After 120 steps the spring must have switched
    // itself off, not merely come close.
    EXPECT_DOUBLE_EQ(b->btn_s.num(2), 0);
    g.step(120);
    EXPECT_NEAR(b->box_w, 640, 0.5);
    EXPECT_NEAR(b->box_h, 350, 0.5);
    EXPECT_NEAR(b->btn_s.num(2), 0.9, 1e-3);
    EXPECT_EQ(b->spring_on, 0);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Runs the message box fixture once for each pair of a box kind and its title.
class BoxTitle : public MessageBox, public ::testing::WithParamInterface<std::pair<double, const char*>> {};

TEST_P(BoxTitle, StandsInTheBodyClearOfTheHeader) {
    const auto [kind, text] = GetParam();
    ui_info* b = ask(kind, "\n星星解锁:800\n是否解锁该英雄？");
    b->text_title = text;
    ASSERT_TRUE(open(b));
    g.step(30);
    EXPECT_TRUE(eng::image_save_png(g.shot_frame(800, 450), shot_path("box_title_" + std::to_string(int(kind)) + ".png")));
    g.step();
    const eng::DrawCall* header = nullptr;
    const eng::DrawCall* title = nullptr;
    for (const eng::DrawCall& d : g.drawn()) {
        // The header: the bar 50 px tall in the box's colour.
        if (d.kind == eng::DrawKind::rectangle && !d.outline && d.colour == (static_cast<int>(b->box_c) & 0xFFFFFF) &&
            std::fabs(d.y2 - d.y - 50) < 2)
            header = &d;
        if (d.kind == eng::DrawKind::text && d.text == text) title = &d;
    }
    ASSERT_NE(header, nullptr);
    ASSERT_NE(title, nullptr);
    // Its letters start a few pixels under the seam.
    EXPECT_GE(text_box(*title).t, header->y2 + 4);
}

// One title for each of two kinds with different buttons, so the place of the title is checked in
// both layouts.
INSTANTIATE_TEST_SUITE_P(Kinds, BoxTitle,
                         ::testing::Values(std::pair{4.0, "-免费金币-"}, std::pair{5.0, "解锁英雄：-巨蟹座-"}));

}  // namespace
}  // namespace game
