#pragma once
// What the silent backend heard, in order: each sound asked to play and the pitch its voice
// was given right after (1 when none was set).
#include <string>
#include <vector>

#include "engine/audio/headless_audio.h"

namespace game {

struct Heard {
    std::string name;
    double pitch = 1;
};

inline std::vector<Heard> heard(const eng::HeadlessAudio& a) {
    std::vector<Heard> out;
    const auto& calls = a.calls();
    for (std::size_t k = 0; k < calls.size(); ++k) {
        if (calls[k].kind != eng::AudioCall::Kind::play) continue;
        Heard h{calls[k].name, 1};
        for (std::size_t j = k + 1; j < calls.size() && calls[k].voice >= 0; ++j) {
            if (calls[j].kind == eng::AudioCall::Kind::pitch && calls[j].id == calls[k].voice) {
                h.pitch = calls[j].pitch;
                break;
            }
            if (calls[j].kind == eng::AudioCall::Kind::play) break;
        }
        out.push_back(h);
    }
    return out;
}

// True when the sound was heard at a pitch within `spread` above `pitch`.
inline bool heard_at(const eng::HeadlessAudio& a, const std::string& name, double pitch, double spread = 1e-9) {
    for (const Heard& h : heard(a))
        if (h.name == name && h.pitch >= pitch - 1e-9 && h.pitch <= pitch + spread) return true;
    return false;
}

}  // namespace game
