#pragma once
// The frame's still layer: far layers that stand still, drawn once and copied after that.
//
// It sits between draw.cpp and the renderer. While the frame's first screen draws are marked
// still they are held back; the first call that is not one of them settles the layer: what
// matched the frame before is drawn from (or once into) a surface the size of the screen,
// the rest is drawn as it came. Only the frame's first draws are kept, so the surface starts
// from what the screen held (the frame's clear) and blends exactly as the screen would.
#include <span>

#include "engine/gfx/renderer.h"

namespace eng {

// Draws between draw_still_begin and draw_still_end that open the frame on the screen (only
// clears before them) and come out as they did the frame before (the same triangles, pictures
// and blend modes, so the same view and window) are drawn once into a surface the size of the
// screen, and that surface stands in for them until they change: a far backdrop costs a
// screen's copy a frame rather than all its layers. The picture is the same. A renderer that
// keeps no pixels (the recorder) gets every call as usual.
void draw_still_begin();
void draw_still_end();
// The draws of a scope marked still.
struct StillDraws {
    StillDraws() { draw_still_begin(); }
    ~StillDraws() { draw_still_end(); }
    StillDraws(const StillDraws&) = delete;
    StillDraws& operator=(const StillDraws&) = delete;
};
void draw_still_enable(bool on);   // on at start
struct StillStats {
    long long kept = 0;      // frames that drew the layer's surface
    long long redrawn = 0;   // times the surface was drawn anew
};
StillStats draw_still_stats();

}  // namespace eng

// ---- Between draw.cpp and the renderer --------------------------------------------------
namespace eng::still {

// A draw on the screen target, in the draw state's blend mode: true when the layer holds it.
bool hold(Renderer& r, const DrawCall& call, const TexSource& tex, std::span<const Vertex> tris, BlendMode blend);
// A clear of the screen: before the first held draw it is the frame's ground.
void cleared(Renderer& r, const DrawCall& call, BlendMode blend);
// Anything else about to reach the renderer (a change of target, a read of the screen, the
// frame's end): held draws go first and the layer is done for the frame.
void settle(Renderer& r, BlendMode blend);
void frame_begin();
void bracket(bool open);
// A new renderer starts with no surfaces: the kept layer is gone.
void forget();

}  // namespace eng::still
