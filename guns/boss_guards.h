#pragma once
// What the trait bosses set between the hero's bullets and themselves, as the hit resolver
// (guns/check_col.cpp) reaches it; bosses/trait_guards.cpp fills these.
namespace game {

struct enemy;
struct ef_circle;
struct o_bu;

// The ring at the opponent that removes every hero bullet it touches.
ef_circle* trait_clear_ring(const enemy& owner);
// A hero bullet meets the guards: true when one of them took it (the bullet is gone).
bool trait_guards_take(o_bu& b);

}  // namespace game
