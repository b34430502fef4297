/*
 * Converts the hero's talent values into the stats the run uses. player_ability_ini fills slot 0
 * of the stat arrays and the scalar stats; some of its writes accumulate, so a rebuild must call
 * player_ability_reset first and pass first as false. get_ab reads a talent live, and
 * get_sp_ability sums talents, items, pet and medal values on request. Attack gained during the
 * run goes to slot 4 through add_ef_atk, so rebuilding slot 0 doesn't lose it.
 */
#include "player/abilities.h"

#include <cmath>

#include "achievements/medal.h"
#include "core/run_values.h"
#include "effects/gain_fx.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/hp.h"

namespace game {

// Clears just the stats that player_ability_ini may add to. The others, such as p_num and p_lucky,
// are assigned outright there, so a second pass overwrites them.
void player_ability_reset(player& self) {
    for (eng::GArray* slot : {&self.p_patk, &self.p_gunlen, &self.p_asp, &self.p_jumpnum}) slot->set(0, 0);
    self.p_getgold = 0;
}

void player_ability_ini(player& self, double hero, bool first) {
    const eng::GArray& a = self.ability;
    auto ab = [&](std::size_t i) { return a.num(i); };
    const double d = get_v2s(v2s_difficulty);
    // HP is a running total with no slot to rebuild, so a second grant would stack on the first.
    auto hp = [&](double n) {
        if (first) set_v2s(v2s_hp, get_v2s(v2s_hp) + n);
    };
    auto add = [](eng::GArray& slot, double n) { slot.set(0, slot.num(0) + n); };
    // Attack and HP talents scale with difficulty; p_asp talents are per cents, so a value of 15
    // adds 0.15. For hero 2, HP talents 2, 3 and 1 at difficulty 2 give 12 HP. Talents not used
    // here may be read live: reduce_damage takes hero 4's talent 6 through get_ab.
    switch (static_cast<int>(hero)) {
        case 0:
            self.p_patk.set(0, ab(0) * d);
            self.p_num.set(0, ab(1));
            self.p_getgold = ab(2);
            hp(ab(3) * d);
            break;
        case 1:
            self.p_patk.set(0, ab(0) * d);
            hp(ab(1) * d);
            add(self.p_asp, ab(2) / 100);
            add(self.p_gunlen, ab(3));
            self.p_getgold = ab(6);
            break;
        case 2:
            hp((ab(0) + ab(1) + ab(2)) * d);
            self.p_block = ab(3);
            self.p_getgold = ab(6);
            break;
        case 3:
            self.p_patk.set(0, (ab(0) + ab(1)) * d);
            self.p_num.set(0, ab(3));
            self.p_lucky = ab(4);
            self.p_killgold = ab(6);
            break;
        case 4:
            self.p_patk.set(0, ab(0) * d);
            self.p_crtical = ab(1);
            add(self.p_asp, ab(2) / 100);
            add(self.p_jumpnum, ab(3));
            break;
        case 5:
            self.p_getgold += ab(1) + ab(2);
            self.p_scale = ab(3);
            self.p_lucky = ab(4);
            self.p_refree = ab(6);
            break;
        case 6:
            self.p_getgold += ab(0);
            self.p_patk.set(0, ab(1) * d);
            add(self.p_asp, ab(2) / 100);
            self.p_jj_time = ab(3);
            break;
        case 7: hp(ab(3) * d); break;
        case 8:
            self.p_crtical = ab(0);
            self.p_crticalhit = ab(1);
            self.p_getgold += ab(2);
            self.p_lucky = ab(3);
            add(self.p_jumpnum, ab(6));
            break;
        case 9:
            self.p_patk.set(0, ab(0) * d);
            add(self.p_asp, (ab(1) + ab(2)) / 100);
            self.p_getgold += ab(3);
            break;
        case 10:
            self.p_patk.set(0, ab(0) * d);
            add(self.p_asp, ab(1) / 100);
            self.p_getgold += ab(2);
            self.p_lucky = ab(3);
            break;
        case 11:
            self.p_patk.set(0, ab(0) * d);
            add(self.p_asp, ab(1) / 100);
            self.p_getgold += ab(2);
            hp(ab(3) * d);
            break;
        case 12:
            self.p_patk.set(0, ab(0) * d);
            add(self.p_asp, ab(1) / 100);
            self.p_crticalhit = ab(2);
            self.p_lucky = ab(3);
            break;
        default: break;
    }
}

double get_ab(double n) {
    const player* p = eng::first<player>();
    // The negated range test also turns away NaN before the cast; a fraction is cut off, so 3.9
    // reads talent 3.
    if (!p || !(n >= 0 && n <= 7)) return 0;
    return p->ability.num(static_cast<std::size_t>(n));
}

double get_sp_ability(double n) {
    const system* s = eng::first<system>();
    if (!s) return 0;
    // The bonus alone is floored. Three items at 5 each make 15; with get_cab(71) at 10 the extra
    // 1.5 becomes 1, for a total of 16.
    auto boosted = [](double per, double treasure) {
        const double base = per * s_item_num(treasure);
        return base + std::floor(base * get_cab(71) / 100);
    };
    switch (static_cast<int>(n)) {
        case 0: return boosted(5, 47) + s->p_block + s->elf_block;
        case 1: return boosted(10, 46) + s->p_crtical;
        case 2: return s->p_crticalhit + s->elf_crticalhit;
        // Luck still works without a player, which then adds 0, and a negative get_cab(73) is
        // ignored.
        case 3: {
            const player* p = eng::first<player>();
            const double medal = get_cab(73);
            return s->p_lucky + s->elf_lucky + (p ? p->ako_9_lucky : 0) + (medal > 0 ? medal : 0);
        }
        case 4: return s->elf_double;
        case 5: return s->lucky_drop;
        case 6: return s->elf_ojjtime;
        default: return 0;
    }
}

void add_ef_atk(player& self, double v) {
    // The same whole number goes to the slot, the effect and s_add_atk, so they agree: 2.7 counts
    // as 2 in all three.
    const double n = std::floor(v);
    self.p_patk.set(4, self.p_patk.num(4) + n);
    SEF_atk(&self, n);
    s_add_atk(n);
}

}  // namespace game
