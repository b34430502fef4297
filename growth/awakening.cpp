#include "growth/awakening.h"

#include "engine/world/world.h"
#include "equipment/goods.h"
#include "player/player.h"
#include "run/seeds.h"
#include "run/system.h"

namespace game {

// stand-in: outfit awakening arrives with the growth systems; no outfit is awakened yet,
// so there is no imprint, no stance and no skill to use.
double ako_symbol(double, std::optional<double>) { return -1; }

double ako_ex(double n) {
    // stand-in: see above; the arrival hook has nothing to do yet.
    return n == 1 ? -1 : 0;
}

double ako_skill(double) {
    // stand-in: see above; every use is refused. The skill cooldown, once built, is cut by
    // the pet: spelf_do(63) per cent off a time or kill cooldown.
    return -1;
}

void ako_5_do() {
    // stand-in: see above; there is no stance to end.
}

void ako_to_suc(double, double, double) {
    // stand-in: see above; no condition makes progress.
}

}  // namespace game

namespace game {

void ako_do(double id) {
    // stand-in: awakening an outfit in the run arrives with the awakening screens; the charge
    // its caller pays and the pet's ticket gift are all that happen yet.
    // The pet's skill 65 may pay star tickets for every awakening.
    const system* s = eng::first<system>();
    if (s && s->elf_aktik > v_random()) get_sstik(s_get_rank(2, id) + 1);
}

}  // namespace game
