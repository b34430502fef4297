/*
 * Moves values toward goals, shapes progress curves and tells when a counter reaches a beat. The
 * steppers take the current value and return the next, so callers feed the result back; the curves
 * depend only on their arguments. The beat tests share whole_multiple, and two of them also change
 * a caller's variable to avoid firing repeatedly.
 */
#include "core/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/util/real.h"

namespace game {

namespace {

// The snap distance equals the smallest step, so the value never overshoots.
double approach(double a, double b, double min_step) {
    const double d = std::abs(a - b);
    if (d <= min_step) return b;
    const double step = std::max(min_step, d / 10);
    return a < b ? a + step : a - step;
}

}  // namespace

// From 0 toward 100 this gives 10, then 19: a tenth of the remaining distance, but at least 1.
double SC_VS_TO(double a, double b) { return approach(a, b, 1); }

double E_VS_TO(double a, double b) { return approach(a, b, 0.01); }

double SC_V_TO(double a, double b, double step) {
    // The sign of step is ignored, as direction comes from a and b.
    if (a == b || step == 0) return a;
    step = std::abs(step);
    if (std::abs(a - b) < step) return b;
    return a < b ? a + step : a - step;
}

double sinpro(double t) { return std::sin(t * std::numbers::pi / 2); }

double cospro(double t) { return std::cos(t * std::numbers::pi / 2); }

void ease(double& v, double goal, double rate) { v += (goal - v) * rate; }

// Passes b before settling on it at t = 1.
double ease_out_back(double a, double b, double t) {
    const double s = 1.70158;
    const double u = t - 1;
    return a + (b - a) * (u * u * ((s + 1) * u + s) + 1);
}

double ease_in_out_back(double a, double b, double t) {
    const double s = 1.70158 * 1.525;
    double u = t * 2;
    if (u < 1) return a + (b - a) / 2 * (u * u * ((s + 1) * u - s));
    u -= 2;
    return a + (b - a) / 2 * (u * u * ((s + 1) * u + s) + 2);
}

// Adjacent arcs meet at height 1, so the curve has no jumps.
double bounce_out(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// The n > 0 test comes first because fmod by zero yields NaN.
bool whole_multiple(double t, double n) { return n > 0 && std::fmod(eng::rfloor(t), n) == 0; }

bool every_skipping(double& t, double n, double way) {
    if (!whole_multiple(t, n)) return false;
    t += way;
    return true;
}

// For k = 3 it holds at 1, 4, 7; for k = 1 never.
bool count_beat(double count, double k) { return std::fmod(count, k) == 1; }

// The caller must keep last between calls; it stops fractional steps within one whole number from
// firing twice.
bool every_latched(double t, double n, double& last) {
    const double w = eng::rfloor(t);
    if (!whole_multiple(w, n) || w == last) return false;
    last = w;
    return true;
}

}  // namespace game
