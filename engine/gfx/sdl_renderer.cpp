#include "engine/gfx/sdl_renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <span>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/gfx/draw_cull.h"
#include "engine/gfx/font.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/target_switch.h"

namespace eng {

namespace {

struct Tex {
    SDL_Texture* t = nullptr;
    int w = 0, h = 0;
    int version = -1;
    std::uint64_t serial = 0;  // the sprite it was made from: a replaced sprite is noticed
    int settled = 0;           // glyph atlases: rows above it were final at the last upload
};

struct Surf {
    SDL_Texture* t = nullptr;
    int w = 0, h = 0;
};

std::uint64_t sprite_key(int index, int frame, bool solid) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(index)) << 32) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(frame)) << 1) | (solid ? 1u : 0u);
}

SDL_BlendMode sdl_mode(BlendMode m) {
    switch (m) {
        case BlendMode::normal: return SDL_BLENDMODE_BLEND;
        case BlendMode::add: return SDL_BLENDMODE_ADD;
        case BlendMode::subtract:
            return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
                                              SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT);
        case BlendMode::max:
            return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_MAXIMUM,
                                              SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_MAXIMUM);
        case BlendMode::premultiplied:
            return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                              SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    }
    return SDL_BLENDMODE_BLEND;
}

int mode_index(BlendMode m) { return static_cast<int>(m); }

// Untextured triangles sample the white texture across its whole area (see draw()).
constexpr SDL_FPoint kWhiteCorner[3] = {{0, 0}, {1, 0}, {1, 1}};
constexpr int kWhiteSize = 8;

// SDL's software rasteriser finds texels in 32-bit integers: it multiplies the last
// corner's texel by the triangle's area in quarter pixels, and sums products of edge
// lengths. A triangle much larger than the screen on a wide texture (a light shaft across
// the stage) overflows them and reads far outside the texture. Turning such a triangle so
// that its corner with the smallest texel comes last changes no pixel; one still too
// large is halved along its longest edge until it fits.
constexpr double kTexelAreaLimit = 1 << 30;   // half the overflow, for the rounding to whole pixels
constexpr float kLongestEdge = 8192;

float edge_length(const SDL_Vertex& a, const SDL_Vertex& b) {
    return std::hypot(b.position.x - a.position.x, b.position.y - a.position.y);
}

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mid = [](Uint8 p, Uint8 q) { return static_cast<Uint8>((p + q + 1) / 2); };
    return SDL_Vertex{{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
                      {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b), mid(a.color.a, b.color.a)},
                      {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

// How the rasteriser can take the triangle a, b, c (texture tw × th texels): as it is,
// turned so that its corner with the smallest texel comes last, or only in pieces.
enum class SoftFit { as_is, turned, too_large };
SoftFit soft_fit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float tw, float th) {
    auto texel = [&](const SDL_Vertex& v) { return std::max(v.tex_coord.x * tw, v.tex_coord.y * th) + 1; };
    const double area = 4.0 * std::abs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                       static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x));
    if (std::max({edge_length(a, b), edge_length(b, c), edge_length(c, a)}) > kLongestEdge) return SoftFit::too_large;
    if (area * texel(c) < kTexelAreaLimit) return SoftFit::as_is;
    return area * std::min({texel(a), texel(b), texel(c)}) < kTexelAreaLimit ? SoftFit::turned : SoftFit::too_large;
}

// Appends the triangle a, b, c (texture tw × th texels) in pieces the software rasteriser
// computes without overflow.
void push_soft_triangle(std::vector<SDL_Vertex>& out, SDL_Vertex a, SDL_Vertex b, SDL_Vertex c, float tw, float th,
                        int depth = 0) {
    switch (soft_fit(a, b, c, tw, th)) {
        case SoftFit::as_is: out.insert(out.end(), {a, b, c}); return;
        case SoftFit::turned: {
            auto texel = [&](const SDL_Vertex& v) { return std::max(v.tex_coord.x * tw, v.tex_coord.y * th); };
            const float least = std::min({texel(a), texel(b), texel(c)});
            if (texel(a) == least) out.insert(out.end(), {b, c, a});
            else out.insert(out.end(), {c, a, b});
            return;
        }
        case SoftFit::too_large: break;
    }
    if (depth >= 24) return;   // degenerate beyond any screen
    const float ab = edge_length(a, b), bc = edge_length(b, c), ca = edge_length(c, a);
    // Halve the longest edge; both halves keep the winding.
    if (bc >= ab && bc >= ca) std::tie(a, b, c) = std::make_tuple(b, c, a);
    else if (ca >= ab) std::tie(a, b, c) = std::make_tuple(c, a, b);
    const SDL_Vertex m = midpoint(a, b);
    push_soft_triangle(out, a, m, c, tw, th, depth + 1);
    push_soft_triangle(out, m, b, c, tw, th, depth + 1);
}

// A rectangle of one colour whose texels lie straight along it (u with x, v with y), from
// corner `lo` to corner `hi`, too large for the rasteriser: it is cut into rectangles, at a
// whole texel where it can be, rather than into triangles. SDL copies a rectangle's texels
// as they are; its triangles take some a texel off, so a band of a kept layer far down the
// screen, halved along its diagonal, came out shifted against its picture.
void push_soft_rect(std::vector<SDL_Vertex>& out, const SDL_Vertex& lo, const SDL_Vertex& hi, float tw, float th,
                    int depth = 0) {
    auto corner = [&](bool right, bool bottom) {
        return SDL_Vertex{{(right ? hi : lo).position.x, (bottom ? hi : lo).position.y},
                          lo.color,
                          {(right ? hi : lo).tex_coord.x, (bottom ? hi : lo).tex_coord.y}};
    };
    const SDL_Vertex tl = lo, tr = corner(true, false), br = hi, bl = corner(false, true);
    const bool fits = soft_fit(tl, tr, br, tw, th) != SoftFit::too_large && soft_fit(tl, br, bl, tw, th) != SoftFit::too_large;
    if (fits || depth >= 24) {
        push_soft_triangle(out, tl, tr, br, tw, th);
        push_soft_triangle(out, tl, br, bl, tw, th);
        return;
    }
    // Across the longer side, at the whole texel nearest its middle.
    const bool across_x = hi.position.x - lo.position.x > hi.position.y - lo.position.y;
    const float p0 = across_x ? lo.position.x : lo.position.y, p1 = across_x ? hi.position.x : hi.position.y;
    const float size = across_x ? tw : th;
    const float t0 = (across_x ? lo.tex_coord.x : lo.tex_coord.y) * size, t1 = (across_x ? hi.tex_coord.x : hi.tex_coord.y) * size;
    float t = std::round((t0 + t1) / 2);
    if (!(std::min(t0, t1) < t && t < std::max(t0, t1))) t = (t0 + t1) / 2;
    const float p = t1 != t0 ? p0 + (t - t0) / (t1 - t0) * (p1 - p0) : (p0 + p1) / 2;
    SDL_Vertex first_hi = hi, second_lo = lo;
    (across_x ? first_hi.position.x : first_hi.position.y) = p;
    (across_x ? second_lo.position.x : second_lo.position.y) = p;
    (across_x ? first_hi.tex_coord.x : first_hi.tex_coord.y) = t / size;
    (across_x ? second_lo.tex_coord.x : second_lo.tex_coord.y) = t / size;
    push_soft_rect(out, lo, first_hi, tw, th, depth + 1);
    push_soft_rect(out, second_lo, hi, tw, th, depth + 1);
}

// The corners of the rectangle the six vertices make, when it is of one colour and its
// texels lie straight along it.
bool straight_rect(std::span<const SDL_Vertex, 6> v, SDL_Vertex& lo, SDL_Vertex& hi) {
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const SDL_Vertex& p : v) {
        x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
    }
    if (!(x0 < x1) || !(y0 < y1)) return false;
    float u[2] = {}, w[2] = {};   // the texel column of each side, the texel row of each edge
    int seen = 0, used[2] = {};
    for (std::size_t k = 0; k < 6; ++k) {
        const SDL_Vertex& p = v[k];
        const int right = p.position.x == x1, bottom = p.position.y == y1;
        if ((!right && p.position.x != x0) || (!bottom && p.position.y != y0)) return false;
        if (std::memcmp(&p.color, &v[0].color, sizeof p.color) != 0) return false;
        if ((seen & (1 << right)) && u[right] != p.tex_coord.x) return false;
        if ((seen & (4 << bottom)) && w[bottom] != p.tex_coord.y) return false;
        u[right] = p.tex_coord.x, w[bottom] = p.tex_coord.y;
        seen |= (1 << right) | (4 << bottom);
        used[k / 3] |= 1 << (right + 2 * bottom);
    }
    // Each triangle on three corners, together all four.
    if (std::popcount(static_cast<unsigned>(used[0])) != 3 || std::popcount(static_cast<unsigned>(used[1])) != 3 ||
        (used[0] | used[1]) != 15)
        return false;
    lo = SDL_Vertex{{x0, y0}, v[0].color, {u[0], w[0]}};
    hi = SDL_Vertex{{x1, y1}, v[0].color, {u[1], w[1]}};
    return true;
}

}  // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* r = nullptr;
    bool software = false;   // triangles go through push_soft_triangle
    bool targets = false;
    bool present = true;
    bool windowed = false;   // presents to a window (not an SDL_Surface of the caller's)
    bool direct = true;      // this frame is drawn onto the output straight (ensure_frame)
    SDL_Texture* frame = nullptr;
    SDL_Texture* white = nullptr;  // untextured shapes sample it: the software renderer
                                   // blends textured triangles in every mode, plain ones not
    Size out;
    bool native[5] = {true, true, false, false, false};
    std::unordered_map<std::uint64_t, Tex> sprite_tex;
    LruBudget budget{kSpriteTextureBudget};
    std::unordered_map<int, Tex> font_tex;
    std::unordered_map<int, Surf> surfaces;
    int target = kScreen;
    BlendMode blend = BlendMode::normal;

    std::vector<SDL_Vertex> batch;
    SDL_Texture* batch_tex = nullptr;
    BlendMode batch_blend = BlendMode::normal;

    SDL_Texture* scratch = nullptr;  // the CPU blend pass draws the call here first
    int scratch_w = 0, scratch_h = 0;
    SDL_Texture* patch = nullptr;    // and writes the blended pixels back from here
    int patch_w = 0, patch_h = 0;
    std::vector<Rgba> src_px, dst_px;

    ~Impl() {
        for (auto& [k, t] : sprite_tex) SDL_DestroyTexture(t.t);
        for (auto& [k, t] : font_tex) SDL_DestroyTexture(t.t);
        for (auto& [k, s] : surfaces) SDL_DestroyTexture(s.t);
        if (frame) SDL_DestroyTexture(frame);
        if (white) SDL_DestroyTexture(white);
        if (scratch) SDL_DestroyTexture(scratch);
        if (patch) SDL_DestroyTexture(patch);
    }

    void flush() {
        if (batch.empty()) return;
        SDL_BlendMode m = sdl_mode(batch_blend);
        if (batch_tex)
            SDL_SetTextureBlendMode(batch_tex, m);
        else
            SDL_SetRenderDrawBlendMode(r, m);
        SDL_RenderGeometry(r, batch_tex, batch.data(), static_cast<int>(batch.size()), nullptr, 0);
        batch.clear();
    }

    // Our triangles as SDL's, texture coordinates over tw × th texels (plain: the white
    // texture's corners), moved by (dx, dy).
    void add_triangles(std::vector<SDL_Vertex>& out, std::span<const Vertex> tris, bool plain, float tw, float th,
                       float dx = 0, float dy = 0) const {
        const float iu = 1 / tw, iv = 1 / th;
        const float tex_w = plain ? kWhiteSize : tw, tex_h = plain ? kWhiteSize : th;
        auto sdl = [&](std::size_t k) {
            const Vertex& s = tris[k];
            const SDL_FPoint uv = plain ? kWhiteCorner[k % 3] : SDL_FPoint{s.u * iu, s.v * iv};
            return SDL_Vertex{{s.x - dx, s.y - dy}, {s.col.r, s.col.g, s.col.b, s.col.a}, uv};
        };
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const SDL_Vertex a = sdl(i), b = sdl(i + 1), c = sdl(i + 2);
            if (!software) {
                out.insert(out.end(), {a, b, c});
                continue;
            }
            // A picture's rectangle too large for the rasteriser goes on as smaller rectangles.
            if (!plain && i + 5 < tris.size()) {
                const SDL_Vertex q[6] = {a, b, c, sdl(i + 3), sdl(i + 4), sdl(i + 5)};
                SDL_Vertex lo, hi;
                const bool too_large = soft_fit(a, b, c, tex_w, tex_h) == SoftFit::too_large ||
                                       soft_fit(q[3], q[4], q[5], tex_w, tex_h) == SoftFit::too_large;
                if (too_large && straight_rect(q, lo, hi)) {
                    push_soft_rect(out, lo, hi, tex_w, tex_h);
                    i += 3;
                    continue;
                }
            }
            push_soft_triangle(out, a, b, c, tex_w, tex_h);
        }
    }

    SDL_Texture* sdl_target(int t) {
        SDL_Texture* screen = direct ? nullptr : frame;
        if (t == kScreen) return screen;
        auto it = surfaces.find(t);
        return it == surfaces.end() ? screen : it->second.t;
    }

    Size target_size(int t) {
        if (t != kScreen)
            if (auto it = surfaces.find(t); it != surfaces.end()) return {it->second.w, it->second.h};
        return out;
    }

    void bind_target(int t) { SDL_SetRenderTarget(r, sdl_target(t)); }

    void measure_output() {
        SDL_SetRenderTarget(r, nullptr);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        out = {w, h};
    }

    SDL_Texture* make_target_texture(int w, int h) {
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!t) return nullptr;
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_SetRenderTarget(r, t);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        return t;
    }

    // Straight onto an SDL_Surface the frame fills: it keeps its pixels, as `frame` did. A
    // window goes through `frame`: its back buffer is undefined once presented, so the last
    // frame could not be read or drawn over (the console's prompt), and an accelerated
    // renderer's window counts rows from the bottom, where edges that fall on pixel centres
    // come out a pixel off from the same draws into a texture.
    void ensure_frame() {
        SDL_Rect vp{};
        SDL_RenderGetViewport(r, &vp);
        const bool fills = vp.x == 0 && vp.y == 0 && vp.w == out.w && vp.h == out.h;
        direct = !targets || (fills && !windowed);
        if (direct) {
            if (frame) SDL_DestroyTexture(frame);
            frame = nullptr;
            return;
        }
        if (frame) {
            int w = 0, h = 0;
            SDL_QueryTexture(frame, nullptr, nullptr, &w, &h);
            if (w == out.w && h == out.h) return;
            SDL_DestroyTexture(frame);
            frame = nullptr;
        }
        if (out.w > 0 && out.h > 0) frame = make_target_texture(out.w, out.h);
    }

    // Uploads an image as a static texture (solid: white with the image's alpha).
    bool upload(Tex& tx, const Image& img, bool solid) {
        if (img.w < 1 || img.h < 1) return false;
        if (tx.t == batch_tex && !batch.empty()) flush();
        if (tx.t && (tx.w != img.w || tx.h != img.h)) {
            SDL_DestroyTexture(tx.t);
            tx.t = nullptr;
        }
        if (!tx.t) {
            tx.t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.w, img.h);
            if (!tx.t) return false;
            SDL_SetTextureScaleMode(tx.t, SDL_ScaleModeLinear);
            tx.w = img.w;
            tx.h = img.h;
        }
        if (solid) {
            std::vector<Rgba> px(img.px);
            for (Rgba& p : px) p.r = p.g = p.b = 255;
            SDL_UpdateTexture(tx.t, nullptr, px.data(), img.w * 4);
        } else {
            SDL_UpdateTexture(tx.t, nullptr, img.px.data(), img.w * 4);
        }
        return true;
    }

    const Tex* sprite_texture(int index, int frame_no, bool solid) {
        const Sprite* s = sprites().peek(index);
        if (!s || frame_no < 0 || frame_no >= s->frame_count()) return nullptr;
        const std::uint64_t key = sprite_key(index, frame_no, solid);
        Tex& tx = sprite_tex[key];
        if (!(tx.t && tx.version == s->version && tx.serial == s->serial)) {
            const Image* img = sprites().frame(index, frame_no);
            if (!img || !upload(tx, *img, solid)) return nullptr;
            tx.version = s->version;
            tx.serial = s->serial;
            // The texture is the copy that is drawn; a painted sprite paints again when read.
            sprites().release_frame(index, frame_no);
        }
        budget.used(key, static_cast<std::size_t>(tx.w) * tx.h * 4);
        return &tx;
    }

    // A glyph atlas is coverage alone: its texture is white with that alpha. Only the rows
    // where glyphs may have been added since the last upload are sent again.
    const Tex* font_texture(int font) {
        int version = 0, settled = 0, started = 0;
        const AlphaImage* atlas = font_atlas(font, &version, &settled, &started);
        if (!atlas || atlas->w < 1 || atlas->h < 1) return nullptr;
        Tex& tx = font_tex[font];
        if (tx.t && tx.version == version && tx.w == atlas->w && tx.h == atlas->h) return &tx;
        if (tx.t == batch_tex && !batch.empty()) flush();
        int from = tx.version >= started ? tx.settled : 0;
        if (tx.t && (tx.w != atlas->w || tx.h != atlas->h)) {
            SDL_DestroyTexture(tx.t);
            tx.t = nullptr;
        }
        if (!tx.t) {
            tx.t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, atlas->w, atlas->h);
            if (!tx.t) return nullptr;
            SDL_SetTextureScaleMode(tx.t, SDL_ScaleModeLinear);
            tx.w = atlas->w;
            tx.h = atlas->h;
            from = 0;
        }
        from = std::clamp(from, 0, atlas->h);
        const std::size_t begin = static_cast<std::size_t>(from) * atlas->w;
        std::vector<Rgba> px(atlas->a.size() - begin);
        for (std::size_t i = 0; i < px.size(); ++i) px[i] = Rgba{255, 255, 255, atlas->a[begin + i]};
        const SDL_Rect rows{0, from, atlas->w, atlas->h - from};
        if (rows.h > 0) SDL_UpdateTexture(tx.t, &rows, px.data(), atlas->w * 4);
        tx.version = version;
        tx.settled = settled;
        return &tx;
    }

    // Textures of deleted sprites and fonts go (hue-shifted copies and photos come and go).
    void sweep() {
        std::erase_if(sprite_tex, [this](auto& kv) {
            const Sprite* s = sprites().peek(static_cast<int>(kv.first >> 32));
            if (s) return false;
            SDL_DestroyTexture(kv.second.t);
            budget.forget(kv.first);
            return true;
        });
        std::erase_if(font_tex, [](auto& kv) {
            if (font_atlas(kv.first, nullptr)) return false;
            SDL_DestroyTexture(kv.second.t);
            return true;
        });
    }

    // Draws the triangles straight into a cleared scratch area, then blends that into the
    // target on the CPU, for modes the renderer cannot compose.
    void cpu_blend(SDL_Texture* tex, bool plain, float tw, float th, std::span<const Vertex> tris, BlendMode mode) {
        if (!targets) return;
        Size ts = target_size(target);
        float minx = tris[0].x, maxx = minx, miny = tris[0].y, maxy = miny;
        for (const Vertex& v : tris) {
            minx = std::min(minx, v.x), maxx = std::max(maxx, v.x);
            miny = std::min(miny, v.y), maxy = std::max(maxy, v.y);
        }
        int x0 = std::max(0, static_cast<int>(std::floor(minx))), y0 = std::max(0, static_cast<int>(std::floor(miny)));
        int x1 = std::min(ts.w, static_cast<int>(std::ceil(maxx)) + 1), y1 = std::min(ts.h, static_cast<int>(std::ceil(maxy)) + 1);
        if (x1 <= x0 || y1 <= y0) return;
        int bw = x1 - x0, bh = y1 - y0;

        if (!scratch || scratch_w < bw || scratch_h < bh) {
            if (scratch) SDL_DestroyTexture(scratch);
            scratch_w = std::max(scratch_w, bw);
            scratch_h = std::max(scratch_h, bh);
            scratch = make_target_texture(scratch_w, scratch_h);
            if (!scratch) {
                scratch_w = scratch_h = 0;
                bind_target(target);
                return;
            }
        }
        if (!patch || patch_w < bw || patch_h < bh) {
            if (patch) SDL_DestroyTexture(patch);
            patch_w = std::max(patch_w, bw);
            patch_h = std::max(patch_h, bh);
            patch = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, patch_w, patch_h);
            if (!patch) {
                patch_w = patch_h = 0;
                return;
            }
        }

        SDL_Rect area{0, 0, bw, bh};
        SDL_SetRenderTarget(r, scratch);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderFillRect(r, &area);
        std::vector<SDL_Vertex> v;
        add_triangles(v, tris, plain, tw, th, static_cast<float>(x0), static_cast<float>(y0));
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
        src_px.resize(static_cast<std::size_t>(bw) * bh);
        dst_px.resize(src_px.size());
        SDL_RenderReadPixels(r, &area, SDL_PIXELFORMAT_RGBA32, src_px.data(), bw * 4);

        bind_target(target);
        SDL_Rect dst_area{x0, y0, bw, bh};
        SDL_RenderReadPixels(r, &dst_area, SDL_PIXELFORMAT_RGBA32, dst_px.data(), bw * 4);
        for (std::size_t i = 0; i < src_px.size(); ++i) {
            const Rgba s = src_px[i];
            Rgba& d = dst_px[i];
            if (mode == BlendMode::subtract) {
                auto sub = [&](std::uint8_t dc, std::uint8_t sc) {
                    return static_cast<std::uint8_t>(std::max(0, dc - (sc * s.a + 127) / 255));
                };
                d = Rgba{sub(d.r, s.r), sub(d.g, s.g), sub(d.b, s.b), static_cast<std::uint8_t>(std::max(0, d.a - s.a))};
            } else if (mode == BlendMode::premultiplied) {
                auto over = [&](std::uint8_t dc, std::uint8_t sc) {
                    return static_cast<std::uint8_t>(std::min(255, sc + (dc * (255 - s.a) + 127) / 255));
                };
                d = Rgba{over(d.r, s.r), over(d.g, s.g), over(d.b, s.b), over(d.a, s.a)};
            } else {
                d = Rgba{std::max(d.r, s.r), std::max(d.g, s.g), std::max(d.b, s.b), std::max(d.a, s.a)};
            }
        }
        SDL_UpdateTexture(patch, &area, dst_px.data(), bw * 4);
        SDL_SetTextureBlendMode(patch, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r, patch, &area, &dst_area);
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* r) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.r = r;
    if (!r) return;
    m.targets = SDL_RenderTargetSupported(r) == SDL_TRUE;
    m.windowed = SDL_RenderGetWindow(r) != nullptr;
    if (SDL_RendererInfo info; SDL_GetRendererInfo(r, &info) == 0) m.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Which modes the renderer composes itself; the rest go through the CPU pass.
    if (SDL_Texture* probe = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
        for (BlendMode b : {BlendMode::normal, BlendMode::add, BlendMode::subtract, BlendMode::max, BlendMode::premultiplied})
            m.native[mode_index(b)] =
                SDL_SetTextureBlendMode(probe, sdl_mode(b)) == 0 && SDL_SetRenderDrawBlendMode(r, sdl_mode(b)) == 0;
        SDL_DestroyTexture(probe);
    }
    m.white = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 8, 8);
    if (m.white) {
        const std::vector<Rgba> px(64, Rgba{255, 255, 255, 255});
        SDL_UpdateTexture(m.white, nullptr, px.data(), 8 * 4);
    }
    m.measure_output();
    m.ensure_frame();
    m.bind_target(kScreen);
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::begin_frame() {
    Impl& m = *impl_;
    if (!m.r) return;
    m.flush();
    m.sweep();
    // Nothing of the last frame waits in the batch any more: over the budget, the frames
    // drawn longest ago go, and so do those not drawn for a while (drawn again, they are
    // made again from the store).
    m.budget.next_round();
    auto drop = [&m](std::uint64_t key) {
        if (auto it = m.sprite_tex.find(key); it != m.sprite_tex.end()) {
            SDL_DestroyTexture(it->second.t);
            m.sprite_tex.erase(it);
        }
    };
    m.budget.trim(drop);
    m.budget.trim_idle(kSpriteTextureIdleFrames, drop);
    m.measure_output();
    m.ensure_frame();
    m.target = kScreen;
    m.bind_target(kScreen);
}

void SdlRenderer::end_frame() {
    Impl& m = *impl_;
    if (!m.r) return;
    m.flush();
    if (!m.direct && m.frame) {
        SDL_SetRenderTarget(m.r, nullptr);
        SDL_SetTextureBlendMode(m.frame, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(m.r, m.frame, nullptr, nullptr);
    }
    if (m.present) SDL_RenderPresent(m.r);
    m.target = kScreen;
    m.bind_target(kScreen);
}

Size SdlRenderer::output_size() const { return impl_->out; }

void SdlRenderer::set_target(int target) {
    Impl& m = *impl_;
    if (!m.r) return;
    switch_target(m, target);
}

void SdlRenderer::set_blend(BlendMode mode) { impl_->blend = mode; }

void SdlRenderer::clear(const DrawCall& call) {
    Impl& m = *impl_;
    if (!m.r) return;
    m.flush();
    SDL_SetRenderDrawBlendMode(m.r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m.r, static_cast<Uint8>(call.colour & 255), static_cast<Uint8>((call.colour >> 8) & 255),
                           static_cast<Uint8>((call.colour >> 16) & 255),
                           static_cast<Uint8>(std::lround(std::clamp(call.alpha, 0.0, 1.0) * 255)));
    SDL_RenderClear(m.r);
}

void SdlRenderer::draw(const DrawCall&, const TexSource& tex, std::span<const Vertex> tris) {
    Impl& m = *impl_;
    // Calls that change no pixel make no texture: fades at 0 and shapes past the edge of a
    // screen would otherwise keep theirs.
    if (!m.r || tris.size() < 3 || touches_nothing(tris, m.blend, m.target_size(m.target))) return;
    SDL_Texture* t = nullptr;
    float tw = 1, th = 1;
    switch (tex.kind) {
        case TexSource::Kind::none:
            t = m.white;
            if (!t) return;
            break;
        case TexSource::Kind::sprite: {
            const Tex* x = m.sprite_texture(tex.id, tex.frame, tex.solid);
            if (!x) return;
            t = x->t, tw = static_cast<float>(x->w), th = static_cast<float>(x->h);
            break;
        }
        case TexSource::Kind::font: {
            const Tex* x = m.font_texture(tex.id);
            if (!x) return;
            t = x->t, tw = static_cast<float>(x->w), th = static_cast<float>(x->h);
            break;
        }
        case TexSource::Kind::surface: {
            auto it = m.surfaces.find(tex.id);
            if (it == m.surfaces.end() || tex.id == m.target) return;  // never sample the target itself
            t = it->second.t, tw = static_cast<float>(it->second.w), th = static_cast<float>(it->second.h);
            break;
        }
    }
    const std::size_t n = tris.size() / 3 * 3;
    if (!m.native[mode_index(m.blend)]) {
        m.flush();
        m.cpu_blend(t, tex.kind == TexSource::Kind::none, tw, th, tris.first(n), m.blend);
        return;
    }
    if (t != m.batch_tex || m.blend != m.batch_blend) m.flush();
    m.batch_tex = t;
    m.batch_blend = m.blend;
    // Plain shapes: every triangle spans the whole white texture, as the software renderer
    // ignores the blend mode of triangles whose texture area is under a texel (and of
    // untextured ones).
    m.add_triangles(m.batch, tris.first(n), tex.kind == TexSource::Kind::none, tw, th);
}

bool SdlRenderer::make_surface(int id, int w, int h) {
    Impl& m = *impl_;
    if (!m.r || !m.targets) return false;
    m.flush();
    free_surface(id);
    SDL_Texture* t = m.make_target_texture(w, h);
    m.bind_target(m.target);
    if (!t) return false;
    m.surfaces[id] = Surf{t, w, h};
    return true;
}

void SdlRenderer::free_surface(int id) {
    Impl& m = *impl_;
    auto it = m.surfaces.find(id);
    if (it == m.surfaces.end()) return;
    m.flush();
    if (m.target == id) {
        m.target = kScreen;
        m.bind_target(kScreen);
    }
    SDL_DestroyTexture(it->second.t);
    m.surfaces.erase(it);
}

bool SdlRenderer::holds_sprite_frame(int sprite, int frame) const {
    const Sprite* s = sprites().peek(sprite);
    if (!s) return false;
    for (bool solid : {false, true}) {
        auto it = impl_->sprite_tex.find(sprite_key(sprite, frame, solid));
        if (it != impl_->sprite_tex.end() && it->second.t && it->second.version == s->version && it->second.serial == s->serial)
            return true;
    }
    return false;
}

Image SdlRenderer::read_pixels(int target, int x, int y, int w, int h) {
    Impl& m = *impl_;
    Image out(std::max(w, 0), std::max(h, 0));
    if (!m.r || out.px.empty()) return out;
    if (target != kScreen && !m.surfaces.count(target)) return out;
    m.flush();
    Size ts = m.target_size(target);
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, ts.w), y1 = std::min(y + h, ts.h);
    if (x1 > x0 && y1 > y0) {
        std::vector<Rgba> buf(static_cast<std::size_t>(x1 - x0) * (y1 - y0));
        SDL_Rect rc{x0, y0, x1 - x0, y1 - y0};
        m.bind_target(target);
        if (SDL_RenderReadPixels(m.r, &rc, SDL_PIXELFORMAT_RGBA32, buf.data(), rc.w * 4) == 0)
            for (int j = 0; j < rc.h; ++j)
                std::memcpy(&out.at(x0 - x, y0 - y + j), &buf[static_cast<std::size_t>(j) * rc.w], static_cast<std::size_t>(rc.w) * 4);
        m.bind_target(m.target);
    }
    return out;
}

void SdlRenderer::set_present(bool on) { impl_->present = on; }

bool SdlRenderer::emulates(BlendMode mode) const { return !impl_->native[mode_index(mode)]; }

void SdlRenderer::flush() { impl_->flush(); }

void SdlRenderer::drop_textures() {
    Impl& m = *impl_;
    m.flush();
    for (auto& [k, t] : m.sprite_tex) SDL_DestroyTexture(t.t);
    for (auto& [k, t] : m.font_tex) SDL_DestroyTexture(t.t);
    m.sprite_tex.clear();
    m.font_tex.clear();
    m.budget.clear();
}

TextureStats SdlRenderer::texture_stats() const {
    const Impl& m = *impl_;
    TextureStats st;
    auto mb = [](const Tex& t) { return static_cast<double>(t.w) * t.h * 4 / 1048576.0; };
    for (const auto& [k, t] : m.sprite_tex) st.sprite_mb += mb(t);
    for (const auto& [k, t] : m.font_tex) st.font_mb += mb(t);
    st.textures = static_cast<int>(m.sprite_tex.size() + m.font_tex.size());
    st.dropped = m.budget.dropped();
    return st;
}

}  // namespace eng
