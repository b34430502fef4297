#pragma once
// The in-run HUD that the run controller draws over the scene every frame: tilt layers, the
// opponent panel, the buff row, the corner keys, the skill key, the gun-switch key, the top
// bar, the HP heart and the banners.
#include <string>

namespace game {

struct system;

// The controller's whole Draw, in its fixed order.
void hud_draw(system& s);

// Pushes the three tilt layers against a change of tilt and lets them spring back.
void hud_tilt(system& s);
// Opens or closes the opponent panel by one frame (its level atime3) and, once closed,
// puts pp back to 0.
void hud_panel_open_step(system& s);
// The opponent panel at its current level.
void hud_draw_panel(system& s);
// The row of awakening buff icons; nothing without a hero.
void draw_buff_icon(system& s);
// Auto-skip, summon-stop and the pause key.
void hud_draw_corner(system& s);
// The skill key with the current hero's gauge; runs the timers of heroes 6, 9 and 12.
void hud_draw_skill(system& s);
// The gun-switch key, music banner, notices and map banner (hidden by the pause menu).
void hud_draw_gun_and_banners(system& s);
// Top bar, HP and the quest banner: drawn in every state but the result screen.
void hud_draw_always(system& s);

// The next-opponent preview of the tall-screen panel; the lord's id when one is given.
void hud_refresh();
void hud_refresh(double boss_id);

// Where the skill key's ring sits for the key-size factor s (stored setting + 1).
struct RingPlace {
    double x, y, scale;
};
RingPlace skill_ring(double skill_x, double skill_y, bool right, double s);

}  // namespace game
