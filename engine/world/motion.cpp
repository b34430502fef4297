/*
 * Holds a velocity in polar and component form and rebuilds one form whenever the other is set.
 * Changes to speed or direction go through dsin and dcos, and changes to a component go through
 * polar_from_components.
 */
#include "engine/world/motion.h"

#include <cmath>
#include <numbers>

namespace eng {

double wrap_degrees(double deg) {
    if (!std::isfinite(deg)) return 0;
    double d = std::fmod(deg, 360.0);
    if (d < 0) d += 360.0;
    // Adding 360 to a tiny negative remainder such as -1e-20 rounds to exactly 360, which this
    // brings back to 0.
    if (d >= 360.0) d -= 360.0;
    return d + 0.0;  // no -0
}

double dsin(double deg) {
    double d = wrap_degrees(deg);
    if (d == 0 || d == 180) return 0;
    if (d == 90) return 1;
    if (d == 270) return -1;
    return std::sin(d * std::numbers::pi / 180.0);
}

double dcos(double deg) {
    double d = wrap_degrees(deg);
    if (d == 90 || d == 270) return 0;
    if (d == 0) return 1;
    if (d == 180) return -1;
    return std::cos(d * std::numbers::pi / 180.0);
}

void Motion::set_speed(double s) {
    speed_ = s;
    hspeed_ = s * dcos(direction_);
    vspeed_ = -s * dsin(direction_);
}

void Motion::set_direction(double deg) {
    direction_ = wrap_degrees(deg);
    hspeed_ = speed_ * dcos(direction_);
    vspeed_ = -speed_ * dsin(direction_);
}

void Motion::set_hspeed(double h) {
    hspeed_ = h;
    polar_from_components();
}

void Motion::set_vspeed(double v) {
    vspeed_ = v;
    polar_from_components();
}

void Motion::polar_from_components() {
    speed_ = std::hypot(hspeed_, vspeed_);
    if (speed_ == 0) return;
    // Axis-aligned motion gets an exact angle without atan2. Otherwise vspeed is negated because y
    // grows down: (3, -3) gives 45.
    if (hspeed_ == 0) direction_ = vspeed_ < 0 ? 90 : 270;
    else if (vspeed_ == 0) direction_ = hspeed_ > 0 ? 0 : 180;
    else direction_ = wrap_degrees(std::atan2(-vspeed_, hspeed_) * 180.0 / std::numbers::pi);
}

}  // namespace eng
