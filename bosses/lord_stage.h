#pragma once
// The shared stage of every lord: its scripted entrance while it arrives (pp 0), ending in
// the fight (user event 5), and its scripted death after enemy_die, ending with pp 2. Both
// are timelines on the lord's clock `ntime`; they count plain frames, so slow motion does
// not slow them.

namespace game {

struct enemy;

// One frame of the lord's entrance; the caller runs it only while the lord arrives.
void lord_entrance(enemy& self);
// One frame of the lord's death; false for a lord that flies off like everyone else (70).
bool lord_death(enemy& self);

// Penner's easings from a to b at progress p (0..1): elastic with period 0.3 (in, out) and
// 0.45 (in-out), back with overshoot 1.70158.
double ease_elastic_in(double a, double b, double p);
double ease_elastic_out(double a, double b, double p);
double ease_elastic_in_out(double a, double b, double p);
double ease_back_in(double a, double b, double p);

}  // namespace game
