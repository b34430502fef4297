#pragma once
// The shared stage of every lord: its scripted entrance while it arrives (pp 0), ending in
// the fight (user event 5), and its scripted death after enemy_die, ending with pp 2. Both
// are timelines on the lord's clock `ntime`; they count plain frames, so slow motion does
// not slow them.
#include "enemies/lord_events.h"

namespace game {

struct enemy;


// Penner's easings from a to b at progress p (0..1): elastic with period 0.3 (in, out) and
// 0.45 (in-out), back with overshoot 1.70158.
double ease_elastic_in(double a, double b, double p);
double ease_elastic_out(double a, double b, double p);
double ease_elastic_in_out(double a, double b, double p);
double ease_back_in(double a, double b, double p);

}  // namespace game
