#pragma once
// Chance. The game has one seeded stream (the free functions below): the same seed gives
// the same draws on every machine, so a run seed or a medal digest always plays out alike.
// Effects and particles draw from their own `Rng` (cosmetic_rng()) so they never shift it.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace eng {

// A small generator of our own (xoshiro256**, state filled by splitmix64 from the seed):
// integer-only steps, so its output never depends on the standard library's version.
class Rng {
public:
    explicit Rng(std::uint64_t seed = 0) { set_seed(seed); }

    void set_seed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    std::uint64_t next_u64();
    double uniform();                            // [0, 1), 53 random bits
    std::uint64_t below(std::uint64_t bound);    // [0, bound), unbiased; 0 for bound 0

    double irand(double n);                      // whole number 0..n, both included
    double irand2(double a, double b);           // whole number between a and b, either order
    double random(double x);                     // real in [0, x)
    double random_range(double a, double b);     // real in [min, max)

    template <class T>
    T choose(std::initializer_list<T> items) {
        return items.begin()[below(items.size())];
    }

private:
    std::uint64_t s_[4]{};
    std::uint64_t seed_ = 0;
};

Rng& game_rng();       // the one seeded stream
Rng& cosmetic_rng();   // looks only: particles, shakes, sparkles

double irand(double n);
double irand2(double a, double b);
double random(double x);
double random_range(double a, double b);
// Seeds are whole numbers (the game uses up to 4294967293); a fraction is dropped,
// a negative or non-finite seed is taken as 0.
void random_set_seed(double seed);
double random_get_seed();
// A fresh seed from the clock, so later draws follow from nothing earlier. Under a pinned
// clock (set_fake_time) it depends only on that time and on how many reseeds came before, so
// a process replays its reseeds.
void randomize();

template <class T, class... R>
T choose(T first, R... rest) {
    return game_rng().choose<T>({first, static_cast<T>(rest)...});
}

}  // namespace eng
