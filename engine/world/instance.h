#pragma once
// Instances and object types. An object type is a C++ class deriving from Object<itself>
// or Object<itself, parent type>; its events are overrides of Instance's virtual methods.
//
//     struct ui_basic : Object<ui_basic, par_ui> {
//         void step() override { par_ui::step(); ... }   // the parent's event, explicitly
//         static void collisions(Collisions<ui_basic>& c) { c.on<o_bu>(&ui_basic::hit); }
//     };
//
// Instances are made by World::create<T>() and live until destroyed or their room ends.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/util/value.h"
#include "engine/world/async.h"
#include "engine/world/fields.h"
#include "engine/world/motion.h"
#include "engine/world/type.h"

namespace eng {

class World;
class Instance;

// The twelve alarm counters of an instance (steps to go; -1 is off). Any access that could
// write marks them armed, so a step passes over instances whose alarms are all off
// without reading the counters.
// The flag lives with the instance's other per-step fields, so the alarm pass reads one
// place for an instance whose alarms are off. A copy made on its own keeps its own flag.
class Alarms {
public:
    explicit Alarms(bool* armed) : armed_(armed) { a_.fill(-1); }
    Alarms(const Alarms& o) : armed_(&own_), own_(o.armed()), a_(o.a_) {}
    Alarms& operator=(const Alarms& o) {
        a_ = o.a_;
        *armed_ = o.armed();
        return *this;
    }
    double& operator[](std::size_t n) {
        *armed_ = true;
        return a_[n];
    }
    const double& operator[](std::size_t n) const { return a_[n]; }
    double* begin() {
        *armed_ = true;
        return a_.data();
    }
    double* end() { return a_.data() + a_.size(); }
    const double* begin() const { return a_.data(); }
    const double* end() const { return a_.data() + a_.size(); }
    static constexpr std::size_t size() { return 12; }
    bool operator==(const Alarms& o) const { return a_ == o.a_; }

    // For the world's step: true when a counter may be running.
    bool armed() const { return *armed_; }
    void disarm_if_idle() {
        for (double a : a_)
            if (a > 0) return;
        *armed_ = false;
    }

private:
    bool* armed_;
    bool own_ = false;
    std::array<double, 12> a_;
};

template <class T>
const TypeInfo& type_of();

// The 14 built-in properties a snapshot keeps, in the order it keeps them.
inline constexpr std::array<std::string_view, 14> kSnapshotProperties{
    "x", "y", "image_alpha", "image_angle", "speed", "hspeed", "vspeed", "direction",
    "image_xscale", "image_yscale", "sprite_index", "image_blend", "image_index", "depth"};

class Instance {
public:
    Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    virtual ~Instance() = default;

    // ---- events ---------------------------------------------------------------------
    virtual void create() {}
    virtual void step_begin() {}
    virtual void step() {}
    virtual void step_end() {}
    virtual void draw();  // by default the world's default drawing (the sprite, once set up)
    virtual void draw_gui() {}
    virtual void destroy() {}
    virtual void clean_up() {}
    virtual void alarm(int n) { (void)n; }
    virtual void user_event(int n) { (void)n; }
    virtual void async_http(const AsyncEvent& e) { (void)e; }
    virtual void async_dialog(const AsyncEvent& e) { (void)e; }
    virtual void async_social(const AsyncEvent& e) { (void)e; }
    virtual void key_press(int key) { (void)key; }
    // Called for a declared collision pair without its own handler.
    virtual void collision(Instance& other) { (void)other; }
    // False lets a type with declared collisions opt one instance out of this step's tests
    // (a kind that never answers a touch), so it costs nothing per other instance.
    virtual bool wants_collisions() const { return true; }

private:
    // Read by every pass of the step: kept together at the front, beside the vtable.
    World* world_ = nullptr;
    const TypeInfo* type_ = &root_type();
    long long id_ = 0;
    bool alive_ = true;
    bool active_ = true;
    bool alarms_armed_ = false;   // see Alarms
    int draw_slot_ = -1;   // its entry in the world's draw order, -1 when it has none

public:
    // ---- built-in properties ---------------------------------------------------------
    double depth = 0;               // larger depth is drawn first (further back)
    bool visible = true;
    bool persistent = false;        // survives room changes
    // What the built-in motion reads every step comes first, together.
    double x = 0, y = 0;
    double xprevious = 0, yprevious = 0;
    double image_index = 0;
    double image_speed = 1;         // frames per step; the index wraps over the sprite's frames
    double sprite_index = -1;
private:
    Motion motion_;
public:
    // Steps to go before alarm(n) fires; -1 is off. (`alarm` itself is the event.)
    Alarms alarms{&alarms_armed_};
    MotionProperty<MotionPart::speed> speed{&motion_};
    MotionProperty<MotionPart::direction> direction{&motion_};
    MotionProperty<MotionPart::hspeed> hspeed{&motion_};
    MotionProperty<MotionPart::vspeed> vspeed{&motion_};
    double xstart = 0, ystart = 0;
    double image_alpha = 1;
    double image_angle = 0;
    double image_xscale = 1, image_yscale = 1;
    double image_blend = 0xFFFFFF;  // 0xBBGGRR, white leaves the sprite as painted
    double mask_index = -1;         // -1: collide with the sprite's own shape

    // ---- identity ----------------------------------------------------------------------
    double id() const { return static_cast<double>(id_); }
    std::string_view object_name() const { return type_->name; }
    const TypeInfo& object_type() const { return *type_; }
    World& world() const { return *world_; }
    bool alive() const { return alive_; }    // false once destroyed
    bool active() const { return active_; }  // false while deactivated
    // Alive and active: what every iteration, test and count sees.
    bool present() const { return alive_ && active_; }

    template <class T>
    bool is() const { return type_->is(type_of<T>()); }
    template <class T>
    T* as() { return is<T>() ? static_cast<T*>(this) : nullptr; }
    template <class T>
    const T* as() const { return is<T>() ? static_cast<const T*>(this) : nullptr; }

    // ---- fields by name ----------------------------------------------------------------
    // Registered fields (parents' first), then dynamic ones in the order they were added.
    // Built-in properties are not listed but read and write by name too.
    std::vector<std::string> field_names() const;
    bool has_field(std::string_view name) const;
    Value get_field(std::string_view name) const;  // 0 for an unknown name
    // A registered field converts the value to its own kind (false if it cannot); a
    // built-in property takes the value as a number; any other name becomes (or updates) a
    // dynamic field of this instance.
    bool set_field(std::string_view name, const Value& v);

    // The snapshot's 14 built-in properties in kSnapshotProperties order, and back.
    std::array<double, 14> snapshot_properties() const;
    void restore_properties(const std::array<double, 14>& p);

private:
    friend class World;
    // Everything `from` holds but its identity: fields (registered and dynamic), built-in
    // properties, motion and alarms. Both are of one type.
    void take_state(const Instance& from);
    bool get_builtin(std::string_view name, double& out) const;
    bool set_builtin(std::string_view name, double v);

    friend void bound_restored(Instance& inst);
    std::vector<std::pair<std::string, Value>> dynamic_;
};

// Every field `from` holds (registered and dynamic), written by name into `to`.
void copy_fields(const Instance& from, Instance& to);

// An instance just read back from a file made sound: every number that is not finite
// becomes its field's default (0 inside arrays and dynamic fields), and the fields its types
// bound (restore_ranges_, fields.h) come back inside their ranges. No reader of a restored
// field needs a clamp of its own.
void bound_restored(Instance& inst);
// The names in the ranges of a type's chain that name no array or number field of it.
std::vector<std::string> unknown_range_names(const TypeInfo& t);

// Registers a type's collision events; handed to `static void collisions(Collisions<T>&)`.
template <class T>
class Collisions {
public:
    explicit Collisions(TypeInfo& t) : t_(t) {}

    // Touching an O calls self.collision(other).
    template <class O>
    void on() {
        on<O>([](T& self, O& other) { self.collision(other); });
    }
    // Touching an O calls f(self, other): a member function of T taking O&, or a callable.
    template <class O, class F>
    void on(F f) {
        for (auto& d : t_.collisions) {
            if (d.other == &type_of<O>()) {
                d.handler = wrap<O>(std::move(f));
                return;
            }
        }
        t_.collisions.push_back({&type_of<O>(), wrap<O>(std::move(f))});
    }

private:
    template <class O, class F>
    static std::function<void(Instance&, Instance&)> wrap(F f) {
        return [f = std::move(f)](Instance& a, Instance& b) {
            std::invoke(f, static_cast<T&>(a), static_cast<O&>(b));
        };
    }
    TypeInfo& t_;
};

template <class T, class Parent = Instance>
struct Object : Parent {
    static_assert(std::is_base_of_v<Instance, Parent>, "a parent type must be an object type");
    using parent_type = Parent;
};

namespace detail {
// A type's own ranges; one it only inherits is its parent's, registered there.
template <class T>
std::span<const FieldRange> own_ranges() {
    if constexpr (requires { T::restore_ranges_; }) {
        using P = typename T::parent_type;
        if constexpr (requires { P::restore_ranges_; }) {
            if (static_cast<const void*>(T::restore_ranges_) == static_cast<const void*>(P::restore_ranges_)) return {};
        }
        return T::restore_ranges_;
    }
    return {};
}

template <class T>
const std::vector<FieldDesc>* own_fields() {
    if constexpr (requires { typename T::fields_self_; }) {
        if constexpr (std::is_same_v<typename T::fields_self_, T>) return &T::own_fields_();
    }
    return nullptr;
}
}  // namespace detail

template <class T>
const TypeInfo& type_of() {
    if constexpr (std::is_same_v<T, Instance>) {
        return root_type();
    } else {
        using P = typename T::parent_type;
        static_assert(std::is_base_of_v<Object<T, P>, T>,
                      "object types derive from Object<their own type, parent>");
        static TypeInfo& info =
            register_type(object_name_of(typeid(T)), type_of<P>(), detail::own_fields<T>());
        // Declared after the type exists, so two types naming each other can't recurse.
        if (!info.declared) {
            info.declared = true;
            info.own_ranges = detail::own_ranges<T>();
            // Passes skip types that keep the empty default.
            using Event = void (Instance::*)();
            if constexpr (requires { &T::draw_gui; }) info.draws_gui = !std::is_same_v<decltype(&T::draw_gui), Event>;
            if constexpr (requires { &T::step_begin; })
                info.has_step_begin = !std::is_same_v<decltype(&T::step_begin), Event>;
            if constexpr (requires { &T::step_end; }) info.has_step_end = !std::is_same_v<decltype(&T::step_end), Event>;
            if constexpr (requires(Collisions<T>& c) { T::collisions(c); }) {
                Collisions<T> c{info};
                T::collisions(c);
            }
        }
        return info;
    }
}

}  // namespace eng
