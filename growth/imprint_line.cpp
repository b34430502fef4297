#include "growth/awakening.h"

namespace game {

// stand-in: the imprint lines are being built; no line is shown yet.
void imprint_line_add(double, double, double, double) {}
void imprint_lines_end() {}

}  // namespace game
