#pragma once
// A picture in memory: what the placeholder painters draw into and what becomes a texture.
#include <cstdint>
#include <vector>

namespace eng {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// Straight (not premultiplied) alpha, rows top to bottom, bytes R, G, B, A.
struct Image {
    int w = 0, h = 0;
    std::vector<Rgba> px;

    Image() = default;
    Image(int width, int height, Rgba fill = {}) : w(width), h(height), px(static_cast<std::size_t>(width) * height, fill) {}
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Rgba& at(int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; }
    const Rgba& at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

// The part of a frame that holds anything, in its pixels: the box of its texels that are not
// fully transparent, two texels wider each way (a filtered pixel takes the texels up to one
// past the one it falls on). Drawn without the rest, the frame changes no other pixel in a
// mode where a transparent texel leaves the target as it was.
struct InkBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// One ray of a ring's band (a frame whose ink box is clear about its middle): its point inside
// the clear middle and its point on the edge of what may hold ink, in the frame's pixels. The
// band between consecutive rays holds all the ink, two texels wider each way like the box.
struct InkRay {
    float ix = 0, iy = 0, ox = 0, oy = 0;
};
struct InkBand {
    std::vector<InkRay> rays;   // round the middle; none for any other picture
    double saves = 0;           // texels of the box the band leaves out
};

// A rectangle of a frame's pixels that are all one colour (draw_sprite_ext_solid).
struct SolidPart {
    InkBox box;
    Rgba texel{};
};

// Whole pixels of a target.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // x1, y1 past the last pixel; empty when x1 <= x0
    bool operator==(const PixelBox&) const = default;
};

// Coverage alone, one byte a pixel, rows top to bottom: a white picture whose alpha is
// all that varies (glyph atlases), at a quarter of an Image's size.
struct AlphaImage {
    int w = 0, h = 0;
    std::vector<std::uint8_t> a;

    AlphaImage() = default;
    AlphaImage(int width, int height) : w(width), h(height), a(static_cast<std::size_t>(width) * height, 0) {}
    std::uint8_t& at(int x, int y) { return a[static_cast<std::size_t>(y) * w + x]; }
    std::uint8_t at(int x, int y) const { return a[static_cast<std::size_t>(y) * w + x]; }
};

}  // namespace eng
