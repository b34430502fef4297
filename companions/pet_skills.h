#pragma once
// The constellation pet's skill catalogue: who owns which skill, the enchanting draw, list
// colours, enhancement prices and each skill's value at a level.
#include <optional>
#include <string>

namespace game {

// A skill's value at a level. Single skills carry it in `first`; pair skills carry both halves
// (which half is a chance and which an amount is the hook's business).
struct PetSkillValue {
    double first = 0;
    double second = 0;
    bool pair = false;
    bool operator==(const PetSkillValue&) const = default;
};

// A random skill id for the enchanting: mode 0 generic, 1 one of `hero`'s five, 2 another
// hero's; any other mode 66. Without `hero`, the run's hero.
double get_elf_spskill(double mode, std::optional<double> hero = {});
// The list colour of `skill` on `hero`'s pet: yellow for its own, pink for another hero's,
// -1 (untinted) for the generic ones.
double get_elf_spskillcc(double skill, double hero);
// Star price of the n-th enhancement of a set.
double get_elf_spcost(double n);
// The value of `skill` at `level` (0-100 accepted); zero for ids without a row.
PetSkillValue get_elf_spskill_v(double skill, double level);
// The level of `skill` on the run's living pet, 0 when absent, switched off or without a pet.
double lv_elf_skill(double skill);
// The pet's display name (heroes -9 and 0-13) and the text of its per-hero special effect
// (heroes -9 and 0-12); empty for other ids.
std::string get_spelf_name(double hero);
std::string get_spelf_info(double hero);

// The hero that owns a hero skill (1-65), else -1.
int pet_skill_owner(double skill);

}  // namespace game
