#pragma once
// Outfit awakening hooks that the duel calls.
#include <array>
#include <optional>
#include <string>

#include "growth/awakening_data.h"

namespace game {

struct player;

// Imprint value of an awakened outfit, -1 when it has none in this run.
double ako_symbol(double outfit, std::optional<double> k = {});
// Awakening effect of an awakened outfit worn as a full set or copied: applies it and returns
// its strength; -1 without one.
double ako_ex(double n);
// Uses awakening skill 0 or 1; -1 on cooldown or too low a level, above 0 when used.
double ako_skill(double slot);
// Ends outfit 5's invisibility if it is on; its cooldown follows the time it lasted.
void ako_5_do();
// Adds the awakening bonus of awakened pieces to the outfit entry of the hero's stats: kind 0
// the head level of `head` and the body level of `body`, kind 1 the set level of `head`;
// `gains` 1 pays the per-change gains too.
void set_ak_atr(player& self, double head, double body, double gains, double kind);
// Progress of an awakening condition of `outfit`: kind 0 adds n, others as each condition says.
void ako_to_suc(double outfit, double kind, double n);
// Opens the awakening screen of an outfit at a depth.
void ui_awake_open(double outfit, double depth);
// One scrolling imprint line of an outfit awakened in the run (`times` the run's awakenings),
// starting at (x, y); imprint_lines_end() lets every line fade out and go.
void imprint_line_add(double x, double y, double outfit, double times);
void imprint_lines_end();

}  // namespace game

namespace game {

// Awakens outfit `id` for the rest of the run (the thresholds met, the pet, the shop, the console).
void ako_do(double id);

}  // namespace game
