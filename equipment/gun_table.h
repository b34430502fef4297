#pragma once
// The five base values of every gun, plain and evolved, and the one writer of a shooter's
// gun entry (entry 1 of its stat arrays).
#include "engine/world/instance.h"

namespace game {

struct GunRow {
    double atk = 10;    // attack points
    double asp = 0.2;   // fire rate: trigger recovery per step
    double len = 130;   // sight range in pixels
    double angle = 0.02;  // sweep speed: phase step per step
    double num = 0;     // rounds of a full gun
};

// The row of gun 1-56 in its plain or evolved form; any other id gives the default row.
// Gun 44 reads the floor count and gun 51 the hero's growth stars at the moment of asking.
GunRow gun_row(double gun, bool evolved);

// Stores the five values into entry 1 of p_patk, p_asp, p_gunlen, p_angle and p_num of
// `self` (the hero, a summoned gun, an opponent, a card). Instances without those arrays
// gain them as fields of their own.
void s_set_qq_info(eng::Instance& self, double atk, double asp, double len, double angle, double num);
// The plain and the evolved row of `gun` into the caller's entry 1.
void s_set_qq_atr(eng::Instance& self, double gun);
void s_set_evo_atr(eng::Instance& self, double gun);

}  // namespace game
