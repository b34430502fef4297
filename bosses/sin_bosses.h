#pragma once
// The seven devils' own fight: their frame skills, their answers to being hit, the damage
// cap that loosens as the fight goes on, and what each does when it comes back from a
// samsara revival.
//
// Per devil, what its counters hold:
//   lust     boss_skill_time[0] open window, [1] spiral after a revival; boss_skill_v[0]
//            spiral angle, [1] heart spacing clock, [2] 1 while shut (its burst has played)
//   gluttony boss_skill_v[1] meals
//   sloth    boss_skill_time[0] next rune, [1] death clock, [2] next sleep cloud;
//            boss_skill_v[1] 1 clock running, 2 its kill spent, [2] rune level,
//            [3] the wanted rune, [4] ring count
//   wrath    boss_skill_time[0] bonus clock; boss_skill_v[0] attack bonus, [1] extra
//            bullets, [2] revivals
//   envy     boss_skill_time[0] shelter tick; boss_skill_v[0] shelter after a revival
//   all      boss_skill_time[5] the one-second timer of the cap's growth

namespace game {

struct enemy;

// The reaction of devil id 51-57: the frame skills of 51, 54, 55 and 56, the hurt answers of
// 52 and 53; 57 has none here.
void sin_boss_skill(enemy& self, double id);
// A devil's own act after a samsara revival, its cap first divided by 10 x difficulty.
void sin_revive(enemy& self);

}  // namespace game
