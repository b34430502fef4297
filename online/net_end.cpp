/*
 * Turns two pieces of client state into actions: `gameend`, which can open a page and then ends
 * the app, and the answer taken from a closed message box, which is routed by the box's callback
 * number. Both entry points return at once when there is nothing to do. A route may post a score,
 * spend stars, change counters in the save or start an ad, and one route opens a further box whose
 * answer comes back here under another number. Prices and counters of the run live in values
 * shared with the rest of the game.
 */
#include "engine/app/app.h"
#include "online/net_end.h"

#include <cmath>

#include "achievements/medal_run.h"
#include "art/art.h"
#include "bosses/lord.h"
#include "core/app_services.h"
#include "core/global.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/snapshot.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "equipment/items.h"
#include "growth/revive.h"
#include "objects/ef_ani.h"
#include "objects/enemy.h"
#include "objects/net.h"
#include "objects/player.h"
#include "objects/system.h"
#include "online/league.h"
#include "online/net_requests.h"
#include "online/offers.h"
#include "run/ui_pass.h"

namespace game {

// Any positive `gameend` reaches ENDGAME; 3, for example, matches no branch and goes straight
// there. The two branches that may open a page clear `gameend` in the same pass, so the page is
// not opened again on the next step.
void net_game_end(net& self) {
    if (self.gameend <= 0) return;
    // While the fatal box is up the game goes on under it.
    if (eng::find(self.call_die)) return;
    if (self.gameend == 2) {
        const eng::Value& page = self.up_url.get(0);
        if (page.is_string()) eng::open_url(page.str());
        self.alarms[9] = 60;
        self.gameend = 0;
    } else if (self.gameend == 1) {
        self.alarms[9] = 60;
    } else if (self.gameend == 4) {
        const eng::Value& page = self.up_url.get(3);
        // Entry 3 must have at least six characters to be opened; a shorter text counts as no
        // page.
        if (page.is_string() && eng::utf8_length(page.str()) > 5) eng::open_url(page.str());
        self.gameend = 0;
        self.alarms[9] = 60;
    }
    ENDGAME("1", 1);
}

namespace {

// The box is tagged with this client's id and the number that net_callback will switch on. Null is
// returned when no box came up.
ui_info* ask(net& self, const std::string& text, double callback) {
    ui_info* box = s_call_info(1, text);
    if (box) {
        box->myid = self.id();
        box->my_back_id = callback;
    }
    return box;
}

double save_num(const char* key) { return SC_INI_R(kSaveSection, key, 0); }
void save_set(const char* key, double v) { SC_INI_W(kSaveSection, key, v); }

// The score is read once, so the test and the post see the same number. A score of 0 is posted
// too.
void post_score(const net& self, double (*score)(), void (*post)(double)) {
    double s = score();
    if (s == 0) ac_aac(self, 179);
    post(s);
}

}  // namespace

void net_star_revive(net& self) {
    (void)self;
    revive_with_stars();
}

void net_time_skip(net& self) {
    (void)self;
    const double skips = get_v2s(v2s_skip);
    // With 0, 1, 2 and 3 counted skips the price is 11, 12, 14 and 18 stars.
    const double cost = std::pow(2, skips) + 10;
    // The price may have risen past the stars in hand since the box opened.
    if (get_v2s(v2s_stars_picked) < cost) return;
    // Holding item 91 leaves the counter alone, so the next skip costs the same. `cost` was fixed
    // before this, so a raised counter affects only later skips.
    if (s_item_num(91) == 0) set_v2s(v2s_skip, skips + 1);
    set_v2s(v2s_stars_picked, get_v2s(v2s_stars_picked) - cost);
    eng::with<enemy>([](enemy& e) {
        if (e.big_boss == 0) {
            // Its own zero-HP check starts the death; die_skip keeps the pay-out away.
            e.die_skip = 1;
            e.hp = 0;
        } else {
            boss_mp(e, 100000);
        }
        boss_event(e.hp, e.cc);
    });
    if (game::system* run = eng::first<game::system>()) {
        // Shows the price of the next skip, from the counter as just updated: after a first skip
        // without item 91 it is 12.
        run->skiplose = std::pow(2, get_v2s(v2s_skip)) + 10;
        game_pause_com(*run);
    }
    // Woken by the resume above, so the hero is there to be found.
    player* hero = eng::first<player>();
    if (hero) s_set_atr(*hero, 1);
    global.GAME_SPEED = 0.05;
    if (hero) hero->supertime = 120;
    SC_Sound_n(21, 0.6);
    SC_Sound_n(30, 0.5);
    SC_Sound_n(65, 0.5);
    if (ef_ani* seal = eng::instance_create<ef_ani>(360, 800)) {
        seal->sprite_index = sprite_of("spr_ss_icon");
        seal->depth = -100;
        seal->image_xscale = seal->image_yscale = 0.8;
        seal->image_alpha = 0;
        seal->atime = 1;
    }
}

// Choice 1 is the yes. Boxes 15 and 30 also give choice 2 a meaning, while 9 and 12 act whatever
// was chosen.
void net_callback(net& self) {
    const auto taken = take_answer(self);
    if (!taken) return;
    int id = static_cast<int>(taken->box);
    double answer = taken->choice;
    bool ok = answer == 1;
    switch (id) {
        case 9:
            net_initial(self);
            net_busy(self);
            break;
        case 10:
            if (ok) post_score(self, [] { return get_v2s(v2s_score); }, net_post_score);
            break;
        case 11:
            // Floor 51 is the first that counts, and a time of 0 or less is not sent.
            if (ok && get_v2s(v2s_floor) > 50) {
                self.this_TIME = get_v2s(v2s_clock) / 10000;
                if (self.this_TIME > 0) net_post_score2(self.this_TIME);
            }
            break;
        case 14:
            if (ok) post_score(self, [] { return get_v2s(v2s_score); }, net_post_score3);
            break;
        case 12:
            if (self.db_ok == 1) {
                net_busy(self);
                net_get_time(self);
                self.center_again = true;
            }
            break;
        case 15:
            // While an ad can be shown and the saved counter is still 0, a yes leads to a second
            // question, answered as 21, and choice 2 pays in stars. Otherwise the yes itself pays
            // in stars.
            if (ad_isopen() == 1 && save_num("free_ad_gift_num_2") == 0) {
                if (answer == 1) ask(self, "是否观看广告免费复活？", 21);
                else if (answer == 2) net_star_revive(self);
            } else if (ok) {
                net_star_revive(self);
            }
            break;
        case 17:
            if (ok) {
                // The count stops at 0: 1 becomes 0 and 0 stays 0. Both values are saved before
                // the run continues; declining drops all remaining continues.
                save_set("d_continue", std::max(0.0, save_num("d_continue") - 1));
                save_set("SL", save_num("SL") + 1);
                continue_game();
            } else {
                save_set("d_continue", 0.0);
            }
            break;
        case 18:
            if (ok) rm_to(3);
            break;
        case 19:
            if (ok) {
                game_pause_com();
                if (game::system* run = eng::first<game::system>()) run->alarms[9] = 5;
            }
            break;
        case 20:
            if (ok) ENDGAME("退出游戏", 0);
            break;
        case 21:
            if (ok && show_ad("复活", 3) == 1) {
                // A nonzero value here closes the ad path of box 15, so it is written only once
                // show_ad has returned 1.
                save_set("free_ad_gift_num_2", 1.0);
                if (game::system* run = eng::first<game::system>()) run->free_reborn_num = 1;
            }
            break;
        case 23:
            if (ok) eng::with<ui_pass>([](ui_pass& d) { d.pp = 10; });
            break;
        case 30:
            if (answer == 1) {
                show_ad("额外星星", 8);
            } else if (answer == 2) {
                sys_ALL* app = eng::first<sys_ALL>();
                // Without a sys_ALL instance the level counts as not cleared, and then only a dead
                // player leaves for room 3.
                bool cleared = app && app->end_level == 1;
                if (get_player_die() == 1 || cleared) rm_to(3);
            }
            break;
        case 31:
            if (ok) show_ad("免费金币", 1);
            break;
        case 32:
        case 33:
            if (ok) if (game::system* run = eng::first<game::system>()) run->user_event(3);
            break;
        case 40:
            if (ok) net_time_skip(self);
            break;
        default: break;  // no rule: dropped
    }
}

}  // namespace game
