#pragma once
// The one-line list encoding: numbers, texts and nested lists, read back exactly.
//   [1,0.1,"a \"b\"\n",[2,"子"],-0,nan,inf]
// Numbers are written in their shortest exact form (every 64-bit real except NaN payloads
// comes back bit for bit); texts are quoted with escapes, so the line never breaks.
#include <optional>
#include <string>
#include <string_view>

#include "engine/util/value.h"

namespace eng {

std::string list_encode(const GArray& list);
std::optional<GArray> list_decode(std::string_view line);

// The same for a single value (a number, a text or a list).
std::string value_encode(const Value& v);
std::optional<Value> value_decode(std::string_view line);

}  // namespace eng
