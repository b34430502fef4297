#include "achievements/ui_medal_kit.h"

#include <cmath>

#include "achievements/badge_names.h"
#include "achievements/badges.h"
#include "achievements/medal_run.h"
#include "core/design_space.h"
#include "core/save_store.h"
#include "core/str_catalogue.h"
#include "core/ui_basic.h"
#include "engine/util/utf8.h"

namespace game {

std::string medal_name(double id) {
    if (!(id >= 1 && id <= 99)) return "";
    return text_get("medal_tag_name", std::floor(id));
}

double medal_ids_length(const eng::GArray& ids) {
    double n = 0;
    for (std::size_t k = 0; k < ids.size(); ++k)
        if (ids.num(k) > 0) n += static_cast<double>(eng::utf8_length(medal_name(ids.num(k))));
    return n;
}

std::string medal_names_joined(const eng::GArray& ids) {
    std::string out;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        if (!(ids.num(k) > 0)) continue;
        if (!out.empty()) out += "|";
        out += medal_name(ids.num(k));
    }
    return out;
}

eng::GArray medal_slots(const eng::GArray& ids) {
    eng::GArray slots;
    for (std::size_t k = 0; k < 28; ++k) slots.push(k < ids.size() ? ids.num(k) : -1);
    return slots;
}

eng::GArray medal_unlocked_entries() {
    eng::GArray out;
    if (SC_INI_STR_R(kSaveSection, "ac0", "0") == "0") return out;
    for (int b = 1; b <= 168; ++b) {
        if (b == 150) out.push(63);
        if (get_ac(b) >= 5 && ac2mtag(b) > 0) out.push(ac2mtag(b));
    }
    return out;
}

std::string medal_missing_names(const eng::GArray& ids, const eng::GArray& unlocked) {
    std::string out;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const double e = ids.num(k);
        if (!(e > 0)) continue;
        bool found = false;
        for (std::size_t j = 0; j < unlocked.size() && !found; ++j) found = unlocked.num(j) == e;
        if (!found) out += "[" + medal_name(e) + "]";
    }
    return out;
}

std::string digits_of(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c >= '0' && c <= '9') out += c;
    return out;
}


std::string medal_mysterious_text(const eng::GArray& ids) { return get_exsm(medal_slots(ids)).get(2).text(); }

std::string medal_effect_text(double id, const std::string& value) {
    if (!(id >= 1 && id <= 99)) return "";
    return eng::string_replace_all(text_get("medal_tag_info", std::floor(id)), "vv", value);
}
int medal_colour(double c) { return std::isfinite(c) ? static_cast<int>(c) : 0xFFFFFF; }

void fit_rect_buttons(ui_basic& s, const eng::GArray& w, const eng::GArray& h) {
    DesignXY d;
    view_v_set(d);
    for (std::size_t k = 0; k < w.size(); ++k) {
        if (!(w.num(k) > 0)) continue;
        s.btn_area_x.set(k, w.num(k) / 300 * d.sxs);
        s.btn_area_y.set(k, h.num(k) / 60 * d.sys);
    }
}
}  // namespace game
