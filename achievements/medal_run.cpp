#include "achievements/medal_run.h"

#include <cmath>

#include "achievements/badges.h"

namespace game {

void ac_aac(double id) {
    if (!(id >= 1 && id <= 211) || id != std::floor(id) || get_ac(id) != 0) return;
    // The named badges go straight to the top; the secret ones (169 on) have five levels.
    const double level = id < 169 ? 9 : 5;
    set_ac(id, level);
    if (ui_acinfo* card = ac_show(id, level)) card->type = 1;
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
