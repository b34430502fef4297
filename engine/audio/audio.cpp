/*
 * Forwards the free audio functions to the backend set at that moment, or to a silent one when
 * none is set. The backend is looked up again on each call, so a switch takes effect with the next
 * call, but nothing here carries voices over from the former backend.
 */
#include "engine/audio/audio.h"

#include "engine/audio/headless_audio.h"

namespace eng {

namespace {

Audio* g_audio = nullptr;

Audio& silent_default() {
    // Built on first use and kept for the process. Recording is off because the call list would
    // otherwise keep growing.
    static HeadlessAudio silent = [] {
        HeadlessAudio a;
        a.set_recording(false);
        return a;
    }();
    return silent;
}

}  // namespace

// The pointer is not owned: the backend must outlive its use here, so set another or nullptr
// before destroying it.
void set_audio(Audio* audio) { g_audio = audio; }
Audio& current_audio() { return g_audio ? *g_audio : silent_default(); }

int audio_play_sound(int sound, double priority, bool loop) { return current_audio().play(sound, priority, loop); }
void audio_sound_pitch(int id, double pitch) { current_audio().set_pitch(id, pitch); }
double audio_sound_get_pitch(int id) { return current_audio().pitch(id); }
void audio_sound_gain(int id, double gain, double time_ms) { current_audio().set_gain(id, gain, time_ms); }
double audio_sound_get_gain(int id) { return current_audio().gain(id); }
double audio_sound_get_track_position(int voice) { return current_audio().track_position(voice); }
void audio_sound_set_track_position(int voice, double s) { current_audio().set_track_position(voice, s); }
double audio_sound_length(int sound) { return current_audio().sound_length(sound); }
void audio_stop_sound(int id) { current_audio().stop(id); }
void audio_stop_all() { current_audio().stop_all(); }
void audio_pause_all() { current_audio().pause_all(); }
void audio_resume_all() { current_audio().resume_all(); }
void audio_resume_sound(int voice) { current_audio().resume(voice); }
bool audio_is_playing(int id) { return current_audio().is_playing(id); }
bool audio_is_paused(int voice) { return current_audio().is_paused(voice); }
bool audio_exists(int voice) { return current_audio().exists(voice); }
void audio_update(double dt) { current_audio().update(dt); }

}  // namespace eng
