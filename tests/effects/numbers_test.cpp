// Floating numbers and text popups: lives and rises per kind, the flights into the HUD and
// what landing adds, the push-apart, the thinning of a crowd, banners and popups.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/run_values.h"
#include "effects/ef_num.h"
#include "fx_fixture.h"

using namespace game;

namespace {

// Creates floating numbers and text popups by kind, then steps the world and checks their life,
// path, text and effect on the run's totals. Alpha doubles as the clock: it falls step by step,
// and the number ends when it runs out. Numbers with COL_FLAG set are pinned: they push each other
// apart and ignore the floor scroll that moves the rest. Creation has side effects too, since a
// new number thins a crowd already on screen. Tests on the score or the star counter need
// start_run before they create anything.
class Numbers : public fxtest::FxTest {
protected:
    int steps_until_gone(const eng::Instance* n, int most = 600) {
        // The id is taken before stepping, so the end can be detected by lookup and not through
        // the pointer. Unlike a count by type, this follows one instance while others stay alive.
        const double id = n->id();
        for (int s = 1; s <= most; ++s) {
            h->step();
            if (!eng::find(id)) return s;
        }
        return -1;
    }
};

TEST_F(Numbers, KindsLiveTheirLengths) {
    struct Case {
        double kind, alpha;
        int life;
    };
    // 0.03 a step from 1.5, 2 (a gain is raised to 2 at once) and 3.5.
    for (const Case c : {Case{0, 1.5, 50}, Case{1, 1.5, 50}, Case{6, 1.5, 67}, Case{20, 3.5, 117}, Case{24, 1.5, 50},
                         Case{99, 1.5, 50}}) {
        ef_num* n = c_ef_num(300, 600, 12, c.kind);
        // Set after creation, so the lengths do not rest on the creator's own alpha. Kind 6 still
        // lasts 2 / 0.03 = 66.7, so 67 steps, because its first step lifts it back to 2; kind 20
        // gives 3.5 / 0.03 = 116.7, so 117.
        n->image_alpha = c.alpha;
        EXPECT_EQ(steps_until_gone(n), c.life) << "kind " << c.kind;
    }
}

TEST_F(Numbers, ADamageNumberRisesFifteenPixelsIntoPlaceInEightSteps) {
    ef_num* n = c_ef_num(300, 600, 57, 0);
    for (int s = 1; s <= 8; ++s) {
        h->step();
        // y grows downward, so the number comes from below and must still be short of 600 through
        // step 7; the 8th puts it exactly there.
        if (s < 8) {
            EXPECT_GT(n->y, 600.001) << "step " << s;
        }
    }
    EXPECT_NEAR(n->y, 600, 1e-9);
    h->step();   // the width follows the phase a step behind
    EXPECT_NEAR(n->image_xscale, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(n->image_yscale, n->image_xscale);
}

TEST_F(Numbers, TheyShowTheirTexts) {
    struct Case {
        double kind;
        // Holds a number or a string, as kind 20 shows its text unchanged while the others format
        // a figure or, like kind 3, ignore it.
        eng::Value num;
        const char* text;
    };
    // The sign depends on the kind and the value: damage gets a minus, and a gain gets a plus only
    // above zero, so 0 and -3 stand as they are.
    const Case cases[] = {{0, 57, "-57"}, {4, 8.5, "-8.50!"}, {6, 12, "+12"}, {6, 0, "0"}, {6, -3, "-3"},
                          {20, "小心", "小心"}, {2, 3, "X3"}, {3, 0, "SP HIT!"}};
    for (const Case& c : cases) {
        // Clears the previous case, whose text would otherwise still be drawn and could satisfy
        // the check.
        eng::world().destroy_all<ef_num>();
        ef_num* n = c_ef_num(300, 600, c.num, c.kind);
        n->image_xscale = n->image_yscale = 1;
        h->step(3);
        EXPECT_TRUE(h->drew_text(c.text)) << "kind " << c.kind << " should show " << c.text;
    }
}

TEST_F(Numbers, AScorePopupLandsOnTheHudAndAddsItsPointsEvenFromAlphaZero) {
    game::system& s = start_run(0);
    s.m_game_score = 100;
    ef_num* n = c_ef_num(500, 700, 25, 5);
    // An alpha of 0 would end an ordinary number at once. This one must still complete its flight,
    // since the 25 points are added on landing: 100 + 25 = 125.
    n->image_alpha = 0;
    EXPECT_GT(steps_until_gone(n), 0);
    EXPECT_EQ(s.m_game_score, 125);
}

TEST_F(Numbers, AStarClimbsThenFliesToTheCounterAndCountsOnce) {
    start_run(0);
    const double before = get_v2s(10);
    ef_num* n = c_ef_num(500, 900, 0, 10);
    n->image_alpha = 2.5;
    h->step();   // the first step
    int fast = 0;
    double last = n->y;
    for (int s = 2; s < 200 && eng::find(n->id()); ++s) {
        h->step();
        if (!eng::find(n->id())) break;
        if (std::fabs((last - n->y) - 3) < 1e-9) ++fast;
        last = n->y;
    }
    // The first step was taken before measuring, hence the + 1. Falling by 0.03 a step, alpha
    // needs 1 / 0.03 = 33.3 steps from 2.5 to 1.5, so 34 steps begin above the limit.
    EXPECT_EQ(fast + 1, 34) << "3 px a step while alpha is above 1.5";
    EXPECT_EQ(get_v2s(10), before + 1);
}

TEST_F(Numbers, PinnedNumbersPushEachOtherApartEvenly) {
    ef_num* a = c_ef_num(300, 600, 1, 6);
    ef_num* b = c_ef_num(300, 600, 2, 6);
    a->COL_FLAG = b->COL_FLAG = 1;
    h->step();
    // Two numbers on one point have no direction between them, so the horizontal is used: one step
    // moves them at least 15 px each, to about 285 and 315.
    EXPECT_GE(std::hypot(a->x - b->x, a->y - b->y), 30 - 1e-9);
    EXPECT_NEAR(a->y, b->y, 1e-9) << "numbers at one point separate along the horizontal";
    EXPECT_NEAR(300 - a->x, b->x - 300, 1e-9) << "each moved by the same amount";
}

TEST_F(Numbers, PinnedNumbersStayWhileTheFloorsScrollAndOthersMoveWithThem) {
    ef_num* pinned = c_ef_num(100, 600, 1, 0);
    pinned->COL_FLAG = 1;
    ef_num* riding = c_ef_num(600, 600, 1, 0);
    // Lets the eight-step rise of kind 0 finish first; otherwise the last of it would mix with the
    // 100 px of scroll.
    h->step(10);
    const double p0 = pinned->y, r0 = riding->y;
    global.gy += 100;
    h->step();
    EXPECT_DOUBLE_EQ(pinned->y, p0);
    EXPECT_NEAR(riding->y, r0 + 100, 1e-9);
}

TEST_F(Numbers, ACrowdAboveFiftyIsThinnedButSparedNumbersAreNot) {
    for (int i = 0; i < 50; ++i) c_ef_num(10 * i, 600, i, 99);
    c_ef_num(0, 600, 0, 99);   // exactly 50 before it: nothing faded
    int faded = 0;
    eng::with<ef_num>([&](ef_num& n) { faded += n.image_alpha < 1.5 ? 1 : 0; });
    EXPECT_EQ(faded, 0);

    ef_num* spared = nullptr;
    eng::with<ef_num>([&](ef_num& n) {
        if (!spared) spared = &n;
    });
    spared->keep_show = 1;
    // Thins the 51 numbers before it except the spared one, which gives the 50 counted below. The
    // new number keeps its own 1.5.
    c_ef_num(0, 600, 0, 99);   // 51 before it
    EXPECT_DOUBLE_EQ(spared->image_alpha, 1.5);
    eng::with<ef_num>([&](ef_num& n) {
        if (&n != spared && n.image_alpha < 1.5) ++faded;
    });
    EXPECT_EQ(faded, 50);
}

TEST_F(Numbers, BehindTenSparedNumbersNoneCanBeSpared) {
    std::vector<ef_num*> all;
    for (int i = 0; i < 60; ++i) all.push_back(c_ef_num(0, 600, i, 99));
    // Creating the last ten already thinned (and may have spared some): start from none.
    for (int i = 0; i < 60; ++i) all[i]->keep_show = i < 10 ? 1 : 0;
    // Each pass finds at least 60 numbers and so thins the crowd, giving 30 chances to spare
    // another. With ten spared already, none of the remaining fifty may be marked.
    for (int pass = 0; pass < 30; ++pass) c_ef_num(0, 600, 0, 99);
    for (int i = 10; i < 60; ++i) EXPECT_EQ(all[i]->keep_show, 0) << i;
}

TEST_F(Numbers, BannersStackInFrontOfEachOtherAndRiseAway) {
    ef_num* a = c_ef_num(360, 600, 7, 21);
    ef_num* b = c_ef_num(360, 600, 9, 22);
    // A lower depth is drawn in front, so the newer banner covers the older one.
    EXPECT_LT(b->depth, a->depth);
    EXPECT_EQ(a->image_alpha, 2);
    EXPECT_EQ(a->image_xscale, 0.6);
    const int life = steps_until_gone(a, 300);
    EXPECT_GE(life, 110);
    EXPECT_LE(life, 125);
}

TEST_F(Numbers, ANameCardHoldsThenSlidesOffToItsSide) {
    o_text* left = ef_text(200, 500, "名字");
    left->type = 1;
    left->image_alpha = 0;
    o_text* right = ef_text(500, 500, "名字");
    right->type = 1;
    right->image_alpha = 0;
    // The cards start unseen at alpha 0 and stand still through step 100. By step 140 the one at
    // 200 has moved left and the one at 500 right.
    h->step(100);
    EXPECT_DOUBLE_EQ(left->x, 200) << "still holding";
    h->step(40);
    EXPECT_LT(left->x, 200);
    EXPECT_GT(right->x, 500);
    o_text* pop = ef_text(300, 500, "!");
    // A popup whose type is left as created does not hold like a card: it is gone after 50 steps.
    EXPECT_EQ(steps_until_gone(pop), 50);
}

}  // namespace
