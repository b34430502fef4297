#pragma once
// Fields by name. An object type declares the fields that snapshots and copies must see
// with one FIELDS(...) line per type, which both declares the C++ members and registers
// them, so a field cannot be declared and forgotten:
//
//     struct o_bu : Object<o_bu> {
//         FIELDS(o_bu,
//             (double, atk, 0)
//             (GArray, hit_list, {})
//             (std::string, tag, "x"))
//     };
//
// The entries follow one another with no comma between them: the preprocessor walks such a
// list in a single pass, so a list costs the compiler in proportion to its length.
// Supported member types: double, int, bool, std::string, GArray and Value.
// FIELDS opens a public section (game code reads the fields directly).
#include <string>
#include <type_traits>
#include <vector>

#include "engine/util/value.h"

namespace eng {

class Instance;

// One registered field: its name and where it lives in an instance of its type. The member
// pointer is taken relative to Instance and only ever applied to instances of the type that
// declared it (the type's table is reached through the instance's own type).
struct FieldDesc {
    enum class Kind : unsigned char { number, integer, boolean, text, array, value };

    FieldDesc(const char* n, double Instance::*p, double d = 0) : name(n), kind(Kind::number), fallback(d) { m.number = p; }
    FieldDesc(const char* n, int Instance::*p, double d = 0) : name(n), kind(Kind::integer), fallback(d) { m.integer = p; }
    FieldDesc(const char* n, bool Instance::*p, double d = 0) : name(n), kind(Kind::boolean), fallback(d) { m.boolean = p; }
    FieldDesc(const char* n, std::string Instance::*p, double d = 0) : name(n), kind(Kind::text), fallback(d) { m.text = p; }
    FieldDesc(const char* n, GArray Instance::*p, double d = 0) : name(n), kind(Kind::array), fallback(d) { m.array = p; }
    FieldDesc(const char* n, Value Instance::*p, double d = 0) : name(n), kind(Kind::value), fallback(d) { m.value = p; }

    Value get(const Instance& i) const;
    // False when the value's kind cannot be stored in the member (it stays unchanged).
    bool set(Instance& i, const Value& v) const;

    const char* name;
    Kind kind;
    double fallback;   // the declared default of a number field; 0 for the others
    union {
        double Instance::*number;
        int Instance::*integer;
        bool Instance::*boolean;
        std::string Instance::*text;
        GArray Instance::*array;
        Value Instance::*value;
    } m;
};

// The entry of member `p` of type C; C derives from Instance (checked by the cast).
template <class C, class M>
FieldDesc field_desc(const char* name, M C::*p, double fallback = 0) {
    return FieldDesc(name, static_cast<M Instance::*>(p), fallback);
}

// A declared default as a number: what a restore puts back in place of a value that is not
// finite.
template <class M>
double field_fallback(const M& v) {
    if constexpr (std::is_arithmetic_v<M>) return static_cast<double>(v);
    else return 0;
}

// What a restore may bring back into a registered number field, or into every number of an
// array field (only entry `entry` when it is 0 or more). A value outside [lo, hi] comes back
// clamped; when `upto` names an array field, its length tops the range (a count of its
// entries, or an index into it). A type lists its ranges beside its FIELDS:
//
//     static constexpr eng::FieldRange restore_ranges_[] = {
//         {"ShadowCount", 1, 14},
//         {"GLOG_num", 0, 9999, -1, "GLOG"},
//     };
struct FieldRange {
    const char* name;
    double lo, hi;
    int entry = -1;
    const char* upto = nullptr;
};

// A number member takes a number or a text that reads as one (other texts are refused); a text member takes a
// text or a number (formatted); an array member takes only an array.
bool field_set(double& m, const Value& v);
bool field_set(int& m, const Value& v);
bool field_set(bool& m, const Value& v);
bool field_set(std::string& m, const Value& v);
bool field_set(GArray& m, const Value& v);
bool field_set(Value& m, const Value& v);

}  // namespace eng

// ---- the registering form -------------------------------------------------------------

// A list `(a)(b)(c)` is walked by two macros that hand the rest of the list to each other;
// the last one left is pasted with _END into nothing (the walk is done while the
// argument of ENG_FIELDS_FINISH is expanded, before the paste).
#define ENG_FIELDS_FINISH(...) ENG_FIELDS_FINISH_(__VA_ARGS__)
#define ENG_FIELDS_FINISH_(...) __VA_ARGS__##_END

#define ENG_FIELDS_DECL(list) ENG_FIELDS_FINISH(ENG_FIELD_DECL_A list)
#define ENG_FIELD_DECL_A(type, name, ...) type name = __VA_ARGS__; ENG_FIELD_DECL_B
#define ENG_FIELD_DECL_B(type, name, ...) type name = __VA_ARGS__; ENG_FIELD_DECL_A
#define ENG_FIELD_DECL_A_END
#define ENG_FIELD_DECL_B_END

#define ENG_FIELDS_ENTRIES(list) ENG_FIELDS_FINISH(ENG_FIELD_ENTRY_A list)
#define ENG_FIELD_ENTRY_A(type, name, ...) \
    ::eng::field_desc(#name, &fields_self_::name, ::eng::field_fallback<type>(__VA_ARGS__)), ENG_FIELD_ENTRY_B
#define ENG_FIELD_ENTRY_B(type, name, ...) \
    ::eng::field_desc(#name, &fields_self_::name, ::eng::field_fallback<type>(__VA_ARGS__)), ENG_FIELD_ENTRY_A
#define ENG_FIELD_ENTRY_A_END
#define ENG_FIELD_ENTRY_B_END

#define FIELDS(T, ...)                                                                  \
public:                                                                                 \
    ENG_FIELDS_DECL(__VA_ARGS__)                                                        \
    using fields_self_ = T;                                                             \
    static const std::vector<::eng::FieldDesc>& own_fields_() {                         \
        static const std::vector<::eng::FieldDesc> table{ENG_FIELDS_ENTRIES(__VA_ARGS__)}; \
        return table;                                                                   \
    }
