/*
 * Supplies the colour and name of a devil, moves the run controller past beaten devils, and keeps
 * one digit per outfit in a string in slot 40 of item_sp. sin_reset() reads sin_die_list but never
 * writes it, so a devil must be marked there before the call if it is to be skipped. The outfit
 * marks are read from the hero, or from the controller's copy when there is no hero, but they are
 * written to the hero alone.
 */
#include "growth/sins.h"

#include <cmath>

#include "achievements/badges.h"
#include "core/run_values.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"
#include "objects/player.h"
#include "objects/system.h"

namespace game {

eng::Value get_sin_data(double kind, double n) {
    static constexpr int colours[7][3] = {{217, 104, 238}, {59, 72, 198},  {81, 146, 217}, {125, 224, 117},
                                          {240, 230, 99},  {231, 146, 93}, {243, 151, 196}};
    static const char* names[7] = {"色欲", "暴食", "贪婪", "懒惰", "愤怒", "嫉妒", "傲慢"};
    // A fraction such as 2.5 counts as unknown, and so does NaN, which fails the comparisons. In
    // that case k falls back to 0 merely to stay a valid index.
    const bool known = n >= 1 && n <= 7 && n == std::floor(n);
    const int k = known ? static_cast<int>(n) - 1 : 0;
    if (kind == 1) return known ? eng::Value(names[k]) : eng::Value("");
    if (kind != 0) return eng::Value(-1.0);
    if (!known) return eng::Value(16777215.0);
    return eng::Value(static_cast<double>(eng::make_colour_rgb(colours[k][0], colours[k][1], colours[k][2])));
}

void sin_reset(const eng::Instance& self) {
    system* s = eng::first<system>();
    // An index of 10 is the finished state, and returning on it keeps the badges from being
    // reported again.
    if (!s || s->sin_index >= 10) return;
    if (s->sin_index > 6 || s->sin_index < 0) s->sin_index = 0;
    int count = 0;
    // The count limit ends the walk when every mark is set. With devils 5, 6 and 0 beaten and the
    // index at 5, it wraps through 6 and 0, stops at 1 and counts 3.
    while (count < 7 && s->sin_die_list.num(static_cast<std::size_t>(s->sin_index)) == 1) {
        ++count;
        s->sin_index = s->sin_index >= 6 ? 0 : s->sin_index + 1;
    }
    if (count == 7) {
        s->sin_index = 10;
        // Difficulty 4 with L at 6, for example, reports levels 7, 6, 3, 2, 1 and 0.
        const double d = get_v2s(v2s_difficulty), L = get_v2s(v2s_rblv);
        // Every level the run qualifies for, from the highest down, one popup each time.
        const struct {
            double level;
            bool earned;
        } levels[] = {{8, d >= 5 && L >= 7}, {7, d >= 4 && L >= 6}, {6, d >= 3 && L >= 5},
                      {3, d >= 4},           {2, d >= 3},           {1, d >= 2},
                      {0, true}};
        for (const auto& l : levels)
            if (l.earned) ac_player(self, 0, 98, l.level);
    }
    s->sin_die = count;
}

namespace {
// The marks are kept as a digit string, one digit per outfit id, grown as it is written.
std::string marks(const eng::GArray& item_sp) {
    const eng::Value& v = item_sp.get(40);
    return v.is_string() ? std::get<std::string>(v.v) : std::string();
}
}  // namespace

double get_2blessing(double outfit) {
    if (outfit < 0 || outfit > 99) return 0;
    // While the pause menu has put the hero away, the copy it took stands in.
    std::string s;
    if (const player* p = eng::first<player>()) s = marks(p->item_sp);
    else if (const system* run = eng::first<system>()) s = marks(run->item_sp);
    else return 0;
    const auto k = static_cast<std::size_t>(outfit);
    return k < s.size() && s[k] >= '0' && s[k] <= '9' ? s[k] - '0' : 0;
}

void set_2blessing(double v, double outfit) {
    player* p = eng::first<player>();
    if (!p || outfit < 0 || outfit > 99 || v < 0 || v > 9) return;
    std::string s = marks(p->item_sp);
    const auto k = static_cast<std::size_t>(outfit);
    // Missing digits are filled with zeros first: marking outfit 3 in "1" pads it to "1000", then
    // writes the last digit.
    if (s.size() <= k) s.resize(k + 1, '0');
    s[k] = static_cast<char>('0' + static_cast<int>(v));
    p->item_sp.set(40, eng::Value(s));
}

}  // namespace game
