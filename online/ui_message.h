#pragma once
// The inbox: the messages of mes.ini, newest at the top, in a list that scrolls with a drag;
// a tap on a row shows the whole message; the clear button empties the inbox.
#include <string>
#include <vector>

#include "core/ui_basic.h"

namespace game {

struct ui_message : eng::Object<ui_message, ui_basic> {
    FIELDS(ui_message,
        (double, mes_num, 0)       // messages listed
        (double, scroll_range, 0)  // how far the list scrolls up, 0 when it fits
        (double, drag, 0)          // 1 while a finger drags the list
        (double, drag_y, 0)        // the finger's room y at the last step
        (double, speed, 0))        // the list's speed, room pixels per step

    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;   // 0 reload, 1 buttons

    std::vector<std::string> shown;   // by row button - 2: the line of each message
    std::vector<std::string> full;    // and its whole text
};

}  // namespace game
