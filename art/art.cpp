#include "art/art.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "art/companion_art.h"
#include "art/gun_count.h"
#include "art/hero_page_art.h"
#include "art/theatre_art.h"
#include "art/map_art.h"
#include "art/painters.h"
#include "art/sprite_table.h"
#include "art/synth.h"
#include "engine/audio/sound.h"
#include "engine/gfx/sprite.h"

namespace game {

namespace art_detail {

eng::Image paint_frame(const SpriteDef& d, int frame) {
    eng::Image img(std::max(1, d.w), std::max(1, d.h));
    paint::Canvas cv(img);
    // The same outline weight on screen whatever scale a sprite is drawn at.
    cv.set_outline(std::clamp(2.4 / std::max(0.1, d.scale), 1.5, 10.0));
    switch (d.fam) {
        case ArtFamily::hero_head: case ArtFamily::hero_body: case ArtFamily::enemy_head:
        case ArtFamily::enemy_body: case ArtFamily::boss_head: case ArtFamily::boss_body:
        case ArtFamily::lord_head: case ArtFamily::lord_body: case ArtFamily::lord_piece:
        case ArtFamily::pet_piece:
            paint_figure(cv, d, frame);
            break;
        case ArtFamily::gun:
            paint_gun(cv, d, 0);
            if (frame == 1) {
                // The flat light silhouette that the gun boxes tint.
                for (eng::Rgba& p : img.px)
                    if (p.a) p = {236, 236, 242, p.a};
            }
            break;
        case ArtFamily::bullet: case ArtFamily::effect: case ArtFamily::glow: case ArtFamily::ring:
        case ArtFamily::spark: case ArtFamily::streak:
            paint_shot(cv, d, frame);
            break;
        case ArtFamily::stair: case ArtFamily::stair0: case ArtFamily::scenery: case ArtFamily::sky:
        case ArtFamily::prop: case ArtFamily::gradient: case ArtFamily::block:
            paint_scenery(cv, d, frame);
            break;
        case ArtFamily::map_art:
            cv.set_outline(0);
            paint_map_art(cv, d, frame);
            break;
        case ArtFamily::summon:
            paint_summon(cv, d, frame);
            break;
        case ArtFamily::companion:
            paint_companion(cv, d, frame);
            break;
        case ArtFamily::hero_page: paint_hero_page(cv, d, frame); break;
        case ArtFamily::theatre: paint_theatre(cv, d, frame); break;
        case ArtFamily::blank:
            break;
        default:
            paint_ui(cv, d, frame);
            break;
    }
    return img;
}

}  // namespace art_detail

namespace {

eng::SpriteInfo info_of(const SpriteDef& d) {
    eng::SpriteInfo i;
    i.name = d.name;
    i.width = d.w;
    i.height = d.h;
    i.xorigin = d.xo;
    i.yorigin = d.yo;
    i.frames = d.frames;
    i.shape = d.shape;
    i.bbox_left = d.bl;
    i.bbox_top = d.bt;
    i.bbox_right = d.br;
    i.bbox_bottom = d.bb;
    return i;
}

bool sprite_in_store(const SpriteDef& d) {
    const eng::Sprite* s = eng::sprites().peek(eng::sprites().find(d.name));
    return s && s->info.width == d.w && s->info.height == d.h && s->frame_count() == d.frames;
}

}  // namespace

void art_load() {
    const auto& defs = sprite_table();
    std::vector<int> todo;
    for (int i = 0; i < static_cast<int>(defs.size()); ++i)
        if (!sprite_in_store(defs[i])) todo.push_back(i);
    // Added in registry order, so indices are the same on every start. Each sprite is
    // painted when first drawn or read: a session paints only what it shows, and start-up
    // paints nothing. A frame is painted from its table row alone, into a picture of its
    // own, so it may be painted ahead on another thread.
    for (int i : todo) {
        const SpriteDef* d = &defs[static_cast<std::size_t>(i)];   // the table lives for the process
        eng::sprites().add_painted(info_of(*d), [d](int f) { return art_detail::paint_frame(*d, f); }, true);
    }

    // Sounds likewise are synthesised when first played or read.
    for (const SoundRow& row : sound_table()) {
        const int have = eng::sounds().find(row.name);
        const eng::SoundData* d = eng::sounds().peek(have);
        if (d && (!d->samples.empty() || !eng::sounds().has_samples(have))) continue;
        eng::SoundData head;
        head.name = row.name;
        head.rate = kSynthRate;
        head.music = row.music;
        // Its own copy of the row: a sound made ahead may still be made as the process ends.
        eng::sounds().add_made(std::move(head), [row] { return synthesise(row).samples; });
    }
}

int sprite_of(std::string_view name) { return eng::sprites().find(name); }

int sprite_of_number(int number) {
    const SpriteDef* d = sprite_def_by_number(number);
    return d ? eng::sprites().find(d->name) : -1;
}

int s_qq(int gun_id) {
    if (gun_id < 1 || gun_id > kGunCount) return -1;
    return eng::sprites().find("s_qq_" + std::to_string(gun_id));
}

int sound_of(std::string_view name) { return eng::sounds().find(name); }

int sound_of_number(int number) {
    const auto& t = sound_table();
    // The numbered sounds open the table in order.
    if (number < 0 || number >= static_cast<int>(t.size()) || t[number].number != number) return -1;
    return eng::sounds().find(t[number].name);
}

namespace {

// Straight-alpha "over" of one image onto another at (x, y).
void blit(eng::Image& dst, const eng::Image& src, int x, int y) {
    for (int sy = 0; sy < src.h; ++sy)
        for (int sx = 0; sx < src.w; ++sx) {
            int dx = x + sx, dy = y + sy;
            if (!dst.contains(dx, dy)) continue;
            const eng::Rgba& s = src.at(sx, sy);
            if (!s.a) continue;
            eng::Rgba& d = dst.at(dx, dy);
            float sa = s.a / 255.0f, da = d.a / 255.0f, oa = sa + da * (1 - sa);
            auto ch = [&](std::uint8_t sc, std::uint8_t dc) {
                return static_cast<std::uint8_t>(std::lround((sc * sa + dc * da * (1 - sa)) / oa));
            };
            d = {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), static_cast<std::uint8_t>(std::lround(oa * 255))};
        }
}

// A sprite frame drawn with scale, mirroring, rotation (degrees, counter-clockwise) and a
// multiplying tint, placed by its origin; nearest-neighbour with 2 × 2 supersampling.
void draw(eng::Image& dst, const SpriteDef& d, const eng::Image& src, double x, double y, double xs, double ys,
          double rot = 0, paint::C tint = {1, 1, 1, 1}) {
    double r = -rot * 3.14159265358979 / 180, cs = std::cos(r), sn = std::sin(r);
    // The screen box of the sprite's four corners.
    double lo_x = 1e9, lo_y = 1e9, hi_x = -1e9, hi_y = -1e9;
    for (int k = 0; k < 4; ++k) {
        double u = ((k & 1) ? d.w : 0) - d.xo, v = ((k & 2) ? d.h : 0) - d.yo;
        double px = u * xs, py = v * ys;
        double qx = cs * px - sn * py + x, qy = sn * px + cs * py + y;
        lo_x = std::min(lo_x, qx);
        hi_x = std::max(hi_x, qx);
        lo_y = std::min(lo_y, qy);
        hi_y = std::max(hi_y, qy);
    }
    int x0 = std::max(0, static_cast<int>(std::floor(lo_x)) - 1), x1 = std::min(dst.w, static_cast<int>(std::ceil(hi_x)) + 1);
    int y0 = std::max(0, static_cast<int>(std::floor(lo_y)) - 1), y1 = std::min(dst.h, static_cast<int>(std::ceil(hi_y)) + 1);
    if (x1 <= x0 || y1 <= y0) return;
    eng::Image layer(x1 - x0, y1 - y0);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            float acc[4] = {0, 0, 0, 0};
            for (int s = 0; s < 4; ++s) {
                double qx = px + 0.25 + 0.5 * (s % 2) - x, qy = py + 0.25 + 0.5 * (s / 2) - y;
                double ux = (cs * qx + sn * qy) / xs + d.xo, uy = (-sn * qx + cs * qy) / ys + d.yo;
                int ix = static_cast<int>(std::floor(ux)), iy = static_cast<int>(std::floor(uy));
                if (!src.contains(ix, iy)) continue;
                const eng::Rgba& c = src.at(ix, iy);
                float a = c.a / 255.0f;
                acc[0] += c.r * a;
                acc[1] += c.g * a;
                acc[2] += c.b * a;
                acc[3] += a;
            }
            if (acc[3] <= 0) continue;
            eng::Rgba& o = layer.at(px - x0, py - y0);
            o = {static_cast<std::uint8_t>(acc[0] / acc[3] * tint.r), static_cast<std::uint8_t>(acc[1] / acc[3] * tint.g),
                 static_cast<std::uint8_t>(acc[2] / acc[3] * tint.b), static_cast<std::uint8_t>(acc[3] / 4 * 255 * tint.a)};
        }
    blit(dst, layer, x0, y0);
}

const eng::Image& frame_of(const std::string& name, int frame, const SpriteDef*& def) {
    static std::unordered_map<std::string, std::vector<eng::Image>> cache;
    def = sprite_def(name);
    auto& v = cache[name];
    if (v.empty())
        for (int f = 0; f < def->frames; ++f) v.push_back(art_detail::paint_frame(*def, f));
    return v[std::min(frame, def->frames - 1)];
}

void put(eng::Image& dst, const std::string& name, int frame, double x, double y, double xs, double ys, double rot = 0,
         paint::C tint = {1, 1, 1, 1}) {
    const SpriteDef* d = nullptr;
    const eng::Image& img = frame_of(name, frame, d);
    if (d) draw(dst, *d, img, x, y, xs, ys, rot, tint);
}

}  // namespace

eng::Image contact_sheet(int width) {
    const auto& t = sprite_table();
    const int cell_max = 128, pad = 6;
    // Rows of thumbnails, each sprite's first frames side by side (at most 6 frames).
    std::vector<std::pair<int, int>> pos;
    int x = pad, y = pad, row_h = 0;
    for (const SpriteDef& d : t) {
        double k = std::min(1.0, static_cast<double>(cell_max) / std::max(d.w, d.h));
        int cw = static_cast<int>(d.w * k) + 2, ch = static_cast<int>(d.h * k) + 2;
        int shown = std::min(d.frames, 6);
        int total = shown * (cw + 2);
        if (x + total > width - pad) {
            x = pad;
            y += row_h + pad;
            row_h = 0;
        }
        pos.emplace_back(x, y);
        x += total + pad;
        row_h = std::max(row_h, ch);
    }
    eng::Image sheet(width, y + row_h + pad, eng::Rgba{54, 58, 72, 255});
    for (std::size_t i = 0; i < t.size(); ++i) {
        const SpriteDef& d = t[i];
        double k = std::min(1.0, static_cast<double>(cell_max) / std::max(d.w, d.h));
        int cw = static_cast<int>(d.w * k) + 2;
        for (int f = 0; f < std::min(d.frames, 6); ++f) {
            const SpriteDef* def = nullptr;
            const eng::Image& img = frame_of(d.name, f, def);
            int cx = pos[i].first + f * (cw + 2);
            draw(sheet, d, img, cx + 1 + d.xo * k, pos[i].second + 1 + d.yo * k, k, k);
        }
    }
    return sheet;
}

eng::Image duel_mockup() {
    const int W = 720, H = 1280;
    eng::Image img(W, H);
    paint::Canvas cv(img);
    cv.set_outline(0);
    cv.fill(paint::Path::rect(0, 0, W, H), paint::Paint::lin({0, 0}, paint::rgb(120, 170, 230), {0, H}, paint::rgb(250, 220, 200)));
    // Distant scenery.
    for (int i = 0; i < 4; ++i) put(img, "spr_bbg_" + std::to_string(i + 1), 0, 90 + i * 180, 760, 1, 1, 0, paint::rgb(150, 160, 200));
    put(img, "bbg_1_2", 0, 600, 620, 1, 1);
    // Stairs of map 1: the hero's at foot line 1000 on the left, the opponent's 80 px higher
    // on the right, drawn as the mirrored pairs the stair rules use.
    const double h = 80;
    auto stair = [&](double foot, int dir) {
        double axis = dir == 1 ? 610 : 110;
        for (int m = -1; m <= 1; m += 2) {
            put(img, "spr_bg_1", 0, axis, foot - h, m, 1);
            put(img, "spr_bg_1", 1, axis, foot - h - 5, m, 1);
        }
    };
    stair(1160, 1);
    stair(1080, 0);
    stair(1000 - 80, 1);
    // Hero on the left stair (feet at y = foot - h), gun aimed up-right.
    double hx = 200, hy = 1000;
    double s = 0.7 * 0.5;
    double digy = -(170 - 1) * s;
    put(img, "s_hero_3", 0, hx, hy + digy, s, s);
    put(img, "s_hero_2", 0, hx, hy + digy + 1, s, s);
    double aim = 12;
    put(img, "s_qq_5", 0, hx, hy + digy, 0.25, 0.25, aim - 90);
    // Opponent one stair higher on the right, facing left.
    double ex = 520, ey = 920, ed = -59;
    put(img, "spr_enemy_body", 0, ex, ey + ed, -0.5, 1, 0, paint::hsv(200, 0.9f, 0.9f));
    put(img, "spr_enemy_head", 0, ex, ey + ed, -1, 1);
    put(img, "s_qq_21", 0, ex, ey + ed, -0.25, 0.25, -(180 + 12) + 90 + 180);
    // Shots in the air, a coin and a heart.
    put(img, "spr_bullet_tracer", 0, 330, 860, 0.5, 0.5, 12);
    put(img, "spr_bullet_plain", 0, 380, 880, 0.4, 0.4);
    put(img, "spr_ef_hit", 2, 500, 850, 0.6, 0.6);
    put(img, "spr_coin", 0, 430, 960, 1, 1);
    put(img, "spr_pick_heart", 0, 300, 960, 1, 1);
    // HUD: a plate, digits and buttons.
    put(img, "spr_notice", 0, 360, 100, 1, 0.8, 0, paint::rgb(120, 200, 255));
    for (int i = 0; i < 5; ++i) put(img, "spr_digits", (i * 3 + 1) % 10, 260 + i * 40, 70, 0.8, 0.8);
    put(img, "spr_ui_coin3", 0, 540, 100, 0.8, 0.8);
    put(img, "spr_ui_btn", 3, 80, 1200, 0.8, 0.8);
    put(img, "spr_ui_btn", 7, 640, 1200, 0.8, 0.8);
    put(img, "spr_ui_longbtn", 0, 360, 1200, 0.8, 0.8, 0, paint::rgb(255, 200, 90));
    put(img, "full_heart", 0, 60, 60, 0.8, 0.8);
    return img;
}

bool save_png(const eng::Image& img, const std::string& path) {
    if (img.w <= 0 || img.h <= 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<eng::Rgba*>(img.px.data()), img.w, img.h, 32,
                                                        img.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace game
