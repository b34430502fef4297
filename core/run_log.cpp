/*
 * Turns run events into log entries on the first system instance and reads them back. Both
 * add_glog forms build a text and hand it to append, which stores the entry, refreshes the short
 * mirror in GLOG_hud and prints diagnostic lines. glog_parse undoes the entry format, and append
 * itself uses it for the mirror. add_glog_sum gathers four running sums and sends them through
 * add_glog as one summary. Without a system instance nothing is recorded.
 */
#include "core/run_log.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "core/draw_state.h"
#include "core/str_catalogue.h"
#include "core/utility.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "objects/system.h"

namespace game {

namespace {

// Counts UTF-8 characters rather than bytes, so a cut never splits a Chinese character; a text
// shorter than n comes back whole.
std::string first_chars(const std::string& text, std::size_t n) {
    const std::vector<std::string> cs = eng::utf8_chars(text);
    std::string out;
    for (std::size_t k = 0; k < std::min(n, cs.size()); ++k) out += cs[k];
    return out;
}

// A "|" would split the entry's text field, so it never reaches the log.
std::string clean(std::string text) {
    std::replace(text.begin(), text.end(), '|', '/');
    return text;
}

void append(double kind, double id, const std::string& text) {
    system* s = eng::first<system>();
    if (!s) return;
    const std::string entry = eng::num_to_text(kind) + "|" + eng::num_to_text(id) + "|" + clean(text);
    const std::size_t n = field_index(s->GLOG_num);
    // Past this index the entry is dropped and GLOG_num stays as it is.
    if (n > 1000000) return;
    s->GLOG.set(n, entry);
    s->GLOG_num = static_cast<double>(n + 1);
    const std::size_t count = n + 1;
    text_font();
    // Newest first: with 8 entries, places 0 to 5 show entries 7 down to 2. With fewer than six,
    // only that many places are written.
    for (std::size_t k = 0; k < std::min<std::size_t>(count, 6); ++k) {
        std::string line = glog_one_line(glog_parse(s->GLOG.get(count - 1 - k).text()).text);
        // The width is taken at half scale, so a line wider than 1000 unscaled is cut to 24
        // characters plus two dots.
        if (eng::string_width(line) * 0.5 > 500) line = first_chars(line, 24) + "..";
        s->GLOG_hud.set(k, line);
    }
    // The count on a line of its own, then the line as written, so a log reader can grep it.
    diagnostic_line("GLOG " + eng::num_to_text(s->GLOG_num));
    diagnostic_line(glog_parse(entry).text);
}

}  // namespace

// Accepts incomplete entries: "2|5|abc|x" gives kind 2, id 5 and text "abc", "2|5" gives an empty
// text, and an entry without a bar is all text with kind -1.
GlogEntry glog_parse(const std::string& entry) {
    GlogEntry e;
    const std::size_t a = entry.find('|');
    if (a == std::string::npos) {
        e.text = entry;
        return e;
    }
    const std::size_t b = entry.find('|', a + 1);
    const auto number = [](const std::string& t, double fallback) {
        char* end = nullptr;
        const double v = std::strtod(t.c_str(), &end);
        // Reads a leading number, so "3x" gives 3; the fallback stands in for no number, infinity
        // or NaN.
        return end != t.c_str() && std::isfinite(v) ? v : fallback;
    };
    e.kind = number(entry.substr(0, a), -1);
    if (b == std::string::npos) {
        e.id = number(entry.substr(a + 1), 0);
        return e;
    }
    e.id = number(entry.substr(a + 1, b - a - 1), 0);
    const std::size_t c = entry.find('|', b + 1);
    e.text = entry.substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1);
    return e;
}

std::string glog_one_line(const std::string& text) {
    std::string t = text;
    std::replace(t.begin(), t.end(), '#', ' ');
    return t;
}

int glog_colour(double kind) {
    // The palette's green, blue, pink and yellow.
    if (kind == 1) return eng::rgb(21, 205, 81);
    if (kind == 2) return eng::rgb(51, 167, 247);
    if (kind == 3) return eng::rgb(233, 106, 149);
    if (kind == 6) return eng::rgb(235, 235, 2);
    return 0xFFFFFF;
}

void add_glog(double kind, const std::string& text) {
    append(kind == kGlogSummary ? kGlogSummary : kGlogFree, 0,
           kind == kGlogSummary ? "数据总结:#" + text : text);
}

void add_glog(double kind, double id, double count, double target) {
    if (kind == kGlogAwake) {
        append(kind, id, "敌人觉醒[" + text_get("awake_boss_name", id) + "]:" + text_get("awake_boss_info", id));
    } else if (kind == kGlogBadge) {
        append(kind, id, "[" + ac_name(id) + "]徽章计数:" + eng::num_to_text(count) + "/" +
                             eng::num_to_text(target));
    } else if (kind == kGlogTreasure) {
        append(kind, id, "获得宝物[" + s_get_str(13, id) + "]");
    } else {
        append(kGlogFree, 0, eng::num_to_text(id));
    }
}

void add_glog_sum(double kind, double v) {
    system* s = eng::first<system>();
    if (!s) return;
    if (kind == 1) s->hud_hp_sum += v;
    else if (kind == 2) s->hud_atk_sum += v;
    else if (kind == 3) s->hud_gold_sum += v;
    else if (kind == 4) s->hud_star_sum += v;
    else if (kind == 0) {
        add_glog(kGlogSummary, "攻击:" + eng::num_to_text(s->hud_atk_sum) + "#生命:" + eng::num_to_text(s->hud_hp_sum) +
                                   "#金币:" + eng::num_to_text(s->hud_gold_sum) +
                                   "#拾取星星:" + eng::num_to_text(s->hud_star_sum));
    }
    // Clearing comes last because the summary above reads the sums. An unknown kind changes
    // nothing.
    if (kind == 0 || kind == -1) s->hud_hp_sum = s->hud_atk_sum = s->hud_gold_sum = s->hud_star_sum = 0;
}

}  // namespace game
