#include "player/abilities.h"

#include "equipment/attributes.h"
#include "player/pending.h"
#include "player/player.h"

namespace game {

// stand-in: hero stats and passives arrive with the hero abilities; talents add nothing yet
// and no hero has a doll.
void player_ability_ini(player&, double) {}
void player_ability_skill(player&, double) {}
void hero_wawa_fire(player&) {}
double get_ab(double) { return 0; }

void add_ef_atk(player& self, double v) {
    // stand-in: the gain's feedback and its caps arrive with the hero passives; the attack
    // itself is the run's gain slot.
    self.p_patk.set(4, self.p_patk.num(4) + v);
    s_set_atr(self, 1);
}

}  // namespace game
