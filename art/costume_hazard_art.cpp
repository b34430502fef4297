// The tentacle reads as flesh, not as a bar: it tapers to a hooked tip, curls a little on its
// way, and carries a row of pale suckers on its inner side.
#include "art/costume_hazard_art.h"

#include <cmath>
#include <string>

#include "art/painters.h"
#include "art/sprite_table.h"
#include "engine/world/motion.h"

namespace game::art_detail {

using namespace paint;

namespace {

using eng::kPi;

void tentacle_arm(Canvas& cv, double w, double h) {
    std::vector<P> top, bottom;
    const int n = 28;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double x = 2 + t * (w - 6);
        const double y = h / 2 + std::sin(t * kPi * 1.6) * h * 0.12 - t * t * h * 0.18;
        const double half = (1 - t) * h * 0.36 + h * 0.04;
        top.push_back({x, y - half});
        bottom.push_back({x, y + half});
    }
    std::vector<P> outline = top;
    for (auto it = bottom.rbegin(); it != bottom.rend(); ++it) outline.push_back(*it);
    Path arm = Path::polygon(outline);
    cv.shape(arm, rgb(128, 36, 110), true);
    cv.gloss(arm, 0.35f);
    for (int i = 2; i < n - 2; i += 3) {
        const double t = static_cast<double>(i) / n;
        const P& p = bottom[static_cast<std::size_t>(i)];
        const double r = (1 - t) * h * 0.1 + 1.5;
        cv.shape(Path::circle(p.x, p.y - r * 1.3, r), rgb(250, 170, 220));
    }
}

}  // namespace

const std::vector<SeaBeastDef>& costume_hazard_defs() {
    static const std::vector<SeaBeastDef> list = {
        {"bbs_9_tentacle", 140, 40, 0, 20, 1, -1},
    };
    return list;
}

bool paint_costume_hazard(Canvas& cv, const SpriteDef& d, int) {
    if (d.name != "bbs_9_tentacle") return false;
    tentacle_arm(cv, d.w, d.h);
    return true;
}

}  // namespace game::art_detail
