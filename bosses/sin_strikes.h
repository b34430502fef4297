#pragma once
// Two devils strike through skill rings: gluttony's draining orb (kind 721), which carries
// the HP it bit off the hero back to the devil and heals it, and wrath's claw mark (kind 753),
// which hunts the hero and slashes across its height.

namespace game {

struct ef_circle;
struct o_bu;

// Runs the step of a kind-721 or kind-753 ring and answers true; false for any other kind.
bool sin_strike_step(ef_circle& self);
// A player bullet touching a draining orb; false for any other kind.
bool draining_orb_shot(ef_circle& self, o_bu& b);

}  // namespace game
