#pragma once
// The run's two seeds and the virtual random list. The event seed steers event content
// (shop offers, blessings and curses, evolution counters), the enemy seed the opponents
// (devil order, boss lines, boss traits, rebirth bosses): before such draws the one random
// stream is seeded from a seed plus the floor, so the same seeds meet the same content.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct system;

// A seed text: kind 1 a phrase (event seed), any other kind a nine-digit avatar code.
std::string get_RDseed(double kind);
// The phrase built from entries drawn 1-208 of a table: entries are appended while the phrase
// stays within 15 characters. Empty entries are drawn again, a bounded number of times, so an
// empty table gives an empty phrase instead of hanging.
std::string seed_phrase(const std::function<std::string(int)>& entry);
// The first nine decimal digits of the text's MD5 digest, read as a number.
double pde2code(std::string_view text);
// The enemy seed as avatar text: "底框:" frame, " 图标:" icon, " 装饰:" decoration.
std::string avatar_seed_text(double code);
// Seeds the stream from the run's seed (kind 1 the enemy seed, else the event seed) plus the
// floor count, or plus floor count x 50 + extra. Nothing without a run.
void RD_SEED_SET(double kind, std::optional<double> extra = {});
// Next value of the virtual random list; 100 without a run.
double v_random();
// Draws a new list of 20-40 values in [0, 100) on the controller.
void v_random_reset();
void v_random_reset(system& s);

// Picks both seeds as the controller's Create does (profile keys when the setting asks,
// else drawn) and fills rd_seed_str, rd_seed, rd_seed2 and rd_seed2_str.
void choose_run_seeds(system& s);

}  // namespace game
