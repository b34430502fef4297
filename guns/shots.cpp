#include "guns/shots.h"

#include "guns/o_bu.h"

namespace game {

o_bu* s_fire_bu(eng::Instance& shooter, double code) {
    if (code > 95) code -= 100;
    (void)code;
    // Gun 1's plain pull, and every gun whose pull is one ordinary bullet: one bullet at
    // the muzzle along the aim.
    // stand-in: the other guns' patterns (spreads, bursts, charges, kinds, beams) arrive
    // with the shot catalogue; until then each pull fires that one ordinary bullet.
    double mx = shooter.get_field("muzzle_x").num();
    double my = shooter.get_field("muzzle_y").num() + shooter.get_field("digy").num();
    return fire_bu(&shooter, mx, my);
}

o_bu* s_fire_evo(eng::Instance& shooter, double code) {
    // stand-in: the evolved shots arrive with weapon evolution; the plain shot stands in.
    return s_fire_bu(shooter, code);
}

}  // namespace game
