#pragma once
// The two value shapes game rules pass around: a real, a text, or a growable array of them.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

struct Value;

// An array that grows when written: writing index i fills the gap with zeros, up to
// kMaxLength entries; a write beyond that is refused with one log line.
// Reading past the end gives 0 rather than failing, so stale ids never crash a rule.
class GArray {
public:
    // Writes at or past this index are refused: far above any array the game keeps, it stops
    // a damaged count or id from asking for all the memory there is.
    static constexpr std::size_t kMaxLength = std::size_t{1} << 21;

    GArray() = default;
    GArray(std::initializer_list<Value> items);

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    Value& operator[](std::size_t i);               // grows
    const Value& get(std::size_t i) const;          // 0 past the end
    double num(std::size_t i) const;                // get(i) as a number
    void set(std::size_t i, Value v);
    void push(Value v);
    void resize(std::size_t n);
    void clear() { items_.clear(); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<Value>& items() const { return items_; }

    bool operator==(const GArray& o) const;

private:
    // The slot a refused write lands in, emptied for each refusal; logs the refusal.
    static Value& refused(std::size_t i);

    std::vector<Value> items_;
};

struct Value {
    std::variant<double, std::string, GArray> v{0.0};

    Value() = default;
    Value(double d) : v(d) {}
    Value(int i) : v(static_cast<double>(i)) {}
    Value(long i) : v(static_cast<double>(i)) {}
    Value(long long i) : v(static_cast<double>(i)) {}
    Value(unsigned i) : v(static_cast<double>(i)) {}
    Value(bool b) : v(b ? 1.0 : 0.0) {}
    Value(const char* s) : v(std::string(s)) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(GArray a) : v(std::move(a)) {}

    bool is_number() const { return std::holds_alternative<double>(v); }
    bool is_string() const { return std::holds_alternative<std::string>(v); }
    bool is_array() const { return std::holds_alternative<GArray>(v); }

    // A number as is; a text that reads as a number gives that number; anything else 0.
    double num() const;
    // A text as is; a number through the one number formatter; an array in a bracketed
    // display form ("[1,2,abc]"). For the exact, read-back form use eng::list_encode.
    std::string text() const;
    const std::string& str() const { return std::get<std::string>(v); }
    GArray& arr();                       // turns a non-array into an empty array first
    const GArray& arr() const;           // an empty array for a non-array

    bool operator==(const Value& o) const { return v == o.v; }
};

inline GArray::GArray(std::initializer_list<Value> items) : items_(items) {}
inline Value& GArray::operator[](std::size_t i) {
    if (i >= items_.size()) {
        if (i >= kMaxLength) return refused(i);
        items_.resize(i + 1);
    }
    return items_[i];
}
inline const Value& GArray::get(std::size_t i) const {
    static const Value zero{};
    return i < items_.size() ? items_[i] : zero;
}
inline double GArray::num(std::size_t i) const { return get(i).num(); }
inline void GArray::set(std::size_t i, Value v) { (*this)[i] = std::move(v); }
inline void GArray::push(Value v) {
    if (items_.size() >= kMaxLength) {
        refused(items_.size()) = std::move(v);
        return;
    }
    items_.push_back(std::move(v));
}
inline void GArray::resize(std::size_t n) {
    if (n > kMaxLength) {
        refused(n - 1);
        return;
    }
    items_.resize(n);
}
inline bool GArray::operator==(const GArray& o) const { return items_ == o.items_; }

}  // namespace eng
