// Bullet looks: a small table every shooter reads.
#include "art/art.h"
#include "guns/fire.h"

namespace game {

// The style is cut to a whole number, so 1.9 reads as style 1. Any style not listed, 0 included,
// falls back to number 331, and sprite_of_number turns the chosen number into the sprite returned.
double s_qq_type(double style) {
    int n = 331;
    switch (static_cast<int>(style)) {
        case 1: n = 340; break;
        case 2: n = 342; break;
        case 3: n = 341; break;
        case 4: n = 343; break;
        case 5: n = 344; break;
        case 6: n = 346; break;
        case 7: n = 348; break;
        case 8: n = 370; break;
        case 9: n = 369; break;
        case 10: n = 336; break;
        case 57: n = 334; break;
        case 60: n = 582; break;
        case 62: n = 349; break;
        case 66: n = 590; break;
        case 81: n = 584; break;
        default: break;
    }
    return sprite_of_number(n);
}

}  // namespace game
