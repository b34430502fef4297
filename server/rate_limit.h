#pragma once
// Per-address limits, kept in memory: a restart forgets them, which only ever lets a peer in
// sooner. Every loopback address (127.0.0.0/8, ::1) is one peer: whoever runs on this
// machine can pick any of them, and can stop the server anyway.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace server {

bool is_loopback(const std::string& address);
// The key a peer's address is counted under: "loopback" for every loopback address.
std::string peer_key(const std::string& address);

// At most `cap` events per peer within any `window` seconds.
class RateLimit {
public:
    RateLimit(std::size_t cap, std::int64_t window_seconds);
    // Counts the event when it is within the cap and says so; a refused one is not counted,
    // so a peer that keeps asking is let in again once its window has passed.
    bool allow(const std::string& address, std::int64_t now);

private:
    std::size_t cap_;
    std::int64_t window_;
    std::map<std::string, std::deque<std::int64_t>> seen_;
    std::size_t calls_ = 0;
};

// Connections a remote address may hold at once. The game itself connects over loopback, and
// its own replies must never wait behind whatever else runs on this machine, so loopback is
// not held to the cap.
class ConnectionCap {
public:
    explicit ConnectionCap(int per_address) : cap_(per_address) {}
    // True when the connection may go on; each true is followed by one release().
    bool hold(const std::string& address);
    void release(const std::string& address);

private:
    int cap_;
    std::mutex mutex_;
    std::map<std::string, int> held_;
};

}  // namespace server
