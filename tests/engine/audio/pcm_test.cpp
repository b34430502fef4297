#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/pcm.h"
#include "engine/audio/sdl_audio.h"
#include "engine/audio/sound.h"

namespace {

TEST(AudioPcm, LengthFollowsRatesAndPitch) {
    std::vector<float> one_second(22050, 0.5f);
    struct Case { int in_rate; double pitch; int out_rate; int channels; std::size_t values; };
    for (Case c : {Case{22050, 1, 44100, 2, 88200}, Case{22050, 2, 44100, 2, 44100},
                   Case{22050, 0.5, 44100, 1, 88200}, Case{22050, 1, 22050, 1, 22050},
                   Case{44100, 1, 44100, 2, 44100}}) {
        auto pcm = eng::render_pcm(one_second, c.in_rate, c.pitch, c.out_rate, c.channels);
        EXPECT_EQ(pcm.size(), c.values) << c.in_rate << " " << c.pitch << " " << c.out_rate;
    }
}

TEST(AudioPcm, ValuesAreScaledClampedAndCopiedToEveryChannel) {
    std::vector<float> s = {0.5f, -0.5f, 2.0f, -3.0f};
    auto pcm = eng::render_pcm(s, 1000, 1, 1000, 2);
    ASSERT_EQ(pcm.size(), 8u);
    EXPECT_EQ(pcm[0], 16384);
    EXPECT_EQ(pcm[1], 16384);
    EXPECT_EQ(pcm[2], -16384);
    EXPECT_EQ(pcm[4], 32767);
    EXPECT_EQ(pcm[6], -32767);
    // Doubling the rate puts the average between neighbours.
    auto up = eng::render_pcm({0.0f, 0.5f}, 1000, 1, 2000, 1);
    ASSERT_EQ(up.size(), 4u);
    EXPECT_EQ(up[1], 8192);
}

TEST(AudioPcm, NothingToRenderGivesNothing) {
    EXPECT_TRUE(eng::render_pcm({}, 44100, 1, 44100, 2).empty());
    EXPECT_TRUE(eng::render_pcm({0.1f}, 0, 1, 44100, 2).empty());
    EXPECT_TRUE(eng::render_pcm({0.1f}, 44100, 0, 44100, 2).empty());
}

TEST(AudioPcm, NearbyPitchesShareAKey) {
    EXPECT_EQ(eng::pitch_key(1.601), eng::pitch_key(1.604));
    EXPECT_NE(eng::pitch_key(1.60), eng::pitch_key(1.61));
    EXPECT_EQ(eng::pitch_key(9), eng::pitch_key(5));
}

// The mixer backend on SDL's dummy driver: no device, but the whole path runs.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_ = eng::SdlAudio::open(4);
        if (!audio_) GTEST_SKIP() << "no SDL audio driver at all";
        eng::SoundData d;
        d.name = "t_mixer_tone";
        d.rate = 22050;
        d.samples.assign(22050, 0.3f);
        sound_ = eng::sounds().add(d);
    }
    std::unique_ptr<eng::SdlAudio> audio_;
    int sound_ = -1;
};

TEST_F(SdlAudioTest, RepeatedShotsAtOnePitchRenderOnce) {
    auto& a = *audio_;
    for (double p : {1.6, 1.601, 1.604, 1.6}) {
        int v = a.play(sound_, 1, false);
        a.set_pitch(v, p);
        EXPECT_TRUE(a.is_playing(v));
        a.stop(v);
    }
    EXPECT_EQ(a.cached_copies(), 2) << "pitch 1 and pitch 1.60";

    // New sounds in the store make the backend render afresh.
    eng::SoundData other;
    other.name = "t_mixer_other";
    other.samples.assign(100, 0.1f);
    eng::sounds().add(other);
    int v = a.play(sound_, 1, false);
    EXPECT_EQ(a.cached_copies(), 1);
    a.stop(v);
}

TEST_F(SdlAudioTest, CopiesAtManyPitchesStayUnderTheirBudgetAndTheLatestIsKept) {
    auto& a = *audio_;
    // Three hundred pitch steps of a one-second sound: over 20 MB rendered if all stayed.
    std::size_t rendered = 0;
    for (int k = 0; k < 300; ++k) {
        const int v = a.play(sound_, 1, false);
        a.set_pitch(v, 0.5 + 0.01 * k);
        a.stop(v);
        rendered = std::max(rendered, a.cached_bytes());
    }
    EXPECT_LE(rendered, std::size_t{16} << 20);
    const int held = a.cached_copies();
    const int v = a.play(sound_, 1, false);
    a.set_pitch(v, 0.5 + 0.01 * 299);
    a.stop(v);
    EXPECT_EQ(a.cached_copies(), held) << "the last pitch played was kept";
}

// Copies no voice played for half a minute go even under the budget; a loop still playing
// and a copy played again lately stay.
TEST_F(SdlAudioTest, CopiesNobodyHeardForHalfAMinuteGo) {
    auto& a = *audio_;
    const int loop = a.play(sound_, 100, true);
    for (double p : {1.2, 1.4, 1.6}) {
        const int v = a.play(sound_, 1, false);
        a.set_pitch(v, p);
        a.stop(v);
    }
    EXPECT_EQ(a.cached_copies(), 4);
    auto wait = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) a.update(1.0 / 60);
    };
    wait(20);
    const int again = a.play(sound_, 1, false);
    a.set_pitch(again, 1.4);
    a.stop(again);
    wait(15);
    EXPECT_EQ(a.cached_copies(), 2) << "the loop and pitch 1.4, heard 15 s ago";
    EXPECT_TRUE(a.is_playing(loop));
    wait(20);
    EXPECT_EQ(a.cached_copies(), 1) << "only the loop";
    EXPECT_GT(a.cached_bytes(), 0u);
    a.stop(loop);
    wait(31);
    EXPECT_EQ(a.cached_copies(), 0);
    EXPECT_EQ(a.cached_bytes(), 0u);
}

// A music loop plays at its one pitch, so once its copy is made its own samples go; it keeps
// its length, and plays again from the copy without being made anew.
TEST_F(SdlAudioTest, AMusicLoopKeepsOnlyItsCopy) {
    auto makes = std::make_shared<int>(0);
    eng::SoundData head;
    head.name = "t_mixer_loop";
    head.rate = 22050;
    head.music = true;
    const int loop = eng::sounds().add_made(head, [makes] {
        ++*makes;
        return std::vector<float>(22050, 0.2f);
    });
    auto& a = *audio_;
    for (int round = 0; round < 2; ++round) {
        const int v = a.play(loop, 100, true);
        EXPECT_TRUE(a.is_playing(v));
        EXPECT_FALSE(eng::sounds().has_samples(loop));
        EXPECT_NEAR(a.sound_length(loop), 1.0, 1e-9);
        a.stop(v);
    }
    EXPECT_EQ(*makes, 1);
    // Made ahead while its copy is still kept: the play takes what was made and keeps none of it.
    eng::sounds().make_ahead(loop);
    const int v = a.play(loop, 100, true);
    EXPECT_TRUE(a.is_playing(v));
    EXPECT_FALSE(eng::sounds().making_ahead(loop));
    EXPECT_FALSE(eng::sounds().has_samples(loop));
    a.stop(v);
    EXPECT_EQ(*makes, 2);
    EXPECT_EQ(eng::sounds().get(loop)->samples.size(), 22050u) << "read again, made again";
}

TEST_F(SdlAudioTest, VoicesSurviveSeeksPausesAndFades) {
    auto& a = *audio_;
    int loop = a.play(sound_, 100, true);
    a.set_track_position(loop, 0.75);
    a.set_gain(loop, 0, 300);
    a.pause_all();
    a.update(0.1);
    a.resume_all();
    for (int i = 0; i < 30; ++i) a.update(1.0 / 60);
    EXPECT_TRUE(a.is_playing(loop));
    EXPECT_EQ(a.gain(loop), 0);
    EXPECT_GT(a.device_rate(), 0);
    // More voices than channels: the model's priority rule decides who plays.
    for (int i = 0; i < 6; ++i) a.play(sound_, 1, false);
    EXPECT_TRUE(a.exists(loop));
    EXPECT_EQ(a.voice_count(), 4);
    a.stop_all();
    EXPECT_FALSE(a.is_playing(sound_));
}

// What the device is given, through SDL's disk driver, which writes it to a file as fast as
// the mixer fills it. Every sound is mono and none is panned, so the mixer mixes one channel:
// a copy holds one value a sample, and the device gets the sound's own values.
TEST(SdlAudioDevice, ASoundIsHeldInOneChannelAndReachesTheDeviceAsItIs) {
    const std::string file = ::testing::TempDir() + "stairduel_audio_out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    auto audio = eng::SdlAudio::open(4);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!audio) GTEST_SKIP() << "no disk audio driver here";
    eng::SoundData d;
    d.name = "t_device_tone";
    d.rate = 22050;
    d.samples.assign(22050, 0.3f);   // a second at 0.3: 9830 in 16 bits
    const int tone = eng::sounds().add(d);
    audio->play(tone, 1, false);
    EXPECT_EQ(audio->cached_bytes(), 44100 * sizeof(std::int16_t)) << "one channel at the device's rate";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    audio.reset();   // closes the device, and with it the file

    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> heard;
    for (std::int16_t v; in.read(reinterpret_cast<char*>(&v), sizeof v);) heard.push_back(v);
    std::remove(file.c_str());
    const auto loud = std::count(heard.begin(), heard.end(), std::int16_t{9830});
    EXPECT_GT(loud, 4410) << "a tenth of a second of the tone at least";
    EXPECT_EQ(loud + std::count(heard.begin(), heard.end(), std::int16_t{0}), static_cast<long>(heard.size()))
        << "nothing but the tone and silence";
}

}  // namespace
