#pragma once
// The star medal's effects in a run: the run's table system.cab, one value per entry id,
// filled once at the run's start and raised only by fusion.

namespace game {

struct system;

// The run's value of medal entry `tag`; 0 without a run (the hub), and in arcade mode and
// the tutorial, whose tables are emptied at the start.
double get_cab(double tag);

// The badge that unlocks medal entry `entry`: the lowest of badges 0..149 that `unlocks` maps
// to it, -1 for none. Only the lowest is promoted when a lord falls with the entry worn.
double medal_badge_of(double entry, double (*unlocks)(double) = nullptr);

// Fills system.cab and system.acsmid from the stored medal "starmedal_str": each entry adds
// its value, the mysterious entry (under the player's own network id) adds its own; each
// slot remembers the lowest badge that unlocks its entry. Arcade and the tutorial keep the
// badges but zero the values.
void medal_fill_run(system& s);

// Entry `tag` has just risen by `rise` to `total` (fusion): grants at once what its start
// effect gave. Answers 1 for the entries that have such an effect (2, 3, 11, 14, 15, 31,
// 32, 51, 60, 63, 68, 91, 92, 95, 96, 97), 0 otherwise; a rise of 0 or less only answers.
double start_cab_do(double tag, double rise, double total = 0);

}  // namespace game
