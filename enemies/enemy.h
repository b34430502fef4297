#pragma once
// The opponent of a floor: at most one at a time.
#include "engine/world/instance.h"

namespace game {

// stand-in: the opponent's creation per floor, reload and fire cycle, debuffs, death and
// drawing arrive with the enemies; this one stands at its spot with a head and a body and
// holds the fields the hero and its bullets read and write.
struct enemy : eng::Object<enemy> {
    FIELDS(enemy,
        (double, pp, 1),              // 0 arriving, 1 fighting, 2 done
        (double, die, 0),             // 0 alive, above 0 dying
        (double, hp, 100),
        (double, hpmax, 100),
        (double, digy, -40),          // feet to the centre of the body
        (double, body, 60),           // body height below the head line
        (double, boss, 0),            // first trait (0 none)
        (double, boss2, 0),           // second trait
        (double, big_boss, 0),        // lord id, 0 none
        (double, is_sin, 0),          // devil 1-7, 0 none
        (double, boss_res, -1),       // element 0-2, -1 none
        (double, gunid, 1),
        (double, freeze, 0),
        (double, max_xuli, 0),        // its gun-37 charge
        (double, player_fire, 0),     // set on every trigger pull of the hero
        (double, player_nofire, 0),   // marks that the hero fired at this opponent
        (double, p_bullet, 1),
        (double, p_bullet2, 1),
        (double, img_dir, -1))

    void create() override;
    void draw() override;
};

}  // namespace game
