#pragma once
// The notice board: a full-screen panel with one close button. Kind 0 shows the update
// notes of this version under "更新公告" and the version line; kind 1 shows the opener's
// text. It stands behind message boxes: one opened over it holds it until it closes.
#include <string>

#include "engine/world/instance.h"

namespace game {

struct ui_notice : eng::Object<ui_notice> {
    FIELDS(ui_notice,
        (double, type, 0)             // 0 update notes, 1 the given text
        (std::string, text, "")
        (std::string, text2, "")      // what kind 1 draws
        (std::string, ver_str, "")
        (double, level, 0)            // message boxes open when the board opened
        (double, pp, 0)               // 0 opening or open, 9 closing
        (double, image_alpha2, 0)     // the content's fade
        (double, atime, 0)
        (double, allfix_y, 0)
        (eng::GArray, btn_x, {})
        (eng::GArray, btn_y, {})
        (eng::GArray, btn_s, {})
        (double, btnid, -1)
        (double, t_font, -1)
        (double, main_cc, 0)
        (double, main_ccr, 16777215)
        (eng::GArray, lines, {})      // the notes broken into the lines that fit their area
        (double, sxs, 1) (double, sys, 1) (double, sxx, 0) (double, syy, 0) (double, s_x, 0) (double, s_y, 0))

    void create() override;
    void step() override;
    void alarm(int n) override;
    void draw() override;

private:
    void break_notes();
    int notes_font() const;
};

// Opens a board of the kind with the text, behind every open message box; the board.
ui_notice* s_call_notice(double kind, const std::string& text);
// The update notes of this version: a line break, then each note's number, a tab, its text
// and a line break.
std::string get_game_log_text();

}  // namespace game
