#pragma once
// Jumps, dodges and bullet time.

namespace game {

struct player;

// A tap on the jump half.
void playerJump(player& self);
// The landing hook.
void jumpover(player& self);

}  // namespace game
