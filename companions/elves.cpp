#include "companions/elves.h"

#include "companions/heroes.h"
#include "core/digit_string.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "run/system.h"

namespace game {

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

int elf_color(double id) {
    const bool kind = id >= 1 && id <= 49 && id == static_cast<int>(id) && !(id >= 8 && id <= 10) &&
                      !(id >= 18 && id <= 20) && id != 28 && id != 29;
    if (!kind) return -1;
    // stand-in: the family colours of the elf catalogue arrive with the companions; until
    // then each kind takes a palette colour by its last digit, lightened as the kinds are.
    const int c = s_get_color(1 + static_cast<int>(id) % 10);
    auto lift = [](int v) { return v + (255 - v) / 5; };
    return eng::make_colour_rgb(lift(c & 255), lift((c >> 8) & 255), lift((c >> 16) & 255));
}

eng::Value elf_cost(double id, double) {
    if (!eng::first<system>()) return -1;
    // stand-in: the merge recipes arrive with the element elves; every elf costs one star glow.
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
    if (s->elf.size() < 51) s->elf.resize(51, '0');
    const double held = get_str_i(s->elf, id + 1);
    if (held >= 9 || get_v2s(100) < 1) return 0;
    set_v2s(100, get_v2s(100) - 1);
    s->elf = set_str_i(s->elf, std::to_string(static_cast<int>(held) + 1), id + 1);
    return 1;
}

}  // namespace game
