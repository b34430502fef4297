#include "engine/gfx/sprite.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace eng {

namespace {
std::uint64_t next_serial() {
    static std::atomic<std::uint64_t> n{0};
    return ++n;
}
}  // namespace

int Sprite::frame_w(int f) const {
    if (f >= 0 && f < static_cast<int>(frames.size()) && !frames[f].px.empty()) return frames[f].w;
    return painter ? std::max(1, info.width) : 0;
}

int Sprite::frame_h(int f) const {
    if (f >= 0 && f < static_cast<int>(frames.size()) && !frames[f].px.empty()) return frames[f].h;
    return painter ? std::max(1, info.height) : 0;
}

int SpriteStore::put(SpriteInfo info, std::vector<Image> frames, SpritePainter painter) {
    if (info.bbox_left == 0 && info.bbox_top == 0 && info.bbox_right == 0 && info.bbox_bottom == 0) {
        info.bbox_right = info.width;
        info.bbox_bottom = info.height;
    }
    if (auto it = by_name_.find(info.name); it != by_name_.end()) {
        Sprite& s = sprites_[it->second];
        s.info = std::move(info);
        s.frames = std::move(frames);
        s.painter = std::move(painter);
        s.serial = next_serial();
        ++s.version;
        live_[it->second] = true;
        return it->second;
    }
    int index = static_cast<int>(sprites_.size());
    by_name_[info.name] = index;
    sprites_.push_back(Sprite{std::move(info), std::move(frames), 0, next_serial(), std::move(painter)});
    live_.push_back(true);
    return index;
}

int SpriteStore::add(SpriteInfo info, std::vector<Image> frames) {
    info.frames = frames.empty() ? info.frames : static_cast<int>(frames.size());
    return put(std::move(info), std::move(frames), {});
}

int SpriteStore::add_painted(SpriteInfo info, SpritePainter painter) {
    // Without frames there is nothing to paint: the sprite draws nothing, as one added bare.
    if (!painter || info.frames < 1) return add(std::move(info), {});
    std::vector<Image> frames(static_cast<std::size_t>(info.frames));
    return put(std::move(info), std::move(frames), std::move(painter));
}

void SpriteStore::set_frames(int index, std::vector<Image> frames) {
    if (index < 0 || index >= size() || !live_[index]) return;
    Sprite& s = sprites_[index];
    s.frames = std::move(frames);
    s.painter = {};
    s.info.frames = static_cast<int>(s.frames.size());
    ++s.version;
}

void SpriteStore::remove(int index) {
    if (!peek(index)) return;
    by_name_.erase(sprites_[index].info.name);
    sprites_[index].frames.clear();
    sprites_[index].painter = {};
    live_[index] = false;
}

void SpriteStore::paint(Sprite& s, int f) const {
    Image& img = s.frames[static_cast<std::size_t>(f)];
    if (!img.px.empty()) return;
    const auto t0 = std::chrono::steady_clock::now();
    img = s.painter(f);
    // The drawing code trusts the size the info gives, so a painter that strays is fitted.
    const int w = std::max(1, s.info.width), h = std::max(1, s.info.height);
    if (img.w != w || img.h != h || img.px.size() != static_cast<std::size_t>(w) * h) {
        Image fit(w, h);
        for (int y = 0; y < std::min(h, img.h); ++y)
            for (int x = 0; x < std::min(w, img.w); ++x)
                if (img.px.size() == static_cast<std::size_t>(img.w) * img.h) fit.at(x, y) = img.at(x, y);
        img = std::move(fit);
    }
    if (watcher_)
        watcher_({static_cast<int>(&s - sprites_.data()), f, w, h,
                  std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count()});
}

const Sprite* SpriteStore::peek(int index) const {
    if (index < 0 || index >= size() || !live_[index]) return nullptr;
    return &sprites_[index];
}

const Sprite* SpriteStore::get(int index) const {
    if (index < 0 || index >= size() || !live_[index]) return nullptr;
    Sprite& s = sprites_[index];
    if (s.painter)
        for (int f = 0; f < static_cast<int>(s.frames.size()); ++f) paint(s, f);
    return &s;
}

Sprite* SpriteStore::get_mut(int index) {
    return const_cast<Sprite*>(static_cast<const SpriteStore*>(this)->get(index));
}

const Image* SpriteStore::frame(int index, int f) const {
    if (index < 0 || index >= size() || !live_[index]) return nullptr;
    Sprite& s = sprites_[index];
    if (f < 0 || f >= static_cast<int>(s.frames.size())) return nullptr;
    if (s.painter) paint(s, f);
    return &s.frames[static_cast<std::size_t>(f)];
}

void SpriteStore::release_frame(int index, int f) {
    if (index < 0 || index >= size() || !live_[index]) return;
    Sprite& s = sprites_[index];
    if (!s.painter || f < 0 || f >= static_cast<int>(s.frames.size())) return;
    s.frames[static_cast<std::size_t>(f)] = Image{};
}

int SpriteStore::find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? -1 : it->second;
}

SpriteStore& sprites() {
    static SpriteStore store;
    return store;
}

}  // namespace eng
