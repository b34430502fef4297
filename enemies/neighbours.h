#pragma once
// Neighbours the opponent calls whose owners are still building them. Each line is a temporary
// bridge in its own namespace, so it never clashes with the real service; when the owner's
// header lands, the call site switches to it and the line goes.
#include <string_view>

#include "engine/world/world.h"

namespace game {
struct enemy;
}  // namespace game

namespace game::enemy_standin {

// ---- instances of other subsystems, by object name -------------------------------------------
// Found by name, so the owners' real types answer as soon as they land.
template <class F>
void each_named(std::string_view name, F&& fn) {
    eng::with<eng::Instance>([&](eng::Instance& i) {
        if (i.object_name() == name) fn(i);
    });
}

}  // namespace game::enemy_standin
