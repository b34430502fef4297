#include "achievements/ui_medal_view.h"

#include "engine/world/world.h"

namespace game {

void ui_medal_view::step() { eng::instance_destroy(*this); }

}  // namespace game
