#pragma once
// The drawing functions game code calls. Every call goes to the current renderer (see
// renderer.h); without one, calls do nothing. Colours are 0xBBGGRR (red = 0x0000FF),
// alpha is 0..1, angles are degrees counter-clockwise (y grows downward on screen).
//
// Coordinates: in the world pass they are room pixels seen through the view rectangle,
// in the GUI pass GUI pixels (gui_set_size), both stretched to the renderer's output.
// While a surface is the target, coordinates are that surface's pixels.
//
// Sprites come from eng::sprites(). A frame index wraps (floor, then modulo the frame
// count, negative ones too); an unknown sprite, surface or font draws nothing.
#include <span>
#include <string>
#include <string_view>

#include "engine/gfx/image.h"
#include "engine/gfx/renderer.h"

namespace eng {

// ---- Renderer and frame --------------------------------------------------------------
void set_renderer(Renderer* r);      // nullptr: drawing does nothing
Renderer* current_renderer();

// The app loop brackets each frame with these; they reset the target stack and blend mode.
void draw_frame_begin();
void draw_frame_end();

// ---- Views ---------------------------------------------------------------------------
struct ViewRect {
    double x = 0, y = 0, w = 720, h = 1280;
};
void view_set(double x, double y, double w, double h);   // world rectangle shown
ViewRect view_get();
void gui_set_size(double w, double h);                    // GUI space (default 720 × 1280)
double gui_get_width();
double gui_get_height();
void draw_begin_world();   // following calls use the view (default at frame start)
void draw_begin_gui();     // following calls use GUI space
bool draw_in_gui();

// ---- Draw state ----------------------------------------------------------------------
void draw_set_colour(int colour);
int draw_get_colour();
void draw_set_alpha(double alpha);
double draw_get_alpha();
void draw_set_font(int font);
int draw_get_font();
void draw_set_halign(HAlign h);
HAlign draw_get_halign();
void draw_set_valign(VAlign v);
VAlign draw_get_valign();
// Fog: sprites and text are drawn as one solid colour, keeping their alpha.
void draw_set_fog(bool on, int colour);
bool draw_get_fog();
void gpu_set_blendmode(BlendMode mode);
BlendMode gpu_get_blendmode();
void draw_set_circle_precision(int segments);   // at least 4..64 segments per circle, default 24;
                                                // large circles get more

// ---- Sprites -------------------------------------------------------------------------
int sprite_find(std::string_view name);   // -1 when unknown ("prefix" + id lookups)
bool sprite_exists(int spr);
int sprite_get_number(int spr);            // frames; 0 when unknown
int sprite_get_width(int spr);
int sprite_get_height(int spr);
double sprite_get_xoffset(int spr);
double sprite_get_yoffset(int spr);
void sprite_delete(int spr);
// Has the frames of a sprite (one frame, or all when frame < 0) that the renderer would
// paint when it first draws them painted now on the worker thread (see SpriteStore::
// paint_ahead): for what a scene that is about to start will draw.
void sprite_prefetch(int spr, int frame = -1);
// Lets go of the pixels of a painted sprite (see SpriteStore::let_go): for scenery that
// leaves, whose prefetched frames may never have been drawn.
void sprite_flush(int spr);
// The same for every sprite: for a room change, once the scene that asked for them is gone.
void sprite_flush_all();

// A whole frame drawn in a mode where a transparent texel changes nothing covers only the
// part of the frame that holds anything (its ink box, image.h), once its pixels were seen, on
// a renderer that samples by position (renderer.h).
void draw_sprite(int spr, double frame, double x, double y);
void draw_ink_only(bool on);   // on at start; tests draw whole frames to compare
// The part of the frame a whole-frame draw in the current mode covers: the ink box, or the
// whole frame.
InkBox ink_drawn(int spr, int frame);
void draw_sprite_ext(int spr, double frame, double x, double y, double xscale, double yscale,
                     double rot, int colour, double alpha);
// draw_sprite_ext at full alpha of a frame with a solid part: the target's pixels whose texels
// all lie inside it take the texel times the colour flat, which is what the picture gives
// there, and the rest are drawn from the picture by the same triangles clipped to the boxes
// around them, so each pixel comes out as drawn whole. A flat fill costs a software rasteriser
// a fraction of a filtered one. Drawn whole where the renderer does not clip, or with fog or
// in another mode.
void draw_sprite_ext_solid(int spr, double frame, double x, double y, double xscale, double yscale, double rot,
                           int colour, const SolidPart& solid);
// A sub-rectangle (left, top, w, h in sprite pixels) placed with its top-left at (x, y);
// the origin is not used.
void draw_sprite_part(int spr, double frame, double left, double top, double w, double h,
                      double x, double y);
void draw_sprite_part_ext(int spr, double frame, double left, double top, double w, double h,
                          double x, double y, double xscale, double yscale, int colour, double alpha);
// The whole frame stretched to w × h with its top-left at (x, y).
void draw_sprite_stretched(int spr, double frame, double x, double y, double w, double h);
void draw_sprite_stretched_ext(int spr, double frame, double x, double y, double w, double h,
                               int colour, double alpha);
// The frame put on four corners: top-left, top-right, bottom-right, bottom-left.
void draw_sprite_pos(int spr, double frame, double x1, double y1, double x2, double y2,
                     double x3, double y3, double x4, double y4, double alpha);
// A sub-rectangle, scaled and rotated about its top-left (x, y), with a colour per corner
// (c1 top-left, c2 top-right, c3 bottom-right, c4 bottom-left).
void draw_sprite_general(int spr, double frame, double left, double top, double w, double h,
                         double x, double y, double xscale, double yscale, double rot,
                         int c1, int c2, int c3, int c4, double alpha);
// The frame repeated over the whole current target / view, one copy placed at (x, y).
void draw_sprite_tiled(int spr, double frame, double x, double y);
void draw_sprite_tiled_ext(int spr, double frame, double x, double y, double xscale, double yscale,
                           int colour, double alpha);
// The same tiling drawn over only the rectangle (x0, y0)-(x1, y1) of draw units: each pixel
// inside shows what the whole tiling shows there, and nothing outside is touched.
void draw_sprite_tiled_area_ext(int spr, double frame, double x, double y, double xscale, double yscale,
                                int colour, double alpha, double x0, double y0, double x1, double y1);

// CPU copies: a new sprite (same size, origin and frames) with every pixel's hue turned by
// angle_deg (HSV hue; alpha, saturation and value kept). Returns the new index, -1 when
// spr is unknown. The caller frees it with sprite_delete.
int sprite_hue_shift(int spr, double angle_deg);
Image image_hue_shift(const Image& img, double angle_deg);

// ---- Fonts and text ------------------------------------------------------------------
// A TrueType font at a pixel size; glyphs first..last are rendered at once, others when
// first drawn. Returns the font id, -1 when the file cannot be read.
int font_add(const std::string& path, double size, bool bold, int first, int last);
// A font whose glyph for first_char + n is frame n of spr. Proportional: each glyph is as
// wide as its opaque columns; otherwise all as wide as the sprite. sep: pixels between glyphs.
int font_add_sprite(int spr, int first_char, bool proportional, double sep);
bool font_exists(int font);
void font_delete(int font);
// Characters a TrueType font lacks (ch.ttf has no Latin letters or digits) are drawn from
// this font at the same size; without one, a common system font is tried. Applies to
// fonts added afterwards.
void font_set_fallback(const std::string& path);

// Texts are UTF-8; "\n" breaks a line. sep: line spacing in pixels (-1: the font's line
// height); w: wrap width in pixels (-1: no wrapping), wrapping at spaces and between CJK
// characters. Alignment (draw_set_halign/valign) places the text box about (x, y).
void draw_text(double x, double y, std::string_view s);
void draw_text_ext(double x, double y, std::string_view s, double sep, double w);
void draw_text_transformed(double x, double y, std::string_view s, double xscale, double yscale,
                           double angle);
void draw_text_ext_transformed(double x, double y, std::string_view s, double sep, double w,
                               double xscale, double yscale, double angle);
// Colour per corner of the text box (c1 top-left, c2 top-right, c3 bottom-right,
// c4 bottom-left) and an alpha, in place of the draw colour and alpha.
void draw_text_colour(double x, double y, std::string_view s, int c1, int c2, int c3, int c4,
                      double alpha);
void draw_text_ext_colour(double x, double y, std::string_view s, double sep, double w, int c1,
                          int c2, int c3, int c4, double alpha);
void draw_text_transformed_colour(double x, double y, std::string_view s, double xscale,
                                  double yscale, double angle, int c1, int c2, int c3, int c4,
                                  double alpha);
void draw_text_ext_transformed_colour(double x, double y, std::string_view s, double sep, double w,
                                      double xscale, double yscale, double angle, int c1, int c2,
                                      int c3, int c4, double alpha);
// Sizes in the current font, unscaled.
double string_width(std::string_view s);
double string_height(std::string_view s);
double string_width_ext(std::string_view s, double sep, double w);
double string_height_ext(std::string_view s, double sep, double w);

// ---- Shapes (draw colour and alpha unless a form takes colours) ----------------------
void draw_point(double x, double y);
void draw_line(double x1, double y1, double x2, double y2);
void draw_line_width(double x1, double y1, double x2, double y2, double w);
void draw_line_colour(double x1, double y1, double x2, double y2, int c1, int c2);
void draw_line_width_colour(double x1, double y1, double x2, double y2, double w, int c1, int c2);
void draw_rectangle(double x1, double y1, double x2, double y2, bool outline);
// c1 top-left, c2 top-right, c3 bottom-right, c4 bottom-left.
void draw_rectangle_colour(double x1, double y1, double x2, double y2, int c1, int c2, int c3,
                           int c4, bool outline);
void draw_circle(double x, double y, double r, bool outline);
void draw_circle_colour(double x, double y, double r, int centre, int edge, bool outline);
// Filled discs of radius r * k / steps (k = steps down to 1) in the current colour, each at
// `alpha_each`, as if drawn one over another; but every pixel is blended once, the band
// between two discs' outlines taking their joined alpha, so a glow of many steps fills its
// area once. The outlines are the discs' own; the colour may differ from the stack drawn
// disc by disc by rounding only.
void draw_disc_stack(double x, double y, double r, int steps, double alpha_each);
void draw_ellipse(double x1, double y1, double x2, double y2, bool outline);
void draw_ellipse_colour(double x1, double y1, double x2, double y2, int centre, int edge,
                         bool outline);
void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline);
void draw_triangle_colour(double x1, double y1, double x2, double y2, double x3, double y3,
                          int c1, int c2, int c3, bool outline);
void draw_roundrect(double x1, double y1, double x2, double y2, bool outline);
void draw_roundrect_ext(double x1, double y1, double x2, double y2, double xrad, double yrad,
                        bool outline);

enum class BarDir { left_to_right, right_to_left, top_to_bottom, bottom_to_top };
// A filled progress bar: amount 0..100 of the box filled in a colour between mincol (0)
// and maxcol (100), over a background and inside a black border when asked.
void draw_healthbar(double x1, double y1, double x2, double y2, double amount, int backcol,
                    int mincol, int maxcol, BarDir dir, bool showback, bool showborder);

// Primitives: vertices between begin and end, drawn as one call. Plain vertices take the
// draw colour and alpha. A textured primitive takes u, v in 0..1 over the sprite frame.
// Filled polygons with a colour per vertex: triangle_fan (convex) or triangle_list.
void draw_primitive_begin(PrimKind kind);
void draw_primitive_begin_texture(PrimKind kind, int spr, double frame);
void draw_vertex(double x, double y);
void draw_vertex_colour(double x, double y, int colour, double alpha);
void draw_vertex_texture(double x, double y, double u, double v);
void draw_vertex_texture_colour(double x, double y, double u, double v, int colour, double alpha);
void draw_primitive_end();

// Textured quads of one sprite frame, each four corners in draw coordinates (top-left,
// top-right, bottom-right, bottom-left, taking the frame's corners in that order) and one
// colour: drawn as the textured triangle list that those corners' vertex calls would give,
// without a call per corner (a particle system's thousands a frame). Leaves any primitive
// being built alone.
struct SpriteQuad {
    double x[4], y[4];
    int colour;
    double alpha;
};
void draw_sprite_quads(int spr, double frame, std::span<const SpriteQuad> quads);

// ---- Surfaces ------------------------------------------------------------------------
// Surface ids start at 0; -1 means none. A new surface is transparent black.
int surface_create(int w, int h);
bool surface_exists(int surf);
void surface_free(int surf);
int surface_get_width(int surf);
int surface_get_height(int surf);
// Draws into the surface are scaled from their units onto its pixels by (xscale, yscale), 1
// when made: a surface kept at the screen's resolution takes a picture laid out in design
// units. The surface's own size and its drawing stay in pixels.
void surface_set_draw_scale(int surf, double xscale, double yscale);
// Targets stack: set pushes, reset pops back to the previous target (the screen at last).
bool surface_set_target(int surf);
void surface_reset_target();
int surface_get_target();   // kScreen or a surface id

// The pixels of the current target that the draws from draw_bounds_begin on may have changed:
// the box around their triangles (PixelBox, image.h), for a caller that then copies or cuts
// only that part. False when that cannot be told (a backend that takes no triangles, or a
// clear between).
void draw_bounds_begin();
bool draw_bounds_end(PixelBox& box);

void draw_clear(int colour);                 // the current target, opaque
void draw_clear_alpha(int colour, double alpha);

void draw_surface(int surf, double x, double y);
void draw_surface_ext(int surf, double x, double y, double xscale, double yscale, double rot,
                      int colour, double alpha);
void draw_surface_part(int surf, double left, double top, double w, double h, double x, double y);
void draw_surface_part_ext(int surf, double left, double top, double w, double h, double x,
                           double y, double xscale, double yscale, int colour, double alpha);
void draw_surface_stretched(int surf, double x, double y, double w, double h);
void draw_surface_stretched_ext(int surf, double x, double y, double w, double h, int colour,
                                double alpha);

Rgba surface_getpixel(int surf, int x, int y);   // transparent black outside or unknown
Image surface_get_pixels(int surf);   // the whole surface; empty when unknown or kept nowhere
// New sprites copied from pixels (one frame, origin as given); -1 when nothing to copy.
int sprite_create_from_surface(int surf, int x, int y, int w, int h, double xorig, double yorig);
int sprite_create_from_screen(int x, int y, int w, int h, double xorig, double yorig);
// PNG files; false when the target is unknown or the file cannot be written.
bool surface_save(int surf, const std::string& path);
bool screen_save(const std::string& path);
bool image_save_png(const Image& img, const std::string& path);

// ---- Colour helpers ------------------------------------------------------------------
constexpr int make_colour_rgb(int r, int g, int b) { return (b & 255) << 16 | (g & 255) << 8 | (r & 255); }
// The short form every screen and effect writes its colours with.
constexpr int rgb(int r, int g, int b) { return make_colour_rgb(r, g, b); }
constexpr int colour_get_red(int c) { return c & 255; }
constexpr int colour_get_green(int c) { return (c >> 8) & 255; }
constexpr int colour_get_blue(int c) { return (c >> 16) & 255; }
int make_colour_hsv(double h, double s, double v);   // all three 0..255
int merge_colour(int c1, int c2, double amount);     // c1 at 0, c2 at 1

inline constexpr int c_white = 0xFFFFFF;
inline constexpr int c_black = 0x000000;
inline constexpr int c_red = 0x0000FF;
inline constexpr int c_green = 0x00FF00;   // lime
inline constexpr int c_blue = 0xFF0000;
inline constexpr int c_yellow = 0x00FFFF;
inline constexpr int c_grey = 0x808080;

}  // namespace eng
