#pragma once
// The floor shop as the event wheel and the chest open it.
#include "engine/world/instance.h"

namespace game {

// stand-in: the floor shop arrives with its own work; this one keeps the kind it was opened
// with, holds the run for two steps after its opening and closes, selling nothing.
struct sys_choose : eng::Object<sys_choose> {
    FIELDS(sys_choose,
        (double, pp, -1),          // -1 waiting for the hero's walk, 0 open, 9 closing
        (double, shop_type, 0),    // 0 plain, 1 outfits, 2 treasures, 3 lucky, 4 black, 5 chest, 6 elves
        (double, offgun, 1),       // gun on offer at a fifth of its price, above 1 only
        (double, offgun_offered, 0),
        (double, retime, 0),       // refreshes made since it opened
        (eng::GArray, db_gun, {}), // the collection's gun levels at its opening, -1 not owned
        (eng::GArray, db_out, {}), // the same for outfits
        (double, opened, 0),       // 1 once user event 10 laid out its kind
        (double, steps, 0))        // steps since it opened

    void step() override;
    void user_event(int n) override;
    void destroy() override;
};

// Puts the shop's offgun on offer at a fifth of its price.
void s_choose_offqq(sys_choose& shop);

}  // namespace game
