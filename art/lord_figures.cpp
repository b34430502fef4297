// The puppets of the flower maiden (62, and its violet hidden form 82), the ice queen (63), the
// magma giant (64), the star traveller (65), the goblin (66), the throne king (67), the costume
// lord (69), the tutorial's witch (70) and the chaos demon (71). Each piece is painted in its
// lord's figure frame: (0, 0) is the body anchor the drawing passes as (X, Y), one unit is one
// sprite pixel (the lord's size scales it), and the piece's origin is the figure point the
// drawing places it at. So a piece drawn "130 px above the anchor" carries its painting around
// that point and the figure closes up.
#include "art/lord_figures.h"

#include <cmath>
#include <functional>
#include <string>

#include "art/paint.h"
#include "art/painters.h"
#include "engine/world/motion.h"

namespace game::art_detail {

using namespace paint;

namespace {

using Painter = std::function<void(Canvas&, int frame)>;

// One sprite: the box it is painted in, the point it is placed by, and the code that paints it.
// The box decides the canvas size, so it has to hold everything the painter draws, strokes
// included, and for the maiden's raised pieces it is given in already raised coordinates.
struct Piece {
    // Kept as a bare pointer and compared by content in find_piece, so it has to outlive the list;
    // the string literals used in the tables do.
    const char* name;
    int number;                 // sprite number the lord set-up names it by, or -1
    // The painter receives the frame number and decides what changes with it; painters of
    // single-frame pieces ignore it.
    int frames;
    // Left, top, right and bottom, with y growing downwards. The ice queen's body box of (-100, 0)
    // to (100, 230) becomes a canvas of 200 by 230.
    double x0, y0, x1, y1;      // painted box in figure units
    // The origin need not lie inside the box. The magma brows have a box top of -416 and an origin
    // of -434, so their sprite origin comes out 18 px above the picture.
    double ox, oy;              // origin in figure units
    double scale;               // the lord's usual size, for the outline weight
    Painter paint;
};

using eng::kPi;
// How much higher than the drawing places them the maiden's own pieces are painted.
constexpr double kMaidenRise = 180;

// The outline runs out along one edge and back along the other, each edge offset sideways from the
// centre line by w. The sine brings w to zero at both ends, which makes the points, and the factor
// (1 - 0.35 t) moves the widest part towards the base. wid is a half-width that is not quite
// reached: halfway out, w is 0.825 of it.
Path petal(double cx, double cy, double len, double wid, double deg) {
    // A pointed petal from (cx, cy) out along deg (0 = up, clockwise).
    const double a = deg * kPi / 180;
    // (ux, uy) points along the petal and (vx, vy) is that direction turned a quarter. With y
    // growing downwards, deg 0 gives (0, -1), which is up, and deg 90 gives (1, 0), which is
    // right.
    const double ux = std::sin(a), uy = -std::cos(a), vx = -uy, vy = ux;
    std::vector<P> pts;
    for (int i = 0; i <= 16; ++i) {
        const double t = i / 16.0, w = wid * std::sin(t * kPi) * (1 - 0.35 * t);
        pts.push_back({cx + ux * len * t + vx * w, cy + uy * len * t + vy * w});
    }
    // Walks the same samples backwards on the opposite side, so the points form one ring that
    // doesn't cross itself. Running this loop forwards would join tip to base and twist the petal.
    for (int i = 16; i >= 0; --i) {
        const double t = i / 16.0, w = wid * std::sin(t * kPi) * (1 - 0.35 * t);
        pts.push_back({cx + ux * len * t - vx * w, cy + uy * len * t - vy * w});
    }
    return Path::polygon(pts);
}

// The foot is flat, from cx - w to cx + w at height base, so w is a half-width too. lean moves the
// tip by its full amount and the two notches below it by about half, while the foot stays put, so
// a leaning flame keeps its seat.
Path flame(double cx, double base, double w, double h, double lean) {
    return Path::polygon({{cx - w, base}, {cx - w * 0.7, base - h * 0.45}, {cx - w * 0.2 + lean * 0.4, base - h * 0.7},
                          {cx + lean, base - h}, {cx + w * 0.3 + lean * 0.5, base - h * 0.6},
                          {cx + w * 0.75, base - h * 0.35}, {cx + w, base}});
}

// dx is the distance from the middle to each eye, not between the eyes. Iris and pupil are
// fractions of rx and ry, so a caller only picks the size of the white: 12 by 15 gives an iris of
// about 7.4 by 10.8.
void eye_pair(Canvas& cv, double cx, double cy, double dx, double rx, double ry, C iris, C white = pal::white) {
    for (double side : {-1.0, 1.0}) {
        const double ex = cx + side * dx;
        cv.shape(Path::ellipse(ex, cy, rx, ry), white);
        cv.fill(Path::ellipse(ex, cy + ry * 0.1, rx * 0.62, ry * 0.72), Paint(iris));
        cv.fill(Path::ellipse(ex, cy + ry * 0.12, rx * 0.3, ry * 0.38), Paint(pal::ink));
        // The glint is offset to the left in both eyes instead of being mirrored by side, so the
        // light seems to come from one direction.
        cv.fill(Path::circle(ex - rx * 0.25, cy - ry * 0.3, ry * 0.2), Paint(pal::white));
    }
}

// Head disc, gloss and two cheeks, with the cheeks placed in proportion to r so that heads of
// different sizes keep the same look. Eyes and hair are separate pieces or are added by the
// caller.
void face(Canvas& cv, double cx, double cy, double r, C skin) {
    cv.shape(Path::circle(cx, cy, r), skin, true);
    cv.gloss(Path::circle(cx, cy, r), 0.25f);
    cv.fill(Path::ellipse(cx - r * 0.55, cy + r * 0.35, r * 0.18, r * 0.1), Paint(with_alpha(pal::pink, 0.6f)));
    cv.fill(Path::ellipse(cx + r * 0.55, cy + r * 0.35, r * 0.18, r * 0.1), Paint(with_alpha(pal::pink, 0.6f)));
}

// ---- lord 62 / 82: the flower maiden, lifted out of the big flower ----------------------------

C maiden_skin() { return rgb(255, 226, 206); }

// The bloom is split in two so that the maiden can stand between its halves: front false paints
// leaves, back petals and centre, front true the near petals. rim only matters for the front half,
// where it turns the petals into outlines.
void big_flower(Canvas& cv, bool dark, bool front, bool rim) {
    const C petal_c = dark ? rgb(120, 40, 170) : rgb(255, 176, 204);
    const C inner = dark ? rgb(70, 20, 110) : rgb(255, 220, 232);
    const C leaf = dark ? rgb(50, 30, 80) : rgb(70, 160, 80);
    if (!front) {
        for (int i = 0; i < 2; ++i)
            cv.shape(petal(0, 260, 300, 70, i ? 62 : -62), leaf, true);
        // Nine petals fan from -120 to 120 degrees in steps of 30, which leaves the bottom open
        // where the leaves and the front half go. They are painted before the centre disc, which
        // covers their shared base at (0, 40).
        for (int i = 0; i < 9; ++i) {
            const double deg = -120 + i * 30;
            cv.shape(petal(0, 40, 270, 78, deg), petal_c, true);
            cv.fill(petal(0, 40, 200, 40, deg), Paint(with_alpha(inner, 0.7f)));
        }
        cv.shape(Path::circle(0, 40, 70), dark ? rgb(200, 120, 255) : pal::yellow);
        return;
    }
    // The front: three near petals and a leaf bed, so the maiden rises out of the bloom.
    const C c = rim ? with_alpha(rgb(247, 115, 255), 0.55f) : petal_c;
    cv.shape(petal(-200, 300, 200, 60, 50), leaf);
    cv.shape(petal(200, 300, 200, 60, -50), leaf);
    // The middle petal comes last so that it overlaps its two neighbours. Its base also depends on
    // the angle: -40 starts at x -88, 40 at x 88 and 0 in the middle, so the petals spread from a
    // wide bed and not from one point.
    for (double deg : {-40.0, 40.0, 0.0}) {
        const double bx = deg * 2.2;
        // The outline uses the same petal arguments as the filled version below, so the rim sprite
        // fits exactly over the dark front. A change to one call has to be made in the other.
        if (rim) cv.stroke(petal(bx, 310, 190, 70, deg), 8, Paint(c));
        else {
            cv.shape(petal(bx, 310, 190, 70, deg), c, true);
            cv.fill(petal(bx, 310, 140, 34, deg), Paint(with_alpha(inner, 0.7f)));
        }
    }
}

// Painted at its unraised place, from about -300 at the neck to -60 at the hem; paint_lord_figure
// lifts it by kMaidenRise. The other maiden painters follow the same rule, so their heights can be
// compared directly with each other but not with their boxes.
void maiden_body(Canvas& cv) {
    const C gown = rgb(120, 200, 130);
    Path g = Path::polygon({{-44, -292}, {44, -292}, {70, -230}, {112, -62}, {-112, -62}, {-70, -230}});
    cv.shape(g, gown, true);
    cv.gloss(g, 0.3f);
    // Hem petals point upwards and lean outwards with i. The outermost starts at x 80, and its tip
    // reaches about x 118, just inside the box edge of 120, so longer or more slanted petals need
    // a wider box.
    for (int i = -2; i <= 2; ++i) cv.shape(petal(i * 40, -60, 110, 26, i * 10), lighter(gown, 0.25f));
    cv.shape(Path::round_rect(-50, -250, 100, 20, 10), pal::pink);
    cv.shape(Path::capsule({-58, -280}, {-86, -170}, 24), maiden_skin());
    cv.shape(Path::capsule({58, -280}, {86, -170}, 24), maiden_skin());
    cv.shape(Path::rect(-12, -300, 24, 14), maiden_skin());
}

void maiden_head(Canvas& cv) {
    face(cv, 0, -345, 58, maiden_skin());
    cv.shape(Path::arc_band(0, -318, 12, 7, 20, 160), rgb(220, 80, 110));
}

// part follows the digit in the sprite names: 3 is the mass behind the head, 2 the side locks, and
// other values the bangs. They are separate sprites because the back hair has to go under the face
// while the bangs go over it.
void maiden_hair(Canvas& cv, int part) {
    const C hair = rgb(200, 246, 196);
    if (part == 3) {   // the long hair behind
        Path p = Path::circle(0, -352, 76);
        p.add(Path::round_rect(-86, -360, 172, 150, 60));
        cv.shape(p.normalised(), darker(hair, 0.12f), true);
    } else if (part == 2) {   // side locks over the shoulders
        for (double side : {-1.0, 1.0})
            cv.shape(Path::capsule({side * 56, -380}, {side * 66, -252}, 30), hair);
    } else {   // the bangs
        Path p = Path::arc_band(0, -345, 66, 30, 200, 340);
        cv.shape(p, hair);
        // An angle near 180 makes these petals hang down. Adding i * 8 turns the right-hand ones
        // to the left and the left-hand ones to the right, so the tips gather towards the middle
        // of the forehead.
        for (int i = -2; i <= 2; ++i) cv.shape(petal(i * 18, -372, 34, 11, 180 + i * 8), lighter(hair, 0.2f));
    }
}

void maiden_eyes(Canvas& cv, bool dark) {
    eye_pair(cv, 0, -338, 22, 12, 15, dark ? rgb(200, 60, 255) : rgb(40, 150, 80));
}

// ---- lord 63: the ice queen ----------------------------------------------------------------------

void ice_body(Canvas& cv) {
    const C dress = rgb(150, 220, 250);
    Path g = Path::polygon({{-36, 2}, {36, 2}, {58, 80}, {88, 226}, {-88, 226}, {-58, 80}});
    cv.shape(g, dress, true);
    cv.gloss(g, 0.35f);
    cv.fill(Path::polygon({{0, 20}, {30, 226}, {-30, 226}}), Paint(with_alpha(pal::white, 0.5f)));
    cv.stroke(Path::star(0, 130, 30, 10, 6), 4, Paint(pal::white));
    cv.shape(Path::capsule({-40, 10}, {-70, 110}, 18), rgb(236, 246, 255));
    cv.shape(Path::capsule({40, 10}, {70, 110}, 18), rgb(236, 246, 255));
}
void ice_head(Canvas& cv) { face(cv, 0, -55, 50, rgb(240, 246, 255)); }
// The round crown and the long jagged fall are joined in one path and painted in one go, so no
// seam shows where they overlap.
void ice_backhair(Canvas& cv) {
    Path p = Path::circle(0, -62, 62);
    p.add(Path::polygon({{-66, -60}, {66, -60}, {78, 120}, {40, 100}, {0, 128}, {-40, 100}, {-78, 120}}));
    cv.shape(p.normalised(), rgb(200, 230, 255), true);
}
void ice_hair(Canvas& cv) {
    cv.shape(Path::arc_band(0, -55, 58, 24, 195, 345), rgb(226, 242, 255));
    for (int i = -2; i <= 2; ++i) cv.shape(petal(i * 16, -84, 30, 9, 180 + i * 10), rgb(240, 250, 255));
}
// The tiara is painted about x 34, not about the face's centre line: the spikes stand at -10, 12,
// 34, 56 and 78. Its origin is registered at x 30, so moving the spikes without moving that origin
// shifts the tiara on the head.
void ice_tiara(Canvas& cv) {
    for (int i = 0; i < 5; ++i) {
        // The middle spike has a height of its own and the rest fall away from it, which gives 33,
        // 39, 70, 39 and 33. The tallest ends at y -170, under the box top of -178.
        const double x = -10 + i * 22, hgt = i == 2 ? 70 : 45 - std::abs(i - 2) * 6;
        cv.shape(Path::polygon({{x - 10, -100}, {x, -100 - hgt}, {x + 10, -100}}), rgb(170, 240, 255));
    }
    cv.shape(Path::round_rect(-22, -106, 112, 12, 6), rgb(120, 210, 250));
}

// ---- lord 64: the magma giant ------------------------------------------------------------------

void magma_body(Canvas& cv) {
    const C rock = rgb(78, 52, 50);
    Path torso = Path::polygon({{-120, -232}, {120, -232}, {250, -190}, {200, 210}, {-200, 210}, {-250, -190}});
    cv.shape(torso, rock, true);
    for (double side : {-1.0, 1.0}) {
        cv.shape(Path::circle(side * 230, -180, 70), darker(rock, 0.15f), true);
        cv.shape(Path::capsule({side * 250, -150}, {side * 280, 150}, 80), rock);
        cv.shape(Path::circle(side * 282, 170, 52), darker(rock, 0.2f));
    }
    // Six cracks with the same zigzag, 60 px apart from x -150 to x 150, so they stay symmetric in
    // position though each one bends the same way.
    for (int i = 0; i < 6; ++i) {
        const double x = -150 + i * 60;
        cv.stroke(Path::polygon({{x, -180}, {x + 20, -80}, {x - 10, 20}, {x + 15, 150}}), 9,
                  Paint(rgb(255, 140, 40)));
    }
    // The gradient fades to zero alpha at the same radius as the circle, so the heat has no
    // visible edge on the rock.
    cv.fill(Path::circle(0, -40, 60), Paint::rad({0, -40}, 60, rgb(255, 210, 90), with_alpha(rgb(255, 90, 20), 0)));
}
void magma_crust(Canvas& cv) {
    // A cap of cooled rock on the crown of the head; it is what pops off at the end. Kept low,
    // since the size rule stands the bars this high above the giant's flames.
    cv.shape(Path::arc_band(0, -330, 144, 104, 232, 308), rgb(96, 70, 66), true);
    // Four stones at x -54, -18, 18 and 54. The offset by |i - 1.5| sets the outer two at y -450
    // and the inner two at -458, so the row follows the curve of the skull.
    for (int i = 0; i < 4; ++i)
        cv.shape(Path::regular(-54 + i * 36, -462 + std::abs(i - 1.5) * 8, 14, 5), rgb(110, 82, 76));
}
void magma_face(Canvas& cv) {
    cv.shape(Path::circle(0, -340, 122), rgb(230, 90, 30), true);
    cv.fill(Path::circle(0, -340, 122), Paint::rad({0, -330}, 122, rgb(255, 220, 110), with_alpha(rgb(200, 50, 10), 0.2f)));
}
// One painter for two sprites: front true gives the single tall flame on the crown, front false
// the ring of flames that belongs behind the face.
void magma_mane(Canvas& cv, bool front) {
    if (front) {
        cv.shape(flame(0, -480, 70, 190, 10), rgb(255, 150, 40));
        cv.fill(flame(0, -490, 36, 120, 6), Paint(rgb(255, 236, 120)));
        return;
    }
    // Nine flames stand on an ellipse around the head from -100 to 100 degrees, leaning outwards
    // with the sine of their angle. The middle one has its foot at -410 and its tip at -560. The
    // feet are sunk 40 px towards the face, whose disc reaches up to -462, so that disc can hide
    // them.
    for (int i = 0; i < 9; ++i) {
        const double a = (-100 + i * 25) * kPi / 180;
        const double cx = std::sin(a) * 140, base = -340 - std::cos(a) * 110;
        cv.shape(flame(cx, base + 40, 46, 150, std::sin(a) * 50), rgb(240, 96, 30));
    }
}
void magma_eyes(Canvas& cv) {
    for (double side : {-1.0, 1.0}) {
        cv.shape(Path::ellipse(side * 46, -350, 28, 16), rgb(255, 250, 200));
        cv.fill(Path::ellipse(side * 46, -350, 9, 12), Paint(rgb(120, 20, 0)));
    }
}
// The inner ends sit lower than the outer ones, which gives the scowl. side mirrors x only, so
// both brows slant towards the nose.
void magma_brows(Canvas& cv) {
    for (double side : {-1.0, 1.0})
        cv.shape(Path::polygon({{side * 12, -392}, {side * 82, -408}, {side * 86, -386}, {side * 16, -376}}),
                 rgb(70, 46, 44));
}
// Painted around (0, 0) and not at its place on the face, unlike the other parts of this head,
// since it is registered with its origin at zero. The drawing has to supply the whole position.
void magma_mouth(Canvas& cv) {
    cv.shape(Path::ellipse(0, 0, 86, 36), rgb(90, 10, 0));
    cv.fill(Path::ellipse(0, 6, 60, 20), Paint(rgb(255, 170, 40)));
    for (int i = -3; i <= 3; ++i) {
        const double x = i * 22.0;
        cv.fill(Path::polygon({{x - 8, -30}, {x, -12}, {x + 8, -30}}), Paint(pal::white));
    }
}

// ---- lord 65: the star traveller -----------------------------------------------------------------

C suit_colour(int form) {
    static const C forms[6] = {rgb(220, 220, 230), rgb(120, 200, 255), rgb(255, 200, 90),
                               rgb(255, 120, 150), rgb(170, 120, 255), rgb(120, 255, 170)};
    return forms[((form % 6) + 6) % 6];
}
void star_body(Canvas& cv, int form) {
    const C suit = suit_colour(form);
    Path torso = Path::round_rect(-76, 4, 152, 180, 50);
    cv.shape(torso, suit, true);
    cv.gloss(torso, 0.35f);
    cv.shape(Path::ellipse(0, 6, 86, 22), pal::steel);
    cv.shape(Path::capsule({-70, 40}, {-92, 150}, 30), suit);
    cv.shape(Path::capsule({70, 40}, {92, 150}, 30), suit);
    cv.shape(Path::round_rect(-40, 150, 80, 30, 10), darker(suit, 0.3f));
}
// The reversed circle winds against the ellipse and so leaves a socket of radius 22 in the head.
// star_eye is a loose piece of radius 26, large enough to cover the socket's edge when placed over
// it.
void star_head(Canvas& cv) {
    Path head = Path::ellipse(0, -62, 60, 56);
    head.add(Path::circle(0, -40, 22).reversed());
    cv.shape(head, rgb(140, 220, 120), true);
    cv.fill(Path::ellipse(-34, -14, 10, 5), Paint(rgb(90, 160, 80)));
    cv.fill(Path::ellipse(34, -14, 10, 5), Paint(rgb(90, 160, 80)));
}
void star_eye(Canvas& cv) {
    cv.shape(Path::circle(0, 0, 26), pal::white);
    cv.fill(Path::circle(2, 2, 15), Paint(rgb(220, 60, 120)));
    cv.fill(Path::circle(3, 3, 7), Paint(pal::ink));
    cv.fill(Path::circle(-6, -7, 5), Paint(pal::white));
}
void star_antennae(Canvas& cv) {
    for (double side : {-1.0, 1.0}) {
        // The point list returns through the middle point, so a closed outline runs back along the
        // stalk. Ending at the tip would let it cut straight back to the root and double the line.
        cv.stroke(Path::polygon({{side * 16, -110}, {side * 30, -140}, {side * 44, -166}, {side * 30, -140}}), 7,
                  Paint(rgb(110, 190, 100)));
        cv.shape(Path::circle(side * 44, -168, 12), rgb(255, 240, 120));
    }
}
// The glass is a translucent fill, thinner towards the rim, so whatever is drawn beneath shows
// through. It has to be laid over the head to work.
void star_dome(Canvas& cv) {
    cv.fill(Path::circle(0, -62, 82), Paint::rad({-20, -90}, 82, with_alpha(pal::white, 0.95f), with_alpha(pal::white, 0.45f)));
    cv.stroke(Path::circle(0, -62, 82), 6, Paint(pal::white));
    cv.fill(Path::ellipse(-34, -100, 18, 10), Paint(pal::white));
}
void star_flag(Canvas& cv, int form) {
    cv.shape(Path::regular(0, 60, 26, 6, 0), pal::white);
    // The emblem takes the suit colour two forms ahead, so it never matches the suit of its own
    // frame: form 0 has suit entry 0 and flag entry 2. The star has 3, 4, 5, 6, 3 and 4 points for
    // forms 0 to 5.
    cv.shape(Path::star(0, 60, 18, 8, 3 + form % 4), suit_colour(form + 2));
}

// ---- lord 66: the goblin, and the cloak and eyes the chaos demon shares ------------------------

void hood_cloak(Canvas& cv, int frame) {
    // Frame 1 is the resting shape, and frames 0 and 2 swing 14 px either way. The lower corners
    // go to 90, 104 and 118 from the middle, which the box half-width of 120 just holds, while the
    // middle of the hem moves half as far vertically.
    const double flap = (frame - 1) * 14;
    Path c = Path::polygon({{0, -132}, {48, -110}, {74, -60}, {80, 0}, {108, 120}, {104 + flap, 224}, {50, 208},
                            {0, 226 - flap * 0.5}, {-50, 208}, {-104 - flap, 224}, {-108, 120}, {-80, 0},
                            {-74, -60}, {-48, -110}});
    cv.shape(c, rgb(236, 236, 240), true);
    cv.fill(Path::ellipse(0, -40, 56, 60), Paint(rgb(60, 60, 66)));
    cv.stroke(Path::polygon({{0, 10}, {-10, 200}}), 4, Paint(rgb(200, 200, 206)));
}
void goblin_head(Canvas& cv) {
    const C skin = rgb(130, 190, 90);
    // The ears go first so that the head covers their roots.
    for (double side : {-1.0, 1.0})
        cv.shape(Path::polygon({{side * 30, -52}, {side * 84, -74}, {side * 36, -24}}), skin);
    cv.shape(Path::ellipse(0, -36, 44, 44), skin, true);
    cv.shape(Path::polygon({{-16, -6}, {-10, 8}, {-4, -6}}), pal::white);
    cv.shape(Path::polygon({{4, -6}, {10, 8}, {16, -6}}), pal::white);
}
// Frame 1 is the flared look: the slit grows from 20 to 27 px high and turns from red to pale
// yellow. The eyes are centred at x -50 and 50, the same as the holes in demon_mask, so the two
// pieces line up only while both keep that spacing.
void demon_eyes(Canvas& cv, int frame_no) {
    const double frame = frame_no;
    for (double side : {-1.0, 1.0}) {
        cv.fill(Path::ellipse(side * 50, 0, 34, 20), Paint::rad({side * 50, 0}, 34, with_alpha(rgb(255, 60, 60), 0.8f),
                                                                 with_alpha(rgb(255, 60, 60), 0)));
        cv.shape(Path::polygon({{side * 20, 4}, {side * 50, -10 - frame * 4}, {side * 80, -2}, {side * 50, 10 + frame * 3}}),
                 frame ? rgb(255, 240, 120) : rgb(255, 90, 70));
    }
}
// The eye holes are reversed ellipses added to the mask's path, so they are real openings and not
// painted spots. Eyes drawn under the mask can be seen through them.
void bone_mask(Canvas& cv) {
    Path m = Path::polygon({{-52, -30}, {52, -30}, {46, 6}, {20, 22}, {0, 12}, {-20, 22}, {-46, 6}});
    m.add(Path::ellipse(-25, -6, 14, 10).reversed());
    m.add(Path::ellipse(25, -6, 14, 10).reversed());
    cv.shape(m, rgb(240, 230, 210), true);
    cv.stroke(Path::polygon({{0, -30}, {0, 8}}), 3, Paint(rgb(180, 160, 140)));
}
// The origin lies in the handle, near the left end, and the blade runs off to x 266. The piece is
// therefore placed by its grip, which is why its box is so lopsided.
void great_weapon(Canvas& cv) {
    cv.shape(Path::round_rect(-16, -10, 84, 20, 8), rgb(150, 120, 100));
    cv.shape(Path::round_rect(60, -30, 18, 60, 6), pal::grey);
    Path blade = Path::polygon({{76, -34}, {230, -44}, {266, 0}, {230, 36}, {76, 26}});
    cv.shape(blade, rgb(245, 245, 250), true);
    cv.gloss(blade, 0.4f);
    cv.stroke(Path::polygon({{90, -4}, {240, -6}}), 4, Paint(rgb(200, 200, 210)));
}

// ---- lord 67: the throne king ----------------------------------------------------------------------

void king_robe(Canvas& cv) {
    const C robe = rgb(200, 40, 60);
    Path r = Path::polygon({{-50, 0}, {50, 0}, {82, 60}, {90, 124}, {-90, 124}, {-82, 60}});
    cv.shape(r, robe, true);
    cv.gloss(r, 0.25f);
    cv.shape(Path::round_rect(-16, 20, 32, 104, 8), pal::gold);
    cv.shape(Path::capsule({-52, 20}, {-30, 96}, 26), darker(robe, 0.1f));
    cv.shape(Path::capsule({52, 20}, {30, 96}, 26), darker(robe, 0.1f));
    cv.shape(Path::circle(-24, 98, 14), pal::skin);
    cv.shape(Path::circle(24, 98, 14), pal::skin);
}
void king_cape(Canvas& cv) {
    cv.shape(Path::polygon({{-60, -10}, {60, -10}, {108, 150}, {-108, 150}}), rgb(130, 20, 40), true);
}
// Plain and glowing versions share one outline, so the glow fits around the mantle when both are
// drawn at the same point. Its box is a little larger to leave room for the stroke, half of which
// falls outside the outline.
void king_mantle(Canvas& cv, bool glow) {
    Path m = Path::polygon({{-82, 6}, {82, 6}, {70, 56}, {0, 70}, {-70, 56}});
    if (glow) {
        cv.stroke(m, 10, Paint(with_alpha(rgb(255, 240, 160), 0.9f)));
        return;
    }
    cv.shape(m, rgb(250, 250, 246), true);
    for (int i = 0; i < 5; ++i) cv.fill(Path::ellipse(-56 + i * 28, 30 + (i % 2) * 10, 4, 7), Paint(pal::ink));
}
void king_head(Canvas& cv) {
    face(cv, 0, -55, 50, pal::skin);
    Path beard = Path::polygon({{-46, -44}, {46, -44}, {40, 0}, {14, 26}, {0, 34}, {-14, 26}, {-40, 0}});
    // The mouth is an opening cut in the beard, so the face disc painted just before shows through
    // it.
    beard.add(Path::ellipse(0, -20, 14, 6).reversed());
    cv.shape(beard, rgb(246, 246, 250), true);
}
void king_crown(Canvas& cv) {
    cv.shape(Path::circle(-44, -98, 22), rgb(240, 240, 246));
    cv.shape(Path::circle(44, -98, 22), rgb(240, 240, 246));
    Path c = Path::polygon({{-44, -104}, {-48, -170}, {-24, -132}, {0, -182}, {24, -132}, {48, -170}, {44, -104}});
    cv.shape(c, pal::gold, true);
    cv.shape(Path::circle(0, -128, 8), pal::red);
    cv.shape(Path::circle(-28, -118, 6), pal::cyan);
    cv.shape(Path::circle(28, -118, 6), pal::cyan);
}
// Eyes and brows are painted around y 0 instead of at face height, so they are positioned entirely
// by the drawing.
void king_eyes(Canvas& cv) {
    for (double side : {-1.0, 1.0}) {
        cv.shape(Path::ellipse(side * 18, 0, 11, 7), pal::white);
        cv.fill(Path::circle(side * 18, 1, 5), Paint(rgb(60, 30, 20)));
        cv.shape(Path::polygon({{side * 6, -12}, {side * 32, -16}, {side * 30, -10}, {side * 6, -7}}), rgb(240, 240, 246));
    }
}
// The origin is at the bottom middle of the seat: the back rises to -262 and the feet reach 22
// below. The seat cushion is painted after the arm rests so that it lies in front of their lower
// ends.
void throne(Canvas& cv) {
    const C wood = rgb(120, 60, 40);
    cv.shape(Path::round_rect(-80, -230, 160, 210, 40), wood, true);
    cv.shape(Path::round_rect(-62, -212, 124, 170, 30), rgb(170, 30, 50));
    cv.shape(Path::polygon({{-40, -230}, {0, -262}, {40, -230}}), pal::gold);
    cv.shape(Path::round_rect(-100, -96, 26, 80, 10), wood);
    cv.shape(Path::round_rect(74, -96, 26, 80, 10), wood);
    cv.shape(Path::round_rect(-96, -36, 192, 36, 12), rgb(170, 30, 50));
    cv.shape(Path::rect(-90, 0, 20, 22), darker(wood, 0.2f));
    cv.shape(Path::rect(70, 0, 20, 22), darker(wood, 0.2f));
}
void stair_block(Canvas& cv) {
    cv.shape(Path::round_rect(-50, -15, 100, 30, 5), rgb(150, 140, 130), true);
    cv.fill(Path::rect(-48, -15, 96, 5), Paint(pal::gold));
}

// ---- lord 71: the chaos demon ------------------------------------------------------------------------

void demon_body(Canvas& cv) {
    const C armour = rgb(60, 50, 80);
    Path t = Path::polygon({{-60, 0}, {60, 0}, {100, 60}, {80, 228}, {-80, 228}, {-100, 60}});
    cv.shape(t, armour, true);
    cv.gloss(t, 0.3f);
    for (double side : {-1.0, 1.0}) {
        cv.shape(Path::circle(side * 88, 24, 34), darker(armour, 0.2f), true);
        cv.shape(Path::polygon({{side * 70, 0}, {side * 110, -40}, {side * 104, 10}}), rgb(200, 190, 210));
    }
    cv.shape(Path::regular(0, 90, 26, 4, 0), rgb(190, 60, 255));
    cv.fill(Path::circle(0, 90, 40), Paint::rad({0, 90}, 40, with_alpha(rgb(190, 60, 255), 0.5f), with_alpha(rgb(190, 60, 255), 0)));
}
// This head hangs below its anchor, centred at y 62, where the other lords' heads sit above
// theirs. The horns are painted first and the skull then hides where they meet it.
void demon_head(Canvas& cv) {
    for (double side : {-1.0, 1.0})
        cv.shape(Path::polygon({{side * 26, 20}, {side * 60, 6}, {side * 96, -46}, {side * 70, 24}, {side * 44, 40}}),
                 rgb(210, 200, 220), true);
    cv.shape(Path::ellipse(0, 62, 58, 62), rgb(90, 70, 110), true);
}
void demon_mask(Canvas& cv) {
    Path m = Path::polygon({{-74, -30}, {-30, -44}, {30, -44}, {74, -30}, {60, 30}, {24, 58}, {0, 50}, {-24, 58}, {-60, 30}});
    m.add(Path::ellipse(-50, 0, 24, 14).reversed());
    m.add(Path::ellipse(50, 0, 24, 14).reversed());
    cv.shape(m, rgb(244, 244, 250), true);
    cv.stroke(Path::polygon({{0, -44}, {0, 50}}), 4, Paint(rgb(170, 170, 180)));
}


// ---- lord 69: the costume lord: a body, and the garments and hair its costume puts on it ----------

C outfit_colour(int outfit) {
    static const C c[6] = {rgb(120, 60, 160), rgb(230, 236, 250), rgb(220, 50, 70),
                           rgb(255, 140, 190), rgb(70, 170, 110), rgb(240, 190, 60)};
    return c[((outfit % 6) + 6) % 6];
}
C hair_colour(int style) {
    static const C c[5] = {rgb(250, 150, 200), rgb(70, 50, 90), rgb(250, 220, 120), rgb(220, 224, 236), rgb(230, 80, 60)};
    return c[((style % 5) + 5) % 5];
}

// One garment around height dy of the figure, its shape by where it sits on the body.
void garment(Canvas& cv, double dy, C c, int look, bool glow) {
    const Paint edge(with_alpha(pal::white, 0.8f));
    // Main shapes go through put, so a glowing garment is the stroked outline of the same shapes.
    // Trims such as seams and buckles are skipped when glow is set.
    const auto put = [&](const Path& p) {
        if (glow) cv.stroke(p, 8, Paint(with_alpha(rgb(255, 240, 200), 0.9f)));
        else cv.shape(p, c, true);
    };
    // Tested before the headwear case, and -50 itself counts as chin. The same limit is used in
    // add_costume to size the box, so both have to change together.
    if (dy >= -50 && dy < 0) {   // at the chin: a choker with a heart, and earrings
        put(Path::round_rect(-30, dy + 30, 60, 9, 4));
        for (double side : {-1.0, 1.0}) put(Path::circle(side * 6, dy + 46, 7));
        // The triangle closes the two circles above it into a heart. For the one entry at this
        // height, dy -41, the circles sit at y 5 and the point at y 20.
        put(Path::polygon({{-12.5, dy + 48}, {12.5, dy + 48}, {0, dy + 61}}));
        for (double side : {-1.0, 1.0}) put(Path::circle(side * 50, dy - 6, 6));
        return;
    }
    if (dy < -50) {   // headwear: horns, a hat or a bow
        // look may be negative, since it comes from dx. An odd negative number leaves -1 and not
        // 1, so the test compares with 0: -1 and -11 both get the single peak.
        if (look % 2 == 0) {
            put(Path::polygon({{-44, dy + 30}, {-20, dy - 40}, {-10, dy + 30}}));
            put(Path::polygon({{10, dy + 30}, {20, dy - 40}, {44, dy + 30}}));
        } else {
            put(Path::polygon({{-60, dy + 30}, {0, dy - 50}, {60, dy + 30}}));
        }
    } else if (dy < 60) {   // a bodice or collar
        Path p = Path::polygon({{-48, dy - 10}, {48, dy - 10}, {58, dy + 40}, {40, dy + 80}, {-40, dy + 80}, {-58, dy + 40}});
        put(p);
        if (!glow) cv.stroke(Path::polygon({{-40, dy + 6}, {0, dy + 30}, {40, dy + 6}}), 4, edge);
    } else if (dy < 180) {   // a belt or corset
        put(Path::round_rect(-46, dy - 14, 92, 34, 10));
        if (!glow) cv.shape(Path::regular(0, dy + 3, 10, 4 + look % 3, 0), pal::gold);
    } else if (dy < 300) {   // a skirt
        Path p = Path::polygon({{-52, dy - 20}, {52, dy - 20}, {96, dy + 70}, {-96, dy + 70}});
        put(p);
        if (!glow)
            for (int i = -2; i <= 2; ++i) cv.stroke(Path::polygon({{i * 16.0, dy - 14}, {i * 30.0, dy + 64}}), 3, edge);
    } else {   // boots or stockings
        for (double side : {-1.0, 1.0}) put(Path::round_rect(side * 30 - 18, dy, 36, 110, 14));
    }
}

void costume_body(Canvas& cv) {
    const C skin = rgb(250, 220, 214);
    cv.shape(Path::round_rect(-44, 0, 88, 240, 40), skin, true);
    for (double side : {-1.0, 1.0}) {
        cv.shape(Path::capsule({side * 30, 230}, {side * 32, 440}, 34), skin);
        cv.shape(Path::capsule({side * 46, 20}, {side * 64, 190}, 22), skin);
    }
}
void costume_head(Canvas& cv) {
    face(cv, 0, -60, 52, rgb(250, 222, 216));
    for (double side : {-1.0, 1.0})
        cv.shape(Path::polygon({{side * 24, -104}, {side * 40, -140}, {side * 42, -100}}), rgb(120, 40, 80));
}
void costume_face(Canvas& cv, int variant) {
    static const C iris[3] = {rgb(200, 40, 120), rgb(90, 60, 200), rgb(230, 150, 40)};
    eye_pair(cv, 0, -54, 19, 11, 14, iris[((variant % 3) + 3) % 3]);
    cv.shape(Path::arc_band(0, -36, 10, 6, 20, 160), rgb(200, 60, 90));
}
void costume_hair(Canvas& cv, int style, bool front) {
    const C c = hair_colour(style);
    if (front) {
        cv.shape(Path::arc_band(0, -60, 62, 26, 195, 345), c);
        for (int i = -2; i <= 2; ++i) cv.shape(petal(i * 18.0, -96, 36, 11, 180 + i * 9), lighter(c, 0.15f));
        return;
    }
    // len is also the y where the hair ends, as the block starts at -70 and is len + 70 high.
    // Style 0 stops at y 40 and style 3 at y 130.
    const double len = 40 + style * 30;
    Path p = Path::circle(0, -62, 64);
    p.add(Path::round_rect(-70, -70, 140, len + 70, 40));
    cv.shape(p.normalised(), darker(c, 0.12f), true);
}
// Only the wing on the right is painted. Its origin is its root at (25, 120), the first point of
// the outline, so it is attached by the shoulder and not by the figure's anchor.
void costume_wing(Canvas& cv) {
    // It rises over the shoulder, so its tip is where the wing's weak point sits.
    Path w = Path::polygon({{25, 120}, {60, 60}, {130, -38}, {200, -105}, {255, -135}, {236, -82}, {246, -45},
                            {206, -33}, {216, 7}, {172, 19}, {174, 60}, {124, 69}, {104, 105}, {60, 135}});
    cv.shape(w, rgb(90, 30, 90), true);
    cv.stroke(Path::polygon({{30, 118}, {250, -129}}), 4, Paint(rgb(160, 90, 160)));
    cv.stroke(Path::polygon({{70, 75}, {210, -5}}), 3, Paint(rgb(160, 90, 160)));
}
void costume_tail(Canvas& cv) {
    cv.shape(Path::polygon({{-12, 0}, {10, -22}, {46, 0}, {10, 22}}), rgb(146, 2, 255), true);
}

// One row of the costume table. dx and dy are where the drawing places the garment, and they
// double as the look and the kind passed to garment; number is -1 for sprites that are known by
// name only.
struct Garment {
    const char* name;
    int number, outfit;
    double dx, dy;
    bool glow;
};
// The last row repeats the outfit and place of spr_cc_723 with glow set, so it is the light around
// that skirt. If one of the two is moved, the other has to follow.
constexpr Garment kGarments[] = {
    {"spr_cc_689", 689, 0, -28, 335, false}, {"spr_cc_691", 691, 0, -17, 126, false},
    {"spr_cc_692", 692, 0, -27, 13, false},  {"spr_cc_693", 693, 0, -19, 235, false},
    {"bbs_9_cc02", -1, 0, -17, 273, false},  {"bbs_9_cc15", -1, 1, -19, 232, false},
    {"bbs_9_cc14", -1, 1, -27, 104, false},  {"bbs_9_cc13", -1, 1, -18, 65, false},
    {"bbs_9_cc12", -1, 1, -2, 34, false},    {"bbs_9_cc11", -1, 1, -8, 11, false},
    {"spr_cc_705", 705, 2, -15, 240, false}, {"bbs_9_cc24", -1, 2, -2, 19, false},
    {"spr_cc_703", 703, 2, -24, 155, false}, {"spr_cc_702", 702, 2, -13, 27, false},
    {"bbs_9_cc21", -1, 2, -12, 442, false},  {"spr_cc_712", 712, 3, -17, 222, false},
    {"spr_cc_711", 711, 3, -27, 149, false}, {"spr_cc_710", 710, 3, -1, -143, false},
    {"spr_cc_709", 709, 3, -16, 29, false},  {"spr_cc_708", 708, 3, -12, 332, false},
    {"bbs_9_cc45", -1, 4, -19, 239, false},  {"spr_cc_718", 718, 4, -47, 86, false},
    {"bbs_9_cc43", -1, 4, -18, 246, false},  {"bbs_9_cc42", -1, 4, -11, -124, false},
    {"bbs_9_cc41", -1, 4, -5, 110, false},   {"bbs_9_cc55", -1, 5, -19, 254, false},
    {"spr_cc_725", 725, 5, -35, 158, false}, {"spr_cc_724", 724, 5, -20, 239, false},
    {"spr_cc_723", 723, 5, -24, 213, false}, {"spr_cc_722", 722, 5, -3, 14, false},
    {"spr_cc_727", 727, 5, 0, -41, false}, {"bbs_9_cc52", -1, 5, -24, 213, true},
};

// Adds the costume lord's pieces through the caller's add, so they land in the same list and
// follow the same field order as the others.
void add_costume(const std::function<void(const char*, int, int, double, double, double, double, double, double,
                                          double, Painter)>& add) {
    for (const Garment& g : kGarments) {
        // Room around each kind of garment: headwear rises up to 50 above dy and gets 60, while
        // boots reach 110 below and get 125. A skirt ends 70 below, well within the usual 95. At
        // dy 335 the box runs from 305 to 460.
        const double y0 = g.dy < -50 ? g.dy - 60 : g.dy - 30, y1 = g.dy < 300 ? g.dy + 95 : g.dy + 125;
        // The painter runs long after this loop, so it captures its own copy of the row.
        const Garment copy = g;
        // The origin is (dx, dy), the same point the drawing uses, so the two cancel and the
        // garment lands centred on the figure. dx also goes in as look.
        add(g.name, g.number, 1, -112, y0, 112, y1, g.dx, g.dy, 0.7, [copy](Canvas& c, int) {
            garment(c, copy.dy, outfit_colour(copy.outfit), static_cast<int>(copy.dx), copy.glow);
        });
    }
    add("spr_lord69_body", 729, 1, -90, -10, 90, 450, 0, 0, 0.7, [](Canvas& c, int) { costume_body(c); });
    add("bbs_9_body", -1, 1, -90, -10, 90, 450, 0, 0, 0.7, [](Canvas& c, int) { costume_body(c); });
    add("spr_lord69_head", 728, 1, -70, -150, 70, 0, 0, 0, 0.7, [](Canvas& c, int) { costume_head(c); });
    add("bbs_9_head", -1, 1, -70, -150, 70, 0, 0, 0, 0.7, [](Canvas& c, int) { costume_head(c); });
    // The three faces differ in iris colour only, and v sets name, sprite number and colour
    // together, so the order of the names matters.
    for (int v = 0; v < 3; ++v) {
        static const char* names[3] = {"spr_cc_732", "spr_cc_733", "spr_cc_734"};
        add(names[v], 732 + v, 1, -42, -76, 42, -20, 0, -54, 0.7, [v](Canvas& c, int) { costume_face(c, v); });
    }
    struct Hair {
        const char* name;
        int number, style;
        bool front;
        double dx, dy;
    };
    static const Hair hairs[] = {
        {"spr_cc_687", 687, 0, true, -1, -123},  {"spr_cc_688", 688, 0, false, 5, -80},
        {"bbs_9_hair1", -1, 1, true, -1, -118},  {"bbs_9_bhair1", -1, 1, false, -5, -120},
        {"spr_cc_706", 706, 2, true, -1, -128},  {"spr_cc_707", 707, 2, false, 0, -66},
        {"spr_cc_713", 713, 3, true, -1, -126},  {"spr_cc_714", 714, 3, false, 0, -47},
        {"spr_cc_720", 720, 4, true, 2, -124},   {"spr_cc_721", 721, 4, false, -3, -116},
    };
    // The box depends on which half of the hair it is: the bangs need little height, while the
    // back hair needs room down to y 150.
    for (const Hair& h : hairs) {
        const Hair copy = h;
        if (h.front)
            add(h.name, h.number, 1, -80, -132, 80, -30, h.dx, h.dy, 0.7, [copy](Canvas& c, int) { costume_hair(c, copy.style, true); });
        else
            add(h.name, h.number, 1, -86, -132, 86, 150, h.dx, h.dy, 0.7, [copy](Canvas& c, int) { costume_hair(c, copy.style, false); });
    }
    add("bbs_9_wing", -1, 1, 20, -150, 262, 146, 25, 120, 0.7, [](Canvas& c, int) { costume_wing(c); });
    add("bbs_9_tail", -1, 1, -20, -30, 54, 30, 0, 0, 0.7, [](Canvas& c, int) { costume_tail(c); });
}


// ---- lord 70: the tutorial's little witch ------------------------------------------------------------

void witch_body(Canvas& cv) {
    const C robe = rgb(90, 70, 150);
    Path r = Path::polygon({{-34, 0}, {34, 0}, {60, 120}, {74, 198}, {-74, 198}, {-60, 120}});
    cv.shape(r, robe, true);
    cv.gloss(r, 0.3f);
    cv.shape(Path::round_rect(-40, 96, 80, 16, 8), pal::gold);
    cv.shape(Path::star(0, 50, 16, 7, 5), pal::yellow);
}
// A hair block goes behind, and the face disc covers its middle, leaving hair at the sides and
// top.
void witch_head(Canvas& cv) {
    cv.shape(Path::round_rect(-50, -70, 100, 76, 30), rgb(250, 200, 110), true);
    face(cv, 0, -48, 44, rgb(255, 230, 214));
    cv.shape(Path::arc_band(0, -26, 9, 5, 20, 160), rgb(200, 70, 90));
}
void witch_hat(Canvas& cv) {
    cv.shape(Path::ellipse(0, -80, 78, 16), rgb(60, 40, 100), true);
    // The outline bends to the right, with its tip at (48, -196), which gives the crooked point.
    // The brim is painted before and the band after, so the band hides the join.
    cv.shape(Path::polygon({{-44, -84}, {44, -84}, {20, -150}, {48, -196}, {0, -160}}), rgb(80, 56, 130), true);
    cv.shape(Path::round_rect(-44, -98, 88, 14, 6), pal::gold);
}

// ---- 68 / 88: the numbered heads behind the serpents' drawing -----------------------------------

void serpent_head(Canvas& cv, bool dragon) {
    const C c = dragon ? rgb(150, 150, 170) : rgb(90, 170, 80);
    cv.shape(Path::ellipse(0, -60, 80, 56), c, true);
    eye_pair(cv, 0, -76, 36, 12, 9, dragon ? pal::yellow : pal::red);
}

// The table is built once, on first use, and never changed after that, so references and pointers
// into it stay valid for the rest of the run. Names should be unique, since a lookup stops at the
// first match.
const std::vector<Piece>& pieces() {
    static const std::vector<Piece> list = [] {
        std::vector<Piece> v;
        // Its parameters follow the field order of Piece. With so many plain numbers in a row, a
        // swapped pair would still compile and only show up as a cropped or displaced sprite.
        const auto add = [&](const char* n, int num, int frames, double x0, double y0, double x1, double y1, double ox,
                             double oy, double scale, Painter p) {
            v.push_back({n, num, frames, x0, y0, x1, y1, ox, oy, scale, std::move(p)});
        };
        // 62 / 82, painted kMaidenRise higher than their places so she stands clear of the
        // stair top; the head's box reaches up past the crown, so the bars sit above it.
        add("spr_lord62_body", 620, 1, -120, -485, 120, -235, 0, 0, 0.9, [](Canvas& c, int) { maiden_body(c); });
        add("spr_lord62_head", 619, 1, -80, -970, 80, -430, 0, 0, 0.9, [](Canvas& c, int) { maiden_head(c); });
        // The box is raised but the origin isn't. The eyes are painted at y -338, land at -518
        // after the lift, and so fit the box from -540 to -498, while the origin stays at the
        // drawing's -38.
        add("bbs_2_eye", -1, 1, -40, -540, 40, -498, 0, -38, 0.9, [](Canvas& c, int) { maiden_eyes(c, false); });
        add("bbs_21_eye", -1, 1, -40, -540, 40, -498, 0, -38, 0.9, [](Canvas& c, int) { maiden_eyes(c, true); });
        add("bbs_2_hair1", -1, 1, -76, -600, 76, -520, 0, -100, 0.9, [](Canvas& c, int) { maiden_hair(c, 1); });
        add("bbs_2_hair2", -1, 1, -100, -590, 100, -416, 0, -30, 0.9, [](Canvas& c, int) { maiden_hair(c, 2); });
        add("bbs_2_hair3", -1, 1, -96, -616, 96, -380, 0, -100, 0.9, [](Canvas& c, int) { maiden_hair(c, 3); });
        add("bbs_2_flower1", -1, 1, -330, -300, 330, 330, 0, 0, 1, [](Canvas& c, int) { big_flower(c, false, false, false); });
        add("bbs_2_flower2", -1, 1, -330, 110, 330, 330, 0, 0, 1, [](Canvas& c, int) { big_flower(c, false, true, false); });
        add("bbs_21_flower1", -1, 1, -330, -300, 330, 330, 0, 0, 1, [](Canvas& c, int) { big_flower(c, true, false, false); });
        add("bbs_21_flower2", -1, 1, -330, 110, 330, 330, 0, 0, 1, [](Canvas& c, int) { big_flower(c, true, true, false); });
        add("bbs_21_flower3", -1, 1, -330, 110, 330, 330, 0, 0, 1, [](Canvas& c, int) { big_flower(c, true, true, true); });
        // Painted very large for its usual size: at 0.15 the 400 px box comes to about 60 px and
        // the ring's 26 px to about 4, hence the heavy stroke.
        add("bbs_vi", -1, 1, -200, -200, 200, 200, 0, 0, 0.15, [](Canvas& c, int) {
            c.stroke(Path::circle(0, 0, 170), 26, Paint(pal::white));
            c.shape(Path::star(0, 0, 150, 60, 6), pal::white);
        });
        // 63
        add("spr_lord63_body", 634, 1, -100, 0, 100, 230, 0, 0, 0.7, [](Canvas& c, int) { ice_body(c); });
        add("spr_lord63_head", 630, 1, -70, -130, 70, 0, 0, 0, 0.7, [](Canvas& c, int) { ice_head(c); });
        add("bbs_3_backhair", -1, 1, -84, -130, 84, 134, 0, -83, 0.7, [](Canvas& c, int) { ice_backhair(c); });
        add("bbs_3_eye", -1, 1, -36, -60, 36, -30, 0, -37, 0.7, [](Canvas& c, int) { eye_pair(c, 0, -45, 18, 10, 12, rgb(60, 200, 255)); });
        add("bbs_3_hair", -1, 1, -66, -125, 66, -50, 0, -110, 0.7, [](Canvas& c, int) { ice_hair(c); });
        add("bbs_3_headwear", -1, 1, -26, -178, 94, -92, 30, -125, 0.7, [](Canvas& c, int) { ice_tiara(c); });
        // 64
        add("spr_lord64_body", 642, 1, -340, -250, 340, 230, 0, 0, 0.9, [](Canvas& c, int) { magma_body(c); });
        add("spr_lord64_head", 643, 1, -120, -484, 120, -414, 0, 0, 0.9, [](Canvas& c, int) { magma_crust(c); });
        add("bbs_4_head2", -1, 1, -130, -470, 130, -210, 0, -340, 0.9, [](Canvas& c, int) { magma_face(c); });
        add("bbs_4_hair2", -1, 1, -220, -620, 220, -240, 0, -300, 0.9, [](Canvas& c, int) { magma_mane(c, false); });
        add("bbs_4_hair", -1, 1, -80, -680, 80, -470, 0, -560, 0.9, [](Canvas& c, int) { magma_mane(c, true); });
        add("bbs_4_eye", -1, 1, -84, -372, 84, -328, 0, -344, 0.9, [](Canvas& c, int) { magma_eyes(c); });
        add("bbs_4_eye2", -1, 1, -96, -416, 96, -370, 0, -434, 0.9, [](Canvas& c, int) { magma_brows(c); });
        add("bbs_4_mouth", -1, 1, -92, -40, 92, 40, 0, 0, 0.6, [](Canvas& c, int) { magma_mouth(c); });
        // 65
        add("spr_lord65_body", 657, 6, -100, -20, 100, 190, 0, 0, 1, [](Canvas& c, int f) { star_body(c, f); });
        add("spr_lord65_head", 653, 1, -64, -122, 64, 0, 0, 0, 1, [](Canvas& c, int) { star_head(c); });
        add("bbs_5_eye", -1, 1, -28, -28, 28, 28, 0, 0, 1, [](Canvas& c, int) { star_eye(c); });
        add("bbs_5_hair", -1, 1, -60, -184, 60, -100, 0, -70, 1, [](Canvas& c, int) { star_antennae(c); });
        add("bbs_5_hat", -1, 1, -88, -148, 88, 24, 0, 0, 1, [](Canvas& c, int) { star_dome(c); });
        add("bbs_5_flag", -1, 6, -30, 30, 30, 90, 0, 60, 1, [](Canvas& c, int f) { star_flag(c, f); });
        // 66 (the cloak and the eyes serve 71 too)
        add("spr_lord66_body", 660, 1, -80, 0, 80, 220, 0, 0, 1, [](Canvas& c, int) { c.shape(Path::round_rect(-50, 0, 100, 200, 30), rgb(100, 80, 70)); });
        add("spr_lord66_head", 661, 1, -88, -100, 88, 12, 0, 0, 1, [](Canvas& c, int) { goblin_head(c); });
        add("bbs_6_cloak", -1, 3, -120, -140, 120, 232, 0, -5, 1, [](Canvas& c, int f) { hood_cloak(c, f); });
        add("bbs_10_eye", -1, 2, -90, -26, 90, 26, 0, 0, 0.7, [](Canvas& c, int f) { demon_eyes(c, f); });
        add("bbs_6_mask", -1, 1, -58, -38, 58, 30, 0, 0, 1, [](Canvas& c, int) { bone_mask(c); });
        add("bbs_6_weapon", -1, 1, -20, -48, 272, 48, 0, 0, 1, [](Canvas& c, int) { great_weapon(c); });
        // 67
        add("spr_lord67_body", 669, 1, -100, -20, 100, 150, 0, 0, 0.8, [](Canvas& c, int) { king_robe(c); });
        add("spr_lord67_head", 666, 1, -70, -120, 70, 30, 0, 0, 0.8, [](Canvas& c, int) { king_head(c); });
        add("bbs_7_body", -1, 1, -100, -20, 100, 150, 0, 0, 0.8, [](Canvas& c, int) { king_robe(c); });
        add("bbs_7_head", -1, 1, -70, -120, 70, 40, 0, 0, 0.8, [](Canvas& c, int) { king_head(c); });
        add("bbs_7_cloak2", -1, 1, -112, -20, 112, 154, 0, 0, 0.8, [](Canvas& c, int) { king_cape(c); });
        add("bbs_7_cloak", -1, 1, -90, -4, 90, 76, 0, 0, 0.8, [](Canvas& c, int) { king_mantle(c, false); });
        add("bbs_7_cloak3", -1, 1, -94, -4, 94, 80, 0, 0, 0.8, [](Canvas& c, int) { king_mantle(c, true); });
        add("bbs_7_eye", -1, 1, -40, -20, 40, 12, 0, 0, 0.8, [](Canvas& c, int) { king_eyes(c); });
        add("bbs_7_hair", -1, 1, -72, -190, 72, -74, 0, -135, 0.8, [](Canvas& c, int) { king_crown(c); });
        add("bbs_7_throne", -1, 1, -104, -266, 104, 24, 0, 0, 1.6, [](Canvas& c, int) { throne(c); });
        add("bbs_7_block", -1, 1, -52, -17, 52, 17, 0, 0, 1.5, [](Canvas& c, int) { stair_block(c); });
        // 71
        add("spr_lord71_body", 743, 1, -120, -50, 120, 232, 0, 0, 0.7, [](Canvas& c, int) { demon_body(c); });
        // The same head is registered twice with different boxes: this one reaches down to y 191,
        // the one below to y 140. The painting is identical, and only the sprite's height changes.
        add("spr_lord71_head", 741, 1, -100, -60, 100, 191, 0, 0, 0.7, [](Canvas& c, int) { demon_head(c); });
        add("bbs_10_body", -1, 1, -120, -50, 120, 232, 0, 0, 0.7, [](Canvas& c, int) { demon_body(c); });
        add("bbs_10_head", -1, 1, -100, -60, 100, 140, 0, 0, 0.7, [](Canvas& c, int) { demon_head(c); });
        add("bbs_10_mask", -1, 1, -78, -48, 78, 62, 0, 0, 0.7, [](Canvas& c, int) { demon_mask(c); });
        // 68 / 88: the serpents draw their own heads; these numbered heads carry the height the
        // size rule stands the bars on, so the bars clear the big head the chain ends in.
        add("spr_lord68_head", 675, 1, -90, -350, 90, 0, 0, 0, 1.5, [](Canvas& c, int) { serpent_head(c, false); });
        add("spr_lord88_head", 678, 1, -90, -350, 90, 0, 0, 0, 1.5, [](Canvas& c, int) { serpent_head(c, true); });
        add_costume(add);
        // 70. The head's box reaches past the hat, so the bars sit above it.
        add("spr_lord70_body", 641, 1, -80, 0, 80, 210, 0, 0, 0.6, [](Canvas& c, int) { witch_body(c); });
        add("spr_lord70_head", 640, 1, -60, -160, 60, 0, 0, 0, 0.6, [](Canvas& c, int) { witch_head(c); });
        add("bbs_ds_eye", -1, 1, -36, -56, 36, -20, 0, -38, 0.6, [](Canvas& c, int) { eye_pair(c, 0, -38, 16, 10, 12, rgb(90, 60, 200)); });
        add("bbs_ds_hat", -1, 1, -84, -200, 84, -60, 0, -67, 0.6, [](Canvas& c, int) { witch_hat(c); });
        return v;
    }();
    return list;
}

// Names the pieces whose boxes were given already lifted; the flowers aren't among them and stay
// where they are. A new maiden piece with a raised box has to be added here. Without it the body's
// hem at y -62 would be painted at canvas row 423 of a picture only 250 high, instead of row 243.
bool raised(std::string_view name) {
    for (std::string_view n : {"spr_lord62_body", "spr_lord62_head", "bbs_2_eye", "bbs_21_eye", "bbs_2_hair1",
                               "bbs_2_hair2", "bbs_2_hair3"})
        if (n == name) return true;
    return false;
}

// A plain search through the list, comparing text and not pointers. Returns null for a name that
// isn't in the table, which the callers use to tell whether a sprite belongs here.
const Piece* find_piece(std::string_view name) {
    for (const Piece& p : pieces())
        if (name == p.name) return &p;
    return nullptr;
}

}  // namespace

// Appends to out and leaves what is already there. Each entry copies the size, origin and numbers
// of its piece, and the painter itself is found again later by name.
void add_lord_figures(std::vector<SpriteDef>& out) {
    int k = 0;
    for (const Piece& p : pieces()) {
        SpriteDef d;
        d.name = p.name;
        // Rounded up so that a box with a fractional size doesn't lose its last row or column.
        d.w = static_cast<int>(std::ceil(p.x1 - p.x0));
        d.h = static_cast<int>(std::ceil(p.y1 - p.y0));
        // Turns the origin from figure units into pixels from the picture's top left corner. The
        // maiden's body has a box from (-120, -485) and an origin of (0, 0), so this gives (120,
        // 485), far below a picture 250 high, and that is what lifts her.
        d.xo = p.ox - p.x0;
        d.yo = p.oy - p.y0;
        d.frames = p.frames;
        d.fam = ArtFamily::lord_piece;
        // The id depends on the position in the list, starting at 900, so putting a piece in the
        // middle shifts the ids of all the pieces after it.
        d.id = 900 + k++;
        d.number = p.number;
        d.scale = p.scale;
        out.push_back(std::move(d));
    }
}

bool is_lord_figure(std::string_view name) { return find_piece(name) != nullptr; }

// Returns false without touching the canvas when the sprite isn't in the table, so the caller can
// try another painter.
bool paint_lord_figure(Canvas& cv, const SpriteDef& d, int frame) {
    const Piece* p = find_piece(d.name);
    if (!p) return false;
    cv.push();
    // Moves the box's corner to the canvas corner, so painters can keep working in figure units.
    // The maiden's lift is a second shift on top, and both are undone by the pop, so nothing
    // carries over to the next sprite.
    cv.translate(-p->x0, -p->y0);
    if (raised(p->name)) cv.translate(0, -kMaidenRise);
    p->paint(cv, frame);
    cv.pop();
    return true;
}

}  // namespace game::art_detail
