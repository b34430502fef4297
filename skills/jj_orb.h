#pragma once
// The hero's orbs beyond their summon hooks: the element colours, the element ring's
// stamp on an orb, and the king orb that hero 6's skill arms and feeds.

namespace game {

struct o_jj;
struct ef_circle;

// Colour of an orb element: 0 green, 1 gold, 2 blue, 3 red; white for anything else.
int get_yuansu_color(double element);

// What the element ring does to an orb it sweeps over (the ring's `yuansu_type` element).
void yuansu_ring_touch(ef_circle& ring, o_jj& orb);
// Makes `king` the king orb and pulls every other orb and hostile orb into it.
void make_king_orb(o_jj& king);
// Hero 6's skill on the orbs: arms the king's release of `element` when `arm`, then pulls
// every other orb and hostile orb into the king. Nothing without a king.
void king_arm_and_pull(double element, bool arm);
// The king orb alive, or none.
o_jj* king_orb();

}  // namespace game
