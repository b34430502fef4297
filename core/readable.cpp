/*
 * Raises a text scale to a readable line height, measured in the font set at the call.
 */
#include "core/readable.h"

#include <algorithm>

#include "engine/gfx/draw.h"

namespace game {

double readable_scale(double scale, double shown) {
    const double line = eng::string_height("字") * shown;
    return line > 0 ? std::max(scale, kReadableLine / line) : scale;
}

double readable_scale_in(std::string_view text, double scale, double room, double shown) {
    const double s = readable_scale(scale, shown);
    const double w = eng::string_width(text) * s;
    // w already contains s, so s * room / w is room over the unscaled width.
    return w > room ? std::max(scale, s * room / w) : s;
}

}  // namespace game
