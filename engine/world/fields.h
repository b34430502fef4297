#pragma once
// Fields by name. An object type declares the fields that snapshots and copies must see
// with one FIELDS(...) line per type, which both declares the C++ members and registers
// them, so a field cannot be declared and forgotten:
//
//     struct o_bu : Object<o_bu> {
//         FIELDS(o_bu,
//             (double, atk, 0),
//             (GArray, hit_list, {}),
//             (std::string, tag, "x"))
//     };
//
// Supported member types: double, int, bool, std::string, GArray and Value.
// FIELDS opens a public section (game code reads the fields directly).
#include <string>
#include <vector>

#include "engine/util/value.h"

namespace eng {

class Instance;

struct FieldDesc {
    const char* name;
    Value (*get)(const Instance&);
    // False when the value's kind cannot be stored in the member (it stays unchanged).
    bool (*set)(Instance&, const Value&);
};

// Member <-> Value conversions used by the registered accessors.
inline Value field_get(double v) { return Value(v); }
inline Value field_get(int v) { return Value(v); }
inline Value field_get(bool v) { return Value(v); }
inline Value field_get(const std::string& v) { return Value(v); }
inline Value field_get(const GArray& v) { return Value(v); }
inline Value field_get(const Value& v) { return v; }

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

// Up to 1024 entries per FIELDS line.
#define ENG_FE_PARENS ()
#define ENG_FE_EXPAND(...) ENG_FE_EXPAND4(ENG_FE_EXPAND4(ENG_FE_EXPAND4(ENG_FE_EXPAND4(__VA_ARGS__))))
#define ENG_FE_EXPAND4(...) ENG_FE_EXPAND3(ENG_FE_EXPAND3(ENG_FE_EXPAND3(ENG_FE_EXPAND3(__VA_ARGS__))))
#define ENG_FE_EXPAND3(...) ENG_FE_EXPAND2(ENG_FE_EXPAND2(ENG_FE_EXPAND2(ENG_FE_EXPAND2(__VA_ARGS__))))
#define ENG_FE_EXPAND2(...) ENG_FE_EXPAND1(ENG_FE_EXPAND1(ENG_FE_EXPAND1(ENG_FE_EXPAND1(__VA_ARGS__))))
#define ENG_FE_EXPAND1(...) ENG_FE_EXPAND0(ENG_FE_EXPAND0(ENG_FE_EXPAND0(ENG_FE_EXPAND0(__VA_ARGS__))))
#define ENG_FE_EXPAND0(...) __VA_ARGS__
#define ENG_FOR_EACH(macro, ...) __VA_OPT__(ENG_FE_EXPAND(ENG_FE_HELPER(macro, __VA_ARGS__)))
#define ENG_FE_HELPER(macro, a1, ...) macro(a1) __VA_OPT__(ENG_FE_AGAIN ENG_FE_PARENS(macro, __VA_ARGS__))
#define ENG_FE_AGAIN() ENG_FE_HELPER

#define ENG_FIELD_DECL(entry) ENG_FIELD_DECL_ entry
#define ENG_FIELD_DECL_(type, name, ...) type name = __VA_ARGS__;

#define ENG_FIELD_ENTRY(entry) ENG_FIELD_ENTRY_ entry
#define ENG_FIELD_ENTRY_(type, name, ...)                                                  \
    ::eng::FieldDesc{#name,                                                                \
                     [](const ::eng::Instance& i) -> ::eng::Value {                        \
                         return ::eng::field_get(static_cast<const fields_self_&>(i).name); \
                     },                                                                    \
                     [](::eng::Instance& i, const ::eng::Value& v) -> bool {               \
                         return ::eng::field_set(static_cast<fields_self_&>(i).name, v);   \
                     }},

#define FIELDS(T, ...)                                                                   \
public:                                                                                  \
    ENG_FOR_EACH(ENG_FIELD_DECL, __VA_ARGS__)                                            \
    using fields_self_ = T;                                                              \
    static const std::vector<::eng::FieldDesc>& own_fields_() {                          \
        static const std::vector<::eng::FieldDesc> table{                                \
            ENG_FOR_EACH(ENG_FIELD_ENTRY, __VA_ARGS__)};                                 \
        return table;                                                                    \
    }
