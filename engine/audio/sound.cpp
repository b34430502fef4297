#include "engine/audio/sound.h"

namespace eng {

int SoundStore::add(SoundData s) { return add_made(std::move(s), {}); }

int SoundStore::add_made(SoundData s, SoundMaker make) {
    ++version_;
    if (make) s.samples.clear();
    if (auto it = by_name_.find(s.name); it != by_name_.end()) {
        sounds_[it->second] = std::move(s);
        makers_[it->second] = std::move(make);
        return it->second;
    }
    int index = size();
    by_name_[s.name] = index;
    sounds_.push_back(std::move(s));
    makers_.push_back(std::move(make));
    return index;
}

const SoundData* SoundStore::peek(int index) const {
    return index >= 0 && index < size() ? &sounds_[index] : nullptr;
}

const SoundData* SoundStore::get(int index) const {
    if (index < 0 || index >= size()) return nullptr;
    if (SoundMaker& make = makers_[index]) {
        sounds_[index].samples = make();
        make = {};
    }
    return &sounds_[index];
}

bool SoundStore::has_samples(int index) const { return index >= 0 && index < size() && !makers_[index]; }

int SoundStore::find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? -1 : it->second;
}

SoundStore& sounds() {
    static SoundStore store;
    return store;
}

}  // namespace eng
