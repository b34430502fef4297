#pragma once
// Tolerant arithmetic for game rules: reals stepped by 0.1 drift, so rules compare and
// floor through these helpers rather than the bare operators.
#include <cmath>
#include <limits>
#include <utility>

namespace eng {

inline constexpr double kRealEps = 0.00001;

inline bool req(double a, double b) { return std::fabs(a - b) < kRealEps; }
inline bool rne(double a, double b) { return !req(a, b); }
inline bool rlt(double a, double b) { return a < b && !req(a, b); }
inline bool rle(double a, double b) { return a < b || req(a, b); }
inline bool rgt(double a, double b) { return a > b && !req(a, b); }
inline bool rge(double a, double b) { return a > b || req(a, b); }

// floor(2.9999999) is 3: a product that should be whole must not lose a unit to drift.
inline double rfloor(double x) {
    double f = std::floor(x);
    return req(x, f + 1) ? f + 1 : f;
}
inline double rceil(double x) {
    double c = std::ceil(x);
    return req(x, c - 1) ? c - 1 : c;
}
// Halves go away from zero (2.5 -> 3, -2.5 -> -3), with the same tolerance.
inline double rround(double x) {
    double r = rfloor(std::fabs(x) + 0.5);
    return x < 0 ? -r : r;
}

inline double sign(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }
inline double frac(double x) { return x - std::trunc(x); }
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }
// Bounds in either order, so a rule never has to sort them first.
inline double clamp(double x, double lo, double hi) {
    if (lo > hi) std::swap(lo, hi);
    return x < lo ? lo : (x > hi ? hi : x);
}

// A real as a whole number, truncated as a cast would be, but defined for every real: NaN
// gives 0 and anything past the type's range its nearest end. Values read from files go
// through here before they index or size anything.
template <class Int>
inline Int to_whole(double x) {
    if (std::isnan(x)) return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
    if (x <= lo) return std::numeric_limits<Int>::min();
    if (x >= hi) return std::numeric_limits<Int>::max();
    return static_cast<Int>(x);
}
inline int to_int(double x) { return to_whole<int>(x); }

}  // namespace eng
