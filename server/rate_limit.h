#pragma once
// At most `cap` events per key (a peer's address) within any `window` seconds, kept in
// memory: a restart forgets them, which only ever lets a peer in sooner.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace server {

class RateLimit {
public:
    RateLimit(std::size_t cap, std::int64_t window_seconds);
    // Counts the event when it is within the cap and says so; a refused one is not counted,
    // so a peer that keeps asking is let in again once its window has passed.
    bool allow(const std::string& key, std::int64_t now);

private:
    std::size_t cap_;
    std::int64_t window_;
    std::map<std::string, std::deque<std::int64_t>> seen_;
    std::size_t calls_ = 0;
};

}  // namespace server
