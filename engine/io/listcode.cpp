/*
 * Writes a Value as one line of text and reads it back: numbers in exact form, strings quoted,
 * lists in brackets with commas, nested as needed. encode() and Reader are the two directions, so
 * a change to the format has to be made in both. Reader walks the line with one index, i_, which a
 * successful step leaves just after what it consumed. An empty optional from an inner level fails
 * the whole decode, so callers do not get half a list.
 */
#include "engine/io/listcode.h"

#include "engine/io/quote.h"

namespace eng {

namespace {

// Deep enough for any list the game builds, shallow enough that a line of "[[[[" cannot
// exhaust the stack.
constexpr int kMaxDepth = 64;

void encode(const Value& v, std::string& out) {
    if (auto d = std::get_if<double>(&v.v)) {
        out += real_to_exact_text(*d);
    } else if (auto s = std::get_if<std::string>(&v.v)) {
        out += quote_text(*s);
    } else {
        const auto& a = std::get<GArray>(v.v);
        out += '[';
        bool first = true;
        for (const auto& item : a) {
            if (!first) out += ',';
            first = false;
            encode(item, out);
        }
        out += ']';
    }
}

class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    std::optional<Value> value(int depth) {
        skip_space();
        if (i_ >= s_.size()) return std::nullopt;
        const char c = s_[i_];
        if (c == '"') {
            auto t = unquote_text(s_, i_);
            if (!t) return std::nullopt;
            return Value{std::move(*t)};
        }
        // Depth counts open lists: the outermost is 1, so 64 nested lists are read and a 65th is
        // refused.
        if (c == '[') return list(depth + 1);
        return number();
    }

    bool at_end() {
        skip_space();
        return i_ == s_.size();
    }

private:
    std::optional<Value> list(int depth) {
        if (depth > kMaxDepth) return std::nullopt;
        ++i_;  // '['
        GArray out;
        // The empty list is handled before the loop, which expects an item first.
        skip_space();
        if (i_ < s_.size() && s_[i_] == ']') {
            ++i_;
            return Value{std::move(out)};
        }
        for (;;) {
            auto item = value(depth);
            if (!item) return std::nullopt;
            out.push(std::move(*item));
            skip_space();
            if (i_ >= s_.size()) return std::nullopt;
            if (s_[i_] == ',') {
                ++i_;
                continue;
            }
            if (s_[i_] == ']') {
                ++i_;
                return Value{std::move(out)};
            }
            // Two items without a comma between them, as in [1 2], end here.
            return std::nullopt;
        }
    }

    // Collects the longest run of letters, digits, dots and signs and lets exact_text_to_real
    // judge it whole: in 12,5 the run stops at the comma and gives 12.
    std::optional<Value> number() {
        const std::size_t start = i_;
        while (i_ < s_.size()) {
            const char c = s_[i_];
            const bool part = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                              (c >= 'A' && c <= 'Z') || c == '.' || c == '-' || c == '+';
            if (!part) break;
            ++i_;
        }
        auto d = exact_text_to_real(s_.substr(start, i_ - start));
        if (!d) return std::nullopt;
        return Value{*d};
    }

    void skip_space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

}  // namespace

std::string value_encode(const Value& v) {
    std::string out;
    encode(v, out);
    return out;
}

std::optional<Value> value_decode(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    Reader r{line};
    auto v = r.value(0);
    // Anything but blanks after the value refuses the line, so [1] 2 does not pass as [1].
    if (!v || !r.at_end()) return std::nullopt;
    return v;
}

std::string list_encode(const GArray& list) {
    std::string out;
    encode(Value{list}, out);
    return out;
}

std::optional<GArray> list_decode(std::string_view line) {
    auto v = value_decode(line);
    if (!v || !v->is_array()) return std::nullopt;
    return std::move(std::get<GArray>(v->v));
}

}  // namespace eng
