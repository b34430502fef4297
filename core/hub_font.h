#pragma once
// The hub screens write with the app's text font.
#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"

namespace game {

inline void use_text_font() {
    if (const sys_ALL* a = eng::first<sys_ALL>()) eng::draw_set_font(static_cast<int>(a->t_font));
}

}  // namespace game
