#pragma once
// The control layout editor: the player drags the three move pads and the two awakening
// buttons of a run to where the thumbs rest and taps one to size it. Opened from a paused
// run's settings. Sizes and the preview switch are saved the moment they change; positions
// when the editor closes, and the hero takes them when the pause ends.
#include "core/ui_basic.h"

namespace game {

struct ui_get_local : eng::Object<ui_get_local, ui_basic> {
    FIELDS(ui_get_local,
        (double, movex, 360) (double, movey, 960) (double, moves, 0)
        (double, movex2, 300) (double, movey2, 1000) (double, moves2, 0)
        (double, movex3, 420) (double, movey3, 1000) (double, moves3, 0)
        (double, aksx, 100) (double, aksy, 600) (double, akss, 0)
        (double, aksx2, 620) (double, aksy2, 600) (double, akss2, 0)
        (double, moveshow, 1)
        (double, drag_id, -1)         // the control being dragged, -1 none
        (double, drag_time, 0)        // steps the current touch has held a control
        (eng::GArray, value, {})      // [x, y] of the readout
        (double, back_id, 11))        // the answer id the opener expects

    void create() override;
    void step() override;
    void user_event(int n) override;
    void destroy() override;
    void draw() override;

    // Control k (1-5): its centre and size fields.
    double& cx(int k);
    double& cy(int k);
    double& size(int k);
    // The allowed area's lower edge.
    static double bottom();
};

// The 15 layout values in save order (their save keys, the editor's copies), and the size
// key of control 1-5.
struct LayoutField {
    const char* key;
    double ui_get_local::*own;
};
extern const LayoutField kLayoutFields[15];
const char* layout_size_key(int control);

}  // namespace game
