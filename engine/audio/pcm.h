#pragma once
// Turning the store's mono float samples into what a mixer plays: 16-bit interleaved
// frames at the device rate, resampled so that playing them at that rate sounds at the
// given pitch (pitch 2 is half as many frames, an octave up).
#include <cstdint>
#include <vector>

namespace eng {

std::vector<std::int16_t> render_pcm(const std::vector<float>& mono, int in_rate, double pitch,
                                     int out_rate, int out_channels);

// Pitches closer than this share one rendered copy.
inline constexpr double kPitchStep = 0.01;
int pitch_key(double pitch);   // pitch in kPitchStep units, rounded

}  // namespace eng
