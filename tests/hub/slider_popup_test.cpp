// The slider popup on its own: where it stands, how the finger sets the value, that every
// closing answers its opener, and what the readout says.
#include <string>

#include "engine/input/keys.h"
#include "hub/ui_get_swipe.h"
#include "tests/hub/hub_fixture.h"

namespace game::testing {
namespace {

// Stands where a screen that opens the popup stands: it keeps the answer it gets.
struct opener : eng::Object<opener> {
    FIELDS(opener, (double, call_id, -1) (double, call_c_id, -1))
};

class SliderPopup : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        to_hub();
        close_boxes();
        asker = eng::instance_create<opener>(0, 0);
    }
    ui_get_swipe* open(double x, double y, double type = 0, double value = 0, double maximum = 1) {
        ui_get_swipe* p = eng::instance_create<ui_get_swipe>(x, y);
        p->type = type;
        p->value = value;
        p->maximum = maximum;
        p->call_id = 7;
        p->myid = asker->id();
        EXPECT_TRUE(g->step_until([&] { return p->image_alpha >= 1; }, 100));
        return p;
    }
    opener* asker = nullptr;
};

TEST_F(SliderPopup, StandsInsideTheScreenAndThePressBoxReachesPastTheTrack) {
    ui_get_swipe* p = open(700, 1270);
    EXPECT_EQ(p->x, 560);
    EXPECT_EQ(p->y, 1280 - 150);
    EXPECT_EQ(p->btn_x.num(0), 560);
    EXPECT_EQ(p->btn_y.num(0), 1130 + 120);

    struct Case {
        double dx, dy, value;
    };
    const Case cases[] = {
        {-150, 0, 0},       // inside the box, left of the track: 0
        {150, 50, 1},       // the box's corner, edges included: 1
        {0, 0, 0.5},
        {62.5, -20, 0.75},
    };
    for (const Case& c : cases) {
        g->press(p->x + c.dx, p->y + c.dy);
        g->step();
        g->release();
        g->step();
        EXPECT_NEAR(p->value, c.value, 1e-9) << c.dx;
    }
    // Outside the box the knob stays.
    g->press(p->x, p->y + 60);
    g->step();
    g->release();
    g->step();
    EXPECT_NEAR(p->value, 0.75, 1e-9);
}

TEST_F(SliderPopup, APressOnTheCloseButtonNeverMovesTheKnob) {
    ui_get_swipe* p = open(360, 640, 0, 0.3);
    g->press(p->btn_x.num(0), p->btn_y.num(0));
    g->step();
    g->move(design(p->x + 100, p->y));   // slides onto the track
    g->step(3);
    g->release();                         // let go away from the button
    g->step(3);
    EXPECT_NEAR(p->value, 0.3, 1e-9);
    EXPECT_TRUE(g->exists<ui_get_swipe>());
    EXPECT_EQ(asker->call_id, -1);
}

TEST_F(SliderPopup, TheCloseButtonAndTheBackKeyBothAnswerWithTheValue) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        asker->call_id = asker->call_c_id = -1;
        ui_get_swipe* p = open(360, 640, 0, 0.4);
        if (way == 0) g->tap(p->btn_x.num(0), p->btn_y.num(0));
        else g->tap_key(eng::keys::back);
        ASSERT_TRUE(g->step_until([&] { return !g->exists<ui_get_swipe>(); }, 60));
        EXPECT_EQ(asker->call_id, 7);
        EXPECT_NEAR(asker->call_c_id, 0.4, 1e-9);
    }
    // An opener that went first receives nothing, and nothing breaks.
    ui_get_swipe* p = open(360, 640, 0, 0.4);
    eng::instance_destroy(*asker);
    g->tap_key(eng::keys::back);
    EXPECT_TRUE(g->step_until([&] { return !g->exists<ui_get_swipe>(); }, 60));
    (void)p;
}

TEST_F(SliderPopup, TheReadoutSpeaksItsKind) {
    struct Case {
        double type, value, maximum;
        const char* text;
    };
    const Case cases[] = {
        {0, 0.555, 1, "55%"}, {0, 1, 1, "100%"}, {2, 0.5, 7, "3/7"},
        {3, 0, 1, "16:9"},    {3, 0.5, 1, "19:9"}, {3, 0.25, 1, "17.50:9"},
    };
    for (const Case& c : cases) {
        ui_get_swipe* p = open(360, 640, c.type, c.value, c.maximum);
        EXPECT_EQ(p->readout(), c.text);
        g->step();
        EXPECT_TRUE(g->drew_text(c.text)) << c.text;
        eng::instance_destroy(*p);
        g->step();
    }
}

}  // namespace
}  // namespace game::testing
