#pragma once
// Jumps, dodges and bullet time.
#include <optional>

namespace game {

struct player;

// World speed while bullet time runs, and its default length in steps.
inline constexpr double kBulletTimeSpeed = 0.3;
inline constexpr double kBulletTimeLength = 240;
// Radius around the hero's centre in which a walking hero notices a bullet.
inline constexpr double kWalkAlertRadius = 110;
// Steps a dodge lasts in the duel.
inline constexpr double kDodgeLength = 15;

// A tap on the jump half.
void playerJump(player& self);
// The landing hook.
void jumpover(player& self);
// Radius around the hero's centre within which an enemy bullet triggers bullet time.
double s_supertime_len(const player& self);
// Lays out the soul targets of evolved gun 40 (blue targets and red decoys) while it is in hand.
void c_soul();
// The bullet-time test of a jump.
void s_in_supertime(player& self);
// Starts bullet time (default length 240 steps) unless it already runs.
void s_do_supertime(player& self, std::optional<double> length = {});
// Starts a dodge.
void s_player_avoid(player& self);

// ---- stages of the hero's Step ----
// Slow motion of the stair walk, first thing of each walk step.
void stage_walk_slowmo(player& self);
// The bullet-time and dodge countdowns; plain steps, not scaled by the game speed.
void stage_time_countdowns(player& self);

}  // namespace game
