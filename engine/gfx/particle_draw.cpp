// Drawing particle systems: one textured triangle list per run of particles sharing a
// sprite frame and a blend, so thousands of particles cost a handful of calls.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/sprite.h"

namespace eng {

namespace {

struct BatchKey {
    int sprite, frame;
    bool additive;
    bool operator==(const BatchKey&) const = default;
};

SpriteQuad quad_of(const PartView& p, const Sprite& spr) {
    const double w = spr.info.width, h = spr.info.height;
    const double ox = spr.info.xorigin, oy = spr.info.yorigin;
    const double a = p.angle * std::numbers::pi / 180.0;
    const double c = p.angle == 0 ? 1.0 : std::cos(a), s = p.angle == 0 ? 0.0 : std::sin(a);
    SpriteQuad q;
    q.colour = p.colour;
    q.alpha = std::clamp(p.alpha, 0.0, 1.0);
    // The frame's corners from its top-left, counter-clockwise on a screen whose y grows downward.
    const double cx[4] = {0, w, w, 0}, cy[4] = {0, 0, h, h};
    for (int k = 0; k < 4; ++k) {
        const double lx = (cx[k] - ox) * p.xscale, ly = (cy[k] - oy) * p.yscale;
        q.x[k] = p.x + lx * c + ly * s;
        q.y[k] = p.y - lx * s + ly * c;
    }
    return q;
}

// Kept from call to call: a system of thousands of particles would otherwise allocate (and
// fault in) a few hundred kilobytes each frame.
struct Scratch {
    std::vector<PartView> views;
    std::vector<BatchKey> keys;
    std::vector<int> batch_of, start, order, at;
    std::vector<SpriteQuad> quads;
};

}  // namespace

void part_system_drawit(int s) {
    if (!part_system_exists(s)) return;
    static Scratch scratch;
    std::vector<PartView>& views = scratch.views;
    part_particles_view(s, views);
    std::erase_if(views, [](const PartView& v) { return v.alpha <= 0 || v.xscale == 0 || v.yscale == 0 || v.sprite < 0; });
    if (views.empty()) return;

    // Batches in the order each key first appears; within a batch, particles keep their order.
    std::vector<BatchKey>& keys = scratch.keys;
    std::vector<int>& batch_of = scratch.batch_of;
    keys.clear();
    batch_of.resize(views.size());
    int last = -1;   // runs of one key are the common case
    for (std::size_t i = 0; i < views.size(); ++i) {
        BatchKey k{views[i].sprite, views[i].frame, views[i].additive};
        if (last < 0 || !(keys[static_cast<std::size_t>(last)] == k)) {
            auto it = std::find(keys.begin(), keys.end(), k);
            if (it == keys.end()) {
                keys.push_back(k);
                it = keys.end() - 1;
            }
            last = static_cast<int>(it - keys.begin());
        }
        batch_of[i] = last;
    }
    // Particles grouped by batch, each group in drawing order (a counting sort).
    std::vector<int>& start = scratch.start;
    std::vector<int>& order = scratch.order;
    std::vector<int>& at = scratch.at;
    start.assign(keys.size() + 1, 0);
    order.resize(views.size());
    for (int b : batch_of) ++start[static_cast<std::size_t>(b) + 1];
    for (std::size_t b = 0; b < keys.size(); ++b) start[b + 1] += start[b];
    at.assign(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < views.size(); ++i) order[static_cast<std::size_t>(at[static_cast<std::size_t>(batch_of[i])]++)] = static_cast<int>(i);

    const BlendMode before = gpu_get_blendmode();
    for (std::size_t b = 0; b < keys.size(); ++b) {
        const Sprite* spr = sprites().peek(keys[b].sprite);
        if (!spr || spr->info.width <= 0 || spr->info.height <= 0) continue;
        gpu_set_blendmode(keys[b].additive ? BlendMode::add : BlendMode::normal);
        std::vector<SpriteQuad>& quads = scratch.quads;
        quads.clear();
        for (int k = start[b]; k < start[b + 1]; ++k)
            quads.push_back(quad_of(views[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])], *spr));
        draw_sprite_quads(keys[b].sprite, keys[b].frame, quads);
    }
    gpu_set_blendmode(before);
}

void particles_draw_depth_range(double lo, double hi) {
    for (int s : particles_auto_draw_order()) {
        double d = part_system_get_depth(s);
        if (d >= lo && d < hi) part_system_drawit(s);
    }
}

namespace {
struct DrawPass {
    std::vector<int> order;
    std::size_t next = 0;
};
DrawPass& pass() {
    static DrawPass p;
    return p;
}
}  // namespace

void particles_draw_begin() {
    pass().order = particles_auto_draw_order();
    pass().next = 0;
}

void particles_draw_until(double depth) {
    DrawPass& p = pass();
    while (p.next < p.order.size() && part_system_get_depth(p.order[p.next]) >= depth) part_system_drawit(p.order[p.next++]);
}

void particles_draw_finish() {
    DrawPass& p = pass();
    while (p.next < p.order.size()) part_system_drawit(p.order[p.next++]);
    p.order.clear();
    p.next = 0;
}

}  // namespace eng
