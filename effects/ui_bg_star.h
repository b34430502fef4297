#pragma once
// A drifting star behind or in front of the detail card: far ones sink slowly and sway with
// the card's tilt, the rare near ones are larger, lie in front and rise.
#include "engine/world/instance.h"

namespace game {

struct ui_bg_star : eng::Object<ui_bg_star> {
    FIELDS(ui_bg_star,
        (double, pp, 0)          // 9: fading out for good
        (double, sp, 0)          // size; negative for a near star
        (double, nx, 0)          // home point
        (double, ny, 0)
        (double, vx, 0)          // the card's tilt x 100
        (double, vy, 0)
        (double, talpha, 0)      // the alpha it fades in to
        (double, mass, 100)
        (double, spread, 0))     // 1 once the first step has pushed it clear of the others

    void create() override;
    void step() override;
    void draw() override;
};

// The tilt of the card that owns the stars, eased, each -1 to 1; 0 without a card. The card
// defines it.
void card_tilt(double& tx, double& ty);

}  // namespace game
