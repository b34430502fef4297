#pragma once
// The encyclopedia: a full-screen panel that slides up over the theatre or a paused run and
// opens on four quadrants (catalogue, scenes, help, badge book). A chosen quadrant turns the
// panel into that page; closing is the only way out. The scene page's logic and drawing
// plug in through hub/dic_scene.h.
#include <string>
#include <string_view>

#include "engine/world/instance.h"

namespace game {

struct sys_dic : eng::Object<sys_dic> {
    FIELDS(sys_dic,
        // ---- life and page ----
        (double, pp, -2)              // -2 sliding in, 0 home, 1 page fading in, 2 page shown, 9 closing
        (double, big_type, 0)         // 0 home, 1 catalogue, 2 scenes, 4 badge book
        (double, gaming, 0)           // 1: opened from a run's pause menu
        (double, vvx, 0)              // the view's top when opened
        (double, back_x, 1280)        // top edge of the sliding backdrop, room pixels
        (double, close_flag, 0)       // 1 once the closing clean-up ran
        // ---- clocks ----
        (double, anitime, 0)          // home intro 0..3
        (double, anitime2, 0)         // length factor of the home dividing lines
        (double, anitime3, 0)         // 0 until a quadrant is chosen, then 0.1 → 1
        (double, tempa, 0)            // page fade-in 0..1 (image_alpha follows it)
        (double, atime, 0)            // drawing clock
        // ---- buttons (0-9 page buttons, 10 and up list rows) ----
        (eng::GArray, btn_x, {})
        (eng::GArray, btn_y, {})
        (eng::GArray, btn_area, {})
        (eng::GArray, btn_s, {})      // drawing scale and press state
        (double, btn_num, 4)          // page buttons tested
        (double, btnid, -1)           // pressed: -1 none, -2 the close bar
        (double, j, 0)                // the button handed to user event 1
        (double, gclose, 1)           // close bar scale
        (eng::GArray, cc, {})         // 0-3 page buttons, 4-7 quadrants, 10 up row tints
        // ---- lists ----
        (double, type, 0)             // catalogue list: 0 guns, 1 enemies, 2 outfits, 3 treasures
        (double, num, 0)              // rows of the current list
        (double, aniy, 0)             // scroll offset, negative when scrolled down
        (double, anisp, 0)            // scroll velocity, positive when the content moves up
        (double, anioy, 0)            // touch y of the previous step
        (double, tomove, 0)           // 1 while a touch that began here is held
        (double, movedir, 0)          // last motion: 0 down the list, 1 back
        (double, animaxy, 0)          // largest scroll distance
        (eng::GArray, tempv, {})      // reveal: [0] rows shown so far, [1] 1 when complete
        (double, obj_dis_num, 5)      // kinds on the blocking list
        (eng::GArray, db_gun, {})     // owned levels, -1 not owned
        (eng::GArray, db_out, {})
        (double, main_cc, 0)          // theme hue and its colour
        (double, main_ccr, 16777215)
        // ---- catalogue rows ----
        (eng::GArray, spr, {})        // picture (sprite index)
        (eng::GArray, spr2, {})       // body art
        (eng::GArray, sp, {})         // height of the body art
        (eng::GArray, txt, {})
        (eng::GArray, txt2, {})
        (eng::GArray, txt3, {})
        (double, ccbg, 0)             // page background colour
        // ---- scene page ----
        (double, map_type, 0)
        (double, map_lock, 0)         // 0 never visited, 1 visited, 2 lord met, 3+ practice won
        (double, hide_lock, 0)
        (double, hide_mode, 0)
        (double, hard, 1)
        (double, show_map_detail, 0)
        (double, show_boss_detail, 0)
        (double, model_id, -1)        // the lord model, -1 none
        (double, p_model_id, -1)      // the placeholder hero, -1 none
        (double, solo_id, -1)         // the scene page's drawing object, -1 none
        (eng::GArray, skill_str, {})
        (double, boss_res, -1)
        (std::string, map_name, "场景")
        (std::string, map_tips, "")
        (eng::GArray, map_ss, {})     // scene id, skill limit, colour
        (double, flash_alpha, 0)
        (double, atime6, 0)
        (double, atime7, 0)
        (double, atime8, 0)
        (double, atime9, 0)
        (double, gear_index, 0)
        (double, gear_angle, 0)
        (double, bg_c, 150)
        // ---- badge book ----
        (double, ac_type, 0)          // 0 evil, 1 good, 2 star badges
        (std::string, ac_str, "")
        (eng::GArray, acid, {})
        (eng::GArray, aclv, {})
        (eng::GArray, acmlv, {})
        (eng::GArray, aclnum, {})     // "X" + count per tier
        (double, ac_total, 0)         // medal points
        (double, ac_getstar, 0)       // stars waiting
        (double, ac_exstar, 0)        // tier bonus waiting
        (double, medal_angle, 0)
        (double, medal_angle_v, 0)
        (double, medal_angle_v2, 0)
        (double, medal_angle_t, 0))

    void create() override;
    void step() override;
    void alarm(int n) override;
    void user_event(int n) override;
    void key_press(int key) override;
    void draw() override;
    void destroy() override;

    static constexpr int kButtons = 100;
    static constexpr int kFirstRow = 10;
    static constexpr double kCloseBarY = 1150;
    static constexpr double kSceneAlarm = 5;

    // Any instance of the blocking list exists: input waits.
    bool blocked() const;
    // The list builders (user events 3 to 7).
    void build_guns();
    void build_enemies();
    void build_outfits();
    void build_treasures();
    void build_badges();
    // The reset every list builder starts with.
    void reset_list();
    // Row pitch of the current list.
    double pitch() const;

    double lit[4] = {0, 0, 0, 0};   // the quadrants' press glow, eased by the drawing
    bool medal_screen_seen = false;  // the star-medal screen was up last step
    static constexpr double kNoSnap = 1;   // no snap under way (every boundary is 0 or below)
    double snap_to = kNoSnap;        // the row boundary a resting list is snapping to

private:
    void slide_in();
    void home_intro();
    void fade_in();
    void input();
    void scroll();
    void reveal();
    bool closing();
    void home_button(int q);
    void catalogue_button(int b);
    void badge_button(int b);
    void exchange();
    void medal_swing();
    bool row_hit(int row, double px, double py) const;
};

// The two openers: from the hub's tab bar, and from a run's pause menu (which refuses during
// the tutorial and sets gaming). Each opens at most one; nullptr when none was opened.
sys_dic* dic_open_hub();
sys_dic* dic_open_run();

// The close bar every page shows when opened from a run; the scene page draws it again on
// its own layer.
void dic_draw_close_bar(const sys_dic& d);

// Medal points of a badge-level string: the sum of 1 + ... + level over positions 1-299.
double dic_medal_points(const std::string& ac0);
// The help page the help quadrant opens beside the handbook, as the build names it; empty: none.
std::string_view dic_help_address();

}  // namespace game
