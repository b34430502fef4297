#pragma once
// The hero companions a run starts with, made at the hero with their starting state; what
// they do from then on is the companions' own.

namespace game {

struct o_jj;
struct player;

// Hero 7's doll: behind the hero, holding gun 1, at scale 1.5; kept in the hero's wawa.
o_jj* jj_doll_create(player& owner);
// Hero 8's familiar, growing in; kept in item_sp[21].
o_jj* jj_familiar_create(player& owner);
// Hero 9's ghost double, fading in from nothing; kept in item_sp[22].
o_jj* jj_ghost_create(player& owner);
// One of hero 11's fish, in orbit slot `slot`, timed and sized by medal effects 32 and 31.
o_jj* jj_fish_create(player& owner, double slot);

}  // namespace game
