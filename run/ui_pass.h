#pragma once
// The map route of a normal run and the next-destination dialog that closes each cleared
// map: map 0 leads to 1 or 2, those to 3, 4 or 5, then a temple, and a temple whose orb is
// won to map 10; the dialog always offers the return to the hub last.
#include <string>
#include <vector>

#include "core/ui_basic.h"

namespace game {

// The dialog: up to five long buttons, each a destination map or -1 for the return.
struct ui_pass : eng::Object<ui_pass, ui_basic> {
    FIELDS(ui_pass,
        (eng::GArray, sp, {})           // destination map of each button, -1 the return
        (eng::GArray, text, {})         // button labels
        (double, btn_c, 0xF7A733))      // button tint (51, 167, 247)

    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;
    void user_event(int n) override;
};

// One row of the route: what the dialog offers after clearing `map`, and the stage base and
// boss tier the coming maps get (-1: unchanged).
struct MapRoute {
    std::vector<double> next;   // destination maps, the return not included
    double stage_base = -1;
    double tier = -1;
    bool dialog = true;         // false: the temple orb sequence or the last map's exit
};
MapRoute map_route(double cleared_map, bool orb_won);

// After a cleared lord in normal mode: raise the stage base, lay out the coming boss line
// and open the dialog, or end the run where the route ends.
void choose_map();

}  // namespace game
