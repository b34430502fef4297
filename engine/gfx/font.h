#pragma once
// Fonts behind draw_text: TrueType fonts rasterised glyph by glyph into one atlas image
// per font (rendered once, kept), and sprite fonts whose glyphs are sprite frames.
// Measuring lives here, not in a backend, so the recorder and the SDL backend agree on
// every string_width.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/gfx/image.h"

namespace eng {

struct Glyph {
    int frame = -1;                      // sprite font: the frame; -1: the atlas
    float sx = 0, sy = 0, sw = 0, sh = 0;  // source rectangle in texels (sw 0: nothing to draw)
    float dx = 0, dy = 0;                // where the source goes, from the pen at the line top
    float advance = 0;
};

struct PlacedGlyph {
    const Glyph* g = nullptr;
    char32_t c = 0;       // the character it shows
    float x = 0, y = 0;   // pen position at the line top, from the text box's top-left
    int line = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> line_width;   // per line
    float width = 0, height = 0;     // the text box
    float line_h = 0;                // distance between line tops
};

// The atlas of a TrueType font (white glyphs: coverage alone) and its version (bumped
// whenever a glyph is added); nullptr for sprite fonts and unknown ids. Glyphs are only
// added at or below the row given in *settled, so a texture made from this version needs
// only those rows again at the next, unless the atlas started over since: *started is the
// version at which it last did (a full atlas starts over empty, and its glyphs are drawn
// into it again as they are asked for).
const AlphaImage* font_atlas(int font, int* version, int* settled = nullptr, int* started = nullptr);

// What the glyph atlases hold, for the memory benches and tests.
struct FontMemory {
    int atlases = 0;                  // TrueType fonts alive
    std::size_t atlas_bytes = 0;      // their atlases' pixels
    long long glyphs_rasterised = 0;  // glyphs drawn into an atlas since start, by every font
    long long atlas_restarts = 0;     // times a full atlas started over, by every font
};
FontMemory font_memory();
// The sprite of a sprite font, -1 otherwise.
int font_sprite(int font);
bool font_is_sprite(int font);
float font_line_height(int font);   // 0 when unknown

// The same TrueType face rasterised at `px` pixels, for text shown much smaller than its
// font: a thin stroke (the bar of 一, a dash) of a glyph shrunk several times falls between
// the texels a filter reads and is lost, while the face drawn near the size it is seen at
// keeps it. Kept per font and size and deleted with the font; the font itself when px is
// not below its own size, and -1 for sprite fonts and unknown ids.
int font_at_pixels(int font, int px);
// The pixel size a TrueType font was opened at; 0 otherwise.
int font_pixel_size(int font);
// A font's glyph for a character (rasterised when first asked for); nullptr when unknown.
const Glyph* font_glyph(int font, char32_t c);

// Lays out a UTF-8 text: sep <= 0 takes the line height, wrap < 0 never wraps. Lines are
// left aligned here; the caller aligns them. Unknown fonts give an empty layout. Layouts
// are kept per font, so a text drawn every frame is laid out once; the reference holds
// until the next call.
const TextLayout& font_layout(int font, std::string_view s, double sep, double wrap);

// Whether a line may break before/after this character without a space (CJK).
bool font_breaks_anywhere(char32_t c);

}  // namespace eng
