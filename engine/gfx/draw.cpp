/*
 * Turns drawing calls into triangles in target pixels and passes them, with a DrawCall that
 * describes the request, to the current Renderer. Settings, the target stack, surfaces and the
 * open primitive live in one shared State. A public function usually goes to an _impl helper,
 * which fills the call from that State, builds geometry with an Emit and sends it. Screen draws
 * may be held by still_layer, so code that reads, clears or leaves the screen settles them first.
 * A frame runs from draw_frame_begin() to draw_frame_end().
 */
#include "engine/gfx/draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/gfx/draw_cull.h"
#include "engine/gfx/font.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/still_layer.h"

namespace eng {
namespace {

constexpr int kMaxSurfaceSide = 8192;
// Vertices one primitive holds at most; the rest are dropped.
constexpr std::size_t kMaxPrimVertices = 1'000'000;

// The index of a slot is the surface's id. Freeing a surface only clears `live`; the slot stays,
// so later ids keep their places. w and h are in pixels, whatever the draw scale.
struct SurfaceSlot {
    bool live = false;
    int w = 0, h = 0;
    double sx = 1, sy = 1;   // pixels per draw unit
};

struct PrimVert {
    double x, y, u, v;
    Rgba col;
};

// Everything the drawing functions remember between calls. Colour, alpha, font, alignment, fog,
// view and GUI size carry over from frame to frame; draw_frame_begin() resets the targets, blend
// mode, GUI flag and open primitive. The renderer is a plain pointer that is not owned here.
struct State {
    Renderer* r = nullptr;
    int colour = c_white;
    double alpha = 1;
    int font = -1;
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;
    bool fog = false;
    int fog_colour = 0;
    BlendMode blend = BlendMode::normal;
    int circle_prec = 24;
    ViewRect view;
    double gui_w = 720, gui_h = 1280;
    bool gui = false;
    std::vector<int> targets;  // surface target stack; empty = screen
    std::vector<SurfaceSlot> surfaces;
    bool prim_open = false;
    PrimKind prim_kind = PrimKind::triangle_list;
    int prim_sprite = -1;
    int prim_frame = 0;
    bool prim_textured = false;
    std::vector<PrimVert> prim;
    // The last vertex colour worked out: a quad's corners (a particle's six) share one.
    int prim_colour = -1;
    double prim_alpha = -1;
    Rgba prim_rgba;
    std::vector<Vertex> tris;
    int copies = 0;  // names of made sprites stay unique
    // draw_bounds_begin .. end: the target watched and the box its triangles reached.
    bool bounding = false, bound_lost = false;
    int bound_target = kScreen;
    float bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
};

// Built on first use, so a call made while other statics are still being set up finds it ready.
// Nothing locks it, so drawing belongs on one thread.
State& st() {
    static State s;
    return s;
}

int cur_target() { return st().targets.empty() ? kScreen : st().targets.back(); }

// An infinite or NaN value becomes 0, so a broken alpha draws transparent instead of reaching an
// integer conversion.
double clamp01(double a) { return std::isfinite(a) ? std::clamp(a, 0.0, 1.0) : 0.0; }

// A colour from hue (sextants, 0 to 6), saturation and value (0 to 1), as channels 0 to 1.
struct Channels {
    double r, g, b;
};
Channels from_hsv(double h, double s, double v) {
    // A hue of exactly 6 wraps to sextant 0, where its fraction is 0 as well, so both ends of the
    // circle give the same colour. For h = 1.5 with s = v = 1: i = 1, f = 0.5, p = 0 and q = 0.5,
    // giving (0.5, 1, 0).
    const int i = static_cast<int>(h) % 6;
    const double f = h - std::floor(h), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

// Colours are ints with red in the lowest byte: 0x0000FF is full red and 0xFF0000 full blue. Bits
// above the third byte are ignored. An alpha of 0.5 becomes 128, as 127.5 rounds away from zero.
Rgba rgba(int c, double a) {
    return Rgba{static_cast<std::uint8_t>(c & 255), static_cast<std::uint8_t>((c >> 8) & 255),
                static_cast<std::uint8_t>((c >> 16) & 255), static_cast<std::uint8_t>(std::lround(clamp01(a) * 255))};
}

// t has to lie in 0 to 1, or a channel could leave the byte range; BoxColour::at() clamps before
// it calls this.
Rgba lerp(Rgba a, Rgba b, double t) {
    auto m = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (static_cast<double>(y) - x) * t));
    };
    return Rgba{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Draw coordinates to target pixels: p = (x - ox) × sx.
struct Xform {
    double sx = 1, sy = 1, ox = 0, oy = 0;
};

// Picks the mapping for the current target. A surface uses its own draw scale from its top-left
// corner, the GUI stretches its fixed size over the output, and the world also subtracts the
// view's corner. With a 360 × 640 view at (100, 0) on a 720 × 1280 output, sx is 2 and x = 110
// lands on pixel 20. Without a renderer or a usable size it is the identity, which avoids a
// division by zero.
Xform xform() {
    State& s = st();
    if (const int t = cur_target(); t != kScreen) {
        const SurfaceSlot& sl = s.surfaces[static_cast<std::size_t>(t)];
        return {sl.sx, sl.sy, 0, 0};
    }
    if (!s.r) return {};
    Size o = s.r->output_size();
    double w = s.gui ? s.gui_w : s.view.w, h = s.gui ? s.gui_h : s.view.h;
    if (!(w > 0) || !(h > 0) || o.w <= 0 || o.h <= 0) return {};
    if (s.gui) return {o.w / w, o.h / h, 0, 0};
    return {o.w / w, o.h / h, s.view.x, s.view.y};
}

// One output pixel in draw units, for hairlines that stay visible at any scale.
double hairline() {
    Xform x = xform();
    // The smaller of the two scales decides, so that the width comes to at least one pixel along
    // both axes. At a scale of 2 a hairline is 0.5 units wide. The floor of 1e-6 keeps the
    // division finite.
    return 1.0 / std::max(1e-6, std::min(x.sx, x.sy));
}

struct P {
    double x, y;
    float u = 0, v = 0;
    Rgba c{255, 255, 255, 255};
};

// Builds the triangles of one call in draw coordinates and sends them transformed.
class Emit {
public:
    // The transform is read once, here, so target and view must not change while an Emit is
    // filled. All of them share the State's triangle buffer and the constructor empties it, so a
    // second Emit may be made only when the first is finished with. When the renderer wants no
    // geometry, `on_` is false and the call is still sent, without triangles.
    Emit() : s_(st()), on_(s_.r && s_.r->wants_geometry()), xf_(xform()) { s_.tris.clear(); }
    bool on() const { return on_; }
    void tri(const P& a, const P& b, const P& c) {
        if (!on_) return;
        push(a), push(b), push(c);
    }
    void quad(const P& a, const P& b, const P& c, const P& d) {  // corners in order around
        // Both triangles share the diagonal from a to c. Colours and texture coordinates are
        // therefore interpolated on each side of it separately.
        tri(a, b, c);
        tri(a, c, d);
    }
    // A rectangle of target pixels, as they are.
    void pixel_rect(const PixelBox& b, Rgba c) {
        // Skips the draw-to-pixel transform that push() applies, since the box is already in
        // target pixels.
        if (!on_) return;
        const auto x0 = static_cast<float>(b.x0), y0 = static_cast<float>(b.y0), x1 = static_cast<float>(b.x1),
                   y1 = static_cast<float>(b.y1);
        const Vertex q[4] = {{x0, y0, 0, 0, c}, {x1, y0, 0, 0, c}, {x1, y1, 0, 0, c}, {x0, y1, 0, 0, c}};
        for (int k : {0, 1, 2, 0, 2, 3}) s_.tris.push_back(q[k]);
    }
    std::span<const Vertex> tris() const { return s_.tris; }
    // `keep`: the same triangles go again.
    void send(const DrawCall& call, const TexSource& tex, bool keep = false) {
        // The box is widened before the draw can be held, so held draws count towards it too. Only
        // draws to the target that was current at draw_bounds_begin() are counted.
        if (s_.bounding && cur_target() == s_.bound_target) reach();
        // A screen draw is offered to the still layer first and goes straight to the renderer only
        // when that does not take it. Surface draws are never offered.
        if (s_.r && !(cur_target() == kScreen && still::hold(*s_.r, call, tex, s_.tris, s_.blend)))
            s_.r->draw(call, tex, s_.tris);
        if (!keep) s_.tris.clear();
    }

private:
    void reach() {
        // Without geometry there are no vertices to measure, so the watched box is reported as
        // unknown.
        if (!on_) s_.bound_lost = true;
        for (const Vertex& v : s_.tris) {
            s_.bx0 = std::min(s_.bx0, v.x), s_.by0 = std::min(s_.by0, v.y);
            s_.bx1 = std::max(s_.bx1, v.x), s_.by1 = std::max(s_.by1, v.y);
        }
    }
    void push(const P& p) {
        s_.tris.push_back(Vertex{static_cast<float>((p.x - xf_.ox) * xf_.sx), static_cast<float>((p.y - xf_.oy) * xf_.sy),
                                 p.u, p.v, p.c});
    }
    State& s_;
    bool on_;
    Xform xf_;
};

// Records the settings in force now. Callers then overwrite what their own arguments decide, often
// colour and alpha, so those assignments have to come after this.
DrawCall base(DrawKind k) {
    State& s = st();
    DrawCall c;
    c.kind = k;
    c.colour = s.colour;
    c.alpha = s.alpha;
    c.font = s.font;
    c.blend = s.blend;
    c.target = cur_target();
    c.gui = s.gui;
    c.fog = s.fog;
    c.fog_colour = s.fog_colour;
    c.halign = s.halign;
    c.valign = s.valign;
    return c;
}

// Maps any frame number onto the sprite's frames: with four frames, 5.7 gives 1 and -1 gives 3. A
// sprite with no frames gives -1, which callers have to test for or clamp, and a value that is not
// finite gives frame 0.
int wrap_frame(const Sprite& spr, double f) {
    int n = spr.frame_count();
    if (n == 0) return -1;
    if (!std::isfinite(f)) return 0;
    // fmod keeps the sign of its first argument, hence the correction below for negative frames.
    // Working in double avoids converting a huge frame number to int.
    double k = std::fmod(std::floor(f), static_cast<double>(n));
    if (k < 0) k += n;
    return static_cast<int>(k);
}

struct SpriteRef {
    const Sprite* spr = nullptr;
    int index = -1;
    int frame = 0;
    explicit operator bool() const { return spr != nullptr; }
};

// An empty result covers no renderer, an unknown sprite and a sprite without frames. Once it tests
// true, the caller may use the renderer and the frame without further checks, as sprite_call()
// does.
SpriteRef sprite_ref(int index, double frame) {
    if (!st().r) return {};
    const Sprite* s = sprites().peek(index);
    if (!s) return {};
    int f = wrap_frame(*s, frame);
    if (f < 0) return {};
    return {s, index, f};
}

DrawCall sprite_call(DrawKind k, const SpriteRef& r, double x, double y) {
    DrawCall c = base(k);
    c.sprite = r.index;
    // The name is copied only for a renderer that asks for it, which saves a string copy on each
    // draw.
    if (st().r->wants_call_texts()) c.sprite_name = r.spr->info.name;
    c.frame = r.frame;
    c.x = x;
    c.y = y;
    return c;
}

// Turns local offsets into draw coordinates: scale, then rotate (ccw, y down), then move.
struct Place {
    double x, y, xs, ys, cs, sn;
    // Most calls are not turned: cos 0 and sin 0 are exactly 1 and 0 without asking.
    Place(double x_, double y_, double xs_, double ys_, double rot_deg)
        : x(x_), y(y_), xs(xs_), ys(ys_), cs(rot_deg == 0 ? 1.0 : std::cos(rot_deg * std::numbers::pi / 180)),
          sn(rot_deg == 0 ? 0.0 : std::sin(rot_deg * std::numbers::pi / 180)) {}
    std::pair<double, double> operator()(double lx, double ly) const {
        lx *= xs, ly *= ys;
        // With y pointing down, the minus sign makes positive angles turn counter-clockwise on
        // screen: at 90 degrees the local point (1, 0) lands at (x, y - 1). The sprite's origin is
        // not known here; callers subtract it first.
        return {x + lx * cs + ly * sn, y - lx * sn + ly * cs};
    }
};

// A textured quad from source rectangle (sl, st, sw, sh) onto four corners
// (top-left, top-right, bottom-right, bottom-left) with a colour per corner.
void textured_quad(Emit& e, const std::array<std::pair<double, double>, 4>& q, double sl, double stp, double sw, double sh,
                   const std::array<Rgba, 4>& c) {
    // Texture coordinates stay in texels. A negative sw or sh is allowed and mirrors the image,
    // which the tiled draw relies on.
    auto u0 = static_cast<float>(sl), v0 = static_cast<float>(stp), u1 = static_cast<float>(sl + sw),
         v1 = static_cast<float>(stp + sh);
    e.quad(P{q[0].first, q[0].second, u0, v0, c[0]}, P{q[1].first, q[1].second, u1, v0, c[1]},
           P{q[2].first, q[2].second, u1, v1, c[2]}, P{q[3].first, q[3].second, u0, v1, c[3]});
}

std::array<Rgba, 4> corner_colours(int c1, int c2, int c3, int c4, double alpha) {
    State& s = st();
    // Fog replaces the colour at all four corners but leaves the alpha as asked.
    if (s.fog) c1 = c2 = c3 = c4 = s.fog_colour;
    return {rgba(c1, alpha), rgba(c2, alpha), rgba(c3, alpha), rgba(c4, alpha)};
}

TexSource sprite_tex(const SpriteRef& r) { return TexSource{TexSource::Kind::sprite, r.index, r.frame, st().fog}; }

// A frame's source rectangle clipped to the image; the destination offsets move with it.
struct Clip {
    double l, t, w, h, dx, dy;
    bool empty() const { return !(w > 0) || !(h > 0); }
};
// dx and dy tell how far the visible part starts inside the requested one, in unscaled units.
// Asking for 10 texels from -2 in an image 6 wide gives l = 0, w = 6 and dx = 2, so the visible
// texels stay where the full request would have put them. A rectangle wholly outside gets a width
// or height of zero or less, which empty() catches.
Clip clip_source(double left, double top, double w, double h, int iw, int ih) {
    double l = std::max(left, 0.0), t = std::max(top, 0.0);
    double r = std::min(left + w, static_cast<double>(iw)), b = std::min(top + h, static_cast<double>(ih));
    return {l, t, r - l, b - t, l - left, t - top};
}

void part_impl(DrawKind kind, int spr, double frame, double left, double top, double w, double h, double x, double y,
               double xs, double ys, double rot, const std::array<int, 4>& cols, double alpha) {
    // (x, y) is where the requested left-top corner goes, and scaling and turning happen around
    // that point; the sprite's origin plays no part. In the call, x2 and y2 carry the source
    // corner. A part that lies wholly outside the frame is still sent, with no triangles.
    SpriteRef r = sprite_ref(spr, frame);
    if (!r) return;
    DrawCall call = sprite_call(kind, r, x, y);
    call.x2 = left, call.y2 = top, call.w = w, call.h = h;
    call.xscale = xs, call.yscale = ys, call.rotation = rot, call.colour = cols[0], call.alpha = alpha;
    Emit e;
    Clip c = clip_source(left, top, w, h, r.spr->frame_w(r.frame), r.spr->frame_h(r.frame));
    if (e.on() && !c.empty()) {
        Place pl(x, y, xs, ys, rot);
        textured_quad(e, {pl(c.dx, c.dy), pl(c.dx + c.w, c.dy), pl(c.dx + c.w, c.dy + c.h), pl(c.dx, c.dy + c.h)}, c.l, c.t,
                      c.w, c.h, corner_colours(cols[0], cols[1], cols[2], cols[3], alpha));
    }
    e.send(call, sprite_tex(r));
}

void stretched_impl(int spr, double frame, double x, double y, double w, double h, int colour, double alpha) {
    // (x, y) is the top-left corner of the result, without regard to the sprite's origin. The
    // scales stored in the call are derived from the frame's size: a frame 32 wide drawn 64 wide
    // records 2.
    SpriteRef r = sprite_ref(spr, frame);
    if (!r) return;
    DrawCall call = sprite_call(DrawKind::sprite_stretched, r, x, y);
    call.w = w, call.h = h, call.colour = colour, call.alpha = alpha;
    const int iw = r.spr->frame_w(r.frame), ih = r.spr->frame_h(r.frame);
    if (iw > 0 && ih > 0) {
        call.xscale = w / iw;
        call.yscale = h / ih;
    }
    Emit e;
    if (e.on())
        textured_quad(e, {{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}}, 0, 0, iw, ih,
                      corner_colours(colour, colour, colour, colour, alpha));
    e.send(call, sprite_tex(r));
}

// The rectangle of the current target in draw coordinates.
void target_area(double& x0, double& y0, double& x1, double& y1) {
    // The inverse of what xform() does for each kind of target. A surface of 512 pixels with a
    // draw scale of 2 spans 256 draw units.
    State& s = st();
    int t = cur_target();
    if (t != kScreen) {
        const SurfaceSlot& sl = s.surfaces[t];
        x0 = 0, y0 = 0, x1 = sl.w / sl.sx, y1 = sl.h / sl.sy;
    } else if (s.gui) {
        x0 = 0, y0 = 0, x1 = s.gui_w, y1 = s.gui_h;
    } else {
        x0 = s.view.x, y0 = s.view.y, x1 = s.view.x + s.view.w, y1 = s.view.y + s.view.h;
    }
}

// Returns null for an id out of range and for a surface that was freed or lost with its renderer.
// The pointer goes into a vector, so it must not be kept across surface_create(), which may move
// the slots.
const SurfaceSlot* surface_slot(int surf) {
    State& s = st();
    if (surf < 0 || surf >= static_cast<int>(s.surfaces.size()) || !s.surfaces[surf].live) return nullptr;
    return &s.surfaces[surf];
}

void surface_impl(int surf, double left, double top, double w, double h, double x, double y, double xs, double ys,
                  double rot, int colour, double alpha) {
    // Unlike sprites, surfaces ignore fog: the colour is used as given and the texture source
    // carries no fog flag. Turning and scaling are around the (x, y) of the requested corner, as
    // in part_impl().
    State& s = st();
    const SurfaceSlot* sl = surface_slot(surf);
    if (!sl || !s.r) return;
    DrawCall call = base(DrawKind::surface);
    call.surface = surf;
    call.x = x, call.y = y, call.x2 = left, call.y2 = top, call.w = w, call.h = h;
    call.xscale = xs, call.yscale = ys, call.rotation = rot, call.colour = colour, call.alpha = alpha;
    Emit e;
    Clip c = clip_source(left, top, w, h, sl->w, sl->h);
    if (e.on() && !c.empty()) {
        Place pl(x, y, xs, ys, rot);
        Rgba col = rgba(colour, alpha);
        textured_quad(e, {pl(c.dx, c.dy), pl(c.dx + c.w, c.dy), pl(c.dx + c.w, c.dy + c.h), pl(c.dx, c.dy + c.h)}, c.l, c.t,
                      c.w, c.h, {col, col, col, col});
    }
    e.send(call, TexSource{TexSource::Kind::surface, surf, 0, false});
}

// ---- shapes -----------------------------------------------------------------------------

void line_geo(Emit& e, double x1, double y1, double x2, double y2, double w, Rgba c1, Rgba c2) {
    double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    double hw = std::abs(w) / 2;
    // A line with no length has no direction to take a normal from, so it becomes an upright
    // square with the line's width as its side.
    if (len < 1e-9) {
        e.quad(P{x1 - hw, y1 - hw, 0, 0, c1}, P{x1 + hw, y1 - hw, 0, 0, c1}, P{x1 + hw, y1 + hw, 0, 0, c1},
               P{x1 - hw, y1 + hw, 0, 0, c1});
        return;
    }
    // The normal, already scaled to half the width. For a line from (0, 0) to (10, 0) of width 2
    // it is (0, 1), so the quad runs from y = -1 to y = 1. The ends are cut square, with no cap
    // beyond the two points.
    double nx = -dy / len * hw, ny = dx / len * hw;
    e.quad(P{x1 + nx, y1 + ny, 0, 0, c1}, P{x2 + nx, y2 + ny, 0, 0, c2}, P{x2 - nx, y2 - ny, 0, 0, c2},
           P{x1 - nx, y1 - ny, 0, 0, c1});
}

void line_impl(double x1, double y1, double x2, double y2, double w, bool hair, int c1, int c2) {
    // For a hairline the call records width 1, while the geometry uses one pixel in draw units.
    State& s = st();
    if (!s.r) return;
    DrawCall call = base(DrawKind::line);
    call.x = x1, call.y = y1, call.x2 = x2, call.y2 = y2, call.w = hair ? 1 : w, call.colour = c1;
    Emit e;
    if (e.on()) line_geo(e, x1, y1, x2, y2, hair ? hairline() : w, rgba(c1, s.alpha), rgba(c2, s.alpha));
    e.send(call, {});
}

// Bilinear colour over a box: c[0] top-left, c[1] top-right, c[2] bottom-right, c[3] bottom-left.
struct BoxColour {
    double x0, y0, w, h;
    std::array<Rgba, 4> c;
    Rgba at(double x, double y) const {
        // One colour throughout (most text and boxes): every mix of it is itself.
        if (c[0] == c[1] && c[1] == c[2] && c[2] == c[3]) return c[0];
        // A box with no width or height takes the left or top colours instead of dividing by zero.
        double u = w != 0 ? std::clamp((x - x0) / w, 0.0, 1.0) : 0, v = h != 0 ? std::clamp((y - y0) / h, 0.0, 1.0) : 0;
        // Mixes along the top and bottom edges first, then between those two results.
        return lerp(lerp(c[0], c[1], u), lerp(c[3], c[2], u), v);
    }
};

// Takes its corner colours from the position inside bc, which may be larger than the rectangle
// itself. That lets the thin strips of an outline show the same gradient as the filled box would.
void fill_rect(Emit& e, double x1, double y1, double x2, double y2, const BoxColour& bc) {
    e.quad(P{x1, y1, 0, 0, bc.at(x1, y1)}, P{x2, y1, 0, 0, bc.at(x2, y1)}, P{x2, y2, 0, 0, bc.at(x2, y2)},
           P{x1, y2, 0, 0, bc.at(x1, y2)});
}

void rect_impl(double x1, double y1, double x2, double y2, const std::array<int, 4>& cols, bool outline) {
    State& s = st();
    if (!s.r) return;
    DrawCall call = base(DrawKind::rectangle);
    // The call keeps the corners in the order they were given. They are put in order only for the
    // geometry below, and the colours are not swapped with them: cols[0] is the top-left of the
    // ordered box.
    call.x = x1, call.y = y1, call.x2 = x2, call.y2 = y2, call.outline = outline, call.colour = cols[0];
    Emit e;
    if (e.on()) {
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
        BoxColour bc{x1, y1, x2 - x1, y2 - y1,
                     {rgba(cols[0], s.alpha), rgba(cols[1], s.alpha), rgba(cols[2], s.alpha), rgba(cols[3], s.alpha)}};
        if (!outline) {
            fill_rect(e, x1, y1, x2, y2, bc);
        } else {
            // The border lies inside the box and is at most half its smaller side, so opposite
            // strips do not cross. The minimum of 0.001 keeps the thickness above zero for a box
            // that is flat.
            double t = std::min({hairline(), (x2 - x1) / 2, (y2 - y1) / 2});
            t = std::max(t, 1e-3);
            fill_rect(e, x1, y1, x2, y1 + t, bc);
            fill_rect(e, x1, y2 - t, x2, y2, bc);
            // The side strips run only between the top and bottom ones. If they reached into the
            // corners, a translucent outline would be drawn twice there and look darker.
            fill_rect(e, x1, y1 + t, x1 + t, y2 - t, bc);
            fill_rect(e, x2 - t, y1 + t, x2, y2 - t, bc);
        }
    }
    e.send(call, {});
}

// A closed outline as a chain of hairlines.
void outline_geo(Emit& e, const std::vector<std::pair<double, double>>& pts, const std::vector<Rgba>& cols) {
    // cols needs one entry per point, because each segment blends from its first point's colour to
    // its second's. The index wraps, so the last point joins the first.
    double t = hairline();
    for (std::size_t i = 0; i < pts.size(); ++i) {
        std::size_t j = (i + 1) % pts.size();
        line_geo(e, pts[i].first, pts[i].second, pts[j].first, pts[j].second, t, cols[i], cols[j]);
    }
}

// The segment count of an ellipse drawn now: big ones get more, so an edge is never longer
// than about 4 px.
int ellipse_segments(double rx, double ry) {
    // One segment for every 4 pixels of a circle with the larger radius. At 40 pixels that is
    // 62.8, so 63 segments; at 10 pixels it is 16, which the default precision raises to 24. The
    // count stops at 128. The clamp needs a precision of no more than 128, and
    // draw_set_circle_precision() sees to that.
    Xform xf = xform();
    double r_px = std::max(std::abs(rx) * xf.sx, std::abs(ry) * xf.sy);
    return std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi * r_px / 4)), st().circle_prec, 128);
}

// True when the n-gon of an ellipse holds every corner of the current target (the n-gon
// holds the ellipse shrunk to cos(pi / n), so the corners are tested against that).
bool covers_target(double cx, double cy, double rx, double ry, int n) {
    // A radius of zero covers nothing and would be divided by below.
    if (!(std::abs(rx) > 0) || !(std::abs(ry) > 0)) return false;
    double x0, y0, x1, y1;
    target_area(x0, y0, x1, y1);
    // Dividing by the radii turns the ellipse into a unit circle, where the middle of an n-gon's
    // edge lies cos(pi / n) from the centre: about 0.991 for 24 segments. Both shapes are convex,
    // so if the four corners are inside, the whole target is. The factor just under 1 leaves room
    // for rounding.
    const double inner = std::cos(std::numbers::pi / n) * (1 - 1e-9);
    for (double x : {x0, x1})
        for (double y : {y0, y1})
            if (std::hypot((x - cx) / rx, (y - cy) / ry) > inner) return false;
    return true;
}

void ellipse_impl(DrawKind kind, double cx, double cy, double rx, double ry, int centre, int edge, bool outline) {
    State& s = st();
    if (!s.r) return;
    DrawCall call = base(kind);
    call.x = cx, call.y = cy, call.w = rx, call.h = ry, call.outline = outline, call.colour = centre;
    // An ellipse records its bounding box in the call, while a circle keeps its centre in x and y.
    if (kind == DrawKind::ellipse) call.x = cx - rx, call.y = cy - ry, call.x2 = cx + rx, call.y2 = cy + ry;
    Emit e;
    if (e.on()) {
        const int n = ellipse_segments(rx, ry);
        Rgba cc = rgba(centre, s.alpha), ce = rgba(edge, s.alpha);
        // The first point lies at angle 0, to the right of the centre, and the same points serve
        // the outline and the fan.
        std::vector<std::pair<double, double>> rim(n);
        for (int i = 0; i < n; ++i) {
            double a = 2 * std::numbers::pi * i / n;
            rim[i] = {cx + rx * std::cos(a), cy + ry * std::sin(a)};
        }
        if (outline) {
            outline_geo(e, rim, std::vector<Rgba>(n, ce));
        } else if (cc == ce && covers_target(cx, cy, rx, ry, n)) {
            // Nothing of the target lies outside: its rectangle covers the same pixels.
            double x0, y0, x1, y1;
            target_area(x0, y0, x1, y1);
            fill_rect(e, x0, y0, x1, y1, BoxColour{0, 0, 0, 0, {cc, cc, cc, cc}});
        } else {
            // A fan around the centre, with the edge colour on the rim. Neighbouring triangles
            // share both a rim point and the centre, so they leave no gap.
            for (int i = 0; i < n; ++i) {
                auto [ax, ay] = rim[i];
                auto [bx, by] = rim[(i + 1) % n];
                e.tri(P{cx, cy, 0, 0, cc}, P{ax, ay, 0, 0, ce}, P{bx, by, 0, 0, ce});
            }
        }
    }
    e.send(call, {});
}

void triangle_impl(double x1, double y1, double x2, double y2, double x3, double y3, int c1, int c2, int c3, bool outline) {
    State& s = st();
    if (!s.r) return;
    DrawCall call = base(DrawKind::triangle);
    // The third corner travels in the call's w and h fields.
    call.x = x1, call.y = y1, call.x2 = x2, call.y2 = y2, call.w = x3, call.h = y3, call.outline = outline, call.colour = c1;
    Emit e;
    if (e.on()) {
        Rgba a = rgba(c1, s.alpha), b = rgba(c2, s.alpha), c = rgba(c3, s.alpha);
        if (outline)
            outline_geo(e, {{x1, y1}, {x2, y2}, {x3, y3}}, {a, b, c});
        else
            e.tri(P{x1, y1, 0, 0, a}, P{x2, y2, 0, 0, b}, P{x3, y3, 0, 0, c});
    }
    e.send(call, {});
}

// ---- text -------------------------------------------------------------------------------

void text_impl(double x, double y, std::string_view s, double sep, double w, double xs, double ys, double angle,
               const std::array<int, 4>& cols, double alpha) {
    // Draws text in four steps: lay it out in the font's own units, choose which size of the face
    // to take the glyphs from, place a quad for each glyph, and send the quads in as few calls as
    // their textures allow. The four colours span the whole block of text, not each glyph. No
    // renderer or an unknown font means nothing is drawn or recorded.
    State& S = st();
    if (!S.r || !font_exists(S.font)) return;
    DrawCall call = base(DrawKind::text);
    if (S.r->wants_call_texts()) call.text = std::string(s);
    call.x = x, call.y = y, call.value = sep, call.w = w;
    call.xscale = xs, call.yscale = ys, call.rotation = angle, call.colour = cols[0], call.alpha = alpha;
    // A renderer that takes no geometry still gets one call to record, and the layout work is
    // skipped.
    if (!S.r->wants_geometry()) {
        Emit e;
        e.send(call, {});
        return;
    }
    const TextLayout& lay = font_layout(S.font, s, sep, w);
    const int spr = font_sprite(S.font);
    // Alignment moves the block around (x, y) before scaling and turning, so the anchor point
    // stays fixed when the text is turned. This left edge is for the colour gradient; glyphs take
    // theirs from their own line below.
    double box_x = S.halign == HAlign::left ? 0 : S.halign == HAlign::centre ? -lay.width / 2 : -lay.width;
    double box_y = S.valign == VAlign::top ? 0 : S.valign == VAlign::middle ? -lay.height / 2 : -lay.height;
    BoxColour bc{box_x, box_y, lay.width, lay.height, corner_colours(cols[0], cols[1], cols[2], cols[3], alpha)};
    Place pl(x, y, xs, ys, angle);
    const Sprite* sp = spr >= 0 ? sprites().peek(spr) : nullptr;
    if (spr >= 0 && !sp) return;

    // A TrueType text shown well below its font's size takes its glyphs from the same face
    // rasterised near the size it is seen at (at most a fifth of a step smaller, so it is only
    // ever slightly enlarged), placed where the font's own layout puts them: thin strokes
    // survive, and the text measures and stands exactly as measured.
    int shown_font = S.font;
    double texel = 1;   // layout units per texel of the shown font's glyphs
    if (spr < 0) {
        const Xform xf = xform();
        // k is the number of output pixels per layout unit along the axis that shrinks most.
        const double k = std::min(std::fabs(xs) * xf.sx, std::fabs(ys) * xf.sy);
        const int px = font_pixel_size(S.font);
        if (k > 0 && k < 0.84 && px > 0) {
            // Sizes go down in quarter steps of a halving, so text that shrinks smoothly asks for
            // only a few sizes. The first step is 2^(-1/4), about 0.84, hence the limit above. For
            // k = 0.6 and a 40-pixel font, -4 × log2(k) is 2.95, so 3 steps: 40 × 0.595 gives 23
            // pixels, and each of its texels then spans 40 / 23 = 1.74 layout units.
            const double steps = std::ceil(-4 * std::log2(k));
            const int small = static_cast<int>(std::floor(px * std::exp2(-steps / 4)));
            shown_font = font_at_pixels(S.font, std::max(small, 4));
            const int shown_px = font_pixel_size(shown_font);
            if (shown_px > 0) texel = static_cast<double>(px) / shown_px;
        }
    }

    Emit e;
    int frame = -1;
    // Sends the quads gathered so far as one numbered part of the text. It must run before `frame`
    // changes, because the texture is chosen from it.
    auto send_part = [&] {
        if (frame < 0 && spr >= 0) return;
        TexSource tex = spr >= 0 ? TexSource{TexSource::Kind::sprite, spr, frame, S.fog}
                                 : TexSource{TexSource::Kind::font, shown_font, 0, false};
        e.send(call, tex);
        ++call.part;
    };
    for (const PlacedGlyph& pg : lay.glyphs) {
        // The layout holds glyphs of the font it was made with; for a smaller size the same
        // character is looked up again. Its position still comes from the layout.
        const Glyph* shown = shown_font == S.font ? pg.g : font_glyph(shown_font, pg.c);
        if (!shown) continue;
        const Glyph& g = *shown;
        // Glyphs without a picture, such as a space, add no quad; their advance is already in the
        // layout.
        if (!(g.sw > 0)) continue;
        // In a sprite font the glyphs can lie on different frames, and one call can use only one.
        // Runs on the same frame go out together, so text that alternates between two frames costs
        // a call for each change.
        if (spr >= 0 && g.frame != frame) {
            if (frame >= 0) send_part();
            frame = g.frame;
        }
        // Each line is aligned by its own width. In a centred block 100 wide, a line of 60 starts
        // at -30 while the block starts at -50.
        double line_x = S.halign == HAlign::left ? 0
                        : S.halign == HAlign::centre ? -lay.line_width[pg.line] / 2
                                                     : -lay.line_width[pg.line];
        // Offsets and sizes of a smaller glyph are scaled back to layout units, while its source
        // rectangle below stays in its own texels.
        const double gw = g.sw * texel, gh = g.sh * texel;
        double gx = line_x + pg.x + g.dx * texel, gy = box_y + pg.y + g.dy * texel;
        std::array<Rgba, 4> c{bc.at(gx, gy), bc.at(gx + gw, gy), bc.at(gx + gw, gy + gh), bc.at(gx, gy + gh)};
        textured_quad(e, {pl(gx, gy), pl(gx + gw, gy), pl(gx + gw, gy + gh), pl(gx, gy + gh)}, g.sx, g.sy, g.sw, g.sh,
                      c);
    }
    // A TrueType text is sent even when no glyph was visible; a sprite font that showed nothing
    // sends no call, as it has no frame to name.
    if (spr < 0 || frame >= 0) send_part();
}

std::array<int, 4> same4(int c) { return {c, c, c, c}; }

}  // namespace

// ---- renderer and frame -----------------------------------------------------------------

void set_renderer(Renderer* r) {
    // The renderer being replaced must still be alive here, because its surfaces are freed through
    // it. Before a renderer is destroyed, set another one or nullptr. Giving the same one again
    // changes nothing and keeps its surfaces.
    State& s = st();
    if (r == s.r) return;
    // Surfaces live in a backend; a new backend starts without them (they read as lost).
    if (s.r)
        for (std::size_t i = 0; i < s.surfaces.size(); ++i)
            if (s.surfaces[i].live) s.r->free_surface(static_cast<int>(i));
    // Slots are marked dead but not removed, so ids held from the old renderer do not match
    // surfaces made later.
    for (auto& sl : s.surfaces) sl.live = false;
    s.targets.clear();
    s.prim_open = false;
    still::forget();
    s.r = r;
    if (r) {
        // The new renderer has not seen earlier calls, so the target and the blend mode in force
        // are passed to it.
        r->set_target(kScreen);
        r->set_blend(s.blend);
    }
}

Renderer* current_renderer() { return st().r; }

void draw_frame_begin() {
    // Undoes what the last frame may have left behind, such as a target that was not reset or a
    // primitive that was not ended. This happens even without a renderer, so the state is the same
    // with or without one.
    State& s = st();
    s.targets.clear();
    s.prim_open = false;
    s.gui = false;
    s.blend = BlendMode::normal;
    if (!s.r) return;
    s.r->begin_frame();
    s.r->set_target(kScreen);
    s.r->set_blend(s.blend);
    still::frame_begin();
}

void draw_frame_end() {
    State& s = st();
    // Held draws have to reach the screen before the frame ends. If a surface is still the target
    // there is nothing to settle, because surface_set_target() did so on the way in.
    if (s.r && cur_target() == kScreen) still::settle(*s.r, s.blend);
    s.targets.clear();
    if (s.r) {
        s.r->set_target(kScreen);
        s.r->end_frame();
    }
    // Comes after end_frame(), when this frame's draws are done with the sprite frames.
    sprites().release_read_frames();
}

// ---- views ------------------------------------------------------------------------------

void view_set(double x, double y, double w, double h) {
    // A bad view is ignored and the previous one stays. Written as !(w > 0), the test also turns
    // NaN away, so xform() does not divide by it.
    if (!(w > 0) || !(h > 0) || !std::isfinite(x) || !std::isfinite(y)) return;
    st().view = {x, y, w, h};
}
ViewRect view_get() { return st().view; }
void gui_set_size(double w, double h) {
    if (!(w > 0) || !(h > 0)) return;
    st().gui_w = w;
    st().gui_h = h;
}
double gui_get_width() { return st().gui_w; }
double gui_get_height() { return st().gui_h; }
void draw_begin_world() { st().gui = false; }
// Only draws made after the switch are affected, since each Emit reads the flag when it is made.
// While a surface is the target, its own scale applies whichever mode is set.
void draw_begin_gui() { st().gui = true; }
bool draw_in_gui() { return st().gui; }

// ---- state ------------------------------------------------------------------------------

void draw_set_colour(int colour) { st().colour = colour & 0xFFFFFF; }
int draw_get_colour() { return st().colour; }
void draw_set_alpha(double alpha) { st().alpha = clamp01(alpha); }
double draw_get_alpha() { return st().alpha; }
void draw_set_font(int font) { st().font = font; }
int draw_get_font() { return st().font; }
void draw_set_halign(HAlign h) { st().halign = h; }
HAlign draw_get_halign() { return st().halign; }
void draw_set_valign(VAlign v) { st().valign = v; }
VAlign draw_get_valign() { return st().valign; }
void draw_set_fog(bool on, int colour) {
    st().fog = on;
    st().fog_colour = colour & 0xFFFFFF;
}
bool draw_get_fog() { return st().fog; }
void gpu_set_blendmode(BlendMode mode) {
    State& s = st();
    s.blend = mode;
    // The mode also travels in each DrawCall and goes to the still layer with every held draw, so
    // State and renderer must not drift apart: change it only through this function.
    if (s.r) s.r->set_blend(mode);
}
BlendMode gpu_get_blendmode() { return st().blend; }
// The lower limit of every circle's segment count; large circles still get more from
// ellipse_segments().
void draw_set_circle_precision(int segments) { st().circle_prec = std::clamp(segments, 4, 64); }

// ---- sprites ----------------------------------------------------------------------------

int sprite_find(std::string_view name) { return sprites().find(name); }
bool sprite_exists(int spr) { return sprites().peek(spr) != nullptr; }
int sprite_get_number(int spr) {
    const Sprite* s = sprites().peek(spr);
    return s ? s->frame_count() : 0;
}
int sprite_get_width(int spr) {
    const Sprite* s = sprites().peek(spr);
    return s ? s->info.width : 0;
}
int sprite_get_height(int spr) {
    const Sprite* s = sprites().peek(spr);
    return s ? s->info.height : 0;
}
double sprite_get_xoffset(int spr) {
    const Sprite* s = sprites().peek(spr);
    return s ? s->info.xorigin : 0;
}
double sprite_get_yoffset(int spr) {
    const Sprite* s = sprites().peek(spr);
    return s ? s->info.yorigin : 0;
}
void sprite_delete(int spr) {
    State& s = st();
    if (s.r && cur_target() == kScreen) still::settle(*s.r, s.blend);   // held draws may show it
    sprites().remove(spr);
}

void sprite_prefetch(int spr, int frame) {
    // Starts painting frames before they are needed. A negative frame number asks for all of them.
    // Here a number past the end is not wrapped as it is when drawing: frame 9 of a sprite whose
    // last is 3 runs the loop zero times.
    const Sprite* s = sprites().peek(spr);
    if (!s) return;
    const int last = s->frame_count() - 1;
    for (int f = std::max(frame, 0); f <= (frame < 0 ? last : std::min(frame, last)); ++f)
        if (!st().r || !st().r->holds_sprite_frame(spr, f)) sprites().paint_ahead(spr, f);
}

void sprite_flush(int spr) { sprites().let_go(spr); }

void sprite_flush_all() {
    for (int i = 0; i < sprites().size(); ++i) sprites().let_go(i);
}

void draw_sprite(int spr, double frame, double x, double y) {
    draw_sprite_ext(spr, frame, x, y, 1, 1, 0, c_white, st().alpha);
}

namespace {
// A switch for the whole program, set by draw_ink_only(). When off, sprites are drawn as whole
// quads, transparent margins included.
bool g_ink_only = true;
}  // namespace

// Where a transparent texel changes nothing (the rasteriser shades every pixel a quad covers,
// seen or not) and the renderer shows the same texels on a quad cut short.
bool ink_trims() {
    const BlendMode m = st().blend;
    return g_ink_only && st().r && st().r->samples_by_position() &&
           (m == BlendMode::normal || m == BlendMode::add || m == BlendMode::subtract);
}

// The ink box where ink_trims.
InkBox ink_drawn(int spr, int frame) {
    const Sprite* s = sprites().peek(spr);
    if (!s) return {};
    // The whole frame is the answer when trimming is off, and also when the ink box is empty or
    // reaches outside the frame. A fully transparent frame therefore still gets its quad.
    const InkBox whole{0, 0, s->frame_w(frame), s->frame_h(frame)};
    if (!ink_trims()) return whole;
    const InkBox b = sprites().ink_box(spr, frame);
    if (b.x0 < 0 || b.y0 < 0 || b.x1 > whole.x1 || b.y1 > whole.y1 || b.x1 <= b.x0 || b.y1 <= b.y0) return whole;
    return b;
}

void draw_ink_only(bool on) { g_ink_only = on; }

namespace {

// Keeps its memory between draws so that ring sprites do not allocate each time. Its contents last
// only until the next ring is drawn.
std::vector<std::array<P, 2>>& band_scratch() {
    static std::vector<std::array<P, 2>> at;
    return at;
}

// A band's quads each cost the rasteriser a setup: drawn small, a ring is drawn whole.
bool worth_a_band(const InkBand& band, double texel_area) {
    constexpr double kPixelsAQuad = 64;
    const Xform xf = xform();
    // Compares the pixels saved at the drawn size with 64 for each quad. A band of 32 rays has to
    // save 2048 texels at one pixel a texel, but 8192 at half size, where a texel covers a quarter
    // of a pixel. The absolute value is there for mirrored sprites.
    return !band.rays.empty() && band.saves * std::abs(texel_area * xf.sx * xf.sy) >= kPixelsAQuad * band.rays.size();
}

// The call and quad of draw_sprite_ext (or, for a ring, the quads of its band).
DrawCall sprite_ext_quad(Emit& e, const SpriteRef& r, double x, double y, double xscale, double yscale, double rot,
                         int colour, double alpha) {
    DrawCall call = sprite_call(DrawKind::sprite, r, x, y);
    call.xscale = xscale, call.yscale = yscale, call.rotation = rot, call.colour = colour, call.alpha = alpha;
    if (e.on()) {
        // Subtracting the origin puts it at (x, y) and makes it the point that scaling and turning
        // happen around.
        const double ox = r.spr->info.xorigin, oy = r.spr->info.yorigin;
        const Place pl(x, y, xscale, yscale, rot);
        const std::array<Rgba, 4> cols = corner_colours(colour, colour, colour, colour, alpha);
        if (const InkBand* band = ink_trims() ? &sprites().ink_band(r.index, r.frame) : nullptr;
            band && worth_a_band(*band, xscale * yscale)) {
            // Each ray's two points placed once, so neighbouring quads meet on the same edge.
            std::vector<std::array<P, 2>>& at = band_scratch();
            at.clear();
            for (const InkRay& ray : band->rays) {
                // The ray's points are frame texels, used both as positions and as texture
                // coordinates, so each texel lands where the whole quad would have put it.
                const auto [ix, iy] = pl(ray.ix - ox, ray.iy - oy);
                const auto [qx, qy] = pl(ray.ox - ox, ray.oy - oy);
                at.push_back({P{ix, iy, ray.ix, ray.iy, cols[0]}, P{qx, qy, ray.ox, ray.oy, cols[0]}});
            }
            for (std::size_t k = 0; k < at.size(); ++k) {
                const auto& [inner, outer] = at[k];
                // Wraps from the last ray to the first, which closes the ring.
                const auto& [next_inner, next_outer] = at[(k + 1) % at.size()];
                e.quad(inner, next_inner, next_outer, outer);
            }
        } else {
            // Trimming moves the quad's corners and its source rectangle together, so the picture
            // does not shift.
            const InkBox b = ink_drawn(r.index, r.frame);
            const double x0 = b.x0, y0 = b.y0, x1 = b.x1, y1 = b.y1;
            textured_quad(e, {pl(x0 - ox, y0 - oy), pl(x1 - ox, y0 - oy), pl(x1 - ox, y1 - oy), pl(x0 - ox, y1 - oy)}, x0,
                          y0, x1 - x0, y1 - y0, cols);
        }
    }
    return call;
}

// The target pixels whose centres fall inside the frame's rectangle `in` (its pixels) as
// placed: the largest upright box inside the turned rectangle, in whole pixels; empty when
// there is none.
PixelBox pixels_within(const SpriteRef& r, const InkBox& in, const Place& pl) {
    const Xform xf = xform();
    const double ox = r.spr->info.xorigin, oy = r.spr->info.yorigin;
    std::array<std::pair<double, double>, 4> q = {pl(in.x0 - ox, in.y0 - oy), pl(in.x1 - ox, in.y0 - oy),
                                                  pl(in.x1 - ox, in.y1 - oy), pl(in.x0 - ox, in.y1 - oy)};
    std::array<double, 4> xs{}, ys{};
    for (std::size_t k = 0; k < 4; ++k) {
        q[k] = {(q[k].first - xf.ox) * xf.sx, (q[k].second - xf.oy) * xf.sy};
        xs[k] = q[k].first, ys[k] = q[k].second;
    }
    // Of the four sorted values the middle two bound the inner box. An upright quad from 10.3 to
    // 50.6 has 10.3, 10.3, 50.6, 50.6, which gives 11 to 50, so partly covered pixels stay out. A
    // square turned by 45 degrees has equal middle values and gives an empty box.
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    auto in_px = [](double v, bool up) { return static_cast<int>(up ? std::ceil(v) : std::floor(v)); };
    const PixelBox b{in_px(xs[1], true), in_px(ys[1], true), in_px(xs[2], false), in_px(ys[2], false)};
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return {};
    // Every corner of the box on the inner side of each edge, whichever way the quad turns.
    double turn = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const auto& p = q[k];
        const auto& n = q[(k + 1) % 4];
        for (const auto& [cx, cy] : {std::pair<double, double>{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}}) {
            // The cross product tells which side of the edge the corner is on. The first one sets
            // the expected sign, which depends on whether the placement mirrors the frame, and all
            // sixteen tests must agree. A corner exactly on an edge counts as outside, and the
            // caller then draws the sprite the ordinary way.
            const double c = (n.first - p.first) * (cy - p.second) - (n.second - p.second) * (cx - p.first);
            if (turn == 0) turn = c > 0 ? 1 : -1;
            if (c * turn <= 0) return {};
        }
    }
    return b;
}

}  // namespace

void draw_sprite_ext(int spr, double frame, double x, double y, double xscale, double yscale, double rot, int colour,
                     double alpha) {
    SpriteRef r = sprite_ref(spr, frame);
    if (!r) return;
    Emit e;
    const DrawCall call = sprite_ext_quad(e, r, x, y, xscale, yscale, rot, colour, alpha);
    e.send(call, sprite_tex(r));
}

void draw_sprite_ext_solid(int spr, double frame, double x, double y, double xscale, double yscale, double rot,
                           int colour, const SolidPart& solid) {
    // Draws a sprite with a large area of one opaque texel more cheaply: that area becomes a plain
    // rectangle, and the textured quad is drawn only around it. The alpha is always 1. Whenever
    // the conditions fail or no whole pixel is left inside, the sprite is drawn by
    // draw_sprite_ext() and looks the same, only with more texture work.
    State& s = st();
    SpriteRef r = sprite_ref(spr, frame);
    if (!r) return;
    // Each condition protects the match between the flat colour and the texels: fog or another
    // blend mode would change the result, and a texel that is not opaque would let the background
    // through. Clips are needed to keep the textured quad out of the middle.
    const bool can = s.r && s.r->clips() && s.r->samples_by_position() && s.r->wants_geometry() && !s.fog &&
                     s.blend == BlendMode::normal && solid.texel.a == 255;
    // Filtering reads the texels either side of a pixel's centre: a texel in from the edge is
    // enough, and a second leaves room for the rasteriser's rounding.
    constexpr int kReach = 2;
    const InkBox& sb = solid.box;
    const InkBox in{sb.x0 + kReach, sb.y0 + kReach, sb.x1 - kReach, sb.y1 - kReach};
    PixelBox flat;
    if (can) {
        const PixelBox b = pixels_within(r, in, Place(x, y, xscale, yscale, rot));
        // The flat box is cut to the target's own size in pixels, which for a surface is its
        // slot's size and not the output's.
        Size ts = s.r->output_size();
        if (const int t = cur_target(); t != kScreen) {
            const SurfaceSlot& sl = s.surfaces[static_cast<std::size_t>(t)];
            ts = {sl.w, sl.h};
        }
        flat = {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, ts.w), std::min(b.y1, ts.h)};
    }
    if (flat.x1 <= flat.x0 || flat.y1 <= flat.y0) {
        draw_sprite_ext(spr, frame, x, y, xscale, yscale, rot, colour, 1);
        return;
    }
    {
        Emit e;
        DrawCall call = sprite_ext_quad(e, r, x, y, xscale, yscale, rot, colour, 1);
        // The quad's pixels, around the flat part.
        PixelBox all = flat;
        for (const Vertex& v : e.tris()) {
            all.x0 = std::min(all.x0, static_cast<int>(std::floor(v.x)));
            all.y0 = std::min(all.y0, static_cast<int>(std::floor(v.y)));
            all.x1 = std::max(all.x1, static_cast<int>(std::ceil(v.x)));
            all.y1 = std::max(all.y1, static_cast<int>(std::ceil(v.y)));
        }
        // Top and bottom strips take the full width, left and right only the rows between. With a
        // quad over 0 to 100 and a flat part from 20 to 80, the left strip is x 0 to 20, y 20 to
        // 80. As they do not overlap, soft edges are blended once per pixel.
        const PixelBox around[4] = {{all.x0, all.y0, all.x1, flat.y0},
                                    {all.x0, flat.y1, all.x1, all.y1},
                                    {all.x0, flat.y0, flat.x0, flat.y1},
                                    {flat.x1, flat.y0, all.x1, flat.y1}};
        call.clipped = true;
        for (const PixelBox& b : around) {
            if (b.x1 <= b.x0 || b.y1 <= b.y0) continue;
            call.clip = b;
            // The same triangles serve all the strips, so they are kept in the buffer; only the
            // clip differs.
            e.send(call, sprite_tex(r), true);
        }
    }
    // Made after the block above has ended, because its constructor empties the buffer that the
    // strips were drawn from.
    Emit e;
    DrawCall call = base(DrawKind::rectangle);
    call.x = flat.x0, call.y = flat.y0, call.x2 = flat.x1, call.y2 = flat.y1, call.colour = colour, call.alpha = 1;
    // Clipped to itself, so that it goes out in its turn after the rim.
    call.clipped = true;
    call.clip = flat;
    // The texel times the colour, rounded as the renderer stores it: a product of two 8-bit
    // levels over 255 never falls half way.
    auto times = [](int t, int c) { return static_cast<std::uint8_t>((t * c + 127) / 255); };
    // The added 127 rounds to the nearest level: 128 × 200 gives (25600 + 127) / 255 = 100, for an
    // exact value of 100.39. A texel level of 255 returns the colour unchanged.
    const Rgba c = rgba(colour, 1);
    e.pixel_rect(flat, {times(solid.texel.r, c.r), times(solid.texel.g, c.g), times(solid.texel.b, c.b), 255});
    e.send(call, TexSource{});
}

void draw_sprite_part(int spr, double frame, double left, double top, double w, double h, double x, double y) {
    part_impl(DrawKind::sprite_part, spr, frame, left, top, w, h, x, y, 1, 1, 0, same4(c_white), st().alpha);
}

void draw_sprite_part_ext(int spr, double frame, double left, double top, double w, double h, double x, double y,
                          double xscale, double yscale, int colour, double alpha) {
    part_impl(DrawKind::sprite_part, spr, frame, left, top, w, h, x, y, xscale, yscale, 0, same4(colour), alpha);
}

void draw_sprite_stretched(int spr, double frame, double x, double y, double w, double h) {
    stretched_impl(spr, frame, x, y, w, h, c_white, st().alpha);
}

void draw_sprite_stretched_ext(int spr, double frame, double x, double y, double w, double h, int colour, double alpha) {
    stretched_impl(spr, frame, x, y, w, h, colour, alpha);
}

// The corners go top-left, top-right, bottom-right, bottom-left, and the frame is stretched
// between them without regard to its origin. The quad is split from the first to the third corner,
// so on a shape that is not a parallelogram the picture bends along that line. The call records
// the first and third corners.
void draw_sprite_pos(int spr, double frame, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                     double y4, double alpha) {
    SpriteRef r = sprite_ref(spr, frame);
    if (!r) return;
    DrawCall call = sprite_call(DrawKind::sprite_pos, r, x1, y1);
    call.x2 = x3, call.y2 = y3, call.alpha = alpha, call.colour = c_white;
    Emit e;
    if (e.on()) {
        textured_quad(e, {{{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}}}, 0, 0, r.spr->frame_w(r.frame), r.spr->frame_h(r.frame),
                      corner_colours(c_white, c_white, c_white, c_white, alpha));
    }
    e.send(call, sprite_tex(r));
}

void draw_sprite_general(int spr, double frame, double left, double top, double w, double h, double x, double y,
                         double xscale, double yscale, double rot, int c1, int c2, int c3, int c4, double alpha) {
    part_impl(DrawKind::sprite_general, spr, frame, left, top, w, h, x, y, xscale, yscale, rot, {c1, c2, c3, c4}, alpha);
}

void draw_sprite_tiled(int spr, double frame, double x, double y) {
    draw_sprite_tiled_ext(spr, frame, x, y, 1, 1, c_white, st().alpha);
}

void draw_sprite_tiled_ext(int spr, double frame, double x, double y, double xscale, double yscale, int colour,
                           double alpha) {
    double x0, y0, x1, y1;
    target_area(x0, y0, x1, y1);
    draw_sprite_tiled_area_ext(spr, frame, x, y, xscale, yscale, colour, alpha, x0, y0, x1, y1);
}

// Fills an area with copies of the sprite whose pattern is fixed by (x, y) and not by the area, so
// two adjoining areas join up seamlessly. The copies are walked over the target's bounds, and
// those that miss the area are skipped.
void draw_sprite_tiled_area_ext(int spr, double frame, double x, double y, double xscale, double yscale, int colour,
                                double alpha, double ax0, double ay0, double ax1, double ay1) {
    SpriteRef r = sprite_ref(spr, frame);
    if (!r) return;
    DrawCall call = sprite_call(DrawKind::sprite_tiled, r, x, y);
    call.xscale = xscale, call.yscale = yscale, call.colour = colour, call.alpha = alpha;
    Emit e;
    const Size img{r.spr->frame_w(r.frame), r.spr->frame_h(r.frame)};
    double tw = std::abs(img.w * xscale), th = std::abs(img.h * yscale);
    // Tiles under half a unit are not drawn. That also covers a scale of zero, which would
    // otherwise be divided by below.
    if (e.on() && tw >= 0.5 && th >= 0.5) {
        double x0, y0, x1, y1;
        target_area(x0, y0, x1, y1);
        // The tiles are laid from the target's corner, as over the whole target, and cut at
        // the area's edges with their texels moved along: a pixel inside keeps its texels.
        double sx = x - r.spr->info.xorigin * xscale, sy = y - r.spr->info.yorigin * yscale;
        // Steps back by whole tiles to the last start at or before the target's corner. With sx =
        // 30, tiles 20 wide and x0 = 0: ceil(1.5) = 2, so fx = -10, and the tiles start at -10,
        // 10, 30 and so on.
        double fx = sx - std::ceil((sx - x0) / tw) * tw, fy = sy - std::ceil((sy - y0) / th) * th;
        auto cols = corner_colours(colour, colour, colour, colour, alpha);
        // Each tile covers its frame's ink alone; mirrored tiles (negative scale) swap the
        // source edges.
        const InkBox b = ink_drawn(r.index, r.frame);
        const double ul = xscale < 0 ? b.x1 : b.x0, vt = yscale < 0 ? b.y1 : b.y0;
        const double uw = xscale < 0 ? b.x0 - b.x1 : b.x1 - b.x0, vh = yscale < 0 ? b.y0 - b.y1 : b.y1 - b.y0;
        // The ink's edges within a tile, measured from the tile's left. For a frame 10 wide with
        // ink from 2 to 5 and a scale of -1, they are 5 and 8, while the source starts at 5 with a
        // width of -3, which runs backwards.
        const double l = (xscale < 0 ? img.w - b.x1 : b.x0) * tw / img.w, rt = (xscale < 0 ? img.w - b.x0 : b.x1) * tw / img.w;
        const double t = (yscale < 0 ? img.h - b.y1 : b.y0) * th / img.h, bt = (yscale < 0 ? img.h - b.y0 : b.y1) * th / img.h;
        // Stops at 20000 tiles, counting those outside the area too, which bounds the work when a
        // small tile meets a large target.
        int n = 0;
        for (double ty = fy; ty < y1 && n < 20000; ty += th)
            for (double tx = fx; tx < x1 && n < 20000; tx += tw, ++n) {
                const double il = tx + l, it = ty + t, ir = tx + rt, ib = ty + bt;   // the tile's ink
                if (il >= ax0 && it >= ay0 && ir <= ax1 && ib <= ay1) {
                    textured_quad(e, {{{il, it}, {ir, it}, {ir, ib}, {il, ib}}}, ul, vt, uw, vh, cols);
                    continue;
                }
                const double cl = std::max(il, ax0), ct = std::max(it, ay0), cr = std::min(ir, ax1), cb = std::min(ib, ay1);
                if (!(cr > cl) || !(cb > ct)) continue;
                // Texels per draw unit, negative on a mirrored axis. Cutting 3 units off the left
                // of a tile's ink moves its source by 3 × ku, so what remains does not slide.
                const double ku = uw / (ir - il), kv = vh / (ib - it);
                textured_quad(e, {{{cl, ct}, {cr, ct}, {cr, cb}, {cl, cb}}}, ul + (cl - il) * ku, vt + (ct - it) * kv,
                              (cr - cl) * ku, (cb - ct) * kv, cols);
            }
    }
    e.send(call, sprite_tex(r));
}

int sprite_hue_shift(int spr, double angle_deg) {
    // Uses get() and not peek(), since it reads the pixels of the frames. The result is a new
    // sprite with the same origin and size, which stays in the store until sprite_delete() is
    // called on it; -1 means there was nothing to copy.
    const Sprite* s = sprites().get(spr);
    if (!s || s->frames.empty()) return -1;
    SpriteInfo info = s->info;
    std::vector<Image> frames;
    frames.reserve(s->frames.size());
    for (const Image& f : s->frames) frames.push_back(image_hue_shift(f, angle_deg));
    // The counter makes the name differ from those of earlier copies, even for the same sprite and
    // angle.
    info.name += "#hue" + std::to_string(++st().copies);
    return sprites().add(std::move(info), std::move(frames));
}

Image image_hue_shift(const Image& img, double angle_deg) {
    Image out = img;
    // Brings the angle into 0 up to 360, so -90 becomes 270. An angle that comes to no turn
    // returns the copy untouched, without rounding its colours through the conversion.
    double turn = std::isfinite(angle_deg) ? std::fmod(angle_deg, 360.0) : 0;
    if (turn < 0) turn += 360;
    if (turn == 0) return out;
    for (Rgba& p : out.px) {
        double r = p.r / 255.0, g = p.g / 255.0, b = p.b / 255.0;
        double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
        if (d <= 0) continue;  // greys have no hue
        // The hue in sextants, by which channel is largest. The + 6 keeps hues just below red from
        // going negative. Pure green gives 2; turned by 180 degrees it becomes (120 + 180) / 60 =
        // 5, which from_hsv() returns as magenta. Alpha is left as it was.
        double h = mx == r ? std::fmod((g - b) / d + 6, 6.0) : mx == g ? (b - r) / d + 2 : (r - g) / d + 4;
        h = std::fmod(h * 60 + turn, 360.0) / 60;
        // mx cannot be zero here: a black pixel has d = 0 and was skipped above.
        const Channels c = from_hsv(h, d / mx, mx);
        p.r = static_cast<std::uint8_t>(std::lround(c.r * 255));
        p.g = static_cast<std::uint8_t>(std::lround(c.g * 255));
        p.b = static_cast<std::uint8_t>(std::lround(c.b * 255));
    }
    return out;
}

// ---- text -------------------------------------------------------------------------------

void draw_text(double x, double y, std::string_view s) { draw_text_ext_transformed(x, y, s, -1, -1, 1, 1, 0); }
void draw_text_ext(double x, double y, std::string_view s, double sep, double w) {
    draw_text_ext_transformed(x, y, s, sep, w, 1, 1, 0);
}
void draw_text_transformed(double x, double y, std::string_view s, double xscale, double yscale, double angle) {
    draw_text_ext_transformed(x, y, s, -1, -1, xscale, yscale, angle);
}
void draw_text_ext_transformed(double x, double y, std::string_view s, double sep, double w, double xscale, double yscale,
                               double angle) {
    // The plain text functions use the current colour and alpha; the _colour variants pass their
    // own four colours and alpha to the same helper.
    text_impl(x, y, s, sep, w, xscale, yscale, angle, same4(st().colour), st().alpha);
}
void draw_text_colour(double x, double y, std::string_view s, int c1, int c2, int c3, int c4, double alpha) {
    text_impl(x, y, s, -1, -1, 1, 1, 0, {c1, c2, c3, c4}, alpha);
}
void draw_text_ext_colour(double x, double y, std::string_view s, double sep, double w, int c1, int c2, int c3, int c4,
                          double alpha) {
    text_impl(x, y, s, sep, w, 1, 1, 0, {c1, c2, c3, c4}, alpha);
}
void draw_text_transformed_colour(double x, double y, std::string_view s, double xscale, double yscale, double angle,
                                  int c1, int c2, int c3, int c4, double alpha) {
    text_impl(x, y, s, -1, -1, xscale, yscale, angle, {c1, c2, c3, c4}, alpha);
}
void draw_text_ext_transformed_colour(double x, double y, std::string_view s, double sep, double w, double xscale,
                                      double yscale, double angle, int c1, int c2, int c3, int c4, double alpha) {
    text_impl(x, y, s, sep, w, xscale, yscale, angle, {c1, c2, c3, c4}, alpha);
}

double string_width(std::string_view s) { return string_width_ext(s, -1, -1); }
double string_height(std::string_view s) { return string_height_ext(s, -1, -1); }
// Measures with the layout that text_impl() draws from, so the result matches text drawn with the
// same sep and w at scale 1. It depends on the font set at the time of the call, and needs no
// renderer.
double string_width_ext(std::string_view s, double sep, double w) { return font_layout(st().font, s, sep, w).width; }
double string_height_ext(std::string_view s, double sep, double w) { return font_layout(st().font, s, sep, w).height; }

// ---- shapes -----------------------------------------------------------------------------

void draw_point(double x, double y) {
    State& s = st();
    if (!s.r) return;
    DrawCall call = base(DrawKind::point);
    call.x = x, call.y = y;
    Emit e;
    if (e.on()) {
        // A square of one output pixel that extends right and down from (x, y), not centred on it.
        double t = hairline();
        BoxColour bc{0, 0, 0, 0, {rgba(s.colour, s.alpha), rgba(s.colour, s.alpha), rgba(s.colour, s.alpha), rgba(s.colour, s.alpha)}};
        fill_rect(e, x, y, x + t, y + t, bc);
    }
    e.send(call, {});
}

void draw_line(double x1, double y1, double x2, double y2) { line_impl(x1, y1, x2, y2, 1, true, st().colour, st().colour); }
void draw_line_width(double x1, double y1, double x2, double y2, double w) {
    line_impl(x1, y1, x2, y2, w, false, st().colour, st().colour);
}
void draw_line_colour(double x1, double y1, double x2, double y2, int c1, int c2) { line_impl(x1, y1, x2, y2, 1, true, c1, c2); }
void draw_line_width_colour(double x1, double y1, double x2, double y2, double w, int c1, int c2) {
    line_impl(x1, y1, x2, y2, w, false, c1, c2);
}

void draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
    rect_impl(x1, y1, x2, y2, same4(st().colour), outline);
}
void draw_rectangle_colour(double x1, double y1, double x2, double y2, int c1, int c2, int c3, int c4, bool outline) {
    rect_impl(x1, y1, x2, y2, {c1, c2, c3, c4}, outline);
}

void draw_circle(double x, double y, double r, bool outline) {
    ellipse_impl(DrawKind::circle, x, y, r, r, st().colour, st().colour, outline);
}
void draw_circle_colour(double x, double y, double r, int centre, int edge, bool outline) {
    ellipse_impl(DrawKind::circle, x, y, r, r, centre, edge, outline);
}

void draw_disc_stack(double x, double y, double r, int steps, double alpha_each) {
    // Gives the look of `steps` concentric discs drawn over one another, each at alpha_each, while
    // covering a pixel only once. The area is split into a centre disc and rings, and each gets
    // the alpha that its number of stacked discs would add up to. With four discs at about 0.5,
    // the centre gets 1 - 0.5^4, about 0.94, and the outermost ring 0.5.
    State& s = st();
    if (!s.r || steps < 1 || !(r > 0)) return;
    DrawCall call = base(DrawKind::primitive);
    call.prim = PrimKind::triangle_list;
    call.x = x, call.y = y, call.w = r, call.h = steps;
    Emit e;
    if (e.on()) {
        // Each disc's own outline, as draw_circle makes it.
        auto rim = [&](int k) {
            const double rk = r * k / steps;
            const int n = ellipse_segments(rk, rk);
            std::vector<std::pair<double, double>> v(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                const double a = 2 * std::numbers::pi * i / n;
                v[static_cast<std::size_t>(i)] = {x + rk * std::cos(a), y + rk * std::sin(a)};
            }
            return v;
        };
        // Past the first disc that holds the whole target, nothing further out is seen.
        int outer = steps;
        // The last disc is left out of the search because `outer` already stands for it. Stopping
        // earlier leaves out rings but not their effect: the alpha of the inner ones still counts
        // all the steps.
        for (int k = 1; k < steps; ++k) {
            const double rk = r * k / steps;
            if (covers_target(x, y, rk, rk, ellipse_segments(rk, rk))) {
                outer = k;
                break;
            }
        }
        // Each disc's alpha is kept to 8 bits, as it would be drawn; m discs over a pixel
        // leave 1 - (1 - one)^m of the colour.
        const double one = std::round(clamp01(alpha_each) * 255) / 255;
        auto joined = [&](int m) { return rgba(s.colour, 1 - std::pow(1 - one, m)); };
        std::vector<std::pair<double, double>> in = rim(1);
        const Rgba centre = joined(steps);
        // The innermost disc lies under all the others, so it gets the highest alpha and is drawn
        // as a fan.
        for (std::size_t i = 0; i < in.size(); ++i) {
            const auto [ax, ay] = in[i];
            const auto [bx, by] = in[(i + 1) % in.size()];
            e.tri(P{x, y, 0, 0, centre}, P{ax, ay, 0, 0, centre}, P{bx, by, 0, 0, centre});
        }
        // The band between disc k - 1 and disc k lies under discs k .. steps. Walking both
        // outlines by angle, every edge of each is a triangle's edge once, so neighbouring
        // bands meet without a gap or an overlap.
        for (int k = 2; k <= outer; ++k) {
            const std::vector<std::pair<double, double>> out = rim(k);
            const Rgba c = joined(steps - k + 1);
            const std::size_t ni = in.size(), no = out.size();
            auto pt = [&](const std::pair<double, double>& q) { return P{q.first, q.second, 0, 0, c}; };
            std::size_t i = 0, j = 0;
            while (i < ni || j < no) {
                // Moves along whichever outline has the nearer next point. The test compares the
                // angles (j + 1) / no and (i + 1) / ni, multiplied out to stay in integers. With
                // 24 inner and 48 outer points it takes two outer edges, then one inner edge, and
                // so on. When one outline is used up, the other is finished alone.
                if (j < no && (i >= ni || (j + 1) * ni <= (i + 1) * no)) {
                    e.tri(pt(in[i % ni]), pt(out[j]), pt(out[(j + 1) % no]));
                    ++j;
                } else {
                    e.tri(pt(in[i]), pt(out[j % no]), pt(in[(i + 1) % ni]));
                    ++i;
                }
            }
            in = out;
        }
    }
    e.send(call, {});
}

void draw_ellipse(double x1, double y1, double x2, double y2, bool outline) {
    draw_ellipse_colour(x1, y1, x2, y2, st().colour, st().colour, outline);
}
// The corners may come in any order: the centre is their mean and the radii are absolute values.
void draw_ellipse_colour(double x1, double y1, double x2, double y2, int centre, int edge, bool outline) {
    ellipse_impl(DrawKind::ellipse, (x1 + x2) / 2, (y1 + y2) / 2, std::abs(x2 - x1) / 2, std::abs(y2 - y1) / 2, centre, edge,
                 outline);
}
void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
    int c = st().colour;
    triangle_impl(x1, y1, x2, y2, x3, y3, c, c, c, outline);
}
void draw_triangle_colour(double x1, double y1, double x2, double y2, double x3, double y3, int c1, int c2, int c3,
                          bool outline) {
    triangle_impl(x1, y1, x2, y2, x3, y3, c1, c2, c3, outline);
}

void draw_roundrect(double x1, double y1, double x2, double y2, bool outline) {
    draw_roundrect_ext(x1, y1, x2, y2, 10, 10, outline);
}

void draw_roundrect_ext(double x1, double y1, double x2, double y2, double xrad, double yrad, bool outline) {
    State& s = st();
    if (!s.r) return;
    DrawCall call = base(DrawKind::roundrect);
    call.x = x1, call.y = y1, call.x2 = x2, call.y2 = y2, call.w = xrad, call.h = yrad, call.outline = outline;
    Emit e;
    if (e.on()) {
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
        // Radii stop at half a side, where neighbouring arcs meet; larger ones would make the
        // outline cross itself. In a box 100 × 20, a radius of 50 both ways becomes 50 × 10, so
        // the shape is an ellipse.
        double rx = std::clamp(xrad, 0.0, (x2 - x1) / 2), ry = std::clamp(yrad, 0.0, (y2 - y1) / 2);
        // Corner centres and their arcs, clockwise from the top-right corner.
        const double cx[4] = {x2 - rx, x2 - rx, x1 + rx, x1 + rx}, cy[4] = {y1 + ry, y2 - ry, y2 - ry, y1 + ry};
        const int seg = 6;
        std::vector<std::pair<double, double>> pts;
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i <= seg; ++i) {
                // Each corner turns through 90 degrees in steps of 15, giving seven points. The
                // top-right one runs from -90, straight up with y down, to 0, straight right. The
                // straight sides come from joining the last point of one corner to the first of
                // the next.
                double a = (-90 + 90 * k + 90.0 * i / seg) * std::numbers::pi / 180;
                pts.emplace_back(cx[k] + rx * std::cos(a), cy[k] + ry * std::sin(a));
            }
        Rgba c = rgba(s.colour, s.alpha);
        if (outline) {
            outline_geo(e, pts, std::vector<Rgba>(pts.size(), c));
        } else {
            // The shape is convex, so a fan from its middle fills it without overlap.
            double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
            for (std::size_t i = 0; i < pts.size(); ++i) {
                auto& a = pts[i];
                auto& b = pts[(i + 1) % pts.size()];
                e.tri(P{mx, my, 0, 0, c}, P{a.first, a.second, 0, 0, c}, P{b.first, b.second, 0, 0, c});
            }
        }
    }
    e.send(call, {});
}

void draw_healthbar(double x1, double y1, double x2, double y2, double amount, int backcol, int mincol, int maxcol,
                    BarDir dir, bool showback, bool showborder) {
    State& s = st();
    if (!s.r) return;
    // The amount is a percentage. Values outside 0 to 100 are clamped, and one that is not finite
    // counts as empty.
    double a = std::isfinite(amount) ? std::clamp(amount, 0.0, 100.0) / 100 : 0;
    DrawCall call = base(DrawKind::healthbar);
    // The bar's colour moves from mincol to maxcol as it fills, and the call records the clamped
    // amount.
    call.x = x1, call.y = y1, call.x2 = x2, call.y2 = y2, call.value = a * 100, call.colour = merge_colour(mincol, maxcol, a);
    call.outline = showborder;
    Emit e;
    if (e.on()) {
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
        auto box = [&](int c) {
            Rgba r = rgba(c, s.alpha);
            return BoxColour{0, 0, 0, 0, {r, r, r, r}};
        };
        if (showback) fill_rect(e, x1, y1, x2, y2, box(backcol));
        double fx1 = x1, fy1 = y1, fx2 = x2, fy2 = y2;
        // The end the bar grows from stays fixed and the opposite edge moves. At 25 in a box from
        // x = 0 to 200, left_to_right fills 0 to 50 and right_to_left fills 150 to 200.
        switch (dir) {
            case BarDir::left_to_right: fx2 = x1 + (x2 - x1) * a; break;
            case BarDir::right_to_left: fx1 = x2 - (x2 - x1) * a; break;
            case BarDir::top_to_bottom: fy2 = y1 + (y2 - y1) * a; break;
            case BarDir::bottom_to_top: fy1 = y2 - (y2 - y1) * a; break;
        }
        if (a > 0) fill_rect(e, fx1, fy1, fx2, fy2, box(call.colour));
        if (showborder) {
            // The border is drawn last and inside the box, so it covers the edge of the bar and
            // the background.
            double t = std::min({hairline(), (x2 - x1) / 2, (y2 - y1) / 2});
            BoxColour k = box(c_black);
            fill_rect(e, x1, y1, x2, y1 + t, k);
            fill_rect(e, x1, y2 - t, x2, y2, k);
            fill_rect(e, x1, y1 + t, x1 + t, y2 - t, k);
            fill_rect(e, x2 - t, y1 + t, x2, y2 - t, k);
        }
    }
    e.send(call, {});
}

// ---- primitives -------------------------------------------------------------------------

void draw_primitive_begin(PrimKind kind) {
    // Starting again without draw_primitive_end() throws away the vertices gathered so far.
    // Vertices are collected even without a renderer, and draw_primitive_end() then sends nothing.
    State& s = st();
    s.prim_open = true;
    s.prim_kind = kind;
    s.prim_textured = false;
    s.prim_sprite = -1;
    s.prim.clear();
}

void draw_primitive_begin_texture(PrimKind kind, int spr, double frame) {
    // Has to come first, because it clears the texture fields that are set next.
    draw_primitive_begin(kind);
    State& s = st();
    s.prim_textured = true;
    s.prim_sprite = spr;
    const Sprite* sp = sprites().peek(spr);
    s.prim_frame = sp ? std::max(0, wrap_frame(*sp, frame)) : 0;
}

void draw_vertex(double x, double y) { draw_vertex_texture_colour(x, y, 0, 0, st().colour, st().alpha); }
void draw_vertex_colour(double x, double y, int colour, double alpha) { draw_vertex_texture_colour(x, y, 0, 0, colour, alpha); }
void draw_vertex_texture(double x, double y, double u, double v) {
    draw_vertex_texture_colour(x, y, u, v, st().colour, st().alpha);
}
void draw_vertex_texture_colour(double x, double y, double u, double v, int colour, double alpha) {
    State& s = st();
    // Vertices outside a begin and end pair are ignored.
    if (!s.prim_open || s.prim.size() >= kMaxPrimVertices) return;
    // Fog replaces the vertex colour only on textured primitives; plain ones keep their own.
    const int c = s.fog && s.prim_textured ? s.fog_colour : colour;
    if (c != s.prim_colour || alpha != s.prim_alpha) {
        s.prim_colour = c;
        s.prim_alpha = alpha;
        s.prim_rgba = rgba(c, alpha);
    }
    s.prim.push_back(PrimVert{x, y, u, v, s.prim_rgba});
}

void draw_primitive_end() {
    State& s = st();
    if (!s.prim_open) return;
    // Closed before the early returns below, so a primitive that cannot be drawn does not stay
    // open. Its vertices are cleared by the next begin.
    s.prim_open = false;
    if (!s.r) return;
    const Sprite* sp = nullptr;
    if (s.prim_textured) {
        // Looked up again, since the sprite may have been deleted between begin and end.
        sp = sprites().peek(s.prim_sprite);
        if (!sp || sp->frame_count() == 0) return;  // an unknown texture draws nothing
    }
    DrawCall call = base(DrawKind::primitive);
    call.prim = s.prim_kind;
    call.vertices = static_cast<int>(s.prim.size());
    if (!s.prim.empty()) call.x = s.prim[0].x, call.y = s.prim[0].y;
    TexSource tex;
    double tw = 0, th = 0;
    if (sp) {
        call.sprite = s.prim_sprite;
        if (s.r->wants_call_texts()) call.sprite_name = sp->info.name;
        call.frame = s.prim_frame;
        tex = TexSource{TexSource::Kind::sprite, s.prim_sprite, s.prim_frame, s.fog};
        tw = sp->frame_w(s.prim_frame), th = sp->frame_h(s.prim_frame);
    }
    Emit e;
    if (e.on()) {
        auto p = [&](std::size_t i) {
            const PrimVert& v = s.prim[i];
            // Vertex coordinates run from 0 to 1 across the frame and become texels here: u = 0.5
            // on a frame 64 wide is texel 32. Without a texture tw and th are 0, so the
            // coordinates are too.
            return P{v.x, v.y, static_cast<float>(v.u * tw), static_cast<float>(v.v * th), v.col};
        };
        const std::size_t n = s.prim.size();
        const double t = hairline();
        bool lines = false;
        switch (s.prim_kind) {
            case PrimKind::triangle_list:
                // One or two vertices left over at the end are dropped, as is an odd last vertex
                // in a line list.
                for (std::size_t i = 0; i + 2 < n; i += 3) e.tri(p(i), p(i + 1), p(i + 2));
                break;
            case PrimKind::triangle_strip:
                for (std::size_t i = 2; i < n; ++i) e.tri(p(i - 2), p(i - 1), p(i));
                break;
            case PrimKind::triangle_fan:
                for (std::size_t i = 2; i < n; ++i) e.tri(p(0), p(i - 1), p(i));
                break;
            case PrimKind::line_list:
                lines = true;
                for (std::size_t i = 0; i + 1 < n; i += 2)
                    line_geo(e, s.prim[i].x, s.prim[i].y, s.prim[i + 1].x, s.prim[i + 1].y, t, s.prim[i].col, s.prim[i + 1].col);
                break;
            case PrimKind::line_strip:
                lines = true;
                for (std::size_t i = 1; i < n; ++i)
                    line_geo(e, s.prim[i - 1].x, s.prim[i - 1].y, s.prim[i].x, s.prim[i].y, t, s.prim[i - 1].col, s.prim[i].col);
                break;
            case PrimKind::point_list:
                lines = true;
                for (std::size_t i = 0; i < n; ++i) {
                    const PrimVert& v = s.prim[i];
                    fill_rect(e, v.x, v.y, v.x + t, v.y + t, BoxColour{0, 0, 0, 0, {v.col, v.col, v.col, v.col}});
                }
                break;
        }
        // The line and point geometry carries no texture coordinates, so with the texture left on
        // they would all be tinted by its corner.
        if (lines) tex = {};  // lines and points take the vertex colours only
    }
    e.send(call, tex);
    s.prim.clear();
}

// Draws many quads of one sprite frame in a single call, with the same vertex order and colour
// rules as a textured triangle list but without going through draw_vertex_texture_colour() six
// times a quad.
void draw_sprite_quads(int spr, double frame, std::span<const SpriteQuad> quads) {
    State& s = st();
    const Sprite* sp = sprites().peek(spr);
    if (!s.r || !sp || sp->frame_count() == 0 || quads.empty()) return;
    // Cuts the batch to whole quads: 1,000,000 / 6 allows 166,666 of them, and the rest are not
    // drawn.
    quads = quads.first(std::min(quads.size(), kMaxPrimVertices / 6));
    const int f = std::max(0, wrap_frame(*sp, frame));
    DrawCall call = base(DrawKind::primitive);
    call.prim = PrimKind::triangle_list;
    call.vertices = static_cast<int>(quads.size() * 6);
    call.x = quads[0].x[0], call.y = quads[0].y[0];
    call.sprite = spr;
    if (s.r->wants_call_texts()) call.sprite_name = sp->info.name;
    call.frame = f;
    Emit e;
    if (e.on()) {
        const auto u1 = static_cast<float>(sp->frame_w(f)), v1 = static_cast<float>(sp->frame_h(f));
        const float us[4] = {0, u1, u1, 0}, vs[4] = {0, 0, v1, v1};
        int colour = -1;
        double alpha = -1;
        Rgba col;
        for (const SpriteQuad& q : quads) {
            const int c = s.fog ? s.fog_colour : q.colour;
            // Works the colour out again only when it changes, since neighbouring quads often
            // share it.
            if (c != colour || q.alpha != alpha) colour = c, alpha = q.alpha, col = rgba(c, q.alpha);
            P p[4];
            for (int k = 0; k < 4; ++k) p[k] = P{q.x[k], q.y[k], us[k], vs[k], col};
            e.tri(p[0], p[1], p[2]);
            e.tri(p[0], p[2], p[3]);
        }
    }
    e.send(call, TexSource{TexSource::Kind::sprite, spr, f, s.fog});
}

// ---- surfaces ---------------------------------------------------------------------------

int surface_create(int w, int h) {
    State& s = st();
    if (!s.r || w < 1 || h < 1 || w > kMaxSurfaceSide || h > kMaxSurfaceSide) return -1;
    // Ids are never reused, so a stale id held by game code cannot name a new surface.
    int id = static_cast<int>(s.surfaces.size());
    s.surfaces.push_back({});
    // If the renderer refuses, the slot stays behind as not live, so its id is spent and later ids
    // still match their index in the vector.
    if (!s.r->make_surface(id, w, h)) return -1;
    s.surfaces[id] = {true, w, h};
    return id;
}

bool surface_exists(int surf) { return surface_slot(surf) != nullptr; }

void surface_free(int surf) {
    // The surface is taken off the target stack at every place it occurs, and the renderer is
    // pointed at the new top before the surface goes, so that it is not left drawing into one that
    // no longer exists.
    State& s = st();
    if (!surface_slot(surf)) return;
    bool was_target = cur_target() == surf;
    std::erase(s.targets, surf);
    s.surfaces[surf].live = false;
    if (s.r) {
        if (was_target) s.r->set_target(cur_target());
        s.r->free_surface(surf);
    }
}

int surface_get_width(int surf) {
    const SurfaceSlot* sl = surface_slot(surf);
    return sl ? sl->w : 0;
}
int surface_get_height(int surf) {
    const SurfaceSlot* sl = surface_slot(surf);
    return sl ? sl->h : 0;
}
void surface_set_draw_scale(int surf, double xscale, double yscale) {
    // The scale has to be positive and finite, because xform() multiplies by it and target_area()
    // divides by it. It changes only how later draws into the surface are mapped, not its pixels
    // or its reported size.
    if (!surface_slot(surf) || !(xscale > 0) || !(yscale > 0) || !std::isfinite(xscale) || !std::isfinite(yscale)) return;
    SurfaceSlot& sl = st().surfaces[static_cast<std::size_t>(surf)];
    sl.sx = xscale;
    sl.sy = yscale;
}

bool surface_set_target(int surf) {
    State& s = st();
    // On false the stack is unchanged, so the caller must not call surface_reset_target(): that
    // would remove the target set before. The depth limit of 64 stops a missing reset from growing
    // the stack without end.
    if (!surface_slot(surf) || !s.r || s.targets.size() >= 64) return false;
    // Draws held for the screen go out while it is still the target; after the switch they would
    // no longer belong to it.
    still::settle(*s.r, s.blend);
    s.targets.push_back(surf);
    s.r->set_target(surf);
    return true;
}

void surface_reset_target() {
    State& s = st();
    // Goes back to the target beneath, or to the screen when none is left. An extra call on an
    // empty stack does no harm.
    if (!s.targets.empty()) s.targets.pop_back();
    if (s.r) s.r->set_target(cur_target());
}

int surface_get_target() { return cur_target(); }

void draw_clear(int colour) { draw_clear_alpha(colour, 1); }

void draw_clear_alpha(int colour, double alpha) {
    State& s = st();
    if (!s.r) return;
    DrawCall call = base(DrawKind::clear);
    call.colour = colour & 0xFFFFFF;
    call.alpha = clamp01(alpha);
    // A clear goes straight to the renderer and not through Emit::send(), so held draws must be
    // settled here or they would appear on top of it.
    if (cur_target() == kScreen) still::settle(*s.r, s.blend);
    // A clear touches the whole target, which the triangle box cannot express, so the watched
    // bounds become unknown.
    if (s.bounding && cur_target() == s.bound_target) s.bound_lost = true;
    s.r->clear(call);
}

void draw_bounds_begin() {
    State& s = st();
    s.bounding = true;
    s.bound_lost = false;
    s.bound_target = cur_target();
    // The box starts inside out, so the first vertex sets all four sides. Beginning again while
    // one is being watched starts over; there is no nesting.
    s.bx0 = s.by0 = std::numeric_limits<float>::max();
    s.bx1 = s.by1 = std::numeric_limits<float>::lowest();
}

bool draw_bounds_end(PixelBox& box) {
    State& s = st();
    // False means the extent is not known: no begin, a clear, or a renderer that takes no
    // geometry. True with an empty box means that nothing was drawn, which a caller can rely on.
    const bool known = s.bounding && !s.bound_lost;
    s.bounding = false;
    if (!known) return false;
    box = {};
    if (s.bx1 < s.bx0 || s.by1 < s.by0) return true;   // nothing drawn
    // A pixel is shaded when its centre lies inside: the box of whole pixels around the corners.
    box = {static_cast<int>(std::floor(s.bx0)), static_cast<int>(std::floor(s.by0)), static_cast<int>(std::ceil(s.bx1)),
           static_cast<int>(std::ceil(s.by1))};
    return true;
}

void draw_surface(int surf, double x, double y) {
    const SurfaceSlot* sl = surface_slot(surf);
    if (sl) surface_impl(surf, 0, 0, sl->w, sl->h, x, y, 1, 1, 0, c_white, st().alpha);
}
void draw_surface_ext(int surf, double x, double y, double xscale, double yscale, double rot, int colour, double alpha) {
    const SurfaceSlot* sl = surface_slot(surf);
    if (sl) surface_impl(surf, 0, 0, sl->w, sl->h, x, y, xscale, yscale, rot, colour, alpha);
}
void draw_surface_part(int surf, double left, double top, double w, double h, double x, double y) {
    surface_impl(surf, left, top, w, h, x, y, 1, 1, 0, c_white, st().alpha);
}
void draw_surface_part_ext(int surf, double left, double top, double w, double h, double x, double y, double xscale,
                           double yscale, int colour, double alpha) {
    surface_impl(surf, left, top, w, h, x, y, xscale, yscale, 0, colour, alpha);
}
void draw_surface_stretched(int surf, double x, double y, double w, double h) {
    draw_surface_stretched_ext(surf, x, y, w, h, c_white, st().alpha);
}
void draw_surface_stretched_ext(int surf, double x, double y, double w, double h, int colour, double alpha) {
    const SurfaceSlot* sl = surface_slot(surf);
    // The division cannot be by zero, as surface_create() accepts no side below 1.
    if (sl) surface_impl(surf, 0, 0, sl->w, sl->h, x, y, w / sl->w, h / sl->h, 0, colour, alpha);
}

Rgba surface_getpixel(int surf, int x, int y) {
    const SurfaceSlot* sl = surface_slot(surf);
    // A position outside the surface reads as the default pixel. Each call asks the renderer for
    // one pixel; to look at many, read them all at once with surface_get_pixels().
    if (!sl || !st().r || x < 0 || y < 0 || x >= sl->w || y >= sl->h) return {};
    Image px = st().r->read_pixels(surf, x, y, 1, 1);
    return px.px.empty() ? Rgba{} : px.px[0];
}

Image surface_get_pixels(int surf) {
    const SurfaceSlot* sl = surface_slot(surf);
    if (!sl || !st().r) return {};
    return st().r->read_pixels(surf, 0, 0, sl->w, sl->h);
}

namespace {
int sprite_from_pixels(Image img, const std::string& stem, double xorig, double yorig) {
    // An image without pixels, as from a read that gave nothing, makes no sprite. The sprite takes
    // its size from the image and not from what was asked for.
    if (img.w < 1 || img.h < 1) return -1;
    SpriteInfo info;
    info.name = stem + "#" + std::to_string(++st().copies);
    info.width = img.w;
    info.height = img.h;
    info.xorigin = xorig;
    info.yorigin = yorig;
    std::vector<Image> frames;
    frames.push_back(std::move(img));
    return sprites().add(std::move(info), std::move(frames));
}

bool size_ok(int w, int h) { return w >= 1 && h >= 1 && w <= kMaxSurfaceSide && h <= kMaxSurfaceSide; }
}  // namespace

int sprite_create_from_surface(int surf, int x, int y, int w, int h, double xorig, double yorig) {
    if (!surface_slot(surf) || !st().r || !size_ok(w, h)) return -1;
    // The sprite holds its own copy of the pixels, so the surface may be freed or redrawn
    // afterwards. No settling is needed, since draws to a surface are not held.
    return sprite_from_pixels(st().r->read_pixels(surf, x, y, w, h), "surface", xorig, yorig);
}

int sprite_create_from_screen(int x, int y, int w, int h, double xorig, double yorig) {
    if (!st().r || !size_ok(w, h)) return -1;
    // Held draws have to be on the screen first, or they would be missing from the picture;
    // screen_save() settles for the same reason.
    still::settle(*st().r, st().blend);
    return sprite_from_pixels(st().r->read_pixels(kScreen, x, y, w, h), "screen", xorig, yorig);
}

bool surface_save(int surf, const std::string& path) {
    const SurfaceSlot* sl = surface_slot(surf);
    if (!sl || !st().r) return false;
    return image_save_png(st().r->read_pixels(surf, 0, 0, sl->w, sl->h), path);
}

bool screen_save(const std::string& path) {
    Renderer* r = st().r;
    if (!r) return false;
    Size o = r->output_size();
    // An output without size, or a larger one than a surface may be, is not read at all.
    if (!size_ok(o.w, o.h)) return false;
    still::settle(*r, st().blend);
    return image_save_png(r->read_pixels(kScreen, 0, 0, o.w, o.h), path);
}

// ---- colours ----------------------------------------------------------------------------

int make_colour_hsv(double h, double s, double v) {
    // All three inputs run from 0 to 255 and are clamped to that, with 0 for a value that is not
    // finite. A hue of 85 is 85 / 255 × 6 = 2, which is green at full saturation and value; 255
    // gives 6, the same red as 0.
    h = std::clamp(std::isfinite(h) ? h : 0, 0.0, 255.0) / 255 * 6;
    s = std::clamp(std::isfinite(s) ? s : 0, 0.0, 255.0) / 255;
    v = std::clamp(std::isfinite(v) ? v : 0, 0.0, 255.0) / 255;
    const Channels ch = from_hsv(h, s, v);
    auto c = [](double x) { return static_cast<int>(std::lround(x * 255)); };
    return make_colour_rgb(c(ch.r), c(ch.g), c(ch.b));
}

int merge_colour(int c1, int c2, double amount) {
    double t = clamp01(amount);
    // Mixed channel by channel, because mixing the packed ints would let one channel spill into
    // the next. From 0 to 200 at 0.25 gives 50, and amounts outside 0 to 1 return one of the two
    // colours.
    auto m = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return make_colour_rgb(m(colour_get_red(c1), colour_get_red(c2)), m(colour_get_green(c1), colour_get_green(c2)),
                           m(colour_get_blue(c1), colour_get_blue(c2)));
}

}  // namespace eng
