/*
 * Keeps the process-wide list of object types and works out the fields and collisions each one has
 * along its chain. Registering a type extends a copy of its parent's chain, so the parent has to
 * be registered first. The field and collision lists are built on first request and then kept, so
 * a type's declarations must be complete before anyone asks.
 */
#include "engine/world/type.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>

#include "engine/world/fields.h"

namespace eng {

namespace {

std::deque<TypeInfo>& registry() {
    // Chains hold pointers to entries, and a deque leaves its elements in place when it grows at
    // the end or is moved.
    static std::deque<TypeInfo> types = [] {
        std::deque<TypeInfo> d(1);
        d[0].name = "Instance";
        d[0].chain = {&d[0]};
        d[0].declared = true;
        return d;
    }();
    return types;
}

}  // namespace

const TypeInfo& root_type() { return registry().front(); }

TypeInfo& register_type(std::string name, const TypeInfo& parent,
                        const std::vector<FieldDesc>* own_fields) {
    auto& reg = registry();
    TypeInfo& t = reg.emplace_back();
    t.name = std::move(name);
    t.index = static_cast<int>(reg.size()) - 1;
    t.parent = &parent;
    t.chain = parent.chain;
    t.chain.push_back(&t);
    t.own_fields = own_fields;
    return t;
}

int type_count() { return static_cast<int>(registry().size()); }

std::string object_name_of(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d{abi::__cxa_demangle(t.name(), nullptr, nullptr, &status),
                                             std::free};
    std::string full = (status == 0 && d) ? d.get() : t.name();
    // Drop namespaces and enclosing scopes, but not what sits inside template brackets.
    int angle = 0, paren = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<') ++angle;
        else if (c == '>') --angle;
        else if (c == '(') ++paren;
        else if (c == ')') --paren;
        else if (c == ':' && angle == 0 && paren == 0 && i + 1 < full.size() && full[i + 1] == ':') {
            // The last separator outside brackets wins: "a::box<b::c>" gives "box<b::c>", and
            // "(anonymous namespace)::o_x" gives "o_x".
            start = i + 2;
            ++i;
        }
    }
    return full.substr(start);
}

const std::vector<const FieldDesc*>& TypeInfo::fields() const {
    if (!fields_built_) {
        fields_built_ = true;
        for (const TypeInfo* t : chain) {
            if (!t->own_fields) continue;
            for (const FieldDesc& f : *t->own_fields) {
                // An existing entry is left alone, so `it` still holds the ancestor's descriptor
                // to find in fields_. The replacement keeps its position: x, y with x redeclared
                // stays x, y.
                auto [it, fresh] = by_name_.try_emplace(f.name, &f);
                if (fresh) {
                    fields_.push_back(&f);
                } else {
                    // A child that redeclares a parent's field: the child's member answers.
                    std::replace(fields_.begin(), fields_.end(), it->second, &f);
                    it->second = &f;
                }
            }
        }
    }
    return fields_;
}

const FieldDesc* TypeInfo::field(std::string_view name) const {
    // Called for its side effect of filling by_name_.
    fields();
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second;
}

const std::vector<const CollisionDecl*>& TypeInfo::effective_collisions() const {
    if (!collisions_built_) {
        collisions_built_ = true;
        // Walks from this type up to the root, so the nearest declaration for a given `other` is
        // taken first and later ones are hidden. The result points into the collisions vectors,
        // which must not grow afterwards.
        for (auto t = chain.rbegin(); t != chain.rend(); ++t) {
            for (const CollisionDecl& d : (*t)->collisions) {
                bool hidden = false;
                for (const CollisionDecl* e : effective_) hidden = hidden || e->other == d.other;
                if (!hidden) effective_.push_back(&d);
            }
        }
    }
    return effective_;
}

}  // namespace eng
