// The maps' own art. Far layers are paler and bluer, near ones darker and stronger, so the
// parallax reads as depth; each map keeps to its own colours: a lit street at night, ruins
// under the sea, thorny green hills, a snowfield under blue mountains, a volcano under smoke,
// deep space, four temples in their element's colour and the violet chaos.
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>

#include "art/map_art.h"
#include "art/painters.h"
#include "engine/world/motion.h"

namespace game::art_detail {

using namespace paint;

namespace {

using eng::kPi;

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Each row holds a name, width, height, origin x and y, frame count and a number,
// with -1 for none. paint_map_art picks the painter by name, so a new row also needs a branch
// there. Some painters repeat a row's size or origin as plain numbers, so check them before
// changing a row.
const std::vector<MapArtDef>& defs() {
    static const std::vector<MapArtDef> list = {
        // the street: tall buildings, lit windows; the row tint colours them
        {"spr_bbg_1", 150, 550, 75, 550, 1, 408},
        {"spr_bbg_2", 130, 660, 65, 660, 1, 409},
        {"spr_bbg_3", 170, 600, 85, 600, 1, 410},
        {"spr_bbg_4", 140, 700, 70, 700, 1, 411},
        // deep sea
        {"bbg_1_6", 720, 1000, 360, 607, 1, -1},
        {"bbg_1_5", 720, 520, 360, 60, 1, -1},
        {"bbg_1_4", 720, 520, 360, 40, 1, -1},
        {"bbg_1_3", 720, 500, 360, 40, 1, -1},
        {"bbg_1_2", 720, 420, 360, 40, 1, -1},
        {"bbg_1_1", 720, 300, 360, 260, 1, -1},
        {"bbg_part_1_7", 360, 160, 180, 80, 1, -1},
        {"bbg_part_1_9", 900, 180, 0, 90, 2, -1},
        {"bbg_part_1_1", 100, 220, 50, 220, 1, 429},
        {"bbg_part_1_2", 110, 90, 55, 90, 1, 430},
        {"bbg_part_1_3", 110, 110, 55, 110, 1, 431},
        {"bbg_part_1_4", 150, 170, 75, 170, 1, 432},
        {"bbg_part_1_5", 170, 150, 85, 150, 1, 433},
        {"bbg_part_1_6", 110, 280, 55, 280, 1, 434},
        {"bbg_part_1_8", 120, 150, 60, 60, 1, 436},
        // thorn hills
        {"bbg_2_6", 720, 1050, 360, 650, 1, -1},
        {"bbg_2_8", 720, 520, 360, 60, 1, -1},
        {"bbg_2_5", 720, 460, 360, 60, 1, -1},
        {"bbg_2_4", 720, 380, 360, 70, 1, -1},
        {"bbg_2_9", 80, 260, 40, 12, 1, -1},
        {"bbg_2_10", 90, 90, 45, 45, 1, -1},
        {"bbg_2_11", 90, 90, 45, 45, 1, -1},
        {"bbg_2_7", 260, 110, 130, 55, 1, -1},
        {"bbg_2_3", 120, 120, 60, 60, 1, -1},
        {"bbg_2_1", 200, 300, 100, 300, 1, -1},
        {"bbg_2_2", 200, 300, 100, 300, 1, -1},
        {"bbg_2_15", 200, 260, 100, 260, 1, -1},
        // frost
        {"bbg_3_5", 720, 1200, 360, 900, 1, -1},
        {"bbg_3_4", 720, 600, 360, 200, 1, -1},
        {"bbg_3_3", 720, 520, 360, 110, 1, -1},
        {"bbg_3_2", 720, 480, 360, 70, 1, -1},
        {"bbg_3_1", 720, 300, 360, 260, 1, -1},
        // volcano
        {"spr_storm_tile", 256, 256, 0, 0, 1, 468},
        {"bbg_4_7", 720, 560, 360, 220, 1, -1},
        {"bbg_4_6", 720, 400, 360, 70, 1, -1},
        {"bbg_4_5", 220, 170, 110, 70, 1, -1},
        {"bbg_4_4", 260, 190, 130, 80, 1, -1},
        {"bbg_4_2", 720, 360, 360, 90, 2, -1},
        {"bbg_4_1", 720, 300, 360, 260, 1, -1},
        {"bbg_4_9", 720, 320, 0, 24, 1, -1},
        {"bbg_4_13", 64, 64, 32, 32, 1, -1},
        {"p_fire2", 48, 48, 24, 24, 6, -1},
        // deep space and chaos
        {"bbg_5_0", 720, 640, 360, 0, 1, -1},
        {"bbg_5_3", 300, 300, 150, 150, 1, -1},
        {"bbg_5_4", 220, 80, 110, 40, 1, -1},
        {"bbg_5_2", 320, 320, 160, 160, 1, -1},
        {"bbg_5_5", 140, 140, 70, 70, 1, -1},
        {"bbg_5_6", 120, 100, 60, 50, 1, -1},
        {"bbg_5_7", 96, 84, 48, 42, 1, -1},
        {"bbg_5_8", 140, 110, 70, 55, 1, -1},
        {"bbg_5_9", 280, 210, 140, 105, 1, -1},
        {"bbg_5_1", 720, 200, 360, 160, 1, -1},
        {"spr_back_circle", 440, 440, 220, 220, 2, -1},
        {"bbg_10_5", 110, 260, 55, 260, 1, -1},
        {"bbg_10_6", 130, 300, 65, 300, 1, -1},
        {"bbg_10_7", 120, 220, 60, 220, 1, -1},
        {"bbg_10_8", 128, 128, 64, 64, 2, -1},
        // temples (the same pieces in four colours)
        {"bbg_6_0", 220, 340, 0, 0, 1, -1}, {"bbg_7_0", 220, 340, 0, 0, 1, -1},
        {"bbg_8_0", 220, 340, 0, 0, 1, -1}, {"bbg_9_0", 220, 340, 0, 0, 1, -1},
        {"bbg_6_1", 720, 220, 360, 0, 1, -1}, {"bbg_7_1", 720, 220, 360, 0, 1, -1},
        {"bbg_8_1", 720, 220, 360, 0, 1, -1}, {"bbg_9_1", 720, 220, 360, 0, 1, -1},
        {"bbg_6_2", 100, 420, 50, 420, 1, -1}, {"bbg_7_2", 100, 420, 50, 420, 1, -1},
        {"bbg_8_2", 100, 420, 50, 420, 1, -1}, {"bbg_9_2", 100, 420, 50, 420, 1, -1},
        {"bbg_6_3", 120, 470, 60, 470, 1, -1}, {"bbg_7_3", 120, 470, 60, 470, 1, -1},
        {"bbg_8_3", 120, 470, 60, 470, 1, -1}, {"bbg_9_3", 120, 470, 60, 470, 1, -1},
        {"bbg_6_4", 330, 430, 165, 430, 1, -1}, {"bbg_7_4", 330, 430, 165, 430, 1, -1},
        {"bbg_8_4", 330, 430, 165, 430, 1, -1}, {"bbg_9_4", 330, 430, 165, 430, 1, -1},
        {"bbg_6_5", 170, 230, 85, 230, 1, -1}, {"bbg_7_5", 170, 230, 85, 230, 1, -1},
        {"bbg_8_5", 170, 230, 85, 230, 1, -1}, {"bbg_9_5", 170, 230, 85, 230, 1, -1},
        {"bbg_6_10", 120, 200, 60, 200, 1, -1}, {"bbg_7_10", 120, 200, 60, 200, 1, -1},
        {"bbg_8_10", 120, 200, 60, 200, 1, -1}, {"bbg_9_10", 120, 200, 60, 200, 1, -1},
        {"bbg_8_6", 360, 360, 180, 0, 1, -1},
        {"bbg_8_7", 120, 200, 60, 200, 1, -1},
        // a soft ring for bursts and hints
        {"p_circle_alpha", 128, 128, 64, 64, 1, -1},
        // the detail card's drifting stars: a soft dot and a four-pointed twinkle
        {"spr_bg_star", 64, 64, 32, 32, 2, -1},
        // arena backdrops set on the lord's floor
        {"spr_arena_0", 720, 320, 360, 320, 1, 412},
        {"spr_arena_1", 720, 320, 360, 320, 1, 423},
        {"spr_arena_3", 720, 320, 360, 320, 1, 454},
        {"spr_arena_4", 720, 320, 360, 320, 1, 462},
        {"spr_arena_5", 720, 320, 360, 320, 1, 475},
        // stair props of maps 3-10 (jars, reeds and flowers are painted with the other props)
        {"spr_prop_459", 128, 128, 64, 128, 1, 459}, {"spr_prop_460", 128, 128, 64, 128, 1, 460},
        {"spr_prop_461", 128, 128, 64, 128, 1, 461}, {"spr_prop_470", 128, 128, 64, 128, 1, 470},
        {"spr_prop_471", 128, 128, 64, 128, 1, 471}, {"spr_prop_472", 128, 128, 64, 128, 1, 472},
        {"spr_prop_484", 128, 128, 64, 128, 1, 484},
        {"spr_prop_491", 128, 128, 64, 128, 1, 491}, {"spr_prop_492", 128, 128, 64, 128, 1, 492},
        {"spr_prop_493", 128, 128, 64, 128, 1, 493}, {"spr_prop_501", 128, 128, 64, 128, 1, 501},
        {"spr_prop_502", 128, 128, 64, 128, 1, 502}, {"spr_prop_503", 128, 128, 64, 128, 1, 503},
        {"spr_prop_512", 128, 128, 64, 128, 1, 512}, {"spr_prop_513", 128, 128, 64, 128, 1, 513},
        {"spr_prop_514", 128, 128, 64, 128, 1, 514}, {"spr_prop_522", 128, 128, 64, 128, 1, 522},
        {"spr_prop_523", 128, 128, 64, 128, 1, 523}, {"spr_prop_524", 128, 128, 64, 128, 1, 524},
        {"spr_prop_526", 128, 128, 64, 128, 1, 526}, {"spr_prop_527", 128, 128, 64, 128, 1, 527},
        {"spr_prop_528", 128, 128, 64, 128, 1, 528},
    };
    return list;
}

// ---- helpers -----------------------------------------------------------------------------------

Paint vgrad(double y0, C top, double y1, C bottom) { return Paint::lin({0, y0}, top, {0, y1}, bottom); }

// A silhouette filled from a ridge line down to the bottom of the canvas. The ridge wanders
// around `base` by up to `amp`, with `bumps` rounded humps; `sharp` makes peaks instead.
Path ridge(double w, double h, double base, double amp, int seed, int bumps, bool sharp = false) {
    // The outline starts and ends 2 pixels outside the canvas, which keeps the side edges out of
    // sight. The number of steps comes from bumps, which must be at least 1 because t divides by
    // n.
    std::vector<P> pts;
    pts.push_back({-2, h});
    const int n = sharp ? bumps * 2 : bumps * 8;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n, x = t * (w + 4) - 2;
        double y;
        if (sharp) {
            // Even points are valleys and odd points are peaks. With unit between 0 and 1, valleys
            // rise 0 to 0.15 of amp above base and peaks 0.4 to 1.0. For base 860 and amp 240,
            // peaks lie between y = 764 and y = 620.
            const double k = (i % 2 == 0) ? 1.0 : -0.4 - 0.6 * unit(seed, i);
            y = base - amp * (k < 0 ? -k : 0.15 * unit(seed, i + 50));
        } else {
            const double ph = unit(seed, 3) * 6.28;
            // The wave factor runs from 0.1 to 1.0 and the height factor from 0.7 to 1.0, so the
            // line stays 0.07 to 1.0 of amp above base: base 110 and amp 60 give y from 50 to
            // about 106. The sine makes one half wave per bump, and i / 8 holds one height for
            // eight samples.
            y = base - amp * (0.55 + 0.45 * std::sin(t * bumps * kPi + ph)) * (0.7 + 0.3 * unit(seed, i / 8));
        }
        // The clamp also lets callers cut a ridge: with h above the valleys, only the parts higher
        // than h keep an area. frost_layer makes its snow caps this way.
        pts.push_back({x, std::min(y, h)});
    }
    pts.push_back({w + 2, h});
    return Path::polygon(pts);
}

void fill(Canvas& cv, const Path& p, C c) { cv.fill(p, Paint(c)); }
void fill(Canvas& cv, const Path& p, const Paint& paint) { cv.fill(p, paint); }

// Scattered dots (stars, bubbles, snow) with a soft glow.
void dots(Canvas& cv, double w, double h, int n, int seed, double r0, double r1, C c) {
    // Offsets of 1000 give position, radius and opacity their own random numbers. They stay apart
    // for up to 1000 dots; beyond that, the x of one dot would reuse the number behind the y of
    // another.
    for (int i = 0; i < n; ++i) {
        const double x = unit(seed, i) * w, y = unit(seed, i + 1000) * h, r = r0 + (r1 - r0) * unit(seed, i + 2000);
        fill(cv, Path::circle(x, y, r), with_alpha(c, c.a * (0.5f + 0.5f * static_cast<float>(unit(seed, i + 3000)))));
    }
}

// Wall colour by temple. Map 6 has no case of its own and takes the default, as would any
// unexpected number.
C temple_tone(int map) {
    switch (map) {
        case 7: return rgb(176, 70, 58);
        case 8: return rgb(70, 150, 110);
        case 9: return rgb(60, 112, 178);
        default: return rgb(182, 150, 80);
    }
}
// The brighter partner of temple_tone, used for windows, banners, flames and crystals. It has the
// same cases and the same default, so a new temple needs an entry in both.
C temple_light(int map) {
    switch (map) {
        case 7: return rgb(255, 95, 90);
        case 8: return rgb(21, 205, 81);
        case 9: return rgb(51, 167, 247);
        default: return rgb(235, 235, 2);
    }
}

// A far layer's sky: a gradient from the top of the sprite down to its horizon, with soft
// clouds (or drifting motes under the sea).
void sky(Canvas& cv, double w, double horizon, C top, C bottom, int seed, C cloud, int clouds) {
    // The gradient runs 40 pixels past the horizon so that land painted afterwards can overlap its
    // lower edge.
    fill(cv, Path::rect(0, 0, w, horizon + 40), vgrad(0, top, horizon + 40, bottom));
    for (int i = 0; i < clouds; ++i) {
        // Clouds keep between 0.1 and 0.85 of the horizon height. The offsets 400, 410 and 420
        // leave room for 10 clouds, which is what sea_layer asks for; with more, they would begin
        // to share random numbers.
        const double x = unit(seed, i + 400) * w, y = horizon * (0.1 + 0.75 * unit(seed, i + 410));
        const double rx = 50 + 70 * unit(seed, i + 420), ry = rx * 0.3;
        fill(cv, Path::ellipse(x, y, rx, ry), Paint::rad({x, y}, rx, cloud, with_alpha(cloud, 0)));
        // A second puff, 0.6 as wide and set up and to the right, breaks the plain oval.
        fill(cv, Path::ellipse(x + rx * 0.4, y - ry * 0.5, rx * 0.6, ry * 0.8),
             Paint::rad({x + rx * 0.4, y - ry * 0.5}, rx * 0.6, cloud, with_alpha(cloud, 0)));
    }
}

// ---- the street --------------------------------------------------------------------------------

void street_building(Canvas& cv, const std::string& n, double w, double h) {
    // The last digit of the name, 1 to 4, picks the building; any other character would give the
    // spire. The name cannot be empty here, because the caller has already matched its prefix.
    const int kind = n.back() - '0';
    // Body and edge are pale greys because the colour comes from the row tint mentioned in the
    // table.
    C body = rgb(226, 226, 234), edge = rgb(196, 196, 208);
    Path b;
    const double bw = w * 0.8, x0 = (w - bw) / 2;
    // The glow of the lit street over the roofs, so the skyline stands in a haze.
    fill(cv, Path::rect(0, 0, w, 200), vgrad(0, rgb(255, 255, 255, 0), 200, rgb(255, 255, 255, 0.2f)));
    // The upper 200 pixels stay free for what rises above the roofs: the mast reaches y = 130 and
    // the spire y = 140.
    double top = 200;
    if (kind == 1) {   // a stepped block
        // The parts of each building overlap so that no gap opens between them. Here the upper
        // step ends at top + 80, 20 pixels inside the block that starts at top + 60.
        b.add(Path::rect(x0, top + 60, bw, h - top - 60)).add(Path::rect(x0 + bw * 0.2, top, bw * 0.6, 80));
    } else if (kind == 2) {   // a tower with a mast
        b.add(Path::rect(x0, top + 20, bw, h - top - 20)).add(Path::rect(w / 2 - 3, top - 70, 6, 100));
    } else if (kind == 3) {   // a wide block with a water tank
        b.add(Path::rect(x0, top + 40, bw, h - top - 40)).add(Path::rect(x0 + bw * 0.6, top, 30, 44));
    } else {   // a spire
        b.add(Path::rect(x0, top + 50, bw, h - top - 50))
            .add(Path::polygon({{x0 + bw * 0.15, top + 52}, {w / 2, top - 60}, {x0 + bw * 0.85, top + 52}}));
    }
    b.normalised();
    fill(cv, b, vgrad(0, body, h, edge));
    // A shaded strip down the left wall. It starts at top + 60, the lowest roof line of the four
    // kinds, so it never sticks out above a roof.
    cv.fill(Path::rect(x0, top + 60, 5, h - top - 60), Paint(with_alpha(rgb(160, 160, 176), 0.6f)));
    // Windows: most lit, a few dark.
    for (double wy = top + 80; wy < h - 30; wy += 26)
        for (double wx = x0 + 12; wx < x0 + bw - 14; wx += 20) {
            // The window's own position selects its random number, so its light does not depend on
            // the order of the loops. About 62 % turn out yellow, 18 % orange and 20 % dark. On
            // the 150 wide building the columns start at x = 27, 47, 67, 87 and 107.
            const double u = unit(kind * 977 + static_cast<int>(wx), static_cast<int>(wy));
            const C c = u < 0.62 ? rgb(255, 236, 150) : u < 0.8 ? rgb(255, 200, 120) : rgb(120, 120, 140);
            cv.fill(Path::rect(wx, wy, 10, 14), Paint(c));
        }
    // The lamp is centred on the mast's upper end, so it uses the same top - 70.
    if (kind == 2) cv.fill(Path::circle(w / 2, top - 70, 5), Paint(rgb(255, 90, 90)));
}

// ---- deep sea ----------------------------------------------------------------------------------

void sea_layer(Canvas& cv, double w, double h, int layer) {
    // layer 0 far .. 4 front
    static const C tops[] = {rgb(128, 190, 222), rgb(84, 148, 196), rgb(56, 112, 170), rgb(34, 78, 132), rgb(22, 52, 98)};
    static const C bots[] = {rgb(98, 160, 205), rgb(52, 108, 166), rgb(32, 76, 136), rgb(18, 46, 96), rgb(10, 28, 64)};
    // Both colour tables have five entries, so layer must be 0 to 4; the values come from the sea
    // table in paint_map_art.
    const C top = tops[layer], bot = bots[layer];
    const int seed = 100 + layer;
    // The height around which the ridge wanders. Layer 0 replaces it with 760, because its sprite
    // also holds the water above the ruins.
    double base = layer == 0 ? 140 : layer == 1 ? 120 : 90;
    if (layer == 0) {
        // The water above the ruins: bright toward the surface, deeper toward the sea floor.
        base = 760;
        sky(cv, w, base - 120, rgb(196, 236, 252), rgb(120, 182, 220), seed, rgb(230, 250, 255, 0.35f), 10);
        for (int i = 0; i < 4; ++i) {
            // Each beam leans right and widens from 60 pixels at the surface to 110 at the floor,
            // where its gradient reaches zero. The spacing of 170 exceeds the random shift of up
            // to 40, so the beams keep their order.
            const double x = 80 + i * 170 + 40 * unit(seed, i + 300);
            fill(cv, Path::polygon({{x, 0}, {x + 60, 0}, {x + 260, base}, {x + 150, base}}),
                 Paint::lin({0, 0}, rgb(255, 255, 255, 0.22f), {0, base}, rgb(255, 255, 255, 0)));
        }
        for (int i = 0; i < 14; ++i) {   // a shoal far off
            // The shoal keeps to x 420 to 580 and y 260 to 350. Each fish is a diamond with its
            // tail on the right, so it swims left.
            const double x = 420 + 160 * unit(seed, i + 500), y = 260 + 90 * unit(seed, i + 510);
            fill(cv, Path::polygon({{x, y}, {x + 14, y - 5}, {x + 22, y}, {x + 14, y + 5}}), rgb(90, 150, 190, 0.6f));
            fill(cv, Path::polygon({{x + 20, y}, {x + 27, y - 5}, {x + 27, y + 5}}), rgb(90, 150, 190, 0.6f));
        }
    }
    // Nearer layers get more humps, 3 + layer, and the front one only half the height.
    Path ground = ridge(w, h, base, layer == 4 ? 30 : 60, seed, 3 + layer);
    if (layer <= 1) {
        // Sunken ruins: broken columns and a domed hall on the ridge.
        for (int i = 0; i < 6; ++i) {
            const double x = 40 + i * 120 + 30 * unit(seed, i), cw = 26 + 10 * unit(seed, i + 9);
            // A column stands 90 to 230 pixels above base and continues 80 below it. The ridge
            // line lies above base, so the foot is always buried in the ground.
            const double ch = 90 + 140 * unit(seed, i + 20);
            ground.add(Path::rect(x, base - ch, cw, ch + 80));
            // The capital is 6 pixels wider on each side and overlaps the shaft by 2.
            ground.add(Path::rect(x - 6, base - ch - 10, cw + 12, 12));
        }
        // With dx between 200 and 500, the 200 wide hall spans at most x 100 to 600 and stays on
        // the canvas. The ellipse behind it forms the dome.
        const double dx = 200 + 300 * unit(seed, 40);
        ground.add(Path::ellipse(dx, base - 20, 90, 80));
        ground.add(Path::rect(dx - 100, base - 30, 200, 110));
        ground.normalised();
    } else if (layer == 2 || layer == 3) {
        // A reef: rounded coral heads and fans.
        for (int i = 0; i < 9; ++i) {
            const double x = unit(seed, i) * w, r = 24 + 30 * unit(seed, i + 5);
            ground.add(Path::circle(x, base - 10 + 20 * unit(seed, i + 7), r));
        }
        ground.normalised();
    }
    // Ground and ruins or reef share one path and one gradient, so they read as a single
    // silhouette instead of objects standing on a hill.
    fill(cv, ground, vgrad(0, top, h, bot));
    if (layer >= 2) {
        // Light ripples on the reef's upper edge.
        for (int i = 0; i < 14; ++i) {
            const double x = unit(seed, i + 70) * w, y = base + 30 + 120 * unit(seed, i + 80);
            fill(cv, Path::ellipse(x, y, 30 + 20 * unit(seed, i), 5), with_alpha(lighter(top, 0.4f), 0.25f));
        }
    }
    if (layer == 4) {
        // Seaweed silhouettes in front.
        for (int i = 0; i < 7; ++i) {
            const double x = 30 + i * 105 + 20 * unit(seed, i + 90);
            std::vector<P> leaf;
            // The outline climbs the left side, and the next loop comes back down 10 pixels to the
            // right, which closes a ribbon of even width. Adding i to the sine gives each leaf a
            // different bend. With base 90, the tips end at 90 + 20 - 8 * 14 = -2, the sprite's
            // upper edge.
            for (int k = 0; k <= 8; ++k) leaf.push_back({x + 10 * std::sin(k * 0.9 + i), base + 20 - k * 14.0});
            for (int k = 8; k >= 0; --k) leaf.push_back({x + 10 + 10 * std::sin(k * 0.9 + i), base + 20 - k * 14.0});
            fill(cv, Path::polygon(leaf), with_alpha(rgb(20, 70, 70), 0.9f));
        }
        dots(cv, w, h, 30, seed, 2, 5, rgb(200, 230, 255, 0.35f));
    }
}

void sea_piece(Canvas& cv, const std::string& n, double w, double h) {
    // Near pieces are outlined. The ray and the sea floor set the outline back to 0, since they
    // are seen from afar.
    cv.set_outline(2);
    if (n == "bbg_part_1_1") {   // a frond of weed
        for (int s = 0; s < 3; ++s) {
            std::vector<P> leaf;
            const double x0 = w * (0.3 + 0.2 * s);
            // The frond uses the same ribbon method as the weed in sea_layer, 12 pixels wide. At k
            // = 10 the height is h - (h - 20) = 20, so the tips stop 20 pixels below the top.
            for (int k = 0; k <= 10; ++k) leaf.push_back({x0 + 9 * std::sin(k * 0.8 + s), h - k * (h - 20) / 10.0});
            for (int k = 10; k >= 0; --k) leaf.push_back({x0 + 12 + 9 * std::sin(k * 0.8 + s), h - k * (h - 20) / 10.0});
            cv.shape(Path::polygon(leaf), rgb(200, 240, 210));
        }
    } else if (n == "bbg_part_1_2") {   // a shell
        cv.shape(Path::ellipse(w / 2, h * 0.6, w * 0.4, h * 0.35), rgb(250, 225, 215), true);
        // Five ribs leave one point near the lower edge and spread to 32 pixels on either side.
        for (int i = -2; i <= 2; ++i)
            cv.fill(Path::capsule({w / 2, h * 0.9}, {w / 2 + i * 16.0, h * 0.35}, 3), Paint(rgb(220, 180, 170)));
    } else if (n == "bbg_part_1_3") {   // a starfish
        cv.shape(Path::star(w / 2, h * 0.55, w * 0.45, w * 0.18, 5), rgb(255, 225, 200), true);
        cv.gloss(Path::star(w / 2, h * 0.55, w * 0.45, w * 0.18, 5));
    } else if (n == "bbg_part_1_4" || n == "bbg_part_1_5") {   // branching and fan coral
        const bool fan = n == "bbg_part_1_5";
        Path p;
        if (fan) {
            p.add(Path::arc_band(w / 2, h, w * 0.48, 0, 20, 160));
            p.add(Path::rect(w / 2 - 6, h * 0.5, 12, h * 0.5));
        } else {
            p.add(Path::capsule({w / 2, h}, {w / 2, h * 0.2}, 16));
            // The side branches begin on the trunk's centre line, and the fourth begins on the
            // first side branch, so the limbs stay connected. If one end moves, its root has to
            // follow.
            p.add(Path::capsule({w / 2, h * 0.7}, {w * 0.2, h * 0.3}, 13));
            p.add(Path::capsule({w / 2, h * 0.6}, {w * 0.82, h * 0.25}, 13));
            p.add(Path::capsule({w * 0.3, h * 0.45}, {w * 0.15, h * 0.1}, 10));
        }
        p.normalised();
        cv.shape(p, rgb(255, 235, 235), true);
        // Seven ribs go from 25 to 155.2 degrees with length 0.44 w, which keeps them inside the
        // fan's 20 to 160 degrees and 0.48 w. They are painted after the shape so that they show
        // on it.
        if (fan)
            for (int i = 0; i < 7; ++i)
                cv.fill(Path::capsule({w / 2, h}, {w / 2 + std::cos((25 + i * 21.7) * kPi / 180) * w * 0.44,
                                                  h - std::sin((25 + i * 21.7) * kPi / 180) * w * 0.44}, 3),
                        Paint(rgb(230, 200, 200)));
    } else if (n == "bbg_part_1_6") {   // tall kelp
        std::vector<P> leaf;
        for (int k = 0; k <= 14; ++k) leaf.push_back({w * 0.4 + 14 * std::sin(k * 0.6), h - k * (h - 10) / 14.0});
        // The right side is shifted by 0.4 in phase, so the blade's width varies as it bends: at w
        // = 110 it is 22 pixels give or take about 5.6.
        for (int k = 14; k >= 0; --k) leaf.push_back({w * 0.6 + 14 * std::sin(k * 0.6 + 0.4), h - k * (h - 10) / 14.0});
        cv.shape(Path::polygon(leaf), rgb(215, 245, 200));
        // The step of 3 makes k alternate between even and odd (2, 5, 8, 11), which puts the
        // leaves left and right in turn. An even step would place them all on one side.
        for (int k = 2; k < 14; k += 3)
            cv.shape(Path::ellipse(w * 0.5 + 20 * ((k % 2) ? 1 : -1), h - k * (h - 10) / 14.0, 16, 7), rgb(205, 240, 190));
    } else if (n == "bbg_part_1_7") {   // a great ray gliding far off
        cv.set_outline(0);
        Path ray = Path::polygon({{w * 0.02, h * 0.5}, {w * 0.35, h * 0.15}, {w * 0.62, h * 0.4}, {w * 0.98, h * 0.52},
                                  {w * 0.62, h * 0.62}, {w * 0.35, h * 0.88}});
        fill(cv, ray, rgb(60, 120, 170, 0.75f));
        fill(cv, Path::capsule({w * 0.6, h * 0.5}, {w * 1.0, h * 0.5}, 4), rgb(60, 120, 170, 0.75f));
    } else if (n == "bbg_part_1_8") {   // a jellyfish
        cv.set_outline(2);
        // Tentacles come before the bell, which reaches down to 0.7 h and hides where they start
        // at 0.45 h.
        for (int i = 0; i < 5; ++i) {
            const double x = w * (0.25 + 0.125 * i);
            std::vector<P> t;
            for (int k = 0; k <= 8; ++k) t.push_back({x + 5 * std::sin(k * 0.9 + i), h * 0.45 + k * h * 0.06});
            cv.stroke(Path::polygon(t), 3, Paint(rgb(255, 160, 210, 0.8f)));
        }
        Path bell = Path::ellipse(w / 2, h * 0.4, w * 0.42, h * 0.3);
        cv.shape(bell, rgb(255, 150, 205, 0.9f), true);
        cv.gloss(bell, 0.5f);
        cv.fill(Path::ellipse(w / 2, h * 0.44, w * 0.2, h * 0.1), Paint(rgb(255, 220, 240, 0.7f)));
    } else if (n == "bbg_1_1") {   // the hub's sea floor
        cv.set_outline(0);
        fill(cv, ridge(w, h, 150, 60, 77, 4), vgrad(80, rgb(40, 90, 140), h, rgb(16, 40, 80)));
    }
}

void light_shaft(Canvas& cv, double w, double h, int frame) {
    cv.set_outline(0);
    // Frame 0 is the wide shaft and frame 1 the narrow one. At a height of 180 the half widths at
    // the far end are 81 and about 40; at the root they are half of that.
    const double half = frame == 0 ? h * 0.45 : h * 0.22;
    // Bright at its root, fading along its length and toward its edges.
    for (int k = 0; k < 6; ++k) {
        // Six beams of shrinking width lie on top of each other. At the root the outer edge gets
        // one layer of 0.16 opacity and the middle all six, about 1 - 0.84^6 = 0.65, which gives
        // the soft edge without a second gradient.
        const double t = 1 - k / 6.0;
        Path beam = Path::polygon({{0, h / 2 - half * t * 0.5}, {w, h / 2 - half * t}, {w, h / 2 + half * t},
                                   {0, h / 2 + half * t * 0.5}});
        fill(cv, beam, Paint::lin({0, 0}, C{1, 1, 1, 0.16f}, {w, 0}, C{1, 1, 1, 0}));
    }
}

// ---- thorn hills -------------------------------------------------------------------------------

void thorns_on(Path& p, double w, double base, double size, int seed, int n) {
    // Only adds triangles to the path; painting, and normalising where the spikes overlap the
    // shape, is left to the caller. The offsets are 30 apart, so n should not exceed 30; the front
    // hill layer uses 28.
    for (int i = 0; i < n; ++i) {
        const double x = unit(seed, i) * w, y = base + 20 * unit(seed, i + 30), s = size * (0.6 + 0.6 * unit(seed, i + 60));
        // The tip moves sideways by at most half the spike's height, so a spike never lies flat.
        // Its foot sits 4 pixels below y to sink into whatever carries it.
        const double lean = (unit(seed, i + 90) - 0.5) * s;
        p.add(Path::polygon({{x - s * 0.25, y + 4}, {x + lean, y - s}, {x + s * 0.25, y + 4}}));
    }
}

void hills_layer(Canvas& cv, double w, double h, int layer) {
    static const C tops[] = {rgb(160, 222, 180), rgb(98, 182, 108), rgb(58, 136, 70), rgb(34, 86, 46)};
    static const C bots[] = {rgb(128, 196, 156), rgb(70, 146, 84), rgb(38, 100, 50), rgb(18, 52, 28)};
    // The seed also fixes the ridge, which the sunlit strip at the end has to reproduce. The two
    // colour tables hold four entries, so layer must be 0 to 3.
    const int seed = 200 + layer;
    double base = layer == 0 ? 130 : 110;
    if (layer == 0) {
        base = 780;
        // This sky ends at 780 - 90 + 40 = 730. The far ridge painted next has base 710 and amp
        // 90, so its line stays above about 704 and covers the sky's lower edge along the whole
        // width.
        sky(cv, w, base - 90, rgb(120, 200, 250), rgb(200, 246, 232), seed, rgb(255, 255, 255, 0.85f), 7);
        // Faint far ridges under the sky.
        fill(cv, ridge(w, h, base - 70, 90, seed + 7, 3), rgb(170, 226, 214, 0.7f));
    }
    Path p = ridge(w, h, base, layer == 0 ? 90 : 60, seed, 2 + layer);
    // Spikes grow in size and number toward the viewer: 45 pixels and 16 spikes on layer 1, 75 and
    // 28 on layer 3.
    if (layer >= 1) thorns_on(p, w, base - 30, 30 + 15 * layer, seed, 10 + 6 * layer);
    p.normalised();
    fill(cv, p, vgrad(0, tops[layer], h, bots[layer]));
    if (layer == 3) {
        // Curling bramble vines in front.
        for (int i = 0; i < 5; ++i) {
            const double cx = 60 + i * 150 + 30 * unit(seed, i), cy = base + 10;
            cv.stroke(Path::ring(cx, cy, 46, 40), 3, Paint(rgb(20, 55, 30)));
            // The spikes are built in their own 100 pixel wide box around y = 0 and then moved,
            // because thorns_on always spreads from x = 0. The shift by -50 and -44 centres them
            // on the ring's upper edge.
            Path spikes;
            thorns_on(spikes, 100, 0, 18, seed + i, 5);
            cv.push();
            cv.translate(cx - 50, cy - 44);
            fill(cv, spikes.normalised(), rgb(20, 55, 30));
            cv.pop();
        }
    }
    if (layer <= 1) {
        // Sunlit tops.
        Path lit = ridge(w, base + 30, base, layer == 0 ? 90 : 60, seed, 2 + layer);
        fill(cv, lit, with_alpha(lighter(tops[layer], 0.35f), 0.35f));
    }
}

void hills_piece(Canvas& cv, const std::string& n, double w, double h) {
    cv.set_outline(2);
    if (n == "bbg_2_9") {   // a thorny stalk, its flowers sit on its top
        // The stalk's upper end, (w / 2, 12), equals the origin (40, 12) in the sprite's row, so
        // whatever is placed at the origin meets the tip.
        Path stalk = Path::capsule({w / 2, 12}, {w / 2 + 6, h}, 10);
        thorns_on(stalk, w, h * 0.3, 14, 9, 4);
        cv.shape(stalk.normalised(), rgb(60, 120, 60));
        cv.shape(Path::ellipse(w * 0.3, h * 0.45, 16, 7), rgb(80, 160, 80));
        cv.shape(Path::ellipse(w * 0.7, h * 0.65, 16, 7), rgb(80, 160, 80));
    } else if (n == "bbg_2_10" || n == "bbg_2_11" || n == "bbg_2_3") {   // blooms
        const C c = n == "bbg_2_10" ? rgb(240, 80, 110) : n == "bbg_2_11" ? rgb(170, 100, 230) : rgb(255, 140, 60);
        // Petal centres lie 1.3 r out and the petals have radius r, so the flower reaches 2.3 r =
        // 0.46 w and fits the sprite. Neighbouring centres are also 1.3 r apart, less than two
        // radii, so petals overlap. The yellow disc closes the hole in the middle.
        const double r = w * 0.2;
        for (int i = 0; i < 6; ++i) {
            const double a = i * 60 * kPi / 180;
            cv.shape(Path::circle(w / 2 + std::cos(a) * r * 1.3, h / 2 + std::sin(a) * r * 1.3, r), c);
        }
        cv.shape(Path::circle(w / 2, h / 2, r * 0.9), pal::yellow);
    } else if (n == "bbg_2_7") {   // a cloud crossing the sky
        cv.set_outline(0);
        Path cloud = Path::circle(w * 0.3, h * 0.6, h * 0.3).add(Path::circle(w * 0.5, h * 0.45, h * 0.4))
                         .add(Path::circle(w * 0.72, h * 0.62, h * 0.28)).add(Path::rect(w * 0.25, h * 0.6, w * 0.5, h * 0.3))
                         .normalised();
        fill(cv, cloud, vgrad(0, rgb(255, 255, 255, 0.95f), h, rgb(220, 240, 235, 0.9f)));
    } else {   // the arena's and the hub's bramble bushes
        // All other names of this map end here: 2_1, 2_2 and 2_15. The rectangle carries the bush
        // down to the sprite's lower edge, which is also the origin y in those rows.
        Path bush = Path::circle(w * 0.5, h * 0.6, w * 0.38).add(Path::circle(w * 0.3, h * 0.75, w * 0.25))
                        .add(Path::circle(w * 0.7, h * 0.75, w * 0.25)).add(Path::rect(w * 0.1, h * 0.75, w * 0.8, h * 0.25));
        thorns_on(bush, w, h * 0.3, 24, 12, 7);
        cv.shape(bush.normalised(), rgb(50, 120, 60));
    }
}

// ---- frost -------------------------------------------------------------------------------------

void frost_layer(Canvas& cv, double w, double h, int layer, double origin_y) {
    // The layer selects seed, colours and extras, while origin_y sets the height of the land. The
    // painted ground therefore follows the origin in the table: changing a row's origin redraws
    // the scene around it.
    const int seed = 300 + layer;
    if (layer == 0) {
        // For the far sprite origin_y is 900, so the horizon is at 700. The dots below stop higher
        // up, at 640.
        sky(cv, w, origin_y - 200, rgb(60, 104, 222), rgb(190, 214, 252), seed, rgb(255, 255, 255, 0.8f), 8);
        dots(cv, w, origin_y - 260, 50, seed + 5, 1.5, 3, rgb(255, 255, 255, 0.7f));
    }
    if (layer <= 1) {
        // Mountains with snow caps.
        const C body = layer == 0 ? rgb(150, 176, 232) : rgb(104, 136, 204);
        const C foot = layer == 0 ? rgb(126, 156, 222) : rgb(80, 112, 186);
        const double base = origin_y - (layer == 0 ? 40 : 10);
        // In sharp mode each bump gives one peak, so layer 0 has three mountains and layer 1 has
        // four.
        Path m = ridge(w, h, base, layer == 0 ? 240 : 170, seed, layer == 0 ? 3 : 4, true);
        fill(cv, m, vgrad(base - 240, body, h, foot));
        // Snow caps: the same ridge, cut off a little below the peaks.
        cv.push();
        // Same seed, base, amplitude and peaks as the mountain, but a bottom at base - 110 or base
        // - 80. The clamp in ridge flattens everything lower, so only the summits remain. On layer
        // 0 peaks rise 96 to 240 pixels, and one below 110 gets no snow. This relies on unit
        // returning the same value for the same arguments.
        Path cap = ridge(w, base - (layer == 0 ? 110 : 80), base, layer == 0 ? 240 : 170, seed, layer == 0 ? 3 : 4, true);
        fill(cv, cap, rgb(245, 250, 255, 0.95f));
        cv.pop();
        // Shaded flanks.
        for (int i = 0; i < 5; ++i) {
            const double x = unit(seed, i + 5) * w;
            fill(cv, Path::polygon({{x, base - 120}, {x + 60, h}, {x + 20, h}}), with_alpha(darker(body, 0.3f), 0.3f));
        }
    } else {
        const C top = layer == 2 ? rgb(228, 238, 252) : rgb(246, 250, 255);
        const C bot = layer == 2 ? rgb(170, 196, 236) : rgb(200, 220, 246);
        const double base = origin_y;
        Path drift = ridge(w, h, base, 50, seed, 3);
        // The gradient begins at base - 50, the highest point the drift can reach with an
        // amplitude of 50.
        fill(cv, drift, vgrad(base - 50, top, h, bot));
        if (layer == 2) {
            // Pines on the hills.
            for (int i = 0; i < 11; ++i) {
                const double x = 20 + unit(seed, i) * (w - 40), y = base - 10 + 40 * unit(seed, i + 40);
                // The tree is scaled by s, 40 to 80 pixels. The trunk ends 8 pixels below y while
                // the lowest branches start at y, so a short stump shows.
                const double s = 40 + 40 * unit(seed, i + 80);
                cv.fill(Path::rect(x - 4, y - 6, 8, 14), Paint(rgb(70, 60, 60)));
                // Three tiers from the ground up, each narrower and painted over the one below.
                // With s = 60 the half widths are 30, 24 and 18 and the tips stand 48, 66 and 84
                // above the foot.
                for (int k = 0; k < 3; ++k)
                    cv.fill(Path::polygon({{x - s * (0.5 - k * 0.1), y - k * s * 0.35}, {x, y - s * (0.8 + k * 0.3)},
                                           {x + s * (0.5 - k * 0.1), y - k * s * 0.35}}),
                            Paint(rgb(40, 90, 100)));
                // The snow reaches 1.45 s, just over the top tier's tip at 1.4 s, so no green
                // shows above it.
                cv.fill(Path::polygon({{x - s * 0.15, y - s * 1.2}, {x, y - s * 1.45}, {x + s * 0.15, y - s * 1.2}}),
                        Paint(rgb(250, 252, 255)));
            }
        } else {
            // Ice crystals in the near drift.
            for (int i = 0; i < 7; ++i) {
                const double x = 40 + unit(seed, i) * (w - 80), y = base + 10 + 30 * unit(seed, i + 9), s = 30 + 40 * unit(seed, i + 19);
                Path c = Path::polygon({{x - s * 0.2, y}, {x - s * 0.05, y - s}, {x + s * 0.1, y - s * 0.9}, {x + s * 0.22, y}});
                // The gradient follows each crystal from its own tip to its foot, so small and
                // large ones are equally pale at the top.
                fill(cv, c, Paint::lin({x, y - s}, rgb(210, 240, 255), {x, y}, rgb(120, 190, 240)));
            }
            dots(cv, w, h, 40, seed, 1.5, 3.5, rgb(255, 255, 255, 0.9f));
        }
    }
}

// ---- volcano -----------------------------------------------------------------------------------

void smoke_tile(Canvas& cv, double w, double h) {
    cv.set_outline(0);
    for (int i = 0; i < 14; ++i) {
        // Each puff is painted nine times, shifted by whole tiles, so what leaves one edge enters
        // at the opposite one and the tile repeats without a seam. One ring of neighbours is
        // enough because the largest radius, 68, is far below the tile's 256.
        const double x = unit(468, i) * w, y = unit(468, i + 20) * h, r = 28 + 40 * unit(468, i + 40);
        const C c = i % 3 == 0 ? rgb(120, 60, 70, 0.22f) : rgb(50, 36, 56, 0.28f);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                cv.fill(Path::circle(x + dx * w, y + dy * h, r), Paint::rad({x + dx * w, y + dy * h}, r, c, with_alpha(c, 0)));
    }
    for (int i = 0; i < 6; ++i)
        cv.fill(Path::circle(unit(469, i) * w, unit(469, i + 9) * h, 1.6), Paint(rgb(255, 160, 80, 0.8f)));
}

void volcano_layer(Canvas& cv, const std::string& n, double w, double h, int frame) {
    cv.set_outline(0);
    const C lava = rgb(255, 120, 40), hot = rgb(255, 210, 90);
    if (n == "bbg_4_7") {   // the far volcano
        // The crater's height equals the origin y in the sprite's row. The cone's x values are
        // written for a width of 720, with the crater from 300 to 420 centred on 360, so they do
        // not follow w.
        const double top = 220;
        Path cone = Path::polygon({{-2, h}, {-2, top + 230}, {150, top + 150}, {300, top}, {420, top},
                                   {560, top + 140}, {722, top + 210}, {722, h}});
        fill(cv, cone, vgrad(top, rgb(96, 62, 84), h, rgb(58, 40, 62)));
        fill(cv, Path::ellipse(360, top + 4, 62, 12), Paint::rad({360, top}, 70, hot, with_alpha(lava, 0.2f)));
        for (int i = 0; i < 4; ++i) {
            // The four flows start at x = 320, 346, 372 and 398, inside the crater. The factor i -
            // 1.5 sends two to each side, and after ten steps the outer ones have moved 135
            // pixels.
            const double x0 = 320 + i * 26;
            std::vector<P> flow;
            for (int k = 0; k <= 10; ++k) flow.push_back({x0 + (i - 1.5) * k * 9 + 6 * std::sin(k + i), top + 8 + k * 28.0});
            cv.stroke(Path::polygon(flow), 5 - i % 2, Paint::lin({0, top}, hot, {0, top + 300}, with_alpha(lava, 0)));
        }
        fill(cv, Path::ellipse(360, top - 60, 120, 70), Paint::rad({360, top - 40}, 130, rgb(255, 120, 60, 0.35f), rgb(255, 120, 60, 0)));
    } else if (n == "bbg_4_6") {   // a ridge with a lava river
        Path r = ridge(w, h, 70, 50, 406, 4, true);
        fill(cv, r, vgrad(0, rgb(66, 44, 58), h, rgb(36, 24, 36)));
        std::vector<P> river;
        for (int k = 0; k <= 20; ++k) river.push_back({k * w / 20, 150 + 20 * std::sin(k * 0.7)});
        // The lower bank is 12 pixels down and 0.3 ahead in phase, so the river's width varies
        // between about 6 and 18 pixels.
        for (int k = 20; k >= 0; --k) river.push_back({k * w / 20, 162 + 20 * std::sin(k * 0.7 + 0.3)});
        fill(cv, Path::polygon(river), Paint::lin({0, 0}, lava, {w, 0}, hot));
    } else if (n == "bbg_4_5" || n == "bbg_4_4") {   // floating rocks
        cv.set_outline(2.5);
        // The table puts the origin of these rocks near this height, so the flat upper side is at
        // about the origin.
        const double cx = w / 2, top = h * 0.36;
        Path rock = Path::polygon({{cx - w * 0.46, top}, {cx - w * 0.2, top - h * 0.18}, {cx + w * 0.25, top - h * 0.22},
                                   {cx + w * 0.47, top}, {cx + w * 0.2, top + h * 0.3}, {cx + w * 0.05, h * 0.97},
                                   {cx - w * 0.15, top + h * 0.3}});
        cv.shape(rock, rgb(84, 60, 74), true);
        cv.fill(Path::rect(cx - w * 0.44, top - 6, w * 0.9, 10), Paint(with_alpha(lava, 0.7f)));
        for (int i = 0; i < 3; ++i)
            cv.fill(Path::capsule({cx - 40 + i * 40.0, top + 10}, {cx - 30 + i * 30.0, top + h * 0.28}, 3), Paint(with_alpha(hot, 0.8f)));
    } else if (n == "bbg_4_2") {   // front rocks; frame 1 glows through their cracks
        Path r = ridge(w, h, 90, 70, 402, 5, true);
        fill(cv, r, vgrad(0, rgb(44, 30, 40), h, rgb(20, 14, 20)));
        for (int i = 0; i < 9; ++i) {
            // The crack positions do not depend on the frame, so both frames match and only colour
            // and thickness change between them. A crack is 80 pixels tall and starts at 260 at
            // the lowest, so it ends within the sprite's 360.
            const double x = unit(402, i) * w, y = 110 + 150 * unit(402, i + 9);
            const C c = frame == 1 ? hot : with_alpha(lava, 0.55f);
            cv.stroke(Path::polygon({{x, y}, {x + 30, y + 20}, {x + 12, y + 50}, {x + 40, y + 80}}), frame == 1 ? 4 : 2.5,
                      Paint(c));
        }
        if (frame == 1) fill(cv, Path::rect(0, 60, w, 60), vgrad(60, rgb(255, 120, 40, 0), 120, rgb(255, 120, 40, 0.2f)));
    } else if (n == "bbg_4_9") {   // the lava surface and the top of its body
        std::vector<P> wave;
        wave.push_back({0, h});
        // One wave takes six steps, so 36 steps make six whole waves of 120 pixels. Both ends sit
        // at y = 24, which lets copies join side by side; a step count that is not a multiple of 6
        // would leave a jump. The 24 is also the row's origin y.
        for (int k = 0; k <= 36; ++k) wave.push_back({k * w / 36, 24 - 10 * std::sin(k * kPi / 3)});
        wave.push_back({w, h});
        fill(cv, Path::polygon(wave), vgrad(10, hot, h, rgb(147, 42, 19)));
        for (int k = 0; k < 12; ++k) {
            const double x = unit(409, k) * w, y = 50 + 200 * unit(409, k + 9);
            fill(cv, Path::ellipse(x, y, 30 + 30 * unit(409, k + 20), 6), with_alpha(hot, 0.45f));
        }
    } else if (n == "bbg_4_13") {   // a bubble
        cv.fill(Path::circle(w / 2, h / 2, w * 0.45), Paint::rad({w * 0.4, h * 0.4}, w * 0.5, hot, with_alpha(lava, 0.7f)));
        cv.stroke(Path::circle(w / 2, h / 2, w * 0.45), 3, Paint(rgb(150, 40, 20)));
    } else if (n == "p_fire2") {   // embers, one shape per frame
        // Over frames 0 to 5 the radius grows from 0.2 w to 0.4 w, the points run 4, 5, 6, 4, 5, 6
        // and the star turns 17 degrees each time, so no two frames look alike.
        const double r = w * (0.2 + 0.04 * frame);
        cv.fill(Path::star(w / 2, h / 2, r * 1.6, r * 0.6, 4 + frame % 3, frame * 17.0),
                Paint::rad({w / 2, h / 2}, r * 1.6, hot, with_alpha(lava, 0)));
    } else if (n == "bbg_4_1") {
        fill(cv, ridge(w, h, 150, 70, 441, 4, true), vgrad(60, rgb(70, 46, 60), h, rgb(30, 20, 30)));
    }
}

// ---- deep space --------------------------------------------------------------------------------

void space_piece(Canvas& cv, const std::string& n, double w, double h, int frame) {
    cv.set_outline(0);
    if (n == "bbg_5_0") {   // the sky: deep at the top, a nebula band toward the middle
        fill(cv, Path::rect(0, 0, w, h), vgrad(0, rgb(14, 8, 40), h, rgb(64, 20, 84)));
        for (int i = 0; i < 9; ++i) {
            // The nebula clouds keep to the lower 55 % of the sprite, which leaves the upper sky
            // dark for the stars.
            const double x = unit(500, i) * w, y = h * (0.45 + 0.55 * unit(500, i + 9)), r = 80 + 90 * unit(500, i + 18);
            const C c = i % 2 ? rgb(160, 60, 170, 0.22f) : rgb(60, 90, 200, 0.2f);
            fill(cv, Path::circle(x, y, r), Paint::rad({x, y}, r, c, with_alpha(c, 0)));
        }
        dots(cv, w, h, 140, 501, 0.8, 2.2, rgb(255, 255, 255, 0.9f));
        for (int i = 0; i < 8; ++i)
            fill(cv, Path::star(unit(502, i) * w, unit(502, i + 9) * h, 7, 1.5, 4), rgb(255, 250, 230, 0.9f));
    } else if (n == "bbg_5_3") {   // a ringed planet
        const double cx = w / 2, cy = h / 2, r = w * 0.3;
        // Draws one half of the ring. The band is flattened to 0.32 first and then tilted by 18
        // degrees, because the last transform set applies first to the shape. Push and pop keep
        // this from reaching the planet.
        auto ring_half = [&](double a0, double a1) {
            cv.push();
            cv.translate(cx, cy);
            cv.rotate(-18);
            cv.scale(1, 0.32);
            cv.fill(Path::arc_band(0, 0, r * 1.65, r * 1.3, a0, a1), Paint(rgb(255, 230, 200, 0.7f)));
            cv.pop();
        };
        // One half goes before the planet and the other after its stripes, so the planet seems to
        // sit inside the ring. At 1.65 r = 0.495 w the ring just fits the sprite.
        ring_half(180, 360);
        cv.fill(Path::circle(cx, cy, r), Paint::lin({cx - r, cy - r}, rgb(255, 180, 120), {cx + r, cy + r}, rgb(150, 60, 110)));
        for (int k = 0; k < 4; ++k)
            cv.fill(Path::ellipse(cx, cy - r * 0.5 + k * r * 0.32, r * 0.85, 6), Paint(rgb(255, 220, 180, 0.25f)));
        ring_half(0, 180);
    } else if (n == "bbg_5_4") {   // a comet
        cv.fill(Path::polygon({{w * 0.15, h / 2}, {w * 0.9, h * 0.2}, {w * 0.95, h * 0.8}}),
                Paint::lin({w * 0.9, 0}, rgb(200, 230, 255, 0.8f), {w * 0.15, 0}, rgb(200, 230, 255, 0)));
        cv.fill(Path::circle(w * 0.88, h / 2, h * 0.22), Paint(rgb(255, 255, 255)));
    } else if (n == "bbg_5_2") {   // a spiral galaxy
        const double cx = w / 2, cy = h / 2;
        for (int arm = 0; arm < 2; ++arm)
            for (int k = 0; k < 40; ++k) {
                // Each arm turns 3.5 radians, about 200 degrees, while moving outward, and the
                // second starts half a turn later. Dots shrink from 19 pixels at the core to about
                // 3 at the end and fade as well; the factor 0.55 on y tips the disc.
                const double t = k / 40.0, a = arm * kPi + t * 3.5, r = 10 + t * w * 0.42;
                const double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r * 0.55;
                cv.fill(Path::circle(x, y, 16 * (1 - t) + 3), Paint(rgb(200, 160, 255, 0.22f * static_cast<float>(1 - t * 0.6))));
            }
        cv.fill(Path::circle(cx, cy, 30), Paint::rad({cx, cy}, 30, rgb(255, 240, 255, 0.95f), rgb(220, 170, 255, 0)));
    } else if (n == "bbg_5_5") {   // a small moon
        cv.fill(Path::circle(w / 2, h / 2, w * 0.42), Paint::lin({0, 0}, rgb(220, 210, 240), {w, h}, rgb(110, 90, 150)));
        for (int i = 0; i < 5; ++i)
            cv.fill(Path::circle(w * (0.3 + 0.4 * unit(505, i)), h * (0.3 + 0.4 * unit(505, i + 5)), 5 + 8 * unit(505, i + 9)),
                    Paint(rgb(120, 100, 160, 0.6f)));
    } else if (n.rfind("bbg_5_", 0) == 0 && n != "bbg_5_1") {   // asteroids
        cv.set_outline(2);
        // The character code of the last digit serves as seed, so rocks 6 to 9 each get their own
        // outline. They reach this branch because the tests above have taken the other names of
        // this group.
        const int seed = static_cast<int>(n.back());
        std::vector<P> rock;
        for (int k = 0; k < 11; ++k) {
            // Eleven corners at even angles with a radius between 0.8 and 1.0 give an uneven rock
            // that never crosses itself.
            const double a = k * 2 * kPi / 11, r = 0.8 + 0.2 * unit(seed, k);
            rock.push_back({w / 2 + std::cos(a) * w * 0.45 * r, h / 2 + std::sin(a) * h * 0.45 * r});
        }
        cv.shape(Path::polygon(rock), rgb(130, 110, 150), true);
        for (int i = 0; i < 4; ++i)
            cv.fill(Path::circle(w * (0.3 + 0.4 * unit(seed, i + 20)), h * (0.3 + 0.4 * unit(seed, i + 30)), w * 0.06),
                    Paint(rgb(90, 70, 110, 0.8f)));
    } else if (n == "bbg_5_1") {
        fill(cv, ridge(w, h, 100, 40, 551, 5), vgrad(40, rgb(90, 60, 120), h, rgb(40, 20, 70)));
    } else if (n == "spr_back_circle") {   // a turning rune circle
        const double c = w / 2;
        // Frame 1 is a pale disc that brightens toward its rim; frame 0 is dark in the middle and
        // clears outward.
        if (frame == 1)
            cv.fill(Path::circle(c, c, c * 0.96), Paint::rad({c, c}, c * 0.96, C{1, 1, 1, 0.1f}, C{1, 1, 1, 0.75f}));
        else
            cv.fill(Path::circle(c, c, c * 0.96), Paint::rad({c, c}, c * 0.96, C{0.1f, 0, 0.2f, 1}, C{0.1f, 0, 0.2f, 0}));
        // On the 440 pixel sprite this circle has radius 211, so even the 10 pixel line ends at
        // about 216 and is not cut off at 220.
        cv.stroke(Path::circle(c, c, c * 0.96), frame == 1 ? 5 : 10, Paint(pal::white));
        cv.stroke(Path::circle(c, c, c * 0.78), 3, Paint(pal::white));
        cv.stroke(Path::circle(c, c, c * 0.4), 3, Paint(pal::white));
        const int n_pts = frame == 1 ? 6 : 8;
        std::vector<P> star;
        for (int k = 0; k < n_pts; ++k) {
            // Each step skips corners, so the closed line becomes a star. With 8 points and a
            // factor of 3 it turns 135 degrees at a time and visits all eight corners before it
            // closes.
            const double a = k * 2 * kPi / n_pts * (n_pts == 6 ? 2 : 3);
            star.push_back({c + std::cos(a) * c * 0.78, c + std::sin(a) * c * 0.78});
        }
        cv.stroke(Path::polygon(star), 3, Paint(pal::white));
        for (int k = 0; k < 12; ++k) {
            const double a = k * kPi / 6;
            // The marks sit at 0.87 c, halfway between the circles at 0.78 c and 0.96 c.
            cv.fill(Path::regular(c + std::cos(a) * c * 0.87, c + std::sin(a) * c * 0.87, 9, 3, k * 30.0), Paint(pal::white));
        }
    } else if (n == "bbg_10_8") {   // a meteor; frame 1 its glow
        if (frame == 0) {
            cv.set_outline(2);
            cv.shape(Path::regular(w / 2, h / 2, w * 0.36, 7, 10), rgb(110, 70, 130), true);
            cv.fill(Path::circle(w * 0.42, h * 0.42, w * 0.08), Paint(rgb(70, 40, 90)));
        } else {
            // The glow reaches 0.46 w, wider than the rock's 0.36 w in frame 0, so it shows around
            // the rock when both are drawn at one spot.
            cv.fill(Path::circle(w / 2, h / 2, w * 0.46), Paint::rad({w / 2, h / 2}, w * 0.46, rgb(255, 200, 120, 0.9f), rgb(255, 120, 60, 0)));
        }
    } else {   // the chaos crystals of the arena
        // The last branch takes whatever is left, here 10_5 to 10_7. Their sizes differ, so the
        // points are fractions of w and h.
        cv.set_outline(2);
        Path c = Path::polygon({{w * 0.2, h}, {w * 0.3, h * 0.25}, {w * 0.5, 4}, {w * 0.7, h * 0.25}, {w * 0.8, h}});
        cv.shape(c, rgb(200, 120, 255), true);
        cv.fill(Path::polygon({{w * 0.5, 8}, {w * 0.62, h * 0.3}, {w * 0.55, h}, {w * 0.45, h}}), Paint(rgb(240, 210, 255, 0.6f)));
    }
}

// ---- temples -----------------------------------------------------------------------------------

void temple_piece(Canvas& cv, int map, int part, double w, double h) {
    const C tone = temple_tone(map), light = temple_light(map);
    // Stone is a neutral grey with 35 % of the temple's tone, so the pieces of one temple match
    // while the carved parts still stand out from the wall.
    const C stone = mix(rgb(205, 195, 180), tone, 0.35f);
    switch (part) {
        case 0: {   // the far wall (drawn four times larger)
            cv.set_outline(0);
            fill(cv, Path::rect(0, 0, w, h), vgrad(0, lighter(tone, 0.25f), h, darker(tone, 0.45f)));
            for (int row = 0; row * 14 < h; ++row)
                cv.fill(Path::rect(0, row * 14.0, w, 1.2), Paint(with_alpha(darker(tone, 0.5f), 0.35f)));
            for (int i = 0; i < 3; ++i) {   // arched windows with the element's light
                // The three windows start at x = 30, 95 and 160 and are 34 wide, so the last ends
                // at 194 of the wall's 220.
                const double x = 30 + i * 65, y = 50;
                Path win = Path::rect(x, y + 18, 34, 60).add(Path::ellipse(x + 17, y + 18, 17, 18)).normalised();
                cv.fill(win, Paint::lin({0, y}, lighter(light, 0.5f), {0, y + 80}, with_alpha(light, 0.6f)));
            }
            cv.fill(Path::rect(0, h * 0.55, w, 6), Paint(with_alpha(darker(tone, 0.6f), 0.5f)));
            break;
        }
        case 1: {   // a terrace of the altar
            cv.set_outline(2);
            cv.shape(Path::rect(2, 0, w - 4, 34), lighter(stone, 0.25f));
            cv.shape(Path::rect(14, 34, w - 28, h - 36), darker(stone, 0.15f));
            // At a width of 720 this gives seven panels, from x = 60 to x = 600. The limit w - 40
            // is the panel's width, so none can pass the sprite's edge.
            for (double x = 60; x < w - 40; x += 90)
                cv.fill(Path::rect(x, 60, 40, h - 100), Paint(with_alpha(darker(tone, 0.4f), 0.35f)));
            cv.fill(Path::rect(14, 44, w - 28, 8), Paint(with_alpha(light, 0.55f)));
            break;
        }
        case 2: case 3: {   // pillars (3: with the element's banner)
            cv.set_outline(2.5);
            const double pw = w * (part == 2 ? 0.56 : 0.6);
            // The shaft runs from 30 to h - 26. The capital and the base, painted later, overlap
            // it by 4 pixels at each end and hide the joints.
            cv.shape(Path::rect(w / 2 - pw / 2, 30, pw, h - 56), stone);
            for (int k = 1; k < 4; ++k)
                cv.fill(Path::rect(w / 2 - pw / 2 + k * pw / 4 - 2, 34, 4, h - 64), Paint(with_alpha(darker(stone, 0.3f), 0.5f)));
            cv.shape(Path::rect(w * 0.06, 6, w * 0.88, 28), lighter(stone, 0.2f));
            cv.shape(Path::rect(w * 0.06, h - 30, w * 0.88, 28), darker(stone, 0.1f));
            if (part == 3) {
                // The lower edge rises from 240 at the sides to 210 in the middle, which cuts the
                // banner's notch. It is 4 pixels narrower than the shaft on each side.
                Path banner = Path::polygon({{w / 2 - pw / 2 + 4, 60}, {w / 2 + pw / 2 - 4, 60}, {w / 2 + pw / 2 - 4, 240},
                                             {w / 2, 210}, {w / 2 - pw / 2 + 4, 240}});
                cv.shape(banner, light);
            }
            break;
        }
        case 4: {   // the archway behind the statue
            cv.set_outline(2.5);
            Path arch = Path::rect(10, 110, w - 20, h - 110).add(Path::ellipse(w / 2, 120, w / 2 - 10, 110)).normalised();
            // The opening is painted over the arch instead of being cut out of it, so it glows
            // with the element's light and has to come second. It leaves walls 60 pixels thick,
            // and its top at y = 90 is where the gradient starts.
            Path hole = Path::rect(70, 150, w - 140, h - 150).add(Path::ellipse(w / 2, 160, w / 2 - 70, 70)).normalised();
            cv.shape(arch, darker(stone, 0.1f));
            cv.fill(hole, Paint::lin({0, 90}, with_alpha(lighter(light, 0.4f), 0.9f), {0, h}, darker(tone, 0.3f)));
            break;
        }
        case 5: {   // the guardian statue, arms raised to hold the element's orb
            cv.set_outline(2.5);
            cv.shape(Path::rect(w * 0.12, h - 44, w * 0.76, 44), darker(stone, 0.2f));
            Path body = Path::polygon({{w * 0.3, h - 44}, {w * 0.36, h * 0.45}, {w * 0.64, h * 0.45}, {w * 0.7, h - 44}});
            body.add(Path::circle(w / 2, h * 0.36, w * 0.14));
            // The arms run from the shoulders to y = 14 near the upper corners and leave a gap
            // between the hands. The orb is not part of this sprite; only the belt carries the
            // element's light.
            body.add(Path::capsule({w * 0.38, h * 0.5}, {w * 0.2, 14}, 16));
            body.add(Path::capsule({w * 0.62, h * 0.5}, {w * 0.8, 14}, 16));
            cv.shape(body.normalised(), stone);
            cv.fill(Path::rect(w * 0.36, h * 0.62, w * 0.28, 8), Paint(light));
            break;
        }
        case 10: {   // a brazier with the element's flame
            cv.set_outline(2);
            cv.shape(Path::rect(w * 0.42, h * 0.45, w * 0.16, h * 0.55), darker(stone, 0.2f));
            cv.shape(Path::polygon({{w * 0.15, h * 0.32}, {w * 0.85, h * 0.32}, {w * 0.68, h * 0.5}, {w * 0.32, h * 0.5}}), stone);
            // The glow comes before the flame so that it stays behind it. The flame's foot lies on
            // the bowl's rim, both at 0.32 h.
            cv.fill(Path::ellipse(w / 2, h * 0.2, w * 0.3, h * 0.16), Paint::rad({w / 2, h * 0.25}, w * 0.35, lighter(light, 0.6f), with_alpha(light, 0)));
            cv.shape(Path::polygon({{w * 0.35, h * 0.32}, {w * 0.5, 6}, {w * 0.65, h * 0.32}}), light);
            break;
        }
        // Unknown parts paint nothing. Parts 6 and 7 of map 8 never get here, because
        // paint_map_art handles them by name.
        default: break;
    }
}

void wind_window(Canvas& cv, double w, double h) {
    cv.set_outline(0);
    Path win = Path::rect(w * 0.2, h * 0.3, w * 0.6, h * 0.7).add(Path::ellipse(w / 2, h * 0.3, w * 0.3, h * 0.25)).normalised();
    cv.fill(win, Paint::lin({0, 0}, rgb(210, 255, 230, 0.55f), {0, h}, rgb(120, 220, 170, 0.25f)));
    for (int i = 0; i < 4; ++i)
        cv.fill(Path::ellipse(w * (0.3 + 0.13 * i), h * (0.45 + 0.1 * (i % 2)), 34, 10), Paint(rgb(255, 255, 255, 0.4f)));
}

// ---- arena backdrops ---------------------------------------------------------------------------

constexpr double kArchPi = 3.14159265358979323846;

void arena_back(Canvas& cv, int map, double w, double h) {
    cv.set_outline(2.5);
    static const C tones[] = {rgb(235, 235, 240), rgb(60, 120, 170), rgb(0, 0, 0), rgb(190, 215, 250), rgb(70, 45, 60),
                              rgb(120, 90, 170)};
    // map comes from the last digit of the name and must be 0 to 5. Entry 2 only keeps the
    // positions aligned, since the table has no arena 2.
    const C c = tones[map];
    Path gate;
    // Two pillars, 120 wide, mirrored about the middle of a 720 pixel sprite. Each cap is 20
    // pixels wider on both sides and overlaps its pillar by 4.
    gate.add(Path::rect(60, h - 200, 120, 200)).add(Path::rect(w - 180, h - 200, 120, 200));
    gate.add(Path::rect(40, h - 230, 160, 34)).add(Path::rect(w - 200, h - 230, 160, 34));
    // The sea beast rises in the middle of its arena: there the gate is only a low reef, so its
    // face stays in view.
    if (map != 1) gate.add(Path::rect(180, h - 150, w - 360, 24));
    if (map == 1) {
        for (int i = 0; i < 6; ++i)
            gate.add(Path::ellipse(200 + i * 64.0, h - 22 - (i % 2) * 8, 44, 26 + (i % 3) * 6));
    } else if (map == 3) {
        // Five spikes, 70 apart, stand with their feet on the beam at h - 150 and reach h - 300,
        // 20 pixels below the sprite's top.
        for (int i = 0; i < 5; ++i) gate.add(Path::polygon({{220.0 + i * 70, h - 150}, {255.0 + i * 70, h - 300}, {290.0 + i * 70, h - 150}}));
    } else if (map == 4) {
        gate.add(Path::polygon({{260, h}, {290, h - 280}, {430, h - 280}, {460, h}}));
    } else if (map == 5) {
        gate.add(Path::ellipse(w / 2, h - 170, 120, 60));
        gate.add(Path::rect(w / 2 - 8, h - 320, 16, 150));
    } else {
        // An open arch from cap to cap: the fighters stand in front of it, so its middle stays
        // clear and the city shows through.
        const double cx = w / 2, cy = h - 213;
        // The band is traced from left to right along the outer curve and back along the inner
        // one, because a single polygon has to close on itself. Its feet lie about 125 from the
        // edges, near the cap centres at 120, and cy = h - 213 is the caps' middle height.
        std::vector<P> arch;
        for (int i = 0; i <= 24; ++i) {
            const double t = kArchPi * i / 24;
            arch.push_back({cx - 250 * std::cos(t), cy - 95 * std::sin(t)});
        }
        for (int i = 24; i >= 0; --i) {
            const double t = kArchPi * i / 24;
            arch.push_back({cx - 222 * std::cos(t), cy - 72 * std::sin(t)});
        }
        gate.add(Path::polygon(arch));
        // The keystone covers the band's crown, cy - 95 to cy - 72, and sticks out 9 pixels above
        // and 4 below. At h = 320 its top is at y = 3, so there is no room to raise it.
        gate.add(Path::rect(cx - 14, cy - 104, 28, 36));
    }
    cv.shape(gate.normalised(), c);
}

// ---- stair props -------------------------------------------------------------------------------

void stair_prop(Canvas& cv, int number, double w, double h) {
    // The props stand on their origin at the bottom centre, so each shape should reach down to
    // about h or it will seem to float.
    cv.set_outline(2.5);
    if (number >= 459 && number <= 461) {   // frost: a pine, a snowman, an ice crystal
        if (number == 459) {
            cv.shape(Path::polygon({{w * 0.15, h * 0.9}, {w / 2, 6}, {w * 0.85, h * 0.9}}), rgb(40, 100, 100));
            cv.fill(Path::polygon({{w * 0.35, h * 0.3}, {w / 2, 8}, {w * 0.65, h * 0.3}}), Paint(rgb(250, 252, 255)));
            cv.shape(Path::rect(w * 0.44, h * 0.9, w * 0.12, h * 0.1), pal::brown);
        } else if (number == 460) {
            cv.shape(Path::circle(w / 2, h * 0.7, w * 0.28), rgb(250, 252, 255), true);
            cv.shape(Path::circle(w / 2, h * 0.32, w * 0.19), rgb(250, 252, 255));
            cv.fill(Path::polygon({{w / 2, h * 0.32}, {w * 0.75, h * 0.35}, {w / 2, h * 0.37}}), Paint(pal::orange));
            cv.shape(Path::rect(w * 0.32, h * 0.42, w * 0.36, 8), pal::red);
        } else {
            Path c = Path::polygon({{w * 0.5, 4}, {w * 0.7, h * 0.5}, {w * 0.5, h}, {w * 0.3, h * 0.5}});
            cv.shape(c, rgb(160, 220, 255), true);
            cv.gloss(c, 0.6f);
        }
    } else if (number >= 470 && number <= 472) {   // volcano: a dead tree, a glowing rock, a vent
        if (number == 470) {
            Path t = Path::capsule({w / 2, h}, {w / 2, h * 0.3}, 12).add(Path::capsule({w / 2, h * 0.55}, {w * 0.2, h * 0.2}, 7))
                         .add(Path::capsule({w / 2, h * 0.45}, {w * 0.8, h * 0.15}, 7)).normalised();
            cv.shape(t, rgb(60, 40, 40));
        } else {
            // 471 and 472 share this rock and its glowing crack; 472 adds a puff of smoke above.
            cv.shape(Path::regular(w / 2, h * 0.7, w * 0.34, 6, 15), rgb(70, 50, 60), true);
            cv.fill(Path::capsule({w * 0.35, h * 0.6}, {w * 0.6, h * 0.8}, 5), Paint(rgb(255, 140, 50)));
            if (number == 472)
                cv.fill(Path::circle(w / 2, h * 0.3, w * 0.22), Paint::rad({w / 2, h * 0.3}, w * 0.22, rgb(120, 100, 110, 0.7f), rgb(120, 100, 110, 0)));
        }
    } else if (number == 484) {   // space: an antenna beacon
        cv.shape(Path::polygon({{w * 0.3, h}, {w * 0.47, h * 0.3}, {w * 0.53, h * 0.3}, {w * 0.7, h}}), pal::steel);
        cv.shape(Path::arc_band(w / 2, h * 0.32, w * 0.3, w * 0.24, 200, 340), pal::grey);
        cv.fill(Path::circle(w / 2, h * 0.14, 9), Paint::rad({w / 2, h * 0.14}, 14, rgb(255, 120, 220), rgb(255, 120, 220, 0)));
    } else if (number >= 491 && number <= 524) {   // temples: an urn, a torch, a crystal in the element's colour
        // The number gives both temple and object. 491 is below 500, so map 6, and 491 % 10 - 1 =
        // 0 makes it the urn; 502 gives map 7 and kind 1, the torch. Any kind other than 0 or 1 is
        // drawn as a crystal.
        const int map = number < 500 ? 6 : number < 510 ? 7 : number < 520 ? 8 : 9;
        const int kind = number % 10 - 1;
        const C light = temple_light(map), stone = mix(rgb(205, 195, 180), temple_tone(map), 0.35f);
        if (kind == 0) {
            Path urn = Path::ellipse(w / 2, h * 0.65, w * 0.3, h * 0.3).add(Path::rect(w * 0.36, h * 0.25, w * 0.28, h * 0.2)).normalised();
            cv.shape(urn, stone, true);
            cv.fill(Path::rect(w * 0.22, h * 0.6, w * 0.56, 8), Paint(light));
        } else if (kind == 1) {
            cv.shape(Path::rect(w * 0.44, h * 0.35, w * 0.12, h * 0.65), darker(stone, 0.2f));
            cv.shape(Path::polygon({{w * 0.34, h * 0.36}, {w / 2, 4}, {w * 0.66, h * 0.36}}), light);
        } else {
            Path c = Path::polygon({{w * 0.5, 4}, {w * 0.72, h * 0.45}, {w * 0.5, h}, {w * 0.28, h * 0.45}});
            cv.shape(c, light, true);
            cv.gloss(c, 0.5f);
        }
    } else {   // chaos: crystals
        // 526 takes the violet default, as would any number the ranges above do not claim.
        const C c = number == 527 ? rgb(255, 120, 220) : number == 528 ? rgb(120, 200, 255) : rgb(190, 120, 255);
        Path p = Path::polygon({{w * 0.35, h}, {w * 0.3, h * 0.4}, {w * 0.5, 4}, {w * 0.7, h * 0.4}, {w * 0.65, h}});
        p.add(Path::polygon({{w * 0.15, h}, {w * 0.18, h * 0.6}, {w * 0.3, h * 0.5}, {w * 0.36, h}}));
        cv.shape(p.normalised(), c, true);
    }
}

}  // namespace

const std::vector<MapArtDef>& map_art_defs() { return defs(); }

// Chooses a painter by the sprite's name. The tests run from top to bottom and some prefixes cover
// names that need special treatment, so exact names have to be tested before the wider prefix. A
// name that matches nothing leaves the canvas empty.
void paint_map_art(Canvas& cv, const SpriteDef& d, int frame) {
    const std::string& n = d.name;
    const double w = d.w, h = d.h;
    if (n.rfind("spr_prop_", 0) == 0) return stair_prop(cv, d.number, w, h);
    if (n.rfind("spr_bbg_", 0) == 0) return street_building(cv, n, w, h);
    if (n.rfind("spr_arena_", 0) == 0) return arena_back(cv, n.back() - '0', w, h);
    if (n == "spr_storm_tile") return smoke_tile(cv, w, h);
    if (n == "spr_bg_star") {
        if (frame == 0) cv.fill(Path::circle(w / 2, h / 2, w * 0.3), Paint::rad({w / 2, h / 2}, w * 0.3, C{1, 1, 1, 1}, C{1, 1, 1, 0}));
        else cv.fill(Path::star(w / 2, h / 2, w * 0.45, w * 0.08, 4), Paint::rad({w / 2, h / 2}, w * 0.45, C{1, 1, 1, 1}, C{1, 1, 1, 0.2f}));
        return;
    }
    if (n == "p_circle_alpha") {
        // The gradient is clear at the centre, but the ring only begins at 0.3 / 0.48, or 62.5 %
        // of the way out, so its inner edge is already visible and the outer one strongest.
        cv.fill(Path::ring(w / 2, h / 2, w * 0.48, w * 0.3), Paint::rad({w / 2, h / 2}, w * 0.48, C{1, 1, 1, 0}, C{1, 1, 1, 0.9f}));
        return;
    }
    // Has to come before the bbg_part_1_ test below, because sea_piece has no branch for this name
    // and would paint nothing.
    if (n == "bbg_part_1_9") return light_shaft(cv, w, h, frame);
    // The bbg_10_ names must be taken here. In the temple test at the end, substr(6) of bbg_10_5
    // is "_5", and std::stoi would throw on it.
    if (n == "spr_back_circle" || n.rfind("bbg_10_", 0) == 0 || n.rfind("bbg_5_", 0) == 0)
        return space_piece(cv, n, w, h, frame);
    if (n.rfind("bbg_part_1_", 0) == 0 || n == "bbg_1_1") return sea_piece(cv, n, w, h);
    // Maps names to depth, 0 being farthest. The name numbers run the other way, so bbg_1_6 is the
    // back and bbg_1_2 the front.
    static const std::unordered_map<std::string, int> sea = {{"bbg_1_6", 0}, {"bbg_1_5", 1}, {"bbg_1_4", 2}, {"bbg_1_3", 3}, {"bbg_1_2", 4}};
    // The comma turns off the outline and then paints within one return statement; the layers do
    // not set it themselves.
    if (auto it = sea.find(n); it != sea.end()) return (cv.set_outline(0), sea_layer(cv, w, h, it->second));
    static const std::unordered_map<std::string, int> hills = {{"bbg_2_6", 0}, {"bbg_2_8", 1}, {"bbg_2_5", 2}, {"bbg_2_4", 3}};
    if (auto it = hills.find(n); it != hills.end()) return (cv.set_outline(0), hills_layer(cv, w, h, it->second));
    // Follows the lookup above, since this prefix also matches the four hill layers.
    if (n.rfind("bbg_2_", 0) == 0) return hills_piece(cv, n, w, h);
    // 3_1 reuses layer 2, so it shares that layer's seed and colours; its smaller size and other
    // origin make it a separate picture.
    static const std::unordered_map<std::string, int> frost = {{"bbg_3_5", 0}, {"bbg_3_4", 1}, {"bbg_3_3", 2}, {"bbg_3_2", 3}, {"bbg_3_1", 2}};
    // The only painter that also receives the origin, which it uses as the height of the ground.
    if (auto it = frost.find(n); it != frost.end()) return (cv.set_outline(0), frost_layer(cv, w, h, it->second, d.yo));
    if (n.rfind("bbg_4_", 0) == 0 || n == "p_fire2") return volcano_layer(cv, n, w, h, frame);
    if (n == "bbg_8_6") return wind_window(cv, w, h);
    // A lightning bolt, in plain white. Like the window above, it must be caught before the temple
    // test, where part 7 would draw nothing.
    if (n == "bbg_8_7") {
        cv.set_outline(2);
        cv.shape(Path::polygon({{w * 0.55, 4}, {w * 0.25, h * 0.55}, {w * 0.5, h * 0.55}, {w * 0.4, h}, {w * 0.78, h * 0.4},
                                {w * 0.52, h * 0.4}}),
                 pal::white);
        return;
    }
    // At least 7 characters guarantee that a part number follows the second underscore. The map
    // must be a single digit: bbg_8_10 gives map 8 and part 10. std::stoi runs before the range
    // check and throws if no number stands there.
    if (n.size() >= 7 && n.rfind("bbg_", 0) == 0) {
        const int map = n[4] - '0';
        const int part = std::stoi(n.substr(6));
        if (map >= 6 && map <= 9) return temple_piece(cv, map, part, w, h);
    }
}

}  // namespace game::art_detail
