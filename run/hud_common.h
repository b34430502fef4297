#pragma once
// Small helpers the HUD pieces share: colours, fonts and a clean drawing state.
#include <string>

#include "core/draw_state.h"
#include "engine/gfx/draw.h"
#include "engine/util/real.h"

namespace game {
struct system;
}

namespace game::hud {

inline constexpr int kGrey = 0x808080;

using eng::rgb;
// An unset colour (-1) draws white, and so does one that is not a number.
inline int tint(double colour) { return !(colour >= 0) ? 0xFFFFFF : eng::to_int(colour); }

using game::reset_draw_state;
using game::text_font;
// The game's number font (`font`).
void number_font();

// The design space mapped onto the view as the controller's last view_v_set saw it. The lord
// fight's camera zooms in and slides with the hero; the HUD keeps its place and size on the
// screen by drawing every design point and size through this.
struct Design {
    double ox = 0, oy = 0, kx = 1, ky = 1;
    double x(double v) const { return ox + v * kx; }
    double y(double v) const { return oy + v * ky; }
    double w(double v) const { return v * kx; }
    double h(double v) const { return v * ky; }
};
Design design_of(const system& s);
// White text over a black shadow `off` design units down and right, at 0.7 of its alpha.
void shadowed(const Design& m, double x, double y, const std::string& t, double scale, double alpha, double off);

}  // namespace game::hud
