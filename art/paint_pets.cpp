// Placeholder pictures of the twelve constellation pets, each after its hero's sign and in its
// hero's colour, cut into the pieces the pet drawing moves. Every piece is centred on its
// picture, so the drawing places pieces by their centres.
#include <cmath>
#include <string>

#include "art/pet_art.h"

namespace game::art_detail {

using namespace paint;

namespace {

// The heroes' colours, pets 1-12.
const C kHero[13] = {rgb(153, 153, 153), rgb(254, 171, 39), rgb(237, 88, 59),  rgb(252, 247, 176), rgb(74, 229, 255),
                     rgb(202, 71, 105),  rgb(247, 124, 144), rgb(133, 105, 154), rgb(58, 172, 195), rgb(232, 87, 118),
                     rgb(245, 198, 188), rgb(158, 220, 236), rgb(160, 86, 175)};

// Shared drawing state for one piece. The reference member lets the const helpers still draw on
// the canvas. Frame lighting reaches a piece only through c or an explicit test of lit, so a part
// painted in a fixed palette colour looks the same in both frames unless it checks lit itself.
struct Pen {
    Canvas& cv;
    double cx, cy;
    C c;          // the pet's colour (lightened for the lit frame)
    bool lit;
    // dx and dy are offsets from the picture's centre, and every part scales with r. With dx 0
    // both passes land on the same spot and read as a single eye, which pet4 and pet11 rely on.
    void eyes(double dx, double r, double dy = 0) const {
        for (double s : {-1.0, 1.0}) {
            cv.shape(Path::circle(cx + s * dx, cy + dy, r), pal::white);
            // The pupil's shift isn't multiplied by s, so both eyes look the same way instead of
            // going cross-eyed. It reaches about 0.22r + 0.55r = 0.77r from the eye's middle, so
            // it stays inside the white.
            cv.fill(Path::circle(cx + s * dx + r * 0.2, cy + dy + r * 0.1, r * 0.55), Paint(pal::ink));
            cv.fill(Path::circle(cx + s * dx - r * 0.15, cy + dy - r * 0.3, r * 0.2), Paint(pal::white));
        }
    }
    // Unlike eyes, this takes canvas coordinates, so callers add p.cx and p.cy themselves. The
    // inner radius follows the outer: r 16 gives 7.2.
    void star(double x, double y, double r, C col) const { cv.shape(Path::star(x, y, r, r * 0.45, 5), col); }
};

// As in the other pet painters, the default case takes every number not listed, so all seven
// registered pieces get a picture; here 4 to 7 share the star.
void pet1(const Pen& p, int n) {   // the crab
    const double x = p.cx, y = p.cy;
    switch (n) {
        case 1:   // a round shell of spines: it turns when the pet acts
            p.cv.shape(Path::star(x, y + 8, 36, 26, 10), darker(p.c, 0.25f), true);
            break;
        case 2:
            // Arms and claws go down before the body, whose half-width of 28 hides the arm ends
            // starting 18 from the centre. The claws reach 46 of the 48 available on each side,
            // which leaves little room to widen them.
            for (double s : {-1.0, 1.0}) {
                p.cv.shape(Path::capsule({x + s * 18, y + 4}, {x + s * 34, y - 10}, 7), darker(p.c, 0.1f));
                p.cv.shape(Path::polygon({{x + s * 30, y - 10}, {x + s * 44, y - 26}, {x + s * 40, y - 6}, {x + s * 46, y - 2}}), p.c);
            }
            p.cv.shape(Path::ellipse(x, y + 6, 28, 18), p.c, true);
            p.cv.gloss(Path::ellipse(x, y + 6, 28, 18));
            break;
        case 3:
            // The stalks end at y + 2, under eyes of radius 6 centred on y, so the eyes have to be
            // drawn second to cover the tips.
            for (double s : {-1.0, 1.0}) p.cv.shape(Path::capsule({x + s * 8, y + 14}, {x + s * 9, y + 2}, 4), p.c);
            p.eyes(9, 6, 0);
            break;
        // Gold doesn't come from p.c, so the lit frame has to be brightened by hand here.
        default: p.star(x, y, 16, lighter(pal::gold, p.lit ? 0.5f : 0)); break;
    }
}

void pet2(const Pen& p, int n) {   // the bull
    const double x = p.cx, y = p.cy;
    switch (n) {
        case 1:   // body and head in one, the head reaching up to where the eyes and horns sit
            p.cv.shape(Path::round_rect(x - 30, y - 44, 60, 64, 24), p.c, true);
            p.cv.gloss(Path::round_rect(x - 30, y - 44, 60, 64, 24));
            break;
        case 2:
            // round_rect takes a left edge, so half the width of 14 is taken off to keep the legs
            // symmetric: they span x + 11 to x + 25 and x - 25 to x - 11.
            for (double s : {-1.0, 1.0}) p.cv.shape(Path::round_rect(x + s * 18 - 7, y + 10, 14, 26, 5), darker(p.c, 0.35f));
            break;
        case 3: p.cv.shape(Path::ellipse(x, y + 10, 16, 10), lighter(p.c, 0.45f)); p.cv.shape(Path::ring(x, y + 20, 6, 3.5), pal::gold); break;
        case 4: p.eyes(12, 6); break;
        default:   // the horns, low in their picture so they rest on the head
            for (double s : {-1.0, 1.0})
                p.cv.shape(Path::polygon({{x + s * 10, y + 30}, {x + s * 40, y + 20}, {x + s * 44, y}, {x + s * 30, y + 16}, {x + s * 12, y + 20}}),
                           lighter(pal::brown, p.lit ? 0.6f : 0.4f));
            break;
    }
}

void pet3(const Pen& p, int n) {   // the lion
    const double x = p.cx, y = p.cy;
    switch (n) {
        case 1: p.cv.shape(Path::capsule({x + 10, y + 20}, {x + 38, y - 6}, 6), darker(p.c, 0.3f)); p.cv.shape(Path::circle(x + 38, y - 8, 8), darker(pal::orange, 0.2f)); break;
        // The inner radius of 30 is larger than the face's 27 in piece 3, so when the two share a
        // centre the mane shows all the way round.
        case 2: p.cv.shape(Path::star(x, y, 44, 30, 12), pal::orange, true); break;   // the mane
        case 3: p.cv.shape(Path::circle(x, y, 27), p.c, true); p.cv.gloss(Path::circle(x, y, 27)); p.cv.shape(Path::ellipse(x, y + 12, 8, 5), darker(pal::brown, 0.1f)); break;
        case 4: p.eyes(11, 5); break;
        default:
            p.cv.shape(Path::polygon({{x - 18, y + 8}, {x - 20, y - 12}, {x - 9, y - 2}, {x, y - 16}, {x + 9, y - 2}, {x + 20, y - 12}, {x + 18, y + 8}}),
                       lighter(pal::gold, p.lit ? 0.5f : 0));
            break;
    }
}

void pet4(const Pen& p, int n) {   // the archer's sprite
    const double x = p.cx, y = p.cy;
    switch (n) {
        case 1:   // the bow, pointing along its rotation
            // The bow's numbers depend on each other. Its outer edge lies at -10 + 34 = 24, where
            // the arrowhead's back edge starts, and its ends are 34 * sin 70, about 32, above and
            // below the centre, which is the half-length of the string. Change the radius or the
            // angles and the other two shapes must follow.
            p.cv.shape(Path::arc_band(x - 10, y, 34, 28, -70, 70), lighter(pal::brown, 0.3f));
            p.cv.shape(Path::rect(x - 2, y - 32, 2, 64), pal::white);
            p.cv.shape(Path::polygon({{x + 36, y}, {x + 24, y - 7}, {x + 24, y + 7}}), pal::white);
            break;
        case 2: p.cv.shape(Path::polygon({{x - 6, y - 14}, {x + 18, y + 16}, {x - 10, y + 8}}), p.c); break;   // lower feather
        case 3: p.cv.shape(Path::ellipse(x, y, 26, 12), lighter(p.c, 0.35f), true); break;                     // wing
        default: p.eyes(0, 7); break;
    }
}

void pet5(const Pen& p, int n) {   // the scales
    const double x = p.cx, y = p.cy;
    switch (n) {
        case 1: p.cv.shape(Path::polygon({{x - 26, y + 26}, {x + 26, y + 26}, {x + 8, y}, {x - 8, y}}), darker(p.c, 0.3f), true); break;
        case 2: p.cv.shape(Path::circle(x, y - 6, 26), p.c, true); p.cv.gloss(Path::circle(x, y - 6, 26)); break;
        case 3:
            p.cv.shape(Path::rect(x - 1, y - 30, 2, 26), pal::gold);
            p.cv.shape(Path::arc_band(x, y - 6, 16, 11, 180, 360), pal::gold);
            break;
        case 4: p.eyes(10, 5); break;
        default: p.cv.shape(Path::round_rect(x - 34, y - 4, 68, 8, 4), pal::gold); p.star(x, y - 10, 8, pal::gold); break;
    }
}

void pet6(const Pen& p, int n) {   // the maiden
    const double x = p.cx, y = p.cy;
    switch (n) {
        case 1: p.cv.set_outline(0); p.cv.fill(Path::ring(x, y, 44, 36), Paint(lighter(pal::gold, p.lit ? 0.6f : 0.2f))); break;
        case 2: p.cv.shape(Path::polygon({{x, y - 30}, {x + 30, y + 34}, {x - 30, y + 34}}), p.c, true); break;
        case 3: p.cv.shape(Path::circle(x, y, 24), lighter(p.c, 0.55f), true); p.cv.shape(Path::arc_band(x, y, 25, 16, 20, 160), darker(p.c, 0.2f)); break;
        case 4: p.cv.shape(Path::ellipse(x + 10, y, 16, 7), lighter(p.c, 0.3f)); break;
        // The one call with a non-zero dy: these eyes sit 2 below the picture's centre.
        default: p.eyes(9, 4.5, 2); break;
    }
}

void pet7(const Pen& p, int n) {   // the goat and its puppet's hands
    const double x = p.cx, y = p.cy;
    switch (n) {
        case 1:
            // The left horn mirrors the right one: an angle a becomes 180 - a, so 0 to 80 turns
            // into 100 to 180, with the ends swapped to keep the range ascending. The head is
            // drawn afterwards and covers the inner parts.
            for (double s : {-1.0, 1.0}) p.cv.shape(Path::arc_band(x + s * 20, y - 20, 22, 14, s > 0 ? 0 : 100, s > 0 ? 80 : 180), lighter(pal::grey, 0.4f));
            p.cv.shape(Path::circle(x, y, 30), p.c, true);
            p.cv.gloss(Path::circle(x, y, 30));
            break;
        case 2: p.cv.shape(Path::round_rect(x - 12, y, 24, 22, 9), lighter(p.c, 0.35f), true); break;   // a hand
        case 3: p.cv.shape(Path::polygon({{x - 7, y - 6}, {x + 7, y - 6}, {x, y + 16}}), lighter(pal::white, 0)); break;   // beard
        // The band comes first because the eyes lie on top of it; they reach 11 + 5 = 16 from the
        // centre, well within its half-width of 24.
        default: p.cv.shape(Path::round_rect(x - 24, y - 8, 48, 16, 8), darker(p.c, 0.5f)); p.eyes(11, 5); break;
    }
}

void pet8(const Pen& p, int n) {   // the water jar with its soul eyes
    const double x = p.cx, y = p.cy;
    switch (n) {
        case 1: p.cv.shape(Path::polygon({{x - 18, y - 24}, {x + 18, y - 24}, {x + 30, y}, {x + 20, y + 30}, {x - 20, y + 30}, {x - 30, y}}), p.c, true); break;
        case 2: p.cv.shape(Path::ellipse(x, y - 24, 22, 8), lighter(pal::cyan, 0.4f)); break;
        case 5: p.cv.set_outline(0); p.cv.fill(Path::ring(x, y, 46, 40), Paint(lighter(pal::cyan, 0.5f))); break;
        // Same ellipse as piece 2 in plain white, so the two line up exactly; keep their numbers
        // equal.
        case 7: p.cv.shape(Path::ellipse(x, y - 24, 22, 8), pal::white); break;
        // Pieces 3, 4 and 6 are one set of eyes in three stages, growing from radius 5 to 6 to 7
        // and gaining no star, one star, then two. Piece 6 arrives through the default.
        case 3: p.eyes(8, 5); break;
        case 4: p.eyes(11, 6); p.star(x, y - 14, 5, pal::gold); break;
        default: p.eyes(12, 7); p.star(x - 14, y - 14, 5, pal::gold); p.star(x + 14, y - 14, 5, pal::gold); break;
    }
}

// The only pet painter that takes the frame, because frame 1 changes the character and not just
// the brightness. Frame 1 is also the lit frame, so p.c is already lightened here, and the devil's
// head is a darkened version of that lighter colour.
void pet9(const Pen& p, int n, int frame) {   // the twins: angel, and the devil in frame 1
    const double x = p.cx, y = p.cy;
    const bool devil = frame == 1;
    switch (n) {
        case 1: p.cv.shape(Path::ellipse(x + 30, y - 8, 22, 12), lighter(p.c, 0.6f), true); break;
        case 2: p.cv.shape(Path::circle(x, y, 26), devil ? darker(p.c, 0.5f) : lighter(p.c, 0.5f), true); break;
        case 3: p.eyes(10, devil ? 4 : 5); break;
        default: p.cv.set_outline(0); p.cv.fill(Path::ring(x, y, 18, 13), Paint(pal::gold)); break;
    }
}

void pet10(const Pen& p, int n) {   // the ram
    const double x = p.cx, y = p.cy;
    switch (n) {
        case 1:
        case 4:
            // Seven puffs at 51.4 degree steps, close to 360 / 7, so the last at 308.4 leaves an
            // even gap to the first. They sit on an ellipse of 24 by 16, wider than tall. Piece 4
            // repeats the outline of piece 1 in white, whatever the frame.
            for (int k = 0; k < 7; ++k) {
                const double a = k * 51.4;
                p.cv.shape(Path::circle(x + 24 * std::cos(a * 3.14159 / 180), y + 16 * std::sin(a * 3.14159 / 180), 15), n == 4 ? pal::white : p.c);
            }
            // Drawn last to cover the middle, where the puffs' inner outlines would otherwise
            // show.
            p.cv.shape(Path::circle(x, y, 22), n == 4 ? pal::white : p.c);
            break;
        case 2:
            for (double s : {-1.0, 1.0}) p.cv.shape(Path::ring(x + s * 22, y - 6, 12, 6), lighter(pal::brown, 0.35f));
            p.cv.shape(Path::ellipse(x, y, 17, 20), lighter(p.c, 0.6f), true);
            break;
        default: p.eyes(7, 4); break;
    }
}

void pet11(const Pen& p, int n) {   // the fish
    const double x = p.cx, y = p.cy;
    switch (n) {
        case 1: p.cv.shape(Path::ellipse(x, y, 34, 20), p.c, true); p.cv.gloss(Path::ellipse(x, y, 34, 20)); break;
        case 2:
        // Both numbers share one polygon, so the white tail matches the coloured one point for
        // point.
        case 4: p.cv.shape(Path::polygon({{x - 4, y}, {x + 26, y - 20}, {x + 18, y}, {x + 26, y + 20}}), n == 4 ? pal::white : darker(p.c, 0.2f)); break;
        default: p.cv.shape(Path::circle(x, y, 12), lighter(p.c, 0.5f)); p.eyes(0, 5); break;
    }
}

void pet12(const Pen& p, int n) {   // the scorpion
    const double x = p.cx, y = p.cy;
    switch (n) {
        case 1:
            p.cv.shape(Path::arc_band(x + 6, y - 6, 34, 24, -60, 150), darker(p.c, 0.2f));
            p.cv.shape(Path::polygon({{x + 24, y - 40}, {x + 40, y - 30}, {x + 26, y - 24}}), pal::red);
            break;
        case 2: p.cv.shape(Path::ellipse(x, y + 8, 28, 20), p.c, true); p.cv.gloss(Path::ellipse(x, y + 8, 28, 20)); break;
        default:
            for (double s : {-1.0, 1.0}) p.cv.shape(Path::circle(x + s * 28, y - 6, 8), darker(p.c, 0.1f));
            p.eyes(8, 4.5);
            break;
    }
}

// Fills in what all pet pictures share. The origin is the middle of the picture, matching the
// centre that paint_pet_piece draws around; dividing by 2.0 keeps the half if a size is ever odd.
SpriteDef def(std::string name, int w, int h, int frames, int id) {
    SpriteDef d;
    d.name = std::move(name);
    d.w = w;
    d.h = h;
    d.xo = w / 2.0;
    d.yo = h / 2.0;
    d.frames = frames;
    d.fam = ArtFamily::pet_piece;
    d.id = id;
    d.scale = 0.8;
    return d;
}

}  // namespace

// The id packs pet and piece as p * 10 + n, from 11 to 127, and paint_pet_piece unpacks it, so the
// two must change together. A piece number has to stay a single digit. The three extra pictures
// use ids from 250 up, clear of that range. Pieces have two frames, plain and lit; the extras have
// one.
std::vector<SpriteDef> pet_sprite_defs() {
    std::vector<SpriteDef> out;
    for (int p = 1; p <= 12; ++p)
        for (int n = 1; n <= 7; ++n)
            out.push_back(def("spr_pet_" + std::to_string(p) + "_" + std::to_string(n), 96, 96, 2, p * 10 + n));
    out.push_back(def("spr_pet_orb", 32, 32, 1, 250));
    out.push_back(def("spr_pet_glow", 128, 128, 1, 251));
    out.push_back(def("spr_pet_strip", 2, 60, 1, 252));
    return out;
}

// The extra pictures must be handled and returned from before the id is split: 250 / 10 is 25, far
// past the end of the 13 colours in kHero.
void paint_pet_piece(Canvas& cv, const SpriteDef& d, int frame) {
    const double cx = d.w / 2.0, cy = d.h / 2.0;
    if (d.id == 250) {
        cv.set_outline(0);
        // The gradient's radius equals the circle's, so the colour reaches zero alpha right at the
        // edge and no rim shows.
        cv.fill(Path::circle(cx, cy, 15), Paint::rad({cx, cy}, 15, pal::white, with_alpha(pal::cyan, 0)));
        cv.fill(Path::star(cx, cy, 12, 4, 4), Paint(pal::white));
        return;
    }
    if (d.id == 251) {
        cv.set_outline(0);
        cv.fill(Path::circle(cx, cy, 62), Paint::rad({cx, cy}, 62, with_alpha(pal::gold, 0.9f), with_alpha(pal::gold, 0)));
        return;
    }
    if (d.id == 252) {
        cv.set_outline(0);
        cv.fill(Path::rect(0, 0, d.w, d.h), Paint(pal::white));
        return;
    }
    // For example, id 127 gives pet 12, piece 7, and id 35 gives pet 3, piece 5. The pet number
    // indexes kHero directly, so it may not exceed 12.
    const int pet = d.id / 10, piece = d.id % 10;
    const bool lit = frame == 1;
    const C c = lit ? lighter(kHero[pet], 0.6f) : kHero[pet];
    const Pen p{cv, cx, cy, c, lit};
    switch (pet) {
        case 1: pet1(p, piece); break;
        case 2: pet2(p, piece); break;
        case 3: pet3(p, piece); break;
        case 4: pet4(p, piece); break;
        case 5: pet5(p, piece); break;
        case 6: pet6(p, piece); break;
        case 7: pet7(p, piece); break;
        case 8: pet8(p, piece); break;
        case 9: pet9(p, piece, frame); break;
        case 10: pet10(p, piece); break;
        case 11: pet11(p, piece); break;
        default: pet12(p, piece); break;
    }
}

}  // namespace game::art_detail
