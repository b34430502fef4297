// Entering a run: the mode table, the controller's set-up, the run start and the curtain.
#include <cmath>

#include "achievements/medal.h"
#include "achievements/medal_eval.h"
#include "achievements/medal_tags.h"
#include "core/utility.h"
#include "objects/enemy.h"
#include "run/ui_room_change.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// One call of game_mode_set: index is the argument, the other fields are what must be found
// afterwards. The index is not the mode: index 1 selects mode 3 and index 3 selects mode 2.
struct ModeRow {
    double index;
    double mode;
    double gold;
    double guide;
    double map_top;   // -1: the map stays as it was; else drawn 0..top without a league map
};

// Index 7 has no mode of its own: it ends in mode 0 with 30 gold like index 0, but leaves the map
// alone, whereas index 0 sets map 0.
constexpr ModeRow kModes[] = {
    {0, 0, 30, -1, 0},  {1, 3, 30, -1, 10}, {2, 1, 100, -1, 10}, {3, 2, 250, -1, 5},
    {4, 4, 30, -1, -1}, {5, 5, 30, -1, -1}, {9, 9, 500, -1, -1}, {-1, 0, 50, 0, 0},
    {7, 0, 30, -1, -1},
};

// The map and the tutorial value are set anew for each row, so nothing carries over from the row
// before. A map_top of -1 then means that the 7 written here is still in place.
TEST_F(RunTest, ModeTableSetsModeGoldMapAndTutorial) {
    for (const ModeRow& r : kModes) {
        SCOPED_TRACE(r.index);
        global.GAME_MAP = 7;
        global.g_guide = 5;
        game_mode_set(r.index);
        EXPECT_EQ(global.g_mode, r.mode);
        EXPECT_EQ(get_v2s(5), r.gold);
        EXPECT_EQ(global.g_guide, r.guide);
        if (r.map_top < 0) {
            EXPECT_EQ(global.GAME_MAP, 7);
        } else {
            EXPECT_GE(global.GAME_MAP, 0);
            EXPECT_LE(global.GAME_MAP, r.map_top);
            EXPECT_EQ(global.GAME_MAP, std::floor(global.GAME_MAP));
        }
    }
}

// Index 1 takes j_map, index 2 t_map and index 3 c_map. The last case expects map 0 exactly: 0
// counts as a map the server named, not as a missing one.
TEST_F(RunTest, LeagueMapsComeFromTheServerWhenNamed) {
    link_->j_map = 4;
    link_->t_map = 8;
    link_->c_map = 0;
    const std::pair<double, double> cases[] = {{1, 4}, {2, 8}, {3, 0}};
    for (auto [index, map] : cases) {
        global.GAME_MAP = 9;
        game_mode_set(index);
        EXPECT_EQ(global.GAME_MAP, map) << index;
    }
}

// The tutorial overrides choices made earlier: difficulty 4 becomes 1, hero 6 becomes 0 and
// config_alpha 0.7 becomes 0. Practice clears boss_reborn in the save, and because it runs second
// it must also turn g_guide from the tutorial's 0 back to -1.
TEST_F(RunTest, TutorialAndPracticeSetTheirExtras) {
    set_v2s(9, 4);
    global.g_hero = 6;
    setting("config_alpha", 0.7);
    game_mode_set(-1);
    EXPECT_EQ(get_v2s(9), 1);
    EXPECT_EQ(global.g_hero, 0);
    EXPECT_EQ(eng::first<sys_ALL>()->config_alpha, 0);

    SC_INI_W("game_db", "boss_reborn", 3);
    game_mode_set(9);
    EXPECT_EQ(SC_INI_R("game_db", "boss_reborn", -1), 0);
    EXPECT_EQ(global.g_guide, -1);
}

// ---- the run start in every mode -------------------------------------------------------------

struct StartRow {
    double index;
    // Written to slot 9 after the mode is set. A mode may replace it at the start: index 3 turns a
    // chosen 4 into 1, while index 0 keeps its 3.
    double chosen_difficulty;
    double difficulty;    // after alarm 1
    double pass_level;
    double continues;     // on the desktop
    bool first_opponent;  // outside practice the first opponent is created
};

constexpr StartRow kStarts[] = {
    {0, 3, 3, 1, 99, true},  {1, 3, 2, 1, 99, true}, {2, 4, 2, 0, 99, true},
    {3, 4, 1, 0, 99, true},  {9, 5, 5, 1, 0, false}, {-1, 1, 1, 1, 0, true},
};

// Checks each row in two stages: after room entry the controller waits at pp -5 without a hero,
// and after alarm 1 it stands at pp 0 with the hero made and the row's values in place.
TEST_F(RunTest, ARunStartsInEachModeWithItsValues) {
    for (const StartRow& r : kStarts) {
        SCOPED_TRACE(r.index);
        game_mode_set(r.index);
        // The tutorial is left out because game_mode_set(-1) has already put its difficulty of 1
        // into slot 9.
        if (r.index != -1) set_v2s(9, r.chosen_difficulty);
        enter_run_room();
        system* s = run();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->pp, -5);
        EXPECT_EQ(s->n_mode, global.g_mode);
        EXPECT_EQ(hero(), nullptr);

        // An alarm set to 1 fires in the next step, which spares the test the normal wait.
        s->alarms[1] = 1;
        g().step();
        EXPECT_EQ(s->pp, 0);
        EXPECT_EQ(get_v2s(9), r.difficulty);
        EXPECT_EQ(eng::first<sys_ALL>()->pass_level, r.pass_level);
        EXPECT_EQ(SC_INI_R("game_db", "d_continue", -1), r.continues);
        EXPECT_EQ(SC_INI_R("game_db", "free_ad_gift_num_2", -1), 0);
        // Slot 104 is the sum of rebirth level and difficulty: level 2 at difficulty 3 would give
        // 5.
        EXPECT_EQ(get_v2s(104), get_v2s(121) + get_v2s(9));
        player* p = hero();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->xstart, 200);
        EXPECT_EQ(p->ystart, 0);
        enemy* foe = g().first<enemy>();
        if (r.first_opponent) {
            ASSERT_NE(foe, nullptr);
            // The opponent starts as far from 720 as location_x is from 0: a location_x of 150
            // would put it at 570.
            EXPECT_EQ(foe->xstart, 720 - p->location_x);
        } else {
            EXPECT_EQ(foe, nullptr);
        }
        // Going back to the hub removes this row's controller, hero and opponent, so that the next
        // row builds its own.
        rm_to(kHubRoom);
        g().step();
    }
}

// The platform has to be set before start_run, as the number of continues is written to the save
// while the run starts. TearDown puts the platform back.
TEST_F(RunTest, PhonesGetTwentyContinues) {
    set_platform(Platform::android);
    start_run(0);
    EXPECT_EQ(SC_INI_R("game_db", "d_continue", -1), 20);
}

// The save entries come first because the controller reads them when it is created. Alarm 1 is not
// forced here, so the checks see the set-up rather than a started run.
TEST_F(RunTest, CreateLaysOutTheControllerForANewRun) {
    SC_INI_W("game_db", "creward", 3);
    SC_INI_W("game_db", "gun_num", 12);
    SC_INI_STR_W("game_db", "RBLVMAX", "4");
    SC_INI_STR_W("game_db", "RBLV", "2");
    game_mode_set(0);
    enter_run_room();
    system* s = run();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cre, 3);
    EXPECT_EQ(s->gun_num, 12);
    EXPECT_EQ(s->RBLVMAX, 4);
    EXPECT_EQ(get_v2s(121), 2);   // the rebirth level counts in normal mode
    EXPECT_EQ(get_v2s(100), 1);
    EXPECT_EQ(get_v2s(127), 100);
    EXPECT_EQ(get_v2s(123), 0);
    EXPECT_EQ(s->map_ss, (eng::GArray{0, 1, -1}));
    EXPECT_EQ(s->BCok, 1);
    // The first entry is fixed at 9; the other nineteen are drawn, so only their range of 6 to 8
    // can be checked.
    EXPECT_EQ(s->gfl.num(0), 9);
    for (std::size_t k = 1; k < 20; ++k) {
        EXPECT_GE(s->gfl.num(k), 6);
        EXPECT_LE(s->gfl.num(k), 8);
    }
    EXPECT_EQ(s->sys2p_do, 0);
    EXPECT_EQ(s->sys2p_v.num(4), -999);
    EXPECT_EQ(s->btn_x.num(0), 593.8);
    EXPECT_EQ(s->btn_y.num(4), 1070);
    EXPECT_EQ(s->btn_area.num(10), 100);
    EXPECT_EQ(s->btn_x.num(23), 288);
    const double vmax = s->virtual_random_max;
    EXPECT_GE(vmax, 20);
    EXPECT_LE(vmax, 40);
    // Both seed lines open the run log.
    EXPECT_NE(std::find(diag_.begin(), diag_.end(), "事件种子:" + s->rd_seed_str), diag_.end());
    EXPECT_NE(std::find(diag_.begin(), diag_.end(), "敌人种子:" + s->rd_seed2_str), diag_.end());
}

TEST_F(RunTest, RebirthLevelAndTimeStarFollowModeAndSave) {
    SC_INI_STR_W("game_db", "RBLV", "3");
    SC_INI_W("game_db", "g_guide_r", 6);
    // Index -1 also runs in mode 0 yet expects level 0, so the mode alone does not decide whether
    // the rebirth level counts. The time star values are the same in all four cases.
    const std::pair<double, double> cases[] = {{0, 3}, {3, 0}, {9, 0}, {-1, 0}};
    for (auto [index, level] : cases) {
        SCOPED_TRACE(index);
        game_mode_set(index);
        enter_run_room();
        EXPECT_EQ(get_v2s(121), level);
        EXPECT_EQ(run()->time_star, 1);
        EXPECT_EQ(get_v2s(122), 1);
        EXPECT_EQ(run()->skiplose, 12);
        rm_to(kHubRoom);
        g().step();
    }
}

// Quest 0 has no saved state and counts as open; quest 1 is saved as done. Starting practice must
// fail the first, both in the controller and in the save, and leave the second at 1.
TEST_F(RunTest, PracticeStartsWithItsEvolutionPointsAndEveryOpenQuestFailed) {
    SC_INI_STR_W("game_db", "q_str0", "20|0|0");
    SC_INI_STR_W("game_db", "q_str1", "21|1|0");
    SC_INI_W("game_db", "q_sta1", 1);
    start_run(9);
    EXPECT_EQ(get_v2s(5), 500);
    EXPECT_EQ(get_v2s(123), 10);
    EXPECT_EQ(run()->sp_ako, 33);
    EXPECT_EQ(run()->quest_state.num(0), -1);
    EXPECT_EQ(SC_INI_R("game_db", "q_sta0", 0), -1);
    EXPECT_EQ(run()->quest_state.num(1), 1);   // a done quest stays done
    EXPECT_EQ(g().first<enemy>(), nullptr);
}

TEST_F(RunTest, ArcadeAndTheTutorialRunWithoutMedalEffects) {
    SC_INI_STR_W("game_db", "starmedal_str", "5|7|9");
    const std::pair<double, bool> cases[] = {{0, true}, {1, false}, {-1, false}};
    for (auto [index, medal] : cases) {
        SCOPED_TRACE(index);
        game_mode_set(index);
        enter_run_room();
        double sum = 0;
        for (const eng::Value& v : run()->cab) sum += v.num();
        // Only the effects depend on the mode. The medal list itself is still read, as the check
        // of smid shows: entry 1 of 5|7|9 is 7 in every case.
        EXPECT_EQ(sum > 0, medal);
        EXPECT_EQ(run()->smid.num(1), 7);
        rm_to(kHubRoom);
        g().step();
    }
}

// get_cab reads the controller's cab while a run exists. In the hub there is no controller, and
// the answer must be 0.
TEST_F(RunTest, RulesReadTheMedalValuesOfTheRunAndNothingInTheHub) {
    SC_INI_STR_W("game_db", "starmedal_str", "64|64|3");
    game_mode_set(0);
    enter_run_room();
    EXPECT_EQ(get_cab(64), run()->cab.num(64));
    // An entry twice counts twice; the mysterious entry adds its own value on top.
    const MedalEval extra = medal_eval(str_extract_list("64|64|3", 28));
    // The extra value belongs to a single id, so this adds it where the id matches and 0
    // elsewhere. Tag 5 is not in the list and can therefore get nothing but this extra.
    const auto mysterious = [&](double id) { return extra.id == id ? extra.value : 0; };
    EXPECT_EQ(get_cab(64), 2 * medal_tag_value(64) + mysterious(64));
    EXPECT_EQ(get_cab(3), medal_tag_value(3) + mysterious(3));
    EXPECT_EQ(get_cab(5), mysterious(5));
    rm_to(kHubRoom);
    g().step();
    EXPECT_EQ(get_cab(64), 0);
}

TEST_F(RunTest, NoRevivalQuestIsNotedAndWrongModeQuestsFail) {
    SC_INI_STR_W("game_db", "q_str0", "12|0|0");   // normal mode, no revive
    SC_INI_STR_W("game_db", "q_str1", "13|1|0");   // challenge mode
    SC_INI_W("game_db", "q_sta1", -1);              // failed in an earlier run: open again
    game_mode_set(0);
    enter_run_room();
    EXPECT_EQ(run()->reborn_quest, 1);
    EXPECT_EQ(run()->quest_state.num(0), 0);
    // Quest 1 asks for challenge mode and this run is normal, so it ends at -1 again although a
    // new run reopens failed quests.
    EXPECT_EQ(run()->quest_state.num(1), -1);
}

TEST_F(RunTest, ARestoredRunKeepsItsRunValuesAndQuestStates) {
    SC_INI_STR_W("game_db", "q_str0", "20|0|0");
    SC_INI_W("game_db", "q_sta0", -1);
    for (double slot : {100.0, 121.0, 123.0, 127.0}) set_v2s(slot, 7);
    game_mode_set(9);
    // The flag must be up while the controller is created, which happens inside enter_run_room.
    // Without it the new-run set-up would overwrite the sevens, for example slot 127 with 100 and
    // slot 100 with 1.
    global.g_load_status = 1;
    enter_run_room();
    global.g_load_status = 0;
    for (double slot : {100.0, 121.0, 123.0, 127.0}) EXPECT_EQ(get_v2s(slot), 7) << slot;
    EXPECT_EQ(SC_INI_R("game_db", "q_sta0", 0), -1);
}

TEST_F(RunTest, TheCurtainCarriesTheMenuIntoARunningRun) {
    game_mode_set(0);
    ui_room_change* c = eng::instance_create<ui_room_change>(0, 0);
    // The id is kept because the curtain destroys itself in the end: looking it up by id gives
    // null then, while the pointer would dangle.
    const double id = c->id();
    ASSERT_TRUE(g().step_until([&] { return g().world().room() == kRunRoom; }, 200));
    ASSERT_NE(eng::find(id), nullptr);   // it outlives the room change
    // No alarm is forced here, unlike in start_run, so the run has to reach pp 0 by itself within
    // 20 steps. run() is tested first because it is null until the controller exists.
    ASSERT_TRUE(g().step_until([&] { return run() && run()->pp == 0; }, 20));
    EXPECT_NE(hero(), nullptr);
    EXPECT_TRUE(g().step_until([&] { return eng::find(id) == nullptr; }, 200));
}

}  // namespace
}  // namespace game::testing
