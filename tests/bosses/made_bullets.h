#pragma once
// The enemy bullets made since the last look, oldest first: what a lord's skill really put
// into the world. Instance ids only grow, so a bullet made since is one with a higher id.
#include <algorithm>
#include <vector>

#include "engine/world/world.h"
#include "objects/ob_bu2.h"

namespace game::testing {

class MadeBullets {
public:
    MadeBullets() { take(); }
    std::vector<ob_bu2*> take() {
        std::vector<ob_bu2*> out;
        eng::with<ob_bu2>([&](ob_bu2& b) {
            if (b.id() > seen_) out.push_back(&b);
        });
        for (const ob_bu2* b : out) seen_ = std::max(seen_, b->id());
        return out;
    }

private:
    double seen_ = 0;
};

}  // namespace game::testing
