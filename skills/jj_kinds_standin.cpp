// The summon kinds whose own rules are not built yet: each body keeps the kind harmless
// and visible until its family's file replaces it.
#include "enemies/enemy.h"
#include "engine/world/world.h"
#include "guns/ob_bu2.h"
#include "run/system.h"
#include "skills/jj_kinds.h"
#include "skills/o_jj.h"
#include "skills/summon.h"

namespace game {

void jj_orb_fire(o_jj& j) {
    // stand-in: the orbs' own shot rules (king orb, dark ball) arrive with the orbs; an orb
    // shoots whenever a living enemy is there and the HUD lets summons fire.
    const enemy* e = eng::first<enemy>();
    const system* s = eng::first<system>();
    if (!e || e->die != 0 || (s && s->jj_stop != 0)) return;
    s_o_jj_fire(j, j.gunid);
}

void jj_orb_pull(o_jj& j) {
    // stand-in: the pulls into the king orb and collector bullets arrive with the orbs; a
    // pulled summon simply fades out where it is.
    j.pp = 1;
    j.ptime = -1;
    j.myid = -1;
}

void jj_orb_hit(o_jj& j, ob_bu2& b) {
    // stand-in: the orbs' answer to a hit (splits, rings) arrives with the orbs; the orb
    // only eats the bullet and expires.
    j.ptime = 0;
    jj::eat_enemy_bullet(j, b);
}

void yuansu_do(o_jj&, o_bu&) {
    // stand-in: the element rules of an orb's shot arrive with the orbs.
}

void jj_orb_release(o_jj&) {
    // stand-in: the king orb's release arrives with the orbs.
}

void jj_orb_draw(o_jj& j) {
    // stand-in: the orbs' and dark balls' own looks arrive with the orbs.
    jj::plain_draw(j);
}

void jj_orb_end(o_jj&) {
    // stand-in: what an ending orb leaves (pet volleys, rings, the king's rewards) arrives
    // with the orbs.
}

}  // namespace game
