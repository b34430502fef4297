#pragma once
// Gains and spendings shown where they happen: the gain feedback at a receiver (ring,
// particles, sound and the gain number), orbs that fly a gain to its receiver, energy sparks
// that fly to the skill button, the star that flies to a spent-on button, treasure popups and
// twinkle stars riding on an instance. None of them changes a game value except the HUD's
// floor statistics of attack and gold.
#include <string>

#include "engine/world/instance.h"

namespace game {

struct ef_num;

// Gain feedback at the target's centre; the gain number (kind 6, pinned) when the amount is
// above 0, else nullptr. Without a target nothing happens.
ef_num* SEF_cure(eng::Instance* target, double amount);
ef_num* SEF_atk(eng::Instance* target, double amount);    // adds to hud_atk_add
ef_num* SEF_gold(eng::Instance* target, double amount);   // adds to hud_gold_add
ef_num* SEF_gnum(eng::Instance* target, double amount);

// An orb homing on its target that shows the gain there on arrival (1 cure, 2 attack,
// 3 gold, 4 ammunition); the caller sets `num`.
struct ef_to_point : eng::Object<ef_to_point> {
    FIELDS(ef_to_point,
        (double, size, 0.2)
        (double, pp, 0)           // 0 appearing, 1 homing, 2 bursting
        (double, myid, -1)
        (double, rsp, 12)
        (double, type, 0)
        (double, type2, 0)
        (double, ef_time, 0)
        (double, num, 0))

    void create() override;
    void step() override;
    void draw() override;
};

// An energy spark: scatters, then flies to a design point and pops there.
struct ef_to_point2 : eng::Object<ef_to_point2> {
    FIELDS(ef_to_point2,
        (double, size, 0.15)
        (double, pp, 0)
        (double, ptime, 30)
        (double, rsp, 4)
        (double, type, 0)         // 4: a denied spark, no burst
        (double, tx, 0)           // design point
        (double, ty, 0))

    void create() override;
    void step() override;
    void draw() override;
};

// A star flying from the top of the screen to the point where stars were spent.
struct ef_cost : eng::Object<ef_cost> {
    FIELDS(ef_cost,
        (double, tx, 0)
        (double, ty, 0)
        (double, pp, 0))

    void create() override;
    void step() override;
    void draw() override;
};

// A treasure popup: icon and name of a treasure gained (type 0) or lost (type 1).
struct ef_item : eng::Object<ef_item> {
    FIELDS(ef_item,
        (double, atime, 0)
        (double, pp, 0)
        (double, mass, 100)
        (std::string, str_name, " ")
        (double, type, 0))

    void create() override;
    void step() override;
    void alarm(int n) override;
    void draw() override;
};

// A twinkle star riding on an instance at an offset.
struct o_ef_star : eng::Object<o_ef_star> {
    FIELDS(o_ef_star,
        (double, size, 0.04)
        (double, pp, 0)
        (double, base_alpha, 0.5)
        (double, xx, 0)
        (double, yy, 0)
        (double, atime, 0)
        (double, ltime, 15)
        (double, asp, 0.1)
        (double, btime, 0)
        (double, myid, -1))

    void create() override;
    void step() override;
    void draw() override;
};

ef_to_point* ef_tp(double x, double y, eng::Instance* target, double kind, double colour);
ef_to_point2* c_ef_energy(double x, double y, double depth, double kind);
ef_to_point2* c_ef_tp(double x, double y, double depth, double tx, double ty, double kind);
ef_cost* ef_create_cost(double x, double y);
ef_item* c_ef_item(double x, double y, double item);
o_ef_star* s_ef_star(double dx, double dy, eng::Instance* on);

}  // namespace game
