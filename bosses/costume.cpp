#include "bosses/costume.h"

namespace game {

void set_cc_id(int digit, int position) {
    // stand-in: the costume-changing lord and its wardrobe arrive with that lord; a mailed
    // costume is announced and kept nowhere yet.
    (void)digit;
    (void)position;
}

}  // namespace game
