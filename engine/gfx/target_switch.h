#pragma once
// What both window renderers do as a draw asks for another target: a surface that is gone (or
// never was) means the screen, and the batch drawn so far goes to the old target before the
// new one is bound.
#include "engine/gfx/renderer.h"

namespace eng {

// `m` holds the surfaces by id, the current target, flush() and bind_target(id).
template <class Impl>
void switch_target(Impl& m, int target) {
    if (target != kScreen && !m.surfaces.count(target)) target = kScreen;
    if (target == m.target) return;
    m.flush();
    m.target = target;
    m.bind_target(target);
}

}  // namespace eng
