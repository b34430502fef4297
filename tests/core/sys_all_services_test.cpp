// The app controller's per-frame services and alarms: shake, cool-downs, tilt, touch
// sparkles, the music radio, hub music, the deferred jobs and the exit paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "art/art.h"
#include "core/message_box.h"
#include "core/sound.h"
#include "core/ui_music.h"
#include "engine/audio/audio.h"
#include "engine/audio/headless_audio.h"
#include "engine/input/input.h"
#include "hub/ui_start.h"
#include "objects/sys_level.h"
#include "tests/core/sys_all_fixture.h"
#include "tests/support/quiet_net.h"

namespace game {

namespace testing {
namespace {

// Runs the started controller over a headless audio backend, so a test sets fields or alarms,
// steps the world and reads back the view, the voices or the message boxes.
class Services : public AppStart {
protected:
    // Tracks are loaded and the backend installed before start(), so the controller finds both
    // from its first moment.
    void SetUp() override {
        AppStart::SetUp();
        art_load();   // the music tracks the radio and the hub play
        eng::set_audio(&audio_);
        app = start();
    }
    void TearDown() override {
        // Detaches the backend first, because the engine was given the address of a member that
        // dies with this fixture.
        eng::set_audio(nullptr);
        AppStart::TearDown();
    }
    eng::HeadlessAudio audio_;
    sys_ALL* app = nullptr;
};

TEST_F(Services, AShakeJittersLessNearItsEndThenPutsTheViewBack) {
    global.dpi_fix_y = 0;
    // Widest jitter seen at each count of the alarm, over many shakes.
    std::array<double, 10> widest{};
    // The lower bounds below depend on repetition: a single jitter can land close to zero, while
    // the widest of 40 samples per count should come near the limit.
    for (int shake = 0; shake < 40; ++shake) {
        eng::view_set(40, 100, 720, 1280);
        app->re_view_x = 40;
        app->re_view_y = 100;
        // With the alarm at 10, the first step leaves 9. Nine steps therefore cover the counts 9
        // down to 1, and the tenth step fires the alarm.
        app->alarms[1] = 10;
        for (int left = 9; left >= 1; --left) {
            step();
            const eng::ViewRect v = eng::view_get();
            // Measures the distance from the stored place (40, 100) and keeps the larger of the
            // two axes.
            widest[left] = std::max({widest[left], std::abs(v.x - 40), std::abs(v.y - 100)});
        }
        step();   // the alarm fires
        EXPECT_DOUBLE_EQ(eng::view_get().x, 40);
        EXPECT_DOUBLE_EQ(eng::view_get().y, 100);
    }
    // From 9 down to 4 steps left the jitter may reach 6. Requiring more than 3 tells this phase
    // apart from the weaker one that covers the last three counts.
    for (int left = 9; left >= 4; --left) {
        EXPECT_LE(widest[left], 6) << left;
        EXPECT_GT(widest[left], 3) << left;
    }
    for (int left = 3; left >= 1; --left) {
        EXPECT_LE(widest[left], 3) << left;
        EXPECT_GT(widest[left], 0) << left;
    }
    step(3);
    EXPECT_DOUBLE_EQ(eng::view_get().x, 40);   // no shake runs without the alarm
}

TEST_F(Services, AShakeInTheHubEndsAtTheStoredPlaceBelowTheTallBand) {
    global.dpi_fix_y = 304;
    app->re_view_x = 0;
    app->re_view_y = 0;
    app->alarms[1] = 2;
    step(2);
    // The view ends at the stored y plus the band height, here 0 + 304. The test above sets the
    // band to 0, so there the stored place is used unchanged.
    EXPECT_DOUBLE_EQ(eng::view_get().y, 304);
}

TEST_F(Services, CoolDownsComeToRestAtMinusOneAndSoundCoolDownsAtZero) {
    app->get_high = 3;
    app->save_time = 0;
    app->gift_time = 600;
    app->get_center_time = 0;
    app->snd_time = eng::GArray{2, 0, 5, 1, 0};
    // After three steps get_high has gone from 3 to 0, save_time from 0 to -1 where it stays, and
    // gift_time from 600 to 597. The sound entries stop at 0, so 2 ends at 0 while 5 is still at
    // 2.
    step(3);
    EXPECT_DOUBLE_EQ(app->get_high, 0);
    EXPECT_DOUBLE_EQ(app->save_time, -1);
    EXPECT_DOUBLE_EQ(app->gift_time, 597);
    EXPECT_DOUBLE_EQ(app->get_center_time, -1);   // below 0: the hub refreshes its configuration
    EXPECT_EQ(app->snd_time, eng::GArray({0, 0, 2, 0, 0}));
    // Two more steps take get_high from 0 to its resting -1 and the last running sound entry from
    // 2 to 0. Values already at rest must not move further.
    step(2);
    EXPECT_DOUBLE_EQ(app->get_high, -1);
    EXPECT_DOUBLE_EQ(app->get_high2, -1);
    EXPECT_DOUBLE_EQ(app->save_time, -1);
    EXPECT_EQ(app->snd_time, eng::GArray({0, 0, 0, 0, 0}));
    const double runtime = app->runtime;
    step(7);
    EXPECT_DOUBLE_EQ(app->runtime, runtime + 7);
}

TEST_F(Services, TiltEasesAFifthOfTheWayToTheClampedTarget) {
    set_platform(Platform::android);
    app->G_TILT = 1;
    struct Case { double dx, dy, target_x, target_y; };
    // The targets fit three times the reading, with y measured from 0.6, clamped to -1..1. For
    // example, dx -0.1 gives -0.3, dy 0.4 gives 3 * (0.4 - 0.6) = -0.6, and dx 0.5 gives 1.5, cut
    // to 1.
    const Case cases[] = {{0, 0.6, 0, 0}, {0.5, 0.6, 1, 0}, {-0.1, 0.4, -0.3, -0.6}, {-2, -1, -1, -1}};
    for (const Case& c : cases) {
        // Starting from zero makes the first step exactly a fifth of the target.
        app->tilt_x = app->tilt_y = 0;
        eng::input_set_tilt(c.dx, c.dy);
        step();
        EXPECT_NEAR(app->tilt_x, 0.2 * c.target_x, 1e-12) << c.dx;
        EXPECT_NEAR(app->tilt_y, 0.2 * c.target_y, 1e-12) << c.dy;
        // Each step leaves 0.8 of the remaining distance, so after 200 steps about 4e-20 of it is
        // left, far inside the tolerance.
        step(200);
        EXPECT_NEAR(app->tilt_x, c.target_x, 1e-9) << c.dx;
        EXPECT_NEAR(app->tilt_y, c.target_y, 1e-9) << c.dy;
    }
    app->G_TILT = 0;
    eng::input_set_tilt(0.5, 0.6);
    const double before = app->tilt_x;
    // The target for this reading is 1, so a step that still eased would move 0.4 to 0.52 and be
    // noticed.
    app->tilt_x = 0.4;
    step();
    EXPECT_DOUBLE_EQ(app->tilt_x, 0.4);   // switched off: left alone
    (void)before;
}

TEST_F(Services, OnTheDesktopTheMouseStandsInForTheTilt) {
    app->G_TILT = 1;
    // The window is 450 x 800: the right edge is +1, the vertical centre 0.
    eng::feed_touch_move(0, 450, 400);
    step(200);
    EXPECT_NEAR(app->tilt_x, 1, 1e-9);
    EXPECT_NEAR(app->tilt_y, 0, 1e-9);
}

TEST_F(Services, TouchesLeaveSparklesOnTheInterfaceSystem) {
    const int ui = app->_p_ui;
    // Counts are compared with this starting value, so particles already in the system do not
    // disturb the test.
    const int before = eng::part_particles_count(ui);
    eng::feed_touch_down(0, 200, 300);
    step();
    const int pressed = eng::part_particles_count(ui);
    EXPECT_GT(pressed, before);
    step(3);
    EXPECT_EQ(eng::part_particles_count(ui), pressed + 3);   // one trail particle a step held
    eng::feed_touch_up(0);
    step();
    // The release step adds its six particles and no trail particle. The sum also relies on the
    // earlier particles still being alive.
    EXPECT_EQ(eng::part_particles_count(ui), pressed + 3 + 6);   // five bursts and a ring
    step();
    EXPECT_EQ(eng::part_particles_count(ui), pressed + 9);
}

TEST_F(Services, TheRadioPicksTheNextTrackWhenTheLastOneEnds) {
    struct Case { double mode, index, expected_index; };
    // Mode 0 moves on and wraps at the end of the list, so index 2 of 3 goes to 0. Mode 1 repeats
    // the same index.
    const Case cases[] = {{0, 2, 0}, {0, 0, 1}, {1, 2, 2}, {1, 0, 0}};
    for (const Case& c : cases) {
        global.G_MP3 = 1;
        app->play_list = eng::GArray{41, 42, 5};
        app->play_list_max = 3;
        app->play_mode = c.mode;
        app->play_list_index = c.index;
        app->snd_bgm.set(3, -1);   // channel 3 has nothing playing
        // Drops earlier messages, because the comparison below expects exactly two lines, the
        // index first and the track second.
        diag_.clear();
        step();
        EXPECT_DOUBLE_EQ(app->play_list_index, c.expected_index) << c.mode << "/" << c.index;
        EXPECT_DOUBLE_EQ(app->play_bgm, app->play_list.num(static_cast<std::size_t>(c.expected_index)));
        EXPECT_EQ(app->bgm_name, s_get_str(23, app->play_bgm));
        const int voice = static_cast<int>(app->snd_bgm.num(3));
        EXPECT_TRUE(eng::audio_is_playing(voice));
        EXPECT_EQ(diag_, (std::vector<std::string>{"播放序号:" + eng::Value(c.expected_index).text(),
                                                   "播放音乐:" + eng::Value(app->play_bgm).text()}));
        const double index = app->play_list_index;
        step();   // still playing: nothing changes
        EXPECT_DOUBLE_EQ(app->play_list_index, index);
        // Stops the voice so that it does not play on into the next case.
        eng::audio_stop_sound(voice);
    }
    global.G_MP3 = 0;
}

TEST_F(Services, TheRadioRandomPickStaysInTheListAndTellsAnOpenPlayer) {
    // The player is open before the first pick, since each pick is meant to be copied into it.
    // After the loop it must match the last one.
    auto* player = world_.create<ui_music>(0, 0);
    global.G_MP3 = 1;
    app->play_list = eng::GArray{41, 42, 5};
    app->play_list_max = 3;
    app->play_mode = 2;
    // The random mode cannot be checked for one particular index, so twenty picks are checked
    // against the list bounds.
    for (int i = 0; i < 20; ++i) {
        app->snd_bgm.set(3, -1);
        step();
        EXPECT_GE(app->play_list_index, 0);
        EXPECT_LE(app->play_list_index, 2);
    }
    EXPECT_DOUBLE_EQ(player->play_bgm, app->play_bgm);
    EXPECT_DOUBLE_EQ(player->play_list_index, app->play_list_index);
    EXPECT_EQ(player->play_bgm_name,
              s_get_str(23, app->play_bgm) + "(" + s_get_str(24, app->play_bgm) + ")");
    global.G_MP3 = 0;
}

TEST_F(Services, TheRadioIsSilentWhileThePlayerIsOff) {
    global.G_MP3 = 0;
    app->play_list = eng::GArray{41, 42};
    app->play_list_max = 2;
    // The list is filled and channel 3 is idle, so the switch alone keeps the radio from starting
    // a track.
    step(3);
    EXPECT_DOUBLE_EQ(app->play_list_index, 0);
    EXPECT_DOUBLE_EQ(app->snd_bgm.num(3), -1);
}

TEST_F(Services, TheHubPlaysTwoLayersAndSwapsThemUnderAnOverlay) {
    world_.create<sys_level>(0, 0);
    // An alarm at 1 fires on the next step. It then rearms itself to 30, which is why the later
    // step(30) calls land on the next firing.
    app->alarms[7] = 1;
    step();
    EXPECT_DOUBLE_EQ(app->alarms[7], 30);   // every 30 steps from now on
    EXPECT_DOUBLE_EQ(app->snd_bgm_i.num(0), bgm_get(41));
    EXPECT_DOUBLE_EQ(app->snd_bgm_i.num(1), bgm_get(42));
    // Both layers are started together and differ in their level, 1 against 0. An overlay swaps
    // the levels and does not need to start another track.
    EXPECT_DOUBLE_EQ(app->snd_bgm_l.num(0), 1);
    EXPECT_DOUBLE_EQ(app->snd_bgm_l.num(1), 0);

    auto* mode_select = world_.create<ui_start>(0, 0);   // a hub overlay
    step(30);
    EXPECT_DOUBLE_EQ(app->snd_bgm_l.num(0), 0);
    EXPECT_DOUBLE_EQ(app->snd_bgm_l.num(1), 1);

    // While the mode select runs its launch animation the layers are left as they are.
    eng::instance_destroy(*mode_select);
    world_.create<ui_start>(0, 0)->pp = 3;
    step(30);
    EXPECT_DOUBLE_EQ(app->snd_bgm_l.num(1), 1);
}

TEST_F(Services, NoHubNoHubMusic) {
    app->alarms[7] = 1;
    step();
    EXPECT_DOUBLE_EQ(app->snd_bgm.num(0), -1);
    // The alarm rearms even with no hub present, so music can begin once a hub exists.
    EXPECT_DOUBLE_EQ(app->alarms[7], 30);
}

TEST_F(Services, DeferredJobsOfTheAlarms) {
    app->coinPitch = 1.2;
    app->alarms[2] = 1;
    app->sttttt = 12;
    app->alarms[10] = 1;
    step();
    EXPECT_DOUBLE_EQ(app->coinPitch, 0.8);
    // ASSERT stops the test here, because the next lines dereference the box.
    ASSERT_TRUE(eng::exists<ui_info>());
    EXPECT_EQ(eng::first<ui_info>()->text, "成功领取额外12星星");
    EXPECT_DOUBLE_EQ(eng::first<ui_info>()->type, 0);
}

TEST_F(Services, TheTokenCheckComesBackWithinItsWindow) {
    app->alarms[3] = 1;
    step();
    // The new delay is drawn from a range, so the bounds are checked and not one value.
    EXPECT_GE(app->alarms[3], 36000);
    EXPECT_LE(app->alarms[3], 96000);
}

TEST_F(Services, AfterAForcedEndTheRestartNoticeKeepsComingBack) {
    // The second argument marks the end as forced, and OFF_GAME is then set. The test below passes
    // 0: the close request is still sent but OFF_GAME stays 0.
    ENDGAME("1", 1);
    EXPECT_DOUBLE_EQ(global.OFF_GAME, 1);
    step();
    ASSERT_EQ(eng::count<ui_info>(), 1);
    EXPECT_EQ(eng::first<ui_info>()->text, "请关闭游戏,重新启动游戏");
    step(3);
    EXPECT_EQ(eng::count<ui_info>(), 1);   // one at a time
    // Dismissing the notice does not end the state, as the next step opens another one.
    eng::instance_destroy(*eng::first<ui_info>());
    step();
    EXPECT_EQ(eng::count<ui_info>(), 1);
}

TEST_F(Services, ThePlayersOwnExitIsNotForced) {
    ENDGAME("退出游戏", 0);
    EXPECT_EQ(closes_, std::vector<std::string>{"退出游戏"});
    EXPECT_DOUBLE_EQ(global.OFF_GAME, 0);
}

TEST_F(Services, BackAsksBeforeLeavingAndTheClientGetsTheAnswer) {
    auto* client = world_.create<quiet_net>(0, 0);
    // A leftover answer has to be cleared to -1 when the new box opens, or it could be taken for
    // the reply to this question.
    client->call_c_id = 5;   // an answer of an earlier box
    game_to_end();
    ASSERT_EQ(eng::count<ui_info>(), 1);
    ui_info* box = eng::first<ui_info>();
    EXPECT_EQ(box->text, "是否直接退出游戏？");
    EXPECT_DOUBLE_EQ(box->type, 1);
    // The box carries a reply number and the id of the client, which together route the player's
    // answer back.
    EXPECT_DOUBLE_EQ(box->my_back_id, 20);
    EXPECT_DOUBLE_EQ(box->myid, client->id());
    EXPECT_DOUBLE_EQ(client->call_c_id, -1);
    EXPECT_TRUE(closes_.empty());

    game_to_end();   // a box is open: nothing more
    EXPECT_EQ(eng::count<ui_info>(), 1);
}

TEST_F(Services, OnlySomeBuildVariantsLeaveWithoutAsking) {
    // Runs through every number from 0 to 15, so the variants that must ask are checked as well as
    // the six that leave at once.
    for (double v = 0; v <= 15; ++v) {
        const bool leaves = v == 2 || v == 3 || v == 6 || v == 8 || v == 10 || v == 14;
        EXPECT_DOUBLE_EQ(QD_exit(v), leaves ? 1 : 0) << v;
    }
    EXPECT_DOUBLE_EQ(QD_exit(kBuildVariant), 0);
}

TEST_F(Services, TheDesktopIsNotTheTestMode) {
    struct Case { Platform p; double expected; };
    for (const Case& c : {Case{Platform::windows, 0}, Case{Platform::android, 1}, Case{Platform::ios, 1}}) {
        set_platform(c.p);
        EXPECT_DOUBLE_EQ(is_test_mode(), c.expected);
    }
}

}  // namespace
}  // namespace testing
}  // namespace game
