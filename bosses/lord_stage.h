#pragma once
// The shared stage of every lord: its scripted entrance while it arrives (pp 0), ending in
// the fight (user event 5), and its scripted death after enemy_die, ending with pp 2. Both
// are timelines on the lord's clock `ntime`; they count plain frames, so slow motion does
// not slow them.
#include "bosses/lord.h"
#include "enemies/lord_events.h"

namespace game {

struct enemy;

// The scenes of each stage, named by its lords' scripts.
namespace scenes {
extern const LordScenes gunner, blue_flame, dark_flame;   // the first map's gunner and flame spirits
extern const LordScenes sea_beast, bright_sea_beast;
extern const LordScenes plant, dark_plant;
extern const LordScenes snow, fire, aliens, goblin, king;
extern const LordScenes serpent, dragon, succubus, tutorial, chaos;
}  // namespace scenes

// Penner's easings from a to b at progress p (0..1): elastic with period 0.3 (in, out) and
// 0.45 (in-out), back with overshoot 1.70158.
double ease_elastic_in(double a, double b, double p);
double ease_elastic_out(double a, double b, double p);
double ease_elastic_in_out(double a, double b, double p);
double ease_back_in(double a, double b, double p);

}  // namespace game
