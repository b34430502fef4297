#include "engine/gfx/still_layer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/draw_cull.h"
#include "engine/gfx/sprite.h"

namespace eng::still {
namespace {

// One held draw; its triangles lie in the run's vertex list.
struct Held {
    DrawCall call;
    TexSource tex;
    BlendMode blend = BlendMode::normal;
    std::uint64_t serial = 0;   // the sprite's, so a replaced or repainted one is told apart
    int version = 0;
    std::size_t first = 0, count = 0;
};

// A run of held draws, one after another in the frame: marked still, or loose ones between.
struct Run {
    std::vector<Held> draws;
    std::vector<Vertex> verts;
    Size out;
    bool still = true;
    void clear() {
        draws.clear();
        verts.clear();
    }
};

// Rows of the screen, [top, bottom).
struct Rows {
    int top = 0, bottom = 0;
};

// What a layer holds on a row of the screen: nothing (its copy leaves the row out), part of
// it, or all of it opaque (what lies under the row is hidden).
enum RowHeld : unsigned char { kNothing, kPart, kWhole };

// A surface and the run it holds.
struct Layer {
    int surface = -1;
    Run run;
    long long used = 0;   // the frame it was last drawn on the screen
    std::vector<Rows> opaque;     // rows it covers whole, so what lies under them is hidden
    std::vector<RowHeld> rows;    // per row of the screen: what its draws leave there
};

// A backdrop's runs between its animated layers, and the interface's that stands still over them.
constexpr std::size_t kLayers = 3;
constexpr long long kIdleFrames = 300;   // a layer not shown for this long is let go

// What the draws cost the renderer, in pixels: an opaque plain colour fills for about half
// what a picture does (it is drawn without blending), a translucent one about as much (the
// blend, reading what lies under, is most of a pixel's cost: a panel's translucent boxes cost
// 11 ns a pixel, a picture 11-12), and a software rasteriser sets up each triangle for about
// what 60 pixels of a picture cost (a disc's slivers cost more than they fill). A layer costs
// a copy of the rows its draws reach, so it pays past a tenth more than that (past 2.2 times
// it in opaque plain colour: a space sky of two pictures a little over a screen does), and
// never for less than a sixth of a screen: layers shared among many small runs would be drawn
// anew every frame (a tab bar's two bands of discs, a sixth of the screen together, pay for theirs).
constexpr double kOpaquePlainWeight = 0.5, kTriangleWeight = 60, kLayerPays = 1.1, kLeastLayer = 1.0 / 6;

struct State {
    bool enabled = true;
    double pays = kLayerPays;
    int depth = 0;        // brackets open
    Run now;              // the run being held
    std::vector<Run> queue;          // runs held before it, not yet sent
    std::vector<Run> runs, before;   // this frame's runs, the frame before's
    std::vector<Run> spare;          // runs done with, their lists kept for the next frames
    Layer layers[kLayers];
    std::vector<RowHeld> scratch;   // the rows a run would reach, while it is weighed
    long long frame = 0;
    StillStats stats;
};

State& st() {
    static State s;
    return s;
}

Run spare_run() {
    State& s = st();
    if (s.spare.empty()) return {};
    Run r = std::move(s.spare.back());
    s.spare.pop_back();
    r.clear();
    return r;
}

bool same_draw(const Run& a, std::size_t i, const Run& b, std::size_t j) {
    const Held& x = a.draws[i];
    const Held& y = b.draws[j];
    if (x.call.kind != y.call.kind || x.tex.kind != y.tex.kind || x.tex.id != y.tex.id || x.tex.frame != y.tex.frame ||
        x.tex.solid != y.tex.solid || x.blend != y.blend || x.serial != y.serial || x.version != y.version ||
        x.count != y.count)
        return false;
    return std::memcmp(a.verts.data() + x.first, b.verts.data() + y.first, x.count * sizeof(Vertex)) == 0;
}

// How many draws the two runs open with alike.
std::size_t shared(const Run& a, const Run& b) {
    if (a.out != b.out) return 0;
    std::size_t n = 0;
    while (n < a.draws.size() && n < b.draws.size() && same_draw(a, n, b, n)) ++n;
    return n;
}

std::span<const Vertex> tris_of(const Run& r, const Held& h) { return {r.verts.data() + h.first, h.count}; }

void send(Renderer& r, const Run& run, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
        const Held& h = run.draws[k];
        r.set_blend(h.blend);
        r.draw(h.call, h.tex, tris_of(run, h));
    }
}

// The rows one draw reaches on the screen.
Rows reach_of(const Run& run, const Held& h) {
    float lo = static_cast<float>(run.out.h), hi = 0;
    for (const Vertex& v : tris_of(run, h)) lo = std::min(lo, v.y), hi = std::max(hi, v.y);
    const int top = std::clamp(static_cast<int>(std::floor(lo)), 0, run.out.h);
    return {top, std::clamp(static_cast<int>(std::ceil(hi)), top, run.out.h)};
}

// The rows the first n draws of a run reach, marked kPart in `rows` (the others kNothing: a
// band of the interface at the top and one at the foot leave the screen between them clear);
// how many they are.
int mark_reach(const Run& run, std::size_t n, std::vector<RowHeld>& rows) {
    rows.assign(static_cast<std::size_t>(std::max(0, run.out.h)), kNothing);
    for (std::size_t k = 0; k < n; ++k) {
        const Rows r = reach_of(run, run.draws[k]);
        std::fill(rows.begin() + r.top, rows.begin() + r.bottom, kPart);
    }
    return static_cast<int>(std::count(rows.begin(), rows.end(), kPart));
}

// What the draws cost the renderer, in pixels (see kLayerPays).
double cover(const Run& run, std::size_t n) {
    double px = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const Held& h = run.draws[k];
        const std::span<const Vertex> tris = tris_of(run, h);
        const bool opaque_plain = h.tex.kind == TexSource::Kind::none &&
                                  std::all_of(tris.begin(), tris.end(), [](const Vertex& v) { return v.col.a == 255; });
        px += covered_pixels(tris, run.out) * (opaque_plain ? kOpaquePlainWeight : 1.0) +
              kTriangleWeight * static_cast<double>(h.count / 3);
    }
    return px;
}

// The rows a draw covers whole with opaque pixels; none unless it is a rectangle across the
// screen. A picture covers them with the rows of its frame that are opaque all across (all
// of a solid one, a hill's ground below its crest), drawn upright or upside down. A picture's
// pixel takes the texels around its centre, so a pixel whose centre lies within half a texel
// of those rows' edge may take some of what lies beside them: such pixels do not count.
Rows opaque_rows(const Held& h, std::span<const Vertex> tris, Size out) {
    const bool picture = h.tex.kind == TexSource::Kind::sprite && !h.tex.solid;
    if (h.blend != BlendMode::normal || (!picture && h.tex.kind != TexSource::Kind::none)) return {};
    Box b;
    if (!as_box(tris, b)) return {};
    for (const Vertex& v : tris)
        if (v.col.a != 255) return {};
    float ex = 1.0f / 64, ey = ex;   // how far inside its edges a pixel's centre must lie
    float y0 = b.y0, y1 = b.y1;      // the opaque rows' edges on the screen
    if (picture) {
        // The texel rows at the box's top and bottom, and the columns at its sides: each edge
        // one texel coordinate, else the picture is turned and covers no rows whole.
        float vt = 0, vb = 0, ul = 0, ur = 0;
        for (const Vertex& v : tris) {
            if (v.y == b.y0) vt = v.v;
            if (v.y == b.y1) vb = v.v;
            if (v.x == b.x0) ul = v.u;
            if (v.x == b.x1) ur = v.u;
        }
        for (const Vertex& v : tris)
            if (v.v != (v.y == b.y0 ? vt : vb) || v.u != (v.x == b.x0 ? ul : ur)) return {};
        if (vt == vb || ul == ur) return {};
        const TexelRows solid = sprite_frame_opaque_rows(h.tex.id, h.tex.frame);
        const float lo = std::max(std::min(vt, vb), static_cast<float>(solid.top));
        const float hi = std::min(std::max(vt, vb), static_cast<float>(solid.bottom));
        if (!(hi > lo)) return {};
        const float per_texel = (b.y1 - b.y0) / (vb - vt);   // screen rows a texel row down
        y0 = b.y0 + ((vt < vb ? lo : hi) - vt) * per_texel;
        y1 = b.y0 + ((vt < vb ? hi : lo) - vt) * per_texel;
        ex += 0.5f * (b.x1 - b.x0) / std::fabs(ur - ul), ey += 0.5f * std::fabs(per_texel);
    }
    if (b.x0 + ex > 0.5f || b.x1 - ex < static_cast<float>(out.w) - 0.5f) return {};
    // Row y counts when its centre y + 0.5 lies at least that far inside.
    const int top = std::clamp(static_cast<int>(std::ceil(y0 + ey - 0.5f)), 0, out.h);
    return {top, std::clamp(static_cast<int>(std::floor(y1 - ey - 0.5f)) + 1, top, out.h)};
}

// Draws the run's first n draws into the layer's surface. On a transparent surface the
// normal and additive modes leave colours multiplied by their cover, so the surface goes
// on the screen premultiplied, as if its draws had been made there.
bool draw_layer(Renderer& r, Layer& l, const Run& run, std::size_t n) {
    const Size out = run.out;
    if (!surface_exists(l.surface) || surface_get_width(l.surface) != out.w || surface_get_height(l.surface) != out.h) {
        surface_free(l.surface);
        l.surface = surface_create(out.w, out.h);
        if (l.surface < 0) return false;
    }
    // The pictures' opaque rows first: a frame painted to read them is then drawn from the
    // same pixels, not painted again.
    l.run.clear();
    l.run.out = out;
    l.opaque.clear();
    for (std::size_t k = 0; k < n; ++k) {
        Held h = run.draws[k];
        h.first = l.run.verts.size();
        const auto from = run.verts.begin() + static_cast<std::ptrdiff_t>(run.draws[k].first);
        l.run.verts.insert(l.run.verts.end(), from, from + static_cast<std::ptrdiff_t>(h.count));
        l.run.draws.push_back(h);
        if (const Rows o = opaque_rows(h, tris_of(l.run, h), out); o.top < o.bottom) l.opaque.push_back(o);
    }
    mark_reach(l.run, n, l.rows);
    for (const Rows& o : l.opaque) std::fill(l.rows.begin() + o.top, l.rows.begin() + o.bottom, kWhole);
    r.set_target(l.surface);
    DrawCall clear;
    clear.kind = DrawKind::clear;
    clear.colour = 0;   // transparent black: nothing yet to multiply
    clear.alpha = 0;
    r.clear(clear);
    send(r, run, 0, n);
    r.set_target(kScreen);
    ++st().stats.redrawn;
    return true;
}

// The layer that stands in for an opening of this still run (drawn anew when a longer
// opening matched the frame before), and how many draws it holds; none when no layer pays.
Layer* pick_layer(Renderer& r, const Run& now, std::size_t& n) {
    State& s = st();
    // The layer that holds the whole of an opening of this run, the longest one.
    Layer* hit = nullptr;
    n = 0;
    for (Layer& l : s.layers) {
        if (l.run.draws.empty() || !surface_exists(l.surface) || l.used == s.frame) continue;
        const std::size_t m = shared(now, l.run);
        if (m == l.run.draws.size() && m > n) hit = &l, n = m;
    }
    // A longer opening shared with a run of the frame before is drawn into a layer anew:
    // the one it grows, or else the one shown longest ago.
    std::size_t again = 0;
    for (const Run& b : s.before) again = std::max(again, shared(now, b));
    if (again > n) {
        const int reached = mark_reach(now, again, s.scratch);
        const double screen = static_cast<double>(now.out.w) * now.out.h;
        const double copy = std::max(static_cast<double>(now.out.w) * reached, kLeastLayer * screen);
        if (cover(now, again) > s.pays * copy) {
            Layer* l = hit;
            if (!l)
                for (Layer& c : s.layers)
                    if (!l || c.used < l->used) l = &c;
            if (l->used != s.frame && draw_layer(r, *l, now, again)) hit = l, n = again;
        }
    }
    if (!hit) {
        n = 0;
    } else {
        s.stats.frames += std::none_of(std::begin(s.layers), std::end(s.layers), [&](const Layer& l) { return l.used == s.frame; });
        hit->used = s.frame;
        ++s.stats.kept;
    }
    return hit;
}

// ---- What a settle sends, without what later opaque draws hide ------------------------------

// One piece: a held draw, or a kept layer drawn in place of draws. Its triangles are its own
// (whole) or the cut kept in the state's list.
struct Out {
    const Run* run = nullptr;
    std::size_t k = 0;
    Layer* layer = nullptr;
    bool whole = true;
    std::size_t first = 0, count = 0;
    std::size_t parted = 0;   // a layer's: its first vertices, over rows it leaves part clear
};

struct Sending {
    std::vector<Out> outs;
    std::vector<Vertex> cut;
    std::vector<unsigned char> hidden;   // per screen row: a later draw covers it opaque
    bool any = false;                    // some row is
};

Sending& sending() {
    static Sending x;
    return x;
}

void hide(Rows r) {
    Sending& x = sending();
    for (int y = r.top; y < r.bottom; ++y) x.hidden[static_cast<std::size_t>(y)] = 1;
    x.any = x.any || r.top < r.bottom;
}

// The rows of [top, bottom) left to draw, as bands.
template <class F>
void open_bands(int top, int bottom, F band) {
    const std::vector<unsigned char>& h = sending().hidden;
    const int n = static_cast<int>(h.size());
    top = std::max(top, 0), bottom = std::min(bottom, n);
    for (int y = top; y < bottom;) {
        while (y < bottom && h[static_cast<std::size_t>(y)]) ++y;
        const int from = y;
        while (y < bottom && !h[static_cast<std::size_t>(y)]) ++y;
        if (from < y) band(from, y);
    }
}

bool any_hidden(int top, int bottom) {
    if (!sending().any) return false;
    bool any = false;
    const std::vector<unsigned char>& h = sending().hidden;
    for (int y = std::max(top, 0); y < std::min(bottom, static_cast<int>(h.size())) && !any; ++y) any = h[static_cast<std::size_t>(y)];
    return any;
}

bool all_hidden(int top, int bottom) {
    bool any_open = false;
    open_bands(top, bottom, [&](int, int) { any_open = true; });
    return !any_open;
}

int row_below(float y) { return static_cast<int>(std::floor(y)); }
int row_above(float y) { return static_cast<int>(std::ceil(y)); }

// The layer's copy: texel for pixel, over the rows it reaches that are left to draw; those
// it covers whole (`whole`) or in part.
void layer_quads(const Layer& l, bool whole, std::vector<Vertex>& out) {
    const float w = static_cast<float>(l.run.out.w);
    const Rgba c{255, 255, 255, 255};
    const RowHeld want = whole ? kWhole : kPart;
    open_bands(0, static_cast<int>(l.rows.size()), [&](int a, int b) {
        for (int y = a; y < b;) {
            const int from = y;
            const RowHeld in = l.rows[static_cast<std::size_t>(y)];
            while (y < b && l.rows[static_cast<std::size_t>(y)] == in) ++y;
            if (in != want) continue;
            const float top = static_cast<float>(from), bottom = static_cast<float>(y);
            const Vertex tl{0, top, 0, top, c}, tr{w, top, w, top, c}, br{w, bottom, w, bottom, c}, bl{0, bottom, 0, bottom, c};
            out.insert(out.end(), {tl, tr, br, tl, br, bl});
        }
    });
}

// A draw without its parts under rows a later draw covers: a rectangle of one plain colour
// is cut to the rows left (the same pixels, each row whole or not at all); anything else
// loses only its quads or triangles that lie wholly under them. False when it is sent whole.
bool cut_hidden(const Held& h, std::span<const Vertex> tris, Size screen, std::vector<Vertex>& out) {
    float lo = tris[0].y, hi = lo;
    for (const Vertex& v : tris) lo = std::min(lo, v.y), hi = std::max(hi, v.y);
    if (!any_hidden(row_below(lo), row_above(hi))) return true;
    Box b;
    const bool one_colour = std::all_of(tris.begin(), tris.end(), [&](const Vertex& v) { return v.col == tris[0].col; });
    if (h.tex.kind == TexSource::Kind::none && one_colour && as_box(tris, b)) {
        // A rectangle over the whole screen is a clear to the renderer, cheaper than any part.
        if (covers_opaque(tris, h.blend, screen) && !all_hidden(row_below(lo), row_above(hi))) return true;
        const Rgba c = tris[0].col;
        open_bands(row_below(lo), row_above(hi), [&](int from, int to) {
            const float top = std::max(b.y0, static_cast<float>(from)), bottom = std::min(b.y1, static_cast<float>(to));
            const Vertex tl{b.x0, top, 0, 0, c}, tr{b.x1, top, 0, 0, c}, br{b.x1, bottom, 0, 0, c}, bl{b.x0, bottom, 0, 0, c};
            out.insert(out.end(), {tl, tr, br, tl, br, bl});
        });
        return false;
    }
    Box q;
    std::size_t unit = tris.size() % 6 == 0 ? 6 : 3;
    for (std::size_t i = 0; unit == 6 && i < tris.size(); i += 6)
        if (!as_box(tris.subspan(i, 6), q)) unit = 3;
    for (std::size_t i = 0; i + unit <= tris.size(); i += unit) {
        const auto part = tris.subspan(i, unit);
        float a = part[0].y, z = a;
        for (const Vertex& v : part) a = std::min(a, v.y), z = std::max(z, v.y);
        if (!all_hidden(row_below(a), row_above(z))) out.insert(out.end(), part.begin(), part.end());
    }
    return false;
}

void put_layer(Renderer& r, const Layer& l, std::span<const Vertex> quads, bool whole) {
    if (quads.empty()) return;
    DrawCall call;
    call.kind = DrawKind::surface;
    call.surface = l.surface;
    call.opaque = whole;
    r.set_blend(BlendMode::premultiplied);
    r.draw(call, TexSource{TexSource::Kind::surface, l.surface, 0, false}, quads);
}

void close_now() {
    State& s = st();
    if (s.now.draws.empty()) return;
    s.queue.push_back(std::move(s.now));
    s.now = spare_run();
}

}  // namespace

bool hold(Renderer& r, const DrawCall& call, const TexSource& tex, std::span<const Vertex> tris, BlendMode blend) {
    State& s = st();
    if (!s.enabled || !r.wants_geometry()) return false;
    const Size out = r.output_size();
    if (touches_nothing(tris, blend, out)) return !s.queue.empty() || !s.now.draws.empty();   // changes no pixel either way
    // Subtracting and taking the larger do not compose on a transparent surface.
    // A clipped draw goes as it comes: the layer would draw it whole.
    const bool plain = (tex.kind == TexSource::Kind::none || tex.kind == TexSource::Kind::sprite) &&
                       (blend == BlendMode::normal || blend == BlendMode::add) && !call.clipped;
    if (!plain) {
        settle(r, blend);
        return false;
    }
    // Loose draws wait only behind still ones (a backdrop's pieces between its layers).
    const bool still = s.depth > 0;
    if (!still && s.queue.empty() && s.now.draws.empty()) return false;
    Held h;
    h.call.kind = call.kind;
    h.tex = tex;
    h.blend = blend;
    if (tex.kind == TexSource::Kind::sprite) {
        const Sprite* sp = sprites().peek(tex.id);
        if (!sp) {
            settle(r, blend);
            return false;
        }
        h.serial = sp->serial;
        h.version = sp->version;
    }
    if (!s.now.draws.empty() && (s.now.still != still || s.now.out != out)) close_now();
    h.first = s.now.verts.size();
    h.count = tris.size();
    s.now.verts.insert(s.now.verts.end(), tris.begin(), tris.end());
    s.now.draws.push_back(h);
    s.now.out = out;
    s.now.still = still;
    return true;
}

void settle(Renderer& r, BlendMode blend) {
    State& s = st();
    close_now();
    if (s.queue.empty()) return;
    Sending& x = sending();
    x.outs.clear();
    x.cut.clear();
    for (const Run& run : s.queue) {
        std::size_t from = 0;
        if (run.still)
            if (Layer* l = pick_layer(r, run, from)) x.outs.push_back({nullptr, 0, l});
        for (std::size_t k = from; k < run.draws.size(); ++k) x.outs.push_back({&run, k});
    }
    // Back to front, each piece learns the rows the ones after it cover.
    const Size screen = s.queue.front().out;
    x.hidden.assign(static_cast<std::size_t>(std::max(0, screen.h)), 0);
    x.any = false;
    for (std::size_t i = x.outs.size(); i-- > 0;) {
        Out& o = x.outs[i];
        o.first = x.cut.size();
        if (o.layer) {
            o.whole = false;
            layer_quads(*o.layer, false, x.cut);
            o.parted = x.cut.size() - o.first;
            layer_quads(*o.layer, true, x.cut);
            for (const Rows& rows : o.layer->opaque) hide(rows);
        } else {
            const Held& h = o.run->draws[o.k];
            const std::span<const Vertex> tris = tris_of(*o.run, h);
            if (o.run->out == screen) {
                o.whole = cut_hidden(h, tris, screen, x.cut);
                // One hidden whole covers no row that is not hidden already: its picture
                // need not be read to learn which rows it would cover.
                if (o.whole || x.cut.size() > o.first) hide(opaque_rows(h, tris, screen));
            }
        }
        o.count = x.cut.size() - o.first;
    }
    for (const Out& o : x.outs) {
        const std::span<const Vertex> mine{x.cut.data() + o.first, o.count};
        if (o.layer) {
            put_layer(r, *o.layer, mine.first(o.parted), false);
            put_layer(r, *o.layer, mine.subspan(o.parted), true);
            continue;
        }
        const Held& h = o.run->draws[o.k];
        if (!o.whole && mine.empty()) continue;
        r.set_blend(h.blend);
        r.draw(h.call, h.tex, o.whole ? tris_of(*o.run, h) : mine);
    }
    r.set_blend(blend);
    for (Run& run : s.queue) (run.still ? s.runs : s.spare).push_back(std::move(run));
    s.queue.clear();
}

void frame_begin() {
    State& s = st();
    ++s.frame;
    std::swap(s.before, s.runs);
    for (Run& r : s.runs) s.spare.push_back(std::move(r));
    for (Run& r : s.queue) s.spare.push_back(std::move(r));
    s.runs.clear();
    s.queue.clear();
    s.now.clear();
    s.depth = 0;
    for (Layer& l : s.layers)
        if (l.surface >= 0 && s.frame - l.used > kIdleFrames) {
            surface_free(l.surface);
            l = {};
        }
}

void bracket(bool open) {
    State& s = st();
    s.depth = std::max(0, s.depth + (open ? 1 : -1));
}

void forget() {
    State& s = st();
    for (Layer& l : s.layers) l = {};
    s.runs.clear();
    s.before.clear();
    s.spare.clear();
    s.queue.clear();
    s.now.clear();
}

}  // namespace eng::still

namespace eng {

void draw_still_begin() { still::bracket(true); }
void draw_still_end() { still::bracket(false); }

void draw_still_enable(bool on) {
    still::State& s = still::st();
    s.enabled = on;
    if (!on) {
        for (still::Layer& l : s.layers) surface_free(l.surface);
        still::forget();
    }
}

double draw_still_set_pays(double times) { return std::exchange(still::st().pays, times); }

StillStats draw_still_stats() { return still::st().stats; }

}  // namespace eng
