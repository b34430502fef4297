#include "guide/guide.h"

namespace game {

// stand-in: the tutorial's prompts arrive with the tutorial; no prompt ever opens, so no
// step is passed and no beat plays.
void guide_show(double) {}
void guide_pass(double) {}
double guide_now() { return 0; }
void guide_do(double) {}

}  // namespace game
