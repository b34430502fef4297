#pragma once
// The entry book: the saved star-medal combinations of mt.ini, listed one row each. A row
// opens its actions (apply, delete, move to top, swap); outside a run a code can be typed
// in for stardust and the book cleared. Applying hands the combination to the opener: the
// medal editor (mode_type 0) or the in-run medal view (mode_type 1).
#include <string>

#include "core/ui_basic.h"

namespace game {

struct ui_mtbook : eng::Object<ui_mtbook, ui_basic> {
    FIELDS(ui_mtbook,
        (double, mode_type, 0)        // 0 from the editor, 1 from the medal view in a run
        (double, set_up, 0)           // 1 once the first step has laid out the mode's buttons
        (eng::GArray, rect_w, {})     // design sizes of the rows
        (eng::GArray, rect_h, {})
        (double, rec_num, 0)          // records shown
        (eng::GArray, rec_slot, {})   // per shown record: slot, raw text, code, names, label, medal string
        (eng::GArray, rec_raw, {})
        (eng::GArray, rec_code, {})
        (eng::GArray, rec_names, {})
        (eng::GArray, rec_label, {})
        (eng::GArray, rec_medal, {})
        (double, show_code, 0)        // 1: each row shows its code above its label
        (double, chosen, -1)          // the record of the open action box, by position from 0
        (double, kb_code, -1)         // open prompts, -1 none
        (double, kb_swap, -1)
        (std::string, typed, "")      // the typed record waiting for its price's answer
        (double, typed_price, 0)
        (double, animaxy, 0)          // scroll range
        (double, anisp, 0)            // scroll speed
        (double, anioy, 0)            // pointer y of the last step
        (double, tomove, 0))          // 1 while a finger drags the list

    void create() override;
    void step() override;
    void user_event(int n) override;
    void async_dialog(const eng::AsyncEvent& e) override;
    void draw() override;

    static constexpr int kFirstRow = 4;
    static constexpr double kRowTop = 200, kRowGap = 80;
    // Lists the file again (and tells the player when it was damaged).
    void list();
    // A row's y on screen now.
    double row_y(int k) const { return kRowTop + kRowGap * k + btn_ally; }

private:
    void answers();
    void act(double answer);
    void apply(int k);
    void on_typed(const std::string& text);
    void on_swap(const std::string& text);
    void notice(const std::string& text);
};

}  // namespace game
