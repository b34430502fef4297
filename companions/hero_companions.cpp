/*
 * Creates companions at the hero's position, giving them the type that later selects their
 * behaviour and the hero's id as a link back. The phases and timers set here are the starting
 * states that the companions' step code continues from, so the two must agree.
 */
#include "companions/hero_companions.h"

#include "achievements/medal.h"
#include "art/art.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"
#include "objects/o_jj.h"
#include "objects/player.h"

namespace game {

namespace {

o_jj* make(player& owner, double type) {
    o_jj* j = eng::instance_create<o_jj>(owner.x, owner.y);
    j->type = type;
    j->myid = owner.id();
    return j;
}

}  // namespace

o_jj* jj_doll_create(player& owner) {
    o_jj* doll = make(owner, 4);
    doll->depth = owner.depth + 1;
    doll->image_xscale = doll->image_yscale = 1.5;
    const double spr = s_qq(1);
    doll->gunid = 1;
    doll->sprg = spr;
    doll->gunlen2 = eng::sprite_get_yoffset(static_cast<int>(spr));
    owner.wawa = doll->id();
    return doll;
}

o_jj* jj_familiar_create(player& owner) {
    o_jj* pal = make(owner, 5);
    pal->pp = 1;
    pal->ptime = 120;
    pal->wawa_pp = -1;
    owner.item_sp.set(21, pal->id());
    return pal;
}

o_jj* jj_ghost_create(player& owner) {
    o_jj* ghost = make(owner, 6);
    ghost->pp = 1;
    ghost->image_alpha = 0;
    ghost->wawa_pp = -1;
    owner.item_sp.set(22, ghost->id());
    return ghost;
}

o_jj* jj_fish_create(player& owner, double slot) {
    o_jj* fish = make(owner, 11);
    fish->pp = 1;
    fish->sp_flag = slot;
    const double pace = 1 + get_cab(32) / 100;
    // Effect 32 at 50 gives a pace of 1.5 and a delay of 80; the guard keeps a pace of 0 or less
    // out of the division.
    fish->ptime = pace > 0 ? 120 / pace : 120;
    const double m31 = get_cab(31);
    // Effect 31 at 100 gives scale 1.25, and larger values approach 1.5 without reaching it.
    const double s = 100 + m31 > 0 ? 1 + 0.5 * (1 - 100 / (100 + m31)) : 1;
    fish->image_xscale = fish->image_yscale = s;
    return fish;
}

}  // namespace game
