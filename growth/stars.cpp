#include "growth/stars.h"

#include <cmath>

#include "engine/world/world.h"
#include "player/player.h"

namespace game {

double get_estar(double k) {
    // stand-in: the star shots' growth and set_estar arrive with the growth systems; this
    // only reads the digits the hero holds.
    const player* p = eng::first<player>();
    if (!p || !(k >= 1 && k <= 8) || k != std::floor(k)) return 0;
    const eng::Value& v = p->item_sp.get(29);
    if (!v.is_string()) return 0;
    const std::string& s = v.str();
    std::size_t i = static_cast<std::size_t>(k) - 1;
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return 0;
    return s[i] - '0';
}

}  // namespace game
