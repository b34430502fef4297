#pragma once
// One imprint line drifting across the imprint treasure's card in a run: an awakened outfit's
// imprint with the value its points give.
#include <string>

#include "engine/world/instance.h"

namespace game {

struct o_symbol_text : eng::Object<o_symbol_text> {
    FIELDS(o_symbol_text,
        (double, type, 0)         // outfit whose imprint is shown; 0 none
        (double, num, 1)          // awakenings in the run: speed and wrap distance
        (std::string, text, "")   // built one frame after creation
        (double, spd, 3)          // leftward design pixels per frame
        (double, atime, 0)        // phase of the bob
        (double, pp, 0)           // 0 waiting, 1 shown, 9 fading out
        (double, cc, -1))         // base text colour, -1 none

    void create() override;
    void step() override;
    void alarm(int n) override;
    void draw() override;
};

// Removes every line at once: the card that showed them is gone.
void imprint_lines_clear();
// The line of an outfit as it reads with `points` imprint points.
std::string imprint_line_text(double outfit, double points);

}  // namespace game
