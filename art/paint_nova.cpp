// The theatre companion's four pieces: a round starry body with a belly patch and two feet,
// a pointed ear, an eye that the drawing turns toward the pointer, and a small mitten hand.
// The pieces are drawn at half size over the hub, so shapes are bold and outlines thick.
#include "art/painters.h"

namespace game::art_detail {

using namespace paint;

namespace {

const C kFur = rgb(126, 132, 236);     // periwinkle
const C kBelly = rgb(238, 232, 255);
const C kCheek = rgb(255, 150, 190, 0.8f);
const C kInner = rgb(255, 170, 205);

void body(Canvas& cv, double w, double h) {
    // Laid out on a 120 box: the drawing puts the eyes 12 above the centre and 34 apart.
    const double k = w / 120, q = h / 120;
    auto X = [&](double v) { return v * k; };
    auto Y = [&](double v) { return v * q; };
    // Feet first, so the body overlaps them.
    for (double side : {-1.0, 1.0}) cv.shape(Path::ellipse(X(60 + side * 21), Y(105), X(14), Y(8)), darker(kFur, 0.15f));
    const Path round = Path::ellipse(X(60), Y(62), X(48), Y(45));
    cv.shape(round, kFur, true);
    cv.gloss(round, 0.3f);
    cv.flat(Path::ellipse(X(60), Y(92), X(25), Y(13)), kBelly);
    // A gold star on the belly: the theatre's own mascot.
    cv.shape(Path::star(X(60), Y(92), X(10), X(4.5), 5), pal::gold);
    for (double side : {-1.0, 1.0}) cv.fill(Path::ellipse(X(60 + side * 38), Y(70), X(7), Y(4)), Paint(kCheek));
    cv.fill(Path::capsule({X(53), Y(71)}, {X(60), Y(76)}, X(3)), Paint(pal::ink));
    cv.fill(Path::capsule({X(60), Y(76)}, {X(67), Y(71)}, X(3)), Paint(pal::ink));
}

void ear(Canvas& cv, double w, double h) {
    const double cx = w / 2;
    cv.shape(Path::polygon({{cx - w * 0.26, h * 0.86}, {cx + w * 0.02, h * 0.08}, {cx + w * 0.3, h * 0.86}}), kFur);
    cv.fill(Path::polygon({{cx - w * 0.12, h * 0.78}, {cx + w * 0.02, h * 0.32}, {cx + w * 0.16, h * 0.78}}), Paint(kInner));
}

void eye(Canvas& cv, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    cv.flat(Path::ellipse(cx, cy, w * 0.2, h * 0.26), pal::white);
    cv.fill(Path::ellipse(cx + w * 0.04, cy + h * 0.02, w * 0.12, h * 0.16), Paint(pal::ink));
    cv.fill(Path::circle(cx + w * 0.08, cy - h * 0.06, w * 0.045), Paint(pal::white));
}

void hand(Canvas& cv, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    cv.shape(Path::circle(cx, cy, w * 0.2), lighter(kFur, 0.1f));
    cv.fill(Path::circle(cx - w * 0.05, cy - h * 0.05, w * 0.06), Paint(with_alpha(pal::white, 0.5f)));
}

}  // namespace

void paint_nova_piece(Canvas& cv, const SpriteDef& d, int) {
    switch (d.id) {
        case 200: body(cv, d.w, d.h); break;
        case 201: ear(cv, d.w, d.h); break;
        case 202: eye(cv, d.w, d.h); break;
        default: hand(cv, d.w, d.h); break;
    }
}

}  // namespace game::art_detail
