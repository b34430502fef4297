#pragma once
// The sound list: every effect and music track the game plays, synthesised from a few
// oscillators, noise and envelopes. Nothing is read from files; the same entry always gives
// the same samples.
#include <string>
#include <vector>

#include "engine/audio/sound.h"

namespace game {

struct SoundRow {
    std::string name;
    int number = -1;   // sound-list number, -1 for sounds known only by name
    bool music = false;
    int family = 0;    // what it sounds like; see synth.cpp
    int seed = 0;      // per-sound variety within the family
};

// Sound numbers 0-299 in order, then the sounds known only by name.
const std::vector<SoundRow>& sound_table();
eng::SoundData synthesise(const SoundRow& entry);

// Every sample rate used here.
inline constexpr int kSynthRate = 22050;

}  // namespace game
