// The thorn hills' stems: a green (or violet) stalk that sways a little, with leaves on both
// sides and a thorn or two, so a grown stalk reads as a plant and not as a bar.
#include "art/thorn_art.h"

#include <cmath>
#include <string>

#include "art/painters.h"
#include "art/sprite_table.h"
#include "engine/world/motion.h"

namespace game::art_detail {

using namespace paint;

namespace {

using eng::kPi;

void stem(Canvas& cv, double w, double h, C c, int leaves) {
    std::vector<P> left, right;
    const int n = 20;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double y = h - t * h;
        const double x = w / 2 + std::sin(t * kPi * 2) * w * 0.08;
        const double half = w * (0.16 - 0.07 * t);
        left.push_back({x - half, y});
        right.push_back({x + half, y});
    }
    std::vector<P> outline = left;
    for (auto it = right.rbegin(); it != right.rend(); ++it) outline.push_back(*it);
    Path s = Path::polygon(outline);
    for (int k = 0; k < leaves; ++k) {
        const double t = (k + 0.7) / (leaves + 0.5);
        const double y = h - t * h;
        const double x = w / 2 + std::sin(t * kPi * 2) * w * 0.08;
        const double side = k % 2 == 0 ? 1 : -1;
        s.add(Path::ellipse(x + side * w * 0.26, y, w * 0.22, w * 0.09));
        s.add(Path::polygon({{x + side * w * 0.1, y + 10}, {x + side * w * 0.38, y + 22}, {x + side * w * 0.1, y + 28}}));
    }
    cv.shape(s.normalised(), c, true);
}

}  // namespace

const std::vector<SeaBeastDef>& thorn_stem_defs() {
    static const std::vector<SeaBeastDef> list = {
        {"bbs_2_skill_1", 60, 110, 30, 110, 2, -1},
        {"bbs_2_skill_2", 90, 500, 45, 500, 2, -1},
    };
    return list;
}

bool paint_thorn_stem(Canvas& cv, const SpriteDef& d, int frame) {
    const std::string& n = d.name;
    if (n != "bbs_2_skill_1" && n != "bbs_2_skill_2") return false;
    const C c = frame ? rgb(120, 60, 140) : rgb(36, 100, 46);   // darker than the hills behind
    stem(cv, d.w, d.h, c, n == "bbs_2_skill_1" ? 2 : 6);
    return true;
}

}  // namespace game::art_detail
