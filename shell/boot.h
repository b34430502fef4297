#pragma once
#include "engine/world/world.h"

namespace game {

// Registers the game's rooms (and what it sets up before the first one); the caller then
// enters the first room with World::start().
void boot(eng::World& w);

}  // namespace game
