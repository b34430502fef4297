#pragma once
// The trailer that closes a sealed file: "e", the 40 hexadecimal digits of its digest, "o".
// Both the file store (which drops it on reading) and the save seal (which writes and tests
// it) take its length from here.
#include <cstddef>
#include <string_view>

namespace eng {

inline constexpr std::size_t kTrailerLength = 42;

// True when `text` ends with a sealed-file trailer.
bool ends_with_trailer(std::string_view text);

}  // namespace eng
