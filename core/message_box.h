#pragma once
// The message box: the game's one modal dialog. s_call_info opens one; the opener sets what
// it needs on the returned box and names an owner (myid) and an answer id (my_back_id).
// When the box has closed it writes call_id = my_back_id and call_c_id = its answer into the
// owner, whose own Step acts on them and sets both back to -1.
//
// Kinds: 0 notice (OK), 1 OK/Cancel, 2 new item, 3 item upgrade, 4 offer (OK and a close
// button), 5 two captioned buttons and a close button, 6 four choices and a close button,
// 9 wait box (no buttons, closed by code). Answers: 1 OK or the first button, 2 Cancel or
// the second, 3 the third choice or kind 5's close button, 4 the fourth choice, -1 kind 6's
// close button.
//
// Boxes stack: each opens 2 right and 10 down of the one before, in front of it; only the
// front box takes taps, and none while a wait box is up.
#include <optional>
#include <string>

#include "core/ui_basic.h"
#include "engine/world/instance.h"
#include "engine/world/world.h"

namespace game {

// Button slots of a box, relative to its centre.
inline constexpr int kInfoSlots = 5;

struct ui_info : eng::Object<ui_info, par_ui> {
    FIELDS(ui_info,
        (double, type, 0)             // the kind
        (std::string, text, "")       // body; "#" and newlines break lines
        (std::string, text_title, "")    // title of kinds 4, 5 and 6
        (eng::GArray, btntext, {})    // captions of the long buttons of kinds 5 and 6
        (double, myid, -1)            // owner: an instance id, or an object kind (obj_kind<T>())
        (double, my_back_id, -1)      // copied into the owner's call_id
        (double, call_c_id, 1)        // the answer, copied into the owner's call_c_id
        (double, level, 0)            // boxes open below this one, wait boxes not counted
        (double, pp, 0)               // 0 opening or open, 9 closing
        (double, font_cc, -1)         // text colour asked by the opener, used when above 0
        (double, strbreak_flag, 0)    // 1: the text is already broken into lines
        (double, txt_fixy, 0)         // vertical offset of the body text, design pixels
        (double, sp, -1)              // item sprites of kinds 2 and 3 (an outfit's body and head)
        (double, sp2, -1)
        (double, sp_id, 0)            // the item id (openers may keep a marker here)
        (double, sp_anngle, 0)        // -90 marks a gun, 0 an outfit
        (double, sp_s, 0.5)           // scale of the item sprites
        (std::string, sp_text, "")    // the upgrade line of kind 3
        (std::string, sp_rank, "")    // grade letter and its colour
        (double, sp_rank_c, 16777215)
        (double, t_font, -1)
        (double, btn_num, kInfoSlots)
        (eng::GArray, btn_x, {})
        (eng::GArray, btn_y, {})
        (eng::GArray, btn_area, {})
        (eng::GArray, btn_s, {})      // spring in from 0 to 0.9 as the box opens
        (double, btnid, -1)
        (double, i, 0)
        (double, box_w, 0)            // current size in design pixels: grows to 640 x 350
        (double, box_h, 0)
        (double, box_h_spring, 0)
        (double, btn_s_spring, 0)
        (double, spring_on, 1)        // 1 while the buttons still spring in
        (double, gear_index, 0)
        (double, gear_angle, 0)
        (double, box_c, 0)            // colours of box, buttons and text
        (double, btn_c, 0)
        (double, font_c, 0)
        (double, atime, 0)
        (double, sxs, 1)              // design-space conversion (view_v_set)
        (double, sys, 1)
        (double, sxx, 0)
        (double, syy, 0)
        (double, s_x, 0)
        (double, s_y, 0))

    void create() override;
    void step() override;
    void alarm(int n) override;
    void user_event(int n) override;
    void draw() override;

    bool is_wait() const { return type == 9; }
    // Sets the button slots around the box's centre for its kind.
    void place_buttons();
    // Computes box, button and text colours from the kind.
    void set_colours();

private:
    void open_step();
    void close_step();
    void taps();
    void answer();
    bool uses_slot(int slot) const;
};

// Opens a box of the kind with the text at the design centre, stacked on the open ones.
ui_info* s_call_info(double kind, const std::string& text);

// Resets the calling owner's callback fields: call_id -1, my_back_id 0, call_c_id -1.
void s_back_ini(eng::Instance& owner);

// What a closed box left on its owner: which box (its my_back_id) and the button chosen.
struct BoxAnswer {
    double box, choice;
};
// Takes the owner's answer and clears both fields to -1, so a box opened while handling it
// keeps its own; nothing while no box has answered (box ids are never negative).
template <class Owner>
std::optional<BoxAnswer> take_answer(Owner& owner) {
    if (owner.call_id < 0) return std::nullopt;
    const BoxAnswer a{owner.call_id, owner.call_c_id};
    owner.call_id = -1;
    owner.call_c_id = -1;
    return a;
}

// Announces an item: 1 a new gun, 2 a new outfit, 3 a gun upgrade, 4 an outfit upgrade
// (old -1: only the new level is shown).
void s_star_notice(double kind, double id, double old_level, double new_level);

// A number naming every instance of a kind, for myid.
template <class T>
double obj_kind() {
    return static_cast<double>(eng::type_of<T>().index);
}

// How long a wait box stays at most, in steps.
inline constexpr double kWaitBoxSteps = 1800;

}  // namespace game
