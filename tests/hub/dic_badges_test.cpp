// The encyclopedia's badge book: which badges each tab lists, the tier counts, the medal
// points and their exchange for stars, kept in the save across launches.
#include <string>

#include "achievements/ui_acinfo.h"
#include "core/sys_all.h"
#include "engine/util/numtext.h"
#include "achievements/ui_medal.h"
#include "tests/hub/dic_fixture.h"

namespace game::testing {
namespace {

// A level string with the given digit at each listed badge position (from 1).
std::string levels(std::initializer_list<std::pair<int, int>> at, std::size_t len = 300) {
    // Positions not listed stay at level 0. A position must lie between 1 and len and a level
    // between 0 and 9, because the index is not checked and the digit is made by adding to '0'.
    // For example {3, 2} puts '2' at index 2.
    std::string s(len, '0');
    for (auto [pos, lv] : at) s[static_cast<std::size_t>(pos - 1)] = static_cast<char>('0' + lv);
    return s;
}

// Stands for a saved count that is not a number. Being negative it skips the numeric write in
// open_book, and the separate check there stores the text abc instead; -1 matches neither and
// writes nothing.
constexpr double kGarbled = -2;

class DicBadges : public DicTest {
protected:
    // The save is filled in restart's callback, before page 3 is opened, so the book is built from
    // these values. Counts are stored as text, which lets a case store one that does not parse. A
    // count of 0 is written, while -1 leaves its key absent.
    sys_dic* open_book(const std::string& ac0, double acstar = -1, double acstar2 = -1) {
        restart([&] {
            SC_INI_STR_W(kSaveSection, "ac0", ac0);
            if (acstar >= 0) SC_INI_STR_W(kSaveSection, "acstar", eng::num_to_text(acstar));
            if (acstar == kGarbled) SC_INI_STR_W(kSaveSection, "acstar", std::string("abc"));
            if (acstar2 >= 0) SC_INI_STR_W(kSaveSection, "acstar2", eng::num_to_text(acstar2));
        });
        return open_page(3);
    }
    static double stars() { return SC_INI_R(kSaveSection, "d_star", 0); }
    // Boxes left from before are closed first, so the ui_info found after the tap is the one this
    // tap raised. Without a box the placeholder is returned, and a comparison with a notice then
    // fails readably instead of dereferencing null.
    std::string exchange(sys_dic*) {
        close_boxes();
        g->step();
        g->tap(670, 180);
        ui_info* box = g->first<ui_info>();
        return box ? box->text : std::string("(no box)");
    }
    // t indexes the book's button arrays: 0 to 2 are the evil, good and star tabs, and slot 3 is
    // the star medal button. Badge cells start at slot 10.
    void tab(sys_dic* d, int t) {
        g->tap(d->btn_x.num(static_cast<std::size_t>(t)), d->btn_y.num(static_cast<std::size_t>(t)));
    }
};

TEST_F(DicBadges, ANewPlayerSeesSixtyEvilFortyNineGoodAndNoStarBadges) {
    sys_dic* d = open_book("0");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ac_type, 0);
    EXPECT_EQ(d->num, 60);
    EXPECT_EQ(d->animaxy, 1440);   // 12 rows of five: 11 x 180 - 540
    EXPECT_EQ(d->acid.num(10), 1);
    EXPECT_EQ(d->acid.num(69), 60);
    tab(d, 1);
    EXPECT_EQ(d->ac_type, 1);
    EXPECT_EQ(d->num, 49);
    EXPECT_EQ(d->acid.num(10), 101);
    EXPECT_EQ(d->acid.num(58), 149);
    tab(d, 2);
    EXPECT_EQ(d->num, 0);
    // With no rows the range is held at 0; the row formula by itself would go negative.
    EXPECT_EQ(d->animaxy, 0);
    for (int t = 0; t < 4; ++t) EXPECT_EQ(d->aclnum.get(static_cast<std::size_t>(t)).text(), "X0");
    EXPECT_EQ(exchange(d), "已累计兑换[0]勋章点数\n达成徽章条件获取勋章点数\n每点勋章点数可以兑换100星星\n每超过100点额外获得阶梯奖励30000星星");
}

TEST_F(DicBadges, EarnedHiddenAndStarBadgesJoinTheirTabsWithoutGaps) {
    // Evil 61 and 75 earned, star badges 85 and 160 earned.
    sys_dic* d = open_book(levels({{3, 2}, {61, 1}, {75, 4}, {85, 7}, {160, 9}}));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->num, 62);
    EXPECT_EQ(d->acid.num(10 + 60), 61);
    // Badge 75 takes the slot right after 61, since the unearned 62 to 74 leave no empty cells.
    EXPECT_EQ(d->acid.num(10 + 61), 75);
    EXPECT_EQ(d->aclv.num(10 + 61), 4);
    // acmlv is the tier index that picks the counter in aclnum: level 4 gives 1, the counter
    // expected to read X1 below.
    EXPECT_EQ(d->acmlv.num(10 + 61), 1);
    EXPECT_EQ(d->aclv.num(12), 2);
    // Tiers of the shown badges: 3 bronze (2), 61 bronze (1), 75 silver (4).
    EXPECT_EQ(d->aclnum.get(0).text(), "X2");
    EXPECT_EQ(d->aclnum.get(1).text(), "X1");
    // The counters follow the open tab. Badge 85 at level 7 belongs to index 2 but is not counted
    // while the evil tab shows; it appears once tab 2 is open.
    EXPECT_EQ(d->aclnum.get(2).text(), "X0");
    tab(d, 2);
    ASSERT_EQ(d->num, 2);
    EXPECT_EQ(d->acid.num(10), 85);
    EXPECT_EQ(d->acid.num(11), 160);
    // Star badge 160 counts toward the points but not the tiers; 85 does count.
    EXPECT_EQ(d->aclnum.get(2).text(), "X1");
    EXPECT_EQ(d->aclnum.get(3).text(), "X0");
    // A badge at level l is worth l(l+1)/2 points, so levels 2, 1, 4, 7 and 9 add up to 87. The
    // total spans both tabs although tab 2 is the open one.
    EXPECT_EQ(d->ac_total, 3 + 1 + 10 + 28 + 45);
}

TEST_F(DicBadges, TheCellsStandInRowsOfFiveAndATapShowsTheBadgeCard) {
    sys_dic* d = open_book(levels({{7, 5}}));
    ASSERT_NE(d, nullptr);
    // Badge 7 is cell 6 counted from 0, hence slot 16, column 1 and row 1: x 232, y 530.
    EXPECT_EQ(d->btn_x.num(16), 104 + 128 * 1);
    EXPECT_EQ(d->btn_y.num(16), 350 + 180 * 1);
    EXPECT_EQ(d->btn_area.num(16), 72);
    g->step(30);
    g->tap(d->btn_x.num(16), d->btn_y.num(16));
    ui_acinfo* card = g->first<ui_acinfo>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->acid, 7);
    EXPECT_EQ(card->aclv, 5);
    // The card holds the book's taps while it stands.
    g->tap(d->btn_x.num(1), d->btn_y.num(1));
    EXPECT_EQ(d->ac_type, 0);
}

struct ExchangeCase {
    const char* name;
    std::string ac0;
    // acstar is the number of points already exchanged, acstar2 the hundred up to which the bonus
    // has been paid. After exchanging 250 points they stand at 250 and 200.
    double acstar, acstar2;   // -1: never written
    double paid;              // stars gained
    std::string notice;
    double acstar_after, acstar2_after;
};

class DicExchange : public DicBadges, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(DicExchange, PaysEachNewPointOnceAndEachNewHundredItsBonus) {
    const ExchangeCase c = GetParam();
    sys_dic* d = open_book(c.ac0, c.acstar, c.acstar2);
    ASSERT_NE(d, nullptr);
    const double before = stars();
    EXPECT_EQ(exchange(d), c.notice);
    EXPECT_EQ(stars() - before, c.paid);
    EXPECT_EQ(SC_INI_R(kSaveSection, "acstar", 0), c.acstar_after);
    // A key that was never written also reads as 0 here, so an expected 0 does not tell whether
    // the exchange wrote it.
    EXPECT_EQ(SC_INI_R(kSaveSection, "acstar2", 0), c.acstar2_after);
    EXPECT_EQ(d->ac_getstar, 0) << "nothing left waiting";
}

// A level string worth exactly `total` medal points.
std::string points(int total) {
    // Spends the total greedily from position 1. For 250, five nines take 225, then levels 6, 2
    // and 1 take 21, 3 and 1, giving 99999621 followed by zeros.
    std::string s(300, '0');
    int pos = 1;
    while (total >= 45) {
        s[static_cast<std::size_t>(pos++ - 1)] = '9';
        total -= 45;
    }
    // The rest from one badge of level l (l(l+1)/2) and single points at level 1.
    for (int l = 8; l >= 1 && total > 0; --l)
        if (l * (l + 1) / 2 <= total) {
            // Each level from 8 down is used at most once, so a remainder can outlast this loop.
            // For 290 the 20 left after six nines become levels 5, 2 and 1, and the last point
            // needs another badge at level 1.
            s[static_cast<std::size_t>(pos++ - 1)] = static_cast<char>('0' + l);
            total -= l * (l + 1) / 2;
        }
    while (total-- > 0) s[static_cast<std::size_t>(pos++ - 1)] = '1';
    return s;
}

const char* const kCumulative0 =
    "已累计兑换[45]勋章点数\n达成徽章条件获取勋章点数\n每点勋章点数可以兑换100星星\n每超过100点额外获得阶梯奖励30000星星";

// Each new point pays 100 stars and each newly reached hundred 30000. Going from 250 to 310 pays
// 60 x 100 plus one bonus for passing 300, while 250 to 290 stays within the same hundred and pays
// 4000. The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Points, DicExchange,
    ::testing::Values(
        ExchangeCase{"OneBadgeAtNine", levels({{5, 9}}), -1, -1, 4500, "兑换[45]勋章点数\n获得[4500]星星", 45, 0},
        ExchangeCase{"AlreadyExchanged", levels({{5, 9}}), 45, -1, 0, kCumulative0, 45, 0},
        ExchangeCase{"FirstAtTwoHundredFifty", points(250), -1, -1, 25000 + 60000,
                     "兑换[250]勋章点数\n获得[25000]星星\n包含阶梯额外奖励[60000]星星", 250, 200},
        ExchangeCase{"LaterAtThreeHundredTen", points(310), 250, 200, 6000 + 30000,
                     "兑换[60]勋章点数\n获得[6000]星星\n包含阶梯额外奖励[30000]星星", 310, 300},
        ExchangeCase{"NewPointsWithinTheSameHundred", points(290), 250, 200, 4000, "兑换[40]勋章点数\n获得[4000]星星",
                     290, 200},
        ExchangeCase{"StarBadgesCountToo", levels({{151, 3}, {230, 2}}), -1, -1, 900, "兑换[9]勋章点数\n获得[900]星星",
                     9, 0},
        ExchangeCase{"AGarbledCountReadsAsNone", levels({{5, 9}}), kGarbled, -1, 4500, "兑换[45]勋章点数\n获得[4500]星星", 45,
                     0}),
    [](const ::testing::TestParamInfo<ExchangeCase>& i) { return std::string(i.param.name); });

TEST_F(DicBadges, TheWaitingStarsShowUntilExchangedAndTheExchangeSurvivesARestart) {
    sys_dic* d = open_book(points(250));
    ASSERT_NE(d, nullptr);
    // The base payment and the step bonus wait in separate fields; one exchange pays both, 85000
    // here.
    EXPECT_EQ(d->ac_getstar, 25000);
    EXPECT_EQ(d->ac_exstar, 60000);
    g->step();
    EXPECT_TRUE(g->drew_text("X25000"));
    exchange(d);
    EXPECT_EQ(d->ac_getstar, 0);
    // A second exchange in a row pays nothing.
    const double after = stars();
    // Searching backwards from position 0 can match only at the start, so this checks the notice's
    // prefix.
    EXPECT_EQ(exchange(d).rfind("已累计兑换[250]", 0), 0u);
    EXPECT_EQ(stars(), after);
    // A new launch on the same save remembers it.
    relaunch();
    to_hub();
    tap_button(kTabDictionary);
    sys_dic* again = g->first<sys_dic>();
    ASSERT_NE(again, nullptr);
    // The home page ignores taps until its intro has played far enough, so choosing a page earlier
    // would do nothing.
    ASSERT_TRUE(g->step_until([&] { return again->pp == 0 && again->anitime > 1.2; }, 200));
    choose(again, 3);
    EXPECT_EQ(again->ac_getstar, 0);
    EXPECT_EQ(again->ac_exstar, 0);
    EXPECT_EQ(exchange(again).rfind("已累计兑换[250]", 0), 0u);
    EXPECT_EQ(stars(), after);
}

TEST_F(DicBadges, TheStarMedalButtonOpensTheEditorAndTheListPopsInAgainAfterIt) {
    sys_dic* d = open_book(levels({{1, 3}}));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(g->step_until([&] { return d->tempv.num(1) == 1; }, 200));
    g->tap(d->btn_x.num(3), d->btn_y.num(3));
    ui_medal* medal = g->first<ui_medal>();
    ASSERT_NE(medal, nullptr);
    EXPECT_EQ(medal->type, 0);
    g->step();
    EXPECT_FALSE(g->drew_text(d->txt.get(10).text())) << "no cells under the editor";
    // Taps go to the editor, not the book.
    g->tap(d->btn_x.num(1), d->btn_y.num(1));
    EXPECT_EQ(d->ac_type, 0);
    eng::instance_destroy(*medal);
    g->step(2);
    // The first cell is still below its resting scale of 0.7 and slot 30 has not begun to grow, so
    // the reveal has restarted rather than resumed.
    EXPECT_LT(d->btn_s.num(10), 0.7);
    EXPECT_EQ(d->btn_s.num(30), 0);
}

TEST_F(DicBadges, ChangingTabsPlaysTheClickOnlyForANewTab) {
    sys_dic* d = open_book("0");
    ASSERT_NE(d, nullptr);
    const int before = plays_of_number(4);
    tab(d, 0);
    EXPECT_EQ(plays_of_number(4), before);
    tab(d, 1);
    EXPECT_EQ(plays_of_number(4), before + 1);
    // The background is the tab's own colour mixed with mid grey at 0.4.
    EXPECT_EQ(d->ccbg, eng::merge_colour(static_cast<int>(d->cc.num(1)), eng::make_colour_rgb(128, 128, 128), 0.4));
}

TEST_F(DicBadges, MedalPointsCountEveryPositionUpTo299AndNothingElse) {
    EXPECT_EQ(dic_medal_points(""), 0);
    EXPECT_EQ(dic_medal_points("0"), 0);
    EXPECT_EQ(dic_medal_points("9"), 45);
    EXPECT_EQ(dic_medal_points("123"), 1 + 3 + 6);
    // The string is longer than 299, so the cut-off comes from the position and not from the end
    // of the text.
    EXPECT_EQ(dic_medal_points(levels({{299, 4}}, 400)), 10);
    EXPECT_EQ(dic_medal_points(levels({{300, 4}}, 400)), 0);
    EXPECT_EQ(dic_medal_points("1x-2"), 1 + 3) << "a stray character counts as level 0";
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(DicBadges, ATiltJumpSwingsTheMedalsWhichThenSettleAtTheirLean) {
    sys_dic* d = open_book(levels({{1, 3}}));
    ASSERT_NE(d, nullptr);
    sys_ALL* app = g->first<sys_ALL>();
    ASSERT_NE(app, nullptr);
    // Starting from a level, settled state makes the later change to 0.5 a single clear jump.
    app->tilt_x = 0;
    g->step(5);
    EXPECT_NEAR(d->medal_angle, 0, 1e-9);
    app->tilt_x = 0.5;
    g->step();
    EXPECT_LT(d->medal_angle_v, 0) << "the tilt rose, so the swing starts the other way";
    double widest = 0;
    for (int k = 0; k < 40; ++k) {
        g->step();
        widest = std::max(widest, std::fabs(d->medal_angle + 22.5));
    }
    EXPECT_GT(widest, 5) << "it swung about its lean";
    g->step(400);
    // The resting lean is -45 times the tilt, so 0.5 gives -22.5.
    EXPECT_NEAR(d->medal_angle, -22.5, 0.5);
    // A tremble below 0.05 starts no new swing.
    app->tilt_x = 0.53;
    // The tilt changes by only 0.03, yet the lean still follows it to -23.85. The old angle would
    // miss the tolerance by itself.
    g->step(2);
    EXPECT_NEAR(d->medal_angle, -45 * 0.53, 0.5);
}

}  // namespace
}  // namespace game::testing
