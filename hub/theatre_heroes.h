#pragma once
// The theatre's hero page: browsing, choosing and unlocking heroes, and raising talents.
namespace game {

struct sys_level;

// The scale the talent panel draws a hero's description at; lines break to 600 pixels of it.
inline constexpr double kHeroDetailScale = 0.8;

// Loads the shown hero (`hero_id`) into the theatre: pictures, description, the four
// talents of the set on show (levels, next prices, element caps), the lock and the hero
// treasure, which it grants once the four talents on show are all full.
void rest_hero_spr(sys_level& lv);
// Buttons 18-30.
void hero_button(sys_level& lv, int button);
// Answer 1 to the unlock question.
void hero_unlock(sys_level& lv);
// Draws the hero part of the page every frame: portrait, lock, selection ring, pet, buttons
// 18-21 and the sign wheels, which it also turns.
void draw_hero(sys_level& lv);
// The sign wheels' turn: back ease-out from `from` to `to` at progress t (0-1, clamped).
double hero_wheel_ease(double from, double to, double t);
// The element a temple talent slot belongs to: "地", "火", "风", "水".
const char* talent_element_name(int slot);

}  // namespace game
