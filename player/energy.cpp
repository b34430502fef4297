#include "player/energy.h"

#include "player/player.h"

namespace game {

// stand-in: the energy meter and the hero skills arrive with the hero skills; the meter
// keeps the run controller's layout, no skill can be used and no energy is added.
void playerskill_ini() {}
double playerskill(player&) { return 0; }
void playerskill_do(player&) {}
void q_addps(player&, double) {}

}  // namespace game
