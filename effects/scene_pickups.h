#pragma once
// The map's scenery pickups that may come with an arriving opponent: a flower pot, a snow
// flower, a falling fireball, a flying saucer, an element orb over the altar, a floating rock.

namespace game {

struct enemy;

// Rolls the map's pickup for the opponent that has just arrived (the chance raised by the
// medal affix 64); with force_big the rare kind comes.
void scene_pickups(enemy& e, bool force_big = false);

}  // namespace game
