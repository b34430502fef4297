#pragma once
// The drifting ambience of each map: one burst of particles per call, and the wait before the
// next, so both density and rhythm belong to the map.

namespace game {

struct system;

// One burst for the current map; returns the countdown (steps) to the next call.
double s_scenePart(const system& s);

}  // namespace game
