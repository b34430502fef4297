/*
 * Draws the companion sprites on the vector canvas. companion_sprite_defs publishes one record per
 * sprite, and paint_companion takes such a record with a frame number and hands the canvas to the
 * drawing function chosen by the record's id, so the ids in the table and the cases in the switch
 * must stay in step. The drawing functions place their shapes as fractions of the record's width
 * and height and paint from back to front, with later shapes hiding the roots of earlier ones. The
 * state they share is the canvas, including its outline width, which two of them set to zero and
 * leave that way.
 */
#include <cmath>

#include "art/companion_art.h"

namespace game::art_detail {

using namespace paint;

namespace {

SpriteDef entry(const char* name, int w, int h, int frames, int id, double scale) {
    SpriteDef d;
    d.name = name;
    d.w = w;
    d.h = h;
    // The origin is the middle of the picture. Dividing by 2.0 keeps the half for an odd size,
    // where integer division would drop it.
    d.xo = w / 2.0;
    d.yo = h / 2.0;
    d.frames = frames;
    d.fam = ArtFamily::companion;
    d.id = id;
    d.scale = scale;
    d.shape = eng::MaskShape::circle;
    return d;
}

// A rag doll on a string: round head with button eyes, a stitched smock and stubby limbs.
void doll(Canvas& cv, double w, double h) {
    const double cx = w / 2, head_y = h * 0.3, r = w * 0.26;
    const C cloth = rgb(255, 196, 120), smock = rgb(240, 110, 150), hair = rgb(150, 90, 210);
    // Arms and legs go first so that the smock covers their inner ends. At the arm's inner end,
    // 0.62 h, the smock is about 0.175 w wide to each side, past the arm's 0.14 w.
    cv.shape(Path::capsule({cx - w * 0.3, h * 0.55}, {cx - w * 0.14, h * 0.62}, w * 0.1), cloth);
    cv.shape(Path::capsule({cx + w * 0.3, h * 0.55}, {cx + w * 0.14, h * 0.62}, w * 0.1), cloth);
    cv.shape(Path::capsule({cx - w * 0.1, h * 0.78}, {cx - w * 0.12, h * 0.93}, w * 0.11), cloth);
    cv.shape(Path::capsule({cx + w * 0.1, h * 0.78}, {cx + w * 0.12, h * 0.93}, w * 0.11), cloth);
    cv.shape(Path::polygon({{cx - w * 0.14, h * 0.5}, {cx + w * 0.14, h * 0.5}, {cx + w * 0.24, h * 0.84},
                            {cx - w * 0.24, h * 0.84}}),
             smock, true);
    for (int i = 0; i < 3; ++i)
        cv.fill(Path::circle(cx, h * (0.58 + i * 0.08), w * 0.025), Paint(rgb(255, 240, 160)));
    // The head is painted after the smock because they overlap: at 44 by 52 its lower edge is 15.6
    // + 11.44 = 27.04, just below the smock's top at 26.
    cv.shape(Path::circle(cx, head_y, r), cloth, true);
    cv.fill(Path::arc_band(cx, head_y, r * 1.08, r * 0.55, 190, 350), Paint(hair));
    // The centre of each bunch is sqrt(0.85² + 0.55²) = 1.01 r from the head's centre, so the
    // bunches straddle its rim.
    cv.fill(Path::circle(cx - r * 0.85, head_y - r * 0.55, r * 0.32), Paint(hair));
    cv.fill(Path::circle(cx + r * 0.85, head_y - r * 0.55, r * 0.32), Paint(hair));
    for (int s : {-1, 1}) {
        cv.fill(Path::circle(cx + s * r * 0.4, head_y + r * 0.05, r * 0.2), Paint(pal::ink));
        // The highlight's shift of 0.06 r is not multiplied by s, so both eyes catch the light on
        // the left.
        cv.fill(Path::circle(cx + s * r * 0.4 - r * 0.06, head_y - r * 0.02, r * 0.06), Paint(pal::white));
    }
    // The band is 0.08 r thick, about 0.9 here, so the strokes of width 1 along its two edges
    // merge into one line.
    cv.stroke(Path::arc_band(cx, head_y + r * 0.35, r * 0.3, r * 0.22, 20, 160), 1, Paint(pal::ink));
    cv.fill(Path::circle(cx - r * 0.62, head_y + r * 0.4, r * 0.14), Paint(with_alpha(pal::pink, 0.7f)));
    cv.fill(Path::circle(cx + r * 0.62, head_y + r * 0.4, r * 0.14), Paint(with_alpha(pal::pink, 0.7f)));
}

// A small night spirit: a round body, one big eye and two bat wings.
void familiar(Canvas& cv, double w, double h) {
    const double cx = w / 2, cy = h * 0.55, r = w * 0.26;
    const C body = rgb(70, 60, 120), wing = rgb(110, 90, 180);
    // Wings and ears come before the body, whose circle hides their inner corners. The outermost
    // wing tip lies 0.48 w from the middle, leaving 0.02 w of margin on each side.
    for (int s : {-1, 1}) {
        cv.shape(Path::polygon({{cx + s * r * 0.6, cy - r * 0.3}, {cx + s * w * 0.48, cy - r * 1.3},
                                {cx + s * w * 0.44, cy - r * 0.1}, {cx + s * w * 0.36, cy + r * 0.25},
                                {cx + s * r * 0.8, cy + r * 0.3}}),
                 wing);
        cv.shape(Path::polygon({{cx + s * r * 0.2, cy - r * 0.8}, {cx + s * r * 0.55, cy - r * 1.55},
                                {cx + s * r * 0.8, cy - r * 0.6}}),
                 body);
    }
    cv.shape(Path::circle(cx, cy, r), body, true);
    cv.gloss(Path::circle(cx, cy, r));
    cv.fill(Path::ellipse(cx, cy - r * 0.05, r * 0.55, r * 0.5), Paint(pal::white));
    // Iris and pupil sit slightly right of the white, which makes the eye look right. The iris
    // ends at 0.1 r + 0.3 r = 0.4 r, inside the white's 0.55 r.
    cv.fill(Path::circle(cx + r * 0.1, cy, r * 0.3), Paint(rgb(51, 167, 247)));
    cv.fill(Path::circle(cx + r * 0.12, cy, r * 0.14), Paint(pal::ink));
    cv.fill(Path::circle(cx - r * 0.05, cy - r * 0.15, r * 0.08), Paint(pal::white));
}

// A plump fish swimming right.
void fish(Canvas& cv, double w, double h) {
    const double cy = h / 2;
    const C scale_c = rgb(255, 150, 70), fin = rgb(255, 210, 110);
    // The tail's root at 0.3 w lies under the body, which starts at 0.56 w - 0.34 w = 0.22 w, so
    // the body has to be painted after it.
    cv.shape(Path::polygon({{w * 0.3, cy}, {w * 0.04, cy - h * 0.36}, {w * 0.1, cy}, {w * 0.04, cy + h * 0.36}}), fin);
    cv.shape(Path::polygon({{w * 0.45, cy - h * 0.25}, {w * 0.58, cy - h * 0.46}, {w * 0.66, cy - h * 0.22}}), fin);
    cv.shape(Path::ellipse(w * 0.56, cy, w * 0.34, h * 0.32), scale_c, true);
    cv.gloss(Path::ellipse(w * 0.56, cy, w * 0.34, h * 0.32));
    // The radii come from h alone, so the gill line stays circular although the picture is wider
    // than it is high.
    cv.stroke(Path::arc_band(w * 0.62, cy, h * 0.3, h * 0.26, 100, 260), 1.2, Paint(darker(scale_c, 0.25f)));
    cv.fill(Path::circle(w * 0.76, cy - h * 0.06, h * 0.09), Paint(pal::white));
    cv.fill(Path::circle(w * 0.78, cy - h * 0.06, h * 0.05), Paint(pal::ink));
}

// An element elf: a pale wisp (frame 0) or a winged spirit (frame 1); the game tints it.
void elf(Canvas& cv, double w, double h, int frame) {
    // The spirit needs the smaller radius for its wings, which reach 1.25 r + 0.75 r = 2 r
    // sideways. At width 40 that is 17.6 of the 20 available, while the wisp's radius of 10.4
    // would take them to 20.8.
    const double cx = w / 2, cy = h / 2, r = w * (frame == 0 ? 0.26 : 0.22);
    const C body = rgb(245, 245, 250);
    if (frame == 1) {
        for (int s : {-1, 1}) {
            cv.shape(Path::ellipse(cx + s * r * 1.25, cy - r * 0.55, r * 0.75, r * 0.42), with_alpha(body, 0.85f));
            cv.shape(Path::ellipse(cx + s * r * 1.1, cy + r * 0.45, r * 0.5, r * 0.3), with_alpha(body, 0.85f));
        }
    } else {
        cv.shape(Path::polygon({{cx - r * 0.7, cy + r * 0.4}, {cx, cy + r * 1.8}, {cx + r * 0.7, cy + r * 0.4}}), body);
    }
    cv.shape(Path::circle(cx, cy, r), body, true);
    cv.gloss(Path::circle(cx, cy, r), 0.5f);
    cv.fill(Path::circle(cx - r * 0.35, cy - r * 0.05, r * 0.14), Paint(pal::ink));
    cv.fill(Path::circle(cx + r * 0.35, cy - r * 0.05, r * 0.14), Paint(pal::ink));
}

// A four-point sparkle with a soft halo.
void sparkle(Canvas& cv, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    // The zero width stays on the canvas after the return, so whoever paints next must set the
    // width it wants.
    cv.set_outline(0);
    // The gradient ends at the same radius as the circle, so the halo has faded to nothing at its
    // rim and shows no edge.
    cv.fill(Path::circle(cx, cy, w * 0.3), Paint::rad({cx, cy}, w * 0.3, with_alpha(pal::white, 0.5f), with_alpha(pal::white, 0)));
    cv.fill(Path::star(cx, cy, w * 0.48, w * 0.07, 4), Paint(pal::white));
    cv.fill(Path::star(cx, cy, w * 0.25, w * 0.05, 4, -45), Paint(with_alpha(pal::white, 0.8f)));
}

// A clear bubble the fish swims in.
void bubble(Canvas& cv, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = w * 0.44;
    cv.set_outline(0);
    // The gradient runs from 0.15 alpha in the middle to 0.7 at the rim, which keeps the centre
    // clear.
    cv.fill(Path::circle(cx, cy, r), Paint::rad({cx, cy}, r, with_alpha(rgb(150, 220, 255), 0.15f), with_alpha(rgb(150, 220, 255), 0.7f)));
    cv.stroke(Path::circle(cx, cy, r), 2, Paint(with_alpha(pal::white, 0.9f)));
    cv.fill(Path::ellipse(cx - r * 0.4, cy - r * 0.45, r * 0.22, r * 0.12), Paint(with_alpha(pal::white, 0.8f)));
}

}  // namespace

// The fifth value of each row is the id that paint_companion switches on; the name plays no part
// in choosing the painter. A new sprite needs both a row here and a case there.
std::vector<SpriteDef> companion_sprite_defs() {
    return {
        entry("spr_jj_doll", 44, 52, 1, 0, 1.5),
        entry("spr_jj_familiar", 56, 56, 1, 1, 1),
        entry("spr_jj_fish", 36, 22, 1, 2, 1.4),
        entry("spr_jj_elf", 40, 40, 2, 3, 1),
        entry("spr_jj_sparkle", 32, 32, 1, 4, 1),
        entry("spr_jj_bubble", 40, 40, 1, 5, 1),
    };
}

// The frame number matters to the elf alone. An id without a case leaves the canvas as it was.
void paint_companion(Canvas& cv, const SpriteDef& d, int frame) {
    switch (d.id) {
        case 0: doll(cv, d.w, d.h); break;
        case 1: familiar(cv, d.w, d.h); break;
        case 2: fish(cv, d.w, d.h); break;
        case 3: elf(cv, d.w, d.h, frame); break;
        case 4: sparkle(cv, d.w, d.h); break;
        case 5: bubble(cv, d.w, d.h); break;
        default: break;
    }
}

}  // namespace game::art_detail
