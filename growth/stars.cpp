/*
 * Reads and writes single digits of the text in item_sp slot 29. Reading falls back to the
 * controller's copy when there is no hero, while writing needs the hero and otherwise does
 * nothing.
 */
#include "growth/stars.h"

#include <cmath>

#include "engine/world/world.h"
#include "objects/player.h"
#include "objects/system.h"

namespace game {

double get_estar(double k) {
    // The negated range test also turns away NaN, which would pass a plain k < 1 || k > 8.
    if (!(k >= 1 && k <= 8) || k != std::floor(k)) return 0;
    // While the pause menu has put the hero away, the copy it took stands in.
    const player* p = eng::first<player>();
    const system* run = p ? nullptr : eng::first<system>();
    if (!p && !run) return 0;
    const eng::Value& v = p ? p->item_sp.get(29) : run->item_sp.get(29);
    if (!v.is_string()) return 0;
    const std::string& s = v.str();
    std::size_t i = static_cast<std::size_t>(k) - 1;
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return 0;
    return s[i] - '0';
}

void set_estar(double v, double k) {
    player* p = eng::first<player>();
    if (!p || !(k >= 1 && k <= 8) || k != std::floor(k) || !(v >= 0 && v <= 9)) return;
    const eng::Value& old = p->item_sp.get(29);
    std::string s = old.is_string() ? old.str() : "";
    const std::size_t i = static_cast<std::size_t>(k) - 1;
    // Writing star 4 into "2" first pads it to "2000", so the stars between read as 0.
    if (s.size() <= i) s.resize(i + 1, '0');
    s[i] = static_cast<char>('0' + static_cast<int>(v));
    p->item_sp.set(29, eng::Value(s));
}

}  // namespace game
