#pragma once
// Shared by the two halves of the pet-skill hook; nothing outside companions/ includes it.
#include <optional>

#include "companions/pet_skills.h"

namespace eng {
class Instance;
}

namespace game {

struct player;
struct ef_circle;

namespace pet_cases {

double fl(double v);
// Chance p: a real roll below 99 under p (99 or more always succeeds).
bool chance(double p);
// Integer chance p: a whole roll 0-99 under p.
bool int_chance(double p);
void heal(double n);
void add_ammo(player* p, double n);
void add_attack(player* p, double n);

}  // namespace pet_cases

// The rewards, healing and growth cases of the hook; zero for ids without a case.
PetSkillValue reward_case(eng::Instance* self, double n, const PetSkillValue& v, std::optional<double> extra);

}  // namespace game
