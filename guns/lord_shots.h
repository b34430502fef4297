#pragma once
// What the lords answer in the rules of the hero's bullets and of the enemy bullets: the
// costume lord's chaos throw, what a lord does as the hero's bullets touch and hit it and as
// a final bomb blasts it, the weak points and the light window that sends a hunter back. The
// bullets' files in guns/ call these; bosses/ fills them.
namespace game {

struct enemy;
struct o_bu;

// Lord 69 answers a screen-clearing finish with its chaos throw: 1 while it is on the floor
// (the caller then makes no final bomb), else 0.
double succubus_chaos();
// The chaos throw's picture: a random gun flashes at the top edge, turned toward (x, y).
void chaos_gun(double toward_x, double toward_y);
// The lord's answer as a hero bullet still in play touches it, before the hit lands: true
// when the lord blocks the bullet. False for an opponent that is no lord.
bool lord_touched(enemy& self, o_bu& bullet);
// The lord's answer once a hero bullet's hit has landed on it.
void lord_hit(enemy& self);
// A final bomb's blast on a lord of its own rule: true when the lord took it its own way (the
// caller's shared rule then does nothing). `cri` is the bomb's critical mark.
bool lord_bombed(enemy& self, double cri);
// Whether the lord turns the hero's finisher aside (it then makes no bomb).
bool lord_turns_finishers_aside(const enemy& self);
// Tests the hero's bullet against every weak point; true when one took the hit.
bool weak_points_hit(o_bu& bullet);
// Whether a hunter at (x, y) is inside a window wide enough to send it back.
bool envelop_turns_back(double x, double y);

}  // namespace game
