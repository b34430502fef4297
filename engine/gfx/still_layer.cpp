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

struct Ground {
    bool set = false;
    int colour = 0;
    double alpha = 0;
    bool operator==(const Ground&) const = default;
};

// A frame's held draws with what they were drawn over.
struct Run {
    std::vector<Held> draws;
    std::vector<Vertex> verts;
    Size out;
    Ground ground;
    void clear() {
        draws.clear();
        verts.clear();
        ground = {};
    }
};

enum class Phase { open, holding, done };

struct State {
    bool enabled = true;
    int depth = 0;   // brackets open
    Phase phase = Phase::open;
    Run now, last;   // this frame's, the frame before's
    Run kept;        // what the surface holds
    int surface = -1;
    StillStats stats;
};

State& st() {
    static State s;
    return s;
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
    if (a.out != b.out || a.ground != b.ground) return 0;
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

// The screen's pixels the draws cover. A layer costs a screen's copy, and a colour over the
// whole screen may cost the renderer no more than a clear, so it pays past two screens.
double cover(const Run& run, std::size_t n) {
    double px = 0;
    for (std::size_t k = 0; k < n; ++k) px += covered_pixels(tris_of(run, run.draws[k]), run.out);
    return px;
}

// True when the layer starts from an opaque colour over the whole screen (the frame's clear,
// or its first draw), so the surface is opaque wherever the screen would be.
bool opaque_ground(const Run& run) {
    if (run.ground.set && run.ground.alpha >= 1) return true;
    if (run.draws.empty()) return false;
    const Held& h = run.draws.front();
    return h.tex.kind == TexSource::Kind::none && covers_opaque(tris_of(run, h), h.blend, run.out);
}

// Two triangles over the whole of a target of this size, texel for pixel.
std::array<Vertex, 6> screen_quad(Size out, Rgba col) {
    const float w = static_cast<float>(out.w), h = static_cast<float>(out.h);
    const Vertex tl{0, 0, 0, 0, col}, tr{w, 0, w, 0, col}, br{w, h, w, h, col}, bl{0, h, 0, h, col};
    return {tl, tr, br, tl, br, bl};
}

// Draws the first n held draws of this frame into the surface, as they would land on the screen.
bool draw_kept(Renderer& r, std::size_t n) {
    State& s = st();
    const Size out = s.now.out;
    if (!surface_exists(s.surface) || surface_get_width(s.surface) != out.w || surface_get_height(s.surface) != out.h) {
        surface_free(s.surface);
        s.surface = surface_create(out.w, out.h);
        if (s.surface < 0) return false;
    }
    r.set_target(s.surface);
    DrawCall ground;
    ground.kind = DrawKind::clear;
    ground.colour = s.now.ground.colour;
    ground.alpha = s.now.ground.set ? s.now.ground.alpha : 0;
    r.clear(ground);
    send(r, s.now, 0, n);
    if (opaque_ground(s.now)) {
        // Blending rounds a target's alpha down a little at soft edges in some renderers;
        // over an opaque ground it belongs at 255, or the copy would let the screen through.
        r.set_blend(BlendMode::max);
        DrawCall fill;
        fill.kind = DrawKind::rectangle;
        r.draw(fill, TexSource{}, screen_quad(out, Rgba{0, 0, 0, 255}));
    }
    r.set_target(kScreen);
    s.kept.clear();
    s.kept.out = out;
    s.kept.ground = s.now.ground;
    for (std::size_t k = 0; k < n; ++k) {
        Held h = s.now.draws[k];
        h.first = s.kept.verts.size();
        s.kept.verts.insert(s.kept.verts.end(), s.now.verts.begin() + static_cast<std::ptrdiff_t>(s.now.draws[k].first),
                            s.now.verts.begin() + static_cast<std::ptrdiff_t>(s.now.draws[k].first + s.now.draws[k].count));
        s.kept.draws.push_back(h);
    }
    ++s.stats.redrawn;
    return true;
}

// The surface over the whole screen, texel for pixel.
void put_kept(Renderer& r) {
    State& s = st();
    DrawCall call;
    call.kind = DrawKind::surface;
    call.surface = s.surface;
    r.set_blend(BlendMode::normal);
    r.draw(call, TexSource{TexSource::Kind::surface, s.surface, 0, false}, screen_quad(s.kept.out, Rgba{255, 255, 255, 255}));
    ++s.stats.kept;
}

}  // namespace

bool hold(Renderer& r, const DrawCall& call, const TexSource& tex, std::span<const Vertex> tris, BlendMode blend) {
    State& s = st();
    if (s.phase == Phase::done) return false;
    if (!s.enabled || !r.wants_geometry()) {
        s.phase = Phase::done;
        return false;
    }
    const Size out = r.output_size();
    if (touches_nothing(tris, blend, out)) return s.phase == Phase::holding;   // changes no pixel either way
    const bool plain = tex.kind == TexSource::Kind::none || tex.kind == TexSource::Kind::sprite;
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
        if (!sp) return false;
        h.serial = sp->serial;
        h.version = sp->version;
    }
    h.first = s.now.verts.size();
    h.count = tris.size();
    s.now.verts.insert(s.now.verts.end(), tris.begin(), tris.end());
    s.now.draws.push_back(h);
    s.now.out = out;
    s.phase = Phase::holding;
    return true;
}

void cleared(Renderer& r, const DrawCall& call, BlendMode blend) {
    State& s = st();
    if (s.phase == Phase::holding) settle(r, blend);
    if (s.phase == Phase::open) s.now.ground = {true, call.colour, call.alpha};
}

void settle(Renderer& r, BlendMode blend) {
    State& s = st();
    if (s.phase != Phase::holding) return;
    s.phase = Phase::done;
    // What the surface holds is used while this frame opens with it; a longer run shared
    // with the frame before is drawn into it anew.
    const std::size_t kept = !s.kept.draws.empty() && surface_exists(s.surface) ? shared(s.now, s.kept) : 0;
    std::size_t n = kept == s.kept.draws.size() ? kept : 0;
    const std::size_t again = shared(s.now, s.last);
    const double screen = static_cast<double>(s.now.out.w) * s.now.out.h;
    if (again > n && cover(s.now, again) > 2 * screen && draw_kept(r, again)) n = again;
    if (n > 0) put_kept(r);
    send(r, s.now, n, s.now.draws.size());
    r.set_blend(blend);
    std::swap(s.last, s.now);
    s.now.clear();
}

void frame_begin() {
    State& s = st();
    s.phase = Phase::open;
    s.depth = 0;
    s.now.clear();
}

void bracket(bool open) {
    State& s = st();
    s.depth = std::max(0, s.depth + (open ? 1 : -1));
}

void forget() {
    State& s = st();
    s.kept.clear();
    s.last.clear();
    s.now.clear();
    s.surface = -1;
    s.phase = Phase::done;
}

}  // namespace eng::still

namespace eng {

void draw_still_begin() { still::bracket(true); }
void draw_still_end() { still::bracket(false); }

void draw_still_enable(bool on) {
    still::State& s = still::st();
    s.enabled = on;
    if (!on) {
        surface_free(s.surface);
        still::forget();
    }
}

StillStats draw_still_stats() { return still::st().stats; }

}  // namespace eng
