/*
 * Passes an attack value through a chain of percentage cuts and flat subtractions, most of them
 * floored at once. The order matters: 40 cut by 25 % and then by 5 gives 25, while the reverse
 * gives 26. Steps that need the player, the system or the enemy are skipped when that object is
 * missing.
 */
#include "player/damage.h"

#include <algorithm>
#include <cmath>

#include "achievements/medal.h"
#include "core/global.h"
#include "core/pet_hooks.h"
#include "core/run_values.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "growth/awakening.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"

namespace game {

namespace {

double fl(double v) { return eng::rfloor(v); }
// a x (1 - p %), floored.
double cut(double a, double p) { return fl(a * (100 - p) / 100); }

}  // namespace

double s_is_devil() {
    const double g = global.g_gunid;
    return s_out_isex(28) > 0 && (g == 37 || g == 41 || g == 44 || g == 48) ? 1 : 0;
}

double reduce_damage(double a) {
    player* hp = eng::first<player>();
    system* s = eng::first<system>();
    enemy* e = eng::first<enemy>();
    const double hero = global.g_hero;
    a = fl(a);
    if (hp) {
        player& p = *hp;
        // This step raises the damage: 100 with run_point 20 and run_time 200 becomes 110.
        if (p.run_point > 0) a += fl(a * p.run_point / 100 * p.run_time / 400);
        if (p.evo_13_on > 0) a = fl(a * (1 - 0.6 * p.evo_13_on - p.evo_13_count / 30));
    }
    if (get_cab(93) > 0 && s) a -= s->outre_num * get_cab(93);
    if (const double v = ako_symbol(30); v > 0) a -= v;
    if (hp) {
        player& p = *hp;
        // Each copy multiplies and floors separately: with nodie 0.9, three copies take 100 to 90,
        // 81 and 72.
        for (int i = 0; i < static_cast<int>(s_item_num(80)); ++i) a = fl(a * p.nodie);
        const double rage = p.item_sp.num(16);
        // From 10 rage both lines apply, halving first: 21 becomes 10, then 9.
        if (hero == 2 && rage >= 10) a = fl(a / 2);
        if (hero == 2 && rage >= 2) a -= 1;
        if (hero == 4 && p.rvsp > 0) a = cut(a, get_ab(6));
        if (hero == 8 && e && e->boss_res > 0 && q_pres(s_get_qqres(global.g_gunid), e->boss_res) == -1)
            a = cut(a, get_ab(4));
        if (hero == 9 && p.item_sp.num(26) > 0) a = cut(a, get_ab(4));
        if (p.fish_def > 0) a = fl(a * (1 - p.fish_num * 0.05));
        if (p.evo_def > 0) a = fl(a * 100 / (p.evo_def + 100));
    }
    if (player_is_mix() == 1) a -= fl(get_cab(49));
    if (const double v = ako_symbol(15); v > 0) a = cut(a, v);
    if (hp) a = fl(a * (1 - hp->hit_reduce));
    if (s && s->elf_gemini == 0) {
        if (const double v = pet_skill(9, 0); v > 0) a = cut(a, v);
    }
    if (const double v = pet_skill(7); v > 0) a = cut(a, v);
    if (const double v = spelf_do(76); v > 0) a = cut(a, v);
    if (hp && hp->supertime > 0) {
        if (const double v = spelf_do(78); v > 0) a = cut(a, v);
    }
    if (const double v = spelf_do(13); v > 0) a -= fl(v);
    if (const double v = spelf_do(14); v > 0 && s) {
        // The cap loosens by 2 points a hit. With v 30 and elf_kingp 10, one hit can take 80 % of
        // bhp_max; once elf_kingp reaches v the cap is all of bhp_max. It never goes below 10.
        const double left = std::max(v - s->elf_kingp, 0.0);
        const double cap = std::max(fl((100 - left) / 100 * s->bhp_max), 10.0);
        a = std::min(a, cap);
        s->elf_kingp += 2;
    }
    a = std::max(1.0, a);
    if (hp && hp->nofire <= 0) {
        const int n = static_cast<int>(s_item_num(16));
        if (n > 0) {
            double f = 0.6 + eng::random(0.4);
            for (int i = 1; i < n; ++i) f *= 0.6 + eng::random(0.4);
            a = fl(a * f);
        }
    }
    // Needed again because the random factor can floor a 1 down to 0.
    a = std::max(a, 1.0);
    if (e && e->big_boss > 0 && s) {
        const double HP = get_v2s(v2s_hp);
        // Added after all reductions, so none of them softens it. With HP 100 and gphpmax 60 it
        // adds up to 20.
        if (HP > s->gphpmax) a += fl((HP - s->gphpmax) * eng::random(1) * 0.5);
    }
    return a;
}

}  // namespace game
