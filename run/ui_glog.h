#pragma once
// The run-log screen: every entry of the run's log, newest at the top, in a window that
// scrolls by drag or by the two arrow keys. Tapping an entry opens what it names: the boss
// or treasure card, the badge card at the badge's level now, or a box with the full text.
#include <string>

#include "core/ui_basic.h"

namespace game {

struct ui_glog : eng::Object<ui_glog, ui_basic> {
    FIELDS(ui_glog,
        (double, ani, 0)              // title ease, 0 to 1 once the panel is fully shown
        (double, vel, 0)              // list velocity, design pixels per step
        (double, drag, 0)             // 1 while a finger drags the list
        (double, drag_y, 0)           // the dragging finger's design y on the last step
        (double, range, 0)            // how far the list scrolls up (0: it fits)
        (double, log_num, 0)          // entries listed
        (double, num_show, 0)         // the count as it counts up
        (std::string, num_text, "")
        (eng::GArray, row_kind, {})   // by list row (3 + entry): kind, id, texts, colour
        (eng::GArray, row_id, {})
        (eng::GArray, row_text, {})
        (eng::GArray, row_line, {})
        (eng::GArray, row_cc, {}))

    void create() override;
    void step() override;
    void user_event(int n) override;
    void draw() override;

    // The list's row of entry k (0 the oldest).
    static constexpr int kFirstRow = 3;
    // True while one of the cards or boxes the list opens is up.
    static bool covered();
};

// The one-line form of an entry's text in the list: "#" as blanks, cut after 28 characters.
std::string glog_list_line(const std::string& text);

}  // namespace game
