#pragma once
// What a revive costs and what it grants once the run snapshot is back.

namespace game {

// The star price of one revive, a whole number of at least 1.
double get_reborn_num();
// The after-revive grants; hero 12 alone gets any.
void reborn_do();
// The star revive of the revive box: with enough stars (the wallet less the run's award)
// pays the price and takes the award back, restores the keys the settlement cleared and
// reloads the snapshot; else the notice "星星不足".
void revive_with_stars();
// The free revive once its reward offer has paid: closes the revive box and, when the hero
// is dead, takes back the run's award and reloads the snapshot.
void revive_free();

}  // namespace game
