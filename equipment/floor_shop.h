#pragma once
// The floor shop: a modal screen over the frozen duel with three fresh goods of one shop kind,
// three goods saved from earlier shops of the run, save buttons, and the leave, refresh,
// enemy preview, bag and free-gold buttons. One exists at a time.
#include <string>

#include "engine/world/instance.h"

namespace game {

// Shop kinds (shop_type).
inline constexpr double kShopPlain = 0, kShopOutfit = 1, kShopTreasure = 2, kShopLucky = 3, kShopBlack = 4,
                        kShopChest = 5, kShopElf = 6;
// Button indices: 0-2 fresh goods, 3-5 saved goods, 6-8 save buttons, then the actions.
inline constexpr int kShopLeave = 9, kShopRefresh = 10, kShopEnemy = 11, kShopBag = 12, kShopFreeGold = 13;
inline constexpr int kShopButtons = 14;
// The shop's layout offset in the design space.
inline constexpr double kShopFixY = 65;

struct sys_choose : eng::Object<sys_choose> {
    FIELDS(sys_choose,
        (double, pp, -1)              // -1 waiting for the hero's walk, 0 open, 9 closing
        (double, shop_type, 0)
        (double, offgun, 0)           // gun a beaten boss dropped, offered at a fifth of its price
        (double, retime, 0)           // paid refreshes in this visit
        (double, first_rd, 0)         // 1 once the first roll of the opened kind has reseeded
        (double, refresh, 0)          // 1: the end of this step rolls new fresh goods
        (eng::GArray, db_gun, {})     // collection levels by gun id, -1 not owned
        (eng::GArray, db_out, {})     // collection levels by outfit id
        (double, gn, 0)               // floor count at creation
        (double, ak_op, 0)            // 1 while outfit awakening is open
        (std::string, shop_name, "")
        (double, sccx, 0)             // the kind colour
        (double, ad_show, 0)          // 1 while the free-gold offer is pending
        (double, ad_gold, 10)
        (double, call_id, -1)         // the free-gold box's answer, when no network client took it
        (double, call_c_id, -1)
        (double, bossline, 0)         // 1 while the boss preview is shown
        (double, view_isok, 0)        // the hero's camera reached its close-up
        (double, re_surf, 1)          // 1: the information cards are drawn anew
        (double, shown, 0)            // 1 once the shop was first fully shown
        // Per button 0-13 (goods in 0-5).
        (eng::GArray, type, {})       // offer kind, -1 an empty saved slot
        (eng::GArray, sp, {})         // value of the good
        (eng::GArray, cost, {})       // price in gold; the recipe text in the elf shop
        (eng::GArray, cc, {})         // frame colour
        (eng::GArray, spr, {})
        (eng::GArray, os_s, {})       // picture scale
        (eng::GArray, text, {})       // captions; 20-22 the worn outfit lines
        (eng::GArray, text_ak, {})    // awakening lines; 6-8 those of the worn outfit
        (eng::GArray, item, {})       // 1 sold (goods) or used (save buttons)
        (eng::GArray, item_atime, {})    // flip of a slot, 1 at rest
        (eng::GArray, item_pp, {})    // 1 while a fresh slot fades for a refresh
        (eng::GArray, lv_gun, {})     // arcade levels carried by the slots
        (eng::GArray, lv_out, {})
        (eng::GArray, elf_str, {})    // the elf shop's three lists, widths and scroll offsets
        (eng::GArray, elf_w, {})
        (eng::GArray, elf_t, {})
        (std::string, elf_num, "")
        // The button table.
        (eng::GArray, btn_x, {})
        (eng::GArray, btn_y, {})
        (eng::GArray, btn_area, {})
        (eng::GArray, btn_s, {})      // 0 at creation, 0.7 at rest, 0.8 pressed
        (double, btn_num, 14)
        (double, btnid, -1)
        (double, i, 0)                // the button whose action runs
        (double, info_n, 0)           // long-press counter 0-20
        (double, info_n_x, 0)
        (double, info_n_y, 0)
        // Animation.
        (double, ui_time, 0)
        (double, ui_time2, 0)
        (double, atime, 0)
        (double, lamp_time, 0)
        (double, anit, 0)
        (double, bossline_alpha, 0)
        (double, bossline_spring, 0)
        (double, atk_lv, 0)           // attack grade 0-10 and its colour
        (double, atk_cc, 16777215)
        (double, card_outfit, -1)     // card images, -1 none
        (double, card_ak, -1)
        (double, card_stats, -1)
        (double, card_back, -1)
        (double, allfix_y, 65)
        (double, sxs, 1)
        (double, sys, 1)
        (double, sxx, 0)
        (double, syy, 0)
        (double, s_x, 0)
        (double, s_y, 0))

    void create() override;
    void step() override;
    void step_end() override;
    void user_event(int n) override;
    void draw() override;
    void destroy() override;

    double price(int slot) const { return cost.num(static_cast<std::size_t>(slot)); }

    bool extra = false;   // a second shop, gone at once without touching the open one
    double seen_gear = -1;   // the hero's gun and outfit as the texts last showed them
};

// Creates a shop of `kind` opened at once, as the event wheel and the chest open it; `offgun`
// above 1 puts that gun on offer at a fifth of its price. nullptr when one is already open.
sys_choose* open_floor_shop(double kind, double offgun = 0);
// Puts the shop's offgun into fresh slot 1 at a fifth of its price.
void s_choose_offqq(sys_choose& shop);
// A shop still waiting for the hero (state -1): the hero walks on as if none were open.
bool floor_shop_waiting();
// The hero's walk reached the spot: every waiting shop opens.
void floor_shop_release();
// The hero's camera reached its close-up.
void floor_shop_view_ok();

// Screen side (floor_shop_screen.cpp).
void shop_buttons_layout(sys_choose& shop);   // the button table of the shop's kind
void shop_screen_step(sys_choose& shop);      // animation and input of one step
void shop_draw(sys_choose& shop);
void shop_cards_free(sys_choose& shop);
double shop_attack_grade(double attack);

}  // namespace game
