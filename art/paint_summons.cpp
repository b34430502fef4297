// The summons' own picture: a floating energy orb, painted light so a tint colours it (the
// element colours, a fast orb's pink, a stalk's green) while the rim and core stay readable.
#include "art/painters.h"

namespace game::art_detail {

using namespace paint;

namespace {

// A turret's shield: a clear bubble with a bright rim, white so the charge colour tints it.
void paint_shield(Canvas& cv, const SpriteDef& d) {
    const double cx = d.w / 2.0, cy = d.h / 2.0, r = d.w * 0.46;
    cv.fill(Path::circle(cx, cy, r), Paint::rad({cx, cy}, r, with_alpha(pal::white, 0.05f), with_alpha(pal::white, 0.45f)));
    cv.fill(Path::ring(cx, cy, r, r * 0.9), Paint(with_alpha(pal::white, 0.9f)));
    cv.fill(Path::ellipse(cx - r * 0.45, cy - r * 0.5, r * 0.25, r * 0.12), Paint(with_alpha(pal::white, 0.8f)));
}

}  // namespace

void paint_summon(Canvas& cv, const SpriteDef& d, int /*frame*/) {
    if (d.id == 1) {
        paint_shield(cv, d);
        return;
    }
    const double cx = d.w / 2.0, cy = d.h / 2.0;
    const double r = (d.br - d.bl) / 2;
    const C body = lighter(pal::cyan, 0.55f);
    // Halo, then the sphere with its outline, a bright rim band, a hot core and a glint.
    cv.fill(Path::circle(cx, cy, d.w * 0.5), Paint::rad({cx, cy}, d.w * 0.5, with_alpha(body, 0.55f), with_alpha(body, 0)));
    cv.fill(Path::circle(cx, cy, r), Paint::rad({cx - r * 0.25, cy - r * 0.25}, r * 1.3, with_alpha(pal::white, 1),
                                                 with_alpha(lighter(pal::blue, 0.15f), 1)));
    cv.stroke(Path::circle(cx, cy, r), cv.outline(), Paint(with_alpha(pal::ink, 0.9f)));
    cv.fill(Path::ring(cx, cy, r * 0.86, r * 0.7), Paint(with_alpha(pal::white, 0.75f)));
    cv.fill(Path::circle(cx, cy, r * 0.4), Paint::rad({cx, cy}, r * 0.4, with_alpha(pal::white, 1), with_alpha(body, 0.9f)));
    cv.fill(Path::ellipse(cx - r * 0.38, cy - r * 0.45, r * 0.22, r * 0.13), Paint(with_alpha(pal::white, 0.95f)));
}

}  // namespace game::art_detail
