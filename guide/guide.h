#pragma once
// The tutorial: its steps (global.g_guide, -1 outside it, 0-21 during it, with the sub-state
// global.g_guide2), their prompts and the scripted beats.
#include <string_view>

namespace eng {
class Instance;
}

namespace game {

struct ob_bu2;

inline constexpr double kGuideLastStep = 21;

// In normal mode, opens the prompt of `step` (with its cut-in) when it is the current step.
void guide_show(double step);
// Completes `step` when it is current and its prompt is up: the step's own pass work, then
// the next step, sub-state 0, no prompt and the game speed back to 1.
void guide_pass(double step);
// Every tutorial-step cut-in runs through its remaining lines in two frames each and leaves
// (the shop's closing, and a lesson whose own cut-in comes).
void guide_cut_panels_short();
// 1 while a tutorial prompt is on screen, else 0.
double guide_now();
// Starts beat n (-2 to 17) in the caller's context; beat 0 changes the enemy that calls it.
void guide_do(double n, eng::Instance* self = nullptr);

// An enemy bullet's step: a bullet coming close opens the steps that teach dodging (1, 17,
// 18, 20) and the time stop of step 2, each bullet at most once (its sp_skip).
void guide_watch_bullet(ob_bu2& bullet, double type);

// The spotlight: the screen darkened around the design rectangle x1-x2, y1-y2.
void draw_guide(double x1, double x2, double y1, double y2, double pulse);
// A caption at a design point, scaled with the view.
void draw_real_text(double x, double y, std::string_view text, double alpha);

}  // namespace game
