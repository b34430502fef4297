#pragma once
// The rules of the encyclopedia's scene page, apart from its screen: which lord a scene
// shows in which form, which difficulties and forms its buttons step through, and why a
// practice run may be refused.
#include <string>

namespace game {

inline constexpr int kSceneCount = 11;   // scenes 0-10

// The scene after `map` one step in `dir` (-1 or +1), wrapping 0 <-> 10.
double dic_scene_turn(double map, double dir);
// The lord scene `map` shows in form `hide_mode`; 0 for a damaged scene number.
double dic_scene_lord(double map, double hide_mode);
// Whether the scene's lord has hidden forms at all (scenes 0, 1, 2 and 8).
bool dic_scene_has_forms(double map);
// The difficulty after `hard` on a scene whose lock digit is `map_lock`: up by one, from 5
// back to 1, and back to 1 past the highest difficulty won.
double dic_next_hard(double hard, double map_lock);
// The form after `hide_mode` with the hidden forms met in `hide_lock`. Scene 0 knows two
// hidden forms (1 the first, 2 the second, 3 both); other scenes toggle one.
double dic_next_form(double map, double hide_mode, double hide_lock);
// The notice that refuses a practice run, or "" when it may start.
std::string dic_practice_refusal(double gaming, bool in_theatre, double map_lock);
// The notice that refuses the difficulty button, or "".
std::string dic_hard_refusal(double map_lock);
// The notices of the two detail buttons, or "" when the panel may open.
std::string dic_map_detail_refusal(double map_lock);
std::string dic_boss_detail_refusal(double map_lock);
// The notice of the form button, or "" when the form may switch.
std::string dic_form_refusal(double hide_lock);

// One firing of the scene's ambient particles on the particle system that keeps running in
// a paused run; returns the steps until the next firing.
double dic_scene_ambience(double map);

}  // namespace game
