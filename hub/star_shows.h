#pragma once
// The star shows of the theatre's arena: buying a gun, outfit or training show, the auto
// 10-pull, the free draw, building the arena for each show and paying the survivor's prize.
#include <functional>
#include <string>
#include <vector>

namespace game {

struct sys_level;

// One draw of the prize table: roll `jt` 0-99, pick uniformly in the roll's grade band;
// an id at level 50 is drawn again, and the 101st try takes a uniform id of the two top
// grades. `level(id)` is the owned level (-1 not owned). `roll(n)` draws 0..n.
double star_draw(bool gun, const std::function<double(int)>& level, const std::function<double(double)>& roll);
// The same on the theatre's collection with the game's random stream.
double star_draw_gun(const sys_level& lv);
double star_draw_outfit(const sys_level& lv);

// Raises each drawn gun or outfit by the times it was drawn (at most 50), stores it and
// announces it: a new box for one that ends at level 0, else an upgrade box.
void pay_drawn(sys_level& lv, bool gun, const std::vector<int>& drawn);

// Grade letter and colour of a gun or outfit id, by the equipment's own grades.
std::string item_rank(bool gun, double id);
int item_rank_colour(bool gun, double id);

// Buttons 5-8, 16 and 17.
void show_button(sys_level& lv, int button);
// Answer 1 to the interrupt question of show button `button`.
void show_interrupt(sys_level& lv, int button);
// Answer 1 to the free-draw offer.
void free_draw_accept(sys_level& lv);
// What the free-draw reward does in the theatre: a random show without charge.
void free_draw_reward(sys_level& lv);

// Alarm 0, alarm 2 and alarm 7.
void show_start(sys_level& lv);
void show_prize(sys_level& lv);
void auto_ten_step(sys_level& lv);

// The end-of-show test of every step.
void show_end_test(sys_level& lv);

// User events 0, 2, 3, 4 and 7.
void build_gun_show(sys_level& lv);
void build_idle_arena(sys_level& lv);
void build_outfit_show(sys_level& lv);
void rebuild_scenery(sys_level& lv);
// The arena's stairs, platforms and backdrop for the map and tint the theatre holds.
void build_scenery(sys_level& lv);
void clear_arena(sys_level& lv);

// The collection badge level reached (badge 93), or -1 for none; `gun(id)` and `out(id)`
// are owned levels.
double collection_badge_level(const std::function<double(int)>& gun, const std::function<double(int)>& out);
// Every collection badge level whose collection is complete, lowest first.
std::vector<int> collection_badge_levels(const std::function<double(int)>& gun, const std::function<double(int)>& out);

}  // namespace game
