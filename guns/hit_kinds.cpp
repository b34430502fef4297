#include "guns/hit_kinds.h"

#include "effects/ef_num.h"
#include "core/sound.h"
#include "guns/o_bu.h"

namespace game {

// stand-in: the bullet kinds, evolved markers, kill rewards and special hit effects arrive
// with the rest of the hit resolution. A sticky bomb already never hurts on touch; every
// hit plays the plain or the dull hit sound.

bool hit_touch_kind(o_bu& b, enemy&) { return b.type == 24; }
void hit_head_kind(o_bu&, enemy&, bool) {}
void hit_body_kind(o_bu&, enemy&) {}
void hit_every_kind(o_bu&, enemy&, bool) {}
void hit_kill_rewards(o_bu&, enemy&, int) {}

void s_res_hit(o_bu& b, ef_num*) { snd_play(b.res_flag == -1 ? 1 : 0, 2); }

}  // namespace game
