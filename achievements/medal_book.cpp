/*
 * Stores the player's saved medal codes in one sealed ini file. Each operation loads the whole
 * file with open_book, edits it in memory and writes it back with seal_book, so nothing is cached
 * between calls. mt_list is also the repair step: it resets a damaged book, corrects the counter
 * and drops unusable records. Deleting, moving and swapping refuse a book whose seal fails, while
 * mt_clear overwrites it regardless. Slot numbers held by a caller go stale after mt_move_top,
 * which renumbers the records.
 */
#include "achievements/medal_book.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/digit_string.h"
#include "core/save_store.h"
#include "core/utility.h"
#include "engine/io/ini.h"
#include "engine/io/textfile.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"

namespace game {

namespace {

constexpr std::size_t kCodeChars = 56;
// Half of kCodeChars, since each id takes two characters; the two have to change together.
constexpr std::size_t kMaxIds = 28;

struct Book {
    eng::IniStore ini;
    bool exists = false;
    bool sound = true;
};

Book open_book() {
    Book b;
    const std::optional<std::string> text = eng::read_text_file(save_path(kBookFile));
    b.exists = text.has_value();
    b.ini.open_text(text.value_or(""));
    // A missing file counts as sound, so the record actions work on it as on an empty book. Only
    // exists tells the two apart.
    b.sound = !text || seal_ok(*text, true);
    return b;
}

// Passes the same flag as seal_ok gets in open_book, so that sealing and checking cover the same
// characters.
bool seal_book(const eng::IniStore& ini) { return store_sealed(save_path(kBookFile), ini.text(), true); }

// The stored records by slot number, ascending: only keys "mt" + a plain whole number.
std::vector<std::pair<double, std::string>> stored_records(const eng::IniStore& ini) {
    std::vector<std::pair<double, std::string>> out;
    for (const std::string& key : ini.keys(kBookSection)) {
        if (!key.starts_with("mt") || key.size() < 3) continue;
        const std::string digits = key.substr(2);
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        const double n = eng::text_to_num(digits, -1);
        // The number has to print back to the same digits: "mt007" reads as 7, prints as "7" and
        // is skipped. This lets slot_key rebuild the exact key of each record returned.
        if (n < 0 || eng::num_to_text(n) != digits) continue;
        out.emplace_back(n, ini.read_string(kBookSection, key, ""));
    }
    // Sorted by number, because as text "mt10" would come before "mt2". mt_list relies on the last
    // element holding the highest slot.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

std::string slot_key(double n) { return "mt" + eng::num_to_text(n); }

std::size_t bars(std::string_view s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '|')); }

// Reads one record; false when it is hidden (a code of odd length or shorter than 2).
bool read_record(double slot, const std::string& raw, BookRecord& r) {
    const std::size_t bar = raw.find('|');
    r.slot = slot;
    r.raw = raw;
    r.has_bar = bar != std::string::npos;
    r.code = eng::utf8_substr(r.has_bar ? raw.substr(0, bar) : raw, 0, kCodeChars);
    r.description = r.has_bar ? raw.substr(bar + 1) : "";
    const std::size_t n = eng::utf8_length(r.code);
    // A hidden record returns before its ids are read, so r is only partly filled when the answer
    // is false.
    if (n < 2 || n % 2 == 1) return false;
    r.ids = mt_code_ids(r.code);
    return true;
}

// Every shown record of an open book, in slot order.
std::vector<BookRecord> shown_records(const eng::IniStore& ini) {
    const double num = book_counts(ini).num;
    std::vector<BookRecord> out;
    for (const auto& [slot, raw] : stored_records(ini)) {
        // Slots at or past the counter are left out, so the counter has to be right before this
        // runs. An empty text is what mt_delete leaves behind.
        if (!(slot < num) || raw.empty() || bars(raw) >= 2) continue;
        BookRecord r;
        if (read_record(slot, raw, r)) out.push_back(std::move(r));
    }
    return out;
}

}  // namespace

eng::GArray mt_code_ids(std::string_view code) {
    const std::vector<std::string> chars = eng::utf8_chars(eng::utf8_substr(code, 0, kCodeChars));
    eng::GArray ids;
    // A last character without a partner is ignored: "12345" gives 12 and 34.
    for (std::size_t k = 0; k + 1 < chars.size() && ids.size() < kMaxIds; k += 2) {
        // A pair that is not two digits reads by the digits it has (none: 0).
        double v = 0;
        // The size test passes over multi-byte characters. "7x" reads as 7, while "xx" and "00"
        // read as 0 and are clamped to 1.
        for (const std::string& c : {chars[k], chars[k + 1]})
            if (c.size() == 1 && c[0] >= '0' && c[0] <= '9') v = v * 10 + (c[0] - '0');
        ids.push(std::clamp(v, 1.0, 99.0));
    }
    return ids;
}

std::string mt_medal_string(const eng::GArray& ids) {
    std::string s;
    for (std::size_t k = 0; k < ids.size(); ++k) s += eng::num_to_text(ids.num(k)) + "|";
    return s;
}

BookListing mt_list() {
    BookListing out;
    Book b = open_book();
    if (b.exists && !b.sound) {
        out.damaged = true;
        // The damaged book stays beside the new one, whole; one that cannot be put aside is
        // left as it is.
        if (keep_damaged_book().empty()) return out;
        b.ini.section_delete(kBookSection);
        diagnostic_line("词条本已损坏,进行重置");
    }
    // Records past num (a book whose counter fell behind, as a transfer can leave it) would
    // be written over by the next addition: the counter is moved past them instead.
    const std::vector<std::pair<double, std::string>> stored = stored_records(b.ini);
    double num = book_counts(b.ini).num;
    // With num 3 and a last record mt5 the counter becomes 6. The negated test also moves it when
    // both are equal, since num must name a free slot.
    if (!stored.empty() && !(stored.back().first < num)) num = stored.back().first + 1;
    // Written before shown_records, which reads the counter back from the store and would
    // otherwise hide the records just rescued.
    b.ini.write_real(kBookSection, "num", num);
    for (const auto& [slot, raw] : stored)
        if (raw.empty() || bars(raw) >= 2) b.ini.key_delete(kBookSection, slot_key(slot));
    out.shown = shown_records(b.ini);
    b.ini.write_real(kBookSection, "rnum", static_cast<double>(out.shown.size()));
    seal_book(b.ini);
    return out;
}

bool mt_delete(double slot) {
    Book b = open_book();
    if (!b.sound) return false;
    // The key stays with an empty text and the counter is untouched, so the other records keep
    // their slots.
    b.ini.write_string(kBookSection, slot_key(slot), "");
    return seal_book(b.ini);
}

bool mt_move_top(double slot) {
    Book b = open_book();
    if (!b.sound) return false;
    std::vector<BookRecord> shown = shown_records(b.ini);
    const auto chosen = std::find_if(shown.begin(), shown.end(), [&](const BookRecord& r) { return r.slot == slot; });
    if (chosen == shown.end()) return false;
    // Only the chosen record changes its relative place: slots 0, 2, 5 with 5 chosen become 5, 0,
    // 2 and are stored as 0, 1, 2.
    std::rotate(shown.begin(), chosen, chosen + 1);
    // The shown records are already copied, so the section can go. It takes the counters with it,
    // which is why both are written again below.
    b.ini.section_delete(kBookSection);
    for (std::size_t k = 0; k < shown.size(); ++k)
        b.ini.write_string(kBookSection, slot_key(static_cast<double>(k)), shown[k].raw);
    b.ini.write_real(kBookSection, "num", static_cast<double>(shown.size()));
    b.ini.write_real(kBookSection, "rnum", static_cast<double>(shown.size()));
    return seal_book(b.ini);
}

bool mt_swap(double slot_a, double slot_b) {
    Book b = open_book();
    if (!b.sound) return false;
    // Both texts are read before either is written. A slot without a record reads as empty, so the
    // swap then simply moves the other record there.
    const std::string a = b.ini.read_string(kBookSection, slot_key(slot_a), "");
    const std::string c = b.ini.read_string(kBookSection, slot_key(slot_b), "");
    b.ini.write_string(kBookSection, slot_key(slot_a), c);
    b.ini.write_string(kBookSection, slot_key(slot_b), a);
    return seal_book(b.ini);
}

// The seal is not checked, so a damaged book can be cleared too.
void mt_clear() {
    Book b = open_book();
    b.ini.section_delete(kBookSection);
    seal_book(b.ini);
}

}  // namespace game
