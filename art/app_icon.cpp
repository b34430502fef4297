#include "art/app_icon.h"

#include <algorithm>

#include "art/paint.h"

namespace game {

using namespace paint;

eng::Image paint_app_icon(int size) {
    size = std::clamp(size, 16, 1024);
    eng::Image img(size, size);
    Canvas cv(img);
    // Laid out on a 256-wide board; small icons keep a proportionally thinner outline.
    cv.scale(size / 256.0, size / 256.0);
    cv.set_outline(5);

    const Path plate = Path::round_rect(10, 10, 236, 236, 48);
    cv.flat(plate, pal::navy);
    cv.fill(plate, Paint::lin({0, 10}, with_alpha(pal::violet, 0.85f), {0, 246}, with_alpha(pal::navy, 0.9f)));

    // Four stairs rising to the right, each a floor of the duel.
    for (int k = 0; k < 4; ++k) {
        const double x = 30 + k * 50, top = 196 - k * 34;
        cv.shape(Path::rect(x, top, 52, 226 - top), mix(pal::steel, pal::teal, 0.15f * static_cast<float>(k)), true);
        cv.fill(Path::rect(x + 2, top + 1, 48, 7), Paint(with_alpha(pal::white, 0.45f)));
    }

    // The shot, from the lowest stair up to the star.
    cv.fill(Path::capsule({56, 168}, {170, 78}, 14), Paint::lin({56, 168}, with_alpha(pal::yellow, 0.0f), {170, 78}, pal::yellow));
    cv.shape(Path::circle(172, 76, 11), lighter(pal::yellow, 0.4f));

    const Path star = Path::star(190, 64, 44, 19, 5);
    cv.shape(star, pal::gold, true);
    cv.gloss(star, 0.5f);
    return img;
}

}  // namespace game
