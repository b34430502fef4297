// The settlement of a run: the star award and the daily ladder, the headline and bests of
// each mode, the once-per-run payment, and the unlocks of the orderly endings.
#include <string>

#include "achievements/badges.h"
#include "core/message_box.h"
#include "core/str_catalogue.h"
#include "growth/wallet.h"
#include "objects/sys_level.h"
#include "run/end_of_run.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// Settles runs under controlled values and checks what is paid, saved, shown and opened. Tests
// write their inputs to the run's value slots, the global mode, the link object and the save
// section, then call the reward, game_over, end_game, s_pass_level or wallet functions and read
// the same places back. Saved values and open message boxes last from one call to the next within
// a test. Table loops therefore reset what they depend on, while the once-per-run tests repeat a
// call on purpose.
double save(const char* key, double fallback = 0) { return SC_INI_R(kSaveSection, key, fallback); }
void save_set(const char* key, double v) { SC_INI_W(kSaveSection, key, v); }

// Each test starts inside a duel with a star multiplier of 1, so awards come out unscaled unless a
// row sets another.
class SettleTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        start_duel(0);
        link_->g_starAdd = 1;
        link_->reward = eng::GArray{100};
    }
    // The settle alarm kills the hero; its fall ends in the settlement. The death takes
    // part of the picked stars at once; `picked` is what is left for the award.
    void die(double picked) {
        // The order matters: the picked stars are written after the death has taken its share and
        // before the fall ends in state 9, where they are paid. A timeout here returns from this
        // helper alone, so the caller's checks still run.
        run()->alarms[9] = 1;
        ASSERT_TRUE(g().step_until([&] { return hero()->die >= 1; }, 60));
        set_v2s(10, picked);
        ASSERT_TRUE(g().step_until([&] { return run()->pp == 9; }, 600));
    }
    // Texts come in the order the boxes are visited. The rebirth test relies on the newest being
    // last.
    std::vector<std::string> box_texts() {
        std::vector<std::string> t;
        eng::with<ui_info>([&](ui_info& b) { t.push_back(b.text); });
        return t;
    }
};

// Stands where the floor shop stands; the ending closes it by name.
struct sys_choose : eng::Object<sys_choose> {};

// One row holds all the inputs of the award formula, followed by the award rounded down to whole
// stars.
struct AwardCase {
    const char* what;
    double mode, picked, multiplier, gold, floors, rebirth, difficulty, award;
};

// In the first row 120 picked stars times 2 give 240, and the gold adds its full 50, making 290.
// Rebirth 2 at difficulty 3 then multiplies by 1.375 to 398.75, which rounds down to 398. The rows
// with exactly 300 gold and exactly 100 floors show that both limits must be passed, not just
// reached.
TEST_F(SettleTest, TheStarAwardFollowsModeGoldFloorsAndRebirth) {
    const AwardCase cases[] = {
        {"picked stars by the multiplier and the gold bonus", 0, 120, 2, 1500, 150, 0, 3, 290},
        {"rebirth 2 at difficulty 3 adds 37.5%", 0, 120, 2, 1500, 150, 2, 3, 398},
        {"gold of exactly 300 adds nothing", 0, 10, 1, 300, 150, 0, 1, 10},
        {"floors of exactly 100 add nothing", 0, 10, 1, 5000, 100, 0, 1, 10},
        {"the gold bonus is at most 50", 3, 0, 1, 99999, 101, 0, 1, 50},
        {"a multiplier below 1 counts as 1", 1, 40, 0.5, 0, 10, 0, 1, 40},
        {"rebirth counts in normal mode only", 3, 100, 1, 0, 200, 4, 5, 100},
        {"practice pays nothing", 9, 500, 3, 5000, 300, 0, 1, 0},
    };
    for (const AwardCase& c : cases) {
        // Every input is written for each row, so nothing from the row before enters the sum.
        global.g_mode = c.mode;
        set_v2s(10, c.picked);
        set_v2s(5, c.gold);
        set_v2s(1, c.floors);
        set_v2s(9, c.difficulty);
        set_v2s(v2s_rblv, c.rebirth);
        link_->g_starAdd = c.multiplier;
        EXPECT_EQ(std::floor(s_get_star_rewards(*run())), c.award) << c.what;
    }
}

// The saved creward is the last step already paid, and -1 means none yet. Step n needs more than
// 10n floors and pays 100n here, so 35 floors pay steps 1 to 3, 600 in all.
TEST_F(SettleTest, TheDailyLadderPaysEachStepOnceADayInOrder) {
    global.g_mode = 2;
    global.GAME_MAP = 0;
    eng::first<sys_ALL>()->pass_level = 0;   // as a challenge run starts
    save_set("creward", -1);
    set_v2s(1, 35);
    EXPECT_EQ(s_get_star_rewards(*run()), 100 + 200 + 300);
    EXPECT_EQ(save("creward"), 3);
    // A second run the same day pays only the steps beyond the saved one.
    set_v2s(1, 45);
    // With step 3 saved, 45 floors pay step 4 alone.
    EXPECT_EQ(s_get_star_rewards(*run()), 400);
    EXPECT_EQ(save("creward"), 4);
    // Each step needs strictly more floors than ten per step.
    save_set("creward", 3);
    set_v2s(1, 40);
    // Forty floors are not more than the forty that step 4 needs, so nothing is paid and the saved
    // step stays.
    EXPECT_EQ(s_get_star_rewards(*run()), 0);
    EXPECT_EQ(save("creward"), 3);
    EXPECT_EQ(link_->temp_creward, 3);
}

// Once the challenge is passed, lord goals raise the whole ladder: 35 floors give 600, and three
// goals add 30 percent, making 780.
TEST_F(SettleTest, ABeatenChallengeAddsTenPercentPerLordGoal) {
    global.g_mode = 2;
    global.GAME_MAP = 0;
    save_set("creward", -1);
    eng::first<sys_ALL>()->pass_level = 1;
    run()->re_rank = eng::GArray{3, -1, -1, -1, -1};
    set_v2s(1, 35);
    EXPECT_EQ(s_get_star_rewards(*run()), 780);
    // Maps further on raise the base by 100 per tier.
    save_set("creward", -1);
    run()->re_rank = eng::GArray{0};
    global.GAME_MAP = 3;
    set_v2s(1, 15);
    EXPECT_EQ(s_get_star_rewards(*run()), 300);
    // A lord beaten without a rating costs nothing.
    save_set("creward", -1);
    // Unrated lords hold -1. If these were summed as they stand they would cut the reward, but it
    // stays at the 300 of the call before.
    run()->re_rank = eng::GArray{-1, -1, -1, -1, -1};
    EXPECT_EQ(s_get_star_rewards(*run()), 300);
}

// All the counters start at nonzero values, so an addition can be told from an overwrite: 1000
// stars become 1050, the medal count 7 becomes 57 and the run count 4 becomes 5.
TEST_F(SettleTest, DeathPaysTheAwardOnceAndCountsOneRun) {
    save_set("d_star", 1000);
    save_set("gun_num", 4);
    save_set("d_continue", 99);
    SC_INI_STR_W(kSaveSection, "starmedal_star", "7");
    die(50);
    EXPECT_EQ(run()->starget, 50);
    EXPECT_EQ(get_v2s(v2s_star_award), 50);
    EXPECT_EQ(save("d_star"), 1050);
    EXPECT_EQ(get_v2s(51), 1050);
    EXPECT_EQ(save("starmedal_star"), 57);
    EXPECT_EQ(save("gun_num"), 5);
    // The continue value is cleared in the save, but its old value 99 is kept on the link object.
    EXPECT_EQ(save("d_continue"), 0);
    EXPECT_EQ(link_->temp_d_continue, 99);
    EXPECT_EQ(link_->stargetmore, 50);
    // Settling again re-opens the screen but pays and counts nothing more.
    set_v2s(10, 500);
    game_over();
    game_over();
    EXPECT_EQ(run()->end_ini_flag, 0);
    EXPECT_EQ(save("d_star"), 1050);
    EXPECT_EQ(save("gun_num"), 5);
    EXPECT_EQ(run()->starget, 50);
}

// Zero in free_reborn_num means a free revive is still left. That needs the offers to be open and
// the gift unused; either one failing gives 1. The value is worked out again at each settlement,
// so one run can serve all three rows.
TEST_F(SettleTest, AFreeReviveIsLeftOnlyOnceTheTitleHasOpenedTheRewardOffers) {
    struct Case {
        double offers_open, free_used, left;   // left: free_reborn_num, 0 while a free revive is left
    };
    for (Case c : {Case{0, 0, 1}, Case{1, 0, 0}, Case{1, 1, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.offers_open << " " << c.free_used);
        g().first<sys_ALL>()->noad = c.offers_open;
        save_set("free_ad_gift_num_2", c.free_used);
        game_over();
        EXPECT_EQ(run()->free_reborn_num, c.left);
    }
}

// Rebirth level 3 turns 10000 into 10600, a gain of 6 percent. Further settlements must not add it
// again to the raised score.
TEST_F(SettleTest, TheRebirthScoreBonusIsAddedOncePerRun) {
    set_v2s(6, 10000);
    set_v2s(v2s_rblv, 3);
    save_set("d_score1", 20000);
    game_over();
    EXPECT_EQ(get_v2s(6), 10600);
    EXPECT_EQ(run()->highs.num(), 10600);
    EXPECT_EQ(save("d_score1"), 20000);   // a better best stays
    game_over();
    game_over();
    EXPECT_EQ(get_v2s(6), 10600);
    // The best score is still compared on later settlements, even though the bonus is not added
    // again: lowering the saved best to 100 lets 10600 replace it.
    save_set("d_score1", 100);
    game_over();
    EXPECT_EQ(save("d_score1"), 10600);
}

// The time slot counts in ten-thousandths of the shown unit, so 1855000 becomes 185.5. A saved
// best of 0 stands for no time yet, otherwise no first time could ever beat it.
TEST_F(SettleTest, SpeedModeTimesOnlyPassedRuns) {
    global.g_mode = 1;
    sys_ALL* app = eng::first<sys_ALL>();
    link_->netisok = 1;
    // Not passed: no time, no best.
    app->pass_level = 0;
    set_v2s(7, 1855000);
    game_over();
    EXPECT_EQ(run()->highs.text(), "未通过");
    EXPECT_EQ(save("d_score2"), 0);
    // Passed: the first time is the best, a slower one leaves it.
    app->pass_level = 1;
    set_v2s(1, 49);
    game_over();
    EXPECT_EQ(run()->highs.num(), 185.5);
    EXPECT_EQ(link_->this_TIME, 0);   // 49 floors are not a league time
    EXPECT_EQ(save("d_score2"), 185.5);
    // Fifty floors are enough for a league time. This run's 190 is recorded as such, but it is
    // slower than 185.5 and leaves the best alone.
    set_v2s(1, 50);
    set_v2s(7, 1900000);
    game_over();
    EXPECT_EQ(link_->this_TIME, 190);
    EXPECT_EQ(save("d_score2"), 185.5);
}

// Modes 0 and 3 each look at their own league key. Modes 2 and 9 get no flag even with a league
// joined.
TEST_F(SettleTest, TheLeagueFlagFollowsTheJoinedLeagueOfTheMode) {
    struct Case {
        double mode;
        const char* key;
        double flag;
    } cases[] = {{0, "battle_id_1", 1}, {3, "battle_id_2", 1}, {2, "battle_id_1", 0}, {9, "battle_id_1", 0}};
    for (const Case& c : cases) {
        // The flag starts at the opposite of the expected value, so a settlement that left it
        // untouched would fail.
        global.G_UP_SCORE = c.flag == 1 ? 0 : 1;
        global.g_mode = c.mode;
        save_set(c.key, 12);
        game_over();
        EXPECT_EQ(global.G_UP_SCORE, c.flag) << c.mode;
        // The membership is removed again, so the next row sees just its own key.
        save_set(c.key, 0);
    }
}

// Kind 1 is a return and kind 2 a clear. A null notice means that no unlock box may appear.
struct HardCase {
    double kind, mode, difficulty, op_before, op_after;
    const char* notice;
};

// A clear opens the next difficulty when it was made at the highest one open: clearing 4 with 4
// open gives 5, while clearing 4 with 3 open changes nothing.
TEST_F(SettleTest, AClearOpensOnlyTheNextDifficultyAfterTheHighest) {
    const HardCase cases[] = {
        {1, 0, 1, 2, 3, "开启[困难]难度"},
        {2, 0, 3, 3, 4, "开启[噩梦]难度"},
        {2, 0, 4, 3, 3, nullptr},
        {2, 0, 4, 4, 5, "开启[深渊]难度"},
        {2, 3, 4, 4, 4, nullptr},   // only normal-mode clears open the hard ones
        {1, 0, 3, 3, 3, nullptr},   // a return opens only the first step
    };
    for (const HardCase& c : cases) {
        // Boxes from the row before would otherwise be found by the search for this row's notice.
        eng::with<ui_info>([](ui_info& b) { eng::instance_destroy(b); });
        global.g_mode = c.mode;
        set_v2s(9, c.difficulty);
        save_set("op_hard", c.op_before);
        end_game(c.kind);
        EXPECT_EQ(save("op_hard", 2), c.op_after) << c.kind << " " << c.difficulty;
        bool shown = false;
        // The null test comes first because comparing a string with a null pointer is undefined.
        for (const std::string& t : box_texts()) shown = shown || (c.notice && t == c.notice);
        EXPECT_EQ(shown, c.notice != nullptr) << c.kind << " " << c.difficulty;
        EXPECT_EQ(run()->bosstxt, c.kind == 1 ? "返回" : "通关");
        EXPECT_EQ(hero()->die, 2);
    }
}

// The maximum rises by one when the cleared level equals it: 3 at a maximum of 3 gives 4, while 3
// at a maximum of 9 leaves 9. The ceiling is 41, where a further clear changes nothing. The value
// is stored as text, hence the string comparisons.
TEST_F(SettleTest, ARebirthClearRaisesTheMaximumOnlyAtTheTop) {
    set_v2s(v2s_rblv, 40);
    SC_INI_STR_W(kSaveSection, "RBLVMAX", "40");
    save_set("op_hard", 5);
    end_game(2);
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "RBLVMAX", "1"), "41");
    bool top = false;
    // rfind from position 0 tests for a prefix, so the rest of the message is free to differ.
    for (const std::string& t : box_texts()) top = top || t.rfind("已经抵达最高轮回!", 0) == 0;
    EXPECT_TRUE(top);
    eng::with<ui_info>([](ui_info& b) { eng::instance_destroy(b); });
    set_v2s(v2s_rblv, 41);
    end_game(2);
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "RBLVMAX", "1"), "41");
    // A clear below the maximum leaves it.
    SC_INI_STR_W(kSaveSection, "RBLVMAX", "9");
    set_v2s(v2s_rblv, 3);
    end_game(2);
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "RBLVMAX", "1"), "9");
    SC_INI_STR_W(kSaveSection, "RBLVMAX", "3");
    end_game(2);
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "RBLVMAX", "1"), "4");
    EXPECT_TRUE(box_texts().back() == "轮回难度提升!\n轮回上限:4");
}

// Reaching the maximum level is not enough by itself: the challenge rows at 1 of 1 and 40 of 40
// raise nothing, nor does arcade. Maximum, message and badge must agree in each row.
TEST_F(SettleTest, OnlyANormalClearAtTheTopLevelRaisesTheSamsaraMaximumAndItsBadge) {
    struct Case {
        const char* what;
        double mode, level;
        const char* top_before;
        const char* top_after;
        bool badge;
    } cases[] = {
        {"normal at the top", 0, 1, "1", "2", true},
        {"normal at level 0", 0, 0, "1", "1", false},
        {"challenge whose climb reached the top", 2, 1, "1", "1", false},
        {"challenge climbed high", 2, 40, "40", "40", false},
        {"arcade", 3, 1, "1", "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::with<ui_info>([](ui_info& b) { eng::instance_destroy(b); });
        // The badge record is reset per row, or badge 97 earned by the first row would still count
        // in the others.
        SC_INI_STR_W(kSaveSection, "ac0", eng::Value{std::string(500, '0')});
        SC_INI_STR_W(kSaveSection, "RBLVMAX", eng::Value{std::string(c.top_before)});
        save_set("op_hard", 5);
        global.g_mode = c.mode;
        set_v2s(v2s_rblv, c.level);
        end_game(2);
        EXPECT_EQ(SC_INI_STR_R(kSaveSection, "RBLVMAX", "1"), c.top_after);
        bool raised = false;
        for (const std::string& t : box_texts()) raised = raised || t.rfind("轮回难度提升!", 0) == 0;
        EXPECT_EQ(raised, c.badge);
        EXPECT_EQ(get_ac(97) > 0, c.badge) << "badge 97";
    }
}

TEST_F(SettleTest, PassingALevelClosesTheShopAndMarksTheRunEnded) {
    eng::instance_create<sys_choose>(0, 0);
    s_pass_level(1);
    sys_ALL* app = eng::first<sys_ALL>();
    EXPECT_EQ(app->pass_level, 1);
    EXPECT_EQ(app->end_level, 1);
    EXPECT_EQ(first_named("sys_choose"), nullptr);
    EXPECT_EQ(run()->pp, 9);
}

// ---- the wallet ------------------------------------------------------------------------------

TEST_F(SettleTest, TheWalletNeverStoresLessThanNothingAndCountsBothWays) {
    save_set("d_star", 100);
    set_star(-150);
    EXPECT_EQ(save("d_star"), 0);
    EXPECT_EQ(save("b_star"), 150);
    EXPECT_EQ(get_v2s(51), -50);   // until the next change reloads it
    // The gain is added to the saved 0 and not to the -50 in the slot, so the balance is 10 and
    // not -40.
    set_star(10);
    EXPECT_EQ(get_v2s(51), 10);
    EXPECT_EQ(save("d_star"), 10);
    EXPECT_EQ(save("a_star"), 10);
    // A change of zero counts neither as income nor as spending.
    set_star(0);
    EXPECT_EQ(save("a_star"), 10);
    EXPECT_EQ(save("b_star"), 150);
    save_set("d_moon", 3);
    // The moon call returns the balance after clamping, here 0 and not -2.
    EXPECT_EQ(set_moon(-5), 0);
    EXPECT_EQ(get_moon(), 0);
    EXPECT_EQ(set_moon(7), 7);
}

// Two changes before the display runs out add up, 100 + 50 = 150, and ms_type tells whether stars
// (0) or moons (1) changed last.
TEST_F(SettleTest, TheHubCounterSumsRecentChanges) {
    sys_level* hub = eng::instance_create<sys_level>(0, 0);
    set_star(100);
    set_star(50);
    EXPECT_EQ(hub->num_star, 150);
    EXPECT_EQ(hub->num_star_time, 240);
    EXPECT_EQ(hub->ms_type, 0);
    save_set("d_moon", 3);
    set_moon(-5);
    // The hub therefore shows -5 although just 3 moons were there to take, while now_moon holds
    // the real balance of 0.
    EXPECT_EQ(hub->num_moon, -5);   // the asked change, not the clamped one
    EXPECT_EQ(hub->ms_type, 1);
    EXPECT_EQ(hub->now_moon, 0);
}

}  // namespace
}  // namespace game::testing
