#include "core/digit_string.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/save_store.h"
#include "core/utility.h"
#include "engine/input/prompt.h"
#include "engine/io/ini.h"
#include "engine/io/textfile.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"

namespace game {

namespace {

// The code of a book entry: the text before the first "|".
std::string entry_code(std::string_view entry) { return string_extract(entry, "|", 0); }

// Whether an entry numbered 0..num carries the code; absent and emptied entries carry the
// empty code. Walks the stored keys rather than every number, so a huge `num` costs nothing.
bool code_taken(const eng::IniStore& ini, const std::string& code, double num) {
    double with_code = 0;   // entries in 0..num whose code is not empty
    for (const std::string& key : ini.keys(kBookSection)) {
        if (!key.starts_with("mt")) continue;
        const std::string digits = key.substr(2);
        const double i = eng::text_to_num(digits, -1);
        if (i < 0 || i > num || i != std::floor(i) || eng::num_to_text(i) != digits) continue;
        const std::string c = entry_code(ini.read_string(kBookSection, key, ""));
        if (!code.empty() && c == code) return true;
        if (!c.empty()) ++with_code;
    }
    return code.empty() && num >= 0 && with_code < std::floor(num) + 1;
}

// The number of an entry key "mt<n>" written plainly; -1 for any other key.
double entry_number(const std::string& key) {
    if (!key.starts_with("mt") || key.size() < 3) return -1;
    const std::string digits = key.substr(2);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    const double n = eng::text_to_num(digits, -1);
    return n >= 0 && eng::num_to_text(n) == digits ? n : -1;
}

}  // namespace

BookCounts book_counts(const eng::IniStore& ini) {
    // More entries than a player could ever add, small enough that one more stays exact.
    constexpr double kNumTop = 1e15;
    const auto whole_in = [](double v, double lo, double hi) { return std::isfinite(v) && v == std::floor(v) && v >= lo && v <= hi; };
    double highest = -1, filled = 0;
    for (const std::string& key : ini.keys(kBookSection)) {
        const double n = entry_number(key);
        if (n < 0) continue;
        highest = std::max(highest, n);
        if (!ini.read_string(kBookSection, key, "").empty()) ++filled;
    }
    BookCounts c;
    c.num = ini.read_real(kBookSection, "num", 0);
    if (!whole_in(c.num, 0, kNumTop)) c.num = std::min(highest + 1, kNumTop);
    c.rnum = ini.read_real(kBookSection, "rnum", 0);
    if (std::isfinite(c.rnum) && c.rnum > kBookCap) c.rnum = kBookCap;
    else if (!whole_in(c.rnum, 0, kBookCap)) c.rnum = std::min<double>(filled, kBookCap);
    return c;
}

std::string ini_sv(std::string_view key) {
    struct Template { std::string_view key; std::size_t length; };
    static constexpr Template templates[] = {
        {"awake_lv", 72},  {"awake_alv", 288}, {"awake_clv", 108}, {"ac_e", 110},
        {"map_lock", 20},  {"MUS", 50},        {"elf", 70},        {"spelfc", 15},
        {"spelf", 130},    {"spelf2", 130},    {"spelflv", 130},   {"spelflv2", 130},
        {"spelfad", 26},   {"spelfad2", 26},
    };
    for (const Template& t : templates)
        if (t.key == key) return std::string(t.length, '0');
    return std::string(10, '0');
}

std::string sv_text(std::string_view key) {
    std::string s = SC_INI_STR_R(kSaveSection, key, "0");
    const std::string blank = ini_sv(key);
    if (s == "0") return blank;
    if (s.size() < blank.size()) s.resize(blank.size(), '0');
    return s;
}

std::string digits_of(double value, int width) {
    width = std::clamp(width, 1, 9);
    const double cap = std::pow(10.0, width) - 1;
    const double v = std::isnan(value) ? 0 : std::clamp(std::floor(value), 0.0, cap);
    std::string s = std::to_string(static_cast<long long>(v));
    return std::string(static_cast<std::size_t>(width) - s.size(), '0') + s;
}

double get_sv(std::string_view key, double i) {
    const std::string s = SC_INI_STR_R(kSaveSection, key, "0");
    if (s == "0" || !(i >= 0) || i >= static_cast<double>(s.size())) return 0;
    const std::size_t at = static_cast<std::size_t>(std::floor(i));
    // Past the stored text an element reads 0, as one never written.
    if (at >= s.size()) return 0;
    const char c = s[at];
    return (c >= '0' && c <= '9') ? c - '0' : 0;
}

void set_sv(std::string_view key, double i, double value) {
    // Every element lies inside its key's template; any other index is refused.
    const std::string blank = ini_sv(key);
    if (!(i >= 0 && i < static_cast<double>(blank.size()))) return;
    std::string s = SC_INI_STR_R(kSaveSection, key, "0");
    if (s == "0") s = blank;
    const std::size_t at = static_cast<std::size_t>(std::floor(i));
    // An element past the stored text (a key written before its template grew) pads with
    // zeros up to it rather than dropping the write.
    if (at >= s.size()) s.resize(at + 1, '0');
    const double d = std::isfinite(value) ? std::clamp(std::floor(value), 0.0, 9.0) : 0;
    s[at] = static_cast<char>('0' + static_cast<int>(d));
    SC_INI_STR_W(kSaveSection, key, s);
}

double get_str_i(std::string_view text, double position, double length) {
    const std::string part = eng::string_copy(text, static_cast<int>(std::floor(position)),
                                              static_cast<int>(std::floor(length)));
    return eng::text_to_num(part, 0);
}

std::string set_str_i(std::string_view text, const eng::Value& value, double position) {
    std::u32string chars = eng::utf8_decode(text);
    const std::u32string piece = eng::utf8_decode(value.text());
    // Characters of the value that would fall outside the text are dropped.
    const long start = static_cast<long>(std::floor(position)) - 1;
    for (std::size_t k = 0; k < piece.size(); ++k) {
        const long at = start + static_cast<long>(k);
        if (at >= 0 && at < static_cast<long>(chars.size())) chars[static_cast<std::size_t>(at)] = piece[k];
    }
    return eng::utf8_from(chars);
}

double write_mt(std::string_view text) {
    const std::string path = save_path(kBookFile);
    const std::optional<std::string> file = eng::read_text_file(path);
    eng::IniStore ini;
    ini.open_text(file.value_or(""));
    bool cleared = false;
    if (file && !seal_ok(*file, true)) {
        // The new book starts again; the damaged one stays beside it, whole.
        if (keep_damaged_book().empty()) return kBookNotWritten;
        ini.section_delete(kBookSection);
        diagnostic_line("词条本已损坏,进行重置");
        cleared = true;
    }
    const auto [num, rnum] = book_counts(ini);
    double result = 0;
    if (rnum >= kBookCap) {
        result = 2;
    } else {
        if (code_taken(ini, entry_code(text), num)) result = 1;
    }
    if (result == 0) {
        ini.write_string(kBookSection, "mt" + eng::num_to_text(num), text);
        ini.write_real(kBookSection, "rnum", rnum + 1);
        ini.write_real(kBookSection, "num", num + 1);
    }
    // Entries and trailer go out in one write, so a kill never leaves an unsealed book
    // (which the next call would take for a damaged one and clear).
    if ((result == 0 || cleared) && !store_sealed(path, ini.text(), true)) return kBookNotWritten;
    if (cleared) {
        std::string told(kBookResetText);
        std::replace(told.begin(), told.end(), '#', '\n');
        eng::show_message_async(told);
    }
    return result;
}

}  // namespace game
