#pragma once
// What can be told about a draw before any pixels are spent on it.
#include <span>
#include <vector>

#include "engine/gfx/renderer.h"

namespace eng {

// True when the triangles cannot change a pixel of a target of this size: all of them off
// it, or every corner transparent in a mode where a transparent source leaves the target as
// it is (all but max and premultiplied).
bool touches_nothing(std::span<const Vertex> tris, BlendMode mode, Size target);

// The target's pixels the triangles cover after clipping to it, and to `clip` where given
// (overlaps counted each time, as they are shaded each time).
double covered_pixels(std::span<const Vertex> tris, Size target, const PixelBox* clip = nullptr);

// True when the triangles are the two halves of a rectangle that holds the whole target.
bool covers_target(std::span<const Vertex> tris, Size target);

// True when the triangles are one opaque colour over the whole target in the normal mode:
// two halves of a rectangle that holds the target. Drawing them is the same as clearing the
// target to that colour, and hides whatever the frame drew there before.
bool covers_opaque(std::span<const Vertex> tris, BlendMode mode, Size target);

// The rectangle two triangles make when they are the halves of one, either side of a
// diagonal (the quads of draw.h); false for any other shape.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
bool as_box(std::span<const Vertex> tris, Box& box);

// True when every pixel of the sprite's frame is opaque (read once per frame version).
bool sprite_frame_opaque(int sprite, int frame);
// The longest run of the frame's rows whose every pixel is opaque, [top, bottom) in its
// pixels (a hill's ground under its ragged crest); top == bottom when there is none.
struct TexelRows {
    int top = 0, bottom = 0;
};
TexelRows sprite_frame_opaque_rows(int sprite, int frame);

// A convex shape of one colour sent as a fan from its centre (the circles, ellipses and round
// rectangles of draw.h), cut instead into a middle triangle and ever smaller ones along the
// rim. It covers the same pixels, but most of them in a few large triangles rather than a
// sliver per segment, and a rasteriser pays for every sliver's edge. Anything else comes back
// as it was. The span returned lasts until the next call.
std::span<const Vertex> fan_as_convex(std::span<const Vertex> tris);

}  // namespace eng
