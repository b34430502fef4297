#include "player/player.h"

namespace game {

void player::create() {}
void player::step() {}
void player::step_end() {}
void player::draw() {}
void player::destroy() {}
void player::alarm(int n) { (void)n; }

}  // namespace game
