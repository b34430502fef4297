/*
 * Answers what an elf id refunds, costs and looks like, and adds bought elves to the run's
 * holdings. Ids are doubles grouped in bands, and colour is worked out from the band and the last
 * digit. Holdings are a digit string on the system object, one character per id, which elf_buy
 * pads, reads and rewrites.
 */
#include "companions/elves.h"

#include <cmath>

#include "companions/heroes.h"
#include "core/digit_string.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "run/system.h"

namespace game {

// The 6/7, 16/17 and 26/27 tests must come before the ranges: 16 would otherwise give 3 instead of
// 24. Ids 1 to 5 fall through to 0.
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

bool elf_kind(double id) {
    if (id != std::floor(id)) return false;
    return (id >= 1 && id <= 7) || (id >= 11 && id <= 17) || (id >= 21 && id <= 27) || (id >= 30 && id <= 49);
}

}  // namespace

int elf_color(double id) {
    if (!elf_kind(id)) return -1;
    const int k = static_cast<int>(id);
    Rgb c;
    if (k < 30) {
        // elf_kind has already limited the last digit to 1 to 7 here, so the index stays within 0
        // to 6.
        c = kFamily[k % 10 - 1];
    } else {
        // Kind 30 averages families 1 and 0 to (36, 186, 164), which the lift turns into (79, 199,
        // 182).
        const Rgb a = kFamily[kPair[k % 10][0]], b = kFamily[kPair[k % 10][1]];
        c = {(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2};
    }
    // A fifth of the way toward white, as every kind is shown.
    auto lift = [](int v) { return v + (255 - v) / 5; };
    return eng::make_colour_rgb(lift(c.r), lift(c.g), lift(c.b));
}

eng::Value elf_cost(double id, double) {
    if (!eng::first<system>()) return -1;
    // stand-in: the merge recipes arrive with the elf catalogue; every elf costs one star glow.
    (void)id;
    return "星辉(1)";
}

int get_item_cc(double id) {
    constexpr int grey = eng::make_colour_rgb(128, 128, 128);
    if (id >= 1 && id <= 40) return s_get_color(2 + static_cast<int>((id - 1) / 10));
    if (id >= 41 && id <= 50) return grey;
    if (id >= 51 && id <= 63) return get_hero_color(static_cast<int>(id) - 51);
    if (id >= 91 && id <= 100) return eng::make_colour_rgb(106, 206, 255);
    return grey;
}

double elf_random() { return eng::irand2(1, 5); }

double elf_buy(double id, const std::string&) {
    system* s = eng::first<system>();
    if (!s || !(id >= 1 && id <= 50)) return 0;
    // Position id + 1 has to exist before it is read or written; id 50 uses position 51.
    if (s->elf.size() < 51) s->elf.resize(51, '0');
    const double held = get_str_i(s->elf, id + 1);
    // A count is a single character, so it stops at 9. Both tests come before the payment, so a
    // refusal costs nothing.
    if (held >= 9 || get_v2s(100) < 1) return 0;
    set_v2s(100, get_v2s(100) - 1);
    s->elf = set_str_i(s->elf, std::to_string(static_cast<int>(held) + 1), id + 1);
    return 1;
}

}  // namespace game
