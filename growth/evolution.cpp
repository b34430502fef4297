/*
 * Answers questions about gun evolution: whether a gun has evolved in this run, what its evolved
 * form looks like, whether that form is an item, and what it costs. The costs sit in a constant
 * table indexed by gun id minus one, so the row order is the id order and the table needs a row
 * for each id up to kGunCount. The evolved flags are read from the system object and never written
 * here. Ids arrive as doubles, and the lookups reject fractions and out-of-range values before
 * using them as an index.
 */
#include "growth/evolution.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "art/art.h"
#include "art/gun_count.h"
#include "engine/world/world.h"
#include "objects/player.h"
#include "objects/system.h"

namespace game {

// Has three answers: 1 evolved, 0 not evolved, and -1 for an invalid id or when no system exists.
// A plain truth test would take -1 for evolved.
double get_gunevo(double gun) {
    if (!(gun >= 1 && gun <= kGunCount) || gun != std::floor(gun)) return -1;
    const system* s = eng::first<system>();
    if (!s) return -1;
    return s->gunevo.num(static_cast<std::size_t>(gun)) > 0 ? 1 : 0;
}

double get_evo_qq_spr(double gun) {
    if (!(gun >= 1 && gun <= kGunCount) || gun != std::floor(gun)) return -1;
    const int id = static_cast<int>(gun);
    if (evo_is_item(gun) > 0) return s_qq(id);
    // The id is appended without padding, so gun 7 gives "gun007" and gun 13 gives "gun0013". Guns
    // that turn into an item take their picture from s_qq instead.
    return sprite_of("gun00" + std::to_string(id));
}

void evo_45_reset(player& self) { self.evo_45_count = get_supqq(self) == 45 ? 2 : 1; }

namespace {

struct Recipe {
    // count says how many materials are real; the unused places of the array are zero. It must
    // match the list: too small drops materials, too large hands out zeros, and above 10 reads
    // past the array. A material needed several times is repeated, as 19 is for gun 6.
    int count, difficulty, stars;
    std::array<int, 10> materials;
};

// By gun id from 1.
constexpr Recipe kRecipes[] = {
    {4, 2, 70, {5, 41, 28, 51}},   // 1
    {2, 1, 50, {41, 45}},   // 2
    {4, 2, 70, {10, 18, 41, 43}},   // 3
    {4, 2, 70, {17, 18, 43, 44}},   // 4
    {4, 2, 70, {3, 11, 19, 41}},   // 5
    {4, 2, 70, {10, 19, 19, 41}},   // 6
    {2, 1, 50, {10, 41}},   // 7
    {10, 5, 300, {6, 38, 38, 38, 48, 48, 48, 66, 73, 77}},   // 8
    {4, 2, 70, {1, 4, 9, 21}},   // 9
    {6, 3, 100, {8, 8, 17, 30, 33, 36}},   // 10
    {6, 3, 100, {11, 11, 24, 39, 47, 78}},   // 11
    {6, 3, 100, {2, 2, 4, 12, 37, 45}},   // 12
    {6, 3, 100, {16, 16, 30, 30, 47, 53}},   // 13
    {6, 3, 100, {5, 5, 6, 10, 28, 31}},   // 14
    {2, 1, 80, {27, 43}},   // 15
    {4, 2, 70, {1, 29, 29, 31}},   // 16
    {2, 1, 80, {26, 45}},   // 17
    {8, 4, 150, {4, 14, 25, 9, 9, 9, 9, 32}},   // 18
    {6, 3, 100, {13, 13, 22, 38, 56, 77}},   // 19
    {6, 3, 100, {7, 7, 7, 20, 35, 41}},   // 20
    {6, 3, 100, {21, 21, 34, 35, 41, 41}},   // 21
    {6, 3, 100, {17, 24, 30, 33, 44, 47}},   // 22
    {6, 3, 100, {6, 19, 35, 46, 55, 75}},   // 23
    {8, 4, 150, {11, 14, 17, 25, 34, 42, 47, 78}},   // 24
    {6, 3, 100, {3, 3, 27, 39, 46, 79}},   // 25
    {6, 3, 100, {6, 12, 12, 26, 26, 76}},   // 26
    {6, 3, 100, {19, 23, 30, 32, 35, 35}},   // 27
    {8, 4, 150, {14, 21, 34, 34, 34, 41, 47, 78}},   // 28
    {6, 3, 100, {13, 13, 13, 30, 31, 56}},   // 29
    {6, 3, 100, {15, 15, 15, 42, 42, 78}},   // 30
    {6, 3, 100, {21, 21, 22, 22, 22, 38}},   // 31
    {6, 3, 100, {6, 13, 13, 13, 56, 77}},   // 32
    {6, 3, 100, {20, 20, 32, 41, 41, 75}},   // 33
    {4, 2, 80, {21, 21, 31, 31}},   // 34
    {8, 4, 150, {7, 23, 23, 31, 46, 46, 74, 75}},   // 35
    {10, 5, 200, {15, 19, 19, 19, 19, 19, 19, 78, 77, 75}},   // 36
    {6, 3, 100, {19, 23, 31, 35, 40, 66}},   // 37
    {6, 3, 100, {29, 16, 30, 39, 47, 79}},   // 38
    {10, 5, 250, {23, 23, 28, 19, 38, 38, 82, 76, 78, 79}},   // 39
    {6, 3, 100, {12, 26, 26, 38, 40, 79}},   // 40
    {8, 4, 150, {25, 23, 33, 37, 40, 57, 73, 79}},   // 41
    {8, 4, 150, {7, 8, 8, 21, 35, 36, 75, 79}},   // 42
    {8, 4, 150, {2, 18, 14, 24, 24, 39, 74, 78}},   // 43
    {6, 3, 100, {20, 20, 29, 41, 41, 41}},   // 44
    {6, 3, 100, {1, 27, 35, 39, 46, 75}},   // 45
    {6, 3, 100, {27, 31, 31, 36, 36, 44}},   // 46
    {6, 3, 100, {16, 28, 38, 47, 47, 78}},   // 47
    {6, 3, 100, {38, 40, 40, 42, 45, 79}},   // 48
    {8, 4, 150, {18, 29, 31, 36, 38, 74, 75, 73}},   // 49
    {6, 3, 100, {21, 21, 22, 31, 36, 36}},   // 50
    {4, 2, 100, {6, 6, 48, 48}},   // 51
    {10, 5, 300, {23, 65, 62, 65, 74, 75, 76, 77, 78, 79}},   // 52
    {8, 4, 150, {30, 36, 36, 36, 46, 59, 73, 76}},   // 53
    {6, 3, 150, {20, 28, 28, 28, 35, 41}},   // 54
    {8, 4, 150, {28, 33, 23, 78, 75, 25, 42, 42}},   // 55
    {8, 4, 150, {22, 27, 32, 37, 38, 46, 74, 76}},   // 56
};

}  // namespace

double evo_is_item(double gun) {
    // Pairs of gun id and the item id it becomes; gun 8 gives 91. A gun that is not listed gives
    // 0, which get_evo_qq_spr reads as "stays a gun". Fractional ids match no pair, so no range
    // check is needed.
    static constexpr std::pair<int, int> kBecomes[] = {{8, 91},  {12, 92}, {15, 93}, {17, 94}, {18, 95},
                                                       {36, 96}, {39, 97}, {44, 98}, {52, 99}, {55, 100}};
    for (auto [g, item] : kBecomes)
        if (gun == g) return item;
    return 0;
}

// Flattens a row into count, difficulty, stars and then the materials: gun 2 gives {2, 1, 50, 41,
// 45}. An invalid id gives an empty list.
std::vector<double> get_evo_data(double gun) {
    if (!(gun >= 1 && gun <= kGunCount) || gun != std::floor(gun)) return {};
    const Recipe& r = kRecipes[static_cast<std::size_t>(gun) - 1];
    std::vector<double> out{static_cast<double>(r.count), static_cast<double>(r.difficulty),
                            static_cast<double>(r.stars)};
    for (int k = 0; k < r.count; ++k) out.push_back(r.materials[static_cast<std::size_t>(k)]);
    return out;
}

// k indexes that flat list, so materials start at 3: for gun 2, k 4 gives 45 and k 5 is past the
// end and gives 0. An invalid gun also gives 0, because its list is empty. The list is rebuilt on
// each call, so a loop over a recipe is better served by fetching it once.
double get_evo_data(double gun, double k) {
    const std::vector<double> r = get_evo_data(gun);
    if (!(k >= 0) || k != std::floor(k) || k >= static_cast<double>(r.size())) return 0;
    return r[static_cast<std::size_t>(k)];
}

}  // namespace game
