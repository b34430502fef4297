#pragma once
// The hero companions as summons: hero 7's doll (type 4), hero 8's familiar (5), hero 9's
// ghost double (6) and hero 11's fish (11). The summon frame calls these once a companion is
// active; each follows the hero by itself.

namespace game {

struct o_jj;
struct ob_bu2;

// Each step of an active companion.
void jj_doll_step(o_jj& self);
void jj_familiar_step(o_jj& self);
void jj_ghost_step(o_jj& self);
void jj_fish_step(o_jj& self);

// An enemy bullet touching the doll or a fish.
void jj_doll_hit(o_jj& self, ob_bu2& bullet);
void jj_fish_hit(o_jj& self, ob_bu2& bullet);

// Their looks.
void jj_doll_draw(o_jj& self);
void jj_familiar_draw(o_jj& self);
void jj_ghost_draw(o_jj& self);
void jj_fish_draw(o_jj& self);

// The doll's picture, for the rings that show it.
int jj_doll_sprite();

}  // namespace game
