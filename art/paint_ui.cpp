// Pickups, icons, buttons, plates, gears, digits and the invisible helpers.
#include <cmath>
#include <vector>

#include "art/painters.h"
#include "engine/world/motion.h"

namespace game::art_detail {

using namespace paint;

namespace {

using eng::kPi;

// Painted from the bottom up: disc, engraved ring, star, then the gloss over all of it. The star's
// radius of 0.42 r stays inside the ring, which starts at 0.66 r.
void coin(Canvas& cv, double cx, double cy, double r) {
    cv.shape(Path::circle(cx, cy, r), pal::gold, true);
    cv.fill(Path::ring(cx, cy, r * 0.78, r * 0.66), Paint(darker(pal::gold, 0.25f)));
    cv.shape(Path::star(cx, cy, r * 0.42, r * 0.2, 5), lighter(pal::gold, 0.45f));
    cv.gloss(Path::circle(cx, cy, r), 0.5f);
}

void heart(Canvas& cv, double cx, double cy, double s, bool pale) {
    // One path serves both the body and the gloss, so the highlight follows the heart's own edge.
    Path h = Path::heart(cx, cy, s);
    cv.shape(h, pale ? pal::white : pal::red, true);
    cv.gloss(h, 0.5f);
}

}  // namespace

// A small pictogram by kind, centred in a box of size s.
void glyph(Canvas& cv, int kind, double cx, double cy, double s, C c) {
    // Kinds wrap at 12, so callers may pass running numbers: 13 is a heart and -1 is the moon.
    // Kinds 5, 7, 8 and 10 have colours of their own and ignore c. Sizes are fractions of s, so a
    // glyph scales with its box.
    switch (((kind % 12) + 12) % 12) {
        case 0: cv.shape(Path::star(cx, cy, s * 0.45, s * 0.2, 5), c); break;
        case 1: cv.shape(Path::heart(cx, cy, s * 0.8), c); break;
        case 2:   // shield
            cv.shape(Path::polygon({{cx - s * 0.36, cy - s * 0.38}, {cx + s * 0.36, cy - s * 0.38}, {cx + s * 0.32, cy + s * 0.05},
                                    {cx, cy + s * 0.42}, {cx - s * 0.32, cy + s * 0.05}}),
                     c);
            break;
        case 3:   // sword
            cv.shape(Path::polygon({{cx + s * 0.38, cy - s * 0.38}, {cx + s * 0.3, cy - s * 0.14}, {cx - s * 0.12, cy + s * 0.28},
                                    {cx - s * 0.26, cy + s * 0.14}, {cx + s * 0.14, cy - s * 0.3}}),
                     lighter(c, 0.3f));
            // The guard is drawn after the blade, so it lies across the blade's lower end.
            cv.shape(Path::capsule({cx - s * 0.3, cy + s * 0.04}, {cx - s * 0.04, cy + s * 0.32}, s * 0.1), pal::brown);
            break;
        case 4: cv.shape(Path::regular(cx, cy, s * 0.42, 6, 0), c); break;   // gem
        case 5:   // bolt
            cv.shape(Path::polygon({{cx + s * 0.05, cy - s * 0.45}, {cx + s * 0.25, cy - s * 0.45}, {cx + s * 0.05, cy - s * 0.05},
                                    {cx + s * 0.28, cy - s * 0.05}, {cx - s * 0.18, cy + s * 0.48}, {cx - s * 0.02, cy + s * 0.05},
                                    {cx - s * 0.25, cy + s * 0.05}}),
                     pal::yellow);
            break;
        case 6:   // drop
            cv.shape(Path::polygon({{cx, cy - s * 0.45}, {cx + s * 0.3, cy + s * 0.05}, {cx + s * 0.2, cy + s * 0.35}, {cx, cy + s * 0.42},
                                    {cx - s * 0.2, cy + s * 0.35}, {cx - s * 0.3, cy + s * 0.05}}),
                     c);
            break;
        case 7:   // skull
            cv.shape(Path::round_rect(cx - s * 0.34, cy - s * 0.38, s * 0.68, s * 0.62, s * 0.28), pal::white);
            // The eye sockets use fill and not shape, as plain dark spots on top of the head.
            cv.fill(Path::circle(cx - s * 0.14, cy - s * 0.08, s * 0.11), Paint(pal::ink));
            cv.fill(Path::circle(cx + s * 0.14, cy - s * 0.08, s * 0.11), Paint(pal::ink));
            cv.shape(Path::round_rect(cx - s * 0.2, cy + s * 0.2, s * 0.4, s * 0.18, s * 0.05), pal::white);
            break;
        case 8:   // crown
            cv.shape(Path::polygon({{cx - s * 0.4, cy + s * 0.3}, {cx - s * 0.4, cy - s * 0.3}, {cx - s * 0.15, cy - s * 0.05},
                                    {cx, cy - s * 0.4}, {cx + s * 0.15, cy - s * 0.05}, {cx + s * 0.4, cy - s * 0.3}, {cx + s * 0.4, cy + s * 0.3}}),
                     pal::gold);
            break;
        case 9:   // clover
            for (int i = 0; i < 4; ++i) {
                double a = i * kPi / 2;
                // Four circles sit 0.17 s from the centre with the same radius of 0.17 s, so they
                // all touch the middle and leave no hole there.
                cv.shape(Path::circle(cx + std::cos(a) * s * 0.17, cy + std::sin(a) * s * 0.17, s * 0.17), c);
            }
            break;
        case 10:   // flame
            cv.shape(Path::polygon({{cx, cy - s * 0.45}, {cx + s * 0.3, cy}, {cx + s * 0.22, cy + s * 0.35}, {cx, cy + s * 0.42},
                                    {cx - s * 0.22, cy + s * 0.35}, {cx - s * 0.3, cy}, {cx - s * 0.1, cy - s * 0.1}}),
                     pal::orange);
            cv.fill(Path::circle(cx, cy + s * 0.18, s * 0.13), Paint(pal::yellow));
            break;
        default:   // moon
            cv.shape(Path::circle(cx, cy, s * 0.38).add(Path::circle(cx + s * 0.18, cy - s * 0.12, s * 0.3).reversed()), c);
            break;
    }
}

namespace {

// A round badge holding a glyph: the common look of every icon sheet.
void badge(Canvas& cv, double cx, double cy, double r, C back, int kind, C fore) {
    // The order matters, as the glyph must end up on top. Its box of 1.25 r reaches 0.625 r to
    // each side, which keeps clear of the pale ring that starts at 0.82 r.
    cv.shape(Path::circle(cx, cy, r), back, true);
    cv.fill(Path::ring(cx, cy, r * 0.9, r * 0.82), Paint(with_alpha(pal::white, 0.35f)));
    glyph(cv, kind, cx, cy, r * 1.25, fore);
}

// The floor shop's icons: 0 leave, 1 refresh, 2 enemies, 3 bag, 4 save, 5 lock.
void shop_icon(Canvas& cv, double cx, double cy, double r, int frame) {
    const C ink = pal::white;
    // The frame picks the icon directly, without wrapping, so a number outside 0 to 4 shows the
    // padlock.
    switch (frame) {
        case 0:   // an open door with an arrow leaving it
            cv.shape(Path::round_rect(cx - r * 0.7, cy - r * 0.8, r * 0.8, r * 1.6, r * 0.1), pal::brown, true);
            cv.shape(Path::capsule({cx - r * 0.2, cy}, {cx + r * 0.5, cy}, r * 0.22), ink);
            cv.shape(Path::polygon({{cx + r * 0.45, cy - r * 0.4}, {cx + r * 0.9, cy}, {cx + r * 0.45, cy + r * 0.4}}), ink);
            break;
        case 1:   // two arrows chasing round a circle
            // Angles are in degrees and, with y downward, 200 to 340 is the upper arc and 20 to
            // 160 the lower. Both leave 40 degrees open at the left and right, where the
            // arrowheads go: the right one points down and the left one up, so the pair reads as
            // clockwise.
            cv.shape(Path::arc_band(cx, cy, r * 0.8, r * 0.55, 200, 340), pal::green);
            cv.shape(Path::arc_band(cx, cy, r * 0.8, r * 0.55, 20, 160), pal::green);
            cv.shape(Path::polygon({{cx + r * 0.95, cy - r * 0.05}, {cx + r * 0.4, cy - r * 0.05}, {cx + r * 0.68, cy + r * 0.4}}), pal::green);
            cv.shape(Path::polygon({{cx - r * 0.95, cy + r * 0.05}, {cx - r * 0.4, cy + r * 0.05}, {cx - r * 0.68, cy - r * 0.4}}), pal::green);
            break;
        case 2: glyph(cv, 7, cx, cy, r * 1.8, pal::red); break;   // skull
        case 3:   // a bag with a handle
            // The handle is a whole ring. The bag's body must come second to hide its lower part.
            cv.shape(Path::ring(cx, cy - r * 0.45, r * 0.4, r * 0.26), pal::brown);
            cv.shape(Path::round_rect(cx - r * 0.75, cy - r * 0.35, r * 1.5, r * 1.15, r * 0.25), pal::orange, true);
            break;
        case 4:   // an arrow down into a tray
            // The shaft runs 0.05 r past the base of the arrowhead, so no gap shows between them.
            cv.shape(Path::capsule({cx, cy - r * 0.8}, {cx, cy + r * 0.05}, r * 0.28), pal::blue);
            cv.shape(Path::polygon({{cx - r * 0.5, cy}, {cx + r * 0.5, cy}, {cx, cy + r * 0.5}}), pal::blue);
            cv.shape(Path::round_rect(cx - r * 0.85, cy + r * 0.55, r * 1.7, r * 0.3, r * 0.1), pal::steel);
            break;
        default:   // a padlock
            // As with the bag, the shackle is a full ring whose lower part disappears behind the
            // body drawn next.
            cv.shape(Path::ring(cx, cy - r * 0.25, r * 0.5, r * 0.32), pal::steel);
            cv.shape(Path::round_rect(cx - r * 0.7, cy - r * 0.2, r * 1.4, r * 1.0, r * 0.15), pal::gold, true);
            cv.shape(Path::circle(cx, cy + r * 0.25, r * 0.14), pal::dark);
            break;
    }
}

// The tests run from special to general, and their order is part of the result: exact set numbers
// first, then the purchase range 30 to 69, then pictures that aren't square, and last the common
// badge. A new special sheet has to be handled before the test that would otherwise catch it.
void icon_sheet(Canvas& cv, const SpriteDef& d, int frame) {
    // The radius comes from the shorter side, so a badge fits in height as well as width.
    double s = d.w, cx = s / 2, cy = d.h / 2.0, r = std::min(d.w, d.h) * 0.42;
    int set = d.id;
    switch (set) {
        case 960: shop_icon(cv, cx, cy, r, frame); return;
        case 900: {   // ammunition
            // Three rounds stand at -10, 0 and 10 from the centre, in fixed units. The middle one
            // is plain gold to set it off from its paler neighbours.
            for (int i = 0; i < 3; ++i) cv.shape(Path::capsule({cx - 10 + i * 10.0, cy + 14}, {cx - 10 + i * 10.0, cy - 10}, 8), i == 1 ? pal::gold : lighter(pal::gold, 0.2f));
            return;
        }
        // The second argument here and in the next three cases is the pictogram number understood
        // by glyph: 3 sword, 5 bolt, 4 gem, 1 heart.
        case 901: glyph(cv, 3, cx, cy, s * 0.95, pal::red); return;        // attack
        case 902: glyph(cv, 5, cx, cy, s * 0.95, pal::yellow); return;     // ammunition pickup
        case 903: glyph(cv, 4, cx, cy, s * 0.85, pal::violet); return;     // treasure
        case 904: glyph(cv, 1, cx, cy, s * 0.95, pal::red); return;        // HP
        case 6: case 7: {   // resistance element 0-2 (and 3 for none)
            // Both tables share one index, so a new element needs an entry in each: flame on red,
            // drop on blue, clover on green, and the gem on grey for none.
            static const int kinds[4] = {10, 6, 9, 4};
            static const C backs[4] = {pal::red, pal::blue, pal::green, pal::grey};
            int f = frame % 4;
            // Set 6 puts a white glyph on the element's colour and set 7 swaps the two. The flame
            // is the exception: glyph paints it orange in both sets.
            badge(cv, cx, cy, r, set == 7 ? pal::white : backs[f], kinds[f], set == 7 ? backs[f] : pal::white);
            return;
        }
        case 8: {   // grades C, B, A, S, X: a gem with that many points of light
            C c = pal::grade(frame);
            cv.shape(Path::regular(cx, cy, r, 6, 0), c, true);
            // There are frame + 1 sparkles, 14 apart, and the start moves left by 7 a frame to
            // keep the row centred: frame 2 puts them at -14, 0 and 14.
            for (int i = 0; i <= frame; ++i) cv.fill(Path::star(cx - (frame * 7.0) + i * 14.0, cy, 7, 3, 4), Paint(pal::white));
            return;
        }
        case 5: {   // runes: hero runes 4-10 bright, enemy runes 0-3 dark
            C back = frame <= 3 ? pal::dark : pal::accent(frame);
            cv.shape(Path::regular(cx, cy, r, 4, 0), back, true);
            // The star has 3 to 6 points and repeats after four frames, so runes 4 and 8 both have
            // three points and differ by their back colour.
            cv.stroke(Path::star(cx, cy, r * 0.55, r * 0.2, 3 + frame % 4), cv.outline() * 0.8, Paint(pal::white));
            return;
        }
        default:
            break;
    }
    if (set >= 30 && set < 70) {   // purchase levels: a ribbon badge, brighter each level
        // Two ranges of twenty levels share this code: sets 30 to 49 show a sword and sets 50 to
        // 69 a shield. Both count their level from 0.
        int lv = set >= 50 ? set - 50 : set - 30;
        // The grade colour goes up one step every two levels and stops at 4: set 37 is level 7,
        // grade 3, and from level 8 on the colour stays the same.
        C c = pal::grade(std::min(4, lv / 2));
        cv.shape(Path::polygon({{cx - r * 0.5, cy}, {cx - r * 0.7, cy + r}, {cx, cy + r * 0.7}, {cx + r * 0.7, cy + r}, {cx + r * 0.5, cy}}), darker(c, 0.2f));
        // The badge is smaller and sits 0.15 r higher, so it ends 0.6 r below the centre and the
        // ribbon's tails, which reach down to r, show under it.
        badge(cv, cx, cy - r * 0.15, r * 0.75, c, set >= 50 ? 2 : 3, pal::white);
        return;
    }
    if (d.w != d.h) {   // decorations: a little winged crest
        C c = pal::accent(frame * 3 + set);
        cv.shape(Path::polygon({{cx, cy - d.h * 0.4}, {cx + d.w * 0.45, cy}, {cx, cy + d.h * 0.4}, {cx - d.w * 0.45, cy}}), c);
        return;
    }
    // Any sheet: a badge in the sheet's colour, a glyph per frame.
    C back = pal::accent(set * 3 + frame / 12);
    // Set 19 is the exception among the general sheets: a dark back here and, further down, a
    // skull on each frame.
    if (set == 19) back = pal::dark;
    if (set == 10) back = hsv(static_cast<float>(frame * 17 % 360), 0.55f, 0.85f);
    // The step of 5 makes neighbouring sheets start on different glyphs. This number may pass 11,
    // since glyph wraps it: set 2, frame 3 gives 13, a heart. After 12 frames the glyphs repeat,
    // and the frame / 12 in the back colour's index moves on by one at that point.
    int kind = frame + set * 5;
    if (set == 19) kind = 7;
    badge(cv, cx, cy, r, back, kind, lighter(pal::accent(frame + 4), 0.3f));
}

void gem(Canvas& cv, const SpriteDef& d, int frame) {
    double cx = d.w / 2.0, cy = d.h / 2.0, r = d.w * 0.4;
    C c = pal::accent(frame * 2 + 4);
    // Ids 0 and 1 replace the accent colour, so their frames don't change hue.
    if (d.id == 0 || d.id == 1) c = pal::teal;
    // The element icons wear their element's colour: 0 red, 1 blue, 2 green, 3 yellow.
    if (d.id == 2 && frame <= 3) {
        static const C elements[] = {rgb(255, 95, 90), rgb(51, 167, 247), rgb(21, 205, 81), rgb(235, 235, 2)};
        // The index is covered by the test for frame <= 3 above. Later frames of id 2 keep the
        // accent colour chosen at the start.
        c = elements[frame];
    }
    // This returns before the stone is drawn, because the overlay is meant to lie on another
    // picture. Its sparkle sits up and to the right of the centre.
    if (d.id == 3) {   // the element overlay: a light sparkle
        cv.set_outline(0);
        cv.fill(Path::star(cx + r * 0.4, cy - r * 0.4, r * 0.35, r * 0.1, 4), Paint(pal::white));
        return;
    }
    Path g = Path::polygon({{cx, cy - r}, {cx + r * 0.8, cy - r * 0.3}, {cx + r * 0.5, cy + r}, {cx - r * 0.5, cy + r}, {cx - r * 0.8, cy - r * 0.3}});
    // For id 1, frame 1 is the same stone in a lighter teal, which sets it apart from the sheet's
    // other frames.
    cv.shape(g, frame == 1 && d.id == 1 ? lighter(c, 0.3f) : c, true);
    // A narrow pale kite from the top point to the foot stands for the front facet. It must follow
    // the body, which would cover it.
    cv.fill(Path::polygon({{cx, cy - r}, {cx + r * 0.3, cy - r * 0.3}, {cx, cy + r}, {cx - r * 0.3, cy - r * 0.3}}), Paint(with_alpha(pal::white, 0.35f)));
}

void plate(Canvas& cv, const SpriteDef& d) {
    // Light panels with a darker rim: the screens tint them with the theme colour.
    double w = d.w, h = d.h, m = std::min(w, h);
    // The pad holds the panel in from the picture's edge, so that the border stroke has room: with
    // an outline of 4 the panel starts at 6. The corner radius follows the shorter side.
    double rr = m * 0.12, pad = cv.outline() + 2;
    Path p = Path::round_rect(pad, pad, w - 2 * pad, h - 2 * pad, rr);
    // The ids that need a look of their own return early. Those left over reach the light panel at
    // the end of the function.
    if (d.id == 0 || d.id == 4) {   // the notice panel and the HUD key box carry white texts
        cv.fill(p, Paint::lin({0, 0}, with_alpha(rgb(74, 78, 98), 0.88f), {0, h}, with_alpha(rgb(36, 38, 50), 0.88f)));
        cv.stroke(p, cv.outline(), Paint(rgb(236, 236, 244)));
        return;
    }
    if (d.id == 6) {   // the resistance legend: each element beats the next, the last the first
        cv.fill(p, Paint(with_alpha(rgb(36, 38, 50), 0.8f)));
        cv.stroke(p, cv.outline() * 0.8, Paint(rgb(236, 236, 244)));
        static const int kinds[3] = {10, 6, 9};
        static const C backs[3] = {pal::red, pal::blue, pal::green};
        const double r = h * 0.24, cy = h * 0.4;
        // The badges stand at 0.18, 0.5 and 0.82 of the width. The arrows between them use 0.34
        // and 0.66, the midpoints, so the two sets of numbers must change together.
        for (int k = 0; k < 3; ++k) badge(cv, w * (0.18 + 0.32 * k), cy, r, backs[k], kinds[k], pal::white);
        for (int k = 0; k < 2; ++k) {
            const double ax = w * (0.34 + 0.32 * k);
            cv.fill(Path::polygon({{ax - 7, cy - 7}, {ax + 7, cy}, {ax - 7, cy + 7}}), Paint(rgb(250, 236, 170)));
        }
        // The way back from the last badge to the first is built from three pieces: a bar along
        // the bottom, a drop from the third badge and an arrowhead pointing up at the first. At h
        // = 100 the badges end at y = 64, the drop covers 64 to 82 and the arrow's tip is at 66.
        const double by = h * 0.82;
        cv.fill(Path::rect(w * 0.2, by - 1.5, w * 0.62, 3), Paint(rgb(250, 236, 170)));
        cv.fill(Path::rect(w * 0.82 - 1.5, cy + r, 3, by - cy - r), Paint(rgb(250, 236, 170)));
        cv.fill(Path::polygon({{w * 0.18, cy + r + 2}, {w * 0.18 - 7, by}, {w * 0.18 + 7, by}}), Paint(rgb(250, 236, 170)));
        return;
    }
    if (d.id == 5) {   // the outline drawn over a key box: a light rim only
        // It strokes the same path that the key box, id 4, uses, so at equal sizes the rim lands
        // on the box's edge. The inside stays empty to let the box show through.
        cv.stroke(p, cv.outline() * 1.2, Paint(rgb(244, 244, 250)));
        return;
    }
    cv.fill(p, Paint::lin({0, 0}, rgb(252, 252, 252), {0, h}, rgb(218, 218, 224)));
    cv.stroke(p, cv.outline(), Paint(rgb(120, 120, 130)));
    // The inset is 0.05 m on each side, so width and height lose 0.1 m. The radius shrinks too, to
    // keep the inner line's corners in step with the outer ones.
    Path inner = Path::round_rect(pad + m * 0.05, pad + m * 0.05, w - 2 * pad - m * 0.1, h - 2 * pad - m * 0.1, rr * 0.7);
    cv.stroke(inner, cv.outline() * 0.5, Paint(rgb(190, 190, 200)));
}

// The marks for ids 5 and 6 have shapes of their own. The other ids share the ribbon path built
// further down and differ in how it is painted.
void banner(Canvas& cv, const SpriteDef& d) {
    double w = d.w, h = d.h;
    if (d.id == 5) {   // "head shot" mark: a target with a cross
        double cx = w / 2, cy = h / 2, r = h * 0.4;
        cv.shape(Path::ring(cx, cy, r, r * 0.7), pal::red);
        cv.shape(Path::circle(cx, cy, r * 0.3), pal::red);
        // The white bar is 3 r long, which carries it half a radius past the ring on both sides.
        // It is drawn last so that it crosses the red.
        cv.fill(Path::rect(cx - r * 1.5, cy - 2, r * 3, 4), Paint(pal::white));
        return;
    }
    if (d.id == 6) {   // the boss panel's name ribbon: mid greys the opponent colour tints, so
                       // a white lord's plate still shows its bevel, stripes and slanted end
        Path body = Path::polygon({{0, 0}, {w - h * 0.9, 0}, {w, h}, {0, h}});
        cv.fill(body, Paint::lin({0, 0}, rgb(200, 200, 204), {0, h}, rgb(118, 118, 126)));
        // The highlight follows the slanted end: at 0.18 h that edge has reached w - 0.738 h, so
        // stopping at w - 0.75 h stays just inside the body. The dark strip below is matched to
        // the slant in the same way.
        cv.fill(Path::polygon({{0, 0}, {w - h * 0.9, 0}, {w - h * 0.75, h * 0.18}, {0, h * 0.18}}),
                Paint(with_alpha(pal::white, 0.55f)));
        cv.fill(Path::polygon({{0, h * 0.82}, {w - h * 0.16, h * 0.82}, {w, h}, {0, h}}), Paint(rgb(70, 70, 78)));
        for (int i = 0; i < 6; ++i) {
            // Stripes step left from the slanted end by 0.55 h, from w - 2.4 h to w - 5.15 h,
            // while their alpha falls from 0.22 to 0.07.
            const double x = w - h * 2.4 - i * h * 0.55;
            // A stripe moves 0.58 h to the right over a height of 0.64 h. That is nearly the slope
            // of the ribbon's end, 0.9 h over h, so the two look parallel.
            cv.fill(Path::polygon({{x, h * 0.18}, {x + h * 0.22, h * 0.18}, {x + h * 0.8, h * 0.82}, {x + h * 0.58, h * 0.82}}),
                    Paint(with_alpha(pal::white, 0.22f - 0.03f * static_cast<float>(i))));
        }
        // This block comes last because it has to cover the highlight and the dark strip at the
        // left end.
        cv.fill(Path::rect(0, 0, h * 0.5, h), Paint(rgb(90, 90, 98)));
        return;
    }
    // A ribbon with a notch 0.35 h deep at both ends. The body (id 0) and its trim (id 1) both use
    // this path, so at equal sizes the trim fits round the body.
    Path p = Path::polygon({{0, h * 0.1}, {w, h * 0.1}, {w - h * 0.35, h * 0.5}, {w, h * 0.9}, {0, h * 0.9}, {h * 0.35, h * 0.5}});
    if (d.id == 0) {   // the top bar and badge banner: a dark body under white numbers and texts
        cv.fill(p, Paint::lin({0, 0}, with_alpha(rgb(70, 74, 94), 0.9f), {0, h}, with_alpha(rgb(32, 34, 46), 0.9f)));
        return;
    }
    if (d.id == 1) {   // its trim: a light edge the theme colour tints
        cv.stroke(p, cv.outline() * 0.9, Paint(rgb(240, 240, 248)));
        return;
    }
    cv.fill(p, Paint::lin({0, 0}, rgb(250, 250, 250), {0, h}, rgb(210, 210, 218)));
    cv.stroke(p, cv.outline() * 0.8, Paint(rgb(130, 130, 140)));
}

void divider(Canvas& cv, const SpriteDef& d) {
    double w = d.w, h = d.h, cy = h / 2;
    cv.set_outline(0);
    // The line is a flat diamond, 6 units thick in the middle and narrowing to a point at both
    // ends.
    cv.fill(Path::polygon({{0, cy}, {w * 0.5, cy - 3}, {w, cy}, {w * 0.5, cy + 3}}), Paint(pal::white));
    cv.fill(Path::regular(w / 2, cy, h * 0.3, 4, 0), Paint(pal::white));
    // The step of 2 makes s take just -1 and 1, one small diamond a side. They span 0.46 h to 0.74
    // h from the middle, clear of the large one, which ends at 0.3 h.
    for (int s = -1; s <= 1; s += 2) cv.fill(Path::regular(w / 2 + s * h * 0.6, cy, h * 0.14, 4, 0), Paint(pal::white));
}

void round_button(Canvas& cv, const SpriteDef& d, int frame) {
    double cx = d.w / 2.0, cy = d.h / 2.0, r = d.w * 0.42;
    Path disc = Path::circle(cx, cy, r);
    cv.shape(disc, rgb(248, 248, 250), true);
    // The groove is drawn before the icon, so a wide icon lies over it.
    cv.fill(Path::ring(cx, cy, r * 0.86, r * 0.8), Paint(rgb(210, 210, 220)));
    // Frame 0 is a plain button; the others carry the screens' icons. The message boxes'
    // OK (1) and close (3) must read at a glance, whatever tint the box gives them: a tick and
    // a cross, thick and dark enough to stand out on any colour.
    const double s = r * 1.2, w = r * 0.26;
    if (frame == 1) {
        const C ink = rgb(24, 120, 52);
        // Both strokes of the tick share the point at -0.1 s, 0.27 s, and their round ends make a
        // smooth corner there. Moving one end means moving the other.
        cv.fill(Path::capsule({cx - s * 0.34, cy + s * 0.02}, {cx - s * 0.1, cy + s * 0.27}, w), Paint(ink));
        cv.fill(Path::capsule({cx - s * 0.1, cy + s * 0.27}, {cx + s * 0.36, cy - s * 0.28}, w), Paint(ink));
    } else if (frame == 3) {
        const C ink = rgb(190, 36, 36);
        cv.fill(Path::capsule({cx - s * 0.27, cy - s * 0.27}, {cx + s * 0.27, cy + s * 0.27}, w), Paint(ink));
        cv.fill(Path::capsule({cx - s * 0.27, cy + s * 0.27}, {cx + s * 0.27, cy - s * 0.27}, w), Paint(ink));
    } else if (frame > 0) {
        // The glyph is one ahead of the frame: frame 2 shows the sword (3) and frame 4 the bolt
        // (5). Frames 1 and 3 have been dealt with above.
        glyph(cv, frame + 1, cx, cy, s, pal::accent(frame));
    }
}

void rect_button(Canvas& cv, const SpriteDef& d, bool long_form) {
    double w = d.w, h = d.h, pad = cv.outline() + 2;
    // The long form takes its radius from the height, which gives it round ends. The plain form
    // uses 18% of its shorter side.
    double rr = long_form ? (h - 2 * pad) / 2 : std::min(w, h) * 0.18;
    // The face is 4 units shorter than the padded box. The shadow below is this same path moved
    // down by 4, and this keeps it within the padding.
    Path p = Path::round_rect(pad, pad, w - 2 * pad, h - 2 * pad - 4, rr);
    // The flash fills the whole picture to its edges, without the padding, shadow or border of a
    // real button.
    if (d.id == 1) {   // the touch half flash: a soft white field
        cv.set_outline(0);
        cv.fill(Path::round_rect(0, 0, w, h, w * 0.1), Paint::rad({w / 2, h / 2}, w * 0.7, with_alpha(pal::white, 0.9f), with_alpha(pal::white, 0.1f)));
        return;
    }
    // The grey copy goes first and 4 units lower, so a strip of it shows under the face as the
    // button's thickness. The pop must come before the face is drawn, or the face would move down
    // as well.
    cv.push();
    cv.translate(0, 4);
    cv.fill(p, Paint(rgb(150, 150, 160)));
    cv.pop();
    cv.fill(p, Paint::lin({0, 0}, rgb(255, 255, 255), {0, h}, rgb(222, 222, 230)));
    cv.stroke(p, cv.outline(), Paint(rgb(110, 110, 122)));
}

void gear(Canvas& cv, const SpriteDef& d, int frame) {
    double cx = d.w / 2.0, cy = d.h / 2.0, r = d.w * 0.44;
    // Ids below 2 gain teeth with the frame: 8, 10, then 12. From id 2 on, the count stays at 14
    // whatever the frame.
    int teeth = d.id >= 2 ? 14 : 8 + frame * 2;
    // The small gears also turn from steel toward gold, with a share of 0, 0.4 and 0.8 for frames
    // 0 to 2. The larger ids are near white and are drawn without the extra shading flag below.
    C c = d.id >= 2 ? rgb(240, 240, 245) : mix(pal::steel, pal::gold, frame * 0.4f);
    Path g = Path::gear(cx, cy, r, r * 0.8, teeth, r * 0.3);
    cv.shape(g, c, d.id < 2);
    if (d.id >= 2) cv.fill(Path::ring(cx, cy, r * 0.62, r * 0.55), Paint(rgb(200, 200, 210)));
}

// Digits as stroked skeletons on a 10 × 16 grid: "0123456789+-*/." one a frame.
void digit(Canvas& cv, const SpriteDef& d, int frame) {
    // One entry a character, in the order of the string above, so '+' is 10 and '.' is 14. An
    // entry holds one or more lines, and a line is a run of points joined in order: the 1 has a
    // stem with its flag and a separate foot. The table is built once, on the first call.
    static const std::vector<std::vector<P>> strokes[15] = {
        {{{5, 1}, {8.5, 3.5}, {8.5, 12.5}, {5, 15}, {1.5, 12.5}, {1.5, 3.5}, {5, 1}}},
        {{{2.5, 3.5}, {5.5, 1}, {5.5, 15}}, {{2.5, 15}, {8.5, 15}}},
        {{{1.5, 4}, {4, 1}, {7, 1}, {8.5, 4}, {8, 7}, {1.5, 15}, {8.5, 15}}},
        {{{1.5, 2}, {8, 1.5}, {4.5, 7}, {8.5, 10}, {7.5, 14}, {4, 15}, {1.5, 13.5}}},
        {{{6.5, 15}, {6.5, 1}, {1.5, 10.5}, {9, 10.5}}},
        {{{8, 1}, {2.5, 1}, {2, 7}, {6, 6.5}, {8.5, 9}, {8, 13.5}, {4.5, 15}, {1.5, 14}}},
        {{{7.5, 1.5}, {3.5, 3}, {1.5, 8}, {2, 13}, {5, 15}, {8, 13}, {8.5, 10}, {6, 7.5}, {2.5, 8.5}}},
        {{{1.5, 1}, {8.5, 1}, {4, 15}}},
        {{{5, 7.5}, {2, 5}, {2.5, 2}, {5, 1}, {7.5, 2}, {8, 5}, {5, 7.5}, {1.5, 10.5}, {2.5, 14}, {5, 15}, {7.5, 14}, {8.5, 10.5}, {5, 7.5}}},
        {{{8, 7.5}, {4.5, 8.5}, {1.5, 6}, {2, 2.5}, {5, 1}, {8, 2.5}, {8.5, 7}, {7.5, 12}, {4, 15}, {2, 14.5}}},
        {{{5, 4.5}, {5, 11.5}}, {{1.5, 8}, {8.5, 8}}},
        {{{1.5, 8}, {8.5, 8}}},
        {{{2, 5}, {8, 11}}, {{8, 5}, {2, 11}}, {{5, 3.5}, {5, 12.5}}},
        {{{8, 1}, {2, 15}}},
        {{{4.5, 14}, {5.5, 14}}},
    };
    // Frames wrap both ways, so the table index stays in 0 to 14: frame 15 is '0' again and -1 is
    // '.'.
    int f = ((frame % 15) + 15) % 15;
    // Grid points scale separately in x and y. In a picture of 20 by 32 both factors are 2, and
    // the point (5, 1) lands on (10, 2).
    double sx = d.w / 10.0, sy = d.h / 16.0;
    // The stroke thickness depends on the width alone, so a taller picture gets longer digits but
    // not thicker ones.
    double width = d.w * 0.17;
    Path body;
    for (const auto& line : strokes[f])
        for (std::size_t i = 0; i + 1 < line.size(); ++i)
            body.add(Path::capsule({line[i].x * sx, line[i].y * sy}, {line[i + 1].x * sx, line[i + 1].y * sy}, width));
    body.normalised();
    cv.push();
    // The offset is for the shadow alone, and the pop puts the outline and the body back in place.
    // The white fill comes last, so the part of the outline that falls inside the digit is
    // covered.
    cv.translate(2, 2);
    cv.fill(body, Paint(with_alpha(pal::shadow, 0.55f)));   // the drop shadow the font is named for
    cv.pop();
    cv.stroke(body, cv.outline(), Paint(pal::ink));
    cv.fill(body, Paint(pal::white));
}

void emoji(Canvas& cv, const SpriteDef& d, int frame) {
    double cx = d.w / 2.0, cy = d.h / 2.0, r = d.w * 0.36;
    // The face sways by at most 2 units up or down, starting from 0 at frame 0.
    double bounce = std::sin(frame * 0.9) * 2;
    // This test has to come before the id % 5 below, where 10 would count as a happy face. It also
    // returns before the bounce is added, so the bubble stays still.
    if (d.id == 10) {   // a speech bubble
        cv.shape(Path::round_rect(cx - r, cy - r * 0.8, 2 * r, r * 1.4, r * 0.5).add(Path::polygon({{cx - r * 0.3, cy + r * 0.5}, {cx - r * 0.5, cy + r * 1.1}, {cx + r * 0.1, cy + r * 0.5}})).normalised(),
                 pal::white);
        return;
    }
    // The eyes and mouth are placed from cy and ey, so adding the bounce here, before ey is worked
    // out, moves the whole face together.
    cy += bounce;
    cv.shape(Path::circle(cx, cy, r), pal::yellow, true);
    double ey = cy - r * 0.15;
    switch (d.id % 5) {
        case 0:   // happy
            cv.fill(Path::ellipse(cx - r * 0.35, ey, r * 0.1, r * 0.16), Paint(pal::ink));
            cv.fill(Path::ellipse(cx + r * 0.35, ey, r * 0.1, r * 0.16), Paint(pal::ink));
            // With y downward, 20 to 160 degrees is the lower part of a ring and reads as a smile.
            // The angry face takes 200 to 340, the upper part, for a frown, and sets its centre
            // lower to make up for it.
            cv.fill(Path::arc_band(cx, cy + r * 0.1, r * 0.5, r * 0.38, 20, 160), Paint(pal::ink));
            break;
        case 1:   // angry
            cv.fill(Path::capsule({cx - r * 0.55, ey - r * 0.3}, {cx - r * 0.15, ey - r * 0.1}, r * 0.1), Paint(pal::ink));
            cv.fill(Path::capsule({cx + r * 0.55, ey - r * 0.3}, {cx + r * 0.15, ey - r * 0.1}, r * 0.1), Paint(pal::ink));
            cv.fill(Path::arc_band(cx, cy + r * 0.7, r * 0.4, r * 0.28, 200, 340), Paint(pal::ink));
            break;
        case 2:   // crying
            cv.fill(Path::capsule({cx - r * 0.5, ey}, {cx - r * 0.2, ey}, r * 0.1), Paint(pal::ink));
            cv.fill(Path::capsule({cx + r * 0.5, ey}, {cx + r * 0.2, ey}, r * 0.1), Paint(pal::ink));
            // The tear slides down one unit a frame, on top of the bounce, under the left eye.
            cv.fill(Path::ellipse(cx - r * 0.4, ey + r * 0.35 + frame, r * 0.1, r * 0.18), Paint(pal::cyan));
            break;
        case 3:   // surprised
            cv.fill(Path::circle(cx - r * 0.35, ey, r * 0.12), Paint(pal::ink));
            cv.fill(Path::circle(cx + r * 0.35, ey, r * 0.12), Paint(pal::ink));
            cv.fill(Path::ellipse(cx, cy + r * 0.4, r * 0.15, r * 0.2), Paint(pal::ink));
            break;
        default:  // in love
            cv.fill(Path::heart(cx - r * 0.35, ey, r * 0.4), Paint(pal::red));
            cv.fill(Path::heart(cx + r * 0.35, ey, r * 0.4), Paint(pal::red));
            cv.fill(Path::arc_band(cx, cy + r * 0.15, r * 0.4, r * 0.3, 20, 160), Paint(pal::ink));
            break;
    }
}

}  // namespace

void paint_ui(Canvas& cv, const SpriteDef& d, int frame) {
    switch (d.fam) {
        case ArtFamily::coin: coin(cv, d.w / 2.0, d.h / 2.0, d.w * 0.4); break;
        // Sizes are worked out from the width alone, here and for the coin. Id 2 is the pale
        // heart, painted white instead of red.
        case ArtFamily::heart: heart(cv, d.w / 2.0, d.h / 2.0, d.w * 0.82, d.id == 2); break;
        case ArtFamily::gem: gem(cv, d, frame); break;
        case ArtFamily::plate: plate(cv, d); break;
        case ArtFamily::banner: banner(cv, d); break;
        case ArtFamily::divider: divider(cv, d); break;
        case ArtFamily::button_round: round_button(cv, d, frame); break;
        case ArtFamily::button_rect: rect_button(cv, d, false); break;
        case ArtFamily::button_long: rect_button(cv, d, true); break;
        case ArtFamily::icon_set:
            // These four sheets belong to the flag painter and must be caught here, or icon_sheet
            // would draw them as ordinary badges.
            if (d.id == 9 || d.id == 10 || d.id == 11 || d.id == 22) paint_flag_part(cv, d, frame);
            else icon_sheet(cv, d, frame);
            break;
        case ArtFamily::gear: gear(cv, d, frame); break;
        case ArtFamily::digits: digit(cv, d, frame); break;
        case ArtFamily::emoji: emoji(cv, d, frame); break;
        case ArtFamily::dialogue: paint_dialogue(cv, d, frame); break;
        case ArtFamily::mask:
            // Collision shapes are never drawn in play; a faint fill helps when debugging.
            cv.set_outline(0);
            cv.fill(Path::rect(0, 0, d.w, d.h), Paint(with_alpha(pal::red, 0.25f)));
            break;
        // A family without a case here leaves the canvas as it was.
        default: break;
    }
}

}  // namespace game::art_detail
