/*
 * Picks what the shop offers and applies what the hero buys. The offer kind joins the steps:
 * s_choose_type picks it, then s_getcost, s_getpic and s_choose each look it up in a switch of
 * their own, so a new kind has to be entered in all three. Pricing also writes the slot's frame
 * colour into the shop, while a purchase changes the run's values or the globals.
 */
#include "equipment/floor_shop_pending.h"

#include <cmath>

#include "art/art.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "core/str_catalogue.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "equipment/floor_shop.h"
#include "player/player.h"

namespace game {

// Temporary bodies: the smallest behaviour that lets a shop open, price and sell.
double s_choose_type(sys_choose&, double k) {
    if (k == 3) return 8;
    if (k == 7) return 10;
    return eng::choose<double>(1, 2, 3, 4);
}

double s_random_item(sys_choose&, double k) {
    if (k == 2) return 0;
    // The extra 100 is a mark on top of the id: for outfit offers (kind 4) the screen takes 100
    // off values above 100, so 103 is shown as 3.
    if (k == 1 || k == 4 || k == 6) return eng::irand2(1, 5) + (eng::irand(1) == 1 ? 100 : 0);
    return eng::irand2(2, 8);
}

double s_getcost(sys_choose& shop, double kind, double, double slot) {
    // Set before the kind is looked at, so a slot never keeps the frame colour of its earlier
    // offer.
    shop.cc.set(static_cast<std::size_t>(slot), 16777215);
    switch (static_cast<int>(kind)) {
        case 0: return 5;
        case 1: case 2: return 3;
        case 3: case 4: return 50;
        case 5: return 15;
        case 6: case 7: return 10;
        case 8: return 150;
        case 9: return 0;
        default: return -1;
    }
}

double s_getpic(double kind, double) {
    switch (static_cast<int>(kind)) {
        case 1: return sprite_of("spr_pick_heart");
        case 2: return sprite_of("spr_pick_attack");
        case 5: return sprite_of("spr_pick_ammo");
        case 8: return sprite_of("spr_item");
        case 9: return sprite_of("spr_coin");
        case 10: return sprite_of("spr_elf");
        default: return sprite_of("spr_pick_treasure");
    }
}

void s_choose(double kind, double value) {
    switch (static_cast<int>(kind)) {
        case 0: case 1: set_v2s(2, get_v2s(2) + value); break;
        case 2: set_v2s(3, get_v2s(3) + value); break;
        case 3: global.g_gunid = value; break;
        case 5: set_v2s(4, get_v2s(4) + value); break;
        case 6: global.g_shop_save.set(18, value); break;
        case 7: global.g_shop_save.set(19, value); break;
        case 9: set_v2s(5, get_v2s(5) + value); break;
        default: break;
    }
}

void s_choose_ck(double index, double add) {
    if (player* p = eng::first<player>()) {
        const auto k = static_cast<std::size_t>(index);
        p->shop.set(k, p->shop.num(k) + add);
    }
}

std::string s_buylevel(double kind, double level) {
    static const char* const letters[] = {"C", "B", "A", "S", "X"};
    // Clamped first, then cut to a whole number: 2.7 gives letter 2, "A", and 9 gives the last
    // one, "X".
    const int l = static_cast<int>(std::clamp(level, 0.0, 4.0));
    return std::string(kind == 0 ? "枪支购买等级:" : "装备购买等级:") + letters[l];
}

void s_choose_offqq(sys_choose& shop) {
    if (shop.offgun <= 1) return;
    shop.type.set(1, 3);
    shop.sp.set(1, shop.offgun);
    shop.os_s.set(1, 0.5);
    shop.spr.set(1, s_getpic(3, shop.offgun));
    // The gun price of 50 gives floor(50 / 5) = 10.
    shop.cost.set(1, std::floor(s_getcost(shop, 3, shop.offgun, 1) / 5));
    shop.text.set(1, s_strbreak(s_get_str(1, shop.offgun), 270));
    shop.text_ak.set(1, "");
}

}  // namespace game
