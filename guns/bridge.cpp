/*
 * Reads and writes run controller fields by name; without a controller, reads give 0 and writes
 * are dropped.
 */
#include "guns/bridge.h"

#include <cmath>

#include "engine/world/world.h"
#include "run/system.h"

namespace game::gun_bridge {

double sys_num(std::string_view name) {
    system* s = eng::first<system>();
    return s ? s->get_field(name).num() : 0;
}

void sys_set(std::string_view name, double v) {
    if (system* s = eng::first<system>()) s->set_field(name, v);
}

}  // namespace game::gun_bridge
