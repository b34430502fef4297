#pragma once
// Outfit awakening hooks that the duel calls.
#include <array>
#include <optional>
#include <string>

#include "engine/util/value.h"

namespace game {

struct player;

// Imprint value of an awakened outfit, -1 when it has none in this run.
double ako_symbol(double outfit, std::optional<double> k = {});
// Awakening effect of an awakened outfit worn as a full set or copied: applies it and returns
// its strength; -1 without one.
double ako_ex(double n);
// Uses awakening skill 0 or 1; -1 on cooldown or too low a level, above 0 when used.
double ako_skill(double slot);
// Ends the awakening-5 stance if it is on and fires its stored charge.
void ako_5_do();
// Adds the awakening bonus of awakened pieces to the outfit entry of the hero's stats: kind 0
// the head level of `head` and the body level of `body`, kind 1 the set level of `head`;
// `gains` 1 pays the per-change gains too.
void set_ak_atr(player& self, double head, double body, double gains, double kind);
// Progress of an awakening condition of `outfit`: kind 0 adds n, others as each condition says.
void ako_to_suc(double outfit, double kind, double n);
// The awakening lines of an outfit (head, body, set), each starting with `prefix`.
// stand-in: the awakening tables arrive with the awakening screens; every line is empty.
std::array<std::string, 3> get_ako_info(double outfit, const std::string& prefix);
// Entry `slot` of an outfit's awakening table: kind 0 the targets (a number or a list), kind 1
// the texts. Slot 6 is the awakening condition, its placeholders "vv" or "vv0", "vv1", ...
// stand-in: the awakening tables arrive with the awakening screens; every entry is empty.
eng::Value ak_text_get(double kind, double outfit, double slot);
// Opens the awakening screen of an outfit at a depth.
// stand-in: the awakening screen arrives with the awakening screens; nothing opens yet.
void ui_awake_open(double outfit, double depth);
// One scrolling imprint line of an outfit awakened in the run (`times` the run's awakenings),
// starting at (x, y); imprint_lines_end() lets every line fade out and go.
// stand-in: the imprint lines arrive with the imprints; no line is shown yet.
void imprint_line_add(double x, double y, double outfit, double times);
void imprint_lines_end();

}  // namespace game

namespace game {

// Awakens outfit `id` for the rest of the run (the practice mode's special charge).
void ako_do(double id);

}  // namespace game
