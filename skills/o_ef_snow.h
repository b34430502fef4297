#pragma once
// Treasure 34's snowflakes: rings of kind 9 that circle the hero, one per copy held.
#include "objects/ef_circle.h"

namespace game {

struct player;

// A kind-9 ring on an object of its own, so the snowflakes are counted and removed apart
// from every other ring. `myid` is the hero it circles, `sp` its orbit angle in degrees.
struct o_ef_snow : eng::Object<o_ef_snow, ef_circle> {
    void create() override;
    void step() override;
};

// One more snowflake at the hero: white, one of three snow looks, depth -4.
o_ef_snow* make_snowflake(player& owner);

}  // namespace game
