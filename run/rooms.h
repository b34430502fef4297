#pragma once
// The run room and the hub room with their creation code.
#include "engine/world/world.h"

namespace game {

inline constexpr int kRunRoom = 2;   // ui_room: the run controller's room
inline constexpr int kHubRoom = 3;   // game_room: the hub

void add_run_rooms(eng::World& w);

}  // namespace game
