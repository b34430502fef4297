#pragma once
// The room numbers; the run room with its creation code (the hub room is the hub's own).
#include "engine/world/world.h"

namespace game {

inline constexpr int kRunRoom = 2;   // ui_room: the run controller's room
inline constexpr int kHubRoom = 3;   // game_room: the hub

void add_run_rooms(eng::World& w);

}  // namespace game
