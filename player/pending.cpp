#include "player/pending.h"

namespace game::pending {

void quest_ck(double, double) {}
void overlay_view_ok() {}

}  // namespace game::pending
