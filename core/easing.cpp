#include "core/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

double SC_VS_TO(double a, double b) { return approach(a, b, 1); }

double E_VS_TO(double a, double b) { return approach(a, b, 0.01); }

double SC_V_TO(double a, double b, double step) {
    if (a == b || step == 0) return a;
    step = std::abs(step);
    if (std::abs(a - b) < step) return b;
    return a < b ? a + step : a - step;
}

double sinpro(double t) { return std::sin(t * std::numbers::pi / 2); }

double cospro(double t) { return std::cos(t * std::numbers::pi / 2); }

}  // namespace game
