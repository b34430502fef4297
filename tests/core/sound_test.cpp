// Sound effects by family and their rate limits, and the music channels, heard through the
// recording audio backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/art.h"
#include "art/synth.h"
#include "bosses/floors.h"
#include "core/global.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "engine/audio/sound.h"
#include "objects/system.h"
#include "tests/support/game_harness.h"

namespace game {
namespace {

using eng::AudioCall;

// Every sound of the list, as short silent clips (music two seconds long), unless the art
// has already made them.
void ensure_sounds() {
    for (const SoundRow& s : sound_table()) {
        // A name already in the registry is skipped, so calling this once per test adds nothing
        // the second time.
        if (eng::sounds().find(s.name) >= 0) continue;
        eng::SoundData d;
        d.name = s.name;
        d.rate = 1000;
        d.music = s.music;
        // At 1000 samples a second, 2000 samples last 2 s and 100 last 0.1 s. The seek test needs
        // the longer clip, since it moves to 1.5 s.
        d.samples.assign(s.music ? 2000 : 100, 0.f);
        eng::sounds().add(std::move(d));
    }
}

// Fixture for the sound tests. The harness is a member, so it is built before the constructor body
// registers the clips and fetches the sys_ALL object that holds the gains, counters and channel
// arrays.
class Sound : public ::testing::Test {
protected:
    Sound() {
        ensure_sounds();
        app = sys_all_ensure();
        // The two gains differ, so an expected value shows which one scaled it: 0.7 for effects,
        // 0.5 for music.
        app->set_field("sound_gain", 0.7);
        app->set_field("music_gain", 0.5);
        // This global outlives the fixture. It is cleared here and in the destructor, because a
        // test ending with the music player on would leave the next one with silent channels.
        global.G_MP3 = 0;
    }
    ~Sound() override { global.G_MP3 = 0; }

    // Filters the recorded calls afresh each time and keeps their order, so back() is the latest
    // sound started and the size can be compared before and after a call.
    std::vector<AudioCall> plays() {
        std::vector<AudioCall> out;
        for (const AudioCall& c : g.audio().calls())
            if (c.kind == AudioCall::Kind::play) out.push_back(c);
        return out;
    }
    // The pitch given to a voice right after it started.
    double pitch_of(int voice) {
        // Returns the first pitch recorded for the voice, or 1 if none was recorded.
        for (const AudioCall& c : g.audio().calls())
            if (c.kind == AudioCall::Kind::pitch && c.voice == voice) return c.pitch;
        return 1;
    }
    // The channel state lives in arrays on the app object, one per field, indexed by channel
    // number.
    double channel(const char* field, int ch) const { return app->get_field(field).arr().num(ch); }
    int voice(int ch) const { return static_cast<int>(channel("snd_bgm", ch)); }
    // Reads the gain the engine holds for the voice, which differs from the level stored in
    // snd_bgm_l: it includes the music gain and any fade in progress.
    double gain(int ch) const { return eng::audio_sound_get_gain(voice(ch)); }

    GameHarness g;
    sys_ALL* app = nullptr;
};

TEST_F(Sound, AnEffectPlaysOnceAtItsPitchAndTheEffectVolume) {
    int v = SC_Sound(sound_of_number(15), 1.3);
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].name, "snd_15");
    EXPECT_FALSE(plays()[0].loop);
    EXPECT_DOUBLE_EQ(plays()[0].priority, 1);
    EXPECT_DOUBLE_EQ(pitch_of(v), 1.3);
    // The gain is asked of the sound's own id here, not of the voice v.
    EXPECT_DOUBLE_EQ(eng::audio_sound_get_gain(sound_of_number(15)), 0.7);
    // A negative sound id returns -1 and records no play, so the count below stays at 1.
    EXPECT_EQ(SC_Sound(-1, 1), -1);
    EXPECT_EQ(plays().size(), 1u);
}

TEST_F(Sound, EachFamilyPicksItsSoundAndPitch) {
    struct Case {
        double id;
        int group;
        std::vector<std::string> names;   // any of these; empty: silent
        double lo, hi;                    // pitch in [lo, hi]
    };
    const Case cases[] = {
        {19, 0, {"snd_49"}, 2, 2.2},          {56, 0, {"snd_47"}, 0.7, 0.8},
        {53, 0, {}, 0, 0},                    {1, 0, {"snd_qq_1"}, 1.6, 1.8},
        {99, 0, {"snd_41"}, 1.6, 1.8},        {37, 1, {"snd_110"}, 1.5, 1.7},
        {1, 1, {"snd_qqre_1"}, 1.4, 1.6},     {99, 1, {"snd_77"}, 1.4, 1.4},
        {1, 2, {"snd_0"}, 1.2, 1.6},          {4, 2, {"snd_1", "snd_2", "snd_3"}, 1.2, 1.6},
        {0, 3, {"snd_114"}, 1.2, 1.2},        {7, 3, {"snd_113"}, 1.2, 1.2},
        {1, 4, {"snd_40"}, 0.7, 0.8},         {2, 4, {"snd_120"}, 0.9, 1.0},
        {5, 4, {"snd_40"}, 2, 2.3},           {8, 4, {"snd_122"}, 1, 1.1},
        {10, 4, {"snd_40"}, 1.2, 1.4},        {1, 6, {"snd_13"}, 1, 1.5},
        {3, 6, {"snd_17"}, 1.1, 1.1},         {6, 6, {}, 0, 0},
        {8, 6, {"snd_16"}, 1.3, 1.3},         {11, 6, {}, 0, 0},
        {1, 7, {"snd_19"}, 0.5, 0.5},         {6, 7, {"snd_7"}, 1.7, 1.8},
        {13, 7, {"snd_35"}, 1.3, 1.3},        {40, 7, {"snd_13"}, 2, 2},
        {3, 9, {}, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty record, so p holds just the plays of this one call.
        g.audio().clear_calls();
        snd_play(c.id, static_cast<SndGroup>(c.group));
        std::vector<AudioCall> p = plays();
        std::string label = "id " + std::to_string(c.id) + " group " + std::to_string(c.group);
        if (c.names.empty()) {
            EXPECT_TRUE(p.empty()) << label;
            // Silent cases stop here, before p[0] is read.
            continue;
        }
        ASSERT_EQ(p.size(), 1u) << label;
        EXPECT_NE(std::find(c.names.begin(), c.names.end(), p[0].name), c.names.end()) << label << ": " << p[0].name;
        double pitch = pitch_of(p[0].voice);
        // Where the pitch is fixed, lo equals hi (1.4 and 1.4, for example), so the slack of 1e-9
        // is there to absorb rounding.
        EXPECT_GE(pitch, c.lo - 1e-9) << label;
        EXPECT_LE(pitch, c.hi + 1e-9) << label;
    }
}

TEST_F(Sound, FortyImpactsInOneStepPlayThirtyAndTheLimitHoldsUntilTheCounterFalls) {
    // No step runs between the calls, so all forty fall in the same step and the counter has no
    // chance to fall.
    for (int k = 0; k < 40; ++k) snd_play(2, SndGroup::impact);
    EXPECT_EQ(plays().size(), 30u);
    double counter = app->get_field("snd_time").arr().num(0);
    // The range leaves open whether refused calls count too: 30 if only played sounds raise the
    // counter, 40 if every call does.
    EXPECT_GE(counter, 30);
    EXPECT_LE(counter, 40);
    // Once the counter is back below the limit, one more gets through.
    eng::GArray t = app->get_field("snd_time").arr();
    // Entry 0 is set to 29, one below the limit. The first call then plays and the second is
    // refused, so the total goes from 30 to 31 and not to 32.
    t.set(0, 29);
    app->set_field("snd_time", t);
    snd_play(2, SndGroup::impact);
    snd_play(2, SndGroup::impact);
    EXPECT_EQ(plays().size(), 31u);
}

TEST_F(Sound, TheProcSoundIsLimitedToFiveInABurstButOtherInterfaceSoundsAreNot) {
    // Id 1 is the limited one: twelve calls give five plays of snd_13. Id 4 below gets all twelve
    // through in the same step.
    for (int k = 0; k < 12; ++k) snd_play(1, SndGroup::ui);
    EXPECT_EQ(g.count_plays("snd_13"), 5);
    for (int k = 0; k < 12; ++k) snd_play(4, SndGroup::ui);
    EXPECT_EQ(g.count_plays("snd_15"), 12);
}

TEST_F(Sound, CoinsInARowPlayTwoStepsOfThreeEachRisingUpToOnePointTwo) {
    std::vector<double> pitches;
    std::vector<int> played_on;
    for (int s = 0; s < 60; ++s) {
        // The number of plays before and after the call tells whether this coin was heard or held
        // back.
        std::size_t before = plays().size();
        snd_play(0, SndGroup::coin);
        if (plays().size() > before) {
            played_on.push_back(s);
            pitches.push_back(pitch_of(plays().back().voice));
        }
        // One call per step: the pattern and the rise in pitch are measured over steps, not within
        // one.
        g.step();
    }
    // Steps 0, 2, 3, 5, 6, 8 and so on are heard and 1, 4, 7 are not: two of each three, hence 40
    // of 60.
    ASSERT_EQ(played_on.size(), 40u);
    for (std::size_t k = 0; k < played_on.size(); ++k) EXPECT_EQ(played_on[k] % 3 == 1, false) << played_on[k];
    EXPECT_NEAR(pitches[0], 0.8, 1e-9);
    EXPECT_NEAR(pitches[1], 0.84, 1e-9);   // the rise of the first coin is heard from the next
    // Index 2 has no value of its own here; the rising check below holds it between 0.84 and 0.88.
    EXPECT_NEAR(pitches[3], 0.88, 1e-9);
    for (std::size_t k = 1; k < pitches.size(); ++k) EXPECT_GE(pitches[k], pitches[k - 1] - 1e-9);
    EXPECT_NEAR(pitches.back(), 1.2, 1e-9);
}

TEST_F(Sound, APlayCommandWithoutMusicOnAChannelThatNeverPlayedDoesNothing) {
    BGM_MSG(0, -1, 1, 500, 1);
    EXPECT_TRUE(plays().empty());
}

TEST_F(Sound, AChannelStartedWithALevelStartsThereAndOneWithoutFadesInFromSilence) {
    const int hub = sound_of_number(239), layer = sound_of_number(242);
    // The arguments are channel, music, command (1 plays), fade time in milliseconds and an
    // optional level.
    BGM_MSG(0, hub, 1, 500, 0.8);
    BGM_MSG(1, layer, 1, 1000);
    ASSERT_EQ(plays().size(), 2u);
    EXPECT_TRUE(plays()[0].loop);
    EXPECT_DOUBLE_EQ(plays()[0].priority, 100);
    // Read before any step: a given level applies at once, 0.8 times the music gain of 0.5,
    // whatever the fade time.
    EXPECT_DOUBLE_EQ(gain(0), 0.8 * 0.5);
    EXPECT_DOUBLE_EQ(gain(1), 0);
    // Without a level the stored target is 1 although the voice starts silent, so the fade ends at
    // 1 * 0.5 = 0.5.
    EXPECT_DOUBLE_EQ(channel("snd_bgm_l", 1), 1);
    g.step(30);   // half a second
    EXPECT_NEAR(gain(1), 0.25, 0.01);
    g.step(30);
    EXPECT_NEAR(gain(1), 0.5, 1e-9);
    // snd_bgm_i keeps the sound's index, while snd_bgm keeps the voice playing it.
    EXPECT_EQ(channel("snd_bgm_i", 0), hub);
}

TEST_F(Sound, SwitchingMusicOnALiveChannelStopsTheOldOneAndFadingKeepsIt) {
    BGM_MSG(0, sound_of_number(239), 1, 0, 1);
    int first = voice(0);
    BGM_MSG(0, -1, 1, 500, 0.7);   // same music: only the level moves
    EXPECT_EQ(voice(0), first);
    EXPECT_DOUBLE_EQ(channel("snd_bgm_l", 0), 0.7);
    BGM_MSG(0, sound_of_number(244), 1, 500, 1);
    EXPECT_NE(voice(0), first);
    // No step has run since the switch, so the old voice must end at once and not fade out over
    // the 500 ms.
    EXPECT_FALSE(eng::audio_exists(first));
    EXPECT_EQ(g.count_plays("BGM_s1"), 1);
    // Command 0 stops the channel. Whatever snd_bgm holds afterwards must not be a live voice.
    BGM_MSG(0, -1, 0);
    EXPECT_FALSE(eng::audio_exists(voice(0)));
}

TEST_F(Sound, SeekMovesThePlayPositionOfTheVoiceGiven) {
    BGM_MSG(0, sound_of_number(239), 1, 1);
    // Command 2 takes the voice, not the music, as its second argument and the position in seconds
    // as its fourth.
    BGM_MSG(0, voice(0), 2, 1.5);
    EXPECT_DOUBLE_EQ(eng::audio_sound_get_track_position(voice(0)), 1.5);
}

TEST_F(Sound, TheMusicPlayerSilencesTheGameMusicAndGivesItBackWhenItStops) {
    BGM_MSG(0, sound_of_number(239), 1, 0, 1);
    // Command 3 drives the music player on channel 3: a last argument of 1 turns it on, 0 turns it
    // off.
    BGM_MSG(3, bgm_get(3), 3, 0, 1);
    EXPECT_EQ(global.G_MP3, 1);
    EXPECT_DOUBLE_EQ(gain(0), 0);
    EXPECT_DOUBLE_EQ(gain(3), 0.5);
    EXPECT_FALSE(plays().back().loop);   // a chosen track plays once
    // A map theme started meanwhile plays silent and keeps its level.
    BGM_MSG(0, sound_of_number(245), 1, 500, 1);
    EXPECT_DOUBLE_EQ(gain(0), 0);
    EXPECT_DOUBLE_EQ(channel("snd_bgm_l", 0), 1);
    // Six steps are 100 ms. Had the 500 ms fade begun, the gain would now be about 0.1.
    g.step(6);
    EXPECT_DOUBLE_EQ(gain(0), 0);
    // Off: the channel comes back to its level over 200 ms; the player's channel stops.
    int player = voice(3);
    BGM_MSG(3, bgm_get(3), 3, 0, 0);
    EXPECT_EQ(global.G_MP3, 0);
    EXPECT_FALSE(eng::audio_exists(player));
    // 100 ms is half of the 200 ms return, so the gain is half of 0.5.
    g.step(6);
    EXPECT_NEAR(gain(0), 0.25, 0.01);
    g.step(6);
    EXPECT_NEAR(gain(0), 0.5, 1e-9);
}

TEST_F(Sound, TracksMapToTheirMusic) {
    struct Case {
        double track;
        const char* name;   // "" for none
    };
    for (Case c : {Case{41, "BGM_hub"}, Case{42, "BGM_hub2"}, Case{18, "BGM_lord2"}, Case{31, "BGM_lord14"},
                   Case{0, "BGM_s0"}, Case{10, "BGM_s10"}, Case{25, "BGM_b5"}, Case{40, "BGM_b20"}, Case{12, ""},
                   Case{50, ""}, Case{-3, ""}}) {
        int m = bgm_get(c.track);
        if (*c.name == 0) {
            EXPECT_EQ(m, -1) << c.track;
        } else {
            ASSERT_GE(m, 0) << c.track;
            // bgm_get returns an index into the sound registry, so the name is compared through
            // it.
            EXPECT_EQ(eng::sounds().get(m)->name, c.name) << c.track;
        }
    }
}

TEST_F(Sound, TheBannerShowsTheTitleOrAFallbackForAnUntitledTrack) {
    system* run = g.world().create<system>(0, 0);
    // A value other than 0, so the check below proves that show_bgm resets the field.
    run->set_field("atime6", 99);
    show_bgm(3);
    EXPECT_EQ(run->get_field("atime6").num(), 0);
    EXPECT_EQ(run->get_field("music_name").text(), "孤独的雪");
    EXPECT_NE(run->get_field("music_by").text().find("  by  "), std::string::npos);
    // rfind from position 0 returning 0 is a prefix test: the line opens with the track's text
    // from table 24.
    EXPECT_EQ(run->get_field("music_by").text().rfind(s_get_str(24, 3), 0), 0u);
    show_bgm(12);
    EXPECT_EQ(run->get_field("music_name").text(), "使命");
}

// The credit under the track's title names one composer, whether the banner shows the run
// controller's first line (a run opening on a lord's floor names no track until the lord
// does) or a track's.
TEST_F(Sound, TheBannerCreditsOneComposerBeforeAndAfterATrackNamesItself) {
    // Created before the run controller, whose first credit line is read straight after its
    // creation with no step between.
    g.world().create<sys_boss>(0, 0);
    system* run = g.world().create<system>(0, 0);
    const std::string first = run->get_field("music_by").text();
    // An assertion, because substr(4) below drops exactly these four characters and throws on a
    // shorter string.
    ASSERT_EQ(first.rfind("by  ", 0), 0u) << first;
    const std::string credit = first.substr(4);
    ASSERT_FALSE(credit.empty());
    show_bgm(3);
    EXPECT_EQ(run->get_field("music_by").text(), s_get_str(24, 3) + "  by  " + credit);
}

}  // namespace
}  // namespace game
