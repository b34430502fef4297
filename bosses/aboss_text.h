#pragma once
// What the encyclopedia and the enemy card show of a trait with its awakening: once rebirth
// levels are open, trait n's row also names and describes awakening n.
#include <string>

namespace game {

struct TraitFace {
    std::string title;
    std::string info;   // two lines once the awakening is shown
};

// The encyclopedia's row of trait `t`: name (+ " | *" awakening name), description (+ a new
// line, "*" and the awakening's description).
TraitFace trait_dic_row(double t);
// The enemy card's front face of trait boss `t`: the row's title in brackets, the same
// description.
TraitFace trait_card_front(double t);

}  // namespace game
