#pragma once
// The network client with nothing on the wire: it sends no request, moves no transfer and
// draws no offline mark, so no test waits on a server or finds the mark on its pictures,
// while the answers of the game's boxes go through the client's own rules. Each answer is
// kept for the test to read.
#include <utility>
#include <vector>

#include "engine/world/instance.h"
#include "objects/net.h"

namespace game::testing {

struct quiet_net : eng::Object<quiet_net, game::net> {
    std::vector<std::pair<double, double>> answers;
    void create() override { persistent = true; }
    void step_begin() override {}
    void step() override {
        if (call_id > -1) answers.emplace_back(call_id, call_c_id);
        game::net::step();
    }
    void draw_gui() override {}
};

}  // namespace game::testing
