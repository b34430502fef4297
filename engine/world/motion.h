#pragma once
// Built-in motion: speed and direction on one side, hspeed and vspeed on the other, kept
// coupled. Direction is in degrees, counter-clockwise, 0 pointing right; y grows down the
// screen, so direction 90 moves up (vspeed < 0).

#include <numbers>

namespace eng {

inline constexpr double kPi = std::numbers::pi;

// Sine and cosine of degrees, exact at multiples of 90 so straight motion stays on its line.
double dsin(double deg);
double dcos(double deg);
// An angle brought into [0, 360).
double wrap_degrees(double deg);

class Motion {
public:
    double speed() const { return speed_; }
    double direction() const { return direction_; }
    double hspeed() const { return hspeed_; }
    double vspeed() const { return vspeed_; }

    // Speed may be negative (moving backwards along the direction); it stays as given.
    void set_speed(double s);
    void set_direction(double deg);
    // Either component recomputes speed (never negative) and direction; with both
    // components 0 the direction is kept.
    void set_hspeed(double h);
    void set_vspeed(double v);
    // All four exactly as saved together (a snapshot), trusting that they agree.
    void restore(double speed, double direction, double hspeed, double vspeed) {
        speed_ = speed;
        direction_ = direction;
        hspeed_ = hspeed;
        vspeed_ = vspeed;
    }

private:
    void polar_from_components();
    double speed_ = 0, direction_ = 0, hspeed_ = 0, vspeed_ = 0;
};

enum class MotionPart { speed, direction, hspeed, vspeed };

// One side of an instance's motion that reads and writes like a plain number
// (`self.speed = 4; self.hspeed += 1; double d = self.direction;`), keeping the other side
// in step. It cannot be copied out by `auto`: write `double s = self.speed`.
template <MotionPart P>
class MotionProperty {
public:
    explicit MotionProperty(Motion* m) : m_(m) {}
    MotionProperty(const MotionProperty&) = delete;

    operator double() const { return get(); }
    double get() const {
        if constexpr (P == MotionPart::speed) return m_->speed();
        else if constexpr (P == MotionPart::direction) return m_->direction();
        else if constexpr (P == MotionPart::hspeed) return m_->hspeed();
        else return m_->vspeed();
    }
    MotionProperty& operator=(double v) {
        if constexpr (P == MotionPart::speed) m_->set_speed(v);
        else if constexpr (P == MotionPart::direction) m_->set_direction(v);
        else if constexpr (P == MotionPart::hspeed) m_->set_hspeed(v);
        else m_->set_vspeed(v);
        return *this;
    }
    // Assigning one property from another copies the value, never the binding.
    MotionProperty& operator=(const MotionProperty& o) { return *this = o.get(); }
    template <MotionPart Q>
    MotionProperty& operator=(const MotionProperty<Q>& o) { return *this = o.get(); }

    MotionProperty& operator+=(double v) { return *this = get() + v; }
    MotionProperty& operator-=(double v) { return *this = get() - v; }
    MotionProperty& operator*=(double v) { return *this = get() * v; }
    MotionProperty& operator/=(double v) { return *this = get() / v; }

private:
    Motion* m_;
};

}  // namespace eng
