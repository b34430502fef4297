#pragma once
// The message box.
#include <string>

#include "engine/world/instance.h"

namespace game {

// stand-in: the box's drawing, opening animation, stacking, taps and dialog callback
// arrive with the message box; this opens a box holding its kind and text so openers and
// their tests can find it.
struct ui_info : eng::Object<ui_info> {
    FIELDS(ui_info,
        (double, type, 0),          // the kind: 0 notice, 1 OK/Cancel, ... 9 wait box
        (std::string, text, ""),
        (double, myid, -1),         // who receives the answer
        (double, my_back_id, -1),   // the opener's answer id
        (double, call_c_id, 1),     // the answer
        (double, pp, 0))            // 0 open, 9 closing
};

ui_info* s_call_info(double kind, const std::string& text);

}  // namespace game
