/*
 * Wraps a Box2D world so that callers work in pixels, degrees and integer handles. Impl::add
 * builds a body with one fixture and ties it to a Node, which the contact listener and step()
 * reach again through the body's user data. Values are scaled on the way in and back on the way
 * out, and calls with an unknown handle do nothing or return a default.
 */
#include "engine/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace eng {

namespace {

constexpr double kDeg = 180.0 / std::numbers::pi;

// The library trusts its numbers; a non-finite one from a damaged field becomes 0.
float fin(double v) { return std::isfinite(v) ? static_cast<float>(v) : 0.0f; }
// Half sizes and radii never fall below half a pixel, so no shape is empty: 0, -3 and NaN all
// become 0.5.
double size_of(double v) { return std::isfinite(v) ? std::max(v, 0.5) : 0.5; }
// One counter serves every world, so a handle from one finds nothing in another. It starts at 1,
// leaving 0 to mean no body.
int g_next_handle = 1;

struct Node {
    b2Body* body = nullptr;
    std::int64_t tag = 0;
    int handle = 0;
    int ignored = 0;   // the one body whose contacts push nothing
};

Node* node_of(b2Body* b) { return reinterpret_cast<Node*>(b->GetUserData().pointer); }

struct Listener : b2ContactListener {
    void PreSolve(b2Contact* c, const b2Manifold*) override {
        const Node* a = node_of(c->GetFixtureA()->GetBody());
        const Node* b = node_of(c->GetFixtureB()->GetBody());
        // Either side naming the other is enough. Box2D enables contacts afresh each step, so this
        // is decided anew each time; the pair still counts as touching.
        if ((a->ignored != 0 && a->ignored == b->handle) || (b->ignored != 0 && b->ignored == a->handle))
            c->SetEnabled(false);
    }
};

}  // namespace

struct PhysWorld::Impl {
    double upp;              // world units per pixel
    double dt;
    b2World world;
    Listener listener;
    bool paused = false;
    // Bodies keep raw pointers to their Node, so unique_ptr holds it where a rehash can't move it.
    std::unordered_map<int, std::unique_ptr<Node>> nodes;
    std::vector<std::pair<std::int64_t, std::int64_t>> touching;

    Impl(double u, double gx, double gy, double sps) : upp(u), dt(1.0 / sps), world(b2Vec2(float(gx), float(gy))) {
        world.SetContactListener(&listener);
    }

    b2Body* body(int h) const {
        auto it = nodes.find(h);
        return it == nodes.end() ? nullptr : it->second->body;
    }

    int add(const BodyDesc& s, const b2Shape& shape) {
        b2BodyDef bd;
        bd.type = s.kind == BodyKind::fixed ? b2_staticBody : s.kind == BodyKind::driven ? b2_kinematicBody : b2_dynamicBody;
        bd.position.Set(fin(s.x * upp), fin(s.y * upp));
        // Angles turn the opposite way to Box2D's: 90 degrees goes in as -pi/2, and pose() turns
        // it back to 90.
        bd.angle = fin(-s.angle / kDeg);
        bd.linearDamping = std::max(0.0f, fin(s.linear_damping));
        bd.angularDamping = std::max(0.0f, fin(s.angular_damping));
        bd.bullet = s.fast;
        auto n = std::make_unique<Node>();
        n->handle = g_next_handle++;
        n->tag = s.tag;
        bd.userData.pointer = reinterpret_cast<uintptr_t>(n.get());
        n->body = world.CreateBody(&bd);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = std::max(0.0f, fin(s.density));
        fd.friction = std::max(0.0f, fin(s.friction));
        fd.restitution = std::max(0.0f, fin(s.restitution));
        fd.filter.groupIndex = static_cast<int16>(s.group);
        fd.filter.categoryBits = s.category;
        fd.filter.maskBits = s.mask;
        n->body->CreateFixture(&fd);
        const int h = n->handle;
        nodes.emplace(h, std::move(n));
        return h;
    }
};

PhysWorld::PhysWorld(double units_per_pixel, double gravity_x, double gravity_y, double steps_per_second)
    : impl_(std::make_unique<Impl>(units_per_pixel, gravity_x, gravity_y, steps_per_second)) {}

PhysWorld::~PhysWorld() = default;

int PhysWorld::add_box(const BodyDesc& desc, double half_width, double half_height) {
    b2PolygonShape box;
    box.SetAsBox(float(size_of(half_width) * impl_->upp), float(size_of(half_height) * impl_->upp));
    return impl_->add(desc, box);
}

int PhysWorld::add_circle(const BodyDesc& desc, double radius) {
    b2CircleShape c;
    c.m_radius = float(size_of(radius) * impl_->upp);
    return impl_->add(desc, c);
}

void PhysWorld::remove(int h) {
    auto it = impl_->nodes.find(h);
    if (it == impl_->nodes.end()) return;
    // The body goes first, because erasing frees the Node that holds its pointer.
    impl_->world.DestroyBody(it->second->body);
    impl_->nodes.erase(it);
}

bool PhysWorld::has(int h) const { return impl_->body(h) != nullptr; }
int PhysWorld::body_count() const { return static_cast<int>(impl_->nodes.size()); }

void PhysWorld::set_group(int h, int group) {
    b2Body* b = impl_->body(h);
    if (!b) return;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2Filter filter = f->GetFilterData();
        filter.groupIndex = static_cast<int16>(group);
        f->SetFilterData(filter);
    }
}

void PhysWorld::set_ignored_pair(int h, int other) {
    // A body has one ignored partner: a second call replaces the first, and 0 clears it.
    auto it = impl_->nodes.find(h);
    if (it != impl_->nodes.end()) it->second->ignored = other;
}

BodyPose PhysWorld::pose(int h) const {
    const b2Body* b = impl_->body(h);
    if (!b) return {};
    const b2Vec2 p = b->GetPosition();
    return {p.x / impl_->upp, p.y / impl_->upp, -b->GetAngle() * kDeg};
}

// Speeds here are pixels per step, while Box2D keeps units per second. With 0.1 units per pixel
// and 60 steps a second, set_speed(h, 2, 0) stores 2 * 0.1 * 60 = 12, and this returns 12 / 0.1 /
// 60 = 2.
double PhysWorld::speed_x(int h) const {
    const b2Body* b = impl_->body(h);
    return b ? b->GetLinearVelocity().x / impl_->upp * impl_->dt : 0;
}

double PhysWorld::speed_y(int h) const {
    const b2Body* b = impl_->body(h);
    return b ? b->GetLinearVelocity().y / impl_->upp * impl_->dt : 0;
}

void PhysWorld::set_speed(int h, double vx, double vy) {
    if (b2Body* b = impl_->body(h))
        b->SetLinearVelocity(b2Vec2(fin(vx * impl_->upp / impl_->dt), fin(vy * impl_->upp / impl_->dt)));
}

// Taken in the world's own units, without the pixel scale that set_speed applies.
void PhysWorld::impulse(int h, double ix, double iy) {
    if (b2Body* b = impl_->body(h)) b->ApplyLinearImpulseToCenter(b2Vec2(fin(ix), fin(iy)), true);
}

// Negated like the angle, so a positive torque turns the body towards larger pose() angles.
void PhysWorld::torque(int h, double t) {
    if (b2Body* b = impl_->body(h)) b->ApplyTorque(-fin(t), true);
}

void PhysWorld::set_paused(bool paused) { impl_->paused = paused; }

void PhysWorld::step() {
    impl_->touching.clear();
    // While paused the world keeps its contacts, so the loop below goes on listing them.
    if (!impl_->paused) impl_->world.Step(float(impl_->dt), 8, 3);
    for (b2Contact* c = impl_->world.GetContactList(); c; c = c->GetNext()) {
        // The list also holds pairs whose bounding boxes merely overlap. Box2D chooses which body
        // of a pair comes first, so a reader must expect both orders.
        if (!c->IsTouching()) continue;
        impl_->touching.emplace_back(node_of(c->GetFixtureA()->GetBody())->tag, node_of(c->GetFixtureB()->GetBody())->tag);
    }
}

const std::vector<std::pair<std::int64_t, std::int64_t>>& PhysWorld::touching() const { return impl_->touching; }

}  // namespace eng
