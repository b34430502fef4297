#pragma once
// The hero's box for beam tests: a wide box that covers the hero's height.
#include "engine/world/instance.h"

namespace game {

struct player_mask : eng::Object<player_mask> {
    FIELDS(player_mask,
        (double, flag, 0))   // 1 once the box has taken the hero's height

    void create() override;
    void step() override;
    void alarm(int n) override;
    void draw() override {}
};

}  // namespace game
