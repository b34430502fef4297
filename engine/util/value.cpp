/*
 * Lets a caller ask a Value for whichever shape it needs without failing: num and text convert
 * what is held, and the const arr answers a shared empty array. Only the non-const arr alters the
 * value it is called on.
 */
#include "engine/util/value.h"

#include <cstdio>

#include "engine/util/numtext.h"

namespace eng {

double Value::num() const {
    if (auto d = std::get_if<double>(&v)) return *d;
    if (auto s = std::get_if<std::string>(&v)) return text_to_num(*s, 0);
    return 0;
}

std::string Value::text() const {
    if (auto d = std::get_if<double>(&v)) return num_to_text(*d);
    if (auto s = std::get_if<std::string>(&v)) return *s;
    std::string out = "[";
    const auto& a = std::get<GArray>(v);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i) out += ",";
        // Nested arrays recurse through here, so an array inside another keeps its own brackets,
        // as in "[1,[2,3]]".
        out += a.get(i).text();
    }
    return out + "]";
}

Value& GArray::refused(std::size_t i) {
    std::fprintf(stderr, "array: write at index %zu refused: an array holds at most %zu entries\n", i, kMaxLength);
    // One per thread, so two refusals at once never share a slot.
    thread_local Value sink;
    sink = Value{};
    return sink;
}

GArray& Value::arr() {
    // The number or text held until now is lost.
    if (!is_array()) v = GArray{};
    return std::get<GArray>(v);
}

const GArray& Value::arr() const {
    static const GArray empty{};
    auto a = std::get_if<GArray>(&v);
    return a ? *a : empty;
}

}  // namespace eng
