#pragma once
// The backend interface under the drawing functions of draw.h.
//
// draw.h turns every drawing call into a description (DrawCall) plus, when the backend
// wants it, a triangle list in output pixels. A backend only has to put triangles on a
// target with a blend mode; the headless recorder keeps the descriptions instead, so
// tests can read what a screen shows.
#include <cstdint>
#include <span>
#include <string>

#include "engine/gfx/image.h"

namespace eng {

enum class BlendMode {
    normal,    // src over dst
    add,       // dst + src × src alpha (alpha of the target unchanged)
    subtract,  // dst − src × src alpha, alpha of the target − src alpha (clamped at 0)
    max,       // per channel max(dst, src), alpha included
    premultiplied,  // src already multiplied by its alpha: dst = src + dst × (1 − src alpha), alpha alike
};

enum class HAlign { left, centre, right };
enum class VAlign { top, middle, bottom };

// Vertex order of draw_primitive_begin.
enum class PrimKind { point_list, line_list, line_strip, triangle_list, triangle_strip, triangle_fan };

// What a drawing function was asked to do (one per public draw call).
enum class DrawKind {
    clear,
    sprite,            // draw_sprite, draw_sprite_ext
    sprite_part,       // draw_sprite_part(_ext)
    sprite_stretched,  // draw_sprite_stretched(_ext)
    sprite_pos,        // draw_sprite_pos: four free corners
    sprite_general,    // draw_sprite_general: part + scale + rotation + corner colours
    sprite_tiled,      // draw_sprite_tiled(_ext)
    text,              // every draw_text* form
    point,
    line,              // draw_line* forms
    rectangle,
    circle,
    ellipse,
    triangle,
    roundrect,
    healthbar,
    primitive,         // draw_primitive_begin .. draw_primitive_end
    surface,           // draw_surface* forms
};

// The render target a call went to.
inline constexpr int kScreen = -1;

struct DrawCall {
    DrawKind kind = DrawKind::sprite;
    int sprite = -1;            // sprite index (sprite kinds; textured primitives)
    std::string sprite_name;    // its name at the time of the call, "" when unknown
    int frame = 0;              // frame after wrapping
    int surface = -1;           // the surface drawn (kind surface)
    int font = -1;              // font id (kind text)
    std::string text;           // kind text
    double x = 0, y = 0;        // position, or first point/corner
    double x2 = 0, y2 = 0;      // second corner or end point
    double w = 0, h = 0;        // stretched or part size; line width; wrap width (text, -1 none)
    double xscale = 1, yscale = 1, rotation = 0;  // rotation in degrees, counter-clockwise
    int colour = 0xFFFFFF;      // blend colour (sprites), draw colour (shapes), first corner (text)
    double alpha = 1;
    bool outline = false;
    double value = 0;           // healthbar amount 0..100; text line spacing (-1 font default)
    int vertices = 0;           // kind primitive: vertices given
    int part = 0;               // a call drawn from several textures (sprite-font text) comes
                                // as parts 0, 1, ... with the same description; record part 0
    PrimKind prim = PrimKind::triangle_list;
    BlendMode blend = BlendMode::normal;
    int target = kScreen;       // kScreen or a surface id
    bool gui = false;           // drawn in the GUI pass
    bool fog = false;
    int fog_colour = 0;
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;
    // Only the target's pixels inside `clip` take the draw (where the renderer clips()).
    bool clipped = false;
    PixelBox clip{};
    // Every pixel of the surface this draw takes is known to have whole alpha, so laid on
    // opaquely it replaces what it covers (a renderer may then skip the blend).
    bool opaque = false;
};

// One corner of a triangle, in output pixels (of the current target). u, v are in texels
// of the source image (not 0..1), so a glyph atlas that grows keeps its old coordinates.
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Rgba col{255, 255, 255, 255};  // straight alpha; multiplies the texture
};

// Where texels come from.
struct TexSource {
    enum class Kind { none, sprite, surface, font };
    Kind kind = Kind::none;   // none: untextured, the vertex colours alone
    int id = -1;              // sprite index, surface id or font id
    int frame = 0;            // sprite frame
    bool solid = false;       // texture alpha only, colour from the vertices (fog, masks)
};

struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // A frame: begin_frame clears the previous frame's records (recorder) and prepares the
    // screen target; end_frame puts the frame on the window.
    virtual void begin_frame() = 0;
    virtual void end_frame() = 0;

    // Pixel size of the screen target (the window's frame).
    virtual Size output_size() const = 0;

    // False when triangles are not needed (the recorder), so draw.h can skip building them.
    virtual bool wants_geometry() const { return true; }
    // False when the texts of a DrawCall (sprite_name, text) are never read, so draw.h can
    // skip copying them for every call.
    virtual bool wants_call_texts() const { return true; }

    virtual void set_target(int target) = 0;   // kScreen or a surface made by make_surface
    virtual void set_blend(BlendMode mode) = 0;

    // Fills the whole current target with call.colour at call.alpha (no blending).
    virtual void clear(const DrawCall& call) = 0;

    // A triangle list (3 vertices per triangle; may be empty when wants_geometry() is false).
    virtual void draw(const DrawCall& call, const TexSource& tex, std::span<const Vertex> tris) = 0;

    // Off-screen surfaces; ids are chosen by draw.h. make_surface gives false when the
    // backend cannot make one (the id then does not exist). A new surface is transparent.
    virtual bool make_surface(int id, int w, int h) = 0;
    virtual void free_surface(int id) = 0;

    // True when a pixel takes its texels by where its centre falls on the picture, whatever
    // corners the quad has: a quad cut short then shows the same texels where it still covers
    // (draw.h draws a frame over its ink alone). SDL's renderers place a quad's texels from
    // its own corners, so a cut one comes out shifted.
    virtual bool samples_by_position() const { return false; }

    // True when draw keeps a DrawCall's clip: its triangles are set up whole and only the
    // pixels inside the box are shaded, each as it would be without the clip.
    virtual bool clips() const { return false; }

    // True when the renderer holds a texture of the sprite frame as the store has it now, so
    // drawing it reads no pixels (sprite_prefetch leaves such frames alone).
    virtual bool holds_sprite_frame(int /*sprite*/, int /*frame*/) const { return false; }

    // Pixels of a rectangle of a target (kScreen: what has been drawn to the frame so far, or after
    // end_frame the last frame where the backend keeps it). Parts outside the target read as transparent.
    virtual Image read_pixels(int target, int x, int y, int w, int h) = 0;
};

}  // namespace eng
