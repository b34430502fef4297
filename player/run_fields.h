#pragma once
// Fields of the run controller the hero writes for the HUD and reads back, by name: the
// hero also lives without a run controller (tests, the snapshot's restore order), and then
// these read nothing and write nowhere.
#include <string_view>

#include "engine/util/value.h"

namespace game {

eng::Value run_get(std::string_view name);
double run_num(std::string_view name);
void run_set(std::string_view name, const eng::Value& v);

}  // namespace game
