#include "engine/audio/sound.h"

namespace eng {

int SoundStore::add(SoundData s) { return add_made(std::move(s), {}); }

int SoundStore::add_made(SoundData s, SoundMaker make) {
    ++version_;
    if (make) s.samples.clear();
    if (auto it = by_name_.find(s.name); it != by_name_.end()) {
        sounds_[it->second] = std::move(s);
        makers_[it->second] = std::move(make);
        made_[it->second] = {};
        return it->second;
    }
    int index = size();
    by_name_[s.name] = index;
    sounds_.push_back(std::move(s));
    makers_.push_back(std::move(make));
    made_.push_back({});
    return index;
}

const SoundData* SoundStore::peek(int index) const {
    return index >= 0 && index < size() ? &sounds_[index] : nullptr;
}

const SoundData* SoundStore::get(int index) const {
    if (index < 0 || index >= size()) return nullptr;
    Made& m = made_[index];
    if (makers_[index] && !m.held) {
        sounds_[index].samples = makers_[index]();
        m = {true, true, sounds_[index].samples.size()};
    }
    return &sounds_[index];
}

bool SoundStore::has_samples(int index) const {
    return index >= 0 && index < size() && (!makers_[index] || made_[index].held);
}

std::size_t SoundStore::length(int index) const {
    if (index < 0 || index >= size()) return 0;
    if (makers_[index] && made_[index].known) return made_[index].length;
    return get(index)->samples.size();
}

void SoundStore::release(int index) const {
    if (index < 0 || index >= size() || !makers_[index] || !made_[index].held) return;
    std::vector<float>().swap(sounds_[index].samples);
    made_[index].held = false;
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
