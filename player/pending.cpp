#include "player/pending.h"

namespace game::pending {

void quest_ck(double, double) {}
bool boss_arena_reached(const player&) { return false; }
void overlay_view_ok() {}
void s_get_item(double) {}

}  // namespace game::pending
