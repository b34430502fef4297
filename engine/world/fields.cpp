/*
 * Moves values between the loosely typed Value and typed C++ members. FieldDesc::get and set pick
 * the member by kind, and set hands it to the field_set overload for its type, which converts or
 * refuses; a refusal leaves the member as it was.
 */
#include "engine/world/fields.h"

#include <cmath>

#include "engine/util/numtext.h"
#include "engine/world/instance.h"

namespace eng {

namespace {
// A number, or a text that reads as one; false for arrays and other texts.
bool as_number(const Value& v, double& out) {
    if (v.is_array()) return false;
    if (v.is_number()) {
        out = v.num();
        return true;
    }
    // NaN serves as the "not a number" answer, since 0 would be indistinguishable from the text
    // "0".
    double d = text_to_num(v.str(), std::nan(""));
    if (std::isnan(d)) return false;
    out = d;
    return true;
}
}  // namespace

bool field_set(double& m, const Value& v) { return as_number(v, m); }

bool field_set(int& m, const Value& v) {
    double d;
    // The range is checked before the cast because converting a double that does not fit an int is
    // undefined. Fractions are cut toward zero: 2.9 is stored as 2, while 2147483648 is refused.
    if (!as_number(v, d) || !std::isfinite(d) || d < -2147483648.0 || d > 2147483647.0) return false;
    m = static_cast<int>(d);
    return true;
}

bool field_set(bool& m, const Value& v) {
    double d;
    if (!as_number(v, d)) return false;
    // The text "0" gives false and "2" gives true; "abc" has already been refused.
    m = d != 0;
    return true;
}

bool field_set(std::string& m, const Value& v) {
    // Without this test text() would store the array's display form.
    if (v.is_array()) return false;
    m = v.text();
    return true;
}

bool field_set(GArray& m, const Value& v) {
    if (!v.is_array()) return false;
    m = v.arr();
    return true;
}

bool field_set(Value& m, const Value& v) {
    m = v;
    return true;
}

Value FieldDesc::get(const Instance& i) const {
    switch (kind) {
        case Kind::number: return Value(i.*m.number);
        case Kind::integer: return Value(i.*m.integer);
        case Kind::boolean: return Value(i.*m.boolean);
        case Kind::text: return Value(i.*m.text);
        case Kind::array: return Value(i.*m.array);
        case Kind::value: return i.*m.value;
    }
    return Value();
}

bool FieldDesc::set(Instance& i, const Value& v) const {
    switch (kind) {
        case Kind::number: return field_set(i.*m.number, v);
        case Kind::integer: return field_set(i.*m.integer, v);
        case Kind::boolean: return field_set(i.*m.boolean, v);
        case Kind::text: return field_set(i.*m.text, v);
        case Kind::array: return field_set(i.*m.array, v);
        case Kind::value: return field_set(i.*m.value, v);
    }
    return false;
}

}  // namespace eng
