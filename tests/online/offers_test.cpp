// Reward offers on the desktop build: an accepted offer pays at once.
#include "achievements/badges.h"
#include "core/run_values.h"
#include "engine/app/app.h"
#include "growth/wallet.h"
#include "online/offers.h"
#include "run/rooms.h"
#include "tests/online/client_fixture.h"

namespace game::testing {
namespace {

// Drives the reward calls directly and checks the saved star balance, the notice boxes and the
// room that follow. Each test starts from a client whose servers are loopback addresses and whose
// start-up boxes are closed, so a box found later comes from the test's own calls. Balances are
// read back from the save section, not from a live object.
class OfferTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // Set before start(), so the client never starts with other addresses.
        net_set_servers("http://127.0.0.1:9/", "http://127.0.0.1:9/");
        link = start();
        net_close_boxes();
    }
    static double stars() { return SC_INI_R(kSaveSection, "d_star", 0); }
    net* link = nullptr;
};

TEST_F(OfferTest, FreeStarsPayAThousandAndCountTowardTheDailyFive) {
    for (int k = 1; k <= 5; ++k) {
        // Closes the last pass's notice; otherwise the box check below could match the old one.
        net_close_boxes();
        EXPECT_EQ(show_ad("免费星星", 5), 1);
        EXPECT_EQ(stars(), 1000.0 * k);
        EXPECT_EQ(SC_INI_R(kSaveSection, "free_ad_gift_num", 0), k);
        EXPECT_NE(box_with("成功领取广告奖励"), nullptr);
    }
}

TEST_F(OfferTest, ExtraStarsPayTheRunsAwardAgainAndGoBackToTheTheatre) {
    set_v2s(120, 250);
    set_v2s(51, 0);
    EXPECT_EQ(show_ad("额外星星", 8), 1);
    EXPECT_EQ(stars(), 250);
    g->step(3);
    EXPECT_EQ(g->world().room(), kHubRoom);
    EXPECT_NE(box_with("成功领取额外250星星"), nullptr);
}

TEST_F(OfferTest, UnknownCodesPayNothing) {
    // The paying codes 5 and 8 used above are left out; 1, 3 and 6 are not covered here.
    for (double code : {0.0, 2.0, 4.0, 7.0, 9.0, -1.0}) {
        ad_rewards(code);
        EXPECT_EQ(stars(), 0) << code;
    }
    EXPECT_EQ(g->count<ui_info>(), 0);
}

TEST_F(OfferTest, TheStoreReviewThanksOnlyOnThePhoneThatHasOne) {
    const std::size_t opened = eng::urls_asked().size();
    for (Platform p : {Platform::windows, Platform::android}) {
        set_platform(p);
        requestReview();
        EXPECT_EQ(stars(), 0);
        EXPECT_EQ(g->count<ui_info>(), 0);
    }
    EXPECT_EQ(eng::urls_asked().size(), opened);
    set_platform(Platform::ios);
    requestReview();
    EXPECT_EQ(stars(), 300);
    EXPECT_NE(box_with("感谢您的游玩~\n希望您能抽空对游戏发表一下评价\n在此送你[300]星星~"), nullptr);
    // No prompt was shown here, so the store page opens instead.
    EXPECT_EQ(eng::urls_asked().size(), opened + 1);
    set_platform(Platform::windows);
}

TEST_F(OfferTest, UploadingAScoreOfNothingGrantsTheSecretBadgeOnce) {
    struct Case {
        double score, callback, answer, level;
    } cases[] = {{120, 10, 1, 0}, {0, 10, 2, 0}, {0, 10, 1, 5}, {0, 14, 1, 5}};
    // Rows share one save, so order matters: the first two leave level 0, the third raises it to
    // 5, and the fourth must still read 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.score << " " << c.callback << " " << c.answer);
        set_v2s(6, c.score);
        link->call_id = c.callback;
        link->call_c_id = c.answer;
        g->step();
        EXPECT_EQ(get_ac(179), c.level);
    }
}

}  // namespace
}  // namespace game::testing
