#pragma once
// The hero's fighting values rebuilt from their seven sources (0 talents, 1 gun in hand,
// 2 outfit, 3 pet, 4 gains of the run, 5 treasures, 6 medal), and the ammunition counter.
#include <optional>

namespace game {

struct player;

// The recompute. Mode 0 after the worn equipment changed (the outfit grants its per-change
// gains again); 1 for any other change.
void s_set_atr(player& self, double mode);
// The awakened turrets circling the hero: when floor(`r_autoojj`) differs from the count
// last made, the old ring leaves and that many new turrets are made.
void s_auto_orbs(player& self);
// Rebuilds the ammunition capacity `r_num` and fills the gun in hand; keep 1 never lowers
// the rounds held.
void s_set_gnum(player& self, std::optional<double> keep = {});
// Keeps the fallback gun for the gun now in hand (8 and 44 replace the starting gun).
void s_set_qq_sp(player& self, double gun);
// The purchase of guns 8 and 44: 0 when handled here, 1 when the caller equips as usual.
double s_sp_choose(player& self, double gun);

}  // namespace game
