#include "engine/world/instance.h"

#include "engine/world/world.h"

namespace eng {

void Instance::draw() {
    if (world_) world_->default_draw(*this);
}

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
    if (const FieldDesc* f = type_->field(name)) return f->set(*this, v);
    double probe;
    if (get_builtin(name, probe)) return field_set(probe, v) && set_builtin(name, probe);
    for (auto& d : dynamic_) {
        if (d.first == name) {
            d.second = v;
            return true;
        }
    }
    dynamic_.emplace_back(std::string(name), v);
    return true;
}

std::array<double, 14> Instance::snapshot_properties() const {
    std::array<double, 14> p{};
    for (std::size_t i = 0; i < p.size(); ++i) get_builtin(kSnapshotProperties[i], p[i]);
    return p;
}

void Instance::restore_properties(const std::array<double, 14>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) set_builtin(kSnapshotProperties[i], p[i]);
    // Through the coupled setters a negative speed would come back positive and turned.
    motion_.restore(p[4], wrap_degrees(p[7]), p[5], p[6]);
}

void copy_fields(const Instance& from, Instance& to) {
    for (const std::string& name : from.field_names()) to.set_field(name, from.get_field(name));
}

}  // namespace eng
