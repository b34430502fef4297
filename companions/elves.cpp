#include "companions/elves.h"

#include <string>

#include "core/digit_string.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "run/system.h"

namespace game {

double elf_random() { return eng::irand2(1, 5); }

std::string elf_cost(double, double) { return "星辉(1)"; }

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

int elf_color(double id) { return s_get_color(1 + static_cast<int>(id) % 10); }

}  // namespace game
