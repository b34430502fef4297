#pragma once
// The lord result: the screen that rates a won lord fight against four goals (revives, HP
// kept, hit rate, time), each met goal raising the rank and the lord score by a fifth, and
// turns the score into stars; on closing it pays out and leads to the next-map choice in a
// normal run, or ends the run as cleared in the other modes.
#include "core/ui_basic.h"

namespace game {

struct enemy;

struct ui_result : eng::Object<ui_result, ui_basic> {
    FIELDS(ui_result,
        (double, mtime, 0)             // phase clock
        (double, atime2, 0) (double, atime3, 0)
        (double, rank_time, 1)
        (double, gear_angle, 0)
        (double, se_flag, 0)
        (double, skip, 0)
        (eng::GArray, icon_x, {}) (eng::GArray, icon_y, {}) (eng::GArray, icon_s, {})
        (eng::GArray, icon_a, {}) (eng::GArray, icon_text, {}) (eng::GArray, icon_suc, {})
        (eng::GArray, icon_tx, {}) (eng::GArray, icon_ty, {})
        (double, rank, 0)
        (double, r_score, 0) (double, r_star, 0)
        (double, shown_score, 0) (double, shown_star, 0)
        (double, sp_ac_count, 0)
        (double, medal_show, 0))

    void create() override;
    void step() override;
    void draw() override;
    void destroy() override;
    void alarm(int n) override;
    void user_event(int n) override;

    // Goals met among icons 1-4.
    int goals_met() const;

    double strokes = 0;   // the two hit strokes across the screen at the opening, fading 1 -> 0
    double pulse = 0;     // clock of the white pulses over the score, the goals and the emblem
    int surf = -1;        // the backdrop's canvas, cut to a panel's band
};

// Opened by the dying lord: the screen with the three goals the fight measured.
ui_result* open_lord_result(const enemy& lord, double hp_kept, double hit_rate, double seconds);

}  // namespace game
