#pragma once
// Texts are UTF-8; every length, position and limit a rule counts is in characters
// (code points). A byte that is not part of a well-formed sequence counts as one
// character of its own (read as U+FFFD), so damaged text never throws or loops.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

inline constexpr char32_t kBadChar = 0xFFFD;

// Bytes taken by the character starting at byte i (1 for a bad byte, 0 at the end);
// its code point goes to *cp when given.
std::size_t utf8_next(std::string_view s, std::size_t i, char32_t* cp = nullptr);

std::string utf8_encode(char32_t cp);              // surrogates and > U+10FFFF give U+FFFD
std::u32string utf8_decode(std::string_view s);
std::string utf8_from(const std::u32string& cps);
std::vector<std::string> utf8_chars(std::string_view s);  // each character as its own text

// Iteration by code point: for (char32_t c : code_points(s)).
class CodePoints {
public:
    explicit CodePoints(std::string_view s) : s_(s) {}
    class iterator {
    public:
        iterator(std::string_view s, std::size_t i) : s_(s), i_(i) { load(); }
        char32_t operator*() const { return cp_; }
        iterator& operator++() { i_ += n_; load(); return *this; }
        bool operator==(const iterator& o) const { return i_ == o.i_; }
    private:
        void load() { n_ = utf8_next(s_, i_, &cp_); }
        std::string_view s_;
        std::size_t i_, n_ = 0;
        char32_t cp_ = 0;
    };
    iterator begin() const { return {s_, 0}; }
    iterator end() const { return {s_, s_.size()}; }
private:
    std::string_view s_;
};
inline CodePoints code_points(std::string_view s) { return CodePoints{s}; }

// 0-based helpers, counted in characters.
std::size_t utf8_length(std::string_view s);
std::size_t utf8_byte_offset(std::string_view s, std::size_t index);  // size() past the end
std::string utf8_substr(std::string_view s, std::size_t start, std::size_t count = std::string::npos);
std::string utf8_char_at(std::string_view s, std::size_t index);      // "" past the end
char32_t utf8_code_at(std::string_view s, std::size_t index);         // 0 past the end
// Character index of the first `needle` at or after character `from`; npos when absent.
std::size_t utf8_find(std::string_view s, std::string_view needle, std::size_t from = 0);

// The game scripts' forms: positions from 1, out-of-range parts clipped, never a failure.
int string_length(std::string_view s);
std::string string_copy(std::string_view s, int pos, int len);
std::string string_char_at(std::string_view s, int pos);
int string_pos(std::string_view needle, std::string_view s);           // 0 when absent
std::string string_delete(std::string_view s, int pos, int count);
std::string string_insert(std::string_view piece, std::string_view s, int pos);
std::string string_replace_all(std::string_view s, std::string_view from, std::string_view to);
std::string string_lower(std::string_view s);                          // ASCII letters only
std::string string_upper(std::string_view s);
std::string string_digits(std::string_view s);                         // keeps 0-9
std::string string_letters_digits(std::string_view s);                 // keeps A-Z a-z 0-9
// Fields between separators; "a||b" gives "a", "", "b". An empty separator gives s whole.
std::vector<std::string> string_split(std::string_view s, std::string_view sep);

}  // namespace eng
