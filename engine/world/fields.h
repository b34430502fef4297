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
#include <vector>

#include "engine/util/value.h"

namespace eng {

class Instance;

// One registered field: its name and where it lives in an instance of its type. The member
// pointer is taken relative to Instance and only ever applied to instances of the type that
// declared it (the type's table is reached through the instance's own type).
struct FieldDesc {
    enum class Kind : unsigned char { number, integer, boolean, text, array, value };

    FieldDesc(const char* n, double Instance::*p) : name(n), kind(Kind::number) { m.number = p; }
    FieldDesc(const char* n, int Instance::*p) : name(n), kind(Kind::integer) { m.integer = p; }
    FieldDesc(const char* n, bool Instance::*p) : name(n), kind(Kind::boolean) { m.boolean = p; }
    FieldDesc(const char* n, std::string Instance::*p) : name(n), kind(Kind::text) { m.text = p; }
    FieldDesc(const char* n, GArray Instance::*p) : name(n), kind(Kind::array) { m.array = p; }
    FieldDesc(const char* n, Value Instance::*p) : name(n), kind(Kind::value) { m.value = p; }

    Value get(const Instance& i) const;
    // False when the value's kind cannot be stored in the member (it stays unchanged).
    bool set(Instance& i, const Value& v) const;

    const char* name;
    Kind kind;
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
FieldDesc field_desc(const char* name, M C::*p) {
    return FieldDesc(name, static_cast<M Instance::*>(p));
}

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
// the last one left standing is pasted with _END into nothing (the walk is done while the
// argument of ENG_FIELDS_FINISH is expanded, before the paste).
#define ENG_FIELDS_FINISH(...) ENG_FIELDS_FINISH_(__VA_ARGS__)
#define ENG_FIELDS_FINISH_(...) __VA_ARGS__##_END

#define ENG_FIELDS_DECL(list) ENG_FIELDS_FINISH(ENG_FIELD_DECL_A list)
#define ENG_FIELD_DECL_A(type, name, ...) type name = __VA_ARGS__; ENG_FIELD_DECL_B
#define ENG_FIELD_DECL_B(type, name, ...) type name = __VA_ARGS__; ENG_FIELD_DECL_A
#define ENG_FIELD_DECL_A_END
#define ENG_FIELD_DECL_B_END

#define ENG_FIELDS_ENTRIES(list) ENG_FIELDS_FINISH(ENG_FIELD_ENTRY_A list)
#define ENG_FIELD_ENTRY_A(type, name, ...) ::eng::field_desc(#name, &fields_self_::name), ENG_FIELD_ENTRY_B
#define ENG_FIELD_ENTRY_B(type, name, ...) ::eng::field_desc(#name, &fields_self_::name), ENG_FIELD_ENTRY_A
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
