#pragma once
// The constellation pet in the duel: its hooks (core/pet_hooks.h), its pair skills, its speech
// and its drawing.
#include <array>
#include <optional>
#include <string>

#include "companions/pet_skills.h"
#include "core/pet_hooks.h"

namespace eng {
class Instance;
}

namespace game {

struct obj_dialog;

// The two values of a pet skill that answers a pair (68, 70-74): {0, 0} when the run's pet
// lacks the skill.
std::array<double, 2> spelf_do_pair(double n);
// The whole answer of the hook, for spelf_do and spelf_do_at.
PetSkillValue spelf_run(eng::Instance* self, double n, std::optional<double> v);
// The run's pet says `text` in a speech bubble over itself and returns the bubble, so the
// caller can hold it longer; nothing (nullptr) without a pet.
obj_dialog* superelf_talk(const std::string& text);
// Draws hero `kind`'s pet centred on (x, y) from its pieces: a negative scale mirrors the pets
// that turn; a look angle below 990 leans the look piece that way; the clock t drives breathing
// and bobbing; flash (0-10) lights the flash layers in `colour` (-1 white); pose is the puppet's
// attack and jump for pet 7, the floor for pet 8 and the twin's progress 0-1 for pet 9. Any id
// but 1-12 draws the turning gear.
void draw_spelf(double kind, double x, double y, double scale, double alpha, double look = 999, double t = 0,
                double flash = 0, double colour = -1, std::array<double, 2> pose = {0, 0});
// A whole enchantment for `hero`'s set (0 A, 1 B): five skills at one level, never enhanced.
void set_spelf(int hero, int set, int level, const std::array<int, 5>& skills);

}  // namespace game
