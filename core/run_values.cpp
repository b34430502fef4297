/*
 * Keeps the run's numbers in the first sys_ban, reached by slot number. v2s_valid screens a slot
 * before it becomes an index; slot_ref then finds its field, or the value goes to v2s_v at slot
 * minus 100. Without a sys_ban, reads give 0 and writes are dropped.
 */
#include "core/run_values.h"

#include <cmath>

#include "core/global.h"
#include "effects/ef_num.h"
#include "engine/util/random.h"
#include "engine/world/world.h"

namespace game {

namespace {

constexpr int kArrayBase = 100;
constexpr int kArraySlots = 30;   // 100-129

// Null sends the caller to the array. v2s_ini dereferences slots 0-12 untested, so each of them
// needs a case here.
double* slot_ref(sys_ban& b, int slot) {
    switch (slot) {
        case v2s_combo: return &b.v2s_g_combo;
        case v2s_floor: return &b.v2s_g_enemynum;
        case v2s_hp: return &b.v2s_g_php;
        case v2s_attack: return &b.v2s_g_patk;
        case v2s_ammo: return &b.v2s_g_pnum;
        case v2s_coins: return &b.v2s_d_gold;
        case v2s_score: return &b.v2s_game_score;
        case v2s_clock: return &b.v2s_game_time;
        case v2s_reroll: return &b.v2s_regold;
        case v2s_difficulty: return &b.v2s_hard;
        case v2s_stars_picked: return &b.v2s_getstar;
        case v2s_lord_score: return &b.v2s_rescore;
        case v2s_stage_base: return &b.v2s_scorebase;
        case v2s_star_wallet: return &b.v2s_star;
        default: return nullptr;
    }
}

double two_decimals(double v) {
    // NaN and infinity are stored as 0; 3.14159 becomes 3.14.
    if (!std::isfinite(v)) return 0;
    const double r = std::round(v * 100) / 100;
    return r == 0 ? 0 : r;   // no "-0" in texts made from it
}

}  // namespace

void sys_ban::create() {
    persistent = true;
    v2s_ini(*this);
}

bool v2s_valid(double slot) {
    // Rejects fractions such as 4.5, and NaN, which never equals itself.
    if (slot != std::floor(slot)) return false;
    return (slot >= 0 && slot <= 12) || slot == 51 || (slot >= kArrayBase && slot < kArrayBase + kArraySlots);
}

void set_v2s(double slot, double value) {
    if (!v2s_valid(slot)) return;
    sys_ban* b = eng::first<sys_ban>();
    if (!b) return;
    const int s = static_cast<int>(slot);
    if (double* f = slot_ref(*b, s)) *f = two_decimals(value);
    else b->v2s_v.set(static_cast<std::size_t>(s - kArrayBase), two_decimals(value));
}

double get_v2s(double slot) {
    if (!v2s_valid(slot)) return 0;
    sys_ban* b = eng::first<sys_ban>();
    if (!b) return 0;
    const int s = static_cast<int>(slot);
    if (double* f = slot_ref(*b, s)) return *f;
    return b->v2s_v.num(static_cast<std::size_t>(s - kArrayBase));
}

double run_difficulty() { return get_v2s(v2s_difficulty); }

void v2s_ini() {
    if (sys_ban* b = eng::first<sys_ban>()) v2s_ini(*b);
}

void v2s_ini(sys_ban& b) {
    for (int s = 0; s <= 12; ++s) *slot_ref(b, s) = 0;
    b.v2s_v.clear();
    b.v2s_v.resize(kArraySlots);   // every entry 0
    // These follow the loop, which has just zeroed slots 8 and 9.
    b.v2s_regold = 1;
    b.v2s_hard = 1;
    b.v2s_star = 240;
}

ef_num* s_add_score(eng::Instance& self, double n) {
    if (n < 1) n = 1;
    set_v2s(v2s_score, get_v2s(v2s_score) + n);
    // The score is already added here, so other modes still count it but return null.
    if (global.g_mode != 0 && global.g_mode != 3) return nullptr;
    // The popup's scatter is looks only: it must not shift the run's seeded draws.
    const double dx = eng::cosmetic_rng().irand2(-30, 30);
    // With y 400 and digy 10 the number starts at 280.
    ef_num* e = c_ef_num(self.x + dx, self.y - 30 + self.get_field("digy").num() - 100, n);
    e->type = 5;
    e->image_alpha = 2;
    return e;
}

}  // namespace game
