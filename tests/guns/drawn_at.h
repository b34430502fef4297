#pragma once
// Whether the last frame drew a thing where it stands: its own sprite at its place, turned and
// tinted as it is; a line shot as its line ending at its head.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gfx/renderer.h"
#include "engine/world/instance.h"
#include "objects/o_bu.h"

namespace game::testing {

inline bool drawn_as_itself(const std::vector<eng::DrawCall>& calls, const eng::Instance& i) {
    const auto near = [](double a, double b) { return std::fabs(a - b) < 0.01; };
    return std::any_of(calls.begin(), calls.end(), [&](const eng::DrawCall& c) {
        // The body in its own blend, not the dark shadow some trail.
        return c.alpha >= 0.1 && c.kind == eng::DrawKind::sprite && c.sprite == static_cast<int>(i.sprite_index) &&
               near(c.x, i.x) && near(c.y, i.y) && near(c.rotation, i.image_angle) &&
               c.colour == static_cast<int>(i.image_blend);
    });
}

inline bool bullet_drawn(const std::vector<eng::DrawCall>& calls, const o_bu& b) {
    if (!(b.lineshot.num(0) > 0)) return drawn_as_itself(calls, b);
    const auto near = [](double a, double b) { return std::fabs(a - b) < 0.01; };
    return std::any_of(calls.begin(), calls.end(), [&](const eng::DrawCall& c) {
        return c.alpha >= 0.1 && c.kind == eng::DrawKind::line && near(c.x2, b.x) && near(c.y2, b.y) &&
               near(c.x, b.lineshot.num(1)) && near(c.y, b.lineshot.num(2));
    });
}

}  // namespace game::testing
