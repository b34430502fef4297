/*
 * Keeps badge progress in three places: run counters in the system object, one level digit per
 * badge in the save string "ac0", and running totals under "aac_" keys. Run events go through
 * ac_fc, which calls ac_player once a target is met and then silences that slot. get_ac and set_ac
 * have to agree that badge p sits at character p.
 */
#include "achievements/badges.h"

#include <algorithm>
#include <cmath>

#include "core/save_store.h"
#include "engine/util/numtext.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/system.h"

namespace game {

namespace {

// Parked counters are recognised by failing the test > -9, so a live counter must stay above -9;
// one that is lowered to -9 or less falls silent as well.
constexpr double kParked = -10;

constexpr double kSlots = 40;

// The run's counter slots, or none outside a run or for a slot outside 0-39.
eng::GArray* run_counters(double slot) {
    system* s = eng::first<system>();
    return s && slot >= 0 && slot < kSlots ? &s->ac_flag_count : nullptr;
}

}  // namespace

// Adds first and tests afterwards: with target 3 and steps of 1 from 0, the third call reports the
// badge and the fourth stops at the parked check. A step that jumps past the target still reports
// once.
void ac_fc(double slot, double add, double target, double badge, double level) {
    eng::GArray* c = run_counters(slot);
    if (!c) return;
    const auto i = static_cast<std::size_t>(slot);
    if (!(c->num(i) > -9)) return;
    c->set(i, c->num(i) + add);
    if (eng::rge(c->num(i), target)) {
        // The run controller keeps the counters and reports for them.
        if (const system* s = eng::first<system>()) ac_player(*s, 0, badge, level);
        c->set(i, kParked);
    }
}

void ac_fcs(double slot, double value) {
    eng::GArray* c = run_counters(slot);
    if (!c) return;
    const auto i = static_cast<std::size_t>(slot);
    if (c->num(i) > -9) c->set(i, value);
}

double get_aac(double id) { return SC_INI_R("game_db", "aac_" + eng::num_to_text(id), 0); }

namespace {

constexpr double kLevelKeyLength = 500;
constexpr double kLastBadge = 211;

}  // namespace

double get_ac(double id) {
    const std::string s = SC_INI_STR_R(kSaveSection, "ac0", "0");
    if (s == "0" || !(id >= 1) || id > static_cast<double>(s.size())) return 0;
    // Badge p is the character at position p, counted from 1.
    const char c = s[static_cast<std::size_t>(std::floor(id)) - 1];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

double set_ac(double id, double level) {
    if (!std::isfinite(id) || !std::isfinite(level) || id < 0 || id > kLastBadge) return 0;
    // A level has to fit in one character, hence 0-9. Id 0 skips the check because its level is
    // not stored.
    if (id >= 1 && !(level >= 0 && level <= 9)) return 0;
    const double lv = std::floor(level);
    // Refusing before the string is touched means that a refused write does not even create the
    // key.
    if (id >= 1 && lv > 6 && open_nodie(eng::num_to_text(std::floor(id)) + "-" + eng::num_to_text(lv)) == 1)
        return 0;
    std::string s = SC_INI_STR_R(kSaveSection, "ac0", "0");
    const bool fresh = s == "0";
    // The full-length string also cannot be mistaken for the "0" that means an absent key.
    if (fresh) s = std::string(static_cast<std::size_t>(kLevelKeyLength), '0');
    if (id < 1) {
        if (fresh) SC_INI_STR_W(kSaveSection, "ac0", s);
        return 1;
    }
    const auto at = static_cast<std::size_t>(std::floor(id)) - 1;
    // A key written shorter than the template pads with zeros up to the badge.
    if (at >= s.size()) s.resize(at + 1, '0');
    // Badge 12 at level 3.9 stores '3' at index 11; the other digits are carried over unchanged.
    s[at] = static_cast<char>('0' + static_cast<int>(lv));
    SC_INI_STR_W(kSaveSection, "ac0", s);
    return 1;
}

double ac_lv2medal(double level) {
    if (!(level >= 1)) return -1;
    if (level <= 3) return 0;
    if (level <= 6) return 1;
    if (level <= 8) return 2;
    return 3;
}

double ac2item(double id) {
    if (!(id >= 1 && id <= 80) || id != std::floor(id)) return -1;
    const int b = static_cast<int>(id);
    switch (b) {
        case 1: return 41;
        case 2: return 42;
        case 3: return 43;
        case 4: return 45;
        case 5: return 44;
        case 7: return 1;
        case 8: return 2;
        case 9: return 3;
        case 10: return 10;
        case 17: return 4;
        case 18: return 5;
        case 19: return 6;
        case 20: return 11;
        case 27: return 7;
        case 28: return 8;
        case 29: return 9;
        case 40: return 47;
        case 50: return 46;
        case 51: return 31;
        case 52: return 33;
        case 53: return 32;
        case 61: return 49;
        case 79: return 50;
        default: break;
    }
    if (b >= 30 && b <= 39) return b - 18;
    if (b >= 41 && b <= 49) return b - 19;
    if (b >= 54 && b <= 60) return b - 20;
    if (b >= 62 && b <= 69) return b + 19;
    // This band runs backwards: badge 71 gives 79 and badge 77 gives 73.
    if (b >= 71 && b <= 77) return 150 - b;
    return -1;
}

void set_aac(double id, double n) {
    const std::string key = "aac_" + eng::num_to_text(id);
    // An absent counter starts from 0, and a negative n lowers the total.
    SC_INI_W("game_db", key, SC_INI_R("game_db", key, 0) + n);
}


}  // namespace game
