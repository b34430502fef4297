#pragma once
// The boss line of the map ahead.

namespace game {

struct system;

// Fills bossline for the coming map's tier 0-4 from the enemy seed and the floor count, so the
// same seed at the same floor gives the same line; then the stream is reseeded from the clock.
void set_map_boss_id(system& s, double tier);

}  // namespace game
