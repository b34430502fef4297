#pragma once
// What a lord or a devil adds to the opponent's own events: its scripted entrance and death,
// the life-loss phase after a spare life, and its own shot at the fire moment. The enemy's
// fight and death call these; bosses/ fills them.
namespace game {

struct enemy;

// One frame of the lord's entrance; the caller runs it only while the lord arrives.
void lord_entrance(enemy& self);
// One frame of the lord's death; false for a lord that flies off like everyone else (70).
bool lord_death(enemy& self);
// The life-loss phase, right after the opponent has taken a spare life.
void boss_die_skill(enemy& self);
// The lord's standard shot at the fire moment (not the gun lords 58 and 70, which fire their
// gun like anyone else).
void lord_shot(enemy& e);
// The devil's shot at the fire moment: its plain pattern, or its sin's own answer while raging.
void devil_shot(enemy& e);

}  // namespace game
