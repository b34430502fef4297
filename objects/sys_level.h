#pragma once
// The star theatre: the hub between runs. One tall room of four pages (arena, heroes, hall,
// quest centre); this controller holds the pages, the button table, the star shows, the
// hero page and the wallet counter's state.
#include <string>

#include "engine/world/instance.h"

namespace game {

// Room y of each page's top, and the room's height (page 3 plus one screen).
inline constexpr double kTheatrePageTop[4] = {0, 1280, 1920, 2560};
inline constexpr double kTheatreRoomHeight = 2560 + 1280;
inline constexpr int kTheatreButtons = 52;    // 0-51 are scanned
inline constexpr double kShowPrice = 100;

// Button numbers the rest of the hub and the tests name.
inline constexpr int kBtnSignIn = 1, kBtnGunShow = 5, kBtnOutfitShow = 6, kBtnTrainingShow = 7, kBtnAutoTen = 8;
inline constexpr int kBtnPageUp = 14, kBtnPageDown = 15, kBtnSkip = 16, kBtnFreeDraw = 17;
inline constexpr double kPageArrowX = 690;   // the page arrows' x while they are out
inline constexpr int kBtnHeroPrev = 18, kBtnHeroNext = 19, kBtnHeroChoose = 20, kBtnTalentPanel = 21;
inline constexpr int kBtnTalent0 = 22, kBtnHeroItem = 26, kBtnWear = 27, kBtnTalentKind = 28;
inline constexpr int kBtnHeroCard = 29, kBtnElfScreen = 30, kBtnChatter = 31, kBtnWorldQuests = 38;
inline constexpr int kBtnClaim0 = 32, kBtnChain = 36, kBtnRefresh = 37;
inline constexpr int kBtnBadgeHint = 45;   // extras tray: the companion hints at a secret badge

// Show states (`starting`) and what alarm 0 builds (`dotype`).
inline constexpr int kIdle = 0, kGunShow = 1, kTrainingShow = 2, kOutfitShow = 3, kSignUp = 4, kContest = 5;
inline constexpr int kBuildIdle = 11, kBuildSignUp = 99;

struct sys_level : eng::Object<sys_level> {
    FIELDS(sys_level,
        // ---- pages and input
        (double, vt, 2)               // page 0-3
        (double, tomove, 0)           // 1 while a drag runs
        (double, tomove_y3, 0)        // raw y at the press
        (double, tomove_y4, 0)        // view top at the press
        (double, mousey, 0)           // raw y of the last step
        (double, tomove_y, 0)         // whole drag, raw pixels, upward positive
        (double, tomove_y2, 0)        // last step's movement
        (eng::GArray, btn_x, {})      // the button table, room coordinates
        (eng::GArray, btn_y, {})
        (eng::GArray, btn_area, {})   // circle radius; negative: a 300 x 60 rectangle factor
        (eng::GArray, btn_s, {})      // drawn scales
        (double, btnnum, 52)
        (double, btnid, -1)
        (double, i, 0)
        (eng::GArray, text, {})       // captions
        (eng::GArray, type, {})       // icon of each button
        (eng::GArray, cc, {})         // tint of each button
        (double, show_ability, 0)     // 1 while the talent panel is open
        (double, ab_ally, -800)       // the panel's slide
        (double, ex_show, 0)
        (double, ex2_show, 0)
        (double, quick_re_quest_time, 0)
        (double, quick_cm_gold, 250)
        (double, arrow_time, 50)
        (double, arrow_x, 100)
        (double, arrow_spring, 0)
        (double, call_id, -1)
        (double, call_c_id, -1)
        (double, my_back_id, 0)
        (double, msg_tips, -1)
        (double, atime, 0)
        (double, pp, 0)
        (double, show_phy, 0)
        (double, sxs, 1)
        (double, sys, 1)
        (double, sxx, 0)
        (double, syy, 0)
        (double, s_x, 0)
        (double, s_y, 0)
        // ---- star shows
        (double, starting, 0)
        (double, dotype, 0)
        (double, pp2, 0)
        (double, allin, 1)
        (double, auto_get, 0)
        (double, combo_10, 0)
        (eng::GArray, cost, {})       // 0-3 talent prices, 5-7 show prices
        (double, addpoint, 0)
        (double, bunum, 0)
        (double, bunummax, 10)
        (eng::GArray, db_gun, {})
        (eng::GArray, db_out, {})
        (double, ac_point_up, 0)
        (double, ac_gunup, 0)
        (double, ac_outup, 0)
        (double, upPointTimeS, 0)
        (double, upPointTimeE, 0)
        (double, upTimeS, 20)
        (double, upTimeE, 22)
        (std::string, ac_txt_gun, "")
        (std::string, ac_txt_out, "")
        (double, sprg, -1)            // the featured gun's picture, the featured outfit's head and body
        (double, sprh, -1)
        (double, sprb, -1)
        (std::string, Notice, "null")   // the server notice, "&id&text"
        (double, map_type, 0)
        (double, cca, 0)
        (double, flash_alpha, 0)
        (double, curtain_y, 0)
        (double, curtain_asp, 100)
        (double, abp, 0)
        (double, atime2, 0)
        (double, btime, 0)
        (double, ww, 0)
        (double, ex_x, 0)
        (double, ex2_x, 0)
        (eng::GArray, dm_pname, {})
        (double, dm_pnum, 0)
        (eng::GArray, dm_pid, {})
        (double, ad_time1, 0)
        (double, ad_time_max, 30)
        // ---- heroes
        (double, hero_id, 0)
        (double, hero_islock, 0)
        (eng::GArray, ability, {})
        (eng::GArray, a_can, {})
        (eng::GArray, a_max, {})
        (double, ability_type, 0)
        (double, canbe_use, -1)
        (double, spr_hero_item, 50)
        (double, show_pet, 0)
        (double, hero_time, 0)
        (double, hero_angle, 60)
        (double, hero_angle_old, 60)
        (double, hero_alpha, 0)
        (double, ani_ang, 0)          // slow turn of the selection ring
        (double, atime5, 0)           // unfolding of the talent panel's side ornaments
        (eng::GArray, height, {})     // drawn heights of the talent columns (0-3) and caps (4-7)
        (double, ccx, 0)              // the panel's scratch colours
        (double, ccx2, 0)
        (double, hero_sprb, -1)
        (double, hero_sprh, -1)
        (double, hero_sprs, 0.7)
        (std::string, hero_detail_str, "")
        // ---- quests, notices and extras (their own screens fill them)
        (double, quest_db, 0)
        (double, quest_combo, 0)
        (double, quest_re, 1)
        (eng::GArray, quest_rank, {})
        (eng::GArray, quest_text, {})
        (eng::GArray, quest_state, {})
        (eng::GArray, quest_str, {})      // the slots' quests as "id|rank|ex"
        (eng::GArray, quest_id, {})
        (eng::GArray, quest_ex, {})
        (double, quest_net_get, 0)        // 1 while the player waits for the world quests
        (double, quest_net_time, 0)       // q_time: the date-time of the window's last take
        (double, quest_sec, 7200)         // seconds from quest_net_time to its window's end
        (double, quest_show_time, 0)      // seconds since quest_net_time, by the server's clock
        (double, quest_show_min, 0)       // the countdown to the next window
        (double, quest_show_sec, 0)
        (double, notice_ok, 0)
        (std::string, Notice_show, "")
        (double, Notice_w, 0)
        (double, Notice_t, 0)
        (eng::GArray, element, {})
        (double, canDR, 0)
        (double, shutup, 0)
        (double, miti_tips, 0)
        (double, glog_tips, 0)
        // ---- wallet counter
        (double, now_star, 0)
        (double, now_moon, 0)
        (double, show_moon, 0)
        (double, num_star, 0)
        (double, num_star_time, 0)
        (double, num_moon, 0)
        (double, num_moon_time, 0)
        (double, ms_alpha, 0)
        (double, ms_type, 0)
        (double, upbox_c, 16777215))

    bool owns_arena = false;   // the one theatre that made the arena's world
    bool quest_hold_fired = false;   // this press has redrawn by holding: its release is no tap

    void create() override;
    void step_begin() override;
    void step() override;
    void destroy() override;
    void draw() override;
    void alarm(int n) override;
    void user_event(int n) override;
    void async_dialog(const eng::AsyncEvent& e) override;
    void key_press(int key) override;

    // The view top of a page (dpi_fix_y taken off).
    static double page_top(double page);
    // Whether the star balance covers a price; if not, runs the not-enough-stars feedback.
    bool can_pay(double price);
    // Takes stars from the wallet and lets the counter show the change.
    void pay(double price);

private:
    bool input_blocked() const;
    void input();
    void scroll();
    void answers();
    void set_buttons();
    void ambience();
};

}  // namespace game
