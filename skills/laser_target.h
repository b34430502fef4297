#pragma once
// The spot an opponent with the laser gun fires at (kind 36 of the skill ring): its beam
// comes down there after a delay.
namespace game {

struct ef_circle;
struct enemy;

// The spot `shooter` fires its laser at after `delay` steps.
ef_circle* c_laser_target(const enemy& shooter, double x, double y, double delay);

namespace skill {
// One step of a laser target; false for any other kind.
bool laser_target_step(ef_circle& c);
}  // namespace skill

}  // namespace game
