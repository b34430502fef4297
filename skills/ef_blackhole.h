#pragma once
// A swirling hole on the stairs that swallows bullets while its life lasts: type 1 eats the
// enemy's bullets, type 2 (pink) the hero's, type 3 eats enemy bullets, grows on them and
// fires homing shots for the hero.
#include "engine/world/instance.h"

namespace game {

struct o_bu;
struct ob_bu2;

struct ef_blackhole : eng::Object<ef_blackhole> {
    FIELDS(ef_blackhole,
        (double, type, 0)         // 0 eats nothing, 1 enemy bullets, 2 hero bullets, 3 enemy bullets and fires
        (double, size, 0.5)       // strength: the drawn scale settles at 2.5 x size
        (double, ltime, 180)      // steps of life left, on the fight clock
        (double, atk_time, 0)     // type 3: time to its next shot
        (double, pp, 0)           // 0 growing in, 1 grown and pulsing
        (double, atime, 0)        // frames while the fight clock runs
        (double, ny, 0)
        (double, sy, 0)
        (double, myid, -1)
        (double, sp, 0)
        (double, ptime, 100))

    void create() override;
    void step() override;
    void draw() override;
    void alarm(int n) override;
    void user_event(int n) override;
    static void collisions(eng::Collisions<ef_blackhole>& c);
    bool wants_collisions() const override { return type != 0; }

    // The bullet of the collision being handled; user event 0 eats it.
    eng::Instance* touching = nullptr;

    void touch_shot(o_bu& b);
    void touch_enemy_bullet(ob_bu2& b);
};

// A hole of `type` at (x, y) with its strength, life and colour, as every maker sets it.
ef_blackhole* c_blackhole(double x, double y, double type, double size, double ltime, double colour);

}  // namespace game
