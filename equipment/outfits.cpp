#include "equipment/outfits.h"

#include "player/player.h"

namespace game {

// stand-in: the outfit stat rows, set bonuses, awakenings and looks arrive with the
// outfits; no set is active and the outfit entry of every stat stays 0.
double s_out_isex(double) { return 0; }

void s_set_of_atr(player& self, double, double, double) {
    for (eng::GArray* a : {&self.p_patk, &self.p_asp, &self.p_gunlen, &self.p_angle, &self.p_num,
                           &self.p_pjump, &self.p_jumpnum})
        a->set(2, 0);
}

void s_set_of(player&) {}

}  // namespace game
