#include "achievements/medal.h"

namespace game {

double get_cab(double) {
    // stand-in: the medal effect table of the run arrives with the star medal; no effect yet.
    return 0;
}

}  // namespace game
