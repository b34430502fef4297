#pragma once
// A 2D physics world in room pixels and steps, over the packaged rigid-body library, which
// only physics.cpp sees. Bodies are named by handles that are never reused in the process,
// so a handle kept by an instance of an old room never reaches a body of a new one.
//
// Positions are room pixels with y down; angles are degrees turning counter-clockwise on
// screen (as image_angle); speeds are pixels per step. Impulses and torques are in the
// library's own units (mass from density over world units).
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

enum class BodyKind { fixed, driven, free };   // static, kinematic (moved by its speed), dynamic

struct BodyDesc {
    BodyKind kind = BodyKind::free;
    double x = 0, y = 0, angle = 0;
    double density = 0, friction = 0.2, restitution = 0;
    double linear_damping = 0, angular_damping = 0;
    int group = 0;                   // same positive group: always collide; same negative: never
    std::uint16_t category = 1;      // collision category bits, and the categories it meets
    std::uint16_t mask = 0xFFFF;
    bool fast = false;               // continuous collision against moving bodies too
    std::int64_t tag = 0;            // the owner's number, reported back with contacts
};

struct BodyPose {
    double x = 0, y = 0, angle = 0;
};

class PhysWorld {
public:
    // `units_per_pixel`: world units per room pixel; gravity in world units per second².
    PhysWorld(double units_per_pixel, double gravity_x, double gravity_y, double steps_per_second = 60);
    ~PhysWorld();
    PhysWorld(const PhysWorld&) = delete;
    PhysWorld& operator=(const PhysWorld&) = delete;

    int add_box(const BodyDesc& desc, double half_width, double half_height);
    int add_circle(const BodyDesc& desc, double radius);
    void remove(int body);           // an unknown handle is ignored
    bool has(int body) const;
    int body_count() const;

    // The fixture's group changes; contacts are looked at again in the next step.
    void set_group(int body, int group);
    // Contacts between the two are still reported but push neither (a shooter and its shot).
    void set_ignored_pair(int body, int other);

    BodyPose pose(int body) const;
    double speed_x(int body) const;  // pixels per step
    double speed_y(int body) const;
    void set_speed(int body, double vx, double vy);
    void impulse(int body, double ix, double iy);   // at the centre
    void torque(int body, double t);                // counter-clockwise on screen

    void set_paused(bool paused);
    // One step of the simulation, then the pairs touching after it, each pair once.
    void step();
    const std::vector<std::pair<std::int64_t, std::int64_t>>& touching() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
