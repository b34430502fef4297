#pragma once
// The sound store: every sound has an index, a name and its samples in memory.
// Art synthesises them at start; a backend plays them.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

struct SoundData {
    std::string name;
    int rate = 44100;
    std::vector<float> samples;  // mono, -1..1
    bool music = false;          // a loop meant for a music channel
};

class SoundStore {
public:
    int add(SoundData s);        // an existing name is replaced in place
    const SoundData* get(int index) const;
    int find(std::string_view name) const;  // -1 when unknown
    int size() const { return static_cast<int>(sounds_.size()); }
    int version() const { return version_; }  // bumped on every add, so backends can refresh

private:
    std::vector<SoundData> sounds_;
    std::unordered_map<std::string, int> by_name_;
    int version_ = 0;
};

SoundStore& sounds();

}  // namespace eng
