#pragma once
// Request and reply signatures: the listed values as texts, joined with no separator, then
// the shared key; the MD5 of those UTF-8 bytes in lower-case hex.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace server {

std::string sign_of(std::initializer_list<std::string_view> values, std::string_view key);
std::string sign_of(std::span<const std::string_view> values, std::string_view key);

// Compares two signatures without leaking where they first differ.
bool same_sign(std::string_view a, std::string_view b);

// A request random: a whole number 0..1000000 written in plain decimal (no sign, no leading
// zero, no blanks). Anything else is not a random.
std::optional<std::int64_t> parse_random(std::string_view text);

}  // namespace server
