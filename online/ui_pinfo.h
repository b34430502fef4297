#pragma once
// The profile editor: the player composes the profile flag (frame, icon, decoration) and the
// signature from what the badges have unlocked, through the badge picker, and uploads both.
// Closing with changes asks whether to save; the upload's answer saves and closes.
#include <string>

#include "core/ui_basic.h"

namespace game {

struct ui_pinfo : eng::Object<ui_pinfo, ui_basic> {
    FIELDS(ui_pinfo,
        (double, flag_id, 100999999)  // the flag being edited
        (double, flag_id2, 100999999) // the flag at opening
        (std::string, pdetail, "")    // the signature being edited
        (std::string, pdetail2, "")   // the signature at opening
        (std::string, pdetail_show, "")   // the part typed out so far
        (eng::GArray, btn_time, {})   // arrival timers of the picker buttons 1-4
        (double, type_wait, -1)       // steps until typing starts, -1 while it waits for the frame button
        (double, type_clock, 0)
        (double, close_y, 0)          // the close button's slide, 1 at rest
        (std::string, call_c_text, ""))   // the signature picker's answer

    void create() override;
    void step() override;
    void user_event(int n) override;
    void draw() override;

    // Answer ids of the pickers (0-3 = the flag part or the signature) and of the save prompt.
    static constexpr double kSavePrompt = 9;

private:
    void open_picker(double picker_type);
    void arrive(int button);
};

// The upload was answered: the editor, if open, saves its signature and closes.
void profile_editor_saved();

}  // namespace game
