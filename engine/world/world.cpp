#include "engine/world/world.h"

#include "engine/gfx/sprite.h"
#include "engine/util/real.h"

namespace eng {

namespace {
World* g_current = nullptr;

// A depth that is not a number sorts as 0, so the order stays a strict one.
double order_depth(double d) { return std::isnan(d) ? 0.0 : d; }
}  // namespace

World& world() {
    if (g_current) return *g_current;
    static World* spare = nullptr;  // made on demand, never current by itself
    if (!spare) {
        World* prev = g_current;
        spare = new World();
        g_current = prev;
    }
    return *spare;
}

World::Scope::Scope(World* w) : prev(g_current) { g_current = w; }
World::Scope::~Scope() { g_current = prev; }

World::World() { g_current = this; }

World::~World() {
    for (Instance* inst : list(root_type())) delete inst;
    lists_.clear();
    if (g_current == this) g_current = nullptr;
}

void World::make_current() { g_current = this; }

const std::vector<Instance*>& World::list(const TypeInfo& t) {
    if (static_cast<int>(lists_.size()) <= t.index) lists_.resize(static_cast<std::size_t>(type_count()));
    return lists_[static_cast<std::size_t>(t.index)];
}

void World::count_events(const TypeInfo& t, int by) {
    with_begin_ += t.has_step_begin ? by : 0;
    with_end_ += t.has_step_end ? by : 0;
    with_collisions_ += t.effective_collisions().empty() ? 0 : by;
}

void World::add(Instance* inst, const TypeInfo& t) {
    list(t);
    for (const TypeInfo* a : t.chain) lists_[static_cast<std::size_t>(a->index)].push_back(inst);
    by_id_[inst->id_] = inst;
    count_events(t, 1);
}

void World::destroy(Instance& inst) {
    if (!inst.alive_) return;
    Scope scope{this};
    // Marked first, so the events never find the instance again (and cannot destroy it twice).
    inst.alive_ = false;
    by_id_.erase(inst.id_);
    drop_draw_entry(inst);
    any_dead_ = true;
    inst.destroy();
    inst.clean_up();
}

Instance* World::find(double id) {
    if (!(id >= 1 && id < 9.0e15) || id != std::floor(id)) return nullptr;
    auto it = by_id_.find(static_cast<long long>(id));
    return (it != by_id_.end() && it->second->present()) ? it->second : nullptr;
}

void World::set_active(const TypeInfo& t, bool on) {
    for (Instance* inst : list(t))
        if (inst->alive_) inst->active_ = on;
}

void World::add_room(Room room) { rooms_[room.index] = std::move(room); }

void World::start() {
    if (!rooms_.empty()) enter_room(rooms_.begin()->first);
}

bool World::room_goto(int index) {
    if (!rooms_.count(index)) return false;
    pending_room_ = index;
    room_requested_ = true;
    return true;
}

double World::room_width() const {
    auto it = rooms_.find(room_);
    return it == rooms_.end() ? 720 : it->second.width;
}

double World::room_height() const {
    auto it = rooms_.find(room_);
    return it == rooms_.end() ? 1280 : it->second.height;
}

template <class F>
void World::each(F&& fn) {
    const auto& all = list(root_type());
    for (std::size_t i = 0, n = all.size(); i < n; ++i) {
        // Many instances outgrow the cache: ask for the ones a few places ahead early.
        if (i + 6 < n) {
            const char* ahead = reinterpret_cast<const char*>(all[i + 6]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
            __builtin_prefetch(ahead + 128);
        }
        Instance* inst = all[i];
        if (inst->present()) fn(*inst);
    }
}

void World::step() {
    Scope scope{this};
    each([](Instance& i) {
        i.xprevious = i.x;
        i.yprevious = i.y;
    });
    if (with_begin_ > 0) each([](Instance& i) { i.step_begin(); });
    run_alarms();
    std::vector<int> keys;
    keys.swap(key_queue_);
    for (int key : keys) each([key](Instance& i) { i.key_press(key); });
    each([](Instance& i) { i.step(); });
    run_motion();
    run_collisions();
    if (with_end_ > 0) each([](Instance& i) { i.step_end(); });
    run_async();
    run_draw();
    if (room_requested_) {
        room_requested_ = false;
        enter_room(pending_room_);
    }
    sweep();
    ++steps_;
}

void World::run_alarms() {
    each([](Instance& i) {
        if (!i.alarms.armed()) return;
        for (int n = 0; n < 12 && i.present(); ++n) {
            double& a = i.alarms[static_cast<std::size_t>(n)];
            if (a <= 0) continue;  // -1 (or any value not above 0) is off
            a -= 1;
            if (rle(a, 0)) {
                a = -1;  // before the event, so the event can set it again
                i.alarm(n);
            }
        }
        i.alarms.disarm_if_idle();
    });
}

void World::run_motion() {
    each([](Instance& i) {
        i.x += i.motion_.hspeed();
        i.y += i.motion_.vspeed();
        if (i.image_speed == 0) return;
        i.image_index += i.image_speed;
        if (const Sprite* s = sprites().peek(static_cast<int>(i.sprite_index))) {
            double frames = s->info.frames > 0 ? s->info.frames : 1;
            if (i.image_index >= frames || i.image_index < 0) {
                i.image_index = std::fmod(i.image_index, frames);
                if (i.image_index < 0) i.image_index += frames;
            }
        }
    });
}

namespace {

// The shapes of a collision pass, each built once however many instances test against it:
// n instances against m others built n × m shapes. An entry stands while all its shape is
// made of (place, scales, turn, mask and sprite, that sprite's identity) is as it was, so
// an instance a handler moved gets its new shape.
struct ShapeMemo {
    unsigned pass = 0;
    double x = 0, y = 0, xscale = 0, yscale = 0, angle = 0, mask = 0, sprite = 0;
    std::uint64_t serial = 0;
    bool has = false;
    Shape shape;
};

struct ShapeMemos {
    unsigned pass = 0;
    std::vector<std::vector<ShapeMemo>> by_type;   // [type index][place in its list]

    const Shape* of(const Instance& o, int type, std::size_t k) {
        if (by_type.size() <= static_cast<std::size_t>(type)) by_type.resize(static_cast<std::size_t>(type) + 1);
        std::vector<ShapeMemo>& v = by_type[static_cast<std::size_t>(type)];
        if (v.size() <= k) v.resize(k + 1);
        ShapeMemo& m = v[k];
        const Sprite* spr = sprites().peek(static_cast<int>(o.mask_index >= 0 ? o.mask_index : o.sprite_index));
        const std::uint64_t serial = spr ? spr->serial : 0;
        if (m.pass != pass || m.x != o.x || m.y != o.y || m.xscale != o.image_xscale || m.yscale != o.image_yscale ||
            m.angle != o.image_angle || m.mask != o.mask_index || m.sprite != o.sprite_index || m.serial != serial) {
            m.pass = pass;
            m.x = o.x, m.y = o.y, m.xscale = o.image_xscale, m.yscale = o.image_yscale, m.angle = o.image_angle;
            m.mask = o.mask_index, m.sprite = o.sprite_index, m.serial = serial;
            m.has = instance_shape(o, m.shape);
        }
        return m.has ? &m.shape : nullptr;
    }
};

}  // namespace

void World::run_collisions() {
    if (with_collisions_ == 0) return;
    static ShapeMemos memos;   // kept for the memory it holds; its entries last one pass
    ++memos.pass;
    each([this](Instance& self) {
        const auto& decls = self.type_->effective_collisions();
        if (decls.empty() || !self.wants_collisions()) return;
        Shape mine;
        for (const CollisionDecl* d : decls) {
            if (!self.present() || !instance_shape(self, mine)) return;
            const auto& others = list(*d->other);
            for (std::size_t k = 0, n = others.size(); k < n && self.present(); ++k) {
                Instance* other = others[k];
                if (other == &self || !other->present()) continue;
                const Shape* theirs = memos.of(*other, d->other->index, k);
                if (!theirs || !shapes_overlap(mine, *theirs, false)) continue;
                d->handler(self, *other);
                // The handler may have moved either of them.
                if (self.present() && !instance_shape(self, mine)) return;
            }
        }
    });
}

Instance* World::query(const TypeInfo& t, const Shape& s, const Instance* notme, bool inclusive) {
    for (Instance* inst : list(t)) {
        if (inst == notme || !inst->present()) continue;
        Shape theirs;
        if (instance_shape(*inst, theirs) && shapes_overlap(s, theirs, inclusive)) return inst;
    }
    return nullptr;
}

void World::run_async() {
    std::vector<AsyncEvent> events;
    events.swap(async_queue_);  // answers posted now wait for the next step
    for (const AsyncEvent& e : events) {
        each([&e](Instance& i) {
            switch (e.kind) {
            case AsyncKind::http: i.async_http(e); break;
            case AsyncKind::dialog: i.async_dialog(e); break;
            case AsyncKind::social: i.async_social(e); break;
            }
        });
    }
}

void World::drop_draw_entry(Instance& inst) {
    if (inst.draw_slot_ >= 0 && inst.draw_slot_ < static_cast<int>(draw_order_.size()))
        draw_order_[static_cast<std::size_t>(inst.draw_slot_)].inst = nullptr;
    inst.draw_slot_ = -1;
}

void World::run_draw() {
    // Last step's order, minus what left it, plus what joined it. The instances are visited
    // once, in creation order (the order they lie in memory); the order itself is checked
    // and sorted on its own compact entries, so an unchanged scene costs one pass.
    for (DrawEntry& e : draw_order_) e.seen = false;
    each([this](Instance& i) {
        if (i.draw_slot_ >= 0) {
            DrawEntry& e = draw_order_[static_cast<std::size_t>(i.draw_slot_)];
            if (!i.visible) {
                e.inst = nullptr;
                i.draw_slot_ = -1;
                return;
            }
            e.depth = order_depth(i.depth);
            e.seen = true;
        } else if (i.visible) {
            i.draw_slot_ = static_cast<int>(draw_order_.size());
            draw_order_.push_back(DrawEntry{order_depth(i.depth), i.id_, &i, i.type_->draws_gui, true});
        }
    });
    // Deactivated instances were not visited: they leave the order until they come back.
    std::size_t first_gap = draw_order_.size();
    for (std::size_t k = 0; k < draw_order_.size(); ++k) {
        DrawEntry& e = draw_order_[k];
        if (e.inst && !e.seen) {
            e.inst->draw_slot_ = -1;
            e.inst = nullptr;
        }
        if (!e.inst && first_gap == draw_order_.size()) first_gap = k;
    }
    bool reslot = false;
    if (first_gap < draw_order_.size()) {
        std::erase_if(draw_order_, [](const DrawEntry& e) { return !e.inst; });
        reslot = true;
    }
    // Ids grow with creation, so they order equal depths.
    auto before = [](const DrawEntry& a, const DrawEntry& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.id < b.id;
    };
    if (!std::is_sorted(draw_order_.begin(), draw_order_.end(), before)) {
        std::sort(draw_order_.begin(), draw_order_.end(), before);
        first_gap = 0;
        reslot = true;
    }
    if (reslot)
        for (std::size_t k = first_gap; k < draw_order_.size(); ++k)
            draw_order_[k].inst->draw_slot_ = static_cast<int>(k);

    // Instances a draw event creates join next step; one it destroys leaves a null entry.
    const std::size_t n = draw_order_.size();
    if (hooks_.before_draw) hooks_.before_draw();
    for (std::size_t k = 0; k < n; ++k) {
        if (k + 6 < n && draw_order_[k + 6].inst) __builtin_prefetch(draw_order_[k + 6].inst);   // depth order is not memory order
        Instance* i = draw_order_[k].inst;
        if (!i || !i->present() || !i->visible) continue;
        if (hooks_.before_instance) hooks_.before_instance(i->depth);
        i->draw();
    }
    if (hooks_.after_draw) hooks_.after_draw();
    if (hooks_.before_gui) hooks_.before_gui();
    for (std::size_t k = 0; k < n; ++k) {
        if (!draw_order_[k].gui) continue;   // the empty default needs no visit
        Instance* i = draw_order_[k].inst;
        if (i && i->present() && i->visible) i->draw_gui();
    }
}

void World::enter_room(int index) {
    auto it = rooms_.find(index);
    if (it == rooms_.end()) return;
    Scope scope{this};
    const auto& all = list(root_type());
    const std::size_t before = all.size();
    // Instances made by these destroy events belong to the old room too; they go without
    // events of their own, so a destroy that always makes another cannot loop.
    for (std::size_t i = 0; i < all.size(); ++i) {
        Instance* inst = all[i];
        if (!inst->alive_ || inst->persistent) continue;
        if (inst->active_ && i < before) {
            destroy(*inst);
        } else {
            inst->alive_ = false;
            by_id_.erase(inst->id_);
            drop_draw_entry(*inst);
            any_dead_ = true;
        }
    }
    room_ = index;
    // Copied: the creation code may register rooms.
    auto creation = it->second.creation;
    if (creation) creation(*this);
}

void World::sweep() {
    if (!any_dead_) return;
    any_dead_ = false;
    for (std::size_t t = 1; t < lists_.size(); ++t)
        std::erase_if(lists_[t], [](Instance* i) { return !i->alive_; });
    auto& all = lists_[0];
    std::erase_if(all, [this](Instance* i) {
        if (i->alive_) return false;
        count_events(*i->type_, -1);
        delete i;
        return true;
    });
}

}  // namespace eng
