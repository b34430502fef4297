#pragma once
// Speech bubbles.
#include <string>

#include "engine/world/instance.h"

namespace game {

// stand-in: the speech bubble's typing, colour codes and emoji pops arrive with the
// dialogue work; this bubble follows its owner, shows its text wrapped at `text_len` and
// fades after its hold time.
struct obj_dialog : eng::Object<obj_dialog> {
    FIELDS(obj_dialog,
        (double, owner, -1),
        (double, fix_x, 0),
        (double, fix_y, 0),
        (std::string, text, ""),
        (double, real_location, 0),   // 1 the bubble beside the theatre companion
        (double, text_len, 500),      // wrap width
        (double, ptime, 120))         // hold time after the text is up, in steps

    void create() override;
    void step() override;
    void draw() override;
};

// A bubble that follows `owner` at the offset, saying `text`.
obj_dialog* c_dialog(eng::Instance& owner, double fix_x, double fix_y, const std::string& text);

}  // namespace game
