#pragma once
// The hazards of the last lords: the thunder dragon's bouncing lightning chain (kind 240),
// ground bolts (241) and yellow mark (243); the costume succubus's tentacles (34) and hearts
// (35); the chaos demon's black geysers (28) and the element balls of its entrance. The
// creators below are what the lords' skills call; each kind then runs its own phases.
#include "skills/boss_kinds.h"

namespace game {

struct ef_circle;
struct enemy;
struct o_bu;

// ---- the thunder dragon -----------------------------------------------------------------------

// The invisible chain a thunder ball leaves where it crosses the box x 30-690, y 0-1100:
// `direction` already bounced at that edge, `strikes` left, `interval` steps between strikes.
// The first strike comes at once.
ef_circle* c_thunder_chain(double x, double y, double direction, double strikes, double interval);
// A ground bolt on the floor at x (y 1005) that strikes after `windup` steps.
ef_circle* c_ground_bolt(double x, double windup);
// The storm's row: four bolts walking in from one side, each 10 steps after the last.
void ground_bolt_row(bool from_left);
// One bolt under the hero (60 steps); none without a hero.
ef_circle* ground_bolt_under_hero();
// A yellow mark at (x, y) (the lord's centre, 60 below) that homes on the hero for 120 steps;
// at its end the lord fires one bullet of pattern 243 from it.
ef_circle* c_yellow_mark(double x, double y);

// ---- the costume succubus ---------------------------------------------------------------------

// A tentacle rooted at floor x (y 1020), hidden for `hidden` steps, then shooting up.
ef_circle* c_tentacle(double x, double xscale, double yscale, double hidden);
// The tentacle skill: eleven tentacles along the floor, then those within 70 px of a random
// safe x (150-570) are taken away. Answers the safe x.
double tentacle_row(double d);

enum class HeartKind { yellow, red, blue };
// A heart at (x, y) flying along `direction` at `speed` px a step (slowing to 1).
ef_circle* c_heart(double x, double y, HeartKind kind, double direction, double speed);
// The darkness skill's hearts: 6 - floor(d / 2) yellow ones from (x, y).
void darkness_hearts(double x, double y, double d);
// The darkness skill's end: every yellow heart fades.
void darkness_hearts_end();
// A life lost: every heart fades, then 3 + d - lives red and 1 + d - lives blue ones from (x, y).
void life_lost_hearts(double x, double y, double d, double lives_left);

// ---- the chaos demon --------------------------------------------------------------------------

// A black geyser at (x, y) erupting after `windup` steps, in `colour`.
ef_circle* c_black_geyser(double x, double y, double windup, int colour);
// The geyser skill: two at the stage edges and d more spread between them, pink-violet.
void geyser_skill(double d);
// The geyser skill's event form: five blue ones along the floor.
void geyser_event(double d);
// The entrance's four element balls circling in on the middle of the screen from (x, y), each
// tied to the one made before it (the first to the last). The caller checks that the element
// event happened in the run.
void entrance_element_balls(double x, double y);

}  // namespace game
