#pragma once
#include <string>

namespace eng {

// The one number-to-text rule: a whole number has no decimal point, anything else
// exactly two decimals ("3", "183.50", "-0.25").
std::string num_to_text(double x);

// Reads a number the way texts written by num_to_text (and typed numbers) read back;
// gives `fallback` when the text is not a number.
double text_to_num(const std::string& s, double fallback = 0);

}  // namespace eng
