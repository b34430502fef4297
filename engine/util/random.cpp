#include "engine/util/random.h"

#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/util/clock.h"
#include "engine/util/real.h"

namespace eng {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// The span lo..hi as whole numbers, drift forgiven at the ends.
void whole_span(double a, double b, double& lo, double& hi) {
    if (!std::isfinite(a)) a = 0;
    if (!std::isfinite(b)) b = 0;
    if (a > b) std::swap(a, b);
    lo = rceil(a);
    hi = rfloor(b);
    if (lo > hi) lo = hi = rfloor(a);  // no whole number inside (2.2..2.8): the floor
}

}  // namespace

void Rng::set_seed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    for (auto& w : s_) w = splitmix64(x);
}

std::uint64_t Rng::next_u64() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double Rng::uniform() { return static_cast<double>(next_u64() >> 11) * 0x1.0p-53; }

std::uint64_t Rng::below(std::uint64_t bound) {
    if (bound == 0) return 0;
    // Reject the top sliver that would favour small results.
    const std::uint64_t limit = (0 - bound) % bound;
    for (;;) {
        std::uint64_t r = next_u64();
        if (r >= limit) return r % bound;
    }
}

double Rng::irand2(double a, double b) {
    double lo, hi;
    whole_span(a, b, lo, hi);
    double span = hi - lo;
    if (span <= 0) return lo;
    if (span >= 0x1.0p63) return lo + std::floor(uniform() * (span + 1));
    return lo + static_cast<double>(below(static_cast<std::uint64_t>(span) + 1));
}

double Rng::irand(double n) { return irand2(0, n); }

double Rng::random(double x) {
    if (!std::isfinite(x)) return 0;
    return uniform() * x;
}

double Rng::random_range(double a, double b) {
    if (a > b) std::swap(a, b);
    return a + random(b - a);
}

Rng& game_rng() {
    static Rng r{0};
    return r;
}

Rng& cosmetic_rng() {
    static Rng r{0x5eed};
    return r;
}

double irand(double n) { return game_rng().irand(n); }
double irand2(double a, double b) { return game_rng().irand2(a, b); }
double random(double x) { return game_rng().random(x); }
double random_range(double a, double b) { return game_rng().random_range(a, b); }

void random_set_seed(double seed) {
    std::uint64_t s = 0;
    if (std::isfinite(seed) && seed >= 1) {
        seed = std::floor(seed);
        s = seed >= 0x1.0p64 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(seed);
    }
    game_rng().set_seed(s);
}

double random_get_seed() { return static_cast<double>(game_rng().seed()); }

void randomize() {
    // The game's own clock and the count of reseeds so far: under a pinned clock (the test
    // harness) the reseeds of a process follow one another alike in every process, and no two
    // of them within one tick are the same; under the real clock they never repeat.
    static std::uint64_t reseeds = 0;
    std::uint64_t x = 0;
    if (time_is_fake()) {
        const double t = now_seconds();
        std::memcpy(&x, &t, sizeof x);
    } else {
        x = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    }
    std::uint64_t n = ++reseeds;
    x ^= splitmix64(n);
    // Keep the seed in the 32-bit range the game stores and shows.
    game_rng().set_seed(splitmix64(x) % 4294967294ULL);
}

}  // namespace eng
