#pragma once
// The profile flag: one number of nine digits, frame (3), icon (3) and top decoration (3),
// that every screen storing, sending or drawing a player's emblem shares.
namespace game {

inline constexpr double kDefaultFlag = 100999999;   // base frame 0, no icon, no decoration

// The flag with one field replaced: part 0 the frame digits, 1 the icon, 2 the decoration,
// each the value padded to three digits. Any other part, or a value that is not a whole
// number of 0-999, gives the flag back unchanged. A legacy id (below 100) is read as its
// base frame with nothing on it.
double set_pinfo(double part, double flag, double value);

// How the layers stand; the default is the flag at rest, and screens that bring the layers
// in one by one change these.
struct FlagLook {
    double frame_k = 1, frame_a = 1;   // the frame's scale and opacity, times the flag's
    double icon_k = 1, icon_a = 1;
    double top_raise = 29, top_a = 1;  // the decoration's height above the centre at scale 1
};

// Draws a flag centred on room point (x, y) at room scales (xs, ys): the frame, the icon on
// it at the same scale, the decoration at 80% raised 29 pixels (times the scale) above.
void draw_profile_flag(double x, double y, double xs, double ys, double flag_id, double alpha,
                       const FlagLook& look = {});

}  // namespace game
