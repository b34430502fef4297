#include "achievements/medal_run.h"

#include <cmath>

#include "achievements/badges.h"
#include "achievements/ui_acinfo.h"
#include "engine/world/instance.h"

namespace game {

void ac_aac(const eng::Instance& self, double id) {
    if (!(id >= 1 && id <= 211) || id != std::floor(id) || get_ac(id) >= 1) return;
    // The named badges go straight to the top; the secret ones (169 on) have five levels.
    const double level = id < 169 ? 9 : 5;
    // Written at once: no save point takes a one-shot award back. A no-death run refuses
    // level 9, and then there is nothing to announce.
    if (set_ac(id, level) == 0) return;
    ac_award_show(self, id, level)->type = 1;
}

void ac_theatre_secrets(const eng::Instance& theatre) {
    if (get_ac(152) >= 1) return;
    int maps = 0;
    for (int b = 81; b <= 91; ++b) maps += get_ac(b) > 3 ? 1 : 0;
    if (maps > 10) ac_aac(theatre, 152);
}

}  // namespace game
