#include "engine/util/numtext.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/util/real.h"

namespace eng {

std::string num_to_text(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
    char buf[400];
    if (x == std::floor(x)) {
        if (x == 0) return "0";  // never "-0"
        auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 0);
        return std::string(buf, r.ptr);
    }
    const double mag = std::fabs(x);
    if (mag < 1e15) {
        // Halves go up in decimal, with drift forgiven: 1.005 (stored as 1.00499...) reads
        // "1.01" and 0.125 reads "0.13", as a player would round them.
        const auto cents = static_cast<std::int64_t>(rround(mag * 100));
        std::string out = (x < 0 && cents != 0) ? "-" : "";  // no "-0.00" for tiny negatives
        out += std::to_string(cents / 100);
        const auto c = cents % 100;
        out += '.';
        out += static_cast<char>('0' + c / 10);
        out += static_cast<char>('0' + c % 10);
        return out;
    }
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 2);
    return std::string(buf, r.ptr);
}

double text_to_num(const std::string& s, double fallback) {
    // from_chars, not strtod: the reading must not change with the C locale.
    const char* p = s.data();
    const char* e = p + s.size();
    while (p < e && (*p == ' ' || *p == '\t')) ++p;
    while (e > p && (e[-1] == ' ' || e[-1] == '\t' || e[-1] == '\r' || e[-1] == '\n')) --e;
    if (p < e && *p == '+') ++p;
    if (p == e) return fallback;
    double d = 0;
    auto r = std::from_chars(p, e, d);
    if (r.ec == std::errc::result_out_of_range && r.ptr == e) {
        // Beyond the double range: strtod gives the infinity or zero a reader expects.
        return std::strtod(std::string(p, e).c_str(), nullptr);
    }
    if (r.ec != std::errc{} || r.ptr != e) return fallback;
    return d;
}

}  // namespace eng
