#include "companions/ui_elf.h"

#include "engine/world/world.h"

namespace game {

void ui_elf::step() { eng::instance_destroy(*this); }

}  // namespace game
