#pragma once
// Form texts ("a=1&b=x%20y"), as query strings and as POST bodies.
#include <map>
#include <string>
#include <string_view>

namespace server {

// Splits at "&" and at the first "=" of each pair, so a base64 value keeps its "=" fill.
// Values are percent-decoded ("+" stays "+": the client encodes a space as %20). A repeated
// name keeps its first value; a pair without "=" has the empty value.
std::map<std::string, std::string> parse_form(std::string_view text);

// The query of a request target ("/a/?x=1" gives "x=1"; "" without "?").
std::string_view query_of(std::string_view target);

}  // namespace server
