#pragma once
// The in-run medal view: the medal effects active in the run, and in its fusion form
// (type 0, from the event wheel) the preview of a combination from the entry book against
// them, fused for moons or for free once the fusion bar is full. Type 1 (from the bag)
// only shows the effects and the medal the run started from.
#include <string>
#include <vector>

#include "core/ui_basic.h"

namespace game {

struct ui_medal_view : eng::Object<ui_medal_view, ui_basic> {
    FIELDS(ui_medal_view,
        (double, set_up, 0)               // 1 once the first step has read the opener's type
        (eng::GArray, cab, {})            // the run's effect values, written back by a fusion
        (eng::GArray, cab2, {})           // the preview's values
        (std::string, starmedal_ready_str, "")   // the combination handed over by the book
        (eng::GArray, db, {})             // the unlocked entries
        (double, item_num, 0)
        (eng::GArray, line_text, {})      // the list: text, colour
        (eng::GArray, line_colour, {})
        (double, line_num, 0)
        (double, changed, 0)              // 1 when the preview would change anything
        (double, new_num, 0)              // entries the preview adds
        (double, rise_num, 0)             // entries the preview raises
        (std::string, ex_text, "")        // the preview's mysterious entry and names
        (double, ex_colour, 16777215)
        (std::string, names_line, "")
        (double, fuse_show, 0)            // the shown fusion value, counting up
        (double, fuse_gain, 0)            // what this opening added, as shown
        (double, fuse_value, 0)
        (double, fuse_max, 100)
        (double, fuse_times, 0)
        (double, list_h, 380)             // height of the list box
        (double, list_top, 0)             // the list's scroll
        (double, anisp, 0)
        (double, anioy, 0)
        (double, tomove, 0))

    void create() override;
    void step() override;
    void user_event(int n) override;
    void draw() override;
    void destroy() override;

    // The fusion's moon price now: 10 x 2^(fusions done + 1).
    double price() const;

    std::vector<int> line_id_;   // the entry of each list line

private:
    void build_list();
    void preview();
    void fuse();
    void answers();
    void notice(const std::string& text);
};

}  // namespace game
