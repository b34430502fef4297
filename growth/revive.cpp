/*
 * Prices and carries out a revive after a lost run, paid or free. Both ways check for a snapshot
 * before touching any stars, take back the award the settlement gave, restore the settled save
 * keys and load the snapshot. reborn_do comes last, because it strengthens the hero found after
 * loading.
 */
#include "growth/revive.h"

#include <algorithm>
#include <cmath>

#include "achievements/medal.h"
#include "core/global.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/snapshot.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "growth/wallet.h"
#include "objects/enemy.h"
#include "objects/net.h"
#include "objects/player.h"
#include "objects/system.h"
#include "core/run_log.h"

namespace game {

double get_reborn_num() {
    const double n = get_v2s(v2s_floor);
    double base = 0;
    if (global.g_mode == 1) {
        base = 100;
    } else if (global.g_mode == 2) {
        base = std::max(100.0, std::floor(4 * n));
    } else if (global.g_mode == 9) {
        base = 1;
    } else {
        // The later tests overwrite the earlier ones, so they must stay in ascending order. Floor
        // 90 gives 30, raised to 100, and costs 20; floor 240 costs 48.
        base = std::floor(n / 3);
        if (n > 100) base = std::floor(n / 2);
        if (n > 200) base = n;
        if (n > 250) base = std::floor(1.5 * n);
        base = std::max(100.0, base);
    }
    // Keeps the price at 1 or more: mode 9 would otherwise round 0.2 down to 0.
    return std::max(1.0, std::floor(base * 0.2));
}

void reborn_do() {
    if (global.g_hero != 12) return;
    player* hero = eng::first<player>();
    if (!hero) return;
    // Counted across the revives of one lord fight, so each retry grants more.
    const double r = SC_INI_R(kSaveSection, "boss_reborn", 0);
    const double a = hero->ability.num(5);
    // With r 2 and a 5 this adds 10 here and 2 to temp_atkl, which the log shows as 200%.
    hero->temp_immune += r * a;
    hero->temp_atkl += r * a * 0.2;
    hero->getimmune += hero->temp_immune;
    add_glog(kGlogFree, "复仇强化:临时庇护+" + eng::num_to_text(r * a) + "，临时终伤+" +
                            eng::num_to_text(r * a * 20) + "%");
    const double medal = get_cab(62);
    if (medal > 0) set_v2s(v2s_temp_revive, get_v2s(v2s_temp_revive) + medal);
}

namespace {

double save_num(const char* key) { return SC_INI_R(kSaveSection, key, 0); }

// What the settlement took from the save comes back, as the network client kept it.
void restore_settled_keys() {
    // Without a network object both keys stay as the settlement left them.
    if (const net* link = net_find()) {
        SC_INI_W(kSaveSection, "creward", link->temp_creward);
        SC_INI_W(kSaveSection, "d_continue", link->temp_d_continue);
    }
    global.USE_REBORN = 1;
    SC_INI_W(kSaveSection, "SL", save_num("SL") + 1);
}

}  // namespace

// Without a snapshot a revive would take the stars and bring nothing back.
bool snapshot_missing() {
    if (snapshot_exists()) return false;
    save_error();
    return true;
}

void revive_with_stars() {
    if (snapshot_missing()) return;
    double price = get_reborn_num();
    set_v2s(v2s_star_wallet, save_num("d_star"));
    double owned = get_v2s(v2s_star_wallet);
    const system* run = eng::first<system>();
    // The award is part of the saved balance but is taken back on revive, so it cannot help pay:
    // with 500 saved, 80 awarded and a price of 430, only 420 count and the revive is refused.
    if (run && run->starget > 0) owned -= get_v2s(v2s_star_award);
    if (owned < price || price <= 0) {
        set_v2s(v2s_star_wallet, save_num("d_star"));
        s_call_info(0, "星星不足");
        return;
    }
    const double award = get_v2s(v2s_star_award);
    // Price and award leave together, while the medal count below loses only the award.
    set_star(-(price + award));
    SC_INI_W(kSaveSection, "starmedal_star", save_num("starmedal_star") - award);
    restore_settled_keys();
    load_now();
    reborn_do();
}

void revive_free() {
    // The box closes before the checks, so it goes even when no revive follows.
    eng::with<ui_info>([](ui_info& box) {
        if (box.sp_id == 999) eng::instance_destroy(box);
    });
    if (get_player_die() != 1 || snapshot_missing()) return;
    set_v2s(v2s_star_wallet, save_num("d_star"));
    const double award = get_v2s(v2s_star_award);
    if (award > 0) {
        set_star(-award);
        SC_INI_W(kSaveSection, "starmedal_star", save_num("starmedal_star") - award);
    }
    restore_settled_keys();
    load_now();
    reborn_do();
}

}  // namespace game
