#include "companions/pet.h"

namespace game {

double spelf_do(double, std::optional<double>) {
    // stand-in: the pet and its skills arrive with the companions; no pet is in play yet.
    return 0;
}

double pet_skill(double, std::optional<double>) {
    // stand-in: the pet's passives arrive with the companions; no pet is in play yet.
    return 0;
}

}  // namespace game
