/*
 * Keeps entries in a recency list with a map from key to list position, and bytes_ equal to the
 * sum of their sizes; going over the ceiling drops nothing here.
 */
#include "engine/util/lru_budget.h"

namespace eng {

void LruBudget::used(std::uint64_t key, std::size_t bytes) {
    if (auto it = where_.find(key); it != where_.end()) {
        Entry& e = *it->second;
        bytes_ = bytes_ - e.bytes + bytes;
        e.bytes = bytes;
        e.round = round_;
        // splice relinks the node without invalidating iterators, so the one in where_ still
        // holds.
        order_.splice(order_.begin(), order_, it->second);
        return;
    }
    order_.push_front(Entry{key, bytes, round_});
    where_[key] = order_.begin();
    bytes_ += bytes;
}

void LruBudget::forget(std::uint64_t key) {
    auto it = where_.find(key);
    if (it == where_.end()) return;
    bytes_ -= it->second->bytes;
    order_.erase(it->second);
    where_.erase(it);
}

void LruBudget::clear() {
    order_.clear();
    where_.clear();
    bytes_ = 0;
}

}  // namespace eng
