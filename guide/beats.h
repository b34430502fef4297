#pragma once
// The scripted beats of the intro, the tutorial and the first theatre visit, and the rules
// a tutorial or intro cut-in applies when it shows each further line.
namespace game {

struct obj_sp_dialog;
struct obj_dialog;

// Line k (k >= 1) of a panel with did 1, 2 or 3 has just been shown as `bubble`.
void guide_line_rule(obj_sp_dialog& panel, obj_dialog& bubble, int k);

}  // namespace game
