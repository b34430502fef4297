#pragma once
// The summons' shot, the gun turrets a thrown gun leaves, and hostile orbs.
#include <optional>

namespace game {

struct o_jj;
struct o_bu;
struct ob_bu2;

// A summon's shot at the enemy with shot code `gun` (a gun id or a sub-shot code): aims,
// places the muzzle, fires the gun's own shot and applies the summon's attack rules. The
// bullet made, or nullptr (no enemy, a dying one, a skipped shot, a burst only started).
o_bu* s_o_jj_fire(o_jj& self, double gun);

// The hero lets go of `gun` with `ammunition` left; it may stay on the field as a turret
// (always with `force`).
void s_player_summon(double gun, double ammunition, double direction, double speed,
                     std::optional<double> force = {});

// Every turret on the field after a purchase of `amount` ammunition.
void jj_turrets_refill(double amount);

namespace jj {

// Gun turrets (type 2).
void turret_push(o_jj& j);
void turret_fire(o_jj& j);
void turret_hit(o_jj& j, ob_bu2& b);
void turret_draw(o_jj& j);
void turret_end(o_jj& j);
// The burst counter's shots of a shooter (turrets and the doll), after its own step.
void burst(o_jj& j);

// Hostile orbs (type 1).
void hostile_fire(o_jj& j);
void hostile_shot_down(o_jj& j, o_bu& b);
// A hostile orb made by an enemy's rule at (x, y).
o_jj* c_jj_hostile(double x, double y, double dir, double spp, double ptime, double sp_flag = 0);

// The summon's picture at its x scale, angle, colour and alpha.
void plain_draw(o_jj& j);

}  // namespace jj
}  // namespace game
