#pragma once
// Fields of the run controller the hero writes for the HUD and reads back: the hero also
// lives without a run controller (tests, the snapshot's restore order), and then these read
// 0 (or an empty list) and write nowhere.
#include "engine/util/value.h"

namespace game {

struct system;

double run_num(double system::*field);
eng::GArray run_array(eng::GArray system::*field);
void run_set(double system::*field, double v);
void run_set(eng::GArray system::*field, const eng::GArray& v);

}  // namespace game
