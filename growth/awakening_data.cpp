/*
 * Keeps awakening progress in the save as strings of fixed-width digit fields, and looks up the
 * values and texts of each outfit in the string catalogue. The ak_saved_ functions read the store
 * on every call, while get_ak_data with kind 0 and get_is_ak read the live system object. The
 * ak_save_ functions write only to the store, so the live object does not change through them. Ids
 * are checked before use, and a bad one reads as a neutral result and writes nothing.
 */
#include "growth/awakening_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art/art.h"
#include "core/digit_string.h"
#include "core/save_store.h"
#include "core/str_catalogue.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "objects/system.h"

namespace game {

namespace {

constexpr const char* kDb = "game_db";

// NaN fails the comparisons and fractions fail the floor test, so an id that passes can be cast to
// an index without loss.
bool is_outfit(double outfit) { return outfit >= 1 && outfit <= 35 && outfit == std::floor(outfit); }

// Saved fields of outfit 0-35 only; anything else reads and writes nothing.
bool is_field_owner(double outfit) { return outfit >= 0 && outfit <= 35 && outfit == std::floor(outfit); }

double saved_field(const char* key, double position, double length) {
    return get_str_i(SC_INI_STR_R(kDb, key, "0"), position, length);
}

// Replaces one field inside the key's whole string and stores the string again. Fields are found
// by position alone, so `length` must be the width the matching reader uses.
void write_field(const char* key, double position, double length, double value) {
    SC_INI_STR_W(kDb, key, set_str_i(sv_text(key), digits_of(value, static_cast<int>(length)), position));
}

}  // namespace

// A bad id or kind gives the number 0 instead of a list, which is why callers test is_array()
// before indexing.
eng::Value ak_text_get(double kind, double outfit) {
    if (!is_outfit(outfit)) return 0;
    const StrCatalogue& c = str_catalogue();
    if (kind == 0) return c.ak_v.at(outfit);
    if (kind == 1) return c.ak_str.at(outfit);
    if (kind == 2) return c.ak_bstr.at(outfit);
    return 0;
}

// Written as !(slot >= 0) so that NaN is refused along with negatives before the cast.
eng::Value ak_text_get(double kind, double outfit, double slot) {
    const eng::Value list = ak_text_get(kind, outfit);
    if (!list.is_array() || !(slot >= 0)) return 0;
    return list.arr().get(static_cast<std::size_t>(slot));
}

// Kind 0 gives the points in field k (0 to 3) from the live system object, or 0 while none exists;
// kind 1 gives entry k of the outfit's value list.
eng::Value get_ak_data(double kind, double outfit, double k) {
    if (kind == 0) {
        const system* s = eng::first<system>();
        if (!s || !is_field_owner(outfit) || !(k >= 0 && k <= 3)) return 0;
        return s->sys_awake_alv.get(static_cast<std::size_t>(outfit)).arr().num(static_cast<std::size_t>(k));
    }
    if (kind == 1) return ak_text_get(0, outfit, k);
    return 0;
}

int ak_grade(double outfit) {
    if (!is_outfit(outfit)) return -1;
    return outfit <= 5 ? 0 : outfit <= 10 ? 1 : outfit <= 15 ? 2 : outfit <= 25 ? 3 : 4;
}

// Grades count from 0, hence the + 1: level 3 of outfit 12, grade 2, costs 3 * 100 * 3 = 900.
double get_ak_cost(double level, double outfit) {
    const int g = ak_grade(outfit);
    if (g < 0) return 0;
    return level * 100 * (g + 1);
}

std::array<int, 2> get_ak_spr(double outfit) {
    // Out-of-range ids are pulled to 1 or 35 and NaN becomes 1, so the names always carry four
    // digits: 7 gives "ahead0007" and "abody0007".
    const int n = static_cast<int>(std::clamp(std::isnan(outfit) ? 1.0 : std::floor(outfit), 1.0, 35.0));
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", n);
    return {sprite_of(std::string("ahead") + digits), sprite_of(std::string("abody") + digits)};
}

double get_is_ak(double outfit) {
    const system* s = eng::first<system>();
    if (!s || !is_field_owner(outfit)) return 0;
    return s->ak_ok.num(static_cast<std::size_t>(outfit)) == 1 ? 1 : 0;
}

std::string ak_num(double v) { return eng::num_to_text(v); }

// A list fills vv0, vv1 and so on by index, a single number fills plain vv, each multiplied by
// `points`: the list 2, 3 at 4 points puts 8 for vv0 and 12 for vv1.
std::string ak_fill(std::string tpl, const eng::Value& value, double points, std::string_view before,
                    std::string_view after) {
    auto text = [&](double v) { return std::string(before) + ak_num(v * points) + std::string(after); };
    if (value.is_array()) {
        const eng::GArray& list = value.arr();
        for (std::size_t i = 0; i < list.size(); ++i)
            tpl = eng::string_replace_all(tpl, "vv" + std::to_string(i), text(list.num(i)));
        return tpl;
    }
    return eng::string_replace_all(tpl, "vv", text(value.num()));
}

// Builds the head, clothes and set lines from the saved points, the set line using their sum. A
// bad id returns the bare prefix three times.
std::array<std::string, 3> get_ako_info(double outfit, const std::string& prefix) {
    if (!is_outfit(outfit)) return {prefix, prefix, prefix};
    const eng::Value v = ak_text_get(0, outfit);
    const eng::Value s = ak_text_get(1, outfit);
    const double hp = ak_saved_points(outfit, akf_head);
    const double cp = ak_saved_points(outfit, akf_clothes);
    auto line = [&](int slot, double points) {
        return prefix + ak_fill(s.arr().get(slot).text(), v.arr().get(slot), points);
    };
    return {line(ak_head, hp), line(ak_clothes, cp), line(ak_set, hp + cp)};
}

void ak_save_ini() {
    // Only awake_lv is tested, and it decides for all three keys: once it holds anything but "0",
    // none of them is overwritten.
    if (SC_INI_STR_R(kDb, "awake_lv", "0") != "0") return;
    for (const char* key : {"awake_lv", "awake_alv", "awake_clv"}) SC_INI_STR_W(kDb, key, ini_sv(key));
}

double ak_saved_level(double outfit) {
    if (!is_field_owner(outfit)) return 0;
    return saved_field("awake_clv", 3 * outfit + 1, 3);
}

double ak_saved_cap_raise(double outfit) {
    if (!is_field_owner(outfit)) return 0;
    return saved_field("awake_lv", 2 * outfit + 1, 2);
}

// Each outfit owns eight digits, four fields of two, counted from position 1: field 1 of outfit 2
// starts at 16 + 2 + 1 = 19. ak_save_points must use the same formula.
double ak_saved_points(double outfit, double field) {
    if (!is_field_owner(outfit) || !(field >= 0 && field <= 3)) return 0;
    return saved_field("awake_alv", 8 * outfit + 2 * std::floor(field) + 1, 2);
}

// Outfit 0's fields are never written.
void ak_save_level(double outfit, double level) {
    if (!is_outfit(outfit)) return;
    write_field("awake_clv", 3 * outfit + 1, 3, level);
}

void ak_save_points(double outfit, double field, double points) {
    if (!is_outfit(outfit) || !(field >= 0 && field <= 3)) return;
    write_field("awake_alv", 8 * outfit + 2 * std::floor(field) + 1, 2, points);
}

// Total cost of p points in one field, not of the next point: the first ten cost 1 each and later
// ones 2, so 13 points cost 16.
double ak_field_cost(double p) { return p <= 10 ? p : 10 + 2 * (p - 10); }

double ak_spent(double outfit) {
    double spent = 0;
    for (int k = 0; k < 4; ++k) spent += ak_field_cost(ak_saved_points(outfit, k));
    return spent;
}

// Nothing stores this balance; it is worked out from the save each time. Level 20 with fields of
// 12 and 3 leaves 20 - 14 - 3 = 3.
double ak_available(double outfit) { return ak_saved_level(outfit) - ak_spent(outfit); }

}  // namespace game
