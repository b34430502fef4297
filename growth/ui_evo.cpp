#include "growth/ui_evo.h"

#include "engine/world/world.h"

namespace game {

void ui_evo::step() { eng::instance_destroy(*this); }

}  // namespace game
