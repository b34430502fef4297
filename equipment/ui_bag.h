#pragma once
// The run's bag: a full-screen overlay over the pause menu or a shop, with one floating icon
// per treasure (or, for hero 10, per element elf) and a summary of the hero's gear. It opens
// the detail and gun cards, and over the floor shop it recycles treasures for gold and elves
// for star glow.
#include <string>

#include "engine/util/value.h"
#include "engine/world/instance.h"

namespace game {

struct ui_bag : eng::Object<ui_bag> {
    FIELDS(ui_bag,
        (double, pp, 0)               // 0 open, 9 closing
        (double, pro, 0)              // opening slide 0..1
        (double, atime, 0)
        (double, angle, 0)            // backdrop rotation
        (double, bag_type, 0)         // 0 treasures, 1 elves
        (double, sort_flag, 0)        // 0 scattered, 1 grid (save key _sort)
        (double, recycle_state, 0)    // 0 browsing, 1 choosing
        (double, shop_open, 0)        // 1 when a floor shop stood at the opening: recycling
        (eng::GArray, btn_x, {})
        (eng::GArray, btn_y, {})
        (eng::GArray, btn_area, {})
        (eng::GArray, btn_s, {})      // drawn scales: 0 at opening, 0.7 at rest, 0.8 pressed
        (eng::GArray, btn_on, {})     // 1 for a button that is present
        (double, btn_num, 10)
        (double, btnid, -1)
        (double, i, 0)
        // The hero summary.
        (eng::GArray, txt, {})
        (eng::GArray, tcc, {})
        (double, txt_flag, 0)
        (double, sprb, -1) (double, sprh, -1) (double, sprg, -1) (double, sprg2, -1)
        (double, ss_fix, 1)
        (double, out1, 0) (double, out2, 0) (double, gun1, 1) (double, gun2, 1)
        (std::string, elf_num, "")    // "X " and the star glow
        (eng::GArray, elf_get, {})    // the run's gun collection, by gun id
        (eng::GArray, db_gun, {})     // the collection in the save
        (eng::GArray, db_out, {})
        (std::string, txt_info, "")
        (std::string, txt_info2, "")
        (double, call_id, -1)
        (double, call_c_id, 1)
        (double, info_alpha, 0) (double, info_alpha2, 0) (double, info_alpha3, 0) (double, info_alpha4, 0)
        (eng::GArray, row_alpha, {})    // the elves view's five rows of gun marks
        (double, sxs, 1) (double, sys, 1) (double, sxx, 0) (double, syy, 0) (double, s_x, 0) (double, s_y, 0))

    void create() override;
    void step() override;
    void step_end() override;
    void alarm(int n) override;
    void user_event(int n) override;
    void draw() override;

    // Alarms: the icon layout and the rebuild request.
    static constexpr int kLayoutAlarm = 1;
    static constexpr int kRebuildAlarm = 2;
    // Screens opened from the bag draw this much in front of it.
    static constexpr double kFront = 10;

private:
    void lay_out();
    void press_button(int b);
    void start_recycling();
    void recycle();
    void hide_pet_button();
    void close();
    bool input_held() const;
};

// The hero summary into the bag: outfit and gun lines, pictures and ids.
void player_info_ini(ui_bag& bag);

}  // namespace game
