#pragma once
// The alien legion (lord 65): a flying armour that never stands still, whose form decides the
// pattern of every shot and changes with each life it loses.
namespace game {

struct enemy;
struct LordScript;

const LordScript& lord_script_65();
// The legion's flight between waypoints, every fight step after the state branch.
void legion_flight(enemy& self);
// The colour of form 0-5 (form 0 keeps the lord's own colour).
double legion_form_colour(double form);

}  // namespace game
