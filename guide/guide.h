#pragma once
// The tutorial's prompts and beats.

namespace game {

// In normal mode, opens the prompt of `step` when it is the current tutorial step.
void guide_show(double step);
// Completes `step` when it is current and its prompt is up.
void guide_pass(double step);
// 1 while a tutorial prompt is on screen.
double guide_now();
// Starts tutorial beat n.
void guide_do(double n);

}  // namespace game
