/*
 * Resamples mono sound by linear interpolation into 16-bit frames, with the same value in each
 * channel, and rounds pitches to the keys under which rendered copies are shared.
 */
#include "engine/audio/pcm.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"

namespace eng {

std::vector<std::int16_t> render_pcm(const std::vector<float>& mono, int in_rate, double pitch,
                                     int out_rate, int out_channels) {
    std::vector<std::int16_t> out;
    // Written as !(pitch > 0) so that NaN is refused too.
    if (mono.empty() || in_rate <= 0 || out_rate <= 0 || out_channels <= 0 || !(pitch > 0))
        return out;
    // Source samples advanced per output frame.
    const double step = static_cast<double>(in_rate) * pitch / out_rate;
    // 1000 samples at 22050 Hz, pitch 2, for a 44100 Hz device: step is 1, so 1000 frames.
    const auto frames = static_cast<std::size_t>(std::floor(mono.size() / step));
    out.resize(frames * static_cast<std::size_t>(out_channels));
    const std::size_t last = mono.size() - 1;
    for (std::size_t i = 0; i < frames; ++i) {
        double src = i * step;
        auto a = static_cast<std::size_t>(src);
        double t = src - a;
        float s0 = mono[std::min(a, last)];
        float s1 = mono[std::min(a + 1, last)];
        double s = s0 + (s1 - s0) * t;
        // NaN would pass through the clamp and has no integer value to round to.
        if (!std::isfinite(s)) s = 0;
        auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
        for (int c = 0; c < out_channels; ++c) out[i * out_channels + c] = v;
    }
    return out;
}

int pitch_key(double pitch) {
    // 1.004 gives 100; a pitch of 8 is first held to 5 and gives 500.
    return static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) / kPitchStep));
}

}  // namespace eng
