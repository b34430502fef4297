#include "core/readable.h"

#include <algorithm>

#include "engine/gfx/draw.h"

namespace game {

double readable_scale(double scale, double shown) {
    const double line = eng::string_height("字") * shown;
    return line > 0 ? std::max(scale, kReadableLine / line) : scale;
}

}  // namespace game
