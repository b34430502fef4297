#pragma once
// The one text quoting used by the INI store and the list encoding: a double-quoted,
// one-line form with backslash escapes, so every byte string reads back exactly.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// "a\"b" for a"b; control bytes as \n \r \t or \xHH; bytes from 0x80 up (UTF-8) as they are.
std::string quote_text(std::string_view s);

// Reads a quoted text starting at s[pos] (which must be '"'); on success pos moves past
// the closing quote. Nothing for a missing quote or a broken escape.
std::optional<std::string> unquote_text(std::string_view s, std::size_t& pos);

// Shortest decimal that reads back to the same 64-bit real ("0.1", "1e+300", "-0", "nan").
std::string real_to_exact_text(double x);
// The reverse, accepting only a whole token of that form.
std::optional<double> exact_text_to_real(std::string_view s);

}  // namespace eng
