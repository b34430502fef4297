#pragma once
// The constellation pets' pieces: one picture per piece of each hero's pet (two frames: plain
// and lit), and the few extra pictures the pets use (the archer's shot, the scales' glow, the
// puppet's string).
#include <vector>

#include "art/paint.h"
#include "art/sprite_table.h"

namespace game::art_detail {

std::vector<SpriteDef> pet_sprite_defs();
void paint_pet_piece(paint::Canvas& cv, const SpriteDef& d, int frame);

}  // namespace game::art_detail
