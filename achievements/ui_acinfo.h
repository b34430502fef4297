#pragma once
// The achievement card: one badge at one level, drawn over everything. Type 1 is the award
// toast (comes by itself, slows the game, leaves by itself); type 0 the info card (opened
// from a list, closes on a press). Cards wait their turn: one shows at a time.
#include <string>

#include "engine/world/instance.h"

namespace game {

namespace panel_kit {
struct Map;
}

struct ui_acinfo : eng::Object<ui_acinfo> {
    FIELDS(ui_acinfo,
        (double, type, 0)             // 0 info card, 1 award toast
        (double, acid, 0)             // badge id
        (double, aclv, 0)             // level shown
        (double, aclv_img, 0)         // medal tier of aclv
        (double, pp, -1)              // -1 waiting, 0 ready, 1 appearing, 2 shown, 9 leaving
        (double, ptime, 0)            // steps since a toast started
        (std::string, txt, "")        // badge name
        (std::string, txt2, "")       // condition line
        (std::string, txt3, "")       // progress line
        (double, txts, 1)             // scale of the condition line
        (std::string, detail, "")     // signature tag word
        (double, exshow, 0)
        (std::string, exshowstr, "")  // the music track it unlocks
        (std::string, rewards_str, "")
        (double, secret, 0)
        (eng::GArray, unlock_txt, {})
        (double, ox, 0)
        (double, oy, 0)
        (double, initial, 0)
        // Motion.
        (double, wait_time, 1)        // steps to the next turn check
        (double, medal_alpha, 0)
        (double, panel_alpha, 0)
        (double, card_scale, 0)
        (double, cx, 360)             // where the medal stands now (design)
        (double, cy, 500)
        (double, swing, 0)            // medal angle from the tilt
        (double, swing_v, 0)
        (double, last_tilt, 0)
        (double, age, 0)              // steps since the card became ready
        (double, sxs, 1) (double, sys, 1) (double, sxx, 0) (double, syy, 0) (double, s_x, 0) (double, s_y, 0))

    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;

private:
    void fill();
    void draw_medal(double x, double y, double scale, double alpha) const;
    void draw_profile_parts(const panel_kit::Map& m, double x, double y, double alpha) const;
};

// The award toast for badge id at level lv (capped at 9), rising from (x, y).
ui_acinfo* ac_medal_show(double x, double y, double id, double lv);
// The award toast for a deed of `from`, rising where it stands. Controllers and whole-screen
// panels stand at the design origin, which is no place of theirs: theirs rise from the hero
// in a run and from the screen centre elsewhere, never from the top-left corner.
ui_acinfo* ac_award_show(const eng::Instance& from, double id, double lv);
// An info card at the pointer for badge id at level lv.
ui_acinfo* ac_show(double id, double lv);

}  // namespace game
