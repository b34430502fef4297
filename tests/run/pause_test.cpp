// The fight clock, pause and resume, the pause ring's entries, the corner toggles and the
// speed-mode clock.
#include "achievements/ui_acinfo.h"
#include "core/message_box.h"
#include "core/sys_all.h"
#include "engine/audio/audio.h"
#include "equipment/ui_bag.h"
#include "guide/obj_sp_dialog.h"
#include "guns/o_gold.h"
#include "objects/enemy.h"
#include "objects/o_jj.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

// Each test starts in a running duel with one companion and one coin on the field, so a pause has
// something besides the hero to put to sleep.
class PauseTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        start_duel(0);
        companion_ = eng::instance_create<o_jj>(100, 100)->id();
        coin_ = eng::instance_create<o_gold>(300, 900)->id();
    }
    bool paused() const { return global.GAME_STOP == 1; }
    // The box most recently opened, or null.
    ui_info* last_box() {
        // The last box visited wins, so this finds the newest one only while eng::with goes in
        // creation order.
        ui_info* last = nullptr;
        eng::with<ui_info>([&](ui_info& b) { last = &b; });
        return last;
    }
    // An open box holds the ring, so each tap starts with none.
    void tap_ring(int entry) {
        eng::with<ui_info>([](ui_info& b) { eng::instance_destroy(b); });
        // This step gives the run a frame without a box before the tap arrives. The button's place
        // is read after it, from the run's own arrays, so run() must not be null here.
        g().step();
        g().tap(run()->btn_x.num(entry), run()->btn_y.num(entry));
    }

    // Ids rather than pointers: a sleeping instance cannot be found, and eng::find on the id tells
    // whether it is awake.
    double companion_ = -1, coin_ = -1;
};

TEST_F(PauseTest, PausingPutsHeroCompanionsAndCoinsToSleep) {
    // A speed other than the normal 1, so that the value kept in SBS is seen to be the one from
    // before the pause.
    global.GAME_SPEED = 0.5;
    hero()->db_item.set(61, 2);
    hero()->ability.set(3, 7);
    // Taken before the pause, because hero() returns null once the hero sleeps.
    const double hero_id = hero()->id();
    tap_pause();
    EXPECT_TRUE(paused());
    EXPECT_EQ(global.GAME_SPEED, 0);
    EXPECT_EQ(run()->SBS, 0.5);
    EXPECT_EQ(hero(), nullptr);
    EXPECT_EQ(eng::find(hero_id), nullptr);
    EXPECT_FALSE(g().exists<o_jj>());
    EXPECT_FALSE(g().exists<o_gold>());
    // What the screens of the pause read instead of the sleeping hero.
    EXPECT_EQ(run()->db_item.num(61), 2);
    EXPECT_EQ(run()->ability.num(3), 7);
    // The copy is reached by object name and its fields by field name, since the test has no type
    // for it.
    eng::Instance* copy = first_named("p_data");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->get_field("db_item").arr().num(61), 2);

    g().step(30);
    EXPECT_NEAR(run()->pause_alpha, 1, 0.05);
    EXPECT_TRUE(g().drew_text(run()->pause_center_str));
    EXPECT_EQ(g().count_plays("snd_16"), 1);   // the pause sound
}

// The pause stops every voice but the pause music, which plays on from where it stood.
TEST_F(PauseTest, ThePauseMusicPlaysOnWhereItStood) {
    sys_ALL* app = eng::first<sys_ALL>();
    ASSERT_NE(app, nullptr);
    g().step(5);
    // The handle of the duel's track sits in slot 0 and that of the pause track in slot 1. The
    // second is read only after the pause has begun.
    const int duel = static_cast<int>(app->snd_bgm.num(0));
    ASSERT_TRUE(eng::audio_exists(duel));
    tap_pause();
    g().step(2);
    const int pause_music = static_cast<int>(app->snd_bgm.num(1));
    ASSERT_TRUE(eng::audio_exists(pause_music));
    EXPECT_TRUE(eng::audio_is_paused(duel));
    EXPECT_FALSE(eng::audio_is_paused(pause_music));
}

TEST_F(PauseTest, ResumingWakesThemRestoresTheClockAndAppliesTheQueue) {
    global.GAME_SPEED = 0.5;
    tap_pause();
    ASSERT_TRUE(paused());
    // The hero is asleep, so these two changes can only be queued. They must reach the hero on
    // waking, and sys2p_do must then be back at 0.
    sys2p("move_type", 1);
    sys2p("camara_type", 5);
    tap_ring(4);   // "继续游戏"
    EXPECT_FALSE(paused());
    EXPECT_EQ(global.GAME_SPEED, 0.5);
    ASSERT_NE(hero(), nullptr);
    EXPECT_EQ(hero()->move_type, 1);
    EXPECT_EQ(hero()->camara_type, 5);
    EXPECT_EQ(run()->sys2p_do, 0);
    // Found under their old ids: resuming wakes the same instances and does not create new ones.
    EXPECT_NE(eng::find(companion_), nullptr);
    EXPECT_NE(eng::find(coin_), nullptr);
    EXPECT_EQ(first_named("p_data"), nullptr);
    EXPECT_EQ(run()->pause_angle2, 60);
}

// Negative indices and one far beyond any integer type. Casting 1e300 straight to an integer is
// undefined in C++, so this covers the lookups made while pausing.
TEST_F(PauseTest, DamagedHeroIndicesPauseWithEmptyCopies) {
    hero()->gun_no = -3;
    hero()->body_id = -1;
    hero()->head_id = 1e300;
    tap_pause();
    ASSERT_TRUE(paused());
    EXPECT_EQ(run()->out_lv, 0);
}

TEST_F(PauseTest, AModalScreenEndsThePauseAtOnce) {
    tap_pause();
    ASSERT_TRUE(paused());
    global.G_UI_ISOPEN = 1;
    g().step();
    EXPECT_FALSE(paused());
    EXPECT_NE(hero(), nullptr);
}

TEST_F(PauseTest, TheBackKeyPausesToo) {
    g().tap_key(8);
    EXPECT_TRUE(paused());
}

// The label names the case in a failure message. The function brings about one state that blocks
// pausing, and gets the fixture so it can reach the hero and the run.
struct Refusal {
    const char* why;
    std::function<void(PauseTest&)> make;
};

TEST_F(PauseTest, PauseRequestsAreDroppedWhileTheRunCannotPause) {
    const Refusal cases[] = {
        {"opponent arriving", [](PauseTest&) { global.g_save_pause = 1; }},
        {"lord defeated", [](PauseTest&) { global.GAME_PP = 3; }},
        {"modal screen", [](PauseTest&) { global.G_UI_ISOPEN = 1; }},
        {"hero dying", [](PauseTest& t) { t.hero()->die = 1; }},
        {"cut-in dialogue", [](PauseTest&) { eng::instance_create<obj_sp_dialog>(0, 0); }},
        {"badge card", [](PauseTest&) { eng::instance_create<ui_acinfo>(0, 0); }},
        {"not started", [](PauseTest& t) { t.run()->pp = -5; }},
    };
    for (const Refusal& r : cases) {
        SCOPED_TRACE(r.why);
        r.make(*this);
        tap_pause();
        EXPECT_FALSE(paused());
        ASSERT_NE(hero(), nullptr);   // a pause puts the hero to sleep: the next cases need it
        // Put everything back for the next case.
        global.g_save_pause = 0;
        // Everything is reset whichever case ran, so a new case that touches other state needs its
        // own reset here.
        global.GAME_PP = 0;
        global.G_UI_ISOPEN = 0;
        hero()->die = 0;
        run()->pp = 0;
        eng::with<obj_sp_dialog>([](obj_sp_dialog& d) { eng::instance_destroy(d); });
        eng::with<ui_acinfo>([](ui_acinfo& d) { eng::instance_destroy(d); });
        // A request that was merely postponed could take effect in this step, and the next case
        // would then find the game paused.
        g().step();
    }
    tap_pause();
    EXPECT_TRUE(paused());   // pausing works again once nothing holds it
}

TEST_F(PauseTest, CornerTogglesFlipSkipAndHoldUnlessTheRunIsHeld) {
    tap_pause();
    tap_ring(4);
    g().tap(kSkipX, kSkipY);
    EXPECT_EQ(run()->skip_e, 1);
    // The toggle lives in three places that must agree: the run, the save and sys_ALL. The default
    // of -1 tells a missing key from a stored 0.
    EXPECT_EQ(SC_INI_R("game_db", "skip_e", -1), 1);
    EXPECT_EQ(eng::first<sys_ALL>()->skip_e, 1);
    g().tap(kSkipX, kSkipY);
    EXPECT_EQ(run()->skip_e, 0);
    EXPECT_EQ(SC_INI_R("game_db", "skip_e", -1), 0);
    g().tap(kHoldX, kHoldY);
    EXPECT_EQ(run()->jj_stop, 1);

    // With the run held, both taps must do nothing. The toggles stand at different values, 1 and
    // 0, and either would flip if its tap got through.
    global.g_save_pause = 1;
    g().tap(kHoldX, kHoldY);
    g().tap(kSkipX, kSkipY);
    EXPECT_EQ(run()->jj_stop, 1);
    EXPECT_EQ(run()->skip_e, 0);
}

TEST_F(PauseTest, SettleAsksTheNetworkClientAndEndsByDeathFiveStepsLater) {
    run()->reborn_quest = 0;   // the quests drawn for the save hold no no-revive quest
    tap_pause();
    tap_ring(7);
    ui_info* box = last_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->type, 1);
    EXPECT_EQ(box->text, "您是要结算本局游戏吗？");
    // The box sends its answer to the network client under the number in my_back_id, here 19 for
    // settling and 18 for abandoning.
    EXPECT_EQ(box->myid, link_->id());
    EXPECT_EQ(box->my_back_id, 19);

    answer(box, 1);   // Cancel: the pause stays
    // The client receives the button's index plus one: Cancel is button 1 and arrives as 2, while
    // OK is button 0 and arrives as 1.
    EXPECT_EQ(link_->answers, (std::vector<std::pair<double, double>>{{19, 2}}));
    EXPECT_TRUE(paused());

    tap_ring(7);
    box = last_box();
    ASSERT_TRUE(g().step_until([&] { return box->image_alpha >= 0.9; }, 200));
    g().tap(box->btn_x.num(0), box->btn_y.num(0));   // OK
    // Confirming ends the pause first and only starts an alarm. The hero is awake and still alive
    // until it runs out, so the test steps exactly the count that remains.
    ASSERT_TRUE(g().step_until([&] { return run()->alarms[9] > 0; }, 60));
    EXPECT_FALSE(paused());
    ASSERT_NE(hero(), nullptr);
    EXPECT_EQ(hero()->die, 0);
    g().step(static_cast<int>(run()->alarms[9]));
    EXPECT_EQ(get_v2s(2), 0);
    EXPECT_GE(hero()->die, 1);
}

TEST_F(PauseTest, SettleWarnsInRedWhenANoReviveQuestIsHeld) {
    run()->reborn_quest = 1;
    tap_pause();
    tap_ring(7);
    ui_info* box = last_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "!-当前有不可复活的任务-!\n您确定要结算本局游戏吗？");
    // Red sits in the lowest byte: 0x5A5FFF is red 0xFF, green 0x5F and blue 0x5A.
    EXPECT_EQ(box->get_field("font_cc").num(), 0x5A5FFF);
}

TEST_F(PauseTest, SettleIsRefusedAroundALordFight) {
    for (double state : {1.0, 3.0}) {
        // The state is set only after pausing, because a pause is itself refused while GAME_PP is
        // 3.
        global.GAME_PP = 0;
        tap_pause();
        global.GAME_PP = state;
        tap_ring(7);
        ui_info* box = last_box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->type, 0);
        EXPECT_EQ(box->text, "当前状态无法进行该操作");
        eng::with<ui_info>([](ui_info& b) { eng::instance_destroy(b); });
        // Ends this round's pause, so the next round's tap starts from a running game.
        game_pause_com(*run());
    }
}

TEST_F(PauseTest, AbandonAsksAndReturnsToTheHubWithoutPaying) {
    const double stars = SC_INI_R("game_db", "d_star", 0);
    tap_pause();
    tap_ring(0);
    ui_info* box = last_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "您要放弃本局游戏吗？\n(无法获得任何奖励)");
    EXPECT_EQ(box->myid, link_->id());
    EXPECT_EQ(box->my_back_id, 18);

    answer(box, 0);
    EXPECT_EQ(link_->answers, (std::vector<std::pair<double, double>>{{18, 1}}));
    EXPECT_EQ(g().world().room(), kHubRoom);
    // These globals outlive the run, so leaving must reset them or the hub would start frozen.
    EXPECT_EQ(global.GAME_STOP, 0);
    EXPECT_EQ(global.GAME_SPEED, 1);
    EXPECT_EQ(SC_INI_R("game_db", "d_star", 0), stars);
    EXPECT_EQ(run(), nullptr);
}

TEST_F(PauseTest, TheTutorialRefusesAllButFourEntries) {
    global.g_guide = 3;
    // Each pair is an entry and whether it works. Entry 4 is left out because it would end the
    // pause the loop needs, and the working entries come last because 5 opens the bag.
    const std::pair<int, bool> entries[] = {{2, false}, {3, false}, {6, false}, {7, false},
                                            {8, false}, {9, false}, {1, true},  {5, true}};
    tap_pause();
    for (auto [entry, works] : entries) {
        SCOPED_TRACE(entry);
        tap_ring(entry);
        ui_info* box = last_box();
        // One comparison covers both outcomes: the refusal box must be there for a blocked entry,
        // and no box or another text counts as working.
        EXPECT_EQ(box != nullptr && box->text == "当前状态无法进行该操作", !works);
    }
    EXPECT_EQ(run()->bossline_show, 1);
    EXPECT_TRUE(eng::exists<ui_bag>());
}

TEST_F(PauseTest, TheBossLinePanelSettlesInThePauseMenuOnlyWhileShown) {
    // The result points into the drawn frame's list, so it is looked up again after each run of
    // steps.
    auto panel = [&]() -> const eng::DrawCall* {
        for (const eng::DrawCall& c : g().drawn())
            if (c.sprite_name == "spr_ui_res_help") return &c;
        return nullptr;
    };
    tap_pause();
    g().step(40);
    EXPECT_EQ(panel(), nullptr);
    run()->bossline_show = 1;
    g().step(60);   // the spring overshoots, then settles at full height
    const eng::DrawCall* c = panel();
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->alpha, 1, 0.01);
    EXPECT_NEAR(c->y, 200 + run()->ui_ty3 * 12, 2);
    run()->bossline_show = 0;
    g().step(60);
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(PauseTest, TheTimeStarCostsGrowAndRefuseWithoutAnOpponent) {
    run()->time_star = 1;
    // Slot 122 sets the price and slot 10 holds the stars picked up. At 1 the price is 12, so 5
    // stars are too few; at 2 it is 14, and 20 stars are enough for the question to be asked.
    set_v2s(122, 1);
    set_v2s(10, 5);
    tap_pause();
    tap_ring(10);
    ui_info* box = last_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "当前拾取的星星不足以发动能力\n需要消耗[12]星星");
    EXPECT_EQ(run()->skiplose, 12);

    set_v2s(10, 20);
    set_v2s(122, 2);
    tap_ring(10);
    box = last_box();
    EXPECT_EQ(box->text, "消耗[14]拾取的星星\n使用时间之星的能力跳过当前敌人吗");
    EXPECT_EQ(box->my_back_id, 40);

    eng::with<enemy>([](enemy& e) { eng::instance_destroy(e); });
    // Read after the earlier taps, so only the eleven refused ones could change it.
    const double gear = run()->pause_angle2;
    for (int n = 0; n < 11; ++n) tap_ring(10);
    EXPECT_EQ(last_box()->text, "现在都没有敌人呐！");
    EXPECT_EQ(run()->ac_no_enemy_counts, 11);
    EXPECT_EQ(run()->pause_angle2, gear);   // a refused star turns no gear
    // The eleventh refusal earns the secret badge; the run controller has no place on the
    // screen, so its toast rises from within it, not from the top-left corner.
    ui_acinfo* toast = nullptr;
    eng::with<ui_acinfo>([&](ui_acinfo& c) {
        if (c.acid == 176 && c.type == 1) toast = &c;
    });
    ASSERT_NE(toast, nullptr);
    EXPECT_GT(toast->ox, 100);
    EXPECT_GT(toast->oy, 100);
}

// ---- the speed-mode clock --------------------------------------------------------------------

TEST_F(RunTest, TheSpeedClockRunsOnlyWhileTheRunRuns) {
    start_duel(2);   // speed mode
    global.g_save_pause = 0;
    set_v2s(7, 0);
    g().step(60);
    // Sixty steps at normal speed make one second of game_time and add 10000 to the clock.
    EXPECT_NEAR(get_v2s(7), 10000, 5);
    EXPECT_NEAR(run()->game_time, 1, 0.001);

    global.G_UI_ISOPEN = 1;
    g().step(60);
    EXPECT_NEAR(get_v2s(7), 10000, 5);
    global.G_UI_ISOPEN = 0;

    global.GAME_SPEED = 0.5;
    g().step(60);
    // At half speed the same sixty steps add only 5000, taking 10000 to 15000. The modal screen
    // before it added nothing.
    EXPECT_NEAR(get_v2s(7), 15000, 5);

    // A pause request is dropped while this flag is 1, so it is cleared again right before the
    // tap.
    global.g_save_pause = 0;
    tap_pause();
    ASSERT_EQ(global.GAME_STOP, 1);
    const double at = get_v2s(7);
    g().step(60);
    EXPECT_EQ(get_v2s(7), at);
}

TEST_F(RunTest, TheSpeedClockStandsOutsideSpeedMode) {
    start_duel(0);
    g().step(60);
    EXPECT_EQ(get_v2s(7), 0);
}

TEST_F(RunTest, NoDeathModeWithholdsGainsOnlyWhileOn) {
    EXPECT_EQ(open_nodie("x"), 0);   // no run
    start_duel(0);
    EXPECT_EQ(open_nodie(), 0);
    run()->nodie_mode = 12;
    // Emptied so that the comparison below sees exactly one message, the fixed prefix followed by
    // the name passed in.
    diag_.clear();
    EXPECT_EQ(open_nodie("星星"), 1);
    EXPECT_EQ(diag_, (std::vector<std::string>{"不死过滤星星"}));
}

}  // namespace
}  // namespace game::testing
