#pragma once
// The blue flame lord's orbs on the stage: the feeders (kind 12) that drift into its sun and
// make it grow, and the homing marks (kind 15) that follow the hero and burst into a ring of
// fireballs.

namespace game {

struct ef_circle;
struct o_bu;

namespace skill {

// One step of a kind-12 or kind-15 orb that still runs its own rules; false for any other
// kind and for an orb that fades (its lord or hero is gone, or it was shot).
bool flame_orb_step(ef_circle& c);
// A player bullet touching a feeder pops it and is taken (a line shot goes on).
void flame_orb_shot(ef_circle& c, o_bu& b);

}  // namespace skill
}  // namespace game
