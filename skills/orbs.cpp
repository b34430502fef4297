/*
 * Makes a summon, then fills in its kind, launch direction, launch speed and life.
 */
#include "skills/o_jj.h"

#include "engine/world/world.h"

namespace game {

o_jj* c_jj_orb(double x, double y, double kind, double dir, double spp, double ptime) {
    o_jj* j = eng::instance_create<o_jj>(x, y);
    j->type = kind;
    j->direction = dir;
    j->spp = spp;
    j->ptime = ptime;
    return j;
}

}  // namespace game
