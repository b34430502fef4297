// The star theatre's pictures. The plate is pale glass with a rim so the theatre's tints
// read on it; icons are white pictograms, tinted where a state needs it.
#include "art/theatre_art.h"
#include "engine/world/motion.h"

#include <cmath>

namespace game::art_detail {

using namespace paint;

namespace {

using eng::kPi;

// Every row of the table at the end of the file goes through here, which fixes the family to the
// theatre and leaves the rest to the caller. The id has to agree with a case in paint_theatre.
SpriteDef entry(const char* name, int w, int h, double xo, double yo, int frames, int id) {
    return family_entry(ArtFamily::theatre, name, w, h, xo, yo, frames, id);
}

// A rounded plate: light face, darker foot, a bright rim and a soft top shine.
void plate(Canvas& cv, double w, double h) {
    cv.set_outline(0);
    // The shadow is the face's own shape set 4 pixels lower. On the 120 by 120 plate the face ends
    // at y 114 and the shadow at 118, so only a thin strip shows under it.
    cv.fill(Path::round_rect(3, 6, w - 6, h - 8, w * 0.22), Paint(rgb(0, 0, 0, 0.35f)));
    cv.fill(Path::round_rect(3, 2, w - 6, h - 8, w * 0.22), Paint::lin({0, 0}, rgb(250, 250, 255), {0, h}, rgb(170, 170, 185)));
    // The inner outline is added reversed so that its winding cancels the outer one and leaves a
    // hole. At 120 by 120 the outer edge runs from x 3 to 117 and the inner from 8 to 112, which
    // leaves a rim 5 pixels wide on all sides.
    cv.fill(Path::round_rect(3, 2, w - 6, h - 8, w * 0.22).add(Path::round_rect(8, 7, w - 16, h - 18, w * 0.18).reversed()),
            Paint(rgb(255, 255, 255, 0.95f)));
    cv.fill(Path::round_rect(12, 10, w - 24, h * 0.3, w * 0.12), Paint(rgb(255, 255, 255, 0.35f)));
}

// A round plate for the small tray entries.
void disc(Canvas& cv, double w) {
    const double c = w / 2;
    cv.set_outline(0);
    // The radius stops 3 short of the edge to leave room for this shadow, which sits 2 lower. At
    // width 96 it is centred at y 50 with radius 45 and ends at 95, still inside the picture.
    cv.fill(Path::circle(c, c + 2, c - 3), Paint(rgb(0, 0, 0, 0.35f)));
    cv.fill(Path::circle(c, c, c - 3), Paint::rad({c * 0.7, c * 0.6}, c, rgb(255, 255, 255), rgb(175, 175, 190)));
    cv.fill(Path::ring(c, c, c - 3, c - 7), Paint(rgb(255, 255, 255, 0.95f)));
}

// Paints one pictogram, chosen by frame, on a grid of 64 units a side; u turns grid units into
// pixels. The frame numbers are the icons' identity, so a new icon needs both its own case and a
// higher frame count in theatre_sprite_defs. A number without a case gets the target.
void icon(Canvas& cv, double w, int frame) {
    const double c = w / 2, u = w / 64;
    const C wh = rgb(255, 255, 255);
    cv.set_outline(0);
    // This helper takes plain grid units, thickness included, and scales them itself, while fill
    // below expects a path that is already scaled. Passing scaled values here would apply u twice.
    auto line = [&](double x1, double y1, double x2, double y2, double t) {
        cv.fill(Path::capsule({x1 * u, y1 * u}, {x2 * u, y2 * u}, t * u), Paint(wh));
    };
    auto fill = [&](const Path& p) { cv.fill(p, Paint(wh)); };
    switch (frame) {
        case 0:   // a calendar page with a tick
            fill(Path::round_rect(10 * u, 14 * u, 44 * u, 40 * u, 6 * u));
            // The grey panel has to come between the white page and the white tick, or the tick
            // would vanish into the page.
            cv.fill(Path::rect(14 * u, 24 * u, 36 * u, 26 * u), Paint(rgb(120, 120, 130)));
            line(18, 10, 18, 18, 5);
            line(46, 10, 46, 18, 5);
            line(22, 37, 29, 44, 5);
            line(29, 44, 42, 30, 5);
            break;
        case 1:   // a megaphone
            fill(Path::polygon({{12 * u, 26 * u}, {40 * u, 12 * u}, {40 * u, 52 * u}, {12 * u, 38 * u}}));
            fill(Path::rect(8 * u, 26 * u, 8 * u, 12 * u));
            line(46, 22, 54, 18, 4);
            line(47, 32, 56, 32, 4);
            line(46, 42, 54, 46, 4);
            break;
        case 2:   // a key
            cv.fill(Path::ring(22 * u, 26 * u, 13 * u, 6 * u), Paint(wh));
            line(30, 34, 52, 56, 6);
            line(44, 48, 50, 42, 5);
            line(50, 54, 56, 48, 5);
            break;
        case 3:   // two beamed notes
            fill(Path::ellipse(20 * u, 46 * u, 8 * u, 6 * u));
            fill(Path::ellipse(44 * u, 40 * u, 8 * u, 6 * u));
            line(27, 46, 27, 14, 4);
            line(51, 40, 51, 10, 4);
            fill(Path::polygon({{25 * u, 12 * u}, {53 * u, 6 * u}, {53 * u, 14 * u}, {25 * u, 20 * u}}));
            break;
        case 4: {   // a question mark
            const double pts[][2] = {{19, 22}, {22, 13}, {32, 8}, {42, 13}, {45, 22}, {39, 30}, {32, 35}, {32, 43}};
            // Eight points give seven strokes, hence the k + 1 bound. Neighbouring capsules share
            // an end point, and their round ends close the bends.
            for (int k = 0; k + 1 < 8; ++k) line(pts[k][0], pts[k][1], pts[k + 1][0], pts[k + 1][1], 7);
            fill(Path::circle(32 * u, 54 * u, 5 * u));
            break;
        }
        case 5:   // four small squares: more things
            for (int k = 0; k < 4; ++k) {
                // The low bit of k picks the column and the high bit the row: 0 is (11, 11), 1 is
                // (35, 11), 2 is (11, 35) and 3 is (35, 35). The last cell holds a circle about
                // its centre, (44, 44), in place of a square.
                const double x = k % 2 ? 35 : 11, y = k / 2 ? 35 : 11;
                if (k == 3) fill(Path::circle((x + 9) * u, (y + 9) * u, 10 * u));
                else fill(Path::round_rect(x * u, y * u, 18 * u, 18 * u, 4 * u));
            }
            break;
        case 6:   // a speech bubble with three dots
        case 7:   // the same bubble, crossed out
            fill(Path::round_rect(8 * u, 12 * u, 48 * u, 32 * u, 10 * u));
            fill(Path::polygon({{18 * u, 40 * u}, {30 * u, 40 * u}, {14 * u, 54 * u}}));
            for (int k = 0; k < 3; ++k) cv.fill(Path::circle((20 + 12 * k) * u, 28 * u, 3.5 * u), Paint(rgb(110, 110, 120)));
            // Both frames share the bubble and its dots, at x 20, 32 and 44. The red stroke comes
            // last so that it crosses over them.
            if (frame == 7) cv.fill(Path::capsule({10 * u, 54 * u}, {54 * u, 8 * u}, 6 * u), Paint(rgb(255, 95, 90)));
            break;
        case 8:   // two arrows chasing round: repeat
            // Angles are in degrees. The two bands cover 140 degrees each and leave gaps of 40 at
            // the left and right, where the arrowheads below are placed.
            cv.fill(Path::arc_band(c, c, 22 * u, 15 * u, 20, 160), Paint(wh));
            cv.fill(Path::arc_band(c, c, 22 * u, 15 * u, 200, 340), Paint(wh));
            fill(Path::polygon({{4 * u, 30 * u}, {18 * u, 30 * u}, {11 * u, 42 * u}}));
            fill(Path::polygon({{46 * u, 34 * u}, {60 * u, 34 * u}, {53 * u, 22 * u}}));
            break;
        case 9:   // a gift box
            fill(Path::rect(12 * u, 28 * u, 40 * u, 26 * u));
            fill(Path::rect(8 * u, 20 * u, 48 * u, 10 * u));
            // The ribbon runs from y 20 to 54, over lid and box together, so it must be painted
            // after both.
            cv.fill(Path::rect(29 * u, 20 * u, 6 * u, 34 * u), Paint(rgb(255, 95, 90)));
            cv.fill(Path::ellipse(24 * u, 15 * u, 8 * u, 5 * u), Paint(rgb(255, 95, 90)));
            cv.fill(Path::ellipse(40 * u, 15 * u, 8 * u, 5 * u), Paint(rgb(255, 95, 90)));
            break;
        case 10:  // an open book
            fill(Path::polygon({{6 * u, 16 * u}, {31 * u, 20 * u}, {31 * u, 52 * u}, {6 * u, 48 * u}}));
            fill(Path::polygon({{58 * u, 16 * u}, {33 * u, 20 * u}, {33 * u, 52 * u}, {58 * u, 48 * u}}));
            // Each text line drops 2 units towards the spine, close to the slope of the page tops,
            // and the right page mirrors the left about x 32.
            for (int k = 0; k < 3; ++k) {
                cv.fill(Path::capsule({12 * u, (27 + 7 * k) * u}, {26 * u, (29 + 7 * k) * u}, 2 * u), Paint(rgb(120, 120, 130)));
                cv.fill(Path::capsule({38 * u, (29 + 7 * k) * u}, {52 * u, (27 + 7 * k) * u}, 2 * u), Paint(rgb(120, 120, 130)));
            }
            break;
        case 11:  // a horned mask: the enemies' words
            fill(Path::ellipse(c, 36 * u, 20 * u, 18 * u));
            fill(Path::polygon({{14 * u, 30 * u}, {10 * u, 8 * u}, {24 * u, 22 * u}}));
            fill(Path::polygon({{50 * u, 30 * u}, {54 * u, 8 * u}, {40 * u, 22 * u}}));
            cv.fill(Path::ellipse(24 * u, 34 * u, 5 * u, 4 * u), Paint(rgb(40, 40, 50)));
            cv.fill(Path::ellipse(40 * u, 34 * u, 5 * u, 4 * u), Paint(rgb(40, 40, 50)));
            cv.fill(Path::capsule({26 * u, 46 * u}, {38 * u, 46 * u}, 3 * u), Paint(rgb(40, 40, 50)));
            break;
        case 12:  // a sword
            fill(Path::polygon({{c, 4 * u}, {38 * u, 12 * u}, {38 * u, 40 * u}, {26 * u, 40 * u}, {26 * u, 12 * u}}));
            fill(Path::round_rect(14 * u, 40 * u, 36 * u, 6 * u, 3 * u));
            fill(Path::rect(28 * u, 46 * u, 8 * u, 10 * u));
            fill(Path::circle(c, 58 * u, 4 * u));
            break;
        case 13:  // a sun and a moon: blessings and curses
            fill(Path::circle(22 * u, 26 * u, 12 * u));
            // Eight rays, 45 degrees apart. They run from 15 to 19 units from the sun's centre,
            // starting 3 units outside its disc of radius 12.
            for (int k = 0; k < 8; ++k) {
                const double a = k * kPi / 4;
                line(22 + 15 * std::cos(a), 26 + 15 * std::sin(a), 22 + 19 * std::cos(a), 26 + 19 * std::sin(a), 3);
            }
            fill(Path::circle(44 * u, 44 * u, 13 * u).add(Path::circle(50 * u, 38 * u, 11 * u).reversed()));
            break;
        case 14:  // a globe
            cv.fill(Path::ring(c, c, 24 * u, 19 * u), Paint(wh));
            // The meridian is an ellipse with a smaller one reversed inside it, leaving an outline
            // 4 units thick at its widest points and at its poles.
            cv.fill(Path::ellipse(c, c, 11 * u, 24 * u).add(Path::ellipse(c, c, 7 * u, 20 * u).reversed()), Paint(wh));
            // The equator and the two parallels end inside the thickness of the outer ring, so
            // they join it without poking out. The equator reaches 22 units from the centre,
            // between the ring's radii of 19 and 24.
            line(10, 32, 54, 32, 4);
            line(14, 20, 50, 20, 3);
            line(14, 44, 50, 44, 3);
            break;
        case 15:  // a medal on a ribbon
            fill(Path::polygon({{20 * u, 4 * u}, {30 * u, 4 * u}, {36 * u, 28 * u}, {26 * u, 28 * u}}));
            fill(Path::polygon({{44 * u, 4 * u}, {34 * u, 4 * u}, {28 * u, 28 * u}, {38 * u, 28 * u}}));
            // The disc's top is at y 26 and the ribbons end at 28, so the disc covers their cut
            // ends.
            fill(Path::circle(c, 42 * u, 16 * u));
            cv.fill(Path::star(c, 42 * u, 11 * u, 5 * u, 5), Paint(rgb(120, 120, 130)));
            break;
        case 16:  // a notepad and pencil
            fill(Path::round_rect(10 * u, 8 * u, 34 * u, 48 * u, 4 * u));
            for (int k = 0; k < 4; ++k)
                cv.fill(Path::capsule({16 * u, (18 + 9 * k) * u}, {38 * u, (18 + 9 * k) * u}, 2.5 * u), Paint(rgb(120, 120, 130)));
            line(56, 16, 40, 50, 6);
            break;
        case 17:  // a puzzle piece
            fill(Path::rect(12 * u, 20 * u, 36 * u, 34 * u));
            fill(Path::circle(30 * u, 16 * u, 8 * u));
            fill(Path::circle(52 * u, 37 * u, 8 * u));
            break;
        case 18:  // two forward arrows
            // The first arrow's tip reaches x 32 and the second starts at x 30, so the two overlap
            // slightly and read as one sign.
            fill(Path::polygon({{8 * u, 14 * u}, {32 * u, 32 * u}, {8 * u, 50 * u}}));
            fill(Path::polygon({{30 * u, 14 * u}, {54 * u, 32 * u}, {30 * u, 50 * u}}));
            break;
        case 19:  // a cross: close
            line(16, 16, 48, 48, 8);
            line(48, 16, 16, 48, 8);
            break;
        case 20:  // a gun
            fill(Path::round_rect(6 * u, 20 * u, 46 * u, 12 * u, 3 * u));
            fill(Path::rect(50 * u, 22 * u, 10 * u, 6 * u));
            fill(Path::polygon({{14 * u, 30 * u}, {26 * u, 30 * u}, {22 * u, 54 * u}, {10 * u, 54 * u}}));
            line(28, 32, 32, 40, 3);
            break;
        case 21:  // a shirt
            fill(Path::polygon({{20 * u, 8 * u}, {26 * u, 12 * u}, {38 * u, 12 * u}, {44 * u, 8 * u}, {60 * u, 20 * u},
                                {52 * u, 30 * u}, {46 * u, 26 * u}, {46 * u, 56 * u}, {18 * u, 56 * u}, {18 * u, 26 * u},
                                {12 * u, 30 * u}, {4 * u, 20 * u}}));
            break;
        case 22:  // a target
        default:
            cv.fill(Path::ring(c, c, 26 * u, 20 * u), Paint(wh));
            cv.fill(Path::ring(c, c, 15 * u, 10 * u), Paint(wh));
            fill(Path::circle(c, c, 5 * u));
            // The helper multiplies by u, so the centre, held in pixels, is divided back to grid
            // units first: c / u is 32 at any width.
            line(c / u, 2, c / u, 14, 4);
            line(c / u, 50, c / u, 62, 4);
            break;
    }
}

// A white disc over a slightly larger dark one, which leaves a dark edge 2 pixels wide so the pip
// still shows on pale ground. At width 16 the radii are 7 and 5.
void pip(Canvas& cv, double w) {
    const double c = w / 2;
    cv.set_outline(0);
    cv.fill(Path::circle(c, c, c - 1), Paint(rgb(40, 40, 50, 0.8f)));
    cv.fill(Path::circle(c, c, c - 3), Paint(rgb(255, 255, 255)));
}

// The red dot that marks something new: palette red with a white rim.
void dot(Canvas& cv, double w) {
    const double c = w / 2;
    cv.set_outline(0);
    cv.fill(Path::circle(c, c, c - 1), Paint(rgb(255, 255, 255)));
    cv.fill(Path::circle(c, c, c - 4), Paint::rad({c * 0.8, c * 0.7}, c, rgb(255, 140, 130), rgb(235, 70, 65)));
}

// An orb's stone: a carved block with a socket on top, light so the theme tints it.
void stone(Canvas& cv, double w, double h) {
    cv.set_outline(0);
    cv.fill(Path::polygon({{w * 0.12, h * 0.3}, {w * 0.88, h * 0.3}, {w * 0.96, h * 0.96}, {w * 0.04, h * 0.96}}),
            Paint::lin({0, h * 0.3}, rgb(215, 215, 225), {0, h}, rgb(120, 120, 135)));
    // The slab reaches down past the top of the block, so it has to follow it to hide the seam. At
    // 100 by 90 it spans y 14.4 to 30.6 and the block starts at 27. Its corner radius is in pixels
    // and does not scale.
    cv.fill(Path::round_rect(w * 0.02, h * 0.16, w * 0.96, h * 0.18, 6), Paint(rgb(240, 240, 248)));
    cv.fill(Path::ellipse(w / 2, h * 0.2, w * 0.3, h * 0.1), Paint(rgb(80, 80, 95)));
    cv.fill(Path::rect(w * 0.1, h * 0.9, w * 0.8, h * 0.04), Paint(rgb(90, 90, 105)));
}

// The throne: a high back with a star crest, arms and a seat, pale for tinting.
void throne(Canvas& cv, double w, double h) {
    cv.set_outline(0);
    // These three are the pale colours a tint acts on most clearly; the cushions and the star
    // crest bring their own. The parts are painted from back to front, so their order matters.
    const C face = rgb(225, 225, 235), shade = rgb(150, 150, 168), rim = rgb(255, 255, 255);
    cv.fill(Path::round_rect(w * 0.22, h * 0.08, w * 0.56, h * 0.62, w * 0.2), Paint::lin({0, 0}, face, {0, h * 0.7}, shade));
    cv.fill(Path::round_rect(w * 0.28, h * 0.14, w * 0.44, h * 0.5, w * 0.16), Paint(rgb(110, 40, 70)));
    cv.fill(Path::star(w / 2, h * 0.07, w * 0.1, w * 0.045, 5), Paint(rgb(255, 214, 90)));
    cv.fill(Path::round_rect(w * 0.08, h * 0.5, w * 0.18, h * 0.3, 10), Paint::lin({0, h * 0.5}, face, {0, h * 0.8}, shade));
    cv.fill(Path::round_rect(w * 0.74, h * 0.5, w * 0.18, h * 0.3, 10), Paint::lin({0, h * 0.5}, face, {0, h * 0.8}, shade));
    // The seat overlaps the inner side of both arms and the foot of the back, and is painted after
    // them to lie in front.
    cv.fill(Path::round_rect(w * 0.14, h * 0.66, w * 0.72, h * 0.14, 10), Paint::lin({0, h * 0.66}, rim, {0, h * 0.8}, shade));
    cv.fill(Path::round_rect(w * 0.18, h * 0.67, w * 0.64, h * 0.06, 8), Paint(rgb(110, 40, 70)));
    cv.fill(Path::rect(w * 0.2, h * 0.8, w * 0.08, h * 0.18), Paint(shade));
    cv.fill(Path::rect(w * 0.72, h * 0.8, w * 0.08, h * 0.18), Paint(shade));
}

// One half of the dais, its mirror drawn beside it: stepped slabs.
void dais(Canvas& cv, double w, double h) {
    cv.set_outline(0);
    for (int k = 0; k < 3; ++k) {
        // Each slab starts lower and further left than the one before, and all run to the right
        // edge, where the mirrored half meets them. At 300 by 120 they start at (90, 12), (60, 48)
        // and (30, 84), each 36 high, so the last ends at the foot.
        const double y = h * (0.1 + 0.3 * k), x = w * (0.3 - 0.1 * k);
        cv.fill(Path::rect(x, y, w - x, h * 0.3), Paint::lin({0, y}, rgb(230, 230, 240), {0, y + h * 0.3}, rgb(140, 140, 158)));
        cv.fill(Path::rect(x, y, w - x, 3), Paint(rgb(255, 255, 255)));
    }
}

// A halo of dashes and dots for behind the throne; frame 1 is finer.
void halo(Canvas& cv, double w, int frame) {
    const double c = w / 2, r = w * 0.46;
    cv.set_outline(0);
    cv.fill(Path::ring(c, c, r, r - (frame ? 1.5 : 3)), Paint(rgb(255, 255, 255, 0.8f)));
    const int n = frame ? 36 : 18;
    for (int k = 0; k < n; ++k) {
        // A dash fills 55 percent of its share of the circle. With 18 dashes the step is 20
        // degrees and the dash 11; with 36 they are 10 and 5.5.
        const double a0 = 360.0 * k / n, a1 = a0 + 360.0 / n * 0.55;
        cv.fill(Path::arc_band(c, c, r - 10, r - (frame ? 14 : 20), a0, a1), Paint(rgb(255, 255, 255, 0.9f)));
    }
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4;
        // The insets from r are fixed pixels that suit the 300 wide sprite, where r is 138: dashes
        // lie at 128 and inwards, and the stars at 106 stay clear of them. A much smaller width
        // would crowd them together.
        cv.fill(Path::star(c + (r - 32) * std::cos(a), c + (r - 32) * std::sin(a), 7, 3, 4), Paint(rgb(255, 255, 255)));
    }
}

// The element signs of the orb stones: earth, fire, wind, water, in white for tinting.
void element_sign(Canvas& cv, double w, int frame) {
    const double u = w / 64;
    const C wh = rgb(255, 255, 255);
    cv.set_outline(0);
    switch (frame) {
        case 0:
            cv.fill(Path::polygon({{6 * u, 52 * u}, {24 * u, 18 * u}, {34 * u, 34 * u}, {42 * u, 24 * u}, {58 * u, 52 * u}}), Paint(wh));
            break;
        case 1:
            cv.fill(Path::polygon({{32 * u, 4 * u}, {46 * u, 26 * u}, {50 * u, 42 * u}, {42 * u, 56 * u}, {22 * u, 56 * u},
                                   {14 * u, 42 * u}, {18 * u, 26 * u}, {26 * u, 34 * u}}),
                    Paint(wh));
            break;
        case 2:
            // Three half rings, each 12 units below the last and 3 smaller in radius. Both radii
            // shrink alike, so the stroke stays 5 units thick: 20 and 15, 17 and 12, 14 and 9.
            for (int k = 0; k < 3; ++k)
                cv.fill(Path::arc_band(32 * u, (22 + 12 * k) * u, (20 - 3 * k) * u, (15 - 3 * k) * u, 180, 360), Paint(wh));
            break;
        default:
            // The drop's point is a triangle whose base, at y 30, lies within the circle's span of
            // 24 to 56, so the two shapes merge.
            cv.fill(Path::polygon({{32 * u, 4 * u}, {46 * u, 30 * u}, {18 * u, 30 * u}}), Paint(wh));
            cv.fill(Path::circle(32 * u, 40 * u, 16 * u), Paint(wh));
            break;
    }
}

}  // namespace

// The numbers after each name are width, height, the two offsets, frame count and id. The frame
// counts must follow the painters: 23 for icon's cases 0 to 22, 2 for the halo and 4 for the
// elements. The throne's offset is its bottom centre and the dais's its top right corner, the seam
// between the halves.
std::vector<SpriteDef> theatre_sprite_defs() {
    return {
        entry("spr_th_plate", 120, 120, 60, 60, 1, 0),
        entry("spr_th_disc", 96, 96, 48, 48, 1, 1),
        entry("spr_th_icon", 64, 64, 32, 32, 23, 2),
        entry("spr_th_pip", 16, 16, 8, 8, 1, 3),
        entry("spr_th_dot", 28, 28, 14, 14, 1, 4),
        entry("spr_th_stone", 100, 90, 50, 30, 1, 5),
        entry("spr_th_throne", 300, 320, 150, 320, 1, 6),
        entry("spr_th_dais", 300, 120, 300, 0, 1, 7),
        entry("spr_th_halo", 300, 300, 150, 150, 2, 8),
        entry("spr_th_ele", 64, 64, 32, 32, 4, 9),
    };
}

// Picks the painter by id, not by name. Painters of single pictures are not given the frame, and
// an unknown id leaves the canvas untouched.
void paint_theatre(Canvas& cv, const SpriteDef& d, int frame) {
    switch (d.id) {
        case 0: plate(cv, d.w, d.h); break;
        case 1: disc(cv, d.w); break;
        case 2: icon(cv, d.w, frame); break;
        case 3: pip(cv, d.w); break;
        case 4: dot(cv, d.w); break;
        case 5: stone(cv, d.w, d.h); break;
        case 6: throne(cv, d.w, d.h); break;
        case 7: dais(cv, d.w, d.h); break;
        case 8: halo(cv, d.w, frame); break;
        case 9: element_sign(cv, d.w, frame); break;
        default: break;
    }
}

}  // namespace game::art_detail
