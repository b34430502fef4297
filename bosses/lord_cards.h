#pragma once
// The lords' skill cards: how one card's text is laid out, and the extra damage a card shows
// for a chosen practice difficulty.
#include <string>
#include <string_view>

namespace game {

// One card: the name large, the three values (energy cost, extra damage, cooldown) each in
// its colour, then "#" and the description, then "#" and the note when there is one.
// The extra damage reads "DMG" + a percentage, "X" or "0%"; the cooldown a number or a word.
struct LordCard {
    std::string_view name;
    int cost;
    std::string_view damage;
    std::string_view cooldown;
    std::string_view description;
    std::string_view note;     // drawn on a line of its own
    bool has_note;
};
std::string lord_skill_line(const LordCard& card);

// The card as shown at practice difficulty d (1-5): its "DMG" value scaled by the lord damage
// factor of d and half, written with at most two decimals. Cards without "DMG", and texts
// that are not laid out as cards, come back unchanged.
std::string lord_card_shown(std::string_view card, double d);

}  // namespace game
