// Sounds with a maker: made when first read or played, never by a look at their name, and
// made once.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "engine/audio/headless_audio.h"
#include "engine/audio/sound.h"

namespace {

TEST(MadeSound, SamplesAreMadeOnceWhenFirstReadAndNotBefore) {
    auto makes = std::make_shared<int>(0);
    eng::SoundData head;
    head.name = "made_once";
    head.rate = 22050;
    head.music = true;
    head.samples = {9, 9, 9};   // a maker's sound keeps no samples of its own
    const int s = eng::sounds().add_made(head, [makes] {
        ++*makes;
        return std::vector<float>{0.5f, -0.5f};
    });
    const eng::SoundData* peeked = eng::sounds().peek(s);
    ASSERT_NE(peeked, nullptr);
    EXPECT_EQ(peeked->name, "made_once");
    EXPECT_TRUE(peeked->music);
    EXPECT_TRUE(peeked->samples.empty());
    EXPECT_FALSE(eng::sounds().has_samples(s));
    EXPECT_EQ(*makes, 0);
    // Playing it makes it (a voice needs its length), once.
    eng::HeadlessAudio audio;
    audio.play(s, 1, false);
    audio.play(s, 1, false);
    EXPECT_EQ(audio.plays_of("made_once").size(), 2u);
    EXPECT_EQ(*makes, 1);

    const eng::SoundData* got = eng::sounds().get(s);
    EXPECT_EQ(got->samples, (std::vector<float>{0.5f, -0.5f}));
    EXPECT_EQ(got->rate, 22050);
    eng::sounds().get(s);
    EXPECT_EQ(*makes, 1);
    EXPECT_TRUE(eng::sounds().has_samples(s));

    // Given samples under the same name replace the maker.
    head.samples = {0.25f};
    EXPECT_EQ(eng::sounds().add(head), s);
    EXPECT_EQ(eng::sounds().get(s)->samples, (std::vector<float>{0.25f}));
    EXPECT_EQ(*makes, 1);
    EXPECT_EQ(eng::sounds().peek(eng::sounds().size()), nullptr);
    EXPECT_EQ(eng::sounds().get(-1), nullptr);
}

// Made ahead, a sound's samples come from another thread, once, and the read takes them;
// one replaced meanwhile is made from what replaced it.
TEST(MadeSound, MadeAheadOnAnotherThreadTheReadTakesWhatWasMade) {
    struct Made {
        std::atomic<int> makes{0};
        std::atomic<bool> elsewhere{false};
    };
    auto made = std::make_shared<Made>();
    const std::thread::id here = std::this_thread::get_id();
    auto maker = [made, here](float v) {
        return [made, here, v] {
            ++made->makes;
            made->elsewhere = std::this_thread::get_id() != here;
            return std::vector<float>(1000, v);
        };
    };
    eng::SoundData head;
    head.name = "made_ahead";
    const int s = eng::sounds().add_made(head, maker(0.5f));
    eng::sounds().make_ahead(s);
    eng::sounds().make_ahead(s);   // once is enough
    EXPECT_TRUE(eng::sounds().making_ahead(s));
    EXPECT_EQ(eng::sounds().get(s)->samples, std::vector<float>(1000, 0.5f));
    EXPECT_EQ(made->makes, 1);
    EXPECT_TRUE(made->elsewhere);
    EXPECT_FALSE(eng::sounds().making_ahead(s));
    eng::sounds().make_ahead(s);   // held: nothing to make
    EXPECT_FALSE(eng::sounds().making_ahead(s));

    eng::sounds().release(s);
    eng::sounds().make_ahead(s);
    EXPECT_EQ(eng::sounds().add_made(head, maker(-0.25f)), s);
    EXPECT_FALSE(eng::sounds().making_ahead(s));
    EXPECT_EQ(eng::sounds().get(s)->samples, std::vector<float>(1000, -0.25f));
    EXPECT_EQ(made->makes, 3);
    eng::sounds().make_ahead(-1);
    eng::sounds().make_ahead(eng::sounds().size());
}

}  // namespace
