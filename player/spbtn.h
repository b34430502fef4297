#pragma once
// The run's two HUD keys for screens that cover the duel: the shops, the event wheel and the
// evolution screen offer each press to them, so guns swap and skills cast while they are open.

namespace game {

// Tests the room point (x, y) against key `which` (0 gun change, 1 hero skill), placed and
// sized as the control settings say; on a hit swaps the carried guns or casts the skill (with
// the refusal look when it cannot) and answers 1, else 0.
double check_spbtn_press(double x, double y, double which);
// True while such a screen is open and takes the keys itself; the duel's own input then
// leaves them alone.
bool hud_keys_routed();

}  // namespace game
