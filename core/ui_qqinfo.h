#pragma once
// The gun info card: one gun's picture, name, grade, element, five stat bars, special line
// and detail, in its plain or evolved form; the evolved form lists the recipe's materials,
// each opening its treasure card. It counts real frames, so it animates over a paused run.
#include <string>

#include "core/ui_basic.h"
#include "engine/util/value.h"

namespace game {

struct ui_qqinfo : eng::Object<ui_qqinfo, par_info> {
    FIELDS(ui_qqinfo,
        (double, gunid, 1)
        (double, initial, 0)          // 1: recompute on the next step
        (double, evo, 0)              // 0 plain, 1 evolved
        (double, wid, 0)              // 0 not carried; else 1 + the carried slot (2 reads as slot 0)
        (double, spr_gun, -1)
        (double, pp, 0)               // 0 opening, 1 open, 9 closing
        (eng::GArray, txt, {})        // 0-4 stat values, 5 special, 7 grade, 8 name, 9 detail
        (eng::GArray, ccl, {})        // 0-4 drawn bar lengths, 5-9 their targets
        (eng::GArray, cc, {})         // 0 grade colour, 1-5 row colours
        (double, evo_item, 0)         // treasure the evolved form is; 0 a gun
        (double, evo_lv, 0)
        (double, evo_star, 0)
        (double, evo_item_max, 0)
        (eng::GArray, mat_id, {})     // per material
        (eng::GArray, mat_name, {})
        (eng::GArray, mat_show, {})   // the name as shown, broken after four characters
        (eng::GArray, mat_cc, {})
        (eng::GArray, mat_rank, {})
        (eng::GArray, mat_have, {})
        (double, ingame, 0)
        (eng::GArray, db_item, {})    // the card's copy of the counts, used up by matching
        (eng::GArray, btn_text, {})
        (eng::GArray, btn_x, {})
        (eng::GArray, btn_y, {})
        (eng::GArray, btn_area, {})
        (eng::GArray, btn_s, {})
        (double, btn_num, 15)
        (double, btnid, -1)
        (double, i, 0)
        (double, pressed, 0)          // 1 once a press began on the card
        (double, recomputed, 0)       // 1 after the first recompute
        (eng::GArray, rbg, {})        // element badge burst: radii 0-2, directions 3-5, fade 6
        (double, dec_y, 0)
        (double, dec_spring, 0)
        (double, atime, 0)
        (double, rr, 0)
        (double, rr2, 0)
        (double, main_cc, 0)
        (double, main_ccr, -1)
        (eng::GArray, p_patk, {}) (eng::GArray, p_asp, {}) (eng::GArray, p_gunlen, {})
        (eng::GArray, p_angle, {}) (eng::GArray, p_num, {})
        (double, sxs, 1) (double, sys, 1) (double, sxx, 0) (double, syy, 0) (double, s_x, 0) (double, s_y, 0))

    void create() override;
    void step() override;
    void alarm(int n) override;
    void user_event(int n) override;
    void draw() override;

    static constexpr int kBadgeAlarm = 2;
    static constexpr double kBadgePeriod = 180;

private:
    void recompute();
    void live_texts();
    void picture_and_materials();
    void animate();
    void taps();
    void start_closing();
};

// The grade letter of a gun by its offer price (gun 1 "D").
std::string qq_grade_letter(double gun);

}  // namespace game
