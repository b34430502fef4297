/*
 * Carries the worn medal into a run. medal_fill_run reads the stored medal at the start, sums the
 * entry values into the cab table of system and notes an unlocking badge per slot; get_cab is how
 * that table is read afterwards. start_cab_do serves an entry whose value rises during the run: it
 * pushes the matching effect straight into the player, the run values or the live objects, and
 * leaves cab itself to its caller.
 */
#include "achievements/medal.h"

#include <algorithm>
#include <cmath>

#include "achievements/badge_names.h"
#include "achievements/badges.h"
#include "achievements/medal_eval.h"
#include "achievements/medal_tags.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "equipment/items.h"
#include "objects/ef_circle.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/energy.h"

namespace game {
namespace {

// NaN fails the first comparison and 2.5 fails the floor test, so a tag that passes can be cast to
// an index without loss.
bool whole_tag(double tag) { return tag >= 1 && tag <= kMedalEntryCount && tag == std::floor(tag); }

// Adds instead of setting, so the same entry in two slots with value 10 each ends at 20, and a
// mysterious entry with that id stacks on top.
void cab_add(system& s, double tag, double v) {
    if (!whole_tag(tag)) return;
    const auto k = static_cast<std::size_t>(tag);
    s.cab.set(k, s.cab.num(k) + v);
}

// The no-death mode's damage factor: the more runs finished, the smaller.
double nodie_factor() {
    // No finished runs give factor 1, 100 runs give 0.5, and from 400 runs on the cap of 80 holds
    // it at 0.2.
    const double runs = SC_INI_R("game_db", "gun_num", 0);
    return 1 - std::min(80.0, (1 - 100 / (100 + runs)) * 100) / 100;
}

}  // namespace

double get_cab(double tag) {
    const system* s = eng::first<system>();
    // The negated comparison also turns NaN away before the cast. Unlike whole_tag, a fraction is
    // accepted and floored here: 7.9 reads entry 7.
    if (!s || !(tag >= 0) || tag >= 100) return 0;
    return s->cab.num(static_cast<std::size_t>(std::floor(tag)));
}

double medal_badge_of(double entry, double (*unlocks)(double)) {
    if (!unlocks) unlocks = ac2mtag;
    for (int badge = 0; badge < 150; ++badge) {
        if (unlocks(badge) == entry) return badge;
    }
    return -1;
}

// Expects a fresh table: cab is added to and not cleared first, so a second call on the same
// system would double the values.
void medal_fill_run(system& s) {
    s.starmedal_str = SC_INI_STR_R("game_db", "starmedal_str", "");
    s.smid = medal_slots(s.starmedal_str, kMedalSlots);
    for (std::size_t k = 0; k < kMedalSlots; ++k) {
        // Set before the entry is checked, so an empty or invalid slot reads as having no badge.
        s.acsmid.set(k, -1);
        const double entry = s.smid.num(k);
        if (!whole_tag(entry)) continue;
        s.acsmid.set(k, medal_badge_of(entry));
        cab_add(s, entry, medal_tag_value(entry));
    }
    // medal_eval seeds the shared random stream and randomizes it afterwards, so a sequence seeded
    // before this call does not continue past it.
    const MedalEval extra = medal_eval(s.smid);
    cab_add(s, extra.id, extra.value);
    // Arcade and the tutorial are played without the medal.
    if (global.g_mode == 3 || global.g_guide >= 0) {
        // Has to come last, so that the mysterious entry's value is wiped together with the
        // others.
        for (std::size_t k = 0; k < 100; ++k) s.cab.set(k, 0);
    }
}

// The first switch only decides the answer and the second applies the effect. An entry added to
// one has to be added to the other.
double start_cab_do(double tag, double rise, double total) {
    switch (static_cast<int>(whole_tag(tag) ? tag : 0)) {
        case 2: case 3: case 11: case 14: case 15: case 31: case 32: case 51:
        case 60: case 63: case 68: case 91: case 92: case 95: case 96: case 97: break;
        default: return 0;
    }
    // NaN ends here too. A caller can pass a rise of 0 to ask whether the entry has a start effect
    // without triggering it.
    if (!(rise > 0)) return 1;
    player* p = eng::first<player>();
    system* s = eng::first<system>();
    const double hard = get_v2s(v2s_difficulty);   // difficulty
    switch (static_cast<int>(tag)) {
        case 2: case 14:
            if (p) {
                p->p_patk.set(6, p->p_patk.num(6) + rise * hard);
                s_set_atr(*p, 1);
            }
            break;
        case 3: case 15: set_v2s(v2s_hp, get_v2s(v2s_hp) + rise * hard); break;
        case 11:
            if (p) p->super_len += rise;
            break;
        case 31: {
            if (!(100 + total > 0) || !std::isfinite(total)) break;
            // Built from the total and not the rise, so repeated calls do not compound. A total of
            // 100 gives 0.5, hence size 0.3 and scale 1.25; the limits are 0.4 and 1.5.
            const double grow = 1 - 100 / (100 + total);
            if (p) {
                for (std::size_t k = 0; k < 3; ++k) {
                    ef_circle* c = eng::find<ef_circle>(p->safefs.num(k));
                    if (c && c->type == 5) c->size = 0.2 + 0.2 * grow;
                }
            }
            eng::with<o_jj>([&](o_jj& j) {
                if (j.type == 11) j.image_xscale = j.image_yscale = 1 + 0.5 * grow;
            });
            break;
        }
        case 32: {
            // A total of 100 doubles the pace and halves both periods, to 30 and 60. The check
            // below keeps a total of -100 or less from giving a zero or negative divisor.
            const double pace = 1 + total / 100;
            if (!(pace > 0) || !std::isfinite(pace)) break;
            if (p) {
                for (std::size_t k = 0; k < 3; ++k) {
                    ef_circle* c = eng::find<ef_circle>(p->atks.num(k));
                    if (c && c->type == 7) c->ptime2 = 60 / pace;
                }
            }
            eng::with<ef_circle>([&](ef_circle& c) {
                if (c.type == 119) c.ptime2 = 60 / pace;
            });
            eng::with<o_jj>([&](o_jj& j) {
                if (j.type == 11) j.ptime = 120 / pace;
            });
            break;
        }
        case 51:
            if (s && p) {
                const double mx = s->hero_energy.num(1);
                // The gain is at least 1: with a maximum of 10 and a rise of 5, the floor gives 0
                // and 1 is added.
                double e = std::min(s->hero_energy.num(0) + std::max(1.0, std::floor(mx * rise / 100)), mx);
                // One below full, as the start bonus leaves it.
                if (e >= mx) e = mx - 1;
                s->hero_energy.set(0, e);
                q_addps(*p, 1);
            }
            break;
        case 60:
            set_v2s(v2s_empty_star, get_v2s(v2s_empty_star) + rise);
            set_v2s(v2s_star_glow, get_v2s(v2s_star_glow) + rise);
            break;
        case 63:
            // Counts down from the rise, so a fraction rounds up: 2.5 grants three items.
            for (double n = rise; n > 0; --n) s_get_item(72);
            break;
        case 68:
            if (p) {
                p->run_point += rise;
                p->run_time = p->run_point > 0 ? 400 : 0;
            }
            break;
        case 91: set_v2s(v2s_add_level, get_v2s(v2s_add_level) + rise); break;
        case 92:
            // From floor 10 on nothing is granted, yet the answer is still 1.
            if (get_v2s(v2s_floor) >= 10) break;
            for (double n = rise; n > 0; --n) s_get_item(80);
            if (p) p->nodie = nodie_factor();
            if (s) s->nodie_mode = 10 + eng::irand(99999);
            break;
        case 95:
            for (double n = rise; n > 0; --n) s_get_item(64);
            if (p) p->xdaren = 1 - 50 / (50 + get_aac(104));
            break;
        // The factor stops at 100: a rise of 3 with a reading of 250 pays 300 coins.
        case 96: set_v2s(v2s_coins, get_v2s(v2s_coins) + rise * std::min(get_aac(200), 100.0)); break;
        case 97: set_v2s(v2s_rb_revive, get_v2s(v2s_rb_revive) + rise); break;
        default: break;
    }
    return 1;
}

}  // namespace game
