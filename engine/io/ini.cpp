/*
 * Parses INI text into ordered sections of entries, answers reads and edits from memory, and turns
 * the entries back into text. open() loads a file through open_text(); value reads go through
 * find(), and both write calls go through put(), which sets changed_ only when something really
 * differs. close() uses that flag to decide on writing text() back, then empties the store.
 * Searches are linear and return pointers into the vectors, which an insert or erase may
 * invalidate.
 */
#include "engine/io/ini.h"

#include <filesystem>
#include <unordered_map>
#include <utility>

#include "engine/io/quote.h"
#include "engine/io/textfile.h"
#include "engine/util/numtext.h"

namespace eng {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // A trailing carriage return goes too, so files with CRLF line ends read like those with LF.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool is_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool has_line_break(std::string_view s) {
    return s.find('\n') != std::string_view::npos || s.find('\r') != std::string_view::npos;
}

}  // namespace

// True when the last kTrailerLength characters are an e, then hex digits, then an o. Only this
// shape is checked; nothing is computed from the digits.
bool ends_with_trailer(std::string_view text) {
    if (text.size() < kTrailerLength) return false;
    const std::string_view t = text.substr(text.size() - kTrailerLength);
    if (t.front() != 'e' || t.back() != 'o') return false;
    for (std::size_t i = 1; i + 1 < kTrailerLength; ++i)
        if (!is_hex(t[i])) return false;
    return true;
}

bool IniStore::open(const std::string& path) {
    path_ = path;
    sections_.clear();
    changed_ = false;
    auto text = read_text_file(path);
    if (!text) {
        // Nothing there is an empty store; something there that we cannot read is a failure.
        std::error_code ec;
        // symlink_status does not follow links, so a link to nowhere counts as something there and
        // answers false.
        const auto st = std::filesystem::symlink_status(path, ec);
        return !path.empty() && st.type() == std::filesystem::file_type::not_found;
    }
    // open_text() clears path_, so the path is set aside; without this close() would have nowhere
    // to write.
    std::string keep = std::move(path_);
    open_text(*text);
    path_ = std::move(keep);
    return true;
}

void IniStore::open_text(std::string_view text) {
    sections_.clear();
    changed_ = false;
    path_.clear();
    // Left in, the mark would stick to the first line: a header would no longer begin with [ and a
    // key would carry the extra bytes.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    // The trailer may follow the last line end or, in a body without one, the last value.
    if (ends_with_trailer(text)) text.remove_suffix(kTrailerLength);

    // Where each key already sits, by section, so repeated keys merge without a scan.
    // The views point into `text`, which outlives the parse.
    std::vector<std::unordered_map<std::string_view, std::size_t>> seen;
    // Indexes both sections_ and seen, so the two must grow together at each place a section is
    // added.
    std::size_t current = 0;
    bool in_section = false;
    std::size_t start = 0;
    // The <= lets a last line without a line end be handled like the others; its end is set to
    // text.size(), so start then passes the size and the loop stops.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            if (close == std::string_view::npos) continue;  // a broken header is no section
            const std::string_view name = trim(line.substr(1, close - 1));
            current = sections_.size();
            for (std::size_t i = 0; i < sections_.size(); ++i)
                if (sections_[i].name == name) current = i;
            if (current == sections_.size()) {
                sections_.push_back(Section{std::string(name), {}});
                seen.emplace_back();
            }
            in_section = true;
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) continue;  // not a key: an old trailer, noise
        const std::string_view key = trim(line.substr(0, eq));
        if (key.empty()) continue;
        std::string_view raw = trim(line.substr(eq + 1));
        // An entry starts out bare and loses that only when a quoted value decodes, so a plain or
        // damaged value is written back without new quotes.
        Entry e{std::string(key), {}, true};
        if (!raw.empty() && raw.front() == '"') {
            std::size_t pos = 0;
            if (auto v = unquote_text(raw, pos)) {
                e.value = std::move(*v);
                e.bare = false;
            } else {
                e.value = std::string(raw);  // a damaged quote: keep what is there
            }
        } else {
            e.value = std::string(raw);
        }
        if (!in_section) {
            // Keys above the first header belong to a nameless section.
            current = sections_.size();
            for (std::size_t i = 0; i < sections_.size(); ++i)
                if (sections_[i].name.empty()) current = i;
            if (current == sections_.size()) {
                sections_.push_back(Section{"", {}});
                seen.emplace_back();
            }
            in_section = true;
        }
        auto& entries = sections_[current].entries;
        // For the lines a=1, b=2, a=3 the third try_emplace finds index 0, so a becomes 3 and
        // still comes before b. The map key is a view into text, not into e.key, which is moved
        // away.
        auto [it, fresh] = seen[current].try_emplace(key, entries.size());
        if (fresh)
            entries.push_back(std::move(e));
        else
            entries[it->second] = std::move(e);  // a repeated key: the later line wins, in the first place
    }
}

// The flag, the entries and the path are cleared even when the write fails, so a caller that needs
// the text afterwards must take text() first.
bool IniStore::close() {
    bool ok = true;
    if (changed_ && !path_.empty()) ok = write_text_file(path_, text());
    changed_ = false;
    sections_.clear();
    path_.clear();
    return ok;
}

const IniStore::Section* IniStore::find_section(std::string_view section) const {
    section = trim(section);
    for (const auto& s : sections_)
        if (s.name == section) return &s;
    return nullptr;
}

IniStore::Section* IniStore::find_section(std::string_view section) {
    return const_cast<Section*>(std::as_const(*this).find_section(section));
}

const IniStore::Entry* IniStore::find(std::string_view section, std::string_view key) const {
    const Section* s = find_section(section);
    if (!s) return nullptr;
    key = trim(key);
    for (const auto& e : s->entries)
        if (e.key == key) return &e;
    return nullptr;
}

double IniStore::read_real(std::string_view section, std::string_view key, double fallback) const {
    const Entry* e = find(section, key);
    if (!e) return fallback;
    // The exact form is tried first, so written numbers return with the same bits; other spellings
    // go to text_to_num along with the fallback.
    if (auto exact = exact_text_to_real(e->value)) return *exact;
    return text_to_num(e->value, fallback);
}

std::string IniStore::read_string(std::string_view section, std::string_view key,
                                  std::string_view fallback) const {
    const Entry* e = find(section, key);
    return e ? e->value : std::string(fallback);
}

// Stores a value, adding the section if needed. The refused names are those open_text() would read
// back differently: a key starting with ; or # would be a comment, one starting with [ a header,
// and one holding = would be split at the first of them.
bool IniStore::put(std::string_view section, std::string_view key, std::string value, bool bare) {
    section = trim(section);
    key = trim(key);
    if (key.empty() || key.front() == '[' || key.front() == ';' || key.front() == '#' ||
        key.find('=') != std::string_view::npos || has_line_break(key) ||
        section.find(']') != std::string_view::npos || has_line_break(section))
        return false;
    Section* s = find_section(section);
    if (!s) s = &sections_.emplace_back(Section{std::string(section), {}});
    for (auto& e : s->entries)
        if (e.key == key) {
            // An equal rewrite leaves changed_ alone, so it gives close() no reason to write. A
            // change of bare alone counts, because text() would then add or drop the quotes.
            if (e.value != value || e.bare != bare) {
                e.value = std::move(value);
                e.bare = bare;
                changed_ = true;
            }
            return true;
        }
    s->entries.push_back(Entry{std::string(key), std::move(value), bare});
    changed_ = true;
    return true;
}

bool IniStore::write_real(std::string_view section, std::string_view key, double value) {
    return put(section, key, real_to_exact_text(value), true);
}

bool IniStore::write_string(std::string_view section, std::string_view key,
                            std::string_view value) {
    return put(section, key, std::string(value), false);
}

bool IniStore::key_exists(std::string_view section, std::string_view key) const {
    return find(section, key) != nullptr;
}

bool IniStore::section_exists(std::string_view section) const {
    return find_section(section) != nullptr;
}

// Deleting the last key keeps the empty section, so section_exists() stays true for it.
void IniStore::key_delete(std::string_view section, std::string_view key) {
    Section* s = find_section(section);
    if (!s) return;
    key = trim(key);
    for (auto it = s->entries.begin(); it != s->entries.end(); ++it)
        if (it->key == key) {
            s->entries.erase(it);
            changed_ = true;
            return;
        }
}

void IniStore::section_delete(std::string_view section) {
    section = trim(section);
    for (auto it = sections_.begin(); it != sections_.end(); ++it)
        if (it->name == section) {
            sections_.erase(it);
            changed_ = true;
            return;
        }
}

std::string IniStore::text() const {
    std::string out;
    // A byte-order mark at the start of a file is skipped when read, so a text that would
    // start with one (a first key that begins with those bytes) gets one more in front:
    // the key keeps its own bytes.
    if (!sections_.empty() && sections_.front().name.empty() && !sections_.front().entries.empty() &&
        sections_.front().entries.front().key.starts_with(kByteOrderMark))
        out += kByteOrderMark;
    // A nameless section further down gets the header [], which open_text() reads back as an empty
    // name; without it, its keys would join the section above.
    for (const auto& s : sections_) {
        // Keys read from above the first header stay there, without a header of their own.
        if (!(s.name.empty() && &s == &sections_.front())) out += "[" + s.name + "]\n";
        for (const auto& e : s.entries) {
            out += e.key;
            out += '=';
            out += e.bare ? e.value : quote_text(e.value);
            out += '\n';
        }
    }
    return out;
}

std::vector<std::string> IniStore::sections() const {
    std::vector<std::string> out;
    for (const auto& s : sections_) out.push_back(s.name);
    return out;
}

std::vector<std::string> IniStore::keys(std::string_view section) const {
    std::vector<std::string> out;
    if (const Section* s = find_section(section))
        for (const auto& e : s->entries) out.push_back(e.key);
    return out;
}

}  // namespace eng
