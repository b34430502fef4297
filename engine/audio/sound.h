#pragma once
// The sound store: every sound has an index, a name and its samples in memory.
// Art registers them at start; a backend plays them. A sound may be given a maker instead
// of samples: they are made the first time something reads them (get), so sounds a
// session never plays cost no memory and no start-up time. A made sound's samples can be let
// go again (release) once a backend holds what it plays; they are made anew if read again.
// A sound about to be played can be made ahead on another thread (make_ahead).
#include <functional>
#include <memory>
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

// Makes the samples of a sound; the same ones every time.
using SoundMaker = std::function<std::vector<float>()>;

class SoundStore {
public:
    int add(SoundData s);        // an existing name is replaced in place
    // The same with samples made on first read; s gives the name, rate and music flag.
    int add_made(SoundData s, SoundMaker make);
    const SoundData* get(int index) const;   // the sound with its samples
    const SoundData* peek(int index) const;  // name, rate and flag only: makes nothing
    bool has_samples(int index) const;       // made already (or given), and not let go
    std::size_t length(int index) const;     // its samples, made first if never made
    void release(int index) const;           // a made sound's samples go; given ones stay
    // Starts making a sound's samples on a thread of its own, for a sound soon to be played:
    // the read that plays it takes them, waiting if they are not done, rather than making
    // them on the game's step (a music loop takes milliseconds). Makers read only what they
    // were made from, so they may run anywhere. Nothing for a sound given or held.
    void make_ahead(int index) const;
    bool making_ahead(int index) const;      // begun ahead and not yet taken
    int find(std::string_view name) const;  // -1 when unknown
    int size() const { return static_cast<int>(sounds_.size()); }
    int version() const { return version_; }  // bumped on every add, so backends can refresh

private:
    mutable std::vector<SoundData> sounds_;   // made on read, in a const store too
    // What a maker's sound has made: samples held now, and their count once made.
    struct Made {
        bool held = false, known = false;
        std::size_t length = 0;
    };
    mutable std::vector<SoundMaker> makers_;  // per sound; empty for given samples
    mutable std::vector<Made> made_;
    struct Ahead;   // samples being made on another thread
    mutable std::unordered_map<int, std::shared_ptr<Ahead>> ahead_;
    std::unordered_map<std::string, int> by_name_;
    int version_ = 0;
};

SoundStore& sounds();

}  // namespace eng
