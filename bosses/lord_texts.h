#pragma once
// What a lord says as its entrance opens and as it dies; its lines live in lord_texts.cpp with
// the rest of the lords' texts.

namespace game {

struct enemy;

// At the start of a lord's entrance: a remark on the hero's gun, or the entry line later.
void big_boss_dialog(enemy& self);
// At the first frame of a lord's death.
void big_boss_dialog_die(enemy& self);

}  // namespace game
