#pragma once
// The rescue chain at 0 HP and the hero's death.
#include <optional>

namespace game {

struct player;

// At 0 HP or less tries the rescues in order and stops at the first; without one the hero
// dies. Does nothing while HP is above 0.
void CheckPlayerIsDie(player& self);
// Death without rescue: the pop-up, the thrown gun, the star loss and the photo.
void player_to_die(player& self, std::optional<double> kind = {});
// The death stage of the Step: true while dying or dead (the Step ends there).
bool stage_death(player& self);

}  // namespace game
