#include "achievements/medal.h"

#include <cmath>

#include "engine/world/world.h"
#include "run/system.h"

namespace game {

double get_cab(double tag) {
    const system* s = eng::first<system>();
    if (!s || !(tag >= 0) || tag >= 100) return 0;
    return s->cab.num(static_cast<std::size_t>(std::floor(tag)));
}

}  // namespace game
