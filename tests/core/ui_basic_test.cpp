// The base panel (fades, Back key, close button, blocking list, scrolling buttons) and the
// modal-UI flag with the run overlays stood in by kinds of the same names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/global.h"
#include "art/art.h"
#include "core/message_box.h"
#include "core/ui_basic.h"
#include "engine/gfx/draw.h"
#include "engine/input/keys.h"
#include "tests/support/game_harness.h"

namespace game {
namespace {

// A panel on the base: a scrolling circle 1 and a rectangle 2 besides the close button.
struct test_panel : eng::Object<test_panel, ui_basic> {
    // Button indexes in the order of their releases, so a test can tell both which button was hit
    // and whether a tap counted at all.
    std::vector<int> released;
    void create() override {
        // The base sets up its own part first, and the buttons below are then added at indexes 1
        // to 3.
        ui_basic::create();
        s_ui_btn_set(*this, 1, x, y - 200, 60);
        btn_drag.set(1, 1);
        s_ui_btn_set(*this, 2, x, y, -1);
        btn_area_x.set(2, 1);     // 300 x 60 room pixels, whatever the zoom
        btn_area_y.set(2, 1);
        s_ui_btn_set(*this, 3, x + 40, y, 60);   // overlaps the rectangle
        // The count includes the close button at index 0, so a fourth button of its own would need
        // this raised to 5.
        btn_num = 4;
        block_on<ui_info>();
    }
    // Event 1 is a button release, with the index held in i. It is recorded and then passed on,
    // because the base still has to act on it.
    void user_event(int n) override {
        if (n == 1) released.push_back(static_cast<int>(i));
        ui_basic::user_event(n);
    }
};

class BasePanel : public ::testing::Test {
protected:
    // The harness member is built before this body runs, so its world exists. The art is loaded
    // before the panel is created.
    BasePanel() {
        art_load();
        panel = g.world().create<test_panel>(360, 640);
    }
    void open() { g.step(20); }
    GameHarness g;
    test_panel* panel = nullptr;
};

TEST_F(BasePanel, FadesInOverTwentyStepsAndIgnoresTapsUntilThen) {
    EXPECT_EQ(g.count_plays("snd_17"), 1);   // the open sound
    g.step(18);
    EXPECT_LT(panel->image_alpha, 1);
    // A tap takes two steps. The release comes at full opacity, but the press came before it, so
    // the tap as a whole does not count.
    g.tap(design(360, 640));   // steps 19 and 20: the press comes before full opacity
    EXPECT_DOUBLE_EQ(panel->image_alpha, 1);
    EXPECT_TRUE(panel->released.empty());
    g.tap(design(360, 640));
    // Button 3 is centred 40 to the right with a radius of 60, so it covers this point too.
    EXPECT_EQ(panel->released, std::vector<int>{2});   // the lower index of two overlapping
}

TEST_F(BasePanel, TheCloseButtonClosesWithAClickAndTheFadeOutDestroysIt) {
    open();
    // The close button sits 430 below the panel's centre. Pressing it sets pp to 9, the closing
    // state, and the object lives on until the fade-out ends.
    g.tap(design(360, 640 + 430));
    EXPECT_EQ(panel->pp, 9);
    std::vector<eng::AudioCall> clicks = g.audio().plays_of("snd_10");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_NEAR(eng::audio_sound_get_pitch(clicks[0].voice), 1.1, 1e-9);
    // Nine steps into the fade the panel still exists, and two more see it gone.
    g.step(9);
    EXPECT_TRUE(g.exists<test_panel>());
    g.step(2);
    EXPECT_FALSE(g.exists<test_panel>());
}

TEST_F(BasePanel, BackClosesAtOnceWithoutASoundUnlessThePanelKeepsTheKey) {
    open();
    g.tap_key(eng::keys::back);
    EXPECT_EQ(panel->pp, 9);
    EXPECT_EQ(g.count_plays("snd_10"), 0);

    test_panel* keeper = g.world().create<test_panel>(360, 640);
    keeper->back_key_flag = 1;
    // Twenty steps bring the new panel to full opacity and also outlast the fade-out of the first
    // one.
    g.step(20);
    g.tap_key(eng::keys::back);
    EXPECT_EQ(keeper->pp, 0);
}

TEST_F(BasePanel, AMessageBoxOnTheBlockingListFreezesTapsAndBack) {
    open();
    ui_info* box = s_call_info(0, "提示");
    g.tap(design(360, 640));
    g.tap_key(eng::keys::back);
    EXPECT_TRUE(panel->released.empty());
    EXPECT_EQ(panel->pp, 0);
    // Input comes back as soon as the box is gone, without reopening the panel.
    eng::instance_destroy(*box);
    g.tap(design(360, 640));
    EXPECT_EQ(panel->released, std::vector<int>{2});
}

TEST_F(BasePanel, AScrollingButtonIsHitWhereItIsDrawn) {
    open();
    // Button 1 is placed at 640 - 200 = 440 and scrolls down by 100 to 540. The old place is then
    // 100 away, beyond its radius of 60.
    panel->btn_ally = 100;
    g.tap(design(360, 440));
    EXPECT_TRUE(panel->released.empty());
    g.tap(design(360, 540));
    EXPECT_EQ(panel->released, std::vector<int>{1});
}

TEST_F(BasePanel, RectangleButtonsKeepTheirRoomSizeUnderZoom) {
    open();
    // Doubling the view makes one design pixel two room pixels. A tap 70 left and 14 down is 140
    // and 28 room pixels away, inside the 150 by 30 half size, while 80 left is 160 and misses.
    eng::view_set(0, 0, 1440, 2560);
    // Centre at room (720, 1280); the rectangle is 150 room pixels each side, i.e. 75 design.
    g.tap(design(360 - 70, 640 + 14));
    EXPECT_EQ(panel->released, std::vector<int>{2});
    panel->released.clear();
    g.tap(design(360 - 80, 640));
    EXPECT_TRUE(panel->released.empty());
    eng::view_set(0, 0, 720, 1280);
}

// Run overlays and hub overlays as their subsystems will name them.
template <class Self>
struct overlay : eng::Object<Self> {
    void create() override { global.G_UI_ISOPEN = 1; }
    // Passes itself along while it is being destroyed, so that the search for other open overlays
    // can leave it out.
    void destroy() override { closed_with = ui_isopen_off(*this); }
    double closed_with = -1;
};
struct sys_choose : overlay<sys_choose> {};
struct sys_event : overlay<sys_event> {};
struct ui_pass : overlay<ui_pass> {};
struct ui_result : overlay<ui_result> {};
struct ui_cc : overlay<ui_cc> {};
// These three kinds neither raise nor clear the flag. They stand for hub overlays, which are
// looked up by name.
struct ui_high : eng::Object<ui_high> {};
struct ui_start : eng::Object<ui_start> {};
struct sys_dic : eng::Object<sys_dic> {};

class ModalFlag : public ::testing::Test {
protected:
    // The flag is global and outlives a test, so it is cleared on the way in and again on the way
    // out.
    ModalFlag() { global.G_UI_ISOPEN = 0; }
    ~ModalFlag() override { global.G_UI_ISOPEN = 0; }
    eng::Instance* make(const std::string& kind) {
        eng::World& w = g.world();
        if (kind == "sys_choose") return w.create<sys_choose>(0, 0);
        if (kind == "sys_event") return w.create<sys_event>(0, 0);
        if (kind == "ui_pass") return w.create<ui_pass>(0, 0);
        if (kind == "ui_result") return w.create<ui_result>(0, 0);
        // Any name not matched above yields ui_cc, so ui_high has to be created by the caller.
        return w.create<ui_cc>(0, 0);
    }
    GameHarness g;
};

TEST_F(ModalFlag, ClosingAnOverlayResumesTheRunOnlyWhenNoOtherIsOpen) {
    struct Case {
        const char* closing;
        std::vector<const char*> others;
        double flag_after;
    };
    const Case cases[] = {
        {"sys_choose", {}, 0},
        {"ui_result", {"sys_event"}, 1},
        {"sys_event", {"ui_pass"}, 1},
        {"ui_pass", {"sys_choose"}, 1},
        {"ui_cc", {}, 0},
        {"ui_cc", {"sys_choose"}, 1},     // the network shop over the floor shop
        {"sys_choose", {"ui_cc"}, 1},
        {"sys_choose", {"sys_choose"}, 1},   // a second one of the same kind
        {"ui_result", {"ui_high"}, 0},       // a hub overlay does not hold the run
    };
    for (const Case& c : cases) {
        std::vector<eng::Instance*> open;
        for (const char* o : c.others) {
            if (std::string(o) == "ui_high") open.push_back(g.world().create<ui_high>(0, 0));
            else open.push_back(make(o));
        }
        // Created after the others, so the flag is 1 before the close even when the other one is a
        // hub overlay that never raises it.
        eng::Instance* closing = make(c.closing);
        EXPECT_EQ(ui_isopen(), 1);
        g.world().destroy(*closing);
        std::string label = std::string(c.closing) + " with " + std::to_string(c.others.size()) + " open";
        // With two overlays of one kind open, closing one must leave the flag at 1, so the check
        // goes by instance and not just by kind.
        EXPECT_EQ(ui_isopen(), c.flag_after) << label;
        for (eng::Instance* o : open) {
            g.world().destroy(*o);
        }
        EXPECT_EQ(ui_isopen(), 0) << label << ": the last one out clears it";
        // Keeps a failed case from carrying its flag into the next one.
        global.G_UI_ISOPEN = 0;
    }
}

TEST_F(ModalFlag, HubOverlaysAreSeenByName) {
    EXPECT_EQ(level_ui_is_open(), 0);
    eng::Instance* a = g.world().create<ui_start>(0, 0);
    EXPECT_EQ(level_ui_is_open(), 1);
    g.world().destroy(*a);
    EXPECT_EQ(level_ui_is_open(), 0);
    g.world().create<sys_dic>(0, 0);
    // This answer depends on which kinds exist and not on the run flag, since neither kind made
    // here touches that flag.
    EXPECT_EQ(level_ui_is_open(), 1);
}

}  // namespace
}  // namespace game
