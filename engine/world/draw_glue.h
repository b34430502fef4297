#pragma once
// Joins a world to the drawing layer: an instance without a draw event draws its sprite;
// particle systems step once per step and are drawn among the instances by depth; the
// draw_gui pass draws in GUI space. The app and the headless harness both call this.
#include "engine/world/world.h"

namespace eng {

// The instance's sprite with its frame, scale, angle, blend and alpha, at its position.
void draw_self(const Instance& inst);

void connect_drawing(World& w);

}  // namespace eng
