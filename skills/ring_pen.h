#pragma once
// The small drawing kit the ring's looks are built from: its own picture and named ones at
// the ring's scale and alpha, and the discs, bands and lines of warnings and links. The ring's
// drawing (skills/ef_circle_draw.cpp) and the lords' ring looks (bosses/) share it.
#include "core/palette.h"
#include "engine/gfx/draw.h"

namespace game {

struct ef_circle;

namespace ring {

// The colours both draw with.
inline constexpr int kYellow = kPaletteYellow;
inline constexpr int kRed = kPaletteRed;
inline constexpr int kPureYellow = eng::rgb(255, 255, 0);
inline constexpr int kNearBlack = eng::rgb(1, 0, 0);
inline constexpr int kWhite = eng::c_white;

double a01(double a);

struct Pen {
    const ef_circle& c;
    double s, a, t;   // scale, alpha, the clock atime
    int col;

    void spr(const char* name, double frame, double x, double y, double xs, double ys, double ang, int colour,
             double alpha) const;
    void own(double frame, double x, double y, double xs, double ys, double ang, int colour, double alpha) const;
    void self() const;
};
// The pen of a ring as it stands: its scale, alpha, clock and tint.
Pen pen_of(const ef_circle& c);

void disc(double x, double y, double r, int centre, int edge, double alpha);
void band(double x1, double y1, double x2, double y2, int colour, double alpha);
void line(double x1, double y1, double x2, double y2, double w, int c1, int c2, double alpha);

}  // namespace ring
}  // namespace game
