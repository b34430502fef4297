#pragma once
// Element elves (summon type 7) and the constellation pet (type 8) in the duel.

namespace game {

struct o_jj;
struct player;

// Elves and fish float in front of the floor strips (depth -50), so the part of the stairs
// below the hero's feet never hides them.
inline constexpr double kDepthOverFloor = -55;

// An active elf's step and look.
void jj_elf_kind_step(o_jj& self);
void jj_elf_kind_draw(o_jj& self);

// The pet's step, look and end.
void jj_pet_step(o_jj& self);
void jj_pet_draw(o_jj& self);
void jj_pet_end(o_jj& self);

// The pet treasure 61 brings: above the hero, appearing, with empty skill slots that the run's
// pet copy fills. Kept in the hero's spelf_obj.
o_jj* jj_pet_create(player& owner);

}  // namespace game
