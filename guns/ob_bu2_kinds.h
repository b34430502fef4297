#pragma once
// The per-kind flight rules of enemy bullets, used by the bullet's own step.

namespace game {

struct ob_bu2;
struct ef_circle;

// One step of the bullet's kind rule; true when the rule stops the step (no bounce, homing,
// motion or scroll after it). Kinds without a rule return false and fly straight.
bool ob_bu2_kind_step(ob_bu2& b, double g);
// The flight rules of the scene fireball and the devils' kinds (198, 712-773).
bool ob_bu2_devil_kind_step(ob_bu2& b, double g);
// The lobbed ink blob: its fall, smoke and splash. The puddle it leaves when it splashes
// (the blob is gone then), else nullptr.
ef_circle* ink_blob_flight(ob_bu2& b, double g);
// The puddle an ink blob of scale `blob_scale` leaves where it lands; `ptime` its starting age
// (it fades once past 1200). The sea beast's hazards (bosses/lord_hazards_sea.cpp) fill it.
ef_circle* c_ink_puddle(double x, double blob_scale, double ptime, double depth = -29);
// The bullet's drawn width: its picture's width times its scale.
double drawn_width(const ob_bu2& b);

}  // namespace game
