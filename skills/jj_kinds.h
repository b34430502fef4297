#pragma once
// The summon kinds' own rules, called by the shared summon frame (skills/o_jj.cpp). Each
// family fills its hooks in its own file; the frame does the growing in, floating, life,
// clamp, collision dispatch and end that the kinds share.
namespace game {

struct o_jj;
struct o_bu;
struct ob_bu2;

// ---- orbs (type 0), the king orb and dark balls (type 9) --------------------------------
// The countdown of an orb or dark ball is due: fire when it may (it tries again next step).
void jj_orb_fire(o_jj& j);
// One step of a summon pulled into the king orb (pp 2) or a collector bullet (pp 3); orbs
// and hostile orbs both take it.
void jj_orb_pull(o_jj& j);
// An enemy bullet touches an ordinary orb (not the king, which only eats it).
void jj_orb_hit(o_jj& j, ob_bu2& b);
// The element rules of an orb's shot on the bullet it made.
void yuansu_do(o_jj& j, o_bu& b);
// The king orb's release (its alarm 4).
void jj_orb_release(o_jj& j);
void jj_orb_draw(o_jj& j);
// The end of an orb or a dark ball (destroy event).
void jj_orb_end(o_jj& j);

// ---- hero companions: doll (4), familiar (5), ghost double (6), fish (11) ---------------
// The active step of a companion.
void jj_companion_step(o_jj& j);
// An enemy bullet touches the doll or a fish.
void jj_companion_hit(o_jj& j, ob_bu2& b);
void jj_companion_draw(o_jj& j);
void jj_companion_end(o_jj& j);

// ---- element elves (7) and the constellation pet (8) -----------------------------------
void jj_elf_step(o_jj& j);
void jj_elf_draw(o_jj& j);
void jj_elf_end(o_jj& j);

}  // namespace game
