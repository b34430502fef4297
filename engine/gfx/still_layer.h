#pragma once
// The frame's still layers: far layers that stand still, drawn once and copied after that.
//
// They sit between draw.cpp and the renderer. Screen draws of plain colour and pictures are
// held back, in runs marked still and the loose ones after them; the first call that is neither
// (text, a surface, a clear, a change of target, the frame's end) settles them: the part of a
// still run that matched the frame before is drawn from (or once into) a surface the size of
// the screen, the rest is drawn as it came. A backdrop with animated layers between its still
// ones (particles, swaying plants) gives a run on either side of them, and an interface that
// stands still over them (a tab bar) one more; three are kept at a time.
// Held back, a draw can also be spared what a later one hides: rows that a later rectangle
// across the screen covers opaque (a sky, a kept layer's) are not drawn under it.
#include <span>

#include "engine/gfx/renderer.h"

namespace eng {

// Screen draws between draw_still_begin and draw_still_end, one after another, that come out
// as they did the frame before (the same triangles, pictures and blend modes, so the same
// view and window) are drawn once into a surface the size of the screen, and that surface
// stands in for them until they change: a far backdrop costs a copy of the rows it reaches
// rather than all its layers, a bar at the top and one at the foot a copy of their rows.
// The picture is the same but for rounding (a channel may be up to 2 off where a layer is
// part covered). Draws that subtract or take the larger, text and surfaces are drawn as
// they come. A renderer that keeps no pixels (the recorder) gets every call.
void draw_still_begin();
void draw_still_end();
// The draws of a scope marked still (when `on`).
class StillDraws {
public:
    explicit StillDraws(bool on = true) : on_(on) {
        if (on_) draw_still_begin();
    }
    ~StillDraws() {
        if (on_) draw_still_end();
    }
    StillDraws(const StillDraws&) = delete;
    StillDraws& operator=(const StillDraws&) = delete;

private:
    bool on_;
};
void draw_still_enable(bool on);   // on at start
// How many times the pixels of its copy a run must fill to be kept; the one before comes
// back. Tests set it to 0 to keep every run that repeats.
double draw_still_set_pays(double times);
struct StillStats {
    long long kept = 0;      // runs drawn from a kept surface
    long long redrawn = 0;   // times a surface was drawn anew
    long long frames = 0;    // frames that drew a run from one
};
StillStats draw_still_stats();

}  // namespace eng

// ---- Between draw.cpp and the renderer --------------------------------------------------
namespace eng::still {

// A draw on the screen target, in the draw state's blend mode: true when the layer holds it.
bool hold(Renderer& r, const DrawCall& call, const TexSource& tex, std::span<const Vertex> tris, BlendMode blend);
// Anything else about to reach the renderer (a clear, a change of target, a read of the
// screen, the frame's end): the held draws go first.
void settle(Renderer& r, BlendMode blend);
void frame_begin();
void bracket(bool open);
// A new renderer starts with no surfaces: the kept layer is gone.
void forget();

}  // namespace eng::still
