/*
 * Builds display strings from catalogue templates and values, copying the template from left to
 * right and leaving the stored text untouched.
 */
#include "core/str_vv.h"

namespace game {

std::string vv_fill(std::string_view tmpl, const eng::Value& value) {
    std::string out;
    out.reserve(tmpl.size() + 16);
    if (!value.is_array()) {
        const std::string text = value.text();
        for (std::size_t p = 0; p < tmpl.size();) {
            // At the last character compare sees only one character, so a lone final "v" is copied
            // as it is.
            if (tmpl.compare(p, 2, "vv") == 0) {
                out += text;
                p += 2;
            } else {
                out += tmpl[p++];
            }
        }
        return out;
    }
    // One pass over the template, so a filled-in text is never filled again.
    const eng::GArray& items = value.arr();
    for (std::size_t p = 0; p < tmpl.size();) {
        if (tmpl.compare(p, 2, "vv") == 0 && p + 2 < tmpl.size() && tmpl[p + 2] >= '0' &&
            tmpl[p + 2] <= '9') {
            // A slot is a single digit: "vv12" gives item 1 followed by a plain "2", so items past
            // 9 cannot be reached.
            const auto slot = static_cast<std::size_t>(tmpl[p + 2] - '0');
            if (slot < items.size()) {
                out += items.get(slot).text();
                p += 3;
                continue;
            }
        }
        out += tmpl[p++];
    }
    return out;
}

std::string vv_mark(const eng::Value& value) {
    return "[$=cc(4)]" + value.text() + "[$=/]";
}

std::string vv_compare(const eng::Value& now, const eng::Value& next) {
    return now.text() + " > " + next.text();
}

}  // namespace game
