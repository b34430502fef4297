#pragma once
// The per-kind flight rules of enemy bullets, used by the bullet's own step.

namespace game {

struct ob_bu2;

// One step of a gun look-alike kind's rule; true when the rule stops the step (no bounce, homing,
// motion or scroll after it). Kinds without a rule return false and fly straight.
bool ob_bu2_kind_step(ob_bu2& b, double g);
// The flight rules of the scene fireball and the devils' kinds (198, 712-773), filled by
// bosses/ob_bu2_devil_kinds.cpp.
bool ob_bu2_devil_kind_step(ob_bu2& b, double g);
// The bullet's drawn width: its picture's width times its scale.
double drawn_width(const ob_bu2& b);

}  // namespace game
