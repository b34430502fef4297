#pragma once
// The earth temple's lord (66), a goblin with a great blade: it throws the blade and follows
// it, leaps at the hero, sends crescent slashes, storms with a fan of swords and answers the
// hero's hits with a counter-swing.
namespace game {

struct enemy;
struct LordScript;

const LordScript& lord_script_66();
// A swing of the blade toward `p` degrees: the drawing sweeps it through about 200 degrees.
void lord_66_swing(enemy& self, double p);
// The counter rule, run for every hero bullet whose hit lands on the lord: it winds the
// counter clock down and, once spent, swings at the hero.
void lord_66_counter(enemy& self);

}  // namespace game
