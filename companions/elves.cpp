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

double elf_color(double) {
    // stand-in: the elves' colours arrive with the element elves; every elf shows white.
    return eng::c_white;
}

eng::Value elf_cost(double id, double) {
    if (!eng::first<system>()) return -1;
    // stand-in: the merge recipes arrive with the element elves; every elf costs one star glow.
    (void)id;
    return "星辉(1)";
}

double get_item_cc(double id) {
    const auto in = [id](double lo, double hi) { return id >= lo && id <= hi; };
    if (in(1, 10)) return s_get_color(2);
    if (in(11, 20)) return s_get_color(3);
    if (in(21, 30)) return s_get_color(4);
    if (in(31, 40)) return s_get_color(5);
    if (in(51, 63)) return get_hero_color(id - 51);
    if (in(91, 100)) return eng::make_colour_rgb(106, 206, 255);
    return eng::make_colour_rgb(128, 128, 128);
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
