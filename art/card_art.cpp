#include "art/card_art.h"

#include "art/sprite_table.h"

namespace game::art_detail {

using namespace paint;

bool paint_card_art(Canvas& cv, const SpriteDef& d, int frame) {
    const double w = d.w, h = d.h;
    cv.set_outline(0);
    if (d.name == "spr_3d_floor") {
        // A slab of dark stone: a lit top with a tile grid, two shaded sides.
        const C top = rgb(92, 96, 124), side = rgb(54, 56, 78);
        if (frame == 0) {
            cv.fill(Path::rect(0, 0, w, h), Paint::rad({w / 2, h / 2}, w * 0.75, lighter(top, 0.25f), top));
            for (int k = 1; k < 4; ++k) {
                cv.fill(Path::rect(k * w / 4 - 1.5, 0, 3, h), Paint(with_alpha(rgb(200, 210, 240), 0.35f)));
                cv.fill(Path::rect(0, k * h / 4 - 1.5, w, 3), Paint(with_alpha(rgb(200, 210, 240), 0.35f)));
            }
        } else {
            const C c = frame == 1 ? side : darker(side, 0.3f);
            cv.fill(Path::rect(0, 0, w, h), Paint::lin({0, 0}, c, {0, h}, darker(c, 0.6f)));
            cv.fill(Path::rect(0, 0, w, 6), Paint(with_alpha(rgb(220, 226, 255), 0.5f)));
        }
        cv.stroke(Path::rect(1, 1, w - 2, h - 2), 3, Paint(with_alpha(rgb(220, 226, 255), 0.6f)));
        return true;
    }
    if (d.name == "spr_3d_halo") {
        // A light ring with a soft glow, white so the elf's colour tints it.
        cv.fill(Path::circle(w / 2, h / 2, w * 0.48), Paint::rad({w / 2, h / 2}, w * 0.48, with_alpha(rgb(255, 255, 255), 0),
                                                                with_alpha(rgb(255, 255, 255), 0.5f)));
        cv.fill(Path::ring(w / 2, h / 2, w * 0.46, w * 0.40), Paint(rgb(255, 255, 255)));
        return true;
    }
    return false;
}

}  // namespace game::art_detail
