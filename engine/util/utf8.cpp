/*
 * Reads and edits UTF-8 byte strings by character. The walking functions rest on utf8_next, which
 * decodes one character and tells how many bytes it took; utf8_byte_offset repeats it to turn a
 * character index into a byte offset, and the cutting functions slice at such offsets. The utf8_
 * functions count characters from 0, while the string_ functions that take or return a position
 * count from 1 and use 0 for "not found".
 */
#include "engine/util/utf8.h"

#include <algorithm>

namespace eng {

namespace {

bool is_cont(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

// Returns the bytes taken, and 0 only at the end of s, so callers loop until 0. A malformed
// sequence takes one byte and yields kBadChar, which keeps a walk moving and lets it pick up again
// at the very next byte.
std::size_t utf8_next(std::string_view s, std::size_t i, char32_t* cp) {
    if (i >= s.size()) {
        if (cp) *cp = 0;
        return 0;
    }
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto bad = [&] {
        if (cp) *cp = kBadChar;
        return std::size_t{1};
    };
    if (b0 < 0x80) {
        if (cp) *cp = b0;
        return 1;
    }
    std::size_t n;
    // min is the smallest value that needs n bytes. E2 82 AC gives n = 3 and v = 0x20AC, which
    // passes; C0 80 gives v = 0, under 0x80, and is refused as overlong.
    char32_t v, min;
    if ((b0 & 0xE0) == 0xC0) { n = 2; v = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { n = 3; v = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { n = 4; v = b0 & 0x07; min = 0x10000; }
    else return bad();
    if (i + n > s.size()) return bad();
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (!is_cont(b)) return bad();
        v = (v << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not characters.
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return bad();
    if (cp) *cp = v;
    return n;
}

std::string utf8_encode(char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kBadChar;
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::u32string utf8_decode(std::string_view s) {
    std::u32string out;
    for (char32_t c : code_points(s)) out += c;
    return out;
}

std::string utf8_from(const std::u32string& cps) {
    std::string out;
    for (char32_t c : cps) out += utf8_encode(c);
    return out;
}

// The pieces are cut from the original bytes, so joining them gives s back exactly, malformed
// bytes included.
std::vector<std::string> utf8_chars(std::string_view s) {
    std::vector<std::string> out;
    for (std::size_t i = 0, n; (n = utf8_next(s, i)) > 0; i += n) out.emplace_back(s.substr(i, n));
    return out;
}

std::size_t utf8_length(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0, n; (n = utf8_next(s, i)) > 0; i += n) ++count;
    return count;
}

// An index past the end gives s.size(), so the result is always a valid start for substr.
std::size_t utf8_byte_offset(std::string_view s, std::size_t index) {
    std::size_t i = 0;
    for (std::size_t k = 0; k < index; ++k) {
        std::size_t n = utf8_next(s, i);
        if (n == 0) break;
        i += n;
    }
    return i;
}

std::string utf8_substr(std::string_view s, std::size_t start, std::size_t count) {
    const std::size_t a = utf8_byte_offset(s, start);
    if (count == std::string::npos) return std::string(s.substr(a));
    const std::size_t b = a + utf8_byte_offset(s.substr(a), count);
    return std::string(s.substr(a, b - a));
}

std::string utf8_char_at(std::string_view s, std::size_t index) {
    const std::size_t a = utf8_byte_offset(s, index);
    return std::string(s.substr(a, utf8_next(s, a)));
}

char32_t utf8_code_at(std::string_view s, std::size_t index) {
    char32_t cp = 0;
    utf8_next(s, utf8_byte_offset(s, index), &cp);
    return cp;
}

std::size_t utf8_find(std::string_view s, std::string_view needle, std::size_t from) {
    // Walk character starts so a match never begins inside a multi-byte character.
    if (from > utf8_length(s)) return std::string::npos;
    std::size_t i = utf8_byte_offset(s, from), index = from;
    for (;;) {
        if (s.substr(i).starts_with(needle)) return index;
        std::size_t n = utf8_next(s, i);
        if (n == 0) return std::string::npos;
        i += n;
        // i counts bytes and index counts characters: "a" in "éa" is met at byte 2 and reported as
        // 1.
        ++index;
    }
}

int string_length(std::string_view s) { return static_cast<int>(utf8_length(s)); }

std::string string_copy(std::string_view s, int pos, int len) {
    // Moving pos up to 1 does not shorten len: pos -1 with len 3 on "hello" gives "hel".
    if (pos < 1) pos = 1;
    if (len <= 0) return "";
    return utf8_substr(s, static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(len));
}

std::string string_char_at(std::string_view s, int pos) {
    if (pos < 1) return "";
    return utf8_char_at(s, static_cast<std::size_t>(pos - 1));
}

int string_pos(std::string_view needle, std::string_view s) {
    // utf8_find matches an empty needle at index 0, which would come out here as position 1.
    if (needle.empty()) return 0;
    std::size_t k = utf8_find(s, needle);
    return k == std::string::npos ? 0 : static_cast<int>(k) + 1;
}

std::string string_delete(std::string_view s, int pos, int count) {
    // A pos below 1 leaves the text as it is, where string_copy and string_insert move it up to 1.
    if (pos < 1 || count <= 0) return std::string(s);
    const std::size_t a = utf8_byte_offset(s, static_cast<std::size_t>(pos - 1));
    const std::size_t b = a + utf8_byte_offset(s.substr(a), static_cast<std::size_t>(count));
    return std::string(s.substr(0, a)).append(s.substr(b));
}

std::string string_insert(std::string_view piece, std::string_view s, int pos) {
    if (pos < 1) pos = 1;
    // A pos past the end gives the full length, so the piece is appended.
    const std::size_t a = utf8_byte_offset(s, static_cast<std::size_t>(pos - 1));
    return std::string(s.substr(0, a)).append(piece).append(s.substr(a));
}

std::string string_replace_all(std::string_view s, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(s);
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s.substr(i).starts_with(from)) {
            out.append(to);
            // The scan goes on in s and never looks at out, so inserted text is not replaced
            // again: "aaaa" with "aa" to "a" gives "aa".
            i += from.size();
        } else {
            // Copy a whole character so a match is only ever tried at a character start.
            std::size_t n = utf8_next(s, i);
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string string_lower(std::string_view s) {
    std::string out(s);
    // Only ASCII letters change; the bytes of a multi-byte character are all 0x80 or above, fall
    // outside the range and are kept.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string string_upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string string_digits(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::string string_letters_digits(std::string_view s) {
    std::string out;
    for (char c : s)
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) out += c;
    return out;
}

std::vector<std::string> string_split(std::string_view s, std::string_view sep) {
    std::vector<std::string> out;
    if (sep.empty()) {
        out.emplace_back(s);
        return out;
    }
    std::size_t start = 0;
    for (;;) {
        std::size_t k = s.find(sep, start);
        if (k == std::string_view::npos) break;
        out.emplace_back(s.substr(start, k - start));
        start = k + sep.size();
    }
    // The rest after the last separator is added even when empty, so there is one piece more than
    // separators: "a,,b" on "," gives "a", "" and "b", and an empty s gives one empty piece.
    out.emplace_back(s.substr(start));
    return out;
}

}  // namespace eng
