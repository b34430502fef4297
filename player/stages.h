#pragma once
// The stages of the hero's Step and End Step, in the files that hold their rules. Only the
// hero's own events call these.

namespace game {

struct player;

// ---- Step ----
// Entrance walk; true while it runs (the Step ends there).
bool stage_entrance_walk(player& self);
// The walk to the next stair.
void stage_stair_walk(player& self);
// Freeze chip, then the input stage with the reload and the trigger. False when a
// tutorial lock dropped a press: the rest of the Step is skipped.
bool stage_input(player& self);
// The lock-on point of outfit set 20.
void stage_lock_on(player& self);
// In the duel: the outfits that work every step (shield orbs, guards, turrets, angel, devil,
// runes).
void stage_outfit_effects(player& self);
// Evolved gun 46's free ammunition.
void stage_evo46(player& self);
// Level sparkles, status marks and their timers (seal, death marks, element skills),
// evolved gun 13's growth; every living step.
void stage_upkeep_marks(player& self);
// In the duel: the treasures that act every step (heal, charge, regeneration, anger,
// treasure 30's charge, treasure 34's snowflakes).
void stage_upkeep_treasures(player& self);
// In the duel: the awakenings' clocks, volleys and timed orbs.
void stage_upkeep_awakenings(player& self);
// Rebuilds the afterimage queue when it is gone (as after a snapshot reload).
void stage_shadow_queue(player& self);

// ---- End Step ----
void stage_gravity(player& self);
void stage_sweep(player& self);
void stage_lord_walk(player& self);
void stage_camera(player& self);
// The rest of a burst, the charge of gun 37 and the minigun stream, while alarm 3 runs.
void stage_burst(player& self);

// Aim of the sweep at the present phase (also used by the blind shot).
double sweep_angle(const player& self);
// Direction from the hero's centre to the living opponent's feet; 0 without one.
double tilt_target(const player& self);

}  // namespace game
