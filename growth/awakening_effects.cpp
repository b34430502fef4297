// The passive powers of awakened outfits: the awakening effect of a worn (or copied) set and
// the imprint every awakened outfit leaves while the imprint treasure is held.
#include <algorithm>
#include <cmath>

#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "growth/awakening.h"
#include "growth/awakening_run.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/energy.h"
#include "player/hp.h"
#include "player/jump.h"
#include "core/seeds.h"

namespace game {

namespace {

// Item id that gates the imprints: while none is held, ako_symbol returns -1 before it looks at
// the outfit's points.
constexpr double kImprintTreasure = 63;

void burst(const player& p, int type, double count) {
    const ParticleHandles& h = parts();
    q_ppc(h._p_OBJ, p.x, p.y + p.digy, type, count);
}

// The awakening effects; X is the effect's strength.
void apply_effect(player& p, double outfit, double X, double L3) {
    // Outfit 1 passes ako_ex's range test but has no case here, so it applies nothing and ako_ex
    // still returns its X.
    switch (static_cast<int>(outfit)) {
        case 2: {
            const system* s = eng::first<system>();
            const double top = s ? s->bhp_max : 0;
            // The share is floored and then capped by the gap to top. With top 1000, X 7 and HP
            // 960 the share is 70 but only 40 is healed. At or above top the result is not
            // positive and the heal, sound and particles are all skipped; without a system top is
            // 0, which ends the same way.
            const double heal = std::min(std::floor(top * X / 100), top - get_v2s(v2s_hp));
            if (heal > 0) {
                q_pcure(&p, heal);
                SC_Sound_n(186, 1.2);
                burst(p, parts()._p_cure_t, 10 + 2 * L3);
            }
            break;
        }
        case 3:
            // The stored fraction and the particle count below come from two separate draws, so
            // the burst does not show the strength that was rolled. A roll of 25 stores 0.25.
            p.ako_3_add = eng::irand2(10, X) / 100;
            burst(p, parts().part_ak_3, eng::irand2(10, X) / 10);
            break;
        case 4: p.ako_4_count = X; break;
        case 5:
            if (X > 0) {
                p.ako_5_count = X;
                if (enemy* e = eng::first<enemy>()) e->e_ako_5_on = 1;
                SC_Sound_n(286, 0.8);
            }
            break;
        case 6:
            if (X > 0) {
                p.ako_6_count = X / 60;
                p.ako_6_on = 1;
            }
            break;
        case 7: {
            if (X > 0) {
                // Heroes 7 and 9 get a fifth of X, the others their whole units of energy, clamped
                // to 0..X in both cases. With X 12, hero 7 adds floor(2.4) = 2, while another hero
                // holding 20.7 energy adds 12. The energy is only read here, whereas skill_orbs
                // also clears it. The count adds up over repeated calls, unlike the counts of
                // outfits 4 to 6, which are overwritten.
                double N = std::floor(0.2 * X);
                if (global.g_hero != 7 && global.g_hero != 9) {
                    const system* s = eng::first<system>();
                    N = s ? std::floor(s->hero_energy.num(0)) : 0;
                }
                const double n = std::max(0.0, std::min(N, X));
                p.ako_7_count += n;
                burst(p, parts().part_ak_7, 10 + n);
            }
            SC_Sound_n(283, 1);
            SC_Sound_n(284, 1.2);
            SC_Sound_n(285, 1.4);
            break;
        }
        case 8: p.ako_8_ff4 = X; break;
        default: break;
    }
}

// Imprint value Y = points x entry (element k of a list entry).
double imprint_value(double outfit, double L5, double k) { return L5 * ak_value_at(outfit, 5, k); }

}  // namespace

// Returns the strength X, awakening points times value slot 3 (5 points and an entry of 3 give
// 15), or -1 when nothing applies. The outfit must have awakened in this run and be either worn as
// a full set or be the copied one in item_sp 24. Being both still applies the effect once.
double ako_ex(double outfit) {
    player* p = eng::first<player>();
    if (!p || !(outfit >= 1 && outfit <= 8) || get_is_ak(outfit) != 1) return -1;
    const bool worn = p->head_id == outfit && p->body_id == outfit;
    if (!worn && p->item_sp.num(24) != outfit) return -1;
    const double L3 = ak_run_points(outfit, 2);
    const double X = L3 * ak_value_at(outfit, 3);
    apply_effect(*p, outfit, X, L3);
    return X;
}

// Worn state is not checked, so an awakened outfit keeps its imprint after it is taken off.
// Outfits 1, 2 and 4 act on the hero at once and return -1, the same value as an inactive imprint,
// so a caller cannot tell the two apart. The others return a number, some after acting as well. k
// picks the element of a list entry, but 14 and 28 read elements 0 and 1 themselves and ignore it.
double ako_symbol(double outfit, std::optional<double> k) {
    if (s_item_num(kImprintTreasure) <= 0 || get_is_ak(outfit) != 1) return -1;
    const double L5 = ak_run_points(outfit, 3);
    if (L5 <= 0) return -1;
    player* hero = eng::first<player>();
    const double Y = imprint_value(outfit, L5, k.value_or(0));
    const double difficulty = get_v2s(v2s_difficulty);
    switch (static_cast<int>(outfit)) {
        case 1:
            if (hero) add_ef_atk(*hero, std::floor(Y * difficulty));
            return -1;
        case 2:
            if (hero) q_pcure(hero, Y * difficulty);
            return -1;
        // Percent to fraction: Y of 12 returns 0.12.
        case 3: return Y / 100;
        case 4:
            if (hero && std::floor(Y) > 0) hero->super_len += std::floor(Y);
            return -1;
        case 7:
            if (hero) q_addps(*hero, std::floor(Y));
            return std::floor(Y);
        case 14: {
            // Element 1 is the chance per point and element 0 the amount per point. With 4 points
            // and an entry of {2, 5} the chance is 20 and a hit returns 8; a miss returns 0.
            double chance = L5 * ak_value_at(outfit, 5, 1);
            if (global.g_gunid == 56) chance /= 2;
            return chance > v_random() ? L5 * ak_value_at(outfit, 5, 0) : 0;
        }
        case 17:
            // Y of 100 or more fires on each call, as the draw stops at 99. Y is returned whether
            // or not the roll succeeded, so the result does not tell the caller the outcome.
            if (hero && Y > eng::irand(99)) s_do_supertime(*hero);
            return Y;
        case 18:
            if (hero && Y > eng::irand(99)) {
                auto* ring = static_cast<ef_circle*>(
                    c_ef_circle(hero->x, hero->y + hero->digy, 2, eng::make_colour_rgb(106, 206, 255)));
                if (ring) {
                    ring->type = 1;
                    ring->all_flag = 1;
                    ring->spp = 0.03;
                }
            }
            return Y;
        case 24: return player_is_mix() == 1 ? Y : 0;
        case 25:
            // The larger value is kept, so a longer wudi already running is not cut down to 12.
            if (hero && Y > eng::irand(99)) hero->wudi = std::max(hero->wudi, 12.0);
            return Y;
        case 26:
            if (hero && hero->ako_26_cd <= 0) {
                // More points shorten the wait: Y of 10 sets 900. From Y 25 up the value is 0 or
                // less, and the next call fires again.
                hero->ako_26_cd = (25 - Y) * 60;
                s_do_supertime(*hero);
            }
            return Y;
        case 28: {
            const double chance = L5 * ak_value_at(outfit, 5, 1);
            return chance > eng::irand(99) ? L5 * ak_value_at(outfit, 5, 0) : 0;
        }
        case 29:
            if (hero) hero->getimmune += std::floor(Y);
            return std::floor(Y);
        case 30: {
            const system* s = eng::first<system>();
            return std::min(s ? s->d_reborn_times : 0, std::floor(Y));
        }
        case 33: return std::floor(Y);   // the enemy being made applies it to itself
        default: return Y;
    }
}

}  // namespace game
