#include "server/rate_limit.h"

namespace server {

RateLimit::RateLimit(std::size_t cap, std::int64_t window_seconds) : cap_(cap), window_(window_seconds) {}

bool RateLimit::allow(const std::string& key, std::int64_t now) {
    auto expired = [&](std::int64_t t) { return now - t >= window_ || t > now; };   // or a clock set back
    // Now and then every peer's old entries go, so addresses seen once do not pile up.
    if (++calls_ % 1024 == 0) {
        for (auto it = seen_.begin(); it != seen_.end();) {
            while (!it->second.empty() && expired(it->second.front())) it->second.pop_front();
            it = it->second.empty() ? seen_.erase(it) : std::next(it);
        }
    }
    std::deque<std::int64_t>& times = seen_[key];
    while (!times.empty() && expired(times.front())) times.pop_front();
    if (times.size() >= cap_) return false;
    times.push_back(now);
    return true;
}

}  // namespace server
