#pragma once
// What the lords answer in the rules of the hero's bullets and of the enemy bullets: the
// costume lord's chaos throw, the earth temple lord's counter, the weak points and the
// light window that sends a hunter back. The bullets' files in guns/ call these; bosses/
// fills them.
namespace game {

struct enemy;
struct o_bu;

// Lord 69 answers a screen-clearing finish with its chaos throw: 1 while it is on the floor
// (the caller then makes no final bomb), else 0.
double succubus_chaos();
// The chaos throw's picture: a random gun flashes at the top edge, turned toward (x, y).
void chaos_gun(double toward_x, double toward_y);
// The counter rule, run by the hit resolution for every hero bullet that hurts the lord:
// it winds the counter clock down and, once spent, swings at the hero.
void lord_66_counter(enemy& self);
// Tests the hero's bullet against every weak point; true when one took the hit.
bool weak_points_hit(o_bu& bullet);
// Whether a hunter at (x, y) is inside a window wide enough to send it back.
bool envelop_turns_back(double x, double y);

}  // namespace game
