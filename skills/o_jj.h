#pragma once
// Companions, summons and elves.
#include "engine/world/instance.h"

namespace game {

// stand-in: the companions' behaviour arrives with the skill objects; this holds their kind so
// the pause can put them to sleep and the snapshot can tell them apart, and the few fields the
// guns' shots set on orbs and turrets (life, launch speed, binding, shield and shot charges).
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
        (double, pnummax, 0))     // shot capacity of a turret
};

// stand-in: the orbs' flight arrives with the skill objects; this makes an orb of `kind` at
// (x, y) launched along `dir` at `spp` with `ptime` steps of life.
o_jj* c_jj_orb(double x, double y, double kind, double dir, double spp, double ptime);

}  // namespace game
