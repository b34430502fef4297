#pragma once
// Which boss stands on which floor (the boss lines of the run controller), and each boss's
// element, colour, draw scale and body geometry.
namespace game {

struct system;
struct enemy;

// Enemy id of a boss slot in the line of the run's mode: normal and arcade `bossline` (0 above
// slot 100), speed `timebossline`, challenge `cbossline`; 0 in other modes, outside the line or
// without a run.
double s_get_boss_id(double slot);
// Builds `bossline` and `bossResLine` at run start (after the speed and challenge lines).
void s_get_boss_id_ini(system& s);
// Element 0-2 of a boss id.
double s_get_boss_res(double id);
// Colour of a boss id (0xBBGGRR); a fresh random hue for ids without one of their own.
double s_getBossColor(double id);
// Draw scale of an id.
double s_get_boss_size(double id);
// The calling opponent's scale, body geometry and hit box for id (0 = plain soldier), from
// its current head and body sprites. `heady` is added to, never reset.
void s_enemy_size(enemy& self, double id);
// The preview panel of the next ten bosses, in the caller's drawing space; nothing at alpha
// 0 or below. Type 0 adds the notice backdrop.
void s_draw_bossline(double y, double alpha, double ox, double oy, double type);

}  // namespace game
