#pragma once
// Companions, summons and elves.
#include "engine/world/instance.h"

namespace game {

// stand-in: the companions' behaviour arrives with the skill objects; this holds their kind so
// the pause can put them to sleep and the snapshot can tell them apart, the few fields the
// guns' shots set on orbs and turrets (life, launch speed, binding, shield and shot charges),
// and what a turret's pull reads and keeps as a shooter (aim, muzzle, charge, heat, chain).
struct o_jj : eng::Object<o_jj> {
    FIELDS(o_jj,
        (double, type, 0)         // 0 orb, 2 gun turret, 4-6 hero companions, 7 elf, 8 pet ...
        (double, king_flag, 0)
        (double, pp, 0)           // 0 growing in, 1 active, 3 pulled in by a collector
        (double, ptime, 0)        // steps of life left
        (double, spp, 0)          // launch speed
        (double, myid, -1)        // the bullet it is bound to
        (double, ac_re_count, 0)  // renewals of an orb
        (double, pro_bb, 0)       // shield charges of a turret
        (double, pnum, 0)         // shots left of a turret
        (double, pnummax, 0)      // shot capacity of a turret
        (double, shotangle, 0)    // aim of a turret's gun
        (double, muzzle_x, 0)     // where its bullets start
        (double, muzzle_y, 0)
        (double, digy, 0)
        (double, fire_nofire, 0)
        (double, max_xuli, 0)     // charge of gun 37
        (double, laser_cost, 0)   // heat of gun 53
        (double, laser_id, -1)
        (double, line, -1)        // last chain bullet of gun 43
        (double, ssgun, 0))       // look of the map gun 52
};

// stand-in: the orbs' flight arrives with the skill objects; this makes an orb of `kind` at
// (x, y) launched along `dir` at `spp` with `ptime` steps of life.
o_jj* c_jj_orb(double x, double y, double kind, double dir, double spp, double ptime);

}  // namespace game
