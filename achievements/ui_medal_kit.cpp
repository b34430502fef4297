/*
 * Turns lists of entry ids into the names, texts and arrays the medal screens show, and scales
 * rectangular hit areas. The name helpers skip ids that are not above zero, so empty slots need no
 * filtering by the caller.
 */
#include "achievements/ui_medal_kit.h"

#include <cmath>

#include "achievements/medal_eval.h"
#include "achievements/medal_tags.h"
#include "core/design_space.h"
#include "core/ui_basic.h"
#include "engine/util/utf8.h"

namespace game {

std::string medal_names_joined(const eng::GArray& ids) {
    std::string out;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        if (!(ids.num(k) > 0)) continue;
        if (!out.empty()) out += "|";
        out += medal_tag_name_of(ids.num(k));
    }
    return out;
}

eng::GArray medal_unlocked_array() {
    eng::GArray out;
    for (int e : medal_unlocked()) out.push(e);
    return out;
}

std::string medal_missing_names(const eng::GArray& ids, const eng::GArray& unlocked) {
    std::string out;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const double e = ids.num(k);
        if (!(e > 0)) continue;
        bool found = false;
        for (std::size_t j = 0; j < unlocked.size() && !found; ++j) found = unlocked.num(j) == e;
        if (!found) out += "[" + medal_tag_name_of(e) + "]";
    }
    return out;
}

std::string digits_of(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::string medal_mysterious_text(const eng::GArray& ids) {
    eng::GArray slots;
    // A short list is padded with -1 and a long one cut, so medal_eval gets exactly kMedalSlots
    // values.
    for (std::size_t k = 0; k < kMedalSlots; ++k) slots.push(k < ids.size() ? ids.num(k) : -1);
    return medal_eval(slots).text;
}

std::string medal_effect_text(double id, const std::string& value) {
    // Written as a negated range so that a NaN id also yields an empty text.
    if (!(id >= 1 && id <= 99)) return "";
    return eng::string_replace_all(medal_tag_info_of(id), "vv", value);
}

int medal_colour(double c) { return std::isfinite(c) ? static_cast<int>(c) : 0xFFFFFF; }

void fit_rect_buttons(ui_basic& s, const eng::GArray& w, const eng::GArray& h) {
    DesignXY d;
    view_v_set(d);
    for (std::size_t k = 0; k < w.size(); ++k) {
        if (!(w.num(k) > 0)) continue;
        // A scale factor, not pixels: a button 150 wide gets 0.5 * d.sxs, one 60 high gets 1 *
        // d.sys.
        s.btn_area_x.set(k, w.num(k) / 300 * d.sxs);
        s.btn_area_y.set(k, h.num(k) / 60 * d.sys);
    }
}

}  // namespace game
