/*
 * Keeps the run's elves as a string of digits, one position per kind, and handles their shop:
 * elf_random rolls a kind that suits what is held, elf_cost writes its price as text, and elf_buy
 * takes the payment and adds the elf. Counts are read and written through held and put. For kinds
 * 6, 7, 16 and 17 the ingredient can be a random pick, so elf_buy reads it back from the price
 * text; the names in the string catalogue must therefore begin with the words in the ingredient
 * tables.
 */
#include "equipment/elf_items.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/digit_string.h"
#include "core/heroes.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "core/str_catalogue.h"
#include "core/utility.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "objects/system.h"

namespace game {

// The single kinds are tested first because 16, 17, 26 and 27 also lie in the ranges below: 16
// gives 24, not 3. Kinds 1 to 5 give 0.
double elf_delete(double id) {
    if (id == 6 || id == 7) return 8;
    if (id == 16 || id == 17) return 24;
    if (id == 26 || id == 27) return 80;
    if (id >= 11 && id <= 19) return 3;
    if (id >= 21 && id <= 29) return 11;
    if (id >= 30 && id <= 39) return 7;
    if (id >= 40 && id <= 49) return 24;
    return 0;
}

namespace {

struct Rgb {
    int r, g, b;
};

// The five colour families, then black and white.
constexpr Rgb kFamily[7] = {{21, 205, 81}, {51, 167, 247}, {235, 235, 2}, {247, 115, 255},
                            {255, 95, 90}, {64, 64, 64},   {192, 192, 192}};
// The two colour families each function kind mixes (by family index 0-4).
constexpr int kPair[10][2] = {{1, 0}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {3, 2}, {4, 0}, {4, 1}, {4, 2}, {4, 3}};

}  // namespace

// The gate for the functions that cast an id to int. The gaps 8-10, 18-20 and 28-29 are not kinds,
// and NaN fails the first test.
bool elf_kind(double id) {
    if (id != std::floor(id)) return false;
    return (id >= 1 && id <= 7) || (id >= 11 && id <= 17) || (id >= 21 && id <= 27) || (id >= 30 && id <= 49);
}

int elf_color(double id) {
    if (!elf_kind(id)) return -1;
    const int k = static_cast<int>(id);
    Rgb c;
    if (k < 30) {
        // The last digit, 1 to 7 after the check above, picks the family, so 6, 16 and 26 share
        // one colour.
        c = kFamily[k % 10 - 1];
    } else {
        // Kinds 30 and 40 mix blue and green to (36, 186, 164), which the lift turns into (79,
        // 199, 182).
        const Rgb a = kFamily[kPair[k % 10][0]], b = kFamily[kPair[k % 10][1]];
        c = {(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2};
    }
    // A fifth of the way toward white, as every kind is shown.
    auto lift = [](int v) { return v + (255 - v) / 5; };
    return eng::make_colour_rgb(lift(c.r), lift(c.g), lift(c.b));
}

int get_item_cc(double id) {
    constexpr int grey = eng::make_colour_rgb(128, 128, 128);
    // Each ten ids share a palette number: 1-10 give 2, 11-20 give 3, and so on up to 5.
    if (id >= 1 && id <= 40) return s_get_color(2 + static_cast<int>((id - 1) / 10));
    if (id >= 41 && id <= 50) return grey;
    if (id >= 51 && id <= 63) return get_hero_color(static_cast<int>(id) - 51);
    if (id >= 91 && id <= 100) return eng::make_colour_rgb(106, 206, 255);
    return grey;
}

// ---- the run's holdings, recipes and the shop roll ------------------------------------------

namespace {

constexpr std::size_t kElfLength = 70;

// The run string with its seventy digits, whatever an older snapshot left in it.
std::string& holdings(system& s) {
    // Padding goes on the end, so the counts already stored keep their positions.
    if (s.elf.size() < kElfLength) s.elf.resize(kElfLength, '0');
    return s.elf;
}
// Elves of kind id held now; the character at position id counts kind id.
int held(system& s, int id) { return static_cast<int>(get_str_i(holdings(s), id)); }
// Held to 0-9 because a kind has one character; a two-digit count would shift every kind after it.
void put(system& s, int id, int n) { s.elf = set_str_i(holdings(s), std::to_string(std::clamp(n, 0, 9)), id); }

// The two colour M kinds a function kind merges, the later colour first.
std::pair<int, int> pair_of(int function) {
    // Kinds 30-39 and 40-49 share pairs by their last digit: 37 and 47 both give 15 and 12.
    const int f = function % 10;
    return {11 + kPair[f][0], 11 + kPair[f][1]};
}

std::string name(int id) { return s_get_str(26, id); }
std::string line(system& s, int id, int need) {
    return name(id) + " (" + std::to_string(held(s, id)) + "/" + std::to_string(need) + ")";
}

// The ingredient a black or white recipe text names by its leading characters; 0 none.
int colour_ingredient(const std::string& text) {
    static const std::pair<const char*, int> one[] = {{"绿", 11}, {"蓝", 12}, {"黄", 13}, {"紫", 14}, {"红", 15}};
    for (const auto& [c, id] : one)
        if (text.rfind(c, 0) == 0) return id;
    return 0;
}
int grey_ingredient(const std::string& text) {
    // Two characters are compared because "黑S" and "黑洞" begin with the same one. The count at the
    // end of the price line doesn't matter.
    static const std::pair<const char*, int> two[] = {
        {"黑S", 6},  {"白S", 7},  {"射线", 40}, {"元素", 41}, {"充能", 42}, {"黑洞", 43},
        {"冰冻", 44}, {"创造", 45}, {"护罩", 46}, {"恢复", 47}, {"燃烧", 48}, {"生命", 49}};
    for (const auto& [c, id] : two)
        if (text.rfind(c, 0) == 0) return id;
    return 0;
}

}  // namespace

double elf_recipe_ingredient(double id, const std::string& text) {
    if (id == 6 || id == 7) return colour_ingredient(text);
    if (id == 16 || id == 17) return grey_ingredient(text);
    return 0;
}

eng::Value elf_cost(double type, double ingredient) {
    system* s = eng::first<system>();
    if (!s || !elf_kind(type)) return -1;
    const int id = static_cast<int>(type);
    const int want = std::isfinite(ingredient) ? static_cast<int>(ingredient) : -1;
    if (id <= 5) return "星辉(1)";
    // Three of the kind ten lower: 21 costs three of 11, and 47 costs three of 37.
    if ((id >= 11 && id <= 15) || (id >= 21 && id <= 27) || id >= 40) return line(*s, id - 10, 3);
    if (id == 6 || id == 7) {
        int pick = want;
        if (pick <= 0) {
            std::vector<int> list;
            for (int k = 11; k <= 15; ++k)
                if (held(*s, k) >= 2) list.push_back(k);
            // Picks among the colours that can be paid now. With none, it names 11, so a price is
            // still shown although it can't be met.
            pick = list.empty() ? 11 : list[static_cast<std::size_t>(eng::irand2(0, static_cast<double>(list.size()) - 1))];
        }
        return line(*s, pick, 2);
    }
    if (id == 16 || id == 17) {
        int pick = want;
        // Exactly 0 asks for a pick here; any other number that is not an ingredient ends in -1.
        if (pick == 0) {
            std::vector<int> list;
            for (int k = 40; k <= 49; ++k)
                if (held(*s, k) >= 1) list.push_back(k);
            for (int k : {6, 7})
                if (held(*s, k) >= 3) list.push_back(k);
            pick = list.empty() ? 6 : list[static_cast<std::size_t>(eng::irand2(0, static_cast<double>(list.size()) - 1))];
        }
        if (pick >= 40 && pick <= 49) return line(*s, pick, 1);
        if (pick == 6 || pick == 7) return line(*s, pick, 3);
        return -1;
    }
    // 30-39: the later colour of the pair on the first line.
    const auto [later, earlier] = pair_of(id);
    return line(*s, later, 1) + "\n" + line(*s, earlier, 1);
}

// One roll from 0 to 99 chooses a band: 0-2, 3-12, 13-39, 40-69, or 70-99, which goes straight to
// kinds 1-5. Each band lists what the holdings allow, and an empty list also ends in kinds 1-5. A
// kind listed more than once is that much more likely.
double elf_random() {
    const double r = eng::irand2(0, 99);
    system* s = eng::first<system>();
    if (!s) return 1;
    std::vector<int> list;
    if (r <= 2) {
        if (held(*s, 16) >= 3) list.push_back(26);
        if (held(*s, 17) >= 3) list.push_back(27);
    } else if (r <= 12) {
        if (eng::irand2(0, 1) == 1) {
            if (held(*s, 6) >= 3) list.push_back(16);
            if (held(*s, 7) >= 3) list.push_back(17);
        }
        for (int k = 30; k <= 39; ++k)
            if (held(*s, k) >= 3) list.push_back(k + 10);
    } else if (r <= 39) {
        for (int i = 11; i <= 15; ++i) {
            if (held(*s, i) >= 3) list.push_back(i + 10);
            // One chance in four for each colour held at least twice, and each hit lists 6 and 7
            // once more.
            if (eng::irand2(0, 3) == 1 && held(*s, i) >= 2) {
                list.push_back(6);
                list.push_back(7);
            }
        }
        for (int k = 30; k <= 39; ++k) {
            const auto [a, b] = pair_of(k);
            if (held(*s, a) >= 1 && held(*s, b) >= 1) list.push_back(k);
        }
    } else if (r <= 69) {
        for (int i = 1; i <= 5; ++i)
            if (held(*s, i) >= 3) list.push_back(i + 10);
        for (int k = 40; k <= 49; ++k)
            if (held(*s, k) >= 1) {
                // Added once for each function kind held, so three such kinds give six entries.
                list.push_back(16);
                list.push_back(17);
            }
    }
    if (!list.empty()) return list[static_cast<std::size_t>(eng::irand2(0, static_cast<double>(list.size()) - 1))];
    return eng::irand2(1, 5);
}

double elf_buy(double type, const std::string& price_text) {
    system* s = eng::first<system>();
    if (!s || !elf_kind(type)) return 0;
    const int id = static_cast<int>(type);
    // Checked before any payment, since put would cut a tenth elf back to nine and the price would
    // be lost.
    if (held(*s, id) >= 9) return 0;
    bool paid = false;
    auto take = [&](int kind, int n) {
        // Too few leaves both the holdings and paid untouched, so the purchase ends with 0.
        if (held(*s, kind) < n) return;
        put(*s, kind, held(*s, kind) - n);
        paid = true;
    };
    if (id <= 5) {
        if (get_v2s(v2s_star_glow) > 0) {
            set_v2s(v2s_star_glow, get_v2s(v2s_star_glow) - 1);
            paid = true;
        }
    } else if ((id >= 11 && id <= 15) || (id >= 21 && id <= 27) || id >= 40) {
        take(id - 10, 3);
    } else if (id == 6 || id == 7) {
        // Read from the text shown and not picked again, as a new pick could charge another
        // colour. Text that matches nothing gives 0 and takes nothing.
        const int c = colour_ingredient(price_text);
        q_show("测试id", static_cast<double>(c));
        if (c) take(c, 2);
    } else if (id == 16 || id == 17) {
        const int c = grey_ingredient(price_text);
        q_show("测试id", static_cast<double>(c));
        if (c >= 40) take(c, 1);
        else if (c == 6 || c == 7) take(c, 3);
    } else {
        const auto [a, b] = pair_of(id);
        // Both ingredients are checked before either is taken, so a failed purchase can't cost
        // half the price.
        if (held(*s, a) >= 1 && held(*s, b) >= 1) {
            put(*s, a, held(*s, a) - 1);
            put(*s, b, held(*s, b) - 1);
            paid = true;
        }
    }
    if (!paid) return 0;
    put(*s, id, held(*s, id) + 1);
    return 1;
}

}  // namespace game
