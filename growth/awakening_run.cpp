// Awakening inside a run: the condition counters, the thresholds and the awakening moment.
#include "growth/awakening_run.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "achievements/badges.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "core/particle_catalogue.h"
#include "engine/util/numtext.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "equipment/goods.h"
#include "equipment/outfits.h"
#include "growth/awakening.h"
#include "guide/obj_sp_dialog.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "core/run_log.h"
#include "core/seeds.h"

namespace game {

namespace {

constexpr double kOutfits = 35;
constexpr int kAwakeningSound = 230;

// The whole-number test matters because ids are doubled into counter indexes: 3.5 would give index
// 7, which is outfit 3's second counter.
bool valid_outfit(double outfit) { return outfit >= 1 && outfit <= kOutfits && outfit == std::floor(outfit); }
// Negative input must be ruled out first, since converting a negative double to an unsigned type
// is undefined. valid_outfit does this for ids and the max in ak_value_at for k.
std::size_t at(double i) { return static_cast<std::size_t>(i); }

// The awakening title (text 0) and quote (text 4) of an outfit.
std::string awakening_text(double outfit, double k) {
    // A missing entry comes back as the number 0, so anything that is not a string becomes empty
    // text.
    const eng::Value t = ak_text_get(2, outfit, k);
    return t.is_string() ? t.text() : "";
}

// Fills one dialog with both looks of the outfit, the plain [head, body] pair and the awakened
// one. If the dialog cannot be created, the awakening goes on without it.
void cut_in(const player& p, double outfit) {
    obj_sp_dialog* d = eng::instance_create<obj_sp_dialog>(0, 300);
    if (!d) return;
    d->depth = -20001;
    d->did = 0;
    d->type = 4;
    d->mode = p.x < 360 ? 2 : 3;
    d->x = d->slide_from();
    d->ptime_end = 100;
    d->text[0] = "[" + awakening_text(outfit, 0) + "]\n" + awakening_text(outfit, 4);
    d->back_index = 0;
    const eng::GArray plain = get_of_spr(outfit, 0);
    d->spr_head = plain.num(0);
    d->spr_body = plain.num(1);
    const std::array<int, 2> awake = get_ak_spr(outfit);
    d->spr_head2 = awake[0];
    d->spr_body2 = awake[1];
}

}  // namespace

// Each outfit owns two neighbouring counters in ak_avv, so outfit 27 uses 54 and 55. Up to 25 only
// the first counts. Outfit 29 has one threshold for the first and needs at least 1 in the second.
// The rest above 25 must meet both elements of value slot 6.
bool ako_thresholds_met(double outfit) {
    const system* s = eng::first<system>();
    if (!s || !valid_outfit(outfit)) return false;
    const double a = s->ak_avv.num(at(2 * outfit)), b = s->ak_avv.num(at(2 * outfit + 1));
    if (outfit <= 25) return eng::rge(a, ak_value_at(outfit, 6));
    if (outfit == 29) return eng::rge(a, ak_value_at(outfit, 6)) && eng::rge(b, 1);
    return eng::rge(a, ak_value_at(outfit, 6, 0)) && eng::rge(b, ak_value_at(outfit, 6, 1));
}

// Feeds one condition counter and awakens the outfit as soon as its thresholds are met. Progress
// counts only while both pieces are worn and the outfit has not yet awakened.
void ako_to_suc(double outfit, double kind, double n) {
    system* s = eng::first<system>();
    const player* p = eng::first<player>();
    if (!s || !p || s->ako_on != 1 || !valid_outfit(outfit) || get_is_ak(outfit) == 1) return;
    if (p->head_id != outfit || p->body_id != outfit) return;
    if (!(kind >= 0 && kind <= 5) || kind != std::floor(kind)) return;
    // The parity of kind picks the counter and its half picks the operation: 0 and 1 add, 2 and 3
    // keep the maximum, 4 and 5 overwrite. For outfit 10, kind 3 goes to slot 21 and keeps the
    // maximum, so a stored 40 survives an n of 25.
    const std::size_t slot = at(2 * outfit + (static_cast<int>(kind) % 2));
    const double v = s->ak_avv.num(slot);
    switch (static_cast<int>(kind) / 2) {
        case 0: s->ak_avv.set(slot, v + n); break;
        case 1: s->ak_avv.set(slot, std::max(v, n)); break;
        default: s->ak_avv.set(slot, n); break;
    }
    if (ako_thresholds_met(outfit)) ako_do(outfit);
}

// Tests neither the thresholds nor what is worn, so a direct call awakens the outfit regardless.
// The get_is_ak guard makes a repeat call do nothing. Without a player the count, the log line and
// the flag are still written; only the hero's own effects are left out.
void ako_do(double outfit) {
    system* s = eng::first<system>();
    if (!s || s->ako_on != 1 || !valid_outfit(outfit) || get_is_ak(outfit) == 1) return;
    const double g = s_get_rank(2, outfit);
    player* p = eng::first<player>();

    if (s->elf_aktik > v_random()) get_sstik(g + 1);

    if (global.g_hero == 12) {
        s->hero_energy.set(1, s->hero_energy.num(1) + g + 1);
        s->hero_energy.set(6, s->hero_energy.num(6) + g + 1);
        if (p) p->getimmune += get_ab(4);
        if (g == 4 && p) ac_player(*p, 0, 149, 2);
    }

    // Raised before it is copied to ak_times, so the test for 19 below includes this awakening. It
    // is an equality test and does not match again at 20.
    set_v2s(v2s_awake_times, get_v2s(v2s_awake_times) + 1);
    s->ak_times = get_v2s(v2s_awake_times);
    if (global.g_hero == 12 && p && eng::req(s->ak_times, 19)) ac_player(*p, 0, 149, 8, -99);

    if (p) {
        const ParticleHandles& h = parts();
        q_ppc(h._p_OBJ, p->x, p->y + p->digy, h.part_ak_ef, 50);
        // Slow motion starts only when supertime is at most 140, so a longer one already running
        // is not shortened.
        if (eng::rle(p->supertime, 140)) {
            global.GAME_SPEED = 0.05;
            p->supertime = 140;
        }
        if (outfit == 20) {
            // The trick shot is done with: its window closes and the exits go unwatched.
            p->ako_20_spcount = 999;
            p->ako_20_sptime = 0;
        }
        cut_in(*p, outfit);
    }

    add_glog(-1, "套装觉醒！NO." + eng::num_to_text(outfit) + " [" + awakening_text(outfit, 0) + "]");
    s->ak_ok.set(at(outfit), 1);
    // Has to follow the ak_ok write: ako_symbol returns -1 until the outfit counts as awakened.
    // Outfit 4's imprint lengthens super_len, and this applies it at the moment of awakening.
    if (outfit == 4) ako_symbol(4);

    SC_Sound_n(kAwakeningSound, 1);
    if (p) s_set_atr(*p, 1);
}

// For a list, a negative k reads element 0. For a single number k is ignored, so asking for
// element 1 gives the same number as element 0.
double ak_value_at(double outfit, double slot, double k) {
    const eng::Value v = get_ak_data(1, outfit, slot);
    if (v.is_array()) return v.arr().num(at(std::max(0.0, k)));
    return v.num();
}

double ak_run_points(double outfit, double k) { return get_ak_data(0, outfit, k).num(); }

}  // namespace game
