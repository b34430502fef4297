#pragma once
// The world: every instance, the rooms, and the step that runs their events.
//
// One step, in order: begin step; alarms; key presses; step; built-in motion; collisions;
// end step; async events queued since the last step; draw (visible instances, larger depth
// first, equal depth in creation order); draw_gui; the requested room change. Every event
// runs over the instances in creation order. Destroyed instances are skipped at once by
// every iteration, test and count, and freed at the end of the step.
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/world/async.h"
#include "engine/world/instance.h"
#include "engine/world/shape.h"

namespace eng {

struct Room {
    int index = 0;
    std::function<void(World&)> creation;  // runs each time the room is entered
    double width = 720, height = 1280;
};

class World {
public:
    World();  // becomes the current world
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world free functions (instance_create, with, ...) act on.
    void make_current();

    // ---- instances ----------------------------------------------------------------------
    // Makes an instance at (x, y) and runs its create event before returning.
    template <class T>
    T* create(double x, double y);
    // A copy of `from` under a new id: every field (registered and dynamic), built-in
    // property, motion and alarm as `from` holds them now, and no create event. `from` must
    // be exactly a T (a copy taken as a parent type would lose the child's fields): null
    // otherwise. Plain members that are not registered fields keep their defaults.
    template <class T>
    T* copy(const T& from);
    // Runs destroy, then clean_up, now; afterwards the instance is gone for everyone.
    // Destroying twice is harmless.
    void destroy(Instance& inst);
    template <class T>
    void destroy_all() {
        with<T>([this](T& i) { destroy(i); });
    }

    // Visits the present instances of T (children included) in creation order, over the
    // instances that existed when it started.
    template <class T = Instance, class F>
    void with(F&& fn);
    template <class T = Instance>
    T* first();
    template <class T = Instance>
    bool exists() { return first<T>() != nullptr; }
    template <class T = Instance>
    int count();
    // Nearest by position; the earliest created wins a tie. Null when there is none.
    template <class T = Instance>
    T* nearest(double x, double y);
    // Resolves an id kept in a field or a file; destroyed, deactivated or unknown: null.
    Instance* find(double id);
    template <class T>
    T* find(double id) {
        Instance* i = find(id);
        return i ? i->as<T>() : nullptr;
    }

    // ---- deactivation ---------------------------------------------------------------------
    // A deactivated instance gets no events, is not drawn and is invisible to every
    // iteration, test and count, but keeps its fields.
    template <class T>
    void deactivate() { set_active(type_of<T>(), false); }
    void deactivate(Instance& inst) { inst.active_ = false; }
    template <class T>
    void activate() { set_active(type_of<T>(), true); }
    void activate(Instance& inst) { inst.active_ = true; }
    void activate_all() { set_active(root_type(), true); }

    // ---- rooms ----------------------------------------------------------------------------
    // Registers (or replaces) a room. The room with the lowest index is the first room.
    void add_room(Room room);
    // Enters the first room now.
    void start();
    // Asks for a room change at the end of the step: every instance that is not persistent
    // gets destroy and clean_up (a deactivated one is dropped without events), then the new
    // room's creation code runs. False, and no change, for a room never registered.
    bool room_goto(int index);
    int room() const { return room_; }
    double room_width() const;
    double room_height() const;

    // ---- the step ---------------------------------------------------------------------------
    void step();
    long long steps() const { return steps_; }  // steps completed

    // Delivered to every present instance in the async phase of the next step.
    void post_async(AsyncEvent e) { async_queue_.push_back(std::move(e)); }
    // Delivered as key_press(key) to every present instance after the alarms of the next step.
    void press_key(int key) { key_queue_.push_back(key); }

    // Where the drawing layer joins the draw phase (connect_drawing in draw_glue.h fills
    // them); each may stay empty. The world itself never draws.
    struct DrawHooks {
        std::function<void(Instance&)> default_draw;  // Instance::draw when not overridden
        std::function<void()> before_draw;            // each step, before the first draw event
        std::function<void(double depth)> before_instance;  // before each draw event
        std::function<void()> after_draw;             // after the last draw event
        std::function<void()> before_gui;             // between the draw and draw_gui passes
    };
    DrawHooks& draw_hooks() { return hooks_; }
    void default_draw(Instance& inst) {
        if (hooks_.default_draw) hooks_.default_draw(inst);
    }

    // ---- collision queries ----------------------------------------------------------------
    // The first present instance of T (creation order), other than `notme`, whose shape
    // touches the point / rectangle / line.
    template <class T = Instance>
    T* collision_point(double x, double y, const Instance* notme = nullptr) {
        return as_t<T>(query(type_of<T>(), Shape::point(x, y), notme, true));
    }
    template <class T = Instance>
    T* collision_rectangle(double x1, double y1, double x2, double y2, const Instance* notme = nullptr) {
        return as_t<T>(query(type_of<T>(), Shape::rectangle(x1, y1, x2, y2), notme, true));
    }
    template <class T = Instance>
    T* collision_line(double x1, double y1, double x2, double y2, const Instance* notme = nullptr) {
        return as_t<T>(query(type_of<T>(), Shape::segment(x1, y1, x2, y2), notme, true));
    }
    // The first T that `self` would overlap if placed at (x, y); never self itself.
    template <class T = Instance>
    T* instance_place(const Instance& self, double x, double y) {
        Shape s;
        if (!instance_shape(self, x, y, s)) return nullptr;
        return as_t<T>(query(type_of<T>(), s, &self, false));
    }
    template <class T = Instance>
    bool place_meeting(const Instance& self, double x, double y) { return instance_place<T>(self, x, y) != nullptr; }

private:
    // Makes this world current for the length of a call, then puts the previous one back.
    struct Scope {
        explicit Scope(World* w);
        ~Scope();
        World* prev;
    };

    template <class T>
    static T* as_t(Instance* i) { return static_cast<T*>(i); }
    const std::vector<Instance*>& list(const TypeInfo& t);
    void add(Instance* inst, const TypeInfo& t);
    void set_active(const TypeInfo& t, bool on);
    Instance* query(const TypeInfo& t, const Shape& s, const Instance* notme, bool inclusive);
    template <class F>
    void each(F&& fn);  // every present instance, creation order, snapshot
    void run_alarms();
    void run_motion();
    void run_collisions();
    void run_async();
    void run_draw();
    void enter_room(int index);
    void sweep();

    // By TypeInfo::index; [0] holds every instance. A deque, so a list stays put while
    // a type first seen mid-iteration adds another.
    std::deque<std::vector<Instance*>> lists_;
    std::unordered_map<long long, Instance*> by_id_;
    long long next_id_ = 100001;
    bool any_dead_ = false;
    std::map<int, Room> rooms_;
    int room_ = -1;
    int pending_room_ = -1;
    bool room_requested_ = false;
    long long steps_ = 0;
    std::vector<AsyncEvent> async_queue_;
    std::vector<int> key_queue_;
    // The draw order, kept from step to step. Each entry carries what ordering needs, so
    // checking and sorting never visit the instances; an instance knows its entry
    // (draw_slot_) and a destroyed one leaves a null entry.
    struct DrawEntry {
        double depth;
        long long id;
        Instance* inst;
        bool gui;    // its type has a draw_gui event of its own
        bool seen;   // found present this step
    };
    void drop_draw_entry(Instance& inst);
    std::vector<DrawEntry> draw_order_;
    // Instances (alive or not yet freed) whose type has a begin step, an end step or a
    // collision of its own: a pass with none to run is skipped.
    long long with_begin_ = 0, with_end_ = 0, with_collisions_ = 0;
    void count_events(const TypeInfo& t, int by);
    DrawHooks hooks_;
};

// The current world: the one last made or made current (while it lives), else a spare
// empty one, so a stray call never crashes.
World& world();

// ---- the same, as the game's scripts read -----------------------------------------------
template <class T>
T* instance_create(double x, double y) { return world().create<T>(x, y); }
template <class T>
T* instance_copy(const T& from) { return from.world().copy(from); }
inline void instance_destroy(Instance& inst) { inst.world().destroy(inst); }
template <class T = Instance, class F>
void with(F&& fn) { world().with<T>(std::forward<F>(fn)); }
template <class T = Instance>
T* first() { return world().first<T>(); }
template <class T = Instance>
bool exists() { return world().exists<T>(); }
template <class T = Instance>
int count() { return world().count<T>(); }
template <class T = Instance>
T* nearest(double x, double y) { return world().nearest<T>(x, y); }
inline Instance* find(double id) { return world().find(id); }
template <class T>
T* find(double id) { return world().find<T>(id); }
template <class T>
void deactivate() { world().deactivate<T>(); }
template <class T>
void activate() { world().activate<T>(); }
inline void activate_all() { world().activate_all(); }
inline bool room_goto(int index) { return world().room_goto(index); }

// ---- templates ----------------------------------------------------------------------------

template <class T>
T* World::create(double x, double y) {
    static_assert(std::is_base_of_v<Instance, T>, "instances are object types");
    Scope scope{this};
    const TypeInfo& t = type_of<T>();
    T* inst = new T();
    inst->world_ = this;
    inst->type_ = &t;
    inst->id_ = next_id_++;
    inst->x = inst->xstart = inst->xprevious = x;
    inst->y = inst->ystart = inst->yprevious = y;
    add(inst, t);
    inst->create();
    return inst;
}

template <class T>
T* World::copy(const T& from) {
    static_assert(std::is_base_of_v<Instance, T>, "instances are object types");
    const TypeInfo& t = type_of<T>();
    if (&from.object_type() != &t) return nullptr;
    Scope scope{this};
    T* inst = new T();
    inst->world_ = this;
    inst->type_ = &t;
    inst->id_ = next_id_++;
    add(inst, t);
    inst->take_state(from);
    return inst;
}

template <class T, class F>
void World::with(F&& fn) {
    Scope scope{this};
    const auto& l = list(type_of<T>());
    // Lists only grow during a step, so the length now is the snapshot.
    for (std::size_t i = 0, n = l.size(); i < n; ++i) {
        Instance* inst = l[i];
        if (inst->present()) fn(*static_cast<T*>(inst));
    }
}

template <class T>
T* World::first() {
    for (Instance* inst : list(type_of<T>()))
        if (inst->present()) return static_cast<T*>(inst);
    return nullptr;
}

template <class T>
int World::count() {
    int n = 0;
    for (Instance* inst : list(type_of<T>())) n += inst->present() ? 1 : 0;
    return n;
}

template <class T>
T* World::nearest(double x, double y) {
    T* best = nullptr;
    double best_d = std::numeric_limits<double>::infinity();
    for (Instance* inst : list(type_of<T>())) {
        if (!inst->present()) continue;
        double d = std::hypot(inst->x - x, inst->y - y);
        if (d < best_d) {
            best_d = d;
            best = static_cast<T*>(inst);
        }
    }
    return best;
}

}  // namespace eng
