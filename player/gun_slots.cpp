// The two carried guns: the ammunition of one shot, the gun change and the slot sprites.
#include <string>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "art/art.h"
#include "core/boss_traits.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "effects/scenery.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "growth/awakening.h"
#include "growth/evolution.h"
#include "guide/guide.h"
#include "guns/enemy_fire.h"
#include "guns/shots.h"
#include "objects/enemy.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/feedback.h"
#include "player/run_fields.h"

namespace game {

namespace {

bool chance(double percent) { return percent > eng::irand(99); }

double slot_sprite(double gun) {
    return get_gunevo(gun) > 0 ? get_evo_qq_spr(gun) : s_qq(static_cast<int>(gun));
}

}  // namespace

double s_get_qqres(double gun) {
    if (gun == 0) return -1;
    if (gun < 0) return 0;
    return std::fmod(gun - 1, 3);
}

void s_reduce_num(player& self, double gun) {
    double cost = s_out_isex(27) ? 2 : 1;
    if (gun == 39) cost += eng::irand2(1, 6);
    if (gun == 53 && get_gunevo(53) == 0) cost += std::floor(self.laser_cost / 2);
    if (self.s_map_v.num(7) > 1) cost += self.s_map_v.num(7) - 1;
    cost += eng::irand(get_cab(90));

    // The water buff saves the shot; 50 saved within one buff earn the badge.
    eng::GArray flags = run_array(&system::ac_flag_count);
    double saved = flags.num(0);
    if (self.item_sp.num(14) > 0) {
        saved += cost;
        if (saved >= 50) {
            ac_player(self, 0, 138, 2, -99);
            saved = -1;
        }
        cost = 0;
    } else if (saved >= 0) {
        saved = 0;
    }
    flags.set(0, saved);
    run_set(&system::ac_flag_count, flags);

    // Every free-shot roll is made, whichever succeeds.
    const bool r1 = chance(self.ako_14_count1);
    const bool r2 = chance(self.ako_14_count2);
    const bool r3 = s_playerBody(14) == 1 && chance(30);
    const bool r4 = s_playerHead(14) == 1 && chance(30);
    const bool r5 = s_playerHead(27) == 1 && chance(40);
    const bool r6 = gun == 22 && chance(50);
    const bool r7 = gun == 36 && self.supertime > 0;
    const bool r8 = chance(get_cab(27));
    if (r1 || r2 || r3 || r4 || r5 || r6 || r7 || r8) cost = 0;

    if (cost >= 1) set_v2s(v2s_ammo, std::max(0.0, get_v2s(v2s_ammo) - cost));

    // The opponent hears every shot, free or not.
    if (enemy* e = eng::first<enemy>()) {
        double trait = boss_is(36) ? 36 : boss_is(45) ? 45 : 0;
        if (trait > 0 && e->max_xuli < 600 && e->freeze <= 0) s_boss_skill(*e, trait);
        if (e->is_sin == 6) {
            fire_e(*e, 761);
            // Over the head point, where the head-shot signs stand too.
            const double head = e->y - 20 + e->digy - e->heady;
            ef_text(e->x + eng::random_range(-20, 20), head - 50 - eng::random(20), "!");
        }
    }
}

double changeqq(player& self) {
    // 1. A running burst ends; a burst of an ordinary gun counts its shot now.
    if (self.alarms[3] > 0) {
        self.alarms[3] = -1;
        const double gun = global.g_gunid;
        if (gun == 37) self.max_xuli = 0;
        else if (gun != 46 && gun > 1) s_drop_qq(self, 0);
    }
    // 2. Evolved gun 1's level sequence moves on, or starts again when its step was not complete.
    evo_1_gun_change(self);
    // 3. An empty gun is thrown away before it is put in the slot.
    s_drop_qq(self, 1);
    // 4-5. The slot being left keeps its gun and ammunition.
    const std::size_t left = self.gun_no == 1 ? 1 : 0;
    self.com_gun.set(left, global.g_gunid);
    self.com_gun_num.set(left, get_v2s(v2s_ammo));
    self.item_sp.set(27, 0);
    // 6. Hero 7's doll takes the gun put away.
    if (global.g_hero == 7) {
        if (o_jj* doll = eng::find<o_jj>(self.wawa)) {
            const double g = global.g_gunid;
            const double spr = slot_sprite(g);
            doll->gunid = g;
            doll->sprg = spr;
            doll->gunlen2 = eng::sprite_get_yoffset(static_cast<int>(spr));
            if (g == 52) {
                doll->ssgun = self.ssgun;
                doll->ssgunc = get_map_cc(std::floor(self.ssgun / 5));
            }
        }
    }
    // 7-8. Take up the other slot.
    run_set(&system::gun2, global.g_gunid);
    const std::size_t next = left == 0 ? 1 : 0;
    self.gun_no = static_cast<double>(next);
    global.g_gunid = self.com_gun.num(next);
    set_v2s(v2s_ammo, self.com_gun_num.num(next));
    run_set(&system::gno, self.gun_no);
    // 9. Feedback at the hero's centre.
    c_ef_blured(self.x, self.y + self.digy, 0.06, eng::c_white);
    star_burst(self.x, self.y + self.digy, 5 + eng::cosmetic_rng().irand(9));
    // 10. A map gun takes back the look it entered its slot with.
    if (global.g_gunid == 52) {
        self.ssgun = run_array(&system::sys_player_value).num(next);
        self.ssgunc = get_map_cc(std::floor(self.ssgun / 5));
    }
    // 11. The stats of the gun now in hand.
    s_set_atr(self, 1);
    ako_symbol(26);
    snd_play(global.g_gunid, SndGroup::gun_reload);
    // 12. Each slot keeps its own reload countdown, frozen while put away.
    if (next == 0) {
        self.nofire1 = self.nofire;
        self.nofire = self.nofire2;
    } else {
        self.nofire2 = self.nofire;
        self.nofire = self.nofire1;
    }
    // 13.
    run_set(&system::change_gun, 1);
    run_set(&system::move_guide, 0);
    // 14. In a lord fight without pads, the gun change is the way to turn.
    if (self.boss_time == 1 && self.move_type == 0) {
        const double sp = 5 + s_item_do(self, 2);
        self.rhsp = next == 1 ? sp : -sp;
        self.hsp_at = 0;
        ako_5_do();
    }
    // 15.
    if (global.g_guide == 7 || global.g_guide == 17) guide_pass(global.g_guide);
    return 1;
}

void change_qq_spr(player& self, double gun) {
    const std::size_t slot = self.gun_no == 1 ? 1 : 0;
    if (gun == 52) {
        self.ssgun = global.GAME_MAP * 5 + get_v2s(v2s_difficulty) - 1;
        eng::GArray looks = run_array(&system::sys_player_value);
        looks.set(slot, self.ssgun);
        run_set(&system::sys_player_value, looks);
        self.ssgunc = get_map_cc(std::floor(self.ssgun / 5));
    }
    self.com_gun.set(slot, gun);
    for (std::size_t i = 0; i < 2; ++i) self.com_gun_spr.set(i, slot_sprite(self.com_gun.num(i)));
    run_set(&system::change_gun, 1);
}

}  // namespace game
