#include "engine/gfx/still_layer.h"

#include <algorithm>
#include <array>
#include <cstring>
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

// A run of held draws, one after another in the frame.
struct Run {
    std::vector<Held> draws;
    std::vector<Vertex> verts;
    Size out;
    void clear() {
        draws.clear();
        verts.clear();
    }
};

// A surface and the run it holds.
struct Layer {
    int surface = -1;
    Run run;
    long long used = 0;   // the frame it was last drawn on the screen
};

constexpr std::size_t kLayers = 2;    // a backdrop's runs between its animated layers
constexpr long long kIdleFrames = 300;   // a layer not shown for this long is let go

struct State {
    bool enabled = true;
    int depth = 0;        // brackets open
    bool holding = false;
    Run now;              // the run being held
    std::vector<Run> runs, before;   // this frame's runs, the frame before's
    std::vector<Run> spare;          // runs done with, their lists kept for the next frames
    Layer layers[kLayers];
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

// What the draws cost the renderer, in screens' pixels: a plain colour fills for about half
// what a picture does. A layer costs a screen's copy of a picture, so it pays past a screen
// and a quarter (past two and a half screens of plain colour).
constexpr double kPlainWeight = 0.5, kLayerPays = 1.25;
double cover(const Run& run, std::size_t n) {
    double px = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const Held& h = run.draws[k];
        px += covered_pixels(tris_of(run, h), run.out) * (h.tex.kind == TexSource::Kind::none ? kPlainWeight : 1.0);
    }
    return px;
}

// Two triangles over the whole of a target of this size, texel for pixel.
std::array<Vertex, 6> screen_quad(Size out) {
    const float w = static_cast<float>(out.w), h = static_cast<float>(out.h);
    const Rgba c{255, 255, 255, 255};
    const Vertex tl{0, 0, 0, 0, c}, tr{w, 0, w, 0, c}, br{w, h, w, h, c}, bl{0, h, 0, h, c};
    return {tl, tr, br, tl, br, bl};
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
    r.set_target(l.surface);
    DrawCall clear;
    clear.kind = DrawKind::clear;
    clear.colour = 0;   // transparent black: nothing yet to multiply
    clear.alpha = 0;
    r.clear(clear);
    send(r, run, 0, n);
    r.set_target(kScreen);
    l.run.clear();
    l.run.out = out;
    for (std::size_t k = 0; k < n; ++k) {
        Held h = run.draws[k];
        h.first = l.run.verts.size();
        const auto from = run.verts.begin() + static_cast<std::ptrdiff_t>(run.draws[k].first);
        l.run.verts.insert(l.run.verts.end(), from, from + static_cast<std::ptrdiff_t>(h.count));
        l.run.draws.push_back(h);
    }
    ++st().stats.redrawn;
    return true;
}

void put_layer(Renderer& r, Layer& l) {
    DrawCall call;
    call.kind = DrawKind::surface;
    call.surface = l.surface;
    r.set_blend(BlendMode::premultiplied);
    r.draw(call, TexSource{TexSource::Kind::surface, l.surface, 0, false}, screen_quad(l.run.out));
    l.used = st().frame;
    ++st().stats.kept;
}

}  // namespace

bool hold(Renderer& r, const DrawCall& call, const TexSource& tex, std::span<const Vertex> tris, BlendMode blend) {
    State& s = st();
    if (!s.enabled || !r.wants_geometry()) return false;
    const Size out = r.output_size();
    if (touches_nothing(tris, blend, out)) return s.holding;   // changes no pixel either way
    // Subtracting and taking the larger do not compose on a transparent surface.
    const bool plain = (tex.kind == TexSource::Kind::none || tex.kind == TexSource::Kind::sprite) &&
                       (blend == BlendMode::normal || blend == BlendMode::add);
    if (s.depth == 0 || !plain) {
        settle(r, blend);
        return false;
    }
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
    h.first = s.now.verts.size();
    h.count = tris.size();
    s.now.verts.insert(s.now.verts.end(), tris.begin(), tris.end());
    s.now.draws.push_back(h);
    s.now.out = out;
    s.holding = true;
    return true;
}

void settle(Renderer& r, BlendMode blend) {
    State& s = st();
    if (!s.holding) return;
    s.holding = false;
    const Run& now = s.now;
    // The layer that holds the whole of an opening of this run, the longest one.
    Layer* hit = nullptr;
    std::size_t n = 0;
    for (Layer& l : s.layers) {
        if (l.run.draws.empty() || !surface_exists(l.surface) || l.used == s.frame) continue;
        const std::size_t m = shared(now, l.run);
        if (m == l.run.draws.size() && m > n) hit = &l, n = m;
    }
    // A longer opening shared with a run of the frame before is drawn into a layer anew:
    // the one it grows, or else the one shown longest ago.
    std::size_t again = 0;
    for (const Run& b : s.before) again = std::max(again, shared(now, b));
    const double screen = static_cast<double>(now.out.w) * now.out.h;
    if (again > n && cover(now, again) > kLayerPays * screen) {
        Layer* l = hit;
        if (!l)
            for (Layer& c : s.layers)
                if (!l || c.used < l->used) l = &c;
        if (l->used != s.frame && draw_layer(r, *l, now, again)) hit = l, n = again;
    }
    if (hit) put_layer(r, *hit);
    send(r, now, hit ? n : 0, now.draws.size());
    r.set_blend(blend);
    s.runs.push_back(std::move(s.now));
    s.now = spare_run();
}

void frame_begin() {
    State& s = st();
    ++s.frame;
    std::swap(s.before, s.runs);
    for (Run& r : s.runs) s.spare.push_back(std::move(r));
    s.runs.clear();
    s.now.clear();
    s.holding = false;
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
    s.now.clear();
    s.holding = false;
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

StillStats draw_still_stats() { return still::st().stats; }

}  // namespace eng
