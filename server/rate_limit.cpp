/*
 * Decides how often a peer may act and how many connections an address may hold. Both limits ask
 * is_loopback(): the event limit folds loopback addresses into one key, the connection cap lets
 * them through uncounted. allow() takes its time from the caller and locks nothing itself, while
 * hold() and release() share their counts under a mutex.
 */
#include "server/rate_limit.h"

#include <arpa/inet.h>

#include <cstring>

namespace server {

// Text that is neither an IPv4 nor an IPv6 address, the empty one included, is not loopback.
bool is_loopback(const std::string& address) {
    unsigned char a[16];
    if (inet_pton(AF_INET, address.c_str(), a) == 1) return a[0] == 127;
    if (inet_pton(AF_INET6, address.c_str(), a) != 1) return false;
    static const unsigned char one[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    static const unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    return std::memcmp(a, one, 16) == 0 || (std::memcmp(a, mapped, 12) == 0 && a[12] == 127);
}

std::string peer_key(const std::string& address) { return is_loopback(address) ? "loopback" : address; }

RateLimit::RateLimit(std::size_t cap, std::int64_t window_seconds) : cap_(cap), window_(window_seconds) {}

bool RateLimit::allow(const std::string& address, std::int64_t now) {
    auto expired = [&](std::int64_t t) { return now - t >= window_ || t > now; };   // or a clock set back
    // Now and then every peer's old entries go, so addresses seen once do not pile up.
    if (++calls_ % 1024 == 0) {
        for (auto it = seen_.begin(); it != seen_.end();) {
            while (!it->second.empty() && expired(it->second.front())) it->second.pop_front();
            it = it->second.empty() ? seen_.erase(it) : std::next(it);
        }
    }
    std::deque<std::int64_t>& times = seen_[peer_key(address)];
    while (!times.empty() && expired(times.front())) times.pop_front();
    // Times are appended in call order, so dropping from the front leaves those still inside the
    // window.
    if (times.size() >= cap_) return false;
    times.push_back(now);
    return true;
}

bool ConnectionCap::hold(const std::string& address) {
    if (is_loopback(address)) return true;
    std::lock_guard lock(mutex_);
    int& n = held_[address];
    if (n >= cap_) return false;
    ++n;
    return true;
}

void ConnectionCap::release(const std::string& address) {
    if (is_loopback(address)) return;
    std::lock_guard lock(mutex_);
    auto it = held_.find(address);
    // The last release erases the entry, so closed connections leave nothing behind.
    if (it != held_.end() && --it->second <= 0) held_.erase(it);
}

}  // namespace server
