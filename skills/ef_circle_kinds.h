#pragma once
// The skill object's kinds that have rules of their own: each kind's step and its answer to
// what touches it. The object calls these; the shared fade, scroll and filters stay in
// ef_circle.cpp.
namespace game {

struct ef_circle;
struct o_bu;
struct ob_bu2;
struct o_jj;

namespace skill {

enum class KindStep {
    fade,   // go on to the shared fade and the world scroll
    done,   // the kind moved itself (or is gone) this step
};

KindStep kind_step(ef_circle& c);
// A player bullet touching a kind that reacts before the filter (any bullet).
void kind_shot_any(ef_circle& c, o_bu& b);
// A player bullet that got past the filter.
void kind_shot(ef_circle& c, o_bu& b);
// An enemy bullet the ring may take.
void kind_enemy_bullet(ef_circle& c, ob_bu2& b);
// A summon touching the element ring.
void kind_summon(ef_circle& c, o_jj& j);

// Keeps a drifting kind on the stage (x 100-620, y 200-1000): one that leaves turns back
// towards the middle with a little scatter, and one still out 40 steps later is put in the
// middle. True on the step it turns back.
bool keep_on_stage(ef_circle& c);

}  // namespace skill
}  // namespace game
