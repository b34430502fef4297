#pragma once
// Screens the tab bar and the pause ring open whose owners are building them now. Each lives
// in its own namespace so it never clashes with the real one; found by name elsewhere, so the
// real types answer as soon as they land.
#include "engine/world/instance.h"

namespace game::hub_standin {

// stand-in: the encyclopedia arrives with its subsystem.
// Each fades in, and with pp 9 fades out and goes.
struct hub_screen_base {
    static void fade(eng::Instance& self, double& pp);
};
struct sys_dic : eng::Object<sys_dic> {
    FIELDS(sys_dic,
        (double, pp, 0)
        (double, gaming, 0))   // 1 = opened from a run
    void create() override { depth = -4000; }
    void step() override { hub_screen_base::fade(*this, pp); }
};

}  // namespace game::hub_standin
