#include "engine/gfx/font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/gfx/draw.h"
#include "engine/gfx/sprite.h"
#include "engine/util/utf8.h"

namespace eng {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kAtlasMaxHeight = 4096;
constexpr int kAtlasStrip = 64;   // rows an atlas grows by

long long glyphs_rasterised = 0;
long long atlas_restarts = 0;

struct FontData {
    bool live = false;
    TTF_Font* ttf = nullptr;
    TTF_Font* alt = nullptr;  // the fallback font at the same size, for missing glyphs
    int sprite = -1;
    int sprite_version = -1;
    std::uint64_t sprite_serial = 0;
    int first_char = 0;
    bool proportional = false;
    float sep = 0;
    float line_h = 0;
    AlphaImage atlas;
    int version = 0;
    int started = 0;     // the version at which the atlas last started over
    int restarts = 0;
    int shelf_x = 0, shelf_y = 0, shelf_h = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
    // Glyphs whose place went when the atlas started over: drawn again when next asked for.
    // Their entries stay, so layouts and callers holding them never dangle.
    std::unordered_set<char32_t> stale;
    // Laid-out texts by text, spacing and wrap: the same numbers and labels are drawn
    // every frame. They point into glyphs, so they go whenever glyphs are cleared.
    std::unordered_map<std::string, TextLayout> layouts;
    // Where it came from, to open the same face at other sizes, and those it opened.
    std::string path;
    int px = 0;
    bool bold = false;
    std::unordered_map<int, int> sizes;   // pixel size -> font id
};

constexpr std::size_t kMaxCachedLayouts = 2048;

// A deque keeps every font (and the glyphs layouts point at) in place as fonts are added.
std::deque<FontData>& store() {
    static std::deque<FontData> fonts;
    return fonts;
}

FontData* find_font(int id) {
    auto& s = store();
    if (id < 0 || id >= static_cast<int>(s.size()) || !s[id].live) return nullptr;
    return &s[id];
}

std::string& fallback_path() {
    static std::string path;
    return path;
}

// Characters the main font lacks come from a fallback (the CJK font has no Latin letters
// and no digits): the one set by font_set_fallback, else a common system font.
TTF_Font* open_fallback(int size, bool bold) {
    std::vector<std::string> paths;
    if (!fallback_path().empty()) paths.push_back(fallback_path());
    paths.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    paths.push_back("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf");
    paths.push_back("/usr/share/fonts/truetype/noto/NotoSansMono-Regular.ttf");
    for (const std::string& p : paths) {
        if (TTF_Font* f = TTF_OpenFont(p.c_str(), size)) {
            if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
            return f;
        }
    }
    return nullptr;
}

bool ttf_ready() {
    static bool ok = TTF_WasInit() || TTF_Init() == 0;
    return ok;
}

// Finds room for a w × h glyph on the shelves, growing the atlas downward (old glyphs keep
// their place). False when the atlas is full.
bool atlas_place(FontData& f, int w, int h, int& ox, int& oy) {
    if (w > kAtlasWidth) return false;
    if (f.shelf_x + w + 1 > kAtlasWidth) {
        f.shelf_y += f.shelf_h + 1;
        f.shelf_x = 0;
        f.shelf_h = 0;
    }
    // Rows come a strip at a time and no more is reserved: an atlas is held twice (here and
    // as a texture), and doubling left most fonts with half their atlas empty.
    while (f.shelf_y + h + 1 > f.atlas.h) {
        if (f.atlas.h >= kAtlasMaxHeight) return false;
        int nh = std::min(kAtlasMaxHeight, f.atlas.h + kAtlasStrip);
        f.atlas.a.reserve(static_cast<std::size_t>(kAtlasWidth) * nh);
        f.atlas.a.resize(static_cast<std::size_t>(kAtlasWidth) * nh, 0);
        f.atlas.h = nh;
    }
    ox = f.shelf_x;
    oy = f.shelf_y;
    f.shelf_x += w + 1;
    f.shelf_h = std::max(f.shelf_h, h);
    return true;
}

// A full atlas starts over empty (and small again) rather than drop new glyphs: every
// glyph is drawn again into it when next asked for, so what is shown keeps showing.
void start_over(FontData& f) {
    f.atlas = AlphaImage(kAtlasWidth, kAtlasStrip);
    f.shelf_x = f.shelf_y = f.shelf_h = 0;
    for (const auto& [c, g] : f.glyphs) f.stale.insert(c);
    f.layouts.clear();
    ++f.restarts;
    ++atlas_restarts;
    f.started = ++f.version;
}

// Finds room as atlas_place does, starting the atlas over when it is full (but not for a
// glyph that would not fit even an empty one).
bool atlas_place_or_start_over(FontData& f, int w, int h, int& ox, int& oy) {
    if (atlas_place(f, w, h, ox, oy)) return true;
    if (w > kAtlasWidth || h + 1 > kAtlasMaxHeight) return false;
    start_over(f);
    return atlas_place(f, w, h, ox, oy);
}

Glyph rasterise(FontData& f, char32_t c) {
    Glyph g;
    TTF_Font* src = f.ttf;
    if (f.alt && !TTF_GlyphIsProvided32(f.ttf, c) && TTF_GlyphIsProvided32(f.alt, c)) src = f.alt;
    const int lift = TTF_FontAscent(f.ttf) - TTF_FontAscent(src);  // share the main baseline
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(src, c, &minx, &maxx, &miny, &maxy, &adv) == 0) g.advance = static_cast<float>(adv);
    if (c != U' ' && c != U'\t' && maxx > minx) {
        SDL_Surface* s = TTF_RenderGlyph32_Blended(src, c, SDL_Color{255, 255, 255, 255});
        SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (argb) {
            // Trim the empty rows and columns so the atlas holds only inked pixels.
            auto alpha = [&](int x, int y) {
                auto* row = static_cast<const Uint8*>(argb->pixels) + y * argb->pitch;
                return static_cast<std::uint8_t>(reinterpret_cast<const Uint32*>(row)[x] >> 24);
            };
            int l = argb->w, t = argb->h, r = -1, b = -1;
            for (int y = 0; y < argb->h; ++y)
                for (int x = 0; x < argb->w; ++x)
                    if (alpha(x, y)) {
                        l = std::min(l, x), r = std::max(r, x);
                        t = std::min(t, y), b = std::max(b, y);
                    }
            int ox = 0, oy = 0;
            if (r >= 0 && atlas_place_or_start_over(f, r - l + 1, b - t + 1, ox, oy)) {
                for (int y = t; y <= b; ++y)
                    for (int x = l; x <= r; ++x) f.atlas.at(ox + x - l, oy + y - t) = alpha(x, y);
                g.sx = static_cast<float>(ox);
                g.sy = static_cast<float>(oy);
                g.sw = static_cast<float>(r - l + 1);
                g.sh = static_cast<float>(b - t + 1);
                g.dx = static_cast<float>(l);
                g.dy = static_cast<float>(t + lift);
                ++f.version;
                ++glyphs_rasterised;
            }
        }
        if (argb) SDL_FreeSurface(argb);
        if (s) SDL_FreeSurface(s);
    }
    return g;
}

const Glyph& ttf_glyph(FontData& f, char32_t c) {
    auto it = f.glyphs.find(c);
    if (it != f.glyphs.end() && (f.stale.empty() || !f.stale.contains(c))) return it->second;
    const Glyph g = rasterise(f, c);   // may start the atlas over, which leaves c stale too
    f.stale.erase(c);
    Glyph& kept = f.glyphs[c];
    kept = g;
    return kept;
}

const Glyph& sprite_glyph(FontData& f, char32_t c) {
    const Sprite* spr = sprites().peek(f.sprite);
    static const Glyph none;
    if (!spr) return none;
    if (spr->version != f.sprite_version || spr->serial != f.sprite_serial) {
        f.glyphs.clear();
        f.layouts.clear();
        f.sprite_version = spr->version;
        f.sprite_serial = spr->serial;
    }
    if (auto it = f.glyphs.find(c); it != f.glyphs.end()) return it->second;
    Glyph g;
    const int w = spr->info.width;
    long n = static_cast<long>(c) - f.first_char;
    const Image* pixels = n >= 0 && n < spr->frame_count() ? sprites().frame(f.sprite, static_cast<int>(n)) : nullptr;
    if (pixels) {
        const Image& img = *pixels;
        int l = 0, r = img.w - 1;
        if (f.proportional) {
            auto column_empty = [&](int x) {
                for (int y = 0; y < img.h; ++y)
                    if (img.at(x, y).a) return false;
                return true;
            };
            while (l <= r && column_empty(l)) ++l;
            while (r >= l && column_empty(r)) --r;
        }
        g.frame = static_cast<int>(n);
        if (r >= l) {
            g.sx = static_cast<float>(l);
            g.sw = static_cast<float>(r - l + 1);
            g.sh = static_cast<float>(img.h);
        }
        g.advance = (f.proportional ? g.sw : static_cast<float>(w)) + f.sep;
    } else if (c == U' ') {
        g.advance = (f.proportional ? w / 2.0f : static_cast<float>(w)) + f.sep;
    }
    return f.glyphs.emplace(c, g).first->second;
}

const Glyph& glyph_of(FontData& f, char32_t c) { return f.ttf ? ttf_glyph(f, c) : sprite_glyph(f, c); }

// Ids are never reused, so a stale id cannot name a newer font.
int new_font_slot() {
    auto& s = store();
    s.emplace_back();
    return static_cast<int>(s.size()) - 1;
}

}  // namespace

bool font_breaks_anywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

int font_add(const std::string& path, double size, bool bold, int first, int last) {
    if (!ttf_ready() || !(size >= 1 && size <= 512)) return -1;
    TTF_Font* ttf = TTF_OpenFont(path.c_str(), static_cast<int>(std::lround(size)));
    if (!ttf) return -1;
    if (bold) TTF_SetFontStyle(ttf, TTF_STYLE_BOLD);
    int id = new_font_slot();
    FontData& f = store()[id];
    f = FontData{};
    f.live = true;
    f.ttf = ttf;
    f.path = path;
    f.px = static_cast<int>(std::lround(size));
    f.bold = bold;
    f.alt = open_fallback(static_cast<int>(std::lround(size)), bold);
    f.line_h = static_cast<float>(TTF_FontHeight(ttf));
    f.atlas = AlphaImage(kAtlasWidth, kAtlasStrip);
    // The pre-built range; a huge range is clipped so a typo cannot stall start-up.
    first = std::max(first, 0);
    last = std::min(last, first + 4096);
    for (int c = first; c <= last; ++c) ttf_glyph(f, static_cast<char32_t>(c));
    return id;
}

int font_add_sprite(int spr, int first_char, bool proportional, double sep) {
    const Sprite* s = sprites().peek(spr);
    if (!s) return -1;
    int id = new_font_slot();
    FontData& f = store()[id];
    f = FontData{};
    f.live = true;
    f.sprite = spr;
    f.first_char = first_char;
    f.proportional = proportional;
    f.sep = static_cast<float>(sep);
    f.line_h = static_cast<float>(s->info.height);
    return id;
}

void font_set_fallback(const std::string& path) { fallback_path() = path; }

bool font_exists(int font) { return find_font(font) != nullptr; }

void font_delete(int font) {
    FontData* f = find_font(font);
    if (!f) return;
    const std::unordered_map<int, int> sizes = std::move(f->sizes);
    for (const auto& [px, id] : sizes)
        if (id != font) font_delete(id);
    f = find_font(font);
    if (f->ttf) TTF_CloseFont(f->ttf);
    if (f->alt) TTF_CloseFont(f->alt);
    *f = FontData{};
}

const AlphaImage* font_atlas(int font, int* version, int* settled, int* started) {
    FontData* f = find_font(font);
    if (!f || !f->ttf) return nullptr;
    if (version) *version = f->version;
    if (settled) *settled = f->shelf_y;
    if (started) *started = f->started;
    return &f->atlas;
}

FontMemory font_memory() {
    FontMemory m;
    for (const FontData& f : store())
        if (f.live && f.ttf) {
            ++m.atlases;
            m.atlas_bytes += f.atlas.a.size();
        }
    m.glyphs_rasterised = glyphs_rasterised;
    m.atlas_restarts = atlas_restarts;
    return m;
}

int font_sprite(int font) {
    FontData* f = find_font(font);
    return f && !f->ttf ? f->sprite : -1;
}

bool font_is_sprite(int font) { return font_sprite(font) >= 0; }

float font_line_height(int font) {
    FontData* f = find_font(font);
    return f ? f->line_h : 0;
}

int font_at_pixels(int font, int px) {
    FontData* f = find_font(font);
    if (!f || !f->ttf) return -1;
    if (px >= f->px || px < 1) return font;
    if (auto it = f->sizes.find(px); it != f->sizes.end()) return it->second;
    const std::string path = f->path;
    const bool bold = f->bold;
    // A face that cannot be opened again is remembered as the font itself, not tried each frame.
    const int added = font_add(path, px, bold, 1, 0);   // may add a slot; f is not used after
    const int id = added < 0 ? font : added;
    find_font(font)->sizes[px] = id;
    return id;
}

int font_pixel_size(int font) {
    FontData* f = find_font(font);
    return f && f->ttf ? f->px : 0;
}

const Glyph* font_glyph(int font, char32_t c) {
    FontData* f = find_font(font);
    return f ? &glyph_of(*f, c) : nullptr;
}

namespace {

TextLayout lay_out(FontData* f, std::string_view s, double sep, double wrap) {
    TextLayout out;
    out.line_h = sep > 0 ? static_cast<float>(sep) : f->line_h;
    // Decoded by the same rule as every other text count, so a damaged text measures the
    // same piece by piece as whole.
    const std::u32string text = utf8_decode(s);

    struct Item {
        char32_t c;
        const Glyph* g;
    };
    std::vector<std::vector<Item>> lines(1);
    auto width_of = [](const std::vector<Item>& line, std::size_t from, std::size_t to) {
        float w = 0;
        for (std::size_t i = from; i < to; ++i) w += line[i].g->advance;
        return w;
    };
    float cur = 0;
    for (char32_t c : text) {
        if (c == U'\r') continue;
        if (c == U'\n') {
            lines.emplace_back();
            cur = 0;
            continue;
        }
        const Glyph* g = &glyph_of(*f, c);
        auto& line = lines.back();
        if (wrap >= 0 && !line.empty() && cur + g->advance > wrap) {
            if (c == U' ') {  // the space itself ends the line and is dropped
                lines.emplace_back();
                cur = 0;
                continue;
            }
            char32_t prev = line.back().c;
            if (font_breaks_anywhere(c) || font_breaks_anywhere(prev) || prev == U' ') {
                while (!line.empty() && line.back().c == U' ') line.pop_back();
                lines.emplace_back();
                lines.back().push_back({c, g});
                cur = g->advance;
                continue;
            }
            // Inside a word: break at the last space or CJK boundary, if there is one.
            std::size_t cut = 0;
            for (std::size_t i = line.size(); i-- > 1;) {
                if (line[i - 1].c == U' ' || font_breaks_anywhere(line[i - 1].c) || font_breaks_anywhere(line[i].c)) {
                    cut = i;
                    break;
                }
            }
            if (cut > 0) {
                std::vector<Item> rest(line.begin() + static_cast<long>(cut), line.end());
                line.resize(cut);
                while (!line.empty() && line.back().c == U' ') line.pop_back();
                rest.push_back({c, g});
                cur = width_of(rest, 0, rest.size());
                lines.push_back(std::move(rest));
                continue;
            }
        }
        line.push_back({c, g});
        cur += g->advance;
    }

    for (std::size_t li = 0; li < lines.size(); ++li) {
        float pen = 0;
        float top = out.line_h * static_cast<float>(li);
        for (const Item& it : lines[li]) {
            out.glyphs.push_back({it.g, it.c, pen, top, static_cast<int>(li)});
            pen += it.g->advance;
        }
        out.line_width.push_back(pen);
        out.width = std::max(out.width, pen);
    }
    out.height = out.line_h * static_cast<float>(lines.size());
    return out;
}

}  // namespace

const TextLayout& font_layout(int font, std::string_view s, double sep, double wrap) {
    static const TextLayout empty;
    FontData* f = find_font(font);
    if (!f) return empty;
    if (!f->ttf) {
        // A sprite font whose sprite changed has glyphs of the old picture: start afresh.
        const Sprite* spr = sprites().peek(f->sprite);
        if (spr && (spr->version != f->sprite_version || spr->serial != f->sprite_serial)) {
            f->glyphs.clear();
            f->layouts.clear();
            f->sprite_version = spr->version;
            f->sprite_serial = spr->serial;
        }
    }
    if (!(sep > 0)) sep = 0;   // every spacing that takes the line height is one key
    if (!(wrap >= 0)) wrap = -1;
    // Built in one buffer kept from call to call: a text drawn every frame finds its layout
    // without allocating a key.
    static std::string key;
    key.assign(s);
    key.append(reinterpret_cast<const char*>(&sep), sizeof sep);
    key.append(reinterpret_cast<const char*>(&wrap), sizeof wrap);
    if (auto it = f->layouts.find(key); it != f->layouts.end()) return it->second;
    if (f->layouts.size() >= kMaxCachedLayouts) f->layouts.clear();
    const int restarts = f->restarts;
    TextLayout lay = lay_out(f, s, sep, wrap);
    // The atlas started over midway: the glyphs placed before it are drawn in again.
    if (f->restarts != restarts) lay = lay_out(f, s, sep, wrap);
    return f->layouts.emplace(key, std::move(lay)).first->second;
}

}  // namespace eng
