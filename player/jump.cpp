#include "player/jump.h"

#include "player/player.h"

namespace game {

void playerJump(player&) {
    // stand-in: jumping, dodging and bullet time arrive with the jump rules; a tap on the
    // jump half does nothing yet.
}

void jumpover(player&) {
    // stand-in: see above; landing has no after-effects yet.
}

}  // namespace game
