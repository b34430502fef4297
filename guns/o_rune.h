#pragma once
// Runes: small tokens that circle a fighter and are set off by player bullets. What a bullet
// does to each face is the hit resolver's; here they grow, circle, fade and come back.
#include "engine/world/instance.h"

namespace game {

struct enemy;
struct player;

// The runes of outfit 33. Faces 4-10 circle the hero (type 0 head piece, 1 full set); faces
// 0-3 circle the opponent (type 2 body piece, 3 full set) and reward the shot.
struct o_rune : eng::Object<o_rune> {
    FIELDS(o_rune,
        (double, type, 0)
        (double, myid, -1)        // the fighter it circles
        (double, num, 0)          // strength of an enemy rune
        (double, pp, 0)           // 0 growing, 1 active, 2 used up by a bullet, 3 lost
        (double, angle, 45)       // spin of its frames
        (double, atime, 0))

    void create() override;
    void step() override;
    void draw() override;
};

// The sloth devil's runes: faces 4-10, traps but for the face it marks. They ride one lap of
// a wide circle round the devil and expire.
struct o_rune2 : eng::Object<o_rune2> {
    FIELDS(o_rune2,
        (double, type, 0)         // 0 or 1: the half of the circle it starts on
        (double, myid, -1)        // the devil
        (double, pp, 0)           // as o_rune; 3 also when its lap is over
        (double, angle, 45)       // place on its circle and its clock
        (double, atime, 0)
        (double, len, 0))         // extra radius of its circle

    void create() override;
    void step() override;
    void draw() override;
};

// The opponent's runes of the hero's outfit 33, made as it is created.
void make_enemy_runes(enemy& e);
// The hero's runes of outfit 33: each slot's timer counts down and brings its rune back.
void stage_hero_runes(player& p);
// One sloth rune at the devil: face 4..(5 + rune level), one time in four the marked face.
o_rune2* make_sin_rune(enemy& devil);

}  // namespace game
