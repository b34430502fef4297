#pragma once
// What the serpent of the wind temple shares with its hidden form, the thunder dragon: the head
// that drifts after the hero and wanders up and down, and the mouth it opens to spit.
namespace game {

struct enemy;
struct LordScript;

const LordScript& lord_script_68();
const LordScript& lord_script_88();
// The thunder dragon's standard shot: from one of its claws, at the hero.
void thunder_claw_shot(enemy& e);

namespace serpent {
// The mouth point, where spits and glows leave.
double mouth_x(const enemy& e);
double mouth_y(const enemy& e);
// One step of the head: the mouth eases open or shut, the height eases to its drift, the anchor
// chases the hero, the head sways about it and now and then picks a new drift height.
// `sway` is the head's sideways swing about the anchor.
void head_step(enemy& e, bool chase, double sway);
// Opens the mouth.
void open_mouth(enemy& e);
// A weak point on the head: offset (0, 60), growth 0.25, a twentieth of the lord's health.
void weak_point(enemy& e, double mp, double life, double delay);
// The wind-up: the head rises by `speed` while above `limit`.
void rise(enemy& e, double limit, double speed);
// Where the body lies as it is made: below the stage, the head above the middle; the spare
// lives are counted first (the dragon's cycle runs on them).
void placed(enemy& e);
}  // namespace serpent

}  // namespace game
