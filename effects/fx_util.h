#pragma once
// Small helpers the effect objects share: angles, the floor scroll, the view in design space.
#include <cmath>

#include "core/global.h"
#include "engine/gfx/draw.h"
#include "engine/world/motion.h"

namespace game::fx {

using eng::kPi;

// Screen y grows downward, so 90 degrees points up.
inline double point_direction(double x1, double y1, double x2, double y2) {
    const double d = std::atan2(-(y2 - y1), x2 - x1) * 180 / kPi;
    return d < 0 ? d + 360 : d;
}
inline double point_distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }
// Signed turn from b to a, in -180..180: how far a lies counterclockwise of b.
inline double angle_difference(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Where a world effect stands now: its creation y moved by the floor scroll since then.
inline double scrolled(double ny, double sy) { return ny + global.gy - sy; }

// The current view in design space: scale per design pixel and the room point of a design point.
struct DesignView {
    double sx = 1, sy = 1, x0 = 0, y0 = 0;
    double x(double dx) const { return x0 + dx * sx; }
    double y(double dy) const { return y0 + dy * sy; }
};
inline DesignView design_view() {
    const eng::ViewRect v = eng::view_get();
    DesignView d;
    d.sx = global.GWV > 0 ? v.w / global.GWV : 1;
    d.sy = global.GHV > 0 ? v.h / global.GHV : 1;
    d.x0 = v.x;
    d.y0 = v.y + global.dpi_fix_y;
    return d;
}

// A colour field where -1 (and anything not a colour) means untinted.
inline int tint(double c) { return c < 0 || c > 0xFFFFFF ? eng::c_white : static_cast<int>(c); }

}  // namespace game::fx
