#include "player/pending.h"

namespace game::pending {

void quest_ck(double, double) {}
void overlay_view_ok() {}
void s_get_item(double) {}

}  // namespace game::pending
