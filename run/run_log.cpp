#include "run/run_log.h"

#include "core/utility.h"

namespace game {

void add_glog(double kind, const std::string& text) {
    // stand-in: the run log arrives with the run log; its lines go to the diagnostics for now.
    if (kind == -1) diagnostic_line(text);
}

}  // namespace game
