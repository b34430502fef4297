#include "equipment/outfits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "achievements/badges.h"
#include "art/art.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/draw.h"
#include "art/sprite_table.h"
#include "core/run_values.h"
#include "core/ui_button.h"
#include "effects/ef_num.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "growth/quests.h"
#include "guns/bridge.h"
#include "player/abilities.h"
#include "player/hp.h"
#include "player/player.h"
#include "run/system.h"

namespace game {

// stand-in: the outfit stat rows, set bonuses and awakenings arrive with the outfits; no set
// is active and the outfit entry of every stat stays 0.
double s_out_isex(double) { return 0; }

void s_set_of_atr(player& self, double, double, double) {
    for (eng::GArray* a : {&self.p_patk, &self.p_asp, &self.p_gunlen, &self.p_angle, &self.p_num,
                           &self.p_pjump, &self.p_jumpnum})
        a->set(2, 0);
}

// The look of the worn pieces: an outfit piece covers the hero's own unless the player chose
// to show the hero's own; the body hangs from the neck line, so the centre sits one drawn
// body height above the feet. The art paints pieces at their drawn size, so the pieces'
// base scale is already in the pictures.
void s_set_of(player& self) {
    self.ccx2 = self.cc;
    self.sphs = 1;
    if (self.body_id > 0 && self.show_body == 0) {
        self.sprb = get_of_spr(self.body_id).num(1);
        self.ccx2 = 0xFFFFFF;
    } else {
        self.sprb = self.hero_sprb;
        if (self.hero_id == 9) self.sprb = sprite_of_number(self.item_sp.num(23) == 0 ? 565 : 567);
        if (self.sprb != sprite_of_number(547)) self.ccx2 = 0xFFFFFF;
    }
    if (self.head_id > 0 && self.show_head == 0) {
        self.sprh = get_of_spr(self.head_id).num(0);
    } else {
        self.sprh = self.hero_sprh;
        if (self.hero_id == 9) self.sprh = sprite_of_number(self.item_sp.num(23) == 0 ? 564 : 566);
    }
    const int b = static_cast<int>(self.sprb);
    if (eng::sprite_exists(b)) {
        const eng::Sprite* sp = eng::sprites().get(b);
        const SpriteDef* d = sp ? sprite_def(sp->info.name) : nullptr;
        const double painted = d && self.image_yscale != 0 ? d->scale / std::fabs(self.image_yscale) : 1;
        self.digy = -(eng::sprite_get_height(b) - eng::sprite_get_yoffset(b)) * std::fabs(self.image_yscale) * painted;
    }
    self.bs_breath = (self.body_id == 22 || self.body_id == 35) ? 0.005 : 0.03;
}

eng::GArray get_of_spr(double id, std::optional<double> plain) {
    const int n = static_cast<int>(std::floor(id));
    if (!(plain && *plain == 0) && gun_bridge::get_is_ak(id) == 1) {
        const int a = std::clamp(n, 1, 35);
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04d", a);
        return eng::GArray{sprite_of(std::string("ahead") + digits), sprite_of(std::string("abody") + digits)};
    }
    return eng::GArray{sprite_of("s_of_" + std::to_string(2 * n - 1)), sprite_of("s_of_" + std::to_string(2 * n))};
}

void s_of_byshop(player& self, double code) {
    // stand-in: the awakened part of the purchase gains and hero 9's talent arrive with
    // awakening; only the fixed gains of the pieces and sets are paid.
    double h = 0, a = 0;
    const int c = static_cast<int>(std::floor(code));
    switch (c) {
        case 132: case 32: h += 100; break;
        case 2: h += 5; break;
        case 7: h += 10; break;
        case 21: h += 50; break;
        case 1: case 101: a += 5; break;
        case 20: a += 60; break;
        case 6: case 106: a += 20; break;
        case 125: a += 50; break;
        case 128: a += 100; break;
        case 135: a += 70; break;
        default: break;
    }
    if (self.head_id == self.body_id && self.body_id > 0) {
        if (self.body_id == 1) a += 20;
        if (self.body_id == 6) a += 50;
    }
    if (h > 0) q_pcure(&self, h);
    if (a > 0) add_ef_atk(self, std::floor(a));
}

void s_outre(player& self, double id) {
    const std::size_t at = static_cast<std::size_t>(std::max(0.0, std::floor(id)));
    self.outre.set(at, 1);
    if (s_item_have(61) > 0) {
        const double gain = id >= 26 ? 3 : id >= 16 ? 2 : 1;
        set_v2s(101, get_v2s(101) + gain);
        const DesignMap m = DesignMap::now();
        c_ef_num(pointer_room_x(m), pointer_room_y(m), get_v2s(101), num_empty_banner);
    }
    if (system* s = eng::first<system>()) {
        s->outre_num += 1;
        quest_ck(18, s->outre_num);
    }
    ac_player(2, 100 + id, 0);
}

}  // namespace game
