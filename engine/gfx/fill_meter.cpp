/*
 * Sits in front of another renderer, inner_, and measures what passes through before handing it
 * on. Each draw adds its covered pixels to a row keyed by who asked and what was drawn, and is
 * also listed in pending_ under its target. When a clear or an opaque draw later covers that
 * target in the same frame, the listed pixels are added to their rows as hidden. Totals build up
 * until reset, and the reporting methods divide them by the frames ended so far.
 */
#include "engine/gfx/fill_meter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/gfx/draw_cull.h"
#include "engine/gfx/sprite.h"

namespace eng {
namespace {

const char* kind_name(DrawKind k) {
    switch (k) {
        case DrawKind::clear: return "clear";
        case DrawKind::sprite: return "sprite";
        case DrawKind::sprite_part: return "sprite part";
        case DrawKind::sprite_stretched: return "sprite stretched";
        case DrawKind::sprite_pos: return "sprite pos";
        case DrawKind::sprite_general: return "sprite general";
        case DrawKind::sprite_tiled: return "sprite tiled";
        case DrawKind::text: return "text";
        case DrawKind::point: return "point";
        case DrawKind::line: return "line";
        case DrawKind::rectangle: return "rectangle";
        case DrawKind::circle: return "circle";
        case DrawKind::ellipse: return "ellipse";
        case DrawKind::triangle: return "triangle";
        case DrawKind::roundrect: return "roundrect";
        case DrawKind::healthbar: return "healthbar";
        case DrawKind::primitive: return "primitive";
        case DrawKind::surface: return "surface";
    }
    // Reached only by a value outside the cases above.
    return "?";
}

// The suffix is appended straight to a row's label, so it carries its own leading space, and the
// normal mode adds nothing.
const char* blend_name(BlendMode m) {
    switch (m) {
        case BlendMode::normal: return "";
        case BlendMode::add: return " +add";
        case BlendMode::subtract: return " +subtract";
        case BlendMode::max: return " +max";
        case BlendMode::premultiplied: return " +premultiplied";
    }
    return "";
}

}  // namespace

// Averages are made on copies, so the running totals stay whole and this can be called at any
// time. Before the first frame has ended the divisor is 1. The costliest rows come first.
std::vector<FillMeter::Row> FillMeter::rows() const {
    std::vector<Row> out;
    const double f = std::max(1, frames_);
    for (const auto& [key, r] : rows_) {
        Row a = r;
        a.pixels /= f, a.hidden /= f, a.unseen /= f, a.calls /= f, a.triangles /= f;
        out.push_back(std::move(a));
    }
    std::sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.pixels > b.pixels; });
    return out;
}

// Hidden and unseen pixels are included, and overlaps count each time.
double FillMeter::pixels_per_frame() const {
    double sum = 0;
    for (const auto& [key, r] : rows_) sum += r.pixels;
    return sum / std::max(1, frames_);
}

FillMeter::Asks FillMeter::asks_per_frame() const {
    const double f = std::max(1, frames_);
    return {asks_.switches / f, asks_.clears / f, asks_.blends / f, asks_.draws / f, asks_.reads / f};
}

// pending_ holds pointers to entries of rows_, so the two must be emptied together.
void FillMeter::reset() {
    asks_ = {};
    rows_.clear();
    pending_.clear();
    frames_ = 0;
}

// The target goes back to the screen without counting as a switch. Clearing pending_ keeps a cover
// in this frame from hiding pixels drawn in an earlier one.
void FillMeter::begin_frame() {
    pending_.clear();
    target_ = kScreen;
    inner_.begin_frame();
}

void FillMeter::end_frame() {
    ++frames_;
    pending_.clear();
    inner_.end_frame();
}

void FillMeter::set_target(int target) {
    if (target != target_) asks_.switches += 1;
    target_ = target;
    inner_.set_target(target);
}

// Nothing is counted here; draw compares the mode with the last one a forwarded draw used. Setting
// add and then normal again with no draw between costs no blend change.
void FillMeter::set_blend(BlendMode mode) {
    blend_ = mode;
    inner_.set_blend(mode);
}

Size FillMeter::target_size(int target) const {
    if (target == kScreen) return inner_.output_size();
    auto it = surfaces_.find(target);
    return it == surfaces_.end() ? Size{} : it->second;
}

// Whatever this frame drew on the target so far is covered before anyone sees it.
void FillMeter::cover_all(int target) {
    auto it = pending_.find(target);
    if (it == pending_.end()) return;
    for (auto& [row, px] : it->second) row->hidden += px;
    // Emptied so that a second cover in the frame does not count the same pixels as hidden again.
    it->second.clear();
}

void FillMeter::clear(const DrawCall& call) {
    cover_all(target_);
    asks_.clears += 1;
    inner_.clear(call);
}

// Opaque in the normal mode: every corner fully opaque and, when textured, a sprite frame
// whose every pixel is (read once per frame version).
bool FillMeter::opaque(const TexSource& tex, std::span<const Vertex> tris) {
    // Answers false wherever opacity is not established, as for a surface texture, so the hidden
    // count is not raised on a guess. The cheap vertex test comes before the sprite lookup, which
    // may have to scan a frame.
    if (blend_ != BlendMode::normal) return false;
    if (!std::all_of(tris.begin(), tris.end(), [](const Vertex& v) { return v.col.a == 255; })) return false;
    if (tex.kind == TexSource::Kind::none) return true;
    if (tex.kind != TexSource::Kind::sprite || tex.solid) return false;
    return sprite_frame_opaque(tex.id, tex.frame);
}

// Measures first and forwards last, so a draw that leave_out_ holds back still appears in the rows
// and in the draw count.
void FillMeter::draw(const DrawCall& call, const TexSource& tex, std::span<const Vertex> tris) {
    const Size ts = target_size(target_);
    const double px = covered_pixels(tris, ts, call.clipped ? &call.clip : nullptr);
    // The same rule as in touches_nothing: in these two modes a source with zero alpha can still
    // change the target.
    bool clear_all = blend_ != BlendMode::max && blend_ != BlendMode::premultiplied;
    for (const Vertex& v : tris) clear_all = clear_all && v.col.a == 0;
    std::string what;
    if (tex.kind == TexSource::Kind::sprite) {
        const Sprite* s = sprites().peek(tex.id);
        what = s ? s->info.name : "sprite " + std::to_string(tex.id);
        if (call.kind == DrawKind::text) what = "text in " + what;
    } else {
        what = kind_name(call.kind);
    }
    what += blend_name(blend_);
    if (call.opaque) what += " opaque";
    if (target_ != kScreen) what += " -> surface " + std::to_string(target_);
    std::string who = who_ ? who_() : "?";
    // The line break keeps the two parts of the key apart, so "ab" with "c" and "a" with "bc" get
    // different rows. The key is built before who and what are moved into a new row, and for that
    // reason the later code reads row.who and row.what.
    Row& row = rows_[who + '\n' + what];
    if (row.what.empty()) row.who = std::move(who), row.what = std::move(what);
    row.pixels += px;
    // A draw sent in several parts counts as one call, though the pixels and triangles of each
    // part are added.
    if (call.part == 0) row.calls += 1;
    row.triangles += static_cast<double>(tris.size() / 3);
    if (clear_all && !tris.empty()) row.unseen += px;
    // A draw over the whole target that hides what lies under it.
    if (px >= 0.999 * ts.w * ts.h && ts.w > 0 && opaque(tex, tris)) cover_all(target_);
    pending_[target_].push_back({&row, px});
    asks_.draws += 1;
    if (leave_out_ && leave_out_(row.who, row.what)) return;
    // Comes after the leave-out return, so blend changes are counted only for draws that reach
    // inner_.
    if (blend_ != sent_blend_) asks_.blends += 1, sent_blend_ = blend_;
    inner_.draw(call, tex, tris);
}

Image FillMeter::read_pixels(int target, int x, int y, int w, int h) {
    asks_.reads += 1;
    return inner_.read_pixels(target, x, y, w, h);
}

bool FillMeter::make_surface(int id, int w, int h) {
    // Kept so that target_size can answer for surfaces, whose draws are clipped to that size when
    // measured.
    surfaces_[id] = Size{w, h};
    return inner_.make_surface(id, w, h);
}

void FillMeter::free_surface(int id) {
    surfaces_.erase(id);
    // The waiting entries go with the surface, so a later one with the same id does not inherit
    // them; their pixels stay in the rows, not marked as hidden.
    pending_.erase(id);
    inner_.free_surface(id);
}

}  // namespace eng
