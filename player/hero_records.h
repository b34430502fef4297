#pragma once
// Records the heroes keep between runs: the souls hero 8 took from trait bosses (save key
// "soul", one mark per boss and gun, plus "buy_soul" souls bought with stars) and the element
// marks each hero won in the four temples (save key "ele", four digits per hero).
#include <optional>
#include <string>

namespace game {

// 1 when the soul of boss b carrying gun g counts as taken; 0 before any soul was taken.
double hero_get_soul(double boss, double gun);
// Records that soul; the first one lays down the whole record.
void hero_set_soul(double boss, double gun);
// Souls taken plus souls bought; hero_soul_num(0) leaves the bought ones out. 0 before any
// soul was taken.
double hero_soul_num(std::optional<double> bought = {});
// The soul tiers: the attack bonus (3 in arcade mode), the star price of one soul, and the
// souls still missing to the next tier (0 from the last).
double hero_soul_atk(double n);
double hero_soul_cost(double n);
double hero_soul_next(double n);
// The soul lines of hero 8's treasure card: with the bought souls apart in the theatre,
// as one total in a run.
std::string hero_soul_lines(bool in_theatre);

// Hero h's mark for element e (1-4): the best difficulty (1-4) it beat that temple's lord at.
double hero_get_ele(double hero, double element);
void hero_set_ele(double hero, double element, double level);
// The temple element a lord guards (66: 1, 67: 2, 68 and 88: 3, 69: 4); 0 for any other.
double lord_element(double lord);
// Raises the mark of the hero in play for the temple lord that just fell, in normal mode;
// 1 when it rose.
double hero_mark_lord(double lord);

}  // namespace game
