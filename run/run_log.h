#pragma once
// The run log.
#include <string>

namespace game {

// A free-text line of the run log (kind -1).
void add_glog(double kind, const std::string& text);

}  // namespace game
