#pragma once
// Neighbours the guns call whose owners are still building them. Each line is a temporary
// bridge in its own namespace, so it can never clash with the real service; when the
// owner's header lands, the call site switches to it and the line goes.
#include <string_view>

namespace game::gun_bridge {

// A field of the run controller by name; 0 without a run.
double sys_num(std::string_view name);
void sys_set(std::string_view name, double v);

}  // namespace game::gun_bridge
