/*
 * Keeps two permanent records in the save as strings with one character per place: the souls
 * taken, by boss and gun, and the element level each hero has reached. Each access reads the
 * string afresh, and each change writes it back whole, so no copy is held in memory. The soul
 * total, with bought souls added, selects a tier that gives the damage, the price and the distance
 * to the next tier.
 */
#include "player/hero_records.h"

#include <algorithm>
#include <cmath>

#include "core/global.h"
#include "core/lord_facts.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "engine/util/numtext.h"

namespace game {

namespace {

constexpr const char* kSection = "game_db";
constexpr std::size_t kSoulLen = 50 * 50;
// Fourteen heroes, 0 to 13, with four elements each.
constexpr std::size_t kEleLen = 56;
// An absent key reads as this: never written.
constexpr const char* kAbsent = "0";

std::string read(const char* key) { return SC_INI_STR_R(kSection, key, std::string(kAbsent)); }
bool absent(const std::string& s) { return s == kAbsent; }

bool whole(double v) { return std::isfinite(v) && v == std::floor(v); }

// The 1-based place of a soul; 0 when the pair names no place (the record never reaches it).
double soul_pos(double b, double g) {
    // Boss 2 with gun 3 is place 53. The result is 1-based so that 0 can mean no place.
    if (!whole(b) || !whole(g) || b < 1 || g < 1) return 0;
    return (b - 1) * 50 + g;
}

double ele_pos(double h, double e) {
    // Hero 2 with element 3 is place 11, and the last pair, 13 and 4, is place 56, the full length
    // of the record.
    if (!whole(h) || !whole(e) || h < 0 || h > 13 || e < 1 || e > 4) return 0;
    return 4 * h + e;
}

struct SoulTier {
    double from, atk, cost, next;
};
// Rows ascend, and each next equals the following row's from; -1 marks the last tier.
constexpr SoulTier kTiers[] = {
    {0, 0, 100, 50},        {50, 0.25, 200, 100},  {100, 0.5, 300, 200},  {200, 1, 400, 400},
    {400, 1.5, 500, 700},   {700, 2, 600, 1000},   {1000, 2.5, 700, 1500}, {1500, 3, 800, 2000},
    {2000, 4, 900, 3000},   {3000, 6, 1000, -1},
};
// The last row reached wins: 250 souls give the row from 200, with attack 1 and cost 400. Below 0
// the first row is still returned, so the reference is valid for any number.
const SoulTier& tier(double n) {
    const SoulTier* t = &kTiers[0];
    for (const SoulTier& r : kTiers)
        if (n >= r.from) t = &r;
    return *t;
}

}  // namespace

double hero_get_soul(double boss, double gun) {
    const std::string s = read("soul");
    if (absent(s)) return 0;
    const double pos = soul_pos(boss, gun);
    // Past either end reads as taken, so bosses beyond the record never give a soul.
    if (pos < 1 || pos > static_cast<double>(s.size())) return 1;
    return s[static_cast<std::size_t>(pos) - 1] == '0' ? 0 : 1;
}

// The first write creates the record with all places at 0. A pair outside the record changes
// nothing, and the string does not grow.
void hero_set_soul(double boss, double gun) {
    std::string s = read("soul");
    if (absent(s)) s.assign(kSoulLen, '0');
    const double pos = soul_pos(boss, gun);
    if (pos >= 1 && pos <= static_cast<double>(s.size())) s[static_cast<std::size_t>(pos) - 1] = '1';
    SC_INI_STR_W(kSection, "soul", s);
}

// Passing 0 leaves the bought souls out; no argument or any other number includes them. 30 taken
// and 25 bought make 55, which is already the second tier.
double hero_soul_num(std::optional<double> bought) {
    const std::string s = read("soul");
    if (absent(s)) return 0;
    const double taken = static_cast<double>(std::count(s.begin(), s.end(), '1'));
    if (bought && *bought == 0) return taken;
    return taken + std::max(0.0, SC_INI_R(kSection, "buy_soul", 0));
}

// Mode 3 uses a fixed 3, whatever has been collected.
double hero_soul_atk(double n) { return global.g_mode == 3 ? 3 : tier(n).atk; }
double hero_soul_cost(double n) { return tier(n).cost; }
double hero_soul_next(double n) {
    const SoulTier& t = tier(n);
    // At 250 souls 400 - 250 = 150 are left; the last tier reports 0.
    return t.next < 0 ? 0 : t.next - n;
}

std::string hero_soul_lines(bool in_theatre) {
    const double total = hero_soul_num();
    std::string first = in_theatre ? "#-已收集 " + eng::num_to_text(hero_soul_num(0)) + "+" +
                                         eng::num_to_text(std::max(0.0, SC_INI_R(kSection, "buy_soul", 0))) + " 个灵魂-"
                                   : "#-已收集 " + eng::num_to_text(total) + " 个灵魂-";
    return first + "#-再收集 " + eng::num_to_text(hero_soul_next(total)) + " 个灵魂提升伤害-";
}

double hero_get_ele(double hero, double element) {
    const std::string s = read("ele");
    const double pos = ele_pos(hero, element);
    if (absent(s) || pos < 1 || pos > static_cast<double>(s.size())) return 0;
    const char c = s[static_cast<std::size_t>(pos) - 1];
    // A character that is no digit reads as level 0.
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// Overwrites the stored level even with a lower one; hero_mark_lord makes the comparison before
// calling.
void hero_set_ele(double hero, double element, double level) {
    const double pos = ele_pos(hero, element);
    if (pos < 1 || !std::isfinite(level)) return;
    std::string s = read("ele");
    if (absent(s)) s.assign(kEleLen, '0');
    // A shorter stored record is extended first, so that each valid place can be indexed; the
    // levels it holds are kept.
    if (s.size() < kEleLen) s.resize(kEleLen, '0');
    // Keeps the level to one character: 3.7 is stored as 3 and 12 as 9.
    const int digit = static_cast<int>(std::clamp(std::floor(level), 0.0, 9.0));
    s[static_cast<std::size_t>(pos) - 1] = static_cast<char>('0' + digit);
    SC_INI_STR_W(kSection, "ele", s);
}

double lord_element(double lord) {
    const LordFacts* facts = lord_facts(lord);
    return facts ? facts->element : 0;
}

// Returns 1 only when the hero's level for this lord's element rises, which happens in mode 0
// alone. Difficulty counts up to 4, so a win at 6 stores 4, and after that no further win changes
// the record.
double hero_mark_lord(double lord) {
    const double e = lord_element(lord);
    if (e == 0 || global.g_mode != 0) return 0;
    const double level = std::min(get_v2s(v2s_difficulty), 4.0);
    if (hero_get_ele(global.g_hero, e) >= level) return 0;
    hero_set_ele(global.g_hero, e, level);
    SC_Sound_n(208, 2);
    return 1;
}

}  // namespace game
