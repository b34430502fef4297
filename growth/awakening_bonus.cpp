// Stat bonuses of the head and clothes points: they hold in every run, awakened or not.
#include <cmath>

#include "core/run_values.h"
#include "effects/gain_fx.h"
#include "engine/util/real.h"
#include "growth/awakening.h"
#include "growth/awakening_data.h"
#include "objects/player.h"
#include "player/energy.h"

namespace game {

namespace {

// What a bonus line does with its floored value v.
enum class Ak { none, asp, gunlen, pjump, jumpnum, patk, hp_once, atk_once, energy, ff1, ff2, ff3, lucky,
                // The names ending in `_once` are paid only in the calls where apply() gets a
                // positive `once`; the rest are added on every call that reaches them.
                gold_atk, buy_gold, drop_gold, air_head, score, free1, free2, hit_ammo, final_atk, orbs, jump_atk };

// `head` and `body` are looked up separately, so two pieces of different outfits each bring their
// own effect; `set` is read only when both pieces share an outfit id.
struct AkBonusRow {
    Ak head, body, set;
};

// By outfit id; outfits left out give nothing here (1, 2's and 7's clothes and 6's set attack
// are paid by the shop purchase instead).
AkBonusRow bonus_row(int outfit) {
    // Outfit 9, for example, feeds p_gunlen from its head, p_asp from its clothes and ako_9_lucky
    // as a set. An id without a case yields a row of `none`, which apply() ignores.
    switch (outfit) {
        case 2: return {Ak::hp_once, Ak::none, Ak::hp_once};
        case 3: return {Ak::asp, Ak::asp, Ak::asp};
        case 4: return {Ak::gunlen, Ak::gunlen, Ak::gunlen};
        case 5: return {Ak::pjump, Ak::pjump, Ak::jump_atk};
        case 6: return {Ak::patk, Ak::patk, Ak::patk};
        case 7: return {Ak::hp_once, Ak::none, Ak::energy};
        case 8: return {Ak::ff1, Ak::ff2, Ak::ff3};
        case 9: return {Ak::gunlen, Ak::asp, Ak::lucky};
        case 10: return {Ak::jumpnum, Ak::pjump, Ak::jumpnum};
        case 11: return {Ak::gold_atk, Ak::buy_gold, Ak::drop_gold};
        case 12: return {Ak::atk_once, Ak::pjump, Ak::air_head};
        case 13: return {Ak::pjump, Ak::jumpnum, Ak::score};
        case 14: return {Ak::free1, Ak::free2, Ak::hit_ammo};
        case 15: return {Ak::final_atk, Ak::final_atk, Ak::final_atk};
        case 19: return {Ak::orbs, Ak::orbs, Ak::orbs};
        case 22: return {Ak::orbs, Ak::none, Ak::none};
        case 23: return {Ak::none, Ak::orbs, Ak::none};
        default: return {Ak::none, Ak::none, Ak::none};
    }
}

// Adds to entry 2 and leaves the array's other entries alone, so repeated calls accumulate.
void slot2(eng::GArray& a, double v) { a.set(2, a.num(2) + v); }

// Everything here adds to what the player already holds and nothing is reset, so calling twice
// with the same stats counts the bonus twice.
void apply(player& self, Ak what, double v, double once) {
    switch (what) {
        case Ak::none: return;
        // The value is a percentage here: 5 adds 0.05.
        case Ak::asp: slot2(self.p_asp, v / 100); return;
        case Ak::gunlen: slot2(self.p_gunlen, v); return;
        case Ak::pjump: slot2(self.p_pjump, v); return;
        case Ak::jumpnum: slot2(self.p_jumpnum, v); return;
        case Ak::patk: slot2(self.p_patk, v); return;
        case Ak::hp_once:
            // `once` is also a multiplier: v = 4 with once = 2 raises the stored hp value by 8 and
            // passes the same 8 to SEF_cure. At 0 or below, neither happens.
            if (once > 0) {
                set_v2s(v2s_hp, get_v2s(v2s_hp) + v * once);
                SEF_cure(&self, v * once);
            }
            return;
        case Ak::atk_once:
            if (once > 0) {
                self.p_patk.set(4, self.p_patk.num(4) + v * once);
                SEF_atk(&self, v * once);
            }
            return;
        case Ak::energy: q_addps(self, v); return;
        case Ak::ff1: self.ako_8_ff1 += v; return;
        case Ak::ff2: self.ako_8_ff2 += v; return;
        case Ak::ff3: self.ako_8_ff3 += v; return;
        case Ak::lucky: self.ako_9_lucky += v; return;
        case Ak::gold_atk: self.ako_11_count += v; return;
        case Ak::buy_gold: self.ako_11_buy += v; return;
        case Ak::drop_gold: self.ako_11_gold += v; return;
        case Ak::air_head: self.ako_12_count += v; return;
        case Ak::score: self.ako_13_score += v; return;
        case Ak::free1: self.ako_14_count1 += v; return;
        case Ak::free2: self.ako_14_count2 += v; return;
        case Ak::hit_ammo: self.ako_14_count3 += v; return;
        case Ak::final_atk: self.finalatk_add += v; return;
        case Ak::orbs: self.r_autoojj += v; return;
        case Ak::jump_atk: self.r_jumpatk += v; return;
    }
}

// Gives the amount per point, or 0 when the outfit has no value list.
double value_of(double outfit, int slot) { return get_ak_data(1, outfit, slot).num(); }

}  // namespace

// Mode 0 pays the head and clothes bonuses, mode 1 the set bonus, so a full set needs a call for
// each. The amount is points times value, floored, and goes to apply() with the effect from
// bonus_row().
void set_ak_atr(player& self, double head, double body, double once, double mode) {
    const double hp = get_ak_data(0, head, akf_head).num();
    const double cp = get_ak_data(0, body, akf_clothes).num();
    // Without a head piece there is no value list to read, so nothing applies at all.
    if (!ak_text_get(0, head).is_array()) return;
    // ako_symbol gives -1 when outfit 24 has no imprint, which leaves the boost at 1; an imprint
    // of 20 makes it 1.2.
    const double b = ako_symbol(24);
    const double boost = b > 0 ? 1 + b / 100 : 1;
    if (mode == 0) {
        // The floor comes after the boost: 3 points at 1.5 each with a boost of 1.2 make 5.4, so 5
        // is paid. The list check above also guarantees that `head` is a whole id, so the cast
        // loses nothing.
        if (hp > 0) apply(self, bonus_row(static_cast<int>(head)).head, eng::rfloor(hp * value_of(head, ak_head) * boost), once);
        // The clothes need their own list check because the early return looked only at the head.
        if (cp > 0 && ak_text_get(0, body).is_array())
            apply(self, bonus_row(static_cast<int>(body)).body, eng::rfloor(cp * value_of(body, ak_clothes) * boost), once);
        return;
    }
    // Points of both pieces count together, so one invested piece is enough: 4 head points and 0
    // clothes points pay the set value four times. The boost is not part of this product.
    if (mode == 1 && head == body && hp + cp > 0)
        apply(self, bonus_row(static_cast<int>(head)).set, eng::rfloor((hp + cp) * value_of(head, ak_set)), once);
}

}  // namespace game
