#pragma once
// What a landed hit adds because of the bullet's kind, marks and evolved markers, and what a
// kill by a player bullet pays. The hit resolver calls these at their places in its order.

namespace eng {
class Instance;
}

namespace game {

struct o_bu;
struct enemy;
struct ef_num;

// On touch, before damage: sticky bombs and detonators. True when the touch counts as blocked.
bool hit_touch_kind(o_bu& b, enemy& e);
// The devil bullet's reward on a head hit, before its damage.
void hit_devil_reward(enemy& e);
// After the head damage: the air splitter's cut first, then the other head effects of the
// bullet's kind; the hit's blood flies between the two.
void hit_air_split(o_bu& b, enemy& e);
void hit_head_kind(o_bu& b, enemy& e);
// Body effects of the bullet's kind.
void hit_body_kind(o_bu& b, enemy& e);
// Effects of every landed hit, ending with the cluster bomblets.
void hit_every_kind(o_bu& b, enemy& e, bool head);
// Rewards of a kill: part 1 head, 0 body.
void hit_kill_rewards(o_bu& b, enemy& e, int part);
// After the opponent: enemy bullets the bullet erases or swallows, runes, sloth runes and
// lord tokens, in that order; a bullet used up at one takes part in none after it.
void cut_stages(o_bu& b);
// In the opponent's scope: colours the damage number by the element match and plays the
// ordinary hit sound or the bullet's special hit effect.
void s_res_hit(eng::Instance& self, o_bu& bullet, ef_num* number);
// The spark and sound of a hit code: the spark at `bullet`, particle bursts at `at`. A code
// without an effect does nothing, not even a sound.
void hit_sp_do(eng::Instance& at, double code, o_bu* bullet = nullptr);

}  // namespace game
