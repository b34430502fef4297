// Badges 51-80: the lords and the seven sins.
#include "achievements/boss_badges.h"

namespace game::boss_badge {

Answer lord_rule(const Report&) { return kNoAnswer; }
Answer sin_rule(const Report&) { return kNoAnswer; }

}  // namespace game::boss_badge
