#pragma once
// The voice model both backends share: which voices live, their gains and fades, pitch,
// play position, pause and the priority rule when every voice is taken. A backend only
// turns the model's hooks into sound (or, headless, into nothing).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/audio.h"

namespace eng {

// A value moved linearly toward a target over a time.
class Ramp {
public:
    explicit Ramp(double v = 1) : value_(v), target_(v) {}
    void set(double target, double time_ms);
    void advance(double dt_ms);
    double value() const { return value_; }
    double target() const { return target_; }
    bool moving() const { return left_ms_ > 0; }

private:
    double value_, target_;
    double left_ms_ = 0;
};

struct Voice {
    int id = -1;
    int sound = -1;
    double priority = 0;
    bool loop = false;
    double pitch = 1;      // the voice's own factor
    Ramp gain{1};          // the voice's own factor
    double position = 0;   // seconds into the sound
    double length = 0;     // seconds
    bool paused = false;
    std::uint64_t serial = 0;  // start order, oldest first
};

class VoiceAudio : public Audio {
public:
    explicit VoiceAudio(int max_voices = kDefaultVoices);

    int play(int sound, double priority, bool loop) override;
    void set_pitch(int id, double pitch) override;
    double pitch(int id) const override;
    void set_gain(int id, double gain, double time_ms) override;
    double gain(int id) const override;
    double track_position(int voice) const override;
    void set_track_position(int voice, double seconds) override;
    double sound_length(int sound) const override;
    void stop(int id) override;
    void stop_all() override;
    void pause_all() override;
    void resume_all() override;
    void resume(int voice) override;
    bool is_playing(int id) const override;
    bool is_paused(int voice) const override;
    bool exists(int voice) const override;
    void update(double dt) override;

    int max_voices() const { return max_voices_; }
    int voice_count() const { return static_cast<int>(voices_.size()); }
    const Voice* voice(int id) const;
    // What is heard: the sound's factor times the voice's.
    double effective_gain(const Voice& v) const;
    double effective_pitch(const Voice& v) const;

protected:
    // Hooks for a backend; the model has already changed when they run.
    virtual void on_start(Voice&) {}      // begin output at v.position, effective pitch
    virtual void on_stop(Voice&) {}       // end output (stopped, finished or dropped)
    virtual void on_restart(Voice& v) { on_stop(v); on_start(v); }  // after a seek
    virtual void on_pitch(Voice& v) { on_restart(v); }               // effective pitch changed
    virtual void on_volume(Voice&) {}     // effective gain changed
    virtual void on_pause(Voice&) {}      // v.paused changed
    // Ends a voice as if it had played out (a backend whose output finished first).
    void finish(int voice);
    std::vector<Voice>& voices() { return voices_; }

private:
    struct SoundLevel {
        Ramp gain{1};
        double pitch = 1;
    };
    SoundLevel* level(int sound, bool create);
    const SoundLevel* level(int sound) const;
    Voice* find(int id);
    void retire(std::size_t index);

    int max_voices_;
    std::vector<Voice> voices_;          // live voices, start order
    std::vector<SoundLevel> levels_;     // by sound index, grown on first use
    int next_id_ = kFirstVoiceId;
    std::uint64_t next_serial_ = 0;
};

}  // namespace eng
