#include "engine/util/numtext.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

std::string num_to_text(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
    char buf[400];
    if (x == std::floor(x)) {
        if (x == 0) return "0";  // never "-0"
        std::snprintf(buf, sizeof buf, "%.0f", x);
    } else {
        std::snprintf(buf, sizeof buf, "%.2f", x);
    }
    return buf;
}

double text_to_num(const std::string& s, double fallback) {
    const char* p = s.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) return fallback;
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(p, &end);
    if (end == p) return fallback;
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') ++end;
    return *end ? fallback : d;
}

}  // namespace eng
