#include "player/status_card.h"

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/str_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "equipment/goods.h"
#include "equipment/gun_table.h"
#include "equipment/outfits.h"
#include "growth/evolution.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"

namespace game {

namespace {

constexpr int kEvolvedColour = eng::make_colour_rgb(106, 206, 255);

std::string num(double v) { return eng::num_to_text(v); }

int grade_colour(double kind, double id) {
    const double c = s_get_cc(kind, id);
    return c < 0 ? 0xFFFFFF : static_cast<int>(c);
}

bool evolved(double gun) { return get_gunevo(gun) > 0; }

// A level term: a level of -1 (not owned) adds nothing.
double level_of(const eng::GArray& levels, double id) {
    if (!(id >= 0)) return 0;
    return std::max(0.0, levels.num(static_cast<std::size_t>(id)));
}

void gun_entry(HeroSummary& h, double gun, double& spr, std::size_t k) {
    if (!(gun > 0)) return;
    spr = s_getpic(3, gun);
    if (evolved(gun)) {
        h.txt[k] = "[" + text_get("evo_name", gun) + "]";
        h.tcc[k] = kEvolvedColour;
    } else {
        h.txt[k] = "[" + s_get_str(10, gun) + "]";
        h.tcc[k] = grade_colour(1, gun);
    }
}

}  // namespace

HeroSummary player_info_card() {
    HeroSummary h;
    // 1. Placeholders until the run says otherwise.
    const double blank = sprite_of("spr_blank");
    h.sprh = h.sprb = h.sprg = h.sprg2 = blank;
    const system* s = eng::first<system>();
    if (!s) return h;
    // 2-3. The pieces: an empty slot shows the hero's own piece, a little smaller.
    h.out1 = s->out1;
    h.out2 = s->out2;
    h.gun1 = s->gun1;
    h.gun2 = s->gun2;
    const int hero = global.g_hero >= 0 && global.g_hero <= 12 ? static_cast<int>(global.g_hero) : 0;
    const double own_body = sprite_of("s_hero_" + std::to_string(2 * hero + 1));
    const double own_head = sprite_of("s_hero_" + std::to_string(2 * hero));
    if (h.out1 > 0) {
        h.sprb = get_of_spr(h.out1).num(1);
    } else {
        h.sprb = own_body;
        h.ss_fix = 0.8;
    }
    if (h.out2 > 0) {
        h.sprh = get_of_spr(h.out2).num(0);
    } else {
        h.sprh = own_head;
        h.ss_fix = 0.8;
    }
    // 4. The guns in their grade colours; an evolved gun by its evolved name.
    gun_entry(h, h.gun1, h.sprg, 1);
    gun_entry(h, h.gun2, h.sprg2, 2);
    // 5. A complete set by its name, else each piece's bonus.
    if (h.out1 > 0 && h.out1 == h.out2) {
        h.txt[0] = "[" + s_get_str(9, h.out1) + "]";
        h.tcc[0] = grade_colour(2, h.out1);
        h.txt_flag = 1;
    } else {
        if (h.out2 > 0) h.txt[0] = "头:" + s_get_str(2, h.out2) + "#";
        if (h.out1 > 0) h.txt[0] += "衣:" + s_get_str(3, h.out1);
    }
    // 6-8. Each gun line carries that gun's own attack: the run attack with the other gun
    // in hand swaps the gun's share.
    h.block = get_sp_ability(0);
    h.cri = get_sp_ability(1);
    const double a1 = gun_row(h.gun1, evolved(h.gun1)).atk;
    const double a2 = gun_row(h.gun2, evolved(h.gun2)).atk;
    const double attack = get_v2s(v2s_attack);
    h.txt[4] = "攻击:" + num(attack);
    h.txt[5] = "攻击:" + num(attack - a1 + a2);
    // 9-10. HP and block, then the critical chance each gun's level adds.
    const std::string hp = "生命" + num(get_v2s(v2s_hp)) + "/" + num(s->php_max);
    double out_terms, gun1_term, gun2_term;
    if (const player* p = eng::first<player>()) {
        out_terms = std::floor(level_of(p->db_out, h.out1) / 2) + std::floor(level_of(p->db_out, h.out2) / 2);
        gun1_term = level_of(p->db_gun, h.gun1);
        gun2_term = level_of(p->db_gun, h.gun2);
    } else {
        out_terms = std::max(0.0, s->out_lv);
        gun1_term = std::max(0.0, s->gun_lv);
        gun2_term = std::max(0.0, s->gun_lv2);
    }
    h.txt[3] = hp + "#格挡:" + num(h.block + out_terms) + "%";
    h.txt[4] += "#暴击:" + num(h.cri + gun1_term) + "%";
    h.txt[5] += "#暴击:" + num(h.cri + gun2_term) + "%";
    return h;
}

}  // namespace game
