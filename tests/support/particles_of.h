#pragma once
// The live particles of one kind in one particle system, as the next draw would show them.
#include <vector>

#include "engine/gfx/particles.h"

namespace game {

inline std::vector<eng::PartView> particles_of(int system, int type) {
    std::vector<eng::PartView> v;
    for (const eng::PartView& m : eng::part_particles_view(system))
        if (m.type == type) v.push_back(m);
    return v;
}

}  // namespace game
