#pragma once
// The bosses' own kinds of the skill ring, called by the ring's kind dispatch
// (skills/ef_circle_kinds.cpp) and its drawing (skills/ef_circle_draw.cpp). Each family fills
// its hooks in its own file in bosses/; the ring does the fade, scroll and filters they share.
namespace game {

struct ef_circle;
struct o_bu;

// ---- the trait bosses' guards (kinds 4, 6, 8): bosses/trait_guards.cpp ------------------
// The Step and Draw of these kinds; false when the ring's own rule is still to run: for any
// other kind, and after a shield's step (its fade is the ring's shared one).
bool trait_guard_step(ef_circle& c);
bool trait_guard_draw(const ef_circle& c);

// ---- an awakened boss's guard orb (kind 30): bosses/guard_orb.cpp -----------------------
void guard_orb_step(ef_circle& self);
void guard_orb_draw(const ef_circle& self);

// ---- the devils' strikes (kinds 721, 753): bosses/sin_strikes.cpp -----------------------
// Runs the step of a kind-721 or kind-753 ring and answers true; false for any other kind.
bool sin_strike_step(ef_circle& self);
// A player bullet touching a draining orb; false for any other kind.
bool draining_orb_shot(ef_circle& self, o_bu& b);

namespace skill {

// ---- the blue flame lord's orbs (kinds 12, 15): bosses/flame_orbs.cpp -------------------
// One step of a kind-12 or kind-15 orb that still runs its own rules; false for any other
// kind and for an orb that fades (its lord or hero is gone, or it was shot).
bool flame_orb_step(ef_circle& c);
// A player bullet touching a feeder pops it and is taken (a line shot goes on).
void flame_orb_shot(ef_circle& c, o_bu& b);

// ---- the lords' hazards: bosses/lord_hazards_*.cpp ---------------------------------------
// One step of a hazard kind; false for any other kind.
bool sea_hazard_step(ef_circle& c);       // 19, 20
bool thorn_hazard_step(ef_circle& c);     // 16-18, 40-42
bool seal_hazard_step(ef_circle& c);      // 31-33
bool magma_vent_step(ef_circle& c);       // 21
bool frost_hazard_step(ef_circle& c);     // 14, 22, 23
bool temple_hazard_step(ef_circle& c);    // 25-27
bool storm_hazard_step(ef_circle& c);     // 240, 241, 243
bool costume_hazard_step(ef_circle& c);   // 34, 35
bool chaos_hazard_step(ef_circle& c);     // 28
// The chaos demon's bubbles (29, bosses/lord_71.cpp): one step, and a player bullet past the
// filter bursting one; false for any other kind.
bool demon_bubble_step(ef_circle& c);
bool demon_bubble_shot(ef_circle& c, o_bu& b);
// Draws a hazard, a mark (15, 243 and the wrath devil's 753) or a falling gun with its own
// layers (bosses/lord_ring_draw.cpp); false for any other kind, which the ring draws itself.
bool lord_ring_draw(const ef_circle& c);
// A player bullet on a treasure orb or a heart (before the filter); false for any other kind.
bool seal_orb_shot(ef_circle& c, o_bu& b);
bool heart_shot(ef_circle& c, o_bu& b);
// A player bullet past the filter on a stalk or a snow ball; false for any other kind.
bool stalk_shot(ef_circle& c, o_bu& b);
bool snow_ball_shot(ef_circle& c, o_bu& b);

}  // namespace skill
}  // namespace game
