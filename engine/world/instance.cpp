/*
 * Gives instances access to their state by name and carries that state between instances and
 * snapshots. A name is looked up among the type's declared fields first, then the built-in
 * properties, then the instance's dynamic fields, and has_field, get_field and set_field share
 * that order. Whole copies go through take_state or copy_fields. After a restore, bound_restored
 * first replaces numbers that are not finite and then applies the ranges the types declare.
 */
#include "engine/world/instance.h"

#include <algorithm>
#include <cmath>

#include "engine/world/world.h"

namespace eng {

void Instance::draw() {
    if (world_) world_->default_draw(*this);
}

// Returns false and leaves out untouched for an unknown name, which lets has_field and set_field
// use it as a test for built-in names. A name added here needs its twin in set_builtin, because
// set_field probes with this one and then writes with the other.
bool Instance::get_builtin(std::string_view n, double& out) const {
    if (n == "x") out = x;
    else if (n == "y") out = y;
    else if (n == "xstart") out = xstart;
    else if (n == "ystart") out = ystart;
    else if (n == "xprevious") out = xprevious;
    else if (n == "yprevious") out = yprevious;
    else if (n == "speed") out = speed;
    else if (n == "direction") out = direction;
    else if (n == "hspeed") out = hspeed;
    else if (n == "vspeed") out = vspeed;
    else if (n == "image_alpha") out = image_alpha;
    else if (n == "image_angle") out = image_angle;
    else if (n == "image_xscale") out = image_xscale;
    else if (n == "image_yscale") out = image_yscale;
    else if (n == "image_blend") out = image_blend;
    else if (n == "image_index") out = image_index;
    else if (n == "image_speed") out = image_speed;
    else if (n == "sprite_index") out = sprite_index;
    else if (n == "mask_index") out = mask_index;
    else if (n == "depth") out = depth;
    else if (n == "visible") out = visible ? 1 : 0;
    else if (n == "persistent") out = persistent ? 1 : 0;
    else return false;
    return true;
}

bool Instance::set_builtin(std::string_view n, double v) {
    if (n == "x") x = v;
    else if (n == "y") y = v;
    else if (n == "xstart") xstart = v;
    else if (n == "ystart") ystart = v;
    else if (n == "xprevious") xprevious = v;
    else if (n == "yprevious") yprevious = v;
    else if (n == "speed") speed = v;
    else if (n == "direction") direction = v;
    else if (n == "hspeed") hspeed = v;
    else if (n == "vspeed") vspeed = v;
    else if (n == "image_alpha") image_alpha = v;
    else if (n == "image_angle") image_angle = v;
    else if (n == "image_xscale") image_xscale = v;
    else if (n == "image_yscale") image_yscale = v;
    else if (n == "image_blend") image_blend = v;
    else if (n == "image_index") image_index = v;
    else if (n == "image_speed") image_speed = v;
    else if (n == "sprite_index") sprite_index = v;
    else if (n == "mask_index") mask_index = v;
    else if (n == "depth") depth = v;
    else if (n == "visible") visible = v != 0;
    else if (n == "persistent") persistent = v != 0;
    else return false;
    return true;
}

// Declared fields come first, then dynamic ones. Built-in properties such as x or depth are not
// listed, so copy_fields does not carry them over.
std::vector<std::string> Instance::field_names() const {
    std::vector<std::string> names;
    for (const FieldDesc* f : type_->fields()) names.emplace_back(f->name);
    for (const auto& [name, value] : dynamic_) names.push_back(name);
    return names;
}

bool Instance::has_field(std::string_view name) const {
    if (type_->field(name)) return true;
    double ignored;
    if (get_builtin(name, ignored)) return true;
    for (const auto& d : dynamic_)
        if (d.first == name) return true;
    return false;
}

Value Instance::get_field(std::string_view name) const {
    if (const FieldDesc* f = type_->field(name)) return f->get(*this);
    double b;
    if (get_builtin(name, b)) return b;
    for (const auto& d : dynamic_)
        if (d.first == name) return d.second;
    return Value{};
}

bool Instance::set_field(std::string_view name, const Value& v) {
    // A declared field settles the matter: when it refuses the value, the result is false and no
    // dynamic field of that name is created.
    if (const FieldDesc* f = type_->field(name)) return f->set(*this, v);
    double probe;
    // probe is reused to hold the converted value. The text "12" sets x to 12, while an array
    // fails in field_set and the property is never written.
    if (get_builtin(name, probe)) return field_set(probe, v) && set_builtin(name, probe);
    for (auto& d : dynamic_) {
        if (d.first == name) {
            d.second = v;
            return true;
        }
    }
    // A name found nowhere becomes a new dynamic field, which accepts a value of any kind.
    dynamic_.emplace_back(std::string(name), v);
    return true;
}

// The position of a value in the result is the position of its name in kSnapshotProperties;
// restore_properties reads entries 4 to 7 by fixed index, so that order must not change.
std::array<double, 14> Instance::snapshot_properties() const {
    std::array<double, 14> p{};
    for (std::size_t i = 0; i < p.size(); ++i) get_builtin(kSnapshotProperties[i], p[i]);
    return p;
}

void Instance::restore_properties(const std::array<double, 14>& p) {
    // This also sends the motion entries through the setters, so the motion restore below has to
    // stay last to overwrite what they made of them.
    for (std::size_t i = 0; i < p.size(); ++i) set_builtin(kSnapshotProperties[i], p[i]);
    // Through the coupled setters a negative speed would come back positive and turned.
    motion_.restore(p[4], wrap_degrees(p[7]), p[5], p[6]);
}

// Copies members directly, with no lookup by name and no conversion. The member pointers come from
// this instance's type and are applied to both sides, so from must be of the same type. The world
// and type pointers are not touched, and a new Instance member is carried over only if it is added
// here.
void Instance::take_state(const Instance& from) {
    for (const FieldDesc* f : type_->fields()) {
        switch (f->kind) {
            case FieldDesc::Kind::number: this->*f->m.number = from.*f->m.number; break;
            case FieldDesc::Kind::integer: this->*f->m.integer = from.*f->m.integer; break;
            case FieldDesc::Kind::boolean: this->*f->m.boolean = from.*f->m.boolean; break;
            case FieldDesc::Kind::text: this->*f->m.text = from.*f->m.text; break;
            case FieldDesc::Kind::array: this->*f->m.array = from.*f->m.array; break;
            case FieldDesc::Kind::value: this->*f->m.value = from.*f->m.value; break;
        }
    }
    // Replaces the whole list, so dynamic fields that only this instance had disappear.
    dynamic_ = from.dynamic_;
    depth = from.depth;
    visible = from.visible;
    persistent = from.persistent;
    x = from.x;
    y = from.y;
    xprevious = from.xprevious;
    yprevious = from.yprevious;
    image_index = from.image_index;
    image_speed = from.image_speed;
    sprite_index = from.sprite_index;
    // Copied as one piece, so speed, direction and their components arrive exactly as they were
    // instead of being recomputed by setters.
    motion_ = from.motion_;
    alarms = from.alarms;
    xstart = from.xstart;
    ystart = from.ystart;
    image_alpha = from.image_alpha;
    image_angle = from.image_angle;
    image_xscale = from.image_xscale;
    image_yscale = from.image_yscale;
    image_blend = from.image_blend;
    mask_index = from.mask_index;
}

void copy_fields(const Instance& from, Instance& to) {
    // Working by name allows the two types to differ. A name that the target does not know becomes
    // a dynamic field there, a value its field refuses is skipped, and fields only the target has
    // keep their values.
    for (const std::string& name : from.field_names()) to.set_field(name, from.get_field(name));
}

namespace {

void finite_entries(GArray& a) {
    for (Value& v : a) {
        // Nested arrays are cleaned at every depth. Array entries have no declared default, so
        // they fall back to 0.
        if (v.is_array()) finite_entries(v.arr());
        else if (v.is_number() && !std::isfinite(v.num())) v = 0.0;
    }
}

void finite_value(Value& v, double fallback) {
    if (v.is_array()) finite_entries(v.arr());
    else if (v.is_number() && !std::isfinite(v.num())) v = fallback;
}

// Only a value out of range is written, so everything in range stays exactly as read.
void clamp_number(double& v, double lo, double hi) {
    // The outer max lets lo win when hi lies below it, as when an empty array lowers hi to 0 under
    // a lo of 1. With a range of 1 to 14, 20 becomes 14 and -3 becomes 1; NaN would become lo.
    const double b = std::max(lo, std::min(v, hi));
    if (b != v) v = b;
}

void clamp_entry(GArray& a, std::size_t i, double lo, double hi) {
    // Writing past the end would grow the array, and bounding must not add entries.
    if (i >= a.size()) return;
    double v = a.num(i);
    clamp_number(v, lo, hi);
    // The second test turns other kinds of entry into numbers even when they read as in range: the
    // text "7" is stored as 7, and a nested array, which reads as 0, is replaced by the clamped 0.
    if (v != a.num(i) || !a.get(i).is_number()) a.set(i, v);
}

// Takes hi separately because bound_restored may have lowered it below r.hi.
void clamp_field(Instance& inst, const FieldDesc& f, const FieldRange& r, double hi) {
    switch (f.kind) {
        case FieldDesc::Kind::number: clamp_number(inst.*f.m.number, r.lo, hi); break;
        case FieldDesc::Kind::integer: {
            double v = inst.*f.m.integer;
            clamp_number(v, r.lo, hi);
            inst.*f.m.integer = static_cast<int>(v);
            break;
        }
        case FieldDesc::Kind::value:
            // A text held in a Value field matches neither branch and stays as it is.
            if (Value& v = inst.*f.m.value; v.is_number()) clamp_number(std::get<double>(v.v), r.lo, hi);
            else if (v.is_array()) {
                GArray& a = v.arr();
                // The sign is tested before the cast, since -1 as an unsigned index would be huge
                // and the range would apply to no entry at all.
                if (r.entry >= 0) clamp_entry(a, static_cast<std::size_t>(r.entry), r.lo, hi);
                else for (std::size_t i = 0; i < a.size(); ++i) clamp_entry(a, i, r.lo, hi);
            }
            break;
        case FieldDesc::Kind::array: {
            GArray& a = inst.*f.m.array;
            if (r.entry >= 0) clamp_entry(a, static_cast<std::size_t>(r.entry), r.lo, hi);
            else for (std::size_t i = 0; i < a.size(); ++i) clamp_entry(a, i, r.lo, hi);
            break;
        }
        default: break;
    }
}

// Also false for a null f, meaning a name the type does not declare. bound_restored and
// unknown_range_names share this test, so the range names reported are the ones skipped.
bool rangeable(const FieldDesc* f) {
    return f && f->kind != FieldDesc::Kind::text && f->kind != FieldDesc::Kind::boolean;
}

}  // namespace

void bound_restored(Instance& inst) {
    const TypeInfo& t = inst.object_type();
    // This pass must run before the ranges. A NaN in a field with default 5 and range 1 to 14
    // comes back as 5 here, whereas clamping alone would make it 1.
    for (const FieldDesc* f : t.fields()) {
        switch (f->kind) {
            case FieldDesc::Kind::number:
                if (!std::isfinite(inst.*f->m.number)) inst.*f->m.number = f->fallback;
                break;
            case FieldDesc::Kind::array: finite_entries(inst.*f->m.array); break;
            case FieldDesc::Kind::value: finite_value(inst.*f->m.value, f->fallback); break;
            default: break;
        }
    }
    // Dynamic fields have no declared default, hence 0.
    for (auto& d : inst.dynamic_) finite_value(d.second, 0);
    // Each type in the chain contributes its own ranges, but names are resolved against the full
    // type, so a range may refer to a field declared elsewhere in the chain. Two ranges on one
    // field apply in turn.
    for (const TypeInfo* c : t.chain) {
        for (const FieldRange& r : c->own_ranges) {
            const FieldDesc* f = t.field(r.name);
            if (!rangeable(f)) continue;
            double hi = r.hi;
            if (r.upto) {
                const FieldDesc* top = t.field(r.upto);
                // With a range of 0 to 9999 and an array of 12 entries, hi becomes 12. Clamping
                // never changes an array's length, so the order of the ranges does not affect this
                // limit.
                if (top && top->kind == FieldDesc::Kind::array) hi = std::min(hi, static_cast<double>((inst.*top->m.array).size()));
            }
            clamp_field(inst, *f, r, hi);
        }
    }
}

// Needs only the type, not an instance. An empty result means each range names a field it can
// bound and each upto names an array; one range can add two names, and repeats are kept.
std::vector<std::string> unknown_range_names(const TypeInfo& t) {
    std::vector<std::string> unknown;
    for (const TypeInfo* c : t.chain) {
        for (const FieldRange& r : c->own_ranges) {
            if (!rangeable(t.field(r.name))) unknown.emplace_back(r.name);
            if (r.upto && (!t.field(r.upto) || t.field(r.upto)->kind != FieldDesc::Kind::array)) unknown.emplace_back(r.upto);
        }
    }
    return unknown;
}

}  // namespace eng
