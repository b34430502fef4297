#pragma once
// Object types at run time: a name, a parent, the fields it declares by name and the
// collisions it reacts to. One TypeInfo per C++ object type, made the first time the
// type is used, shared by every World of the process.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace eng {

class Instance;
struct FieldDesc;
struct FieldRange;
struct TypeInfo;

// "Instances of my type react to touching instances of `other`."
struct CollisionDecl {
    const TypeInfo* other = nullptr;
    std::function<void(Instance& self, Instance& other)> handler;
};

struct TypeInfo {
    std::string name;                    // the object's name, as game code spells it
    int index = 0;                       // dense, 0 is the root; indexes per-type lists
    const TypeInfo* parent = nullptr;    // null only for the root
    std::vector<const TypeInfo*> chain;  // root first, this type last
    const std::vector<FieldDesc>* own_fields = nullptr;
    std::span<const FieldRange> own_ranges;   // what a restore may bring back (fields.h)
    std::vector<CollisionDecl> collisions;  // declared by this type itself
    bool declared = false;
    // False when no type in the chain has an event of its own of that kind, so the step can
    // pass over it.
    bool draws_gui = true;
    bool has_step_begin = true;
    bool has_step_end = true;

    // True when this type is `t` or has `t` among its ancestors.
    bool is(const TypeInfo& t) const {
        return t.chain.size() <= chain.size() && chain[t.chain.size() - 1] == &t;
    }

    // Every field an instance of this type holds: ancestors' first, in declaration order.
    const std::vector<const FieldDesc*>& fields() const;
    const FieldDesc* field(std::string_view name) const;

    // The collisions that apply to this type: for each other type, the declaration of the
    // nearest type in the chain (a child's declaration replaces its parent's).
    const std::vector<const CollisionDecl*>& effective_collisions() const;

private:
    mutable bool fields_built_ = false;
    mutable std::vector<const FieldDesc*> fields_;
    mutable std::unordered_map<std::string_view, const FieldDesc*> by_name_;
    mutable bool collisions_built_ = false;
    mutable std::vector<const CollisionDecl*> effective_;
};

// The root type every object type descends from (its name is "Instance").
const TypeInfo& root_type();

// Adds a type; called once per C++ type by type_of<T>().
TypeInfo& register_type(std::string name, const TypeInfo& parent,
                        const std::vector<FieldDesc>* own_fields);

// How many types exist (root included); per-type lists are sized from it.
int type_count();

// The unqualified C++ class name, which is the object's name ("game::o_bu" gives "o_bu").
std::string object_name_of(const std::type_info& t);

}  // namespace eng
