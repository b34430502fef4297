#pragma once
// What the lords' drawings share: placing a piece, the tracking points that follow the hero,
// and the particle bursts on the enemy's own system. Only the lord drawing includes this.

namespace game {

struct LordFigure;
struct enemy;

namespace lord_kit {

constexpr int kWhite = 0xFFFFFF;
constexpr int kNearBlack = 1;   // the near black that darkens copies

void piece(const char* name, double frame, double x, double y, double xs, double ys, double rot, int colour,
           double alpha);
void piece(double sprite, double frame, double x, double y, double xs, double ys, double rot, int colour,
           double alpha);
// Direction (radians, room y down) from (cx, cy) to the drawing's target.
double toward_target(const enemy& e, double cx, double cy);
// A smoothed absolute point: it glides a fraction q of the way toward centre + R in the
// target's direction, jumping there when not placed yet; it holds while the target is away.
void smooth_point(const enemy& e, double& px, double& py, double rx, double ry, double cx, double cy, double R,
                  double q);
// A smoothed offset toward (R cos d, -R sin d), d from (rx, ry) to the target; with `jump`
// an offset not placed yet (x at -1000) jumps there first.
void smooth_offset(const enemy& e, double& kx, double& ky, double rx, double ry, double R, double q, bool jump);
// Whether eye and fire particles run this frame: never in a pause, but always on a display copy.
bool sparks_now(const enemy& e);
// `count` particles of `kind` at a point on the enemy's own system.
void spark(const enemy& e, int kind, double count, double x, double y);
// A burst of 0 or 1 particle (at random) at a point on the enemy's own system.
void flicker(const enemy& e, int kind, double x, double y);

}  // namespace lord_kit

// The costume lord 69 (see lord_draw_costume.cpp).
void costume_back(enemy& e, double Y);
void costume_body(enemy& e, double X, double Y);
void costume_front(enemy& e, double Y);

// The figure of the opponent's lord; null for a lord drawn otherwise, and for no lord.
const LordFigure* figure_of(const enemy& e);

}  // namespace game
