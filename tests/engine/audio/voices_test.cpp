/*
 * Checks how voices play, fade, pause and give way to each other, on a headless backend whose
 * clock moves when the test calls update(). Each test adds its sounds to the shared store through
 * make_sound and plays them on a backend of its own. play() takes a sound id and returns a voice
 * id, or -1 when nothing plays; stop, gain and pitch then accept either kind of id, a sound id
 * standing for the sound as a whole. A voice that has ended no longer exists. The last two tests
 * cover the recorded calls and the free functions that forward to the current backend.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/headless_audio.h"
#include "engine/audio/sound.h"

namespace {

using eng::AudioCall;
using eng::HeadlessAudio;

constexpr double kStep = 1.0 / 60;

// A sound of the given length in seconds, at 1000 samples per second so lengths are exact.
int make_sound(const std::string& name, double seconds, bool music = false) {
    eng::SoundData d;
    // The store is shared by all tests in the process and adding under a known name replaces that
    // sound, so each test picks a name of its own.
    d.name = name;
    d.rate = 1000;
    // Rounding comes before the cast because a product just short of a whole number would
    // otherwise lose a sample.
    d.samples.assign(static_cast<std::size_t>(std::lround(seconds * 1000)), 0.25f);
    d.music = music;
    return eng::sounds().add(d);
}

// Steps of 1/60 s until the voice stops (or the limit).
int steps_until_silent(HeadlessAudio& a, int voice, int limit = 10000) {
    // Returns the number of the update that ended the voice, so a sound of 0.5 s at pitch 1 gives
    // 30.
    for (int n = 1; n <= limit; ++n) {
        a.update(kStep);
        if (!a.is_playing(voice)) return n;
    }
    return -1;
}

TEST(AudioVoices, OneShotPlaysForItsLengthDividedByPitch) {
    const int snd = make_sound("t_half_second", 0.5);
    struct Case { double pitch; int steps; };
    // The steps are 30 divided by the pitch. The last case is kept at 5, so 0.5 s shrinks to 0.1
    // s, or 6 steps.
    for (Case c : {Case{1, 30}, Case{2, 15}, Case{0.5, 60}, Case{10, 6}}) {   // 10 is clamped to 5
        HeadlessAudio a;
        int v = a.play(snd, 1, false);
        ASSERT_GE(v, eng::kFirstVoiceId);
        a.set_pitch(v, c.pitch);
        EXPECT_EQ(steps_until_silent(a, v), c.steps) << "pitch " << c.pitch;
        EXPECT_FALSE(a.exists(v));
        EXPECT_EQ(a.gain(v), 0) << "a finished voice has no gain";
    }
}

TEST(AudioVoices, LoopKeepsPlayingAndItsPositionWraps) {
    const int snd = make_sound("t_loop", 0.5, true);
    HeadlessAudio a;
    int v = a.play(snd, 100, true);
    for (int i = 0; i < 100; ++i) a.update(kStep);   // 1.666 s: three laps and a bit
    EXPECT_TRUE(a.is_playing(v));
    // The position is the time played less whole laps: 1.667 s minus three laps of 0.5 s leaves
    // about 0.167 s.
    EXPECT_NEAR(a.track_position(v), 100.0 / 60 - 1.5, 1e-9);
}

TEST(AudioVoices, SoundIdCoversEveryVoiceOfThatSound) {
    const int shot = make_sound("t_shot", 1);
    const int other = make_sound("t_other", 1);
    HeadlessAudio a;
    int v1 = a.play(shot, 1, false);
    int v2 = a.play(shot, 1, false);
    int v3 = a.play(other, 1, false);
    EXPECT_TRUE(a.is_playing(shot));
    // Given the sound's id, stop ends both of its voices and leaves the voice of the other sound
    // alone.
    a.stop(shot);
    EXPECT_FALSE(a.is_playing(shot));
    EXPECT_FALSE(a.exists(v1));
    EXPECT_FALSE(a.exists(v2));
    EXPECT_TRUE(a.exists(v3));
    a.stop_all();
    EXPECT_FALSE(a.is_playing(other));
    EXPECT_EQ(a.voice_count(), 0);
}

TEST(AudioVoices, GainMovesLinearlyOverTheGivenTime) {
    const int snd = make_sound("t_fade", 10, true);
    HeadlessAudio a;
    int v = a.play(snd, 100, true);
    EXPECT_EQ(a.gain(v), 1) << "a new voice starts at full gain";
    // The fade time is in milliseconds while update() takes seconds, so 0.25 s covers a quarter of
    // this fade.
    a.set_gain(v, 0, 1000);
    a.update(0.25);
    EXPECT_NEAR(a.gain(v), 0.75, 1e-9);
    a.update(0.5);
    EXPECT_NEAR(a.gain(v), 0.25, 1e-9);
    // By now 1.25 s have passed of a one-second fade; the gain has to rest at its target and not
    // run on to -0.25.
    a.update(0.5);   // past the end of the fade
    EXPECT_EQ(a.gain(v), 0);
    a.update(1);
    EXPECT_EQ(a.gain(v), 0);
    EXPECT_TRUE(a.is_playing(v)) << "a faded-out voice still plays";

    // A new fade starts from wherever the old one had got to.
    a.set_gain(v, 1, 0);
    // Half of this fade brings the gain from 1 to 0.75. The next one starts there, and half of its
    // 100 ms leaves 0.375.
    a.set_gain(v, 0.5, 400);
    a.update(0.2);
    a.set_gain(v, 0, 100);
    a.update(0.05);
    EXPECT_NEAR(a.gain(v), 0.375, 1e-9);
}

TEST(AudioVoices, SoundGainScalesEveryVoiceOfIt) {
    const int snd = make_sound("t_effect", 10);
    HeadlessAudio a;
    int v = a.play(snd, 1, false);
    a.set_gain(snd, 0.5, 0);
    a.set_gain(v, 0.5, 0);
    // The two gains multiply, 0.5 by 0.5, while gain() reports the sound's and the voice's own
    // values apart. The later voice has its own gain of 1, so only the sound's half applies to it.
    EXPECT_NEAR(a.effective_gain(*a.voice(v)), 0.25, 1e-12);
    EXPECT_EQ(a.gain(v), 0.5);
    EXPECT_EQ(a.gain(snd), 0.5);
    int later = a.play(snd, 1, false);
    EXPECT_NEAR(a.effective_gain(*a.voice(later)), 0.5, 1e-12) << "the sound's gain holds for new voices";
}

TEST(AudioVoices, PitchIsClampedToItsRange) {
    const int snd = make_sound("t_pitch", 10);
    struct Case { double asked, kept; };
    // The range runs from 0.2 to 5 with both ends allowed; zero and negative pitches rise to 0.2
    // rather than stopping or reversing the voice.
    for (Case c : {Case{1.3, 1.3}, Case{10, 5}, Case{5, 5}, Case{0.2, 0.2}, Case{0.01, 0.2},
                   Case{-1, 0.2}, Case{0, 0.2}}) {
        HeadlessAudio a;
        int v = a.play(snd, 1, false);
        a.set_pitch(v, c.asked);
        EXPECT_DOUBLE_EQ(a.pitch(v), c.kept) << "asked " << c.asked;
    }
    HeadlessAudio a;
    int v = a.play(snd, 1, false);
    a.set_pitch(v, 2);
    // NaN compares false with both limits, so an ordinary clamp would let it through; the earlier
    // pitch has to survive.
    a.set_pitch(v, std::nan(""));
    EXPECT_EQ(a.pitch(v), 2) << "a pitch that is not a number is ignored";
    // The product of the sound's and the voice's pitch is clamped too.
    a.set_pitch(snd, 4);
    // The sound's 4 times the voice's 2 would be 8, which is cut to 5.
    EXPECT_DOUBLE_EQ(a.effective_pitch(*a.voice(v)), 5);
}

TEST(AudioVoices, WhenAllVoicesAreTakenTheLowestPriorityMakesRoom) {
    const int snd = make_sound("t_prio", 10);
    // Three channels are filled with priorities 1, 100 and 1, so every further play has to push a
    // voice out or be refused.
    HeadlessAudio a(3);
    int low_old = a.play(snd, 1, false);
    int music = a.play(snd, 100, true);
    int low_new = a.play(snd, 1, false);

    int shot = a.play(snd, 1, false);   // equal priority: the oldest of them goes
    ASSERT_GE(shot, eng::kFirstVoiceId);
    EXPECT_FALSE(a.exists(low_old));
    EXPECT_TRUE(a.exists(low_new));

    EXPECT_EQ(a.play(snd, 0, false), -1) << "lower than everything playing: nothing plays";
    // Playing now are the music at 100 and two voices at 1. Of those two low_new is older than
    // shot, so it makes room.
    int mid = a.play(snd, 50, false);
    EXPECT_GE(mid, eng::kFirstVoiceId);
    EXPECT_FALSE(a.exists(low_new));
    EXPECT_TRUE(a.exists(music));
    EXPECT_TRUE(a.exists(shot));
    EXPECT_EQ(a.voice_count(), 3);
}

TEST(AudioVoices, PauseFreezesPositionAndResumeGoesOn) {
    const int snd = make_sound("t_pause", 1);
    HeadlessAudio a;
    int v = a.play(snd, 1, false);
    a.update(0.25);
    a.pause_all();
    // The pause marks the voices that exist when it is called and does not hold for later ones, so
    // this one runs out during the loop below.
    int fresh = a.play(snd, 1, false);
    for (int i = 0; i < 120; ++i) a.update(kStep);   // two seconds: longer than the sound
    EXPECT_TRUE(a.is_playing(v)) << "a paused voice still counts as playing";
    EXPECT_TRUE(a.is_paused(v));
    EXPECT_NEAR(a.track_position(v), 0.25, 1e-12);
    EXPECT_FALSE(a.exists(fresh)) << "a voice started after the pause was not paused";
    a.resume_all();
    EXPECT_FALSE(a.is_paused(v));
    a.update(0.5);
    EXPECT_NEAR(a.track_position(v), 0.75, 1e-12);
    // From 0.75 s this passes the end of the one-second sound.
    a.update(0.3);
    EXPECT_FALSE(a.is_playing(v));
}

// The pause music: every voice stops, one goes on from where it stood, the rest stay put.
TEST(AudioVoices, OneVoiceResumesAloneWhereItStood) {
    const int snd = make_sound("t_resume_one", 10);
    HeadlessAudio a;
    const int music = a.play(snd, 100, true);
    const int shot = a.play(snd, 1, false);
    a.update(0.5);
    a.pause_all();
    a.update(1);
    a.resume(music);
    a.resume(snd);       // a sound is not a voice: nothing
    a.resume(-1);
    a.update(0.25);
    EXPECT_FALSE(a.is_paused(music));
    // Counts 0.5 s before the pause and 0.25 s after the resume; the second spent paused adds
    // nothing.
    EXPECT_NEAR(a.track_position(music), 0.75, 1e-12);
    EXPECT_TRUE(a.is_paused(shot));
    EXPECT_NEAR(a.track_position(shot), 0.5, 1e-12);
    // The recorder counts requests, so the two that changed nothing are included.
    EXPECT_EQ(a.count(AudioCall::Kind::resume), 3);
}

TEST(AudioVoices, SeekMovesThePlayPosition) {
    const int snd = make_sound("t_seek", 10);
    HeadlessAudio a;
    int once = a.play(snd, 1, false);
    int loop = a.play(snd, 100, true);
    a.set_track_position(once, 7.5);
    a.set_track_position(loop, 23);   // past the end of a loop: wraps
    EXPECT_DOUBLE_EQ(a.track_position(once), 7.5);
    // A loop's position is taken modulo its length: 23 s in a sound of 10 s is 3 s.
    EXPECT_DOUBLE_EQ(a.track_position(loop), 3);
    a.update(1);
    EXPECT_DOUBLE_EQ(a.track_position(once), 8.5);
    a.set_track_position(once, 99);   // past the end of a one-shot: it ends
    a.update(kStep);
    EXPECT_FALSE(a.exists(once));
    EXPECT_TRUE(a.exists(loop));
}

TEST(AudioVoices, BadIdsAreHarmless) {
    const int snd = make_sound("t_bad", 1);
    HeadlessAudio a;
    EXPECT_EQ(a.play(-1, 1, false), -1);
    EXPECT_EQ(a.play(eng::sounds().size() + 5, 1, false), -1);
    // An id in the voice range is no sound, so play refuses it like an id outside the store.
    EXPECT_EQ(a.play(eng::kFirstVoiceId + 3, 1, false), -1);
    for (int id : {-4, -1, 77777, eng::kFirstVoiceId + 12345}) {
        a.set_gain(id, 0.5, 100);
        a.set_pitch(id, 2);
        a.set_track_position(id, 1);
        a.stop(id);
        EXPECT_FALSE(a.is_playing(id));
        EXPECT_EQ(a.track_position(id), 0);
    }
    int v = a.play(snd, 1, false);
    a.set_gain(v, std::nan(""), 100);
    a.set_gain(v, -3, 0);
    EXPECT_EQ(a.gain(v), 0) << "a negative gain is silence";
    // A step that is not a number or is negative must leave the clock alone; otherwise the
    // position would turn into NaN or run backwards.
    a.update(std::nan(""));
    a.update(-1);
    EXPECT_EQ(a.track_position(v), 0);
}

TEST(AudioRecorder, RecordsWhatWasAskedWithTheSoundsName) {
    const int snd = make_sound("t_recorded", 2);
    // With a single channel held at priority 100, the second play is certain to be refused.
    HeadlessAudio a(1);
    int v = a.play(snd, 100, true);
    a.set_pitch(v, 9);
    a.set_gain(snd, 0.4, 250);
    EXPECT_EQ(a.play(snd, 1, false), -1);   // no voice for it, still recorded
    a.stop(v);

    auto plays = a.plays_of("t_recorded");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].voice, v);
    EXPECT_EQ(plays[0].priority, 100);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(plays[1].voice, -1);

    const auto& calls = a.calls();
    // Play, pitch, gain, the refused play and stop, in the order they were asked for; the indexes
    // below rely on that order.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[1].kind, AudioCall::Kind::pitch);
    EXPECT_EQ(calls[1].pitch, 5) << "the pitch kept, after clamping";
    EXPECT_EQ(calls[1].name, "t_recorded");
    EXPECT_EQ(calls[2].kind, AudioCall::Kind::gain);
    EXPECT_EQ(calls[2].id, snd);
    EXPECT_EQ(calls[2].gain, 0.4);
    EXPECT_EQ(calls[2].time_ms, 250);
    EXPECT_EQ(calls[4].kind, AudioCall::Kind::stop);
    EXPECT_EQ(calls[4].name, "t_recorded") << "a stopped voice is still named";
}

TEST(AudioRouting, FreeFunctionsGoToTheCurrentBackend) {
    const int snd = make_sound("t_routed", 0.1);
    HeadlessAudio a;
    // The backend is a local variable passed by address, so the set_audio(nullptr) further down
    // must run before the test returns, or later calls would reach a destroyed object.
    eng::set_audio(&a);
    int v = eng::audio_play_sound(snd, 5, false);
    eng::audio_sound_gain(v, 0.3, 0);
    EXPECT_EQ(a.plays_of("t_routed").size(), 1u);
    EXPECT_DOUBLE_EQ(eng::audio_sound_get_gain(v), 0.3);
    EXPECT_DOUBLE_EQ(eng::audio_sound_length(snd), 0.1);
    // Longer than the 0.1 s sound, so one update ends the voice.
    eng::audio_update(0.2);
    EXPECT_FALSE(eng::audio_is_playing(v));

    // Without a backend the silent default still keeps time.
    eng::set_audio(nullptr);
    int w = eng::audio_play_sound(snd, 5, false);
    EXPECT_TRUE(eng::audio_is_playing(w));
    eng::audio_update(0.2);
    EXPECT_FALSE(eng::audio_is_playing(w));
    // The count is unchanged because the second play went to the default backend and not to this
    // one.
    EXPECT_EQ(a.plays_of("t_routed").size(), 1u);
}

}  // namespace
