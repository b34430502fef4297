#pragma once
// The SDL_mixer backend: one mixer channel per voice. A sound is rendered once per
// (sound, pitch) to the device format and kept while it is played again within half a
// minute and the copies fit their budget; a change of pitch or a seek restarts the
// channel from the current position on the right copy. Gains are channel volumes moved
// by update(), which the app loop calls every frame.
#include <cstddef>
#include <memory>

#include "engine/audio/voices.h"

namespace eng {

class SdlAudio : public VoiceAudio {
public:
    // nullptr when no audio device opens (a machine without sound, CI).
    static std::unique_ptr<SdlAudio> open(int voices = kDefaultVoices);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void update(double dt) override;

    int device_rate() const;
    int cached_copies() const;   // rendered (sound, pitch) copies held now
    std::size_t cached_bytes() const;   // what they hold

private:
    SdlAudio(int voices, int rate, int channels, bool owns_subsystem);
    void on_start(Voice& v) override;
    void on_stop(Voice& v) override;
    void on_restart(Voice& v) override;
    void on_pitch(Voice& v) override;
    void on_volume(Voice& v) override;
    void on_pause(Voice& v) override;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The SDL_mixer backend when a device opens, else the silent one.
std::unique_ptr<Audio> open_audio_or_silent(int voices = kDefaultVoices);

}  // namespace eng
