#pragma once
// The interface's theme colour: the hue the player picks, the colours made from it and the
// shades each holder keeps.
#include "engine/world/instance.h"

namespace game {

// The theme colour of hue 0-1: -1 (untinted) for 0, else HSV(hue x 255, 130, 240).
double get_main_ccr(double hue);
// A theme colour blended by p toward `toward` (0xBBGGRR); without a theme, white blended.
double theme_shade(double theme, int toward, double p);
// In `self`: main_cc = the hue setting and main_ccr = its theme colour.
void main_cc_ini(eng::Instance& self);
// Recolours the running holders after the setting changed: the hub's panels, the run
// controller and the app controller. Panels, stairs and effects already made keep theirs.
void reset_main_cc();

// The hub's pattern layer far behind everything, sliding a pixel right and down per frame.
struct ui_backbg : eng::Object<ui_backbg> {
    FIELDS(ui_backbg, (double, atime, 0))

    void create() override;
    void draw() override;
};

}  // namespace game
