#include "engine/audio/sound.h"

namespace eng {

int SoundStore::add(SoundData s) {
    ++version_;
    if (auto it = by_name_.find(s.name); it != by_name_.end()) {
        sounds_[it->second] = std::move(s);
        return it->second;
    }
    int index = size();
    by_name_[s.name] = index;
    sounds_.push_back(std::move(s));
    return index;
}

const SoundData* SoundStore::get(int index) const {
    return index >= 0 && index < size() ? &sounds_[index] : nullptr;
}

int SoundStore::find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? -1 : it->second;
}

SoundStore& sounds() {
    static SoundStore store;
    return store;
}

}  // namespace eng
