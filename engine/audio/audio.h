#pragma once
// Sound playback. A sound is an index of eng::sounds(); playing it makes a voice with an
// id of its own. Voice ids start at kFirstVoiceId and are never reused within a process,
// so every call that takes "a sound or a voice" (gain, pitch, stop, is-playing) can tell
// which one it was given.
//
// Gain and pitch exist at two levels, as the game uses them: a sound's own gain and
// pitch apply to all of its voices (present and future); a voice's gain and pitch apply
// to that voice. What is heard is the product of the two (pitch then clamped 0.2..5).
//
// The free functions go to the current backend (set_audio); without one they go to a
// process-wide silent backend, so code that plays sounds works in every test.
#include <string>

namespace eng {

inline constexpr int kFirstVoiceId = 1'000'000;
inline constexpr double kMinPitch = 0.2;
inline constexpr double kMaxPitch = 5;
inline constexpr int kDefaultVoices = 64;

inline bool is_voice_id(int id) { return id >= kFirstVoiceId; }

class Audio {
public:
    virtual ~Audio() = default;

    // A new voice playing the sound from its start, or -1 when the sound is unknown or
    // every voice is taken by a sound of higher priority.
    virtual int play(int sound, double priority, bool loop) = 0;
    virtual void set_pitch(int id, double pitch) = 0;
    virtual double pitch(int id) const = 0;              // the level's own value; 1 if unknown
    // Moves the gain to `gain` linearly over time_ms (0 or less: at once).
    virtual void set_gain(int id, double gain, double time_ms) = 0;
    virtual double gain(int id) const = 0;               // current value; 0 for a dead voice
    virtual double track_position(int voice) const = 0;  // seconds into the sound
    virtual void set_track_position(int voice, double seconds) = 0;
    virtual double sound_length(int sound) const = 0;    // seconds; 0 when unknown
    virtual void stop(int id) = 0;                       // a voice, or every voice of a sound
    virtual void stop_all() = 0;
    virtual void pause_all() = 0;                        // voices started later still play
    virtual void resume_all() = 0;
    virtual void resume(int voice) = 0;                  // one paused voice, where it stood
    // A voice that exists (paused ones too), or a sound with such a voice.
    virtual bool is_playing(int id) const = 0;
    virtual bool is_paused(int voice) const = 0;
    virtual bool exists(int voice) const = 0;
    // Moves fades and play positions on by dt seconds and retires finished voices.
    virtual void update(double dt) = 0;
};

void set_audio(Audio* audio);   // nullptr: back to the silent default
Audio& current_audio();

int audio_play_sound(int sound, double priority, bool loop);
void audio_sound_pitch(int id, double pitch);
double audio_sound_get_pitch(int id);
void audio_sound_gain(int id, double gain, double time_ms);
double audio_sound_get_gain(int id);
double audio_sound_get_track_position(int voice);
void audio_sound_set_track_position(int voice, double seconds);
double audio_sound_length(int sound);
void audio_stop_sound(int id);
void audio_stop_all();
void audio_pause_all();
void audio_resume_all();
void audio_resume_sound(int voice);
bool audio_is_playing(int id);
bool audio_is_paused(int voice);
bool audio_exists(int voice);
void audio_update(double dt);

}  // namespace eng
