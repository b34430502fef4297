#pragma once
// The silent backend: the voice model with no output, stepped by whatever clock calls
// update() (the headless game steps it once per frame). It records every call, so tests
// can read which sounds the game played, at which pitch, gain, priority and loop.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/voices.h"

namespace eng {

struct AudioCall {
    enum class Kind { play, pitch, gain, set_position, stop, stop_all, pause_all, resume_all, resume };
    Kind kind = Kind::play;
    int id = -1;            // what the call was given: a sound index or a voice id
    int sound = -1;         // the sound concerned (-1 unknown, or every sound)
    std::string name;       // that sound's name, "" when unknown
    int voice = -1;         // play: the new voice (-1 nothing played); voice calls: the voice
    double priority = 0;
    bool loop = false;
    double pitch = 1;
    double gain = 1;
    double time_ms = 0;
    double position = 0;    // set_position: seconds asked for
};

class HeadlessAudio : public VoiceAudio {
public:
    explicit HeadlessAudio(int max_voices = kDefaultVoices) : VoiceAudio(max_voices) {}

    int play(int sound, double priority, bool loop) override;
    void set_pitch(int id, double pitch) override;
    void set_gain(int id, double gain, double time_ms) override;
    void set_track_position(int voice, double seconds) override;
    void stop(int id) override;
    void stop_all() override;
    void pause_all() override;
    void resume_all() override;
    void resume(int voice) override;

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clear_calls() { calls_.clear(); }
    int count(AudioCall::Kind kind) const;
    // Plays asked for the named sound (whether or not a voice was free).
    std::vector<AudioCall> plays_of(std::string_view name) const;
    // Off: calls are not kept (the process-wide default, which nobody reads).
    void set_recording(bool on) { recording_ = on; }

private:
    AudioCall& record(AudioCall::Kind kind, int id);

    std::vector<AudioCall> calls_;
    bool recording_ = true;
    AudioCall scratch_;
};

}  // namespace eng
