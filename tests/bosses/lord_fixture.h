// Lookups the lord tests share: the stage's bullets and circle effects of one kind.
#pragma once

#include <vector>

#include "engine/world/world.h"
#include "objects/ef_circle.h"
#include "objects/ob_bu2.h"

namespace game::testing {

inline std::vector<ob_bu2*> bullets_of(double type) {
    std::vector<ob_bu2*> out;
    eng::with<ob_bu2>([&](ob_bu2& b) {
        if (b.type == type) out.push_back(&b);
    });
    return out;
}

// A colour below 0 takes every tint.
inline std::vector<ef_circle*> of_kind(double type, int colour = -1) {
    std::vector<ef_circle*> out;
    eng::with<ef_circle>([&](ef_circle& c) {
        if (c.type == type && (colour < 0 || c.image_blend == colour)) out.push_back(&c);
    });
    return out;
}

}  // namespace game::testing
