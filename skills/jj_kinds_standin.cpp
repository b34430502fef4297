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

void jj_companion_step(o_jj&) {
    // stand-in: the doll, familiar, ghost double and fish arrive with the hero companions.
}

void jj_companion_hit(o_jj&, ob_bu2&) {
    // stand-in: the doll's and fish's answer to enemy bullets arrives with the companions.
}

void jj_companion_draw(o_jj& j) {
    // stand-in: the companions' looks arrive with the hero companions.
    jj::plain_draw(j);
}

void jj_companion_end(o_jj&) {
    // stand-in: the companions' end arrives with the hero companions.
}

void jj_elf_step(o_jj&) {
    // stand-in: the element elves and the constellation pet arrive with their own work.
}

void jj_elf_draw(o_jj& j) {
    // stand-in: the elves' and pet's looks arrive with their own work.
    jj::plain_draw(j);
}

void jj_elf_end(o_jj&) {
    // stand-in: the pet's end (the hero's pet link) arrives with the pet.
}

}  // namespace game
