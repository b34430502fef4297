#pragma once
// INI file store: sections of key=value lines, opened, read and written, then closed.
//
// - Texts are written double-quoted with backslash escapes, so "#", ";", "=", quotes,
//   spaces at either end, line breaks and any UTF-8 come back exactly.
// - Numbers are written bare in their shortest exact form and read back to the same bits.
// - Sealed save files end with a trailer (engine/io/trailer.h) right after
//   the INI text. The reader drops it, and since a rewrite is made from the keys alone,
//   an old trailer never lands inside the new body. Other lines without "=" are skipped.
// - Reads never touch the file. close() writes only when a write or delete changed the
//   store, and then atomically (temporary file, flush, rename).
// - Section and key order is kept on rewrite; new keys go to the end of their section.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/trailer.h"

namespace eng {

class IniStore {
public:
    IniStore() = default;
    explicit IniStore(const std::string& path) { open(path); }

    // Loads the file. A missing file opens an empty store (true); a path that exists but
    // cannot be read opens an empty store and answers false.
    bool open(const std::string& path);
    // Loads from a text instead of a file (the store then has no path to close to).
    void open_text(std::string_view text);
    // Writes when changed (see above); false only when a needed write failed.
    bool close();

    double read_real(std::string_view section, std::string_view key, double fallback) const;
    std::string read_string(std::string_view section, std::string_view key,
                            std::string_view fallback) const;
    // Keys and sections are trimmed of spaces; a name holding a line break, a key holding
    // "=" or a section holding "]" cannot be stored and is refused (false).
    bool write_real(std::string_view section, std::string_view key, double value);
    bool write_string(std::string_view section, std::string_view key, std::string_view value);
    bool key_exists(std::string_view section, std::string_view key) const;
    bool section_exists(std::string_view section) const;
    void key_delete(std::string_view section, std::string_view key);
    void section_delete(std::string_view section);

    // The INI text a close would write now (no trailer), for callers that seal it first.
    std::string text() const;
    bool changed() const { return changed_; }
    const std::string& path() const { return path_; }

    // Section names in order, and a section's keys in order (for tools and tests).
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;

private:
    struct Entry {
        std::string key;
        std::string value;   // decoded
        bool bare = false;   // written without quotes (numbers)
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    const Entry* find(std::string_view section, std::string_view key) const;
    Section* find_section(std::string_view section);
    const Section* find_section(std::string_view section) const;
    bool put(std::string_view section, std::string_view key, std::string value, bool bare);

    std::vector<Section> sections_;
    std::string path_;
    bool changed_ = false;
};

}  // namespace eng
