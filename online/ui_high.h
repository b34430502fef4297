#pragma once
// The league screen: for one league at a time (1 regular, 2 arcade, 3 speed) the join page
// with its fee, the waiting page of a contest not started, and the ranking of a running or
// ended contest, ten rows a page, whose rows open that player's run record. Joining is only
// allowed from the hub; from a run's result screen the screen only shows.
#include <string>

#include "engine/world/instance.h"

namespace game {

struct ui_high : eng::Object<ui_high> {
    FIELDS(ui_high,
        (double, pp, 0)                 // 0 sliding in, 1 open, 9 closing
        (double, type, 1)               // the league shown
        (double, battle_state, 0)       // 0 join page, 1 waiting, 2 running, 3 ended
        (eng::GArray, battle_state_save, {})   // per league: 0 nothing learnt, 2 ranking, 3 ended
        (double, net_ok, 0)             // 1 once the shown league's rows are present
        (double, page_index, 0)
        (double, isme, -1)              // the player's own row, -1 none
        (double, canbe_join, 0)
        (double, in_home, 0)            // 1 when opened over the theatre
        (double, player_num, 0)
        (eng::GArray, show_hour, {})    // [type] status line, [type + 3] end-time line
        (double, nettime, 0)
        // The rows of the shown league: regular and arcade in gScore..., speed in gScore2...
        (eng::GArray, gScore, {}) (eng::GArray, gName, {}) (eng::GArray, gid, {}) (eng::GArray, gde, {})
        (eng::GArray, gScore2, {}) (eng::GArray, gName2, {}) (eng::GArray, gid2, {}) (eng::GArray, gde2, {})
        (eng::GArray, getuuid, {})
        (std::string, _title_str, "")
        (std::string, _cont_str, "")
        (std::string, _rewards_str, "")
        (std::string, _cost_str, "")
        (eng::GArray, timer, {})        // 0-2 the leagues' cool-downs, 3 the status poll; -1 stopped
        (double, slide_x, 720)          // the slide in from the right, design pixels
        (double, panel_a, 0)            // panel, buttons and ranking area fades
        (double, btn_grow, 0)
        (double, rank_a, 0)
        (double, atime, 0)              // drawing clock
        (double, main_cc, 0)            // the theme
        (double, main_ccr, 16777215)
        (eng::GArray, btn_x, {})        // the button table, design pixels
        (eng::GArray, btn_y, {})
        (eng::GArray, btn_area, {})
        (eng::GArray, btn_s, {})
        (double, btn_num, 20)
        (double, btnid, -1)
        (double, i, 0))

    void create() override;
    void step() override;
    void draw() override;
    // 0 the button handler (i), 1 the refresh, 2 take the rows of the store.
    void user_event(int n) override;

    // What the league replies tell the screen.
    void status_gone();
    void status(double state, double entrants, const std::string& endtime);
    void rows_arrived();

    static constexpr int kRowButton = 10;

private:
    void refresh();
    void take_rows();
    void button(int b);
    void place_rows(bool shown);
    bool takes_input() const;
    double cool(int league_type) const;
    void set_cool(int league_type, double steps);
};

// The contest id of a league type joined in this save, 0 none.
double league_joined(double type);
// Whole hours and minutes left from `now` (the server's local time in seconds) to an end time
// "YYYY-MM-DD HH:MM:SS" of the same zone, as the status line says it; "" for a damaged time.
std::string league_time_left(double now, const std::string& endtime);

}  // namespace game
