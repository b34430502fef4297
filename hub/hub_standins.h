#pragma once
// Screens the tab bar opens whose owners are building them now. Each lives
// in its own namespace so it never clashes with the real one; found by name elsewhere, so the
// real types answer as soon as they land.
#include "engine/world/instance.h"

namespace game::hub_standin {

// stand-in: the league screen arrives with its subsystem.
// It fades in, and with pp 9 fades out and goes.
struct hub_screen_base {
    static void fade(eng::Instance& self, double& pp);
};
struct ui_high : eng::Object<ui_high> {
    FIELDS(ui_high,
        (double, pp, 0)
        (double, canbe_join, 0)
        (double, type, 1)      // 1 regular, 2 arcade, 3 speed
        (double, shown, 1))    // the league its user event 1 switched to
    void create() override { depth = -4000; }
    void step() override { hub_screen_base::fade(*this, pp); }
    void user_event(int n) override {
        if (n == 1) shown = type;
    }
};

}  // namespace game::hub_standin
