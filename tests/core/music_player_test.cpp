// The music player and the app controller's radio: unlocking by badges, the list, play and
// stop, the three play modes as tracks end, and the list's scrolling.
#include "achievements/badges.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/ui_music.h"
#include "engine/audio/audio.h"
#include "engine/gfx/draw.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class MusicPlayer : public RunTest {
protected:
    // In the run room, whose view is the design space.
    void SetUp() override {
        RunTest::SetUp();
        enter_run_room();
    }
    // Badge levels before the screen opens: a level of 3 unlocks a track.
    static void badge(double id, double level) { set_ac(id, level); }
    ui_music* open() {
        ui_music* m = eng::instance_create<ui_music>(0, 0);
        EXPECT_TRUE(g().step_until([&] { return m->image_alpha >= 1; }, 100));
        return m;
    }
    static sys_ALL* app() { return eng::first<sys_ALL>(); }
    static int radio_voice() { return static_cast<int>(app()->snd_bgm.num(3)); }
    // The track on the radio ends.
    void track_ends() {
        eng::audio_stop_sound(radio_voice());
        g().step();
    }
    std::vector<double> list() const {
        std::vector<double> out;
        for (double k = 0; k < app()->play_list_max; ++k) out.push_back(app()->play_list.num(static_cast<std::size_t>(k)));
        return out;
    }
};

TEST_F(MusicPlayer, TheFirstOpeningUnlocksTheHubTracksAndWhatBadgesGrant) {
    badge(83, 3);   // track 2
    badge(84, 2);   // track 3: level 2 is not enough
    badge(61, 3);   // tracks 18 and 19 together
    badge(79, 4);   // track 31
    ui_music* m = open();
    const std::string mus = SC_INI_STR_R(kSaveSection, "MUS", "0");
    EXPECT_EQ(mus.size(), 50u);
    EXPECT_EQ(list(), (std::vector<double>{2, 18, 19, 31, 41, 42}));
    EXPECT_EQ(m->mus_num, 6);
    EXPECT_EQ(m->row_label.get(3).text(), "1. " + s_get_str(23, 2));
    EXPECT_EQ(m->animaxy, 0);
    // Unlocks only grow: a badge that falls back keeps its track.
    badge(83, 0);
    eng::instance_destroy(*m);
    m = open();
    EXPECT_EQ(list().front(), 2);
}

TEST_F(MusicPlayer, PlayStartsTheListOnTheRadioChannelAndStopGivesTheMusicBack) {
    ui_music* m = open();
    g().tap(360, 140);
    EXPECT_EQ(global.G_MP3, 1);
    EXPECT_EQ(app()->play_bgm, 41);   // the locked track 0 gives way to the list's first
    EXPECT_EQ(app()->bgm_name, s_get_str(23, 41));
    EXPECT_TRUE(eng::audio_is_playing(radio_voice()));
    EXPECT_EQ(m->play, 1);
    g().step();
    EXPECT_TRUE(g().drew_text(s_get_str(23, 41)));   // the now-playing mark
    g().tap(360, 140);
    EXPECT_EQ(global.G_MP3, 0);
    EXPECT_FALSE(eng::audio_is_playing(radio_voice()));
    // Rows start their own track.
    g().tap(360, 310 + 80);
    EXPECT_EQ(global.G_MP3, 1);
    EXPECT_EQ(app()->play_bgm, 42);
    EXPECT_EQ(app()->play_list_index, 1);
}

TEST_F(MusicPlayer, EachModeChoosesTheNextTrackWhenOneEnds) {
    badge(81, 3);   // track 0: the list is 0, 41, 42
    ui_music* m = open();
    g().tap(360, 310 + 160);   // the last track
    ASSERT_EQ(app()->play_list_index, 2);
    track_ends();
    EXPECT_EQ(app()->play_list_index, 0);   // order wraps to the first
    EXPECT_EQ(app()->play_bgm, 0);
    EXPECT_EQ(m->play_bgm, 0);

    g().tap(100, 150);   // repeat
    EXPECT_EQ(app()->play_mode, 1);
    track_ends();
    EXPECT_EQ(app()->play_bgm, 0);
    EXPECT_TRUE(eng::audio_is_playing(radio_voice()));

    g().tap(100, 150);   // random: always one of the list
    EXPECT_EQ(app()->play_mode, 2);
    for (int k = 0; k < 12; ++k) {
        track_ends();
        const double t = app()->play_bgm;
        EXPECT_TRUE(t == 0 || t == 41 || t == 42) << t;
    }
    g().tap(100, 150);
    EXPECT_EQ(app()->play_mode, 0);
    // The radio goes on after the screen has closed.
    g().tap(620, 150);
    ASSERT_TRUE(g().step_until([&] { return !g().exists<ui_music>(); }, 60));
    track_ends();
    EXPECT_EQ(global.G_MP3, 1);
    EXPECT_TRUE(eng::audio_is_playing(radio_voice()));
}

TEST_F(MusicPlayer, NineTracksScrollByOneRowAndRowsOutOfTheBandStartNothing) {
    for (int b = 81; b <= 86; ++b) badge(b, 3);   // 6 + 2 = 8 tracks: no scrolling
    ui_music* m = open();
    EXPECT_EQ(m->animaxy, 0);
    badge(87, 3);
    eng::instance_destroy(*m);
    m = open();
    EXPECT_EQ(m->mus_num, 9);
    EXPECT_EQ(m->animaxy, 80);

    m->btn_ally = -100;   // the first row stands at 210, above the band
    g().tap(200, 210);
    EXPECT_EQ(global.G_MP3, 0);
    m->btn_ally = -80;    // now at 230: still out
    g().tap(200, 230);
    EXPECT_EQ(global.G_MP3, 0);
    m->btn_ally = -60;    // at 250: in
    g().tap(200, 250);
    EXPECT_EQ(global.G_MP3, 1);
}

}  // namespace
}  // namespace game::testing
