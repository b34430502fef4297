#pragma once
// The network shop ("网络"), one of the event wheel's offers: any outfit, gun or badge-unlocked
// treasure, taken into the run at once. Goods already had in this run cost gold at a price
// that doubles with each gold purchase; goods not yet had cost star tickets (treasure 72)
// and must be in the player's collection. It stays open for any number of purchases.
#include <string>

#include "engine/world/instance.h"

namespace game {

// Goods kinds (type).
inline constexpr double kCcOutfits = 0, kCcGuns = 1, kCcTreasures = 2;
// Price kinds (cost_type).
inline constexpr double kCcGold = 0, kCcTickets = 1, kCcLocked = 2;
inline constexpr int kCcButtons = 10;
inline constexpr int kStarTicket = 72;

struct ui_cc : eng::Object<ui_cc> {
    FIELDS(ui_cc,
        (double, type, 0)             // 0 outfits, 1 guns, 2 treasures
        (double, cid, 1)              // the id on show
        (double, crank, 0)            // its grade: 0-4 (outfits, guns), 1-5 (treasures)
        (eng::GArray, db_gun, {})     // the collection, -1 not owned
        (eng::GArray, db_out, {})
        (eng::GArray, ac_item, {})    // 1: the treasure is unlocked by its badge
        (double, item_lock, 0)        // 1 once any treasure is unlocked
        (eng::GArray, ac_spflag, {})  // 1: the treasure was bought in this opening
        (double, cost_type, 0)
        (double, cost, 0)
        (std::string, cost_txt, "")
        (double, tiknum, 0)           // star tickets held
        (double, enemynum, 0)         // floors met at opening
        (eng::GArray, cloth_get, {})  // per grade: sets completed, guns taken up, treasures held
        (eng::GArray, qq_get, {})
        (eng::GArray, item_get, {})
        (double, out_num, 0)
        (double, qq_num, 0)
        (std::string, sprtxt, "")     // the name line
        (double, sprb, -1)            // pictures of the goods on show
        (double, sprh, -1)
        (double, sprg, -1)
        (double, bossline, 0)
        (double, bossline_alpha, 0)
        (double, bossline_spring, 0)
        (double, pp, 0)               // 0 open, 9 closing
        (double, atime, 0)
        (double, main_ccr, 16777215)
        (eng::GArray, btn_x, {})
        (eng::GArray, btn_y, {})
        (eng::GArray, btn_area, {})   // above 0 a circle; button 3 a 300 x 60 bar
        (eng::GArray, btn_s, {})
        (double, btn_num, 10)
        (double, btnid, -1)
        (double, i, 0)
        (eng::GArray, text, {})
        (double, call_id, -1)         // the picker's answer
        (double, call_c_id, -1))

    void create() override;
    void step() override;
    void user_event(int n) override;   // 1 buttons, 3 pictures, 4 prices, 6 refusal
    void draw() override;
    void destroy() override;

    // The price rules for the goods on show: cost_type, cost and cost_txt.
    void price_refresh();
};

// The gold price of an outfit set or a gun already had in this run, at price factor f.
double cc_gold_price(double kind, double base, double f, double had);

}  // namespace game
