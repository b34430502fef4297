#pragma once
// The run room with its creation code (the hub room is the hub's own); the numbers are in
// core/rooms.h.
#include "core/rooms.h"
#include "engine/world/world.h"

namespace game {

void add_run_rooms(eng::World& w);

}  // namespace game
