#pragma once
// The lord hazards of the sea, the thorn hills and the fire temple: the sea beast's sweeping hand (kind 19) and
// ink puddles (kind 20), the thorn maiden's trap buds (16, 40), stalks that loose hostile orbs
// (17, 41) and thorn rows (18, 42). Each kind runs its own phases; the creators below are what
// the lords' skills (and the map-2 arrival buff, and the ink blobs as they land) call.
#include "skills/boss_kinds.h"

namespace game {

struct ef_circle;
struct enemy;
struct o_bu;

// ---- the sea beast ------------------------------------------------------------------------

// A hand entering from x at floor height, mirrored toward the centre, y scale `s`; reach 430 x s.
// `bright`: the hidden form's hand, which looses a fan of bubbles early in its sweep.
ef_circle* c_sea_hand(double x, double s, bool bright);
// The puddle an ink blob of scale `blob_scale` leaves where it lands; `ptime` its starting age
// (it fades once past 1200).
ef_circle* c_ink_puddle(double x, double blob_scale, double ptime, double depth = -29);

// ---- the thorn hills ----------------------------------------------------------------------

// A trap bud of kind 16 or 40 on the floor at x; `look` 0-2 picks one of three buds.
ef_circle* c_trap_bud(double x, double kind, double look);
// A stalk of kind 17 or 41 rooted at (x, y) for `ptime` steps; `orbs` per volley (0 unarmed).
ef_circle* c_stalk(double x, double y, double kind, double ptime, double orbs = 0);
// A thorn of kind 18 or 42 at floor x striking after `ptime`; `side` 1 or -1; `height` 0-1.
ef_circle* c_thorn(double x, double kind, double ptime, double side, double height);

// The thorn maiden's skills put these on the stage (lord 62, then its hidden form 82):
void plant_buds_62(double d);                 // d buds at random x on the floor
void plant_buds_82(double d);                 // d + 1 buds spread evenly
void grow_stalks_62(double d);                // one stalk, or one per side above difficulty 2
void arm_stalks_62(double d);                 // every upright stalk starts its volleys
void grow_stalks_82();                        // two stalks already armed
void thorn_row_62(bool from_left, double d);  // 5 + d thorns walking in from one side
void thorn_close_62(double d);                // d thorns from both sides at once
void thorn_walls_82();                        // five from each side
void thorn_wave_82(bool from_left, double d, enemy* lord);   // twelve, with falling bullets
// The map-2 arrival buff: a stalk beside the arriving enemy (and one more at the top level).
void arrival_stalk(const enemy& e, double toward_centre);

// ---- the soul king -------------------------------------------------------------------------

// A closing ring (kind 31) at its point (x, y) with the cage radius its bullets circle at.
ef_circle* c_closing_ring(double x, double y, double radius);
// An orb (kind 32) carrying treasure id `treasure` (-1: a heart) toward the goal.
ef_circle* c_seal_orb(double x, double y, double treasure, double goal_x, double goal_y);
// A flying gun (kind 33) that shows after `delay` steps and fires `aim_time` steps after aiming.
ef_circle* c_flying_gun(double x, double y, double delay, double aim_time);

}  // namespace game
