/*
 * Takes the quest progress call and drops both arguments without effect.
 */
#include "player/pending.h"

namespace game::pending {

void quest_ck(double, double) {}

}  // namespace game::pending
