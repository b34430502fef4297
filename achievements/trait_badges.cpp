// Badges 1-50: one per trait boss.
#include "achievements/boss_badges.h"

namespace game::boss_badge {

Answer trait_rule(const Report&) { return kNoAnswer; }

}  // namespace game::boss_badge
