#include "growth/awakening.h"

namespace game {

// stand-in: the awakening screen is being built; nothing opens yet.
void ui_awake_open(double, double) {}

}  // namespace game
