#pragma once
// The badge picker: one grid of 50 slots a page from which the player chooses a profile
// frame (type 0), icon (1), decoration (2), signature words (3), a gun (4), an outfit (5) or
// a badge treasure (6). The badge-gated lists show only what the badge levels of ac0 have
// earned. The choice goes back to the opener (myid) as call_id = my_back_id and
// call_c_id = the answer once the picker has faded out; closing without a choice writes
// nothing.
#include <string>

#include "core/ui_basic.h"

namespace game {

struct ui_flag : eng::Object<ui_flag, ui_basic> {
    FIELDS(ui_flag,
        (double, sp_type, 0)        // 1 with type 4: guns taken in this run; 5 with type 5: mark awakened outfits
        (std::string, text, "")     // type 3: the signature composed so far
        (eng::GArray, item, {})     // the list: badge ids, words, gun, outfit or treasure ids
        (double, item_num, 0)
        (double, frames_page, 0)    // 1 for type 0: page 0 holds the free frames
        (double, page, 0)
        (double, page_max, 0)       // last page index, -1 for an empty list
        (eng::GArray, slot_item, {})    // per slot of the page: the item (-1 empty), its caption
        (eng::GArray, slot_caption, {})
        (eng::GArray, slot_name, {})    // types 4-6: the label while held
        (eng::GArray, slot_s, {})   // pop-in scale
        (double, held, -1)          // the slot pressed now
        (double, flash, 0)          // the signature's too-long flash
        (eng::GArray, rect_w, {})   // design sizes of the slots
        (eng::GArray, rect_h, {})
        (double, chosen, 0)         // 1 once a choice waits to be written back
        (eng::Value, answer, 0))

    void create() override;
    void step() override;
    void user_event(int n) override;
    void draw() override;

    static constexpr int kSlots = 50;
    // Button indices of the controls under the grid.
    static constexpr int kClose = 50, kClear = 51, kPrev = 52, kNext = 53, kConfirm = 54;
    static constexpr double kSignMax = 15;
    // Where slot k stands on the grid.
    static double slot_x(int k);
    static double slot_y(int k);

private:
    void build();
    void fill_page();
    void tap_slot(int k);
    void choose(const eng::Value& v);
};

}  // namespace game
