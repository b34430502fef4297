/*
 * Derives an opponent's numbers from the run's floor and difficulty: hit points, gun, reload rate,
 * ammunition and the damage limit. The setters share one pattern: a base value by game mode, then
 * traits and other modifiers in a fixed order, then a write to the opponent. The gun id has to be
 * chosen before the reload rate, which reads it. Tuning factors come through enemy_data, and the
 * traits pass through each_trait, which a full lock can switch off.
 */
#include "bosses/scaling.h"

#include <algorithm>
#include <cmath>

#include "achievements/medal.h"
#include "companions/pet.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/utility.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/enemy.h"
#include "objects/net.h"
#include "objects/player.h"
#include "objects/system.h"

namespace game {

namespace {

double fl(double x) { return eng::rfloor(x); }

// Difficulty as a table row 1-5; anything else reads as the nearest row.
int row_of(double d) {
    // A non-finite difficulty reads as row 1. Otherwise 2.4 gives row 2 and 7 gives row 5.
    if (!std::isfinite(d)) return 1;
    return static_cast<int>(std::clamp(std::round(d), 1.0, 5.0));
}

// The xN step of the HP tables: value + floor((N - 1) x value).
double times(double v, double n) { return v + fl((n - 1) * v); }

// Looks at both traits without regard to lock_all, unlike each_trait, so the halving in
// s_boss_set_hp also applies to a locked opponent.
bool has_trait(const enemy& e, double t) { return e.boss == t || e.boss2 == t; }

// The traits of `boss`, then of `boss2` (the second only when the first is set). A fully
// locked opponent that is no devil has no trait skills, so a gun refreshed while it is
// locked loses their reload and ammunition multipliers.
template <class F>
void each_trait(const enemy& e, F&& fn) {
    if (e.boss == 0) return;
    if (e.lock_all > 0 && e.is_sin == 0) return;
    fn(e.boss);
    if (e.boss2 != 0) fn(e.boss2);
}

double normal_hp(double L, int d, bool boss) {
    const double E0 = enemy_data(0);
    double v = 0;
    switch (d) {
        case 1:
            // The floor bands add up and do not replace one another. At L = 250 this row gives 3 +
            // 100 + 100 = 203, then 15 x 150 makes 2453 and 40 x 50 makes 4453.
            v = 3 + 2 * fl(L / 5) + 50 * fl(L / 100);
            if (L >= 100) v += 15 * (L - 100);
            if (L >= 200) v += 40 * (L - 200);
            if (boss) {
                // Both steps apply from 400 on, so a boss there has six times the value.
                if (L >= 300) v = times(v, 2);
                if (L >= 400) v = times(v, 3);
            }
            break;
        case 2:
            v = 3 + 5 * fl(L / 5) + 150 * fl(L / 100);
            if (L >= 100) v += 20 * (L - 100);
            // The flat part makes a jump when the band opens: at exactly L = 200 the 1000 is added
            // while the per-floor part is still 0.
            if (L >= 200) v += 1000 + 40 * (L - 200);
            if (L >= 300) v += (130 + E0) * (L - 300);
            if (boss && L >= 300) v = times(v, 3);
            break;
        case 3:
            v = 5 + 5 * fl(L / 5) + 200 * fl(L / 100);
            if (L >= 100) v += 25 * (L - 100);
            if (L >= 200) v += 2000 + 50 * (L - 200);
            if (L >= 300) v += 3000 + (180 + E0) * (L - 300);
            if (boss) {
                // Two steps: at 400 and above a boss is tripled and then quadrupled.
                if (L >= 400) v = times(v, 3);
                if (L >= 400) v = times(v, 4);
                else if (L >= 300) v = times(v, 3);
                else if (L >= 200) v = times(v, 2);
            }
            break;
        case 4:
            v = 150 + 30 * fl(L / 5) + 300 * fl(L / 50);
            if (L >= 100) v += 30 * (L - 100);
            if (L >= 200) v += 5000 + 100 * (L - 200);
            if (L >= 300) v += 8000 + (300 + E0) * (L - 300);
            if (boss) {
                // One multiplier applies, the highest reached: a boss at 400 gets 4, not 4 on top
                // of 3. At L = 300 with E0 = 0 the sum is 32750 and a boss has 98250.
                if (L >= 400) v = times(v, 4);
                else if (L >= 300) v = times(v, 3);
                else if (L >= 200) v = times(v, 2);
            }
            break;
        default:
            v = 1000 + 100 * fl(L / 5) + 300 * fl(L / 10);
            if (L >= 100) v += 200 * (L - 100);
            if (L >= 200) v += 20000 + 300 * (L - 200);
            if (L >= 300) v += 50000 + (1000 + E0) * (L - 300);
            if (boss) {
                if (L >= 400) v = times(v, 6);
                else if (L >= 300) v = times(v, 4);
                else if (L >= 200) v = times(v, 3);
            }
            break;
    }
    return v;
}

double base_hp(double L, double d, bool boss) {
    const double mode = global.g_mode;
    if (mode == 1) {
        double v = 5 + 5 * fl(L / 5);
        if (L > 50) v += 10 * L;
        // The tuning factor is held at 1 or above, so it can raise hit points but not lower them.
        return fl(v * std::max(enemy_data(10), 1.0));
    }
    if (mode == 2) {
        double v = 15 + 5 * L;
        // These bands multiply the whole of L, not the part above the threshold, so the value
        // leaps: L = 10 gives 65 and L = 11 gives 55 + 15 + 440 = 510.
        if (L > 10) v += 40 * L;
        if (L > 20) v += 200 * L;
        if (L > 30) v += 600 * L;
        if (L > 40) v += 1000 * L;
        if (L > 50) v += 1500 * L;
        return fl(v * std::max(enemy_data(5), 1.0));
    }
    if (mode == 3) {
        double v = 5 + 10 * fl(L / 5) + 150 * fl(L / 100);
        if (L >= 100) v += 15 * (L - 100);
        if (L >= 150) v += 40 * (L - 150);
        if (L >= 200) v += 50 * (L - 200);
        if (L >= 250) v += (200 + enemy_data(0)) * (L - 250);
        // Arcade floors from 300 on are hard for every opponent, boss or not.
        if (L >= 300) v = times(v, 3);
        // Comes on top of the tripling above, so from 400 on the value is twelvefold.
        if (L >= 400) v = times(v, 4);
        return v;
    }
    if (mode == 9) {
        static constexpr double kPractice[] = {5000, 10000, 20000, 30000, 50000};
        // Depends on difficulty alone; the floor plays no part. row_of keeps the index between 0
        // and 4.
        return kPractice[row_of(d) - 1];
    }
    return normal_hp(L, row_of(d), boss);
}

double normal_rate(double L, int d, bool boss) {
    double r = 0;
    if (d <= 3) {
        // The cap of 1 covers this first term; the later additions can go past it. At L = 200 the
        // term is 0.02 + 0.005 x 40 = 0.22, and the next line brings it to 0.26.
        r = std::min(0.02 + 0.005 * fl(L / 5), 1.0);
        if (L > 150) r += 0.001 * fl(L / 5);
        if (d >= 2 && L > 250) r += 0.001 * fl(L / 10);
        if (d == 3 && L > 300) r += 0.05;
    } else if (d == 4) {
        r = std::min(0.1 + 0.005 * fl(L / 10), 1.0);
        // A boss gains 0.3 here and a soldier 0.1: at L = 310 the rate goes from 0.255 to 0.555 or
        // 0.355.
        if (L > 300) r += 0.1 + (boss ? 0.2 : 0);
    } else {
        r = std::min(0.1 + 0.01 * fl(L / 10), 1.0);
        if (L > 300) r += 0.2 + (boss ? 0.2 : 0);
    }
    return r;
}

}  // namespace

double enemy_data(int i) {
    // The net object's table wins entry by entry: an index beyond its end falls back to the
    // defaults, so a short table still works.
    if (net* n = eng::first<net>(); n && n->enemy_data.size() > static_cast<std::size_t>(i))
        return n->enemy_data.num(static_cast<std::size_t>(i));
    const eng::GArray d = enemy_data_defaults();
    return d.num(static_cast<std::size_t>(i));
}

// ---- hit points ------------------------------------------------------------------------------

double s_boss_set_hp(enemy& self, std::optional<double> level) {
    // A given level replaces the floor for the base value; the difficulty still comes from the
    // run.
    const double L = level ? *level : get_v2s(v2s_stage_base);
    const double d = get_v2s(v2s_difficulty);
    double hp = base_hp(L, d, self.boss > 0);
    // Two traits multiply together: 2 with 12 gives 1.5 x 2 = 3 times the base.
    each_trait(self, [&](double t) {
        if (t == 2) hp *= 1.5;
        else if (t == 12) hp *= 2;
        else if (t == 22) hp *= 2.5;
    });
    if (system* s = eng::first<system>()) hp += fl(hp * s->curse_event_enemy_hp);
    // Each RBLV adds 30 percent of the value that already includes the curse bonus: at RBLV 2,
    // 1000 becomes 1600.
    hp += fl(hp * 0.3 * self.RBLV);
    // Halved once even if both traits are in the list. The part taken off is rounded down, so 101
    // leaves 51.
    if (has_trait(self, 30) || has_trait(self, 34) || has_trait(self, 41)) hp -= fl(hp / 2);
    if (self.is_sin > 0) {
        hp *= 7;
        // A low result is replaced, not raised by a share: 600 x 7 = 4200 falls short of 5000, and
        // with boss_hard 3 becomes 6000.
        if (hp < 5000) hp = 2000 * self.boss_hard;
    }
    hp = fl(hp);
    SDM("实际" + eng::num_to_text(get_v2s(v2s_stage_base)));
    q_show("敌人血量", hp);
    // Writes hp but not hpmax; the value is also returned for the caller.
    self.hp = hp;
    return hp;
}

// ---- the gun -----------------------------------------------------------------------------------

double get_Xqq() {
    if (global.g_mode == 3) return eng::irand2(41, 55);
    // Id 56 is rarer than the rest: three rolls in ten leave it out, and the other seven give it
    // one chance in 16, about 4 percent overall.
    return eng::irand(9) < 3 ? eng::irand2(41, 55) : eng::irand2(41, 56);
}

void s_boss_set_qqid(enemy& self) {
    const double L = get_v2s(v2s_stage_base);
    if (row_of(get_v2s(v2s_difficulty)) == 5) {
        // One chance in 20 in arcade and one in 5 elsewhere. On row 5 neither the floor nor being
        // a boss changes the choice.
        const bool top_grade = global.g_mode == 3 ? eng::irand(19) == 0 : eng::irand(4) == 0;
        self.gunid = top_grade ? get_Xqq()
                               : eng::choose<double>(16, 21, 24, 23, 25, 26, 27, 28, 31, 34, 35, 36,
                                                     38, 39, 6, 14);
        return;
    }
    // The upper end widens by 8 every 20 floors and stops at 40: L = 45 gives 24, and 80 or more
    // gives 40.
    const double top = std::min(8 * fl(L / 20) + 8, 40.0);
    if (self.boss > 0) {
        // For a boss the lower end rises too: L = 45 draws from 6 to 24, and from L = 190 on it
        // draws from 21 to 40.
        self.gunid = eng::irand2(2 + std::min(fl(L / 10), 19.0), top);
        if (L > 250)
            self.gunid = eng::choose<double>(16, 21, 24, 23, 25, 26, 27, 28, 31, 34, 35, 38, 39, 6, 14);
        return;
    }
    self.gunid = eng::irand2(2, top);
    // Far up the tower a soldier never carries the slow-reloading gun 24.
    for (int tries = 0; L > 200 && self.gunid == 24 && tries < 1000; ++tries) self.gunid = eng::irand2(2, top);
}

// ---- reload rate -------------------------------------------------------------------------------

void s_boss_set_qqtimesp(enemy& self) {
    const double L = get_v2s(v2s_stage_base);
    const double mode = global.g_mode;
    const bool boss = self.boss > 0;
    double r = 0;
    if (mode == 1) {
        r = std::min(0.01 + 0.01 * fl(L / 3), 1.0);
    } else if (mode == 2) {
        r = std::min(0.01 + 0.01 * L, 1.0);
    } else if (mode == 3) {
        r = std::min(0.02 + 0.005 * fl(L / 5), 1.0);
        if (L > 100) r += 0.001 * fl(L / 5);
        if (L > 250) r += 0.001 * fl(L / 5);
        if (L > 300) r += 0.1;
        if (L > 400) r += 0.1 + (boss ? 0.2 : 0);
    } else {
        r = normal_rate(L, row_of(get_v2s(v2s_difficulty)), boss);
    }
    // A p_asp entry of 0.4 leaves the rate as it is. The cap at 0.7 limits the gain to 1.75 times.
    r *= std::min(self.p_asp.num(1), 0.7) / 0.4;
    if (self.gunid == 24) r /= 3;
    if (self.curse > 0) r *= 1 + self.curse / 20;
    // Order matters with two traits, since trait 10 clamps what it finds. A rate of 0.3 becomes
    // 0.07, and a second trait 23 then multiplies it to 0.1225.
    each_trait(self, [&](double t) {
        if (t == 3) r *= 1.25;
        else if (t == 13) r *= 1.5;
        else if (t == 23) r *= 1.75;
        else if (t == 10) r = std::clamp(r / 2, 0.015, 0.07);
    });
    self.guntimesde = get_cab(84);
    // Turns a percentage into a divisor: 25 gives 100 / 125 = 0.8.
    self.guntimespa = 100 / (self.guntimesde + 100);
    // This floor holds before the gun rules below, so gun 56 can still end at 0.002.
    r = std::max(r, 0.01);
    if (self.gunid == 53) {
        // Uses the rate before it is divided: at 0.4 laser_sp is 20 + 30 x 0.6 = 38, and the rate
        // then becomes 0.08.
        self.laser_sp = 20 + 30 * std::max(1 - r, 0.0);
        r = std::clamp(r / 5, 0.05, 0.5);
        q_cpmask();
    } else if (self.gunid == 56) {
        r /= 5;
    }
    self.guntimesp = r;
}

// ---- ammunition --------------------------------------------------------------------------------

void s_boss_set_qqnum(enemy& self) {
    const double L = get_v2s(v2s_stage_base);
    double n = 0;
    if (global.g_mode == 1) {
        n = fl((10 + 7 * fl(L / 5)) * enemy_data(13));
    } else if (global.g_mode == 2) {
        n = 10 + L * (4 + enemy_data(8));
    } else {
        // The bands below add up. At L = 310 with boss_hard 2 this line gives 5 + 124 + 10 = 139,
        // and the five bands passed bring it to 349 before the tuning factor.
        n = 5 + 2 * fl(L / 5) + 5 * self.boss_hard;
        if (L > 100) n += 10;
        if (L > 150) n += 20;
        if (L > 200) n += 30;
        if (L > 250) n += 50;
        if (L > 300) n += 100;
        if (L > 400) n += 200;
        if (self.boss_hard == 5) n *= 2;
        n = fl(n * std::max(enemy_data(3), 1.0));
    }
    if (self.curse > 0) n *= 2;
    each_trait(self, [&](double t) {
        if (t == 5) n += fl(n * 0.25);
        else if (t == 15) n += fl(n * 0.5);
        else if (t == 25) n += fl(n);
    });
    // Added after the curse and the traits, so they do not multiply it.
    n += self.more_gunnum;
    // Overrides everything worked out above, including the extra from more_gunnum.
    if (self.is_sin > 0) n = 100;
    self.gunnum = self.gunnum_max = n;
    if (system* s = eng::first<system>()) s->gunnum_max = n;
    // Cuts the current count and leaves the maximum: with 349 rounds and 20 percent the opponent
    // starts on 349 - 69 = 280.
    if (double v = spelf_do_at(self, 17); v > 0)
        self.gunnum = std::max(0.0, self.gunnum - fl(self.gunnum_max * v / 100));
}

// ---- damage limit, lord factor, names ------------------------------------------------------------

double protect_enemy(std::optional<double> k) {
    system* s = eng::first<system>();
    double L = s ? s->system_gs : 0;
    double d = s ? s->system_hard : 1;
    // system_gs of 0, or no system object, means the floor and difficulty come from the run values
    // instead.
    if (!s || s->system_gs == 0) {
        L = get_v2s(v2s_stage_base);
        d = get_v2s(v2s_difficulty);
    }
    const double mode = global.g_mode;
    double v = 0;
    if (mode == 1) {
        v = 2 + 2 * fl(L / 5);
        if (L > 50) v += 5 * L;
    } else if (mode == 2) {
        v = 10 + 2 * L;
        if (L > 10) v += 20 * L;
        if (L > 20) v += 70 * L;
    } else if (mode == 3) {
        v = 2 + 5 * fl(L / 5) + 50 * fl(L / 100);
        if (L >= 100) v += 10 * (L - 100);
        if (L >= 150) v += 20 * (L - 150);
        if (L >= 200) v += 25 * (L - 200);
        if (L >= 250) v += 100 * (L - 250);
        // From 400 on both doublings apply, giving four times the sum.
        if (L >= 300) v *= 2;
        if (L >= 400) v *= 2;
    } else if (mode == 9) {
        v = 10000;
    } else {
        switch (row_of(d)) {
            case 1:
                v = 2 + fl(L / 5) + 20 * fl(L / 100);
                if (L >= 100) v += 5 * (L - 100);
                if (L >= 200) v += 15 * (L - 200);
                // Rows 1 and 2 grow by doubling at 300 and again at 400; the higher rows add flat
                // amounts and steeper per-floor terms instead.
                if (L >= 300) v *= 2;
                if (L >= 400) v *= 2;
                break;
            case 2:
                v = 2 + 3 * fl(L / 5) + 80 * fl(L / 100);
                if (L >= 100) v += 10 * (L - 100);
                if (L >= 200) v += 25 * (L - 200);
                if (L >= 300) v *= 2;
                if (L >= 400) v *= 2;
                break;
            case 3:
                v = 2 + 2 * fl(L / 5) + 150 * fl(L / 100);
                if (L >= 100) v += 20 * (L - 100);
                if (L >= 200) v += 1000 + 30 * (L - 200);
                if (L >= 300) v += 2000 + 120 * (L - 300);
                break;
            case 4:
                v = 50 + 20 * fl(L / 5) + 200 * fl(L / 50);
                if (L >= 100) v += 20 * (L - 100);
                if (L >= 200) v += 3000 + 70 * (L - 200);
                if (L >= 300) v += 5000 + 150 * (L - 300);
                break;
            default:
                v = 100 + 60 * fl(L / 5) + 150 * fl(L / 10);
                if (L >= 100) v += 100 * (L - 100);
                if (L >= 200) v += 15000 + 200 * (L - 200);
                if (L >= 300) v += 40000 + 800 * (L - 300);
                break;
        }
    }
    // A positive k is a bonus share and a negative one a divisor: 0.5 gives 1.5 times the value,
    // -4 gives a quarter. Zero or no value changes nothing, which also avoids dividing by zero.
    if (k && *k > 0) v *= 1 + *k;
    else if (k && *k < 0) v /= std::fabs(*k);
    // Reads the first enemy found. A boss triples the value and RBLV adds half of that per level:
    // 100 becomes 300, then 450 at RBLV 1. Without an enemy neither applies.
    if (enemy* e = eng::first<enemy>()) {
        if (e->boss > 0) v += 2 * v;
        if (e->RBLV > 0) v += fl(v * e->RBLV * 0.5);
    }
    return fl(v);
}

double get_hard_atk_base(double lives) {
    // Matches exact values; 2 and everything not listed give the neutral factor 1.
    if (lives == 1) return 0.5;
    if (lives == 3) return 1.25;
    if (lives == 4) return 1.5;
    if (lives == 5 || lives == 6) return 2;
    return 1;
}

std::string get_hard_str(double d) {
    // Compares exactly, unlike row_of: 2.4 counts as row 2 in the tables but gets the fallback
    // name here.
    if (d == 1) return "轻松";
    if (d == 2) return "正常";
    if (d == 3) return "困难";
    if (d == 4) return "噩梦";
    if (d == 5) return "深渊";
    return "未知";
}

}  // namespace game
