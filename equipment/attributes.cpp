/*
 * Rebuilds the player's working numbers (attack, fire rate, jumps, gun length, ammunition) from
 * arrays with one slot per source. s_set_atr refills the gun, outfit and pet slots, sums them,
 * layers imprints, items and evolution bonuses on top, then publishes the results to the player,
 * the v2s store and the running system object. s_set_gnum does the same for ammunition, reading a
 * pet slot that s_set_atr wrote. s_sp_choose handles the two special guns and, when the gun in
 * hand changes, runs s_set_atr before s_set_gnum.
 */
#include "equipment/attributes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "achievements/medal.h"
#include "art/art.h"
#include "core/global.h"
#include "core/pet_hooks.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "effects/casings.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/gun_table.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "growth/awakening.h"
#include "growth/awakening_run.h"
#include "growth/evolution.h"
#include "objects/player.h"
#include "objects/system.h"
#include "skills/summon.h"

namespace game {


namespace {

// Slots 0 to 6 are one source each: 1 belongs to the gun, 2 to the outfit and 6 to the pet skills.
double sum7(const eng::GArray& a) {
    double s = 0;
    for (std::size_t i = 0; i < 7; ++i) s += a.num(i);
    return s;
}

bool evolved(double gun) { return get_gunevo(gun) > 0; }

// The gun source: entry 1 from the gun's row in the form it has in this run.
void gun_source(player& self, double gun) {
    if (evolved(gun)) s_set_evo_atr(self, gun);
    else s_set_qq_atr(self, gun);
}

// Digit n (from 1) of the seal string; 0 when missing.
double seal_digit(const std::string& s, double n) {
    // Written as a negated range test so that a NaN position fails too. With "0102", position 4
    // gives 2 and position 5 gives 0.
    if (!(n >= 1 && n <= static_cast<double>(s.size()))) return 0;
    char c = s[static_cast<std::size_t>(n) - 1];
    return (c >= '0' && c <= '9') ? c - '0' : 0;
}

// `state` holds the last id announced, so repeated rebuilds with the same gear show the text once.
// It is not cleared here when the gear comes off, so putting the same id back on stays silent
// unless another sealed id was announced in between.
void seal_notice(player& self, double id, double& state, const char* text, double dy) {
    if (id <= 0 || id == state || seal_digit(self.lock_out_str, id) <= 0) return;
    ef_num* n = c_ef_num(self.x, self.y + self.digy - dy, text, 20);
    n->image_xscale = n->image_yscale = 0.7;
    n->image_alpha = 1.5;
    state = id;
}

void awakening_buttons(player& self) {
    const double item24 = self.item_sp.num(24);
    const bool full_set = self.head_id == self.body_id && self.body_id > 0;
    if (full_set && get_is_ak(self.body_id) > 0) {
        if (self.aks_show == 0) self.aks_show = 1;
        // The remembered id survives the button being hidden. Taking a set off and wearing it
        // again therefore does not call ask_set_cd a second time; only a different set does.
        if (self.ako_id != self.body_id) {
            self.ako_id = self.body_id;
            ask_set_cd(self.body_id, 0);
        }
    } else {
        self.aks_show = 0;
    }
    // An item naming the full set already worn is left out, so one awakening never shows on both
    // buttons.
    if (item24 > 0 && get_is_ak(item24) > 0 && (!full_set || self.body_id != item24)) {
        if (self.aks_show2 == 0) self.aks_show2 = 1;
        if (self.ako_id2 != item24) {
            self.ako_id2 = item24;
            ask_set_cd(item24, 1);
        }
    } else {
        self.aks_show2 = 0;
    }
}

}  // namespace

// An evolved gun 1 overrides everything, whichever gun is passed. Otherwise 8 only raises the base
// (1 becomes 8, 44 stays 44), while 44 always replaces it.
void s_set_qq_sp(player& self, double gun) {
    if (evolved(1)) {
        self.base_gunid = 1;
        return;
    }
    if (gun == 8 && self.base_gunid < 8) self.base_gunid = 8;
    if (gun == 44) self.base_gunid = 44;
}

void s_set_atr(player& self, double mode) {
    const double gun = global.g_gunid;

    self.show_head = SC_INI_R("game_db", "show_type", 0);
    self.show_body = SC_INI_R("game_db", "show_type2", 0);
    gun_source(self, gun);
    s_set_qq_sp(self, gun);

    // These must be zeroed on every rebuild, because several are added to with += further down and
    // would otherwise grow with each call.
    self.r_jumpatk = 0;
    self.ako_8_ff1 = self.ako_8_ff2 = self.ako_8_ff3 = self.ako_8_ff4 = self.ako_8_ff5 = 0;
    self.ako_9_lucky = self.ako_11_count = self.ako_11_buy = self.ako_11_gold = 0;
    self.ako_12_count = self.ako_13_score = 0;
    self.ako_14_count1 = self.ako_14_count2 = self.ako_14_count3 = 0;
    self.finalatk_add = self.r_autoojj = self.top_atk = 0;

    s_set_of_atr(self, self.head_id, self.body_id, mode);

    // Each pet skill writes its own entry; one the pet lacks keeps what it last gave.
    for (double skill : {10, 15, 20, 25, 35, 45, 50, 55, 60, 65}) spelf_do(skill);

    // Slot 6 is overwritten, not added to, so rebuilding cannot stack pet bonuses. It has to be
    // filled before the sums below.
    self.p_gunlen.set(6, get_cab(5) + get_cab(17));
    self.p_num.set(6, get_cab(6));
    self.p_pjump.set(6, get_cab(18));
    self.p_jumpnum.set(6, get_cab(23) + get_cab(54));
    // Percentages become fractions here: skills totalling 30 give 0.3, which the multiplier below
    // takes as 30% more.
    self.p_asp.set(6, (get_cab(4) + get_cab(10) + get_cab(16) + get_cab(21)) / 100);

    self.r_patk = sum7(self.p_patk);
    self.r_gunlen = sum7(self.p_gunlen);
    self.r_angle = sum7(self.p_angle);
    self.r_pjump = sum7(self.p_pjump);
    self.r_pjumpnum = sum7(self.p_jumpnum);
    self.r_gunlen *= self.s_map_v.size() > 5 ? self.s_map_v.num(5) : 1;  // 1 where the map sets none
    // The outfit's attack entry is a bullet-damage percentage, never attack points.
    self.r_patk -= self.p_patk.num(2);

    // Fire rate is the gun's own, multiplied by one plus every other source.
    self.r_asp = self.p_asp.num(1);
    // Bonuses add to each other before they multiply: a gun rate of 2 with slots of 0.2 and 0.3
    // gives 2 × 1.5 = 3. Slot 1 is skipped because it is the base being multiplied.
    double mult = 1;
    for (std::size_t i = 0; i < 7; ++i)
        if (i != 1) mult += self.p_asp.num(i);
    mult += s_item_do(self, 93);
    self.ako_34_on = 0;

    // Read before the new total is stored further down, so imprint 31 works from the attack
    // already in the store. With v = 15 and 230 stored, it adds floor(34.5) = 34.
    const double attack_before = get_v2s(v2s_attack);
    auto imprint = [](double id) { return ako_symbol(id); };
    if (double v = imprint(3); v > 0) mult += v;
    if (double v = imprint(5); v > 0) self.r_jumpatk += v;
    if (double v = imprint(8); v > 0) self.ako_8_ff5 += v;
    if (double v = imprint(9); v > 0) self.ako_9_lucky += v;
    if (double v = imprint(10); v > 0) self.r_pjumpnum += v;
    if (double v = imprint(19); v > 0) self.r_autoojj += v;
    if (double v = imprint(31); v > 0) self.top_atk += std::floor(v / 100 * attack_before);
    if (double v = imprint(34); v > 0) {
        self.ako_34_on = 1;
        self.ako_34_cd = v;
    }

    s_auto_orbs(self);
    // Applied only once imprint 3 has joined the multiplier; the gun 4 bonus below comes later and
    // is not scaled by it.
    self.r_asp *= mult;

    self.evo_1_on = self.evo_3_on = self.evo_13_on = self.evo_41_on = self.evo_45_on = self.evo_46_on = 0;
    if (evolved(gun)) {
        if (gun == 1) self.evo_1_on = 1;
        if (gun == 3) self.evo_3_on = 1;
        if (gun == 13) self.evo_13_on = 1;
        if (gun == 41) self.evo_41_on = 1;
        if (gun == 45) self.evo_45_on = 1;
        if (gun == 46) self.evo_46_on = 1;
        if (gun == 4) {
            // The bonus is fixed at rebuild time from the stored ammunition, in whole hundreds:
            // 9950 adds 99 × 0.05 = 4.95, and 10000 adds 5 + 100 × 0.01 = 6.
            const double a = get_v2s(v2s_ammo);
            if (a >= 10000) self.r_asp += 5 + std::floor(a / 100) * 0.01;
            else self.r_asp += std::floor(a / 100) * 0.05;
        }
    }
    // Comes after the held-gun flags, so 0.5 replaces the 1 when both apply.
    if (get_supqq(self) == 13 && evolved(13)) self.evo_13_on = 0.5;

    self.ako_4_count = self.ako_4_on = self.ako_6_on = 0;
    ako_ex(6);
    ako_ex(4);
    ako_ex(8);

    set_v2s(v2s_attack, self.r_patk);
    self.jumpv = self.r_pjump;
    self.jumpnum = std::max(0.0, self.r_pjumpnum);

    self.sprg = evolved(gun) ? get_evo_qq_spr(gun) : s_qq(static_cast<int>(gun));
    self.sprg_yoffset = self.gunlen2 = eng::sprite_get_yoffset(static_cast<int>(self.sprg));

    s_set_of(self);

    if (self.body_id > 0 && self.head_id == self.body_id)
        seal_notice(self, self.body_id, self.lock_out_state, "套装封印", 30);
    seal_notice(self, self.item_sp.num(24), self.lock_out_state2, "双子能力封印", 60);

    // Ids are clamped because converting a negative double to an unsigned index is undefined; a
    // negative id reads entry 0.
    const double lv_body = self.db_out.num(static_cast<std::size_t>(std::max(0.0, self.body_id)));
    const double lv_head = self.db_out.num(static_cast<std::size_t>(std::max(0.0, self.head_id)));
    system* run = eng::first<system>();
    if (run) {
        run->gun_lv = self.db_gun.num(static_cast<std::size_t>(std::max(0.0, gun)));
        // Each half is floored separately: levels 5 and 3 give 2 + 1 = 3, not 4.
        run->out_lv = std::max(std::floor(lv_body / 2), 0.0) + std::max(std::floor(lv_head / 2), 0.0);
        run->out1 = self.body_id;
        run->out2 = self.head_id;
        run->gun1 = gun;
    }

    if (global.g_hero == 11 && run) {
        static const char* const kCaptions[3][5] = {
            {"消弹", "减伤5%", "加速旋转", "特殊消弹圈", "满级"},
            {"开火", "追踪", "加速开火", "穿透", "满级"},
            {"2条鱼", "3条鱼", "4条鱼", "5条鱼", "满级"}};
        // The element picks both the caption row and the level slot, so it must be 0, 1 or 2 past
        // the check below. Element 1 with 2.7 in slot 6 floors to level 2, the third caption of
        // the second row.
        const double el = s_get_qqres(gun);
        // Empty hands have no element, hence no track and no caption.
        if (el >= 0) {
            eng::GArray& a = run->hero_energy;
            a.set(4, el);
            const double lv = std::clamp(std::floor(a.num(5 + static_cast<std::size_t>(el))), 0.0, 4.0);
            a.set(8, kCaptions[static_cast<int>(el)][static_cast<int>(lv)]);
        }
    }

    if (self.head_id == self.body_id && self.y > self.location_y && self.die == 0) {
        self.y = self.location_y;
        self.rvsp = 0;
        self.vspeed = 0;
        self.image_angle = 0;
        self.jump = 0;
        self.flyp = 0;
    }

    awakening_buttons(self);
}

void s_set_gnum(player& self, std::optional<double> keep) {
    const double gun = global.g_gunid;
    gun_source(self, gun);
    s_set_qq_sp(self, gun);
    self.r_num = sum7(self.p_num);
    // Passing 1 keeps a larger current amount: with a sum of 300 and 450 left, the result is 450,
    // and without it 300.
    if (keep && *keep == 1 && get_v2s(v2s_ammo) > self.r_num) self.r_num = get_v2s(v2s_ammo);
    set_v2s(v2s_ammo, s_is_useqq(gun) ? self.r_num : 0);
}

// Returns 1 for a gun it does not handle, having changed nothing, and 0 once it has dealt with gun
// 8 or 44.
double s_sp_choose(player& self, double gun) {
    if (gun != 8 && gun != 44) return 1;
    const double held = global.g_gunid;
    if (s_is_useqq(held)) {
        // The gun in hand stays; the bought one waits as the fallback.
        self.base_gunid = std::max(self.base_gunid, gun);
        if (evolved(1)) self.base_gunid = 1;
        s_gunre(self, gun);
        // The shop's gun level falls back to its start once gun 44 is bought this way.
        if (gun == 44 && global.g_shop_save.num(18) == 4) global.g_shop_save.set(18, 0);
        return 0;
    }
    // Must run before g_gunid changes, since the summon takes the old gun and its remaining
    // ammunition.
    s_player_summon(held, get_v2s(v2s_ammo), eng::irand(360), 5 + eng::random(4));
    global.g_gunid = gun;
    s_gunre(self, gun);
    // self.sprg is still the old gun's sprite here; s_set_atr below replaces it.
    if (o_qq* q = c_ef_qq(self, self.x, self.y + self.digy, self.shotangle, 0.25, self.sprg))
        q->local_y = 1280;   // the old gun falls off the bottom of the screen
    s_set_atr(self, 0);
    change_qq_spr(self, gun);
    s_set_gnum(self);
    return 0;
}

}  // namespace game
