#include "companions/pet.h"

namespace game {

double spelf_do(double, std::optional<double>) {
    // stand-in: the pet's skill effects arrive with the pet skill catalogue; the pet is on
    // stage, but no skill of it answers yet.
    return 0;
}

std::array<double, 2> spelf_do_pair(double) {
    // stand-in: the pair-valued pet skills arrive with the pet skill catalogue; none answers.
    return {0, 0};
}

}  // namespace game
