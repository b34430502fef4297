/*
 * Calls gather in one list that begin_frame empties, and the count and text queries scan that
 * list, so they still answer after end_frame. Pixels live apart from it: clear paints the screen
 * image or a surface, read_pixels copies from them, and both outlast the frame.
 */
#include "engine/gfx/headless.h"

#include <algorithm>
#include <cmath>

namespace eng {

void HeadlessRenderer::begin_frame() {
    calls_.clear();
    target_ = kScreen;
}

void HeadlessRenderer::end_frame() { ++frames_; }

void HeadlessRenderer::clear(const DrawCall& call) {
    calls_.push_back(call);
    // Red is the low byte of the colour: 0x0000FF gives r = 255. Alpha is clamped before rounding,
    // so 0.5 becomes 128 and 1.7 becomes 255.
    Rgba c{static_cast<std::uint8_t>(call.colour & 255), static_cast<std::uint8_t>((call.colour >> 8) & 255),
           static_cast<std::uint8_t>((call.colour >> 16) & 255),
           static_cast<std::uint8_t>(std::lround(std::clamp(call.alpha, 0.0, 1.0) * 255))};
    if (target_ == kScreen) {
        // Rebuilt at the current output size, so a changed size reaches the screen image only
        // here.
        screen_ = Image(output_.w, output_.h, c);
    } else if (auto it = surfaces_.find(target_); it != surfaces_.end()) {
        std::fill(it->second.px.begin(), it->second.px.end(), c);
    }
}

void HeadlessRenderer::draw(const DrawCall& call, const TexSource&, std::span<const Vertex>) {
    // Calls with any other part number are dropped, which keeps them out of the counts.
    if (call.part == 0) calls_.push_back(call);
}

bool HeadlessRenderer::make_surface(int id, int w, int h) {
    // An id already in use gets a fresh, fully transparent image.
    surfaces_[id] = Image(w, h);
    return true;
}

void HeadlessRenderer::free_surface(int id) { surfaces_.erase(id); }

Image HeadlessRenderer::read_pixels(int target, int x, int y, int w, int h) {
    Image out(std::max(w, 0), std::max(h, 0));
    const Image* src = nullptr;
    if (target == kScreen) {
        src = &screen_;
    } else if (auto it = surfaces_.find(target); it != surfaces_.end()) {
        src = &it->second;
    }
    if (!src) return out;
    // Pixels outside the source stay transparent: with x = -1, column 0 of the result is left
    // blank.
    for (int j = 0; j < out.h; ++j)
        for (int i = 0; i < out.w; ++i)
            if (src->contains(x + i, y + j)) out.at(i, j) = src->at(x + i, y + j);
    return out;
}

std::vector<std::string> HeadlessRenderer::texts() const {
    std::vector<std::string> out;
    for (const DrawCall& c : calls_)
        if (c.kind == DrawKind::text) out.push_back(c.text);
    return out;
}

int HeadlessRenderer::count(DrawKind kind) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [kind](const DrawCall& c) { return c.kind == kind; }));
}

int HeadlessRenderer::count_sprite(std::string_view name) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [name](const DrawCall& c) {
        return c.sprite >= 0 && c.kind != DrawKind::text && c.sprite_name == name;
    }));
}

bool HeadlessRenderer::drew_text(std::string_view s) const {
    return std::any_of(calls_.begin(), calls_.end(), [s](const DrawCall& c) { return c.kind == DrawKind::text && c.text == s; });
}

}  // namespace eng
