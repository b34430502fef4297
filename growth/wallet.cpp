/*
 * Changes the two currency balances held in the save and passes each change on to the hub object
 * when one exists. Both setters start from the saved balance, so the save is the authority, and
 * store the result floored at 0. Without a hub the balances still change; just the display updates
 * are skipped.
 */
#include "growth/wallet.h"

#include <algorithm>

#include "core/run_values.h"
#include "core/save_store.h"
#include "engine/world/world.h"
#include "objects/sys_level.h"

namespace game {

namespace {

// The theatre's wallet counter shows each change for a while.
sys_level* hub() { return eng::first<sys_level>(); }

double save_num(const char* key) { return SC_INI_R(kSaveSection, key, 0); }

// The member pointers choose the currency. Deltas add up in the sum, while each change restarts
// the timer at 240.
void show_change(double sys_level::*sum, double sys_level::*time, double delta) {
    sys_level* h = hub();
    if (!h) return;
    h->*sum += delta;
    h->*time = 240;
}

}  // namespace

void s_set_star(double balance) { SC_INI_W(kSaveSection, "d_star", balance > 0 ? balance : 0); }

void set_star(double delta) {
    set_v2s(v2s_star_wallet, save_num("d_star"));
    set_v2s(v2s_star_wallet, get_v2s(v2s_star_wallet) + delta);
    // Neither total shrinks here: a delta of -50 raises b_star by 50, even if the balance was 30
    // and is saved as 0.
    if (delta > 0) SC_INI_W(kSaveSection, "a_star", save_num("a_star") + delta);
    if (delta < 0) SC_INI_W(kSaveSection, "b_star", save_num("b_star") - delta);
    show_change(&sys_level::num_star, &sys_level::num_star_time, delta);
    // Slot 51 keeps the unclamped sum until the next reload; the save never goes below 0.
    s_set_star(get_v2s(v2s_star_wallet));
    refresh_star();
}

double get_moon() { return save_num("d_moon"); }

double set_moon(double delta) {
    const double balance = std::max(0.0, get_moon() + delta);
    SC_INI_W(kSaveSection, "d_moon", balance);
    show_change(&sys_level::num_moon, &sys_level::num_moon_time, delta);
    refresh_moon(balance);
    return balance;
}

void refresh_star() {
    if (sys_level* h = hub()) {
        h->ms_alpha = 0;
        h->ms_type = 0;
    }
}

void refresh_moon(double balance) {
    if (sys_level* h = hub()) {
        h->ms_alpha = 0;
        h->ms_type = 1;
        h->now_moon = balance;
    }
}

}  // namespace game
