#pragma once
// Coin and treasure pickups, and the spills that make them.
#include "engine/world/instance.h"

namespace game {

// A coin (or a treasure carried by the same pickup): thrown up, bounces on its ground line,
// lies faint until something sets its alpha to exactly 1, then flies to the hero and pays.
struct o_gold : eng::Object<o_gold> {
    FIELDS(o_gold,
        (double, num, 1)          // coins it is worth
        (double, itype, 0)        // 0 a coin, else the treasure it carries
        (double, pp, 0)           // 1 thrown, 2 vanishing, 3 merging into g_gold_id
        (double, type, 0)         // 1: its opponent died, so it homes once it lies still
        (double, ko, 0)           // 1 homing to the hero
        (double, rvsp, 0)         // vertical speed, negative up
        (double, xs, 0)           // sideways drift, halved at each bounce
        (double, tpc, 0)          // drift side: 1 right, 0 left
        (double, local_y, 1000)   // ground line
        (double, ys, 0)           // scroll height when made
        (double, g_gold_id, -1)   // the pickup it merges into
        (double, atime, 0))       // glow phase of a treasure

    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;

    double fly = 0;   // speed while homing or merging

private:
    void pay();
};

// Coins of a reward kind spilled at `self` (the opponent as a rule), split into pickups;
// answers the coins spilled. Unknown kinds spill nothing.
double s_out_coin(eng::Instance& self, double kind);
// The same with a base amount of floor(amount); the kind is not read.
double s_out_coin(eng::Instance& self, double kind, double amount);
// One thrown pickup worth 1, landing on `self`'s ground line (987 in a lord fight; the
// duel's ground line 1000 when `self` has none).
o_gold* c_gold(const eng::Instance* self, double x, double y);

}  // namespace game
