#pragma once
// What the run's pet adds where a rule asks: the hooks of its skills and its hero passives.
// Rules of every folder call these; companions/ answers them (the rest of the pet is in
// companions/pet.h).
#include <optional>

namespace eng {
class Instance;
}

namespace game {

// Pet skill hook n; acts or answers only when the run's pet has that skill on a switched-on
// slot, else 0. `v` is the worn set's outfit for skill 62, the evolution's difficulty for 58
// and 59, and the ammunition left in the gun given up for 18. A pair skill answers its first
// half here (spelf_do_pair gives both).
double spelf_do(double n, std::optional<double> v = {});
// The same hook for a skill that acts on the instance at the call site (the enemy being
// made, hit or killed); spelf_do takes the opponent on stage.
double spelf_do_at(eng::Instance& self, double n, std::optional<double> v = {});
// The pet's hero passive k; 0 when the pet is off or k is not its skill.
double pet_skill(double k, std::optional<double> a = {});

}  // namespace game
