#include "bosses/floors.h"

#include "core/global.h"
#include "effects/scenery.h"
#include "player/player.h"

namespace game {

void change_enemy(player& self) {
    if (self.pp > 1) return;
    // stand-in: the mode's floor rules (lord arming, the arena) and the coin release arrive
    // with the floor progression; every floor is an ordinary one for now.
    next_bg();
    self.mode = self.mode == 3 ? 2 : 3;
    self.atime = 0;
    self.gy2 = global.gy;
    self.pp = 2;
}

void boss_start(player& self) {
    self.boss_time = 1;
    self.boss_save_x = self.x < 360 ? 0 : 1;
    // stand-in: the app controller's lord flag and the run's HP reference arrive with the
    // lord stage.
}

void big_boss_start(eng::Instance&) {
    // stand-in: the lords arrive with the bosses; the opponent stays an ordinary one.
}

}  // namespace game
