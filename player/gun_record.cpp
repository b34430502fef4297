// Dropped guns and the run's record of the guns obtained.
#include "achievements/badges.h"
#include "art/gun_count.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/particle_catalogue.h"
#include "core/sound.h"
#include "core/ui_button.h"
#include "core/utility.h"
#include "effects/casings.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "equipment/attributes.h"
#include "equipment/items.h"
#include "growth/awakening.h"
#include "growth/quests.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/feedback.h"
#include "player/run_fields.h"
#include "skills/summon.h"

#include "objects/o_jj.h"

namespace game {

namespace {

void throw_away(player& self) {
    // Kept before g_gunid is overwritten, so that the thrown object is the old gun and not the
    // base gun that replaces it.
    const double gun = global.g_gunid;
    self.max_xuli = 0;
    s_player_summon(gun, 0, self.shotangle, 13 + eng::irand(3));
    if (o_qq* q = c_ef_qq(self, self.x, self.y + self.digy, self.shotangle, 0.25, self.sprg))
        q->local_y = 1280;   // it falls off the bottom of the screen
    global.g_gunid = self.base_gunid;
    set_v2s(v2s_ammo, 0);
    change_qq_spr(self, global.g_gunid);
    s_set_atr(self, 1);
    s_item_do(self, 38);
    s_set_gnum(self);
}

}  // namespace

// Mode 0 spends a shot and then drops the gun if it is empty, mode 2 drops it whatever is left,
// and other modes, such as the 1 passed by changeqq, drop it only when empty. Guns for which
// s_is_useqq gives 0 are left alone.
void s_drop_qq(player& self, double drop_mode) {
    if (s_is_useqq(global.g_gunid) == 0) return;
    if (drop_mode == 0) s_reduce_num(self, global.g_gunid);
    if (drop_mode == 2) {
        throw_away(self);
        return;
    }
    if (get_v2s(v2s_ammo) > 0) return;
    // The awakening imprint 14 refills an empty gun instead of letting it go.
    const double refill = ako_symbol(14);
    if (refill > 0) {
        set_v2s(v2s_ammo, refill);
        star_burst(self.x, self.y + self.digy - 40, 5 + eng::cosmetic_rng().irand(5));
        q_ppc(parts()._p_OBJ, self.x, self.y + self.digy - 40, parts()._p_bs_2_water, 30);
        SC_Sound_n(210, 1.2);
        SC_Sound_n(211, 0.7);
        return;
    }
    throw_away(self);
}

void s_gunre(player& self, double gun) {
    // Written as a negated range so that NaN is turned away too, before the cast to an index.
    if (!(gun >= 0 && gun <= kGunCount)) return;
    const std::size_t g = static_cast<std::size_t>(gun);
    // This reads the gun's mark, so it has to come before the block below, which sets the mark to
    // 1.
    if (global.g_hero == 10 && self.gunre.num(g) != 1) {
        set_v2s(v2s_star_glow, get_v2s(v2s_star_glow) + 1);
        self.item_sp.set(42, self.item_sp.num(42) + 1);
        // The n-th new gun of the run gives n times the mastery talent.
        const double gain = self.ability.num(5) * self.item_sp.num(42);
        // With a talent of 2, the third new gun adds 6, and the three together have added 2 + 4 +
        // 6 = 12.
        if (gain > 0) add_ef_atk(self, gain);
        // The new total floats where the finger took the gun.
        const DesignMap m = DesignMap::now();
        ef_text(pointer_room_x(m), pointer_room_y(m), eng::num_to_text(get_v2s(v2s_star_glow)));
        if (get_v2s(v2s_star_glow) > 19) ac_player(self, 0, 147, 2, -99);
    }
    // A gun counts once: the mark set at the end keeps a second pickup from raising the number the
    // quest sees.
    if (self.gunre.num(g) == 0) {
        const double n = run_num(&system::gunre_num) + 1;
        run_set(&system::gunre_num, n);
        quest_ck(19, n);
        if (global.g_hero == 10 && n >= 55) ac_player(self, 0, 147, 8);
        self.gunre.set(g, 1);
    }
}

double get_soul_num() { return get_jj_num(2); }

// The carried gun that is not in hand: with slot 0 in use it is slot 1, and the other way round.
double get_supqq(const player& self) { return self.gun_no == 0 ? self.com_gun.num(1) : self.com_gun.num(0); }

}  // namespace game
