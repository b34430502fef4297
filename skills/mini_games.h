#pragma once
// The two games of skill played in slowed time: the timing game (kind 104), a dial whose
// marker swings through its centre while each tap deals a share of the opponent's HP, and the
// soul hunt of the evolved gun 40 (kind 202), blue souls to shoot and red decoys to spare.
namespace game {

struct ef_circle;
struct o_bu;

// Starts the timing game with a damage share of `share` per cent of the opponent's max HP:
// the fight all but stops and the dial opens in the middle of the screen. Refused (nullptr)
// without an opponent or while a game runs.
ef_circle* start_timing_game(double share);

namespace skill {
// One step of the timing game or a soul; false for any other kind.
bool mini_game_step(ef_circle& c);
// A player bullet touching a soul; false for any other kind.
bool soul_shot(ef_circle& c, o_bu& b);
}  // namespace skill

}  // namespace game
