#pragma once
// The theatre's hero page: browsing, choosing and unlocking heroes, and raising talents.
namespace game {

struct sys_level;

// Loads the shown hero (`hero_id`) into the theatre: pictures, description, the four
// talents of the set on show (levels, next prices, element caps), the lock and the hero
// treasure, which it grants once the four talents on show are all full.
void rest_hero_spr(sys_level& lv);
// Buttons 18-30.
void hero_button(sys_level& lv, int button);
// Answer 1 to the unlock question.
void hero_unlock(sys_level& lv);
// The element a temple talent slot belongs to: "地", "火", "风", "水".
const char* talent_element_name(int slot);

}  // namespace game
