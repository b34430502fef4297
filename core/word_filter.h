#pragma once
// The filter for texts other players can see (names, profile lines).
#include <string>

namespace game {

// Replaces every listed word found in the text by one "*". The list is "mgc.txt" in the
// working directory, else in the data folder; it is read on every call.
std::string str_mgc(const std::string& text);

// The same against a given list file; a list that cannot be opened filters nothing.
std::string str_mgc(const std::string& text, const std::string& list_path);

// Only this many lines of the list are ever used.
inline constexpr int kWordListLines = 4038;

}  // namespace game
