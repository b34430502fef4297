#pragma once
// A byte budget over a cache of things that can be made again (textures of sprite frames,
// sounds rendered at a pitch): each use marks its entry, and when the entries pass the
// ceiling the least recently used are named to drop. An entry used in the current round
// (a frame, for a renderer whose batch may still hold it) is never named. Without such a
// ceiling, everything a long session ever drew or played stayed in memory.
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

namespace eng {

class LruBudget {
public:
    explicit LruBudget(std::size_t max_bytes) : max_(max_bytes) {}

    // The entry under key (bytes large) was used in this round.
    void used(std::uint64_t key, std::size_t bytes);
    // The entry went for another reason (its source was deleted, the device was reset).
    void forget(std::uint64_t key);
    void clear();
    // Starts the next round: what was used so far may be dropped from now on.
    void next_round() { ++round_; }

    // Calls drop(key) for the least recently used entries until the rest fit, then forgets
    // them; entries used in this round stay even over the ceiling.
    template <class Drop>
    void trim(Drop&& drop) {
        while (bytes_ > max_ && !order_.empty() && order_.back().round != round_) drop_oldest(drop);
    }

    // The same for entries not used in the last `rounds` rounds, whatever the ceiling: what
    // a screen left behind goes even while the rest fits.
    template <class Drop>
    void trim_idle(long long rounds, Drop&& drop) {
        while (!order_.empty() && order_.back().round < round_ - rounds) drop_oldest(drop);
    }

    std::size_t bytes() const { return bytes_; }
    std::size_t count() const { return where_.size(); }
    std::size_t limit() const { return max_; }
    long long dropped() const { return dropped_; }   // over the budget's life

private:
    template <class Drop>
    void drop_oldest(Drop& drop) {
        const std::uint64_t key = order_.back().key;
        bytes_ -= order_.back().bytes;
        order_.pop_back();
        where_.erase(key);
        ++dropped_;
        drop(key);
    }

    struct Entry {
        std::uint64_t key = 0;
        std::size_t bytes = 0;
        long long round = 0;
    };
    std::size_t max_;
    std::size_t bytes_ = 0;
    long long round_ = 0;
    long long dropped_ = 0;
    std::list<Entry> order_;   // most recently used first
    std::unordered_map<std::uint64_t, std::list<Entry>::iterator> where_;
};

}  // namespace eng
