#pragma once
// The hub controller: the star theatre's page under the tab bar.
#include "engine/world/instance.h"

namespace game {

// stand-in: the star theatre arrives with its own work
// It holds what the tab bar drives and reads (the page arrows, the hero panel flag, the
// automatic pull flag) and makes the tab bar; it draws a plain stage.
struct sys_level : eng::Object<sys_level> {
    FIELDS(sys_level,
        (double, vt, 0),              // theatre page 0-3
        (double, show_ability, 0),    // 1 while the hero panel is open
        (double, auto_get, 0),        // 1 while the automatic 10-pull runs
        (double, arrow_time, 50),
        (double, arrow_x, 100),
        (double, arrow_spring, 0),
        (double, atime, 0),
        (eng::GArray, btn_x, {}),
        (eng::GArray, btn_y, {}),
        (eng::GArray, btn_area, {}),
        (eng::GArray, btn_s, {}))

    void create() override;
    void step() override;
    void draw() override;
};

}  // namespace game
