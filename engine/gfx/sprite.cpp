#include "engine/gfx/sprite.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <numbers>
#include <thread>

namespace eng {

// A frame asked for ahead: the worker paints it unless a read took it first.
struct SpriteStore::Ahead {
    enum class State { queued, painting, done, taken };
    SpritePainter painter;   // a copy, so the store may change meanwhile
    int frame = 0;
    std::uint64_t serial = 0;
    int version = 0;
    std::mutex m;
    std::condition_variable cv;
    State state = State::queued;
    Image img;
};

namespace {

std::uint64_t next_serial() {
    static std::atomic<std::uint64_t> n{0};
    return ++n;
}

double ms_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// A ring or a halo is mostly its clear middle, and the rasteriser shades every pixel a quad
// covers. Such a frame is drawn over a band instead: between a polygon inside its clear middle
// and its box cut by an octagon round its ink, both two texels clear of the ink as the box is.
// Rays every 22.5 degrees and through each corner of the outline; the band between two rays
// is a quad. Only when it leaves out a quarter of the box: each ray is a quad more to set up.
InkBand ring_band(const Image& img, const InkBox& b) {
    constexpr double kReach = 2;
    const double cx = (b.x0 + b.x1) / 2.0, cy = (b.y0 + b.y1) / 2.0;
    if (b.x1 - b.x0 < 32 || b.y1 - b.y0 < 32 || img.at(static_cast<int>(cx), static_cast<int>(cy)).a) return {};
    const double box = static_cast<double>(b.x1 - b.x0) * (b.y1 - b.y0);
    // Ink met walking out from the middle bounds the clear middle: a frame whose middle is
    // too small to matter is left without reading all of it.
    double bound = std::numeric_limits<double>::max();
    for (const auto& [sx, sy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}) {
        int x = static_cast<int>(cx), y = static_cast<int>(cy);
        while (x >= b.x0 && y >= b.y0 && x < b.x1 && y < b.y1 && !img.at(x, y).a) x += sx, y += sy;
        if (x >= b.x0 && y >= b.y0 && x < b.x1 && y < b.y1) bound = std::min(bound, std::hypot(x + 0.5 - cx, y + 0.5 - cy) + 1);
    }
    if (bound < std::numeric_limits<double>::max() && std::numbers::pi * (bound - kReach) * (bound - kReach) < box / 4) return {};
    // The nearest and the farthest any ink lies from the middle.
    double near2 = std::numeric_limits<double>::max(), far2 = 0;
    for (int y = b.y0; y < b.y1; ++y) {
        const double ny = std::max({0.0, y - cy, cy - (y + 1)}), fy = std::max(std::abs(y - cy), std::abs(y + 1 - cy));
        const Rgba* row = &img.px[static_cast<std::size_t>(y) * img.w];
        for (int x = b.x0; x < b.x1; ++x) {
            if (!row[x].a) continue;
            const double nx = std::max({0.0, x - cx, cx - (x + 1)}), fx = std::max(std::abs(x - cx), std::abs(x + 1 - cx));
            near2 = std::min(near2, nx * nx + ny * ny);
            far2 = std::max(far2, fx * fx + fy * fy);
        }
    }
    if (far2 == 0) return {};
    const double hole = std::sqrt(near2) - kReach, reach = std::sqrt(far2) + kReach;
    if (hole < 8) return {};
    using Pt = std::array<double, 2>;
    constexpr double kTurn = std::numbers::pi / 4;
    std::array<Pt, 8> octagon;   // the sides' outward normals
    for (int j = 0; j < 8; ++j) octagon[static_cast<std::size_t>(j)] = {std::cos(j * kTurn), std::sin(j * kTurn)};
    // The outline, about the middle: the box, then each side of the octagon cuts it.
    std::vector<Pt> outline = {{b.x0 - cx, b.y0 - cy}, {b.x1 - cx, b.y0 - cy}, {b.x1 - cx, b.y1 - cy}, {b.x0 - cx, b.y1 - cy}};
    for (const auto& [nx, ny] : octagon) {
        std::vector<Pt> cut;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const Pt& p = outline[i];
            const Pt& q = outline[(i + 1) % outline.size()];
            const double dp = p[0] * nx + p[1] * ny - reach, dq = q[0] * nx + q[1] * ny - reach;
            if (dp <= 0) cut.push_back(p);
            if ((dp <= 0) != (dq <= 0)) {
                const double t = dp / (dp - dq);
                cut.push_back({p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t});
            }
        }
        outline = std::move(cut);
    }
    std::vector<double> turns;
    for (int k = 0; k < 16; ++k) turns.push_back(k * kTurn / 2 - std::numbers::pi);
    for (const Pt& p : outline) turns.push_back(std::atan2(p[1], p[0]));
    std::sort(turns.begin(), turns.end());
    turns.erase(std::unique(turns.begin(), turns.end(), [](double a, double c) { return c - a < 1e-9; }), turns.end());
    // How far each ray runs to the outline: to the nearest side of the box or the octagon.
    auto to_outline = [&](double dx, double dy) {
        double t = std::numeric_limits<double>::max();
        if (dx > 0) t = std::min(t, (b.x1 - cx) / dx);
        if (dx < 0) t = std::min(t, (b.x0 - cx) / dx);
        if (dy > 0) t = std::min(t, (b.y1 - cy) / dy);
        if (dy < 0) t = std::min(t, (b.y0 - cy) / dy);
        for (const auto& [nx, ny] : octagon)
            if (const double d = dx * nx + dy * ny; d > 0) t = std::min(t, reach / d);
        return t;
    };
    std::vector<InkRay> band;
    double inner = 0, outer = 0;   // twice the polygons' areas
    for (const double a : turns) {
        const double dx = std::cos(a), dy = std::sin(a), t = to_outline(dx, dy), r = std::min(hole, t);
        band.push_back({static_cast<float>(cx + r * dx), static_cast<float>(cy + r * dy), static_cast<float>(cx + t * dx),
                        static_cast<float>(cy + t * dy)});
    }
    for (std::size_t k = 0; k < band.size(); ++k) {
        const InkRay& p = band[k];
        const InkRay& q = band[(k + 1) % band.size()];
        inner += (p.ix - cx) * (q.iy - cy) - (q.ix - cx) * (p.iy - cy);
        outer += (p.ox - cx) * (q.oy - cy) - (q.ox - cx) * (p.oy - cy);
    }
    const double saves = box - (outer - inner) / 2;
    if (saves < box / 4) return {};
    return {std::move(band), saves};
}

// The drawing code trusts the size the info gives, so a painter that strays is fitted.
void fit(Image& img, int w, int h) {
    if (img.w == w && img.h == h && img.px.size() == static_cast<std::size_t>(w) * h) return;
    Image out(w, h);
    if (img.px.size() == static_cast<std::size_t>(img.w) * img.h)
        for (int y = 0; y < std::min(h, img.h); ++y)
            for (int x = 0; x < std::min(w, img.w); ++x) out.at(x, y) = img.at(x, y);
    img = std::move(out);
}

// The one thread that paints ahead for every store, first asked first painted. It shares
// nothing with the game thread but the requests, each under its own lock.
class AheadWorker {
public:
    static AheadWorker& get() {
        static AheadWorker w;
        return w;
    }
    void push(std::shared_ptr<SpriteStore::Ahead> a) {
        {
            std::lock_guard l(m_);
            queue_.push_back(std::move(a));
        }
        cv_.notify_one();
    }
    ~AheadWorker() {
        {
            std::lock_guard l(m_);
            stop_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

private:
    using State = SpriteStore::Ahead::State;
    AheadWorker() : thread_([this] { run(); }) {}
    void run() {
        for (;;) {
            std::shared_ptr<SpriteStore::Ahead> a;
            {
                std::unique_lock l(m_);
                cv_.wait(l, [&] { return stop_ || !queue_.empty(); });
                if (stop_) return;
                a = std::move(queue_.front());
                queue_.pop_front();
            }
            {
                std::lock_guard l(a->m);
                if (a->state != State::queued) continue;   // read before its turn came
                a->state = State::painting;
            }
            Image img = a->painter(a->frame);
            {
                std::lock_guard l(a->m);
                a->img = std::move(img);
                a->state = State::done;
            }
            a->cv.notify_all();
        }
    }

    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::shared_ptr<SpriteStore::Ahead>> queue_;
    bool stop_ = false;
    std::thread thread_;   // last, so it starts once the rest stands
};

}  // namespace

int Sprite::frame_w(int f) const {
    if (f >= 0 && f < static_cast<int>(frames.size()) && !frames[f].px.empty()) return frames[f].w;
    return painter ? std::max(1, info.width) : 0;
}

int Sprite::frame_h(int f) const {
    if (f >= 0 && f < static_cast<int>(frames.size()) && !frames[f].px.empty()) return frames[f].h;
    return painter ? std::max(1, info.height) : 0;
}

int SpriteStore::put(SpriteInfo info, std::vector<Image> frames, SpritePainter painter, bool anywhere) {
    if (info.bbox_left == 0 && info.bbox_top == 0 && info.bbox_right == 0 && info.bbox_bottom == 0) {
        info.bbox_right = info.width;
        info.bbox_bottom = info.height;
    }
    if (auto it = by_name_.find(info.name); it != by_name_.end()) {
        Sprite& s = sprites_[it->second];
        s.info = std::move(info);
        s.frames = std::move(frames);
        s.painter = std::move(painter);
        s.paints_anywhere = anywhere;
        s.serial = next_serial();
        ++s.version;
        live_[it->second] = true;
        drop_ahead(it->second);
        return it->second;
    }
    int index = static_cast<int>(sprites_.size());
    by_name_[info.name] = index;
    sprites_.push_back(Sprite{std::move(info), std::move(frames), 0, next_serial(), std::move(painter), anywhere, {}});
    live_.push_back(true);
    return index;
}

int SpriteStore::add(SpriteInfo info, std::vector<Image> frames) {
    info.frames = frames.empty() ? info.frames : static_cast<int>(frames.size());
    return put(std::move(info), std::move(frames), {}, false);
}

int SpriteStore::add_painted(SpriteInfo info, SpritePainter painter, bool anywhere) {
    // Without frames there is nothing to paint: the sprite draws nothing, as one added bare.
    if (!painter || info.frames < 1) return add(std::move(info), {});
    std::vector<Image> frames(static_cast<std::size_t>(info.frames));
    return put(std::move(info), std::move(frames), std::move(painter), anywhere);
}

void SpriteStore::set_frames(int index, std::vector<Image> frames) {
    if (index < 0 || index >= size() || !live_[index]) return;
    Sprite& s = sprites_[index];
    s.frames = std::move(frames);
    s.painter = {};
    s.info.frames = static_cast<int>(s.frames.size());
    ++s.version;
    drop_ahead(index);
}

void SpriteStore::remove(int index) {
    if (!peek(index)) return;
    by_name_.erase(sprites_[index].info.name);
    sprites_[index].frames.clear();
    sprites_[index].painter = {};
    live_[index] = false;
    drop_ahead(index);
}

void SpriteStore::drop_ahead(int index) {
    std::erase_if(ahead_, [index](const auto& e) {
        if (e.first.first != index) return false;
        // One not begun is struck off the worker's list.
        std::lock_guard l(e.second->m);
        if (e.second->state == Ahead::State::queued) e.second->state = Ahead::State::taken;
        return true;
    });
}

bool SpriteStore::holds_pixels(int index, int f) const {
    const Sprite* s = peek(index);
    if (!s || f < 0 || f >= static_cast<int>(s->frames.size())) return false;
    return !s->frames[static_cast<std::size_t>(f)].px.empty() || ahead_.count({index, f}) > 0;
}

bool SpriteStore::painting_ahead() const {
    for (const auto& [at, a] : ahead_) {
        std::lock_guard l(a->m);
        if (a->state == Ahead::State::queued || a->state == Ahead::State::painting) return true;
    }
    return false;
}

void SpriteStore::paint(Sprite& s, int f) const {
    Image& img = s.frames[static_cast<std::size_t>(f)];
    if (!img.px.empty() || take_ahead(s, f)) return;
    const auto t0 = std::chrono::steady_clock::now();
    img = s.painter(f);
    const int w = std::max(1, s.info.width), h = std::max(1, s.info.height);
    fit(img, w, h);
    note_ink(s, f);
    if (watcher_) watcher_({static_cast<int>(&s - sprites_.data()), f, w, h, ms_since(t0)});
}

bool SpriteStore::take_ahead(Sprite& s, int f) const {
    const int index = static_cast<int>(&s - sprites_.data());
    auto it = ahead_.find({index, f});
    if (it == ahead_.end()) return false;
    const std::shared_ptr<Ahead> a = std::move(it->second);
    ahead_.erase(it);
    const auto t0 = std::chrono::steady_clock::now();
    Image img;
    {
        std::unique_lock l(a->m);
        using State = Ahead::State;
        // Not begun yet (or taken by a copy of this store): painting it here is no slower.
        if (a->state == State::queued || a->state == State::taken) {
            a->state = State::taken;
            return false;
        }
        a->cv.wait(l, [&] { return a->state == State::done; });
        img = std::move(a->img);
        a->state = State::taken;
    }
    if (a->serial != s.serial || a->version != s.version) return false;
    const int w = std::max(1, s.info.width), h = std::max(1, s.info.height);
    fit(img, w, h);
    s.frames[static_cast<std::size_t>(f)] = std::move(img);
    note_ink(s, f);
    if (watcher_) watcher_({index, f, w, h, ms_since(t0), true});
    return true;
}

void SpriteStore::let_go(int index) {
    if (index < 0 || index >= size() || !live_[index] || !sprites_[index].painter) return;
    for (Image& img : sprites_[index].frames) img = Image{};
    drop_ahead(index);
}

void SpriteStore::paint_ahead(int index, int f) {
    if (index < 0 || index >= size() || !live_[index]) return;
    Sprite& s = sprites_[index];
    if (!s.painter || !s.paints_anywhere || f < 0 || f >= static_cast<int>(s.frames.size())) return;
    if (!s.frames[static_cast<std::size_t>(f)].px.empty() || ahead_.count({index, f})) return;
    auto a = std::make_shared<Ahead>();
    a->painter = s.painter;
    a->frame = f;
    a->serial = s.serial;
    a->version = s.version;
    ahead_[{index, f}] = a;
    AheadWorker::get().push(std::move(a));
}

void SpriteStore::release_frame_later(int index, int f) {
    if (const Sprite* s = peek(index); s && s->painter) read_.push_back({index, f, s->serial});
}

void SpriteStore::release_read_frames() {
    for (const Read& r : read_)
        if (const Sprite* s = peek(r.index); s && s->serial == r.serial) release_frame(r.index, r.frame);
    read_.clear();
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

// Rows from the top and the bottom until one holds anything, and in each row between only
// the columns left of the box and right of it: an opaque picture is read in a few rows.
void SpriteStore::note_ink(Sprite& s, int f) const {
    const Image& img = s.frames[static_cast<std::size_t>(f)];
    if (s.ink.size() < s.frames.size()) s.ink.resize(s.frames.size());
    Sprite::Ink& ink = s.ink[static_cast<std::size_t>(f)];
    ink = {{0, 0, img.w, img.h}, s.version, {}};
    if (img.w < 1 || img.h < 1 || img.px.size() != static_cast<std::size_t>(img.w) * img.h) return;
    auto inked = [&](int x, int y) { return img.px[static_cast<std::size_t>(y) * img.w + x].a != 0; };
    auto row_inked = [&](int y) {
        for (int x = 0; x < img.w; ++x)
            if (inked(x, y)) return true;
        return false;
    };
    int y0 = 0, y1 = img.h;
    while (y0 < img.h && !row_inked(y0)) ++y0;
    if (y0 == img.h) return;   // nothing at all: drawn whole, as it always was
    while (!row_inked(y1 - 1)) --y1;
    int x0 = img.w, x1 = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < x0; ++x)
            if (inked(x, y)) {
                x0 = x;
                break;
            }
        for (int x = img.w - 1; x >= x1; --x)
            if (inked(x, y)) {
                x1 = x + 1;
                break;
            }
    }
    constexpr int kReach = 2;
    ink.box = {std::max(0, x0 - kReach), std::max(0, y0 - kReach), std::min(img.w, x1 + kReach), std::min(img.h, y1 + kReach)};
    ink.band = ring_band(img, ink.box);
}

const Sprite::Ink* SpriteStore::ink_of(int index, int f) const {
    const Sprite* p = peek(index);
    if (!p || f < 0 || f >= static_cast<int>(p->frames.size())) return nullptr;
    Sprite& s = sprites_[static_cast<std::size_t>(index)];
    if (f < static_cast<int>(s.ink.size()) && s.ink[static_cast<std::size_t>(f)].version == s.version)
        return &s.ink[static_cast<std::size_t>(f)];
    if (s.frames[static_cast<std::size_t>(f)].px.empty()) return nullptr;
    note_ink(s, f);
    return &s.ink[static_cast<std::size_t>(f)];
}

InkBox SpriteStore::ink_box(int index, int f) const {
    if (const Sprite::Ink* ink = ink_of(index, f)) return ink->box;
    const Sprite* p = peek(index);
    if (!p || f < 0 || f >= static_cast<int>(p->frames.size())) return {};
    return {0, 0, p->frame_w(f), p->frame_h(f)};
}

const InkBand& SpriteStore::ink_band(int index, int f) const {
    static const InkBand none;
    const Sprite::Ink* ink = ink_of(index, f);
    return ink ? ink->band : none;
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
