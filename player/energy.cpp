/*
 * Keeps the hero's energy meter in the run controller's hero_energy array, where each hero uses
 * the slots after the first two in its own way. playerskill_ini lays the array out and has to run
 * first, since the other functions read the maximum from slot 1. Game events then come in through
 * playerskill_add, which picks the spark origin, works out the multipliers and branches on the
 * hero in play, while q_addps turns a plain amount into such events. Hero 7 is the exception: its
 * energy goes to the doll's wawa_pro instead of the array.
 */
#include "player/energy.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "achievements/medal.h"
#include "core/global.h"
#include "core/pet_hooks.h"
#include "core/sound.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "growth/awakening.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"

namespace game {

namespace {

// Hero 12's meter tiers: the energy each starts at and the skill it casts.
struct Tiers {
    double energy;
    const char* text;
};
// The thresholds must stay in ascending order, because hero12_tier keeps the last row whose energy
// is reached.
constexpr Tiers kHero12Tiers[6] = {{5, "(5)\n复仇尖刺"},   {20, "(20)\n杀意积攒"}, {30, "(30)\n短暂庇护"},
                                   {50, "(50)\n抹杀轮回"}, {99, "(99)\n不败之地"}, {150, "(150)\n末日降临"}};

// Spark looks by what raised the energy.
enum Spark : int { spark_green = 0, spark_pink = 1, spark_yellow = 2, spark_lost = 4, spark_blue = 5 };

int hero() { return static_cast<int>(global.g_hero); }

// The count is cut to a whole number, so 2.9 draws two sparks and anything below 1 draws none.
void sparks(double n, double x, double y, int look) {
    for (int k = 0; k < static_cast<int>(n); ++k) c_ef_energy(x, y, -100, look);
}

// Raises the value by a gain already multiplied out, cut to the maximum.
void fill(eng::GArray& e, double gain) { e.set(0, std::min(e.num(1), e.num(0) + gain)); }

// Hero 2's gain works on two counters: the meter itself, and item_sp 16, which counts separately
// up to 10 and drives the floating words. A full meter returns at once, so neither moves.
void rage(system& s, player* p, eng::GArray& e, double m, double x, double y) {
    if (e.num(0) >= e.num(1)) return;
    fill(e, m);
    static const char* const kTitles[] = {"强体", "|狂暴", "|狂怒", "|再生", "|抵抗"};
    if (e.num(0) >= 2) {
        std::string title;
        // The title is rebuilt from the start on each gain, one part per 2 energy: a value of 5
        // passes 2 and 4 and gives "强体|狂暴".
        for (int t = 0; t < 5; ++t)
            if (e.num(0) >= 2 * (t + 1)) title += kTitles[t];
        e.set(3, eng::Value(title));
    }
    sparks(m, x, y, spark_pink);
    if (!p) return;
    double c = p->item_sp.num(16);
    if (c >= 10) return;
    c += m;
    p->item_sp.set(16, c);
    static const char* const kWords[] = {"强体", "狂暴", "狂怒", "再生", "抵抗"};
    for (int t = 0; t < 5; ++t) {
        // The word needs an exact match with 2, 4, 6, 8 or 10, so it shows once, at the gain that
        // lands there: going from 3 to 4 shows 狂暴.
        if (c != 2 * (t + 1)) continue;
        o_text* word = ef_text(p->x, p->y - 150, kWords[t]);
        word->type = 20;
        SC_Sound_n(36, 0.5);
        c_ef_circle(p->x, p->y, 3 + 0.5 * c + eng::random(2), eng::make_colour_rgb(255, 27, 125));
        c_ef_circle(p->x, p->y, 2 + 0.5 * c + eng::random(2), eng::make_colour_rgb(64, 64, 64));
    }
    (void)s;
}

void jumps(system& s, player* p, eng::GArray& e, double m, double x, double y) {
    // Taken before the meter changes, because the sparks at the end depend on whether there was
    // room before this jump.
    const bool had_room = e.num(0) < e.num(1);
    if (had_room) {
        e.set(0, std::min(15.0, e.num(0) + m));
        // Slot 4 holds the whole steps of 3 energy: a value of 7 gives 2, and the full 15 gives 5.
        e.set(4, std::floor(e.num(0) / 3));
    }
    if (!p) return;
    // The jump count and the block bonus below go on growing when the meter is full; only the
    // energy and the sparks need room.
    const double count = p->item_sp.num(18) + 1;
    p->item_sp.set(18, count);
    s.p_block += get_ab(4);
    for (int i = 0; i < 8; ++i) {
        // The bonus doubles at jumps 2, 4, 8 and so on up to 256; the 8th jump is i = 2 and draws
        // 25 glows.
        if (count != std::pow(2, i + 1)) continue;
        // The text is worked out before item_sp 37 is doubled. With 2 stored and a talent of 20 it
        // shows 2 * 2.5 * 1.2 = 6 percent, and 4 is stored afterwards.
        const double bonus = std::floor(p->item_sp.num(37) * 2.5 * (1 + get_ab(5) / 100));
        o_text* t = ef_text(p->x, p->y - 150, "伤害+" + eng::num_to_text(bonus) + "%");
        t->type = 20;
        SC_Sound_n(30, 3);
        for (int k = 0; k < 5 + 10 * i; ++k) c_ef_glow(p->x, p->y, 0.5, eng::make_colour_rgb(106, 206, 255));
        p->item_sp.set(37, p->item_sp.num(37) * 2);
    }
    if (had_room) sparks(m, x, y, spark_blue);
}

// Hero 7's energy goes into the doll's charge; without a doll it has nowhere to go.
void charge_doll(player& p, double gain) {
    o_jj* doll = eng::find<o_jj>(p.wawa);
    if (!doll) return;
    doll->wawa_pro = std::min(100.0, doll->wawa_pro + gain);
}

// Hero 12's kills fill slot 5, not the meter. Slot 6 raises both the cap and the gain: at 1 the
// cap is 110, and a plain kill adds 2, so 109 stops at 110.
void reservoir(eng::GArray& e, double m) {
    const double cap = 100 + 10 * e.num(6);
    e.set(5, std::min(cap, e.num(5) + m + e.num(6)));
}

}  // namespace

void playerskill_ini() {
    system* s = eng::first<system>();
    if (!s) return;
    using V = eng::Value;
    // The array is replaced as a whole, so changes to single slots, such as the maxima
    // player_ability_skill sets, must come after this call.
    eng::GArray e;
    switch (hero()) {
        case 0: e = {0, 10, 0}; break;
        case 1: e = {0, 10, 0, 0}; break;
        case 2: e = {0, 10, 0, V("")}; break;
        case 3: e = {0, 100, 0, -1, 0}; break;
        case 4: e = {0, 15, 0, 0, 0}; break;
        case 5: e = {0, 100, 0, 0}; break;
        case 6: e = {0, 100, 0, 0, 0}; break;
        case 7: e = {0, 100, 0, 1}; break;
        case 8: e = {0, 100, 0, 0}; break;
        case 9: e = {0, 120, 0, 0}; break;
        case 10: e = {0, 60, 0}; break;
        case 11: e = {0, 40, 0, 40, 0, 0, 0, 0, V("")}; break;
        case 12: e = {0, 40, 0, 0, V(""), 0, 1, 0}; break;
        default: e = {0, 10, 0, 0, 0}; break;
    }
    s->hero_energy = e;
}

void playerskill_add(double kind, std::optional<double> x, std::optional<double> y) {
    system* s = eng::first<system>();
    if (!s) return;
    player* p = eng::first<player>();
    const int k = static_cast<int>(kind);
    // 1. Where the sparks start.
    double ox = p ? p->x : 360, oy = p ? p->y + p->digy : 640;
    if (k >= 2 && k <= 4) {
        if (const enemy* foe = eng::first<enemy>()) ox = foe->x, oy = foe->y + foe->digy;
    }
    if (x) ox = *x;
    if (y) oy = *y;
    // 2. Multipliers from the pet, the treasure and the medal.
    const double D = spelf_do(4) > 0 ? 1 : 0;
    const double pet88 = spelf_do(88);
    const double X = pet88 > 0 ? eng::irand(pet88) : 0;
    double T = s_item_num(66);
    // The medal adds a percentage of the treasure's bonus, rounded down: 3 with 50 percent becomes
    // 4, and no treasure means no medal bonus.
    T += std::floor(T * get_cab(71) / 100);
    // 3. The eighth map swallows some of the energy.
    const double loss = p ? p->s_map_v.num(6) : 1;
    // A swallowed event ends here before the meter is touched. irand includes its upper bound, so
    // the chance is 3 in 10 at level 2 and 6 in 10 at level 3; without a hero nothing is lost.
    if ((loss == 2 && eng::irand(9) < 3) || (loss == 3 && eng::irand(9) < 6)) {
        sparks(1, p ? p->x : ox, p ? p->y : oy, spark_lost);
        return;
    }
    eng::GArray& e = s->hero_energy;
    // The gain of one unit with all bonuses, for the branches that do not go through the lambda
    // below.
    const double m = 1 + T + D + X;
    auto gain = [&](double n, int look) {
        if (e.num(0) >= e.num(1) || n <= 0) return false;
        // The treasure and pet 4 scale with n, while the random X is added once per event: n = 2,
        // T = 1, D = 1, X = 3 gives 2 + 2 + 2 + 3 = 9. The sparks still show only the 2.
        fill(e, n + n * T + n * D + X);
        sparks(n, ox, oy, look);
        if (k == 0 && p) {
            for (int g = 0; g < 2; ++g) c_ef_glow(p->x, p->y, 0.4, eng::c_white);
        }
        return true;
    };
    const int h = hero();
    switch (k) {
        case 0:
            if (h == 0) gain(1 + eng::irand(get_ab(4)), spark_green);
            else if (h == 1) gain(1 + get_ab(4), spark_green);
            else if (h == 6 || h == 8) gain(1 + eng::irand(4), spark_green);
            break;
        case 1:
        case 7:
            if (h == 2) rage(*s, p, e, m, ox, oy);
            else if (h == 6) gain(1 + eng::irand(4), spark_pink);
            else if (h == 8) gain(1 + eng::irand(2), spark_pink);
            break;
        case 2:
        case 3:
        case 4: {
            // Turns the kill kinds 2, 3 and 4 into 1, 2 and 3 energy.
            const double n = kind - 1;
            if (h == 3) {
                gain(n, spark_yellow);
                // The step is derived from the value after the gain: 0 energy gives -1, 60 gives 2
                // and the full 100 gives 4. The -1 is also what the layout and s_clear_energy
                // store for an empty meter.
                e.set(3, std::floor(e.num(0) / 20) - 1);
            } else if (h == 5) {
                gain(n, spark_yellow);
                e.set(3, std::floor(e.num(0) / 25));
            } else if (h == 6 || h == 8) {
                gain(2 * n, spark_yellow);
            } else if (h == 10 || h == 11) {
                gain(n, spark_yellow);
            } else if (h == 12) {
                reservoir(e, m);
            }
            break;
        }
        case 5:
            if (h == 4) jumps(*s, p, e, m, ox, oy);
            break;
        case 6:
            if (h == 7 && p) {
                // Hero 7's trickle is a random charge from 0 to 100, raised by the medal's
                // percentage and capped in charge_doll.
                charge_doll(*p, eng::irand(100) * (1 + get_cab(57) / 100));
            } else if (h == 12 && e.num(0) < e.num(1) && e.num(5) > 0) {
                // The trickle moves one unit from the reservoir into the meter, and only while the
                // meter has room and the reservoir holds something. The tier and its text follow
                // the new value, so they must be set after the fill.
                e.set(5, e.num(5) - 1);
                fill(e, 1);
                e.set(3, hero12_tier(e.num(0)));
                e.set(4, eng::Value(hero12_tier_text(e.num(0))));
            }
            break;
        default: break;
    }
}

// Each whole unit of n becomes its own event, so the bonuses and the eighth map's loss are rolled
// anew for each one. The limits of 10 and 15 match the meters of those heroes. Hero 4's units also
// count as jumps, and hero 9 gets nothing.
void q_addps(player& self, double n) {
    auto calls = [](double count, double kind) {
        for (int k = 0; k < static_cast<int>(count); ++k) playerskill_add(kind);
    };
    switch (hero()) {
        case 0: case 1: calls(std::min(n, 10.0), 0); break;
        case 2: calls(std::min(n, 10.0), 1); break;
        case 6: case 8: calls(n, 1); break;
        case 3: case 5: case 10: case 11: case 12: calls(n, 2); break;
        case 4: calls(std::min(n, 15.0), 5); break;
        case 7: {
            // The doll is charged directly, past the multipliers and the loss: n = 4 with a medal
            // of 50 gives 5 * 4 * 1.5 = 30.
            charge_doll(self, 5 * n * (1 + get_cab(57) / 100));
            break;
        }
        default: break;
    }
}

void s_clear_energy() {
    system* s = eng::first<system>();
    if (!s) return;
    if (const player* p = eng::first<player>()) sparks(5, p->x, p->y, spark_lost);
    eng::GArray& e = s->hero_energy;
    // Only the value goes to zero; the maximum stays, and the derived slots of heroes 3 and 5 are
    // reset below to match an empty meter.
    e.set(0, 0);
    if (hero() == 2) {
        // Restarts the word counter, so that rage can show its words again from the first one.
        if (player* p = eng::first<player>()) p->item_sp.set(16, 0);
    } else if (hero() == 3) {
        e.set(3, -1);
    } else if (hero() == 5) {
        e.set(3, 0);
    }
}

void playerskill_do(player&) {
    // Flips between 0 and 1 on each cast; the call after it is made even without a run controller.
    if (system* s = eng::first<system>()) s->elf_gemini = s->elf_gemini == 0 ? 1 : 0;
    ako_to_suc(7, 0, 1);
}

// 60 energy passes the rows up to 50 and gives tier 3. Anything below 5 also gives 0, so tier 0
// alone does not mean the skill can be paid for.
double hero12_tier(double energy) {
    double tier = 0;
    for (int t = 0; t < 6; ++t)
        if (energy >= kHero12Tiers[t].energy) tier = t;
    return tier;
}

std::string hero12_tier_text(double energy) {
    // Needs its own test, as hero12_tier returns 0 both here and from 5 to 19.
    if (energy < 5) return "能量不足";
    return kHero12Tiers[static_cast<int>(hero12_tier(energy))].text;
}

double hero12_countdown(double tier) {
    static constexpr double kCountdown[5] = {6, 12, 6, 3, 2};
    const int t = static_cast<int>(tier);
    // The last tier, 5, as well as a negative or fractional tier, falls through to 30.
    return t >= 0 && t < 5 && tier == t ? kCountdown[t] : 30;
}

}  // namespace game
