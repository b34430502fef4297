#include "achievements/medal_run.h"

#include <cmath>

#include "achievements/badges.h"

namespace game {

void ac_aac(double id, double x, double y) {
    if (!(id >= 1 && id <= 211) || id != std::floor(id) || get_ac(id) >= 1) return;
    // The named badges go straight to the top; the secret ones (169 on) have five levels.
    const double level = id < 169 ? 9 : 5;
    // Written at once: no save point takes a one-shot award back. A no-death run refuses
    // level 9, and then there is nothing to announce.
    if (set_ac(id, level) == 0) return;
    ac_medal_show(x, y, id, level)->type = 1;
}

double medal_tag_value(double tag) {
    // stand-in: the entries' values arrive with the star medal; each entry adds 1.
    return tag >= 1 && tag <= 99 ? 1 : 0;
}

eng::GArray get_exsm(const eng::GArray&) {
    // stand-in: the medal's extra entry arrives with the star medal; none (tag 0, value 0).
    return eng::GArray{0, 0};
}

}  // namespace game
