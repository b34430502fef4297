/*
 * Keeps sounds in parallel vectors that share one index, with a map from name to index beside
 * them. Adding a known name again reuses its index, and each add raises the version. get() fills a
 * made sound's samples from the thread make_ahead() started, or else runs the maker on the spot;
 * release() drops the samples but keeps their count, so length() need not make them twice. The
 * store takes no lock: only a maker runs on another thread.
 */
#include "engine/audio/sound.h"

#include <future>
#include <system_error>

namespace eng {

struct SoundStore::Ahead {
    std::future<std::vector<float>> samples;
};

int SoundStore::add(SoundData s) { return add_made(std::move(s), {}); }

int SoundStore::add_made(SoundData s, SoundMaker make) {
    ++version_;
    if (make) s.samples.clear();
    if (auto it = by_name_.find(s.name); it != by_name_.end()) {
        ahead_.erase(it->second);   // made from what is replaced (waits for it to finish)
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
        if (auto it = ahead_.find(index); it != ahead_.end()) {
            sounds_[index].samples = it->second->samples.get();
            ahead_.erase(it);
        } else {
            sounds_[index].samples = makers_[index]();
        }
        // From here length() answers from this count, even after release() has emptied the vector.
        m = {true, true, sounds_[index].samples.size()};
    }
    return &sounds_[index];
}

void SoundStore::make_ahead(int index) const {
    if (index < 0 || index >= size() || !makers_[index] || made_[index].held || ahead_.count(index)) return;
    auto a = std::make_shared<Ahead>();
    try {
        // std::async copies the maker into the task, so the running one does not depend on its
        // entry in makers_ staying put.
        a->samples = std::async(std::launch::async, makers_[index]);
    } catch (const std::system_error&) {
        return;   // no thread to be had: made when read, as without
    }
    ahead_[index] = std::move(a);
}

bool SoundStore::making_ahead(int index) const { return ahead_.count(index) > 0; }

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
    // clear() would keep the vector's capacity; the swap with an empty one gives the memory back.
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
