#include "equipment/network_shop.h"

#include "core/ui_basic.h"
#include "engine/world/world.h"

namespace game {

void ui_cc::step() {
    if (++steps >= 1) eng::instance_destroy(*this);
}

void ui_cc::destroy() { ui_isopen_off(*this); }

}  // namespace game
