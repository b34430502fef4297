#pragma once
// The star-revival elf's gift after a boss falls: a random reward and a line about it.
#include <string>

namespace game {

struct player;

enum class ElfGift { heal = 0, attack = 1, gold = 2, ammo = 3 };

// With chance one half, when the hero's pet is the star-revival elf: 6-999 of a random
// reward and a speech bubble naming it, held 300 frames. True when a gift was given.
bool star_elf_gift(player& hero);
// The elf's line for a gift of `amount`; a "#" breaks the line. A gun that counts no
// ammunition gets no ammunition, and the elf says so.
std::string star_elf_line(ElfGift kind, double amount, bool gun_counts_ammo);

}  // namespace game
