#pragma once
// What a landed hit adds because of the bullet's kind, marks and evolved markers, and what a
// kill by a player bullet pays. The hit resolver calls these at their places in its order.

namespace game {

struct o_bu;
struct enemy;
struct ef_num;

// On touch, before damage: sticky bombs and detonators. True when the touch counts as blocked.
bool hit_touch_kind(o_bu& b, enemy& e);
// Head effects of the bullet's kind (and the devil reward, `devil` true).
void hit_head_kind(o_bu& b, enemy& e, bool devil);
// Body effects of the bullet's kind.
void hit_body_kind(o_bu& b, enemy& e);
// Effects of every landed hit, ending with the cluster bomblets.
void hit_every_kind(o_bu& b, enemy& e, bool head);
// Rewards of a kill: part 1 head, 0 body.
void hit_kill_rewards(o_bu& b, enemy& e, int part);
// Colours the damage number by the element match and plays the hit sound or special effect.
void s_res_hit(o_bu& b, ef_num* number);

}  // namespace game
