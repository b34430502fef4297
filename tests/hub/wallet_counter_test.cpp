// The wallet counter at the top of the theatre, the companion's speech and the prize
// tables of the star shows.
#include <cmath>
#include <deque>
#include <string>

#include "core/heroes.h"
#include "growth/draw_ui_star.h"
#include "growth/wallet.h"
#include "guide/obj_dialog.h"
#include "hub/obj_nova.h"
#include "hub/star_shows.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

// These tests count steps because the counter is drawn once per frame, so one step is one call and
// the durations can be pinned exactly.
class WalletCounter : public TheatreTest {
protected:
    // The counter is drawn once a frame by the tab bar; start a fresh star phase.
    void star_phase() {
        // The phase has to restart here because frames already drawn on the way into the theatre
        // have used up part of it.
        lv->ms_alpha = 0;
        lv->ms_type = 0;
    }
    void change(double delta) { set_star(delta); }
};

// The second gain restarts the four seconds. "+200" is still up 268 steps after the first gain (30
// + 1 + 237), and goes only when the second gain's own 240 calls are over. The pending sum then
// returns to zero, so a later change starts afresh.
TEST_F(WalletCounter, TwoGainsShowOneSummedChangeForFourSeconds) {
    ASSERT_NE(enter(0), nullptr);
    change(100);
    g->step(30);
    change(100);
    g->step();
    EXPECT_TRUE(g->drew_text("+200"));
    EXPECT_FALSE(g->drew_text("+100"));
    g->step(237);
    EXPECT_TRUE(g->drew_text("+200"));   // call 238 of 240
    g->step(3);
    EXPECT_FALSE(g->drew_text("+200"));
    EXPECT_EQ(lv->num_star, 0);
}

TEST_F(WalletCounter, SpendingShowsItsMinusAndTheCountFallsInFortyEightCalls) {
    ASSERT_NE(enter(1000), nullptr);
    star_phase();
    change(-500);
    int calls = 0;
    // The comparison is exact, so the shown count must land on 500 itself and not merely come
    // close. The limit of 200 turns a count that never arrives into a failure instead of an
    // endless loop.
    while (lv->now_star != 500 && calls < 200) {
        g->step();
        ++calls;
    }
    EXPECT_EQ(calls, 48);
    EXPECT_TRUE(g->drew_text("-500"));
    EXPECT_FALSE(g->drew_text("+-500"));
    EXPECT_TRUE(g->drew_text("500"));
}

TEST_F(WalletCounter, AGainOfAThousandFromNothingArrivesInFiftyFourCalls) {
    ASSERT_NE(enter(0), nullptr);
    lv->now_star = 0;
    star_phase();
    change(1000);
    int calls = 0;
    while (lv->now_star != 1000 && calls < 200) {
        g->step();
        ++calls;
    }
    EXPECT_EQ(calls, 54);
}

// The two changes sum to 0 within one display window, and a zero sum is still drawn, but as a bare
// "0".
TEST_F(WalletCounter, AGainAndASpendingOfOneSizeShowZeroWithoutSign) {
    ASSERT_NE(enter(500), nullptr);
    change(300);
    change(-300);
    g->step();
    EXPECT_TRUE(g->drew_text("0"));
    EXPECT_FALSE(g->drew_text("+0"));
}

TEST_F(WalletCounter, TheCurrenciesTakeTurnsEveryThreeHundredAndTwoCalls) {
    ASSERT_NE(enter(100), nullptr);
    star_phase();
    g->step(301);
    EXPECT_EQ(lv->ms_type, 0);   // a sum of 0.1 steps must not flip a call early
    g->step();
    EXPECT_EQ(lv->ms_type, 1);
    EXPECT_EQ(lv->ms_alpha, 0);
    // The flip set ms_alpha back to 0, so the second phase is as long as the first and ends on its
    // own 302nd call.
    g->step(302);
    EXPECT_EQ(lv->ms_type, 0);
}

TEST_F(WalletCounter, OutsideTheTheatreItDrawsNothing) {
    // The title screen: no theatre controller.
    ASSERT_EQ(g->first<sys_level>(), nullptr);
    // Frames drawn earlier have left their calls in the renderer. Clearing them means that
    // whatever is counted below comes from the direct draw_ui_star call.
    g->renderer().clear_calls();
    draw_ui_star();
    EXPECT_EQ(g->renderer().calls().size(), 0u);
}

// ---- the companion's speech ------------------------------------------------------------------

class CompanionSpeech : public TheatreTest {
protected:
    static int bubbles() {
        int n = 0;
        eng::with<obj_dialog>([&](obj_dialog& d) { n += d.real_location == 1; });
        return n;
    }
};

TEST_F(CompanionSpeech, ASecondLineReplacesTheFirstAndIsTypedAlone) {
    ASSERT_NE(enter(), nullptr);
    obj_nova* nova = g->first<obj_nova>();
    ASSERT_NE(nova, nullptr);
    nova->shutup = 1;   // silence stops only the idle chatter
    nova_talk(300, "第一句");
    nova_talk(200, "第二句话");
    EXPECT_EQ(bubbles(), 1);
    obj_dialog* d = nullptr;
    eng::with<obj_dialog>([&](obj_dialog& b) { d = &b; });
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->text, "第二句话");
    EXPECT_EQ(d->text_len, 200);
    // The typing time is 120 steps plus 6 for each character, counted as characters and not bytes:
    // four here, so 144.
    EXPECT_EQ(d->ptime, 120 + 6 * 4);
    EXPECT_EQ(nova->logid, d->id());
    EXPECT_EQ(nova->talk, 1);
    // Typed out, the line stays up 60 steps more.
    ASSERT_TRUE(g->step_until([&] { return nova->talk_now_str == "第二句话"; }, 100));
    EXPECT_EQ(nova->talk, 1);
    // The step that finishes the line may already have counted the alarm down once, so 59 is
    // accepted as well as 60. The same slack applies to the 179 below.
    EXPECT_GE(nova->alarms[0], 59);
    ASSERT_TRUE(g->step_until([&] { return nova->talk == 0; }, 61));
    EXPECT_GE(nova->alarms[1], 179);
}

TEST_F(CompanionSpeech, WithoutACompanionNothingIsSaid) {
    // The title room has no companion.
    nova_talk(300, "没人听");
    EXPECT_EQ(g->count<obj_dialog>(), 0);
}

TEST_F(CompanionSpeech, OpeningTheTalentPanelReadsTheHerosTalents) {
    ASSERT_NE(enter(), nullptr);
    go_page(1);
    tap_theatre(kBtnTalentPanel);
    obj_dialog* d = nullptr;
    eng::with<obj_dialog>([&](obj_dialog& b) { d = &b; });
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->text, get_hero_ablity_info(0, 0));
    EXPECT_EQ(d->text_len, 600);
}

// ---- prize tables ------------------------------------------------------------------------------

// Rolls from a script, in order.
struct Script {
    // A scripted roll above the asked maximum is cut down to it, and an exhausted script answers
    // with the maximum itself. Pass it by std::ref: a copy would consume its own rolls and leave
    // `asked` here at 0.
    std::deque<double> rolls;
    int asked = 0;
    double operator()(double n) {
        ++asked;
        if (rolls.empty()) return n;
        const double r = rolls.front();
        rolls.pop_front();
        return std::min(r, n);
    }
};

TEST(StarDraw, EachRollFallsInItsGradeBand) {
    struct Case {
        double jt, pick, gun, outfit;
    };
    // The first roll picks the grade and the second the place in it. Guns run 1-8, 9-16, 17-24,
    // 25-40 and 41-56, outfits 1-5, 6-10, 11-15, 16-25 and 26-35, with grades starting at rolls 0,
    // 40, 70, 90 and 99. A pick of 7 gives gun 8 but outfit 5, because Script cuts it to the
    // outfit grade's last place, 4.
    const Case cases[] = {
        {0, 0, 1, 1},    {39, 7, 8, 5},    {40, 0, 9, 6},    {69, 7, 16, 10},  {70, 3, 20, 14},
        {89, 7, 24, 15}, {90, 0, 25, 16},  {98, 15, 40, 25}, {99, 0, 41, 26},  {99, 15, 56, 35},
    };
    auto nothing_owned = [](int) { return -1.0; };
    for (const Case& c : cases) {
        Script s{{c.jt, c.pick}};
        EXPECT_EQ(star_draw(true, nothing_owned, std::ref(s)), c.gun) << "roll " << c.jt;
        Script t{{c.jt, c.pick}};
        EXPECT_EQ(star_draw(false, nothing_owned, std::ref(t)), c.outfit) << "roll " << c.jt;
    }
}

TEST(StarDraw, AFullItemIsDrawnAgainAndAFullCollectionFallsBackToTheTopGrades) {
    // Gun 1 is full: the second try lands on gun 2.
    Script s{{0, 0, 0, 1}};
    EXPECT_EQ(star_draw(true, [](int id) { return id == 1 ? 50.0 : 3.0; }, std::ref(s)), 2);
    // Everything full: a hundred tries of two rolls each, then one id from 25-56.
    Script all{};
    const double id = star_draw(true, [](int) { return 50.0; }, std::ref(all));
    // 100 tries of two rolls make 200, and the fallback adds one more.
    EXPECT_EQ(all.asked, 201);
    EXPECT_GE(id, 25);
    EXPECT_LE(id, 56);
    Script outfits{};
    const double o = star_draw(false, [](int) { return 50.0; }, std::ref(outfits));
    EXPECT_GE(o, 16);
    EXPECT_LE(o, 35);
}

TEST(StarDraw, CollectionBadgeLevels) {
    struct Case {
        int gun_lo, gun_hi, out_lo, out_hi;
        double level, badge;
    };
    // Level -1 means not owned, while 0 already counts as owned. A range of 0 to -1 matches no id,
    // which is how a row leaves out guns or outfits. The fourth row shows that guns 17-24 earn
    // badge 2 without a single outfit, and the last two that a complete collection rises from 7 to
    // 8 when its items are at level 50.
    const Case cases[] = {
        {0, -1, 0, -1, 0, -1},     // nothing owned
        {9, 16, 6, 9, 0, -1},      // one outfit short of the first level
        {9, 16, 6, 10, 0, 0},
        {17, 24, 0, -1, 0, 2},
        {1, 56, 1, 35, 3, 7},
        {1, 56, 1, 35, 50, 8},
    };
    for (const Case& c : cases) {
        auto gun = [&](int id) { return id >= c.gun_lo && id <= c.gun_hi ? c.level : -1.0; };
        auto out = [&](int id) { return id >= c.out_lo && id <= c.out_hi ? c.level : -1.0; };
        EXPECT_EQ(collection_badge_level(gun, out), c.badge) << c.gun_lo << "-" << c.gun_hi;
    }
}

}  // namespace
}  // namespace game::testing
