#pragma once
// The boss frame, the opponent's user event 2: the enemy's frames call it, bosses/ fills it.

namespace game {

struct enemy;

// One fighting frame of everything beyond a plain soldier; on a dying opponent it only
// forgets the hero's shot of this frame.
void boss_frame(enemy& e);

}  // namespace game
