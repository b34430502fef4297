// The encyclopedia's catalogue: the gun grid and the outfit, enemy and treasure lists, what
// each row holds, and the card a tap on a row opens.
#include <cmath>
#include <string>

#include "art/art.h"
#include "art/gun_count.h"
#include "bosses/aboss_text.h"
#include "core/ui_3dinfo.h"
#include "core/markup.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"
#include "equipment/goods.h"
#include "core/ui_qqinfo.h"
#include "growth/rebirth.h"
#include "growth/sins.h"
#include "hub/sys_dic.h"
#include "objects/enemy.h"

namespace game {

namespace {

// Fills one set of parallel row arrays with guns, outfits, enemies or treasures, and opens the
// card for a tapped row. Each builder calls reset_list first, then sets type, num, the scroll
// limit and the background, and writes row r into slot r + 10, because the lower slots are kept
// for buttons. catalogue_button starts a builder through user_event, and reads type and num back
// to decide what a tap on a row means.
std::size_t at(double k) { return static_cast<std::size_t>(k); }

int grey_blend(double colour, int grey, double amount) {
    return eng::merge_colour(static_cast<int>(colour), grey, amount);
}

constexpr double kCardDepth = -10008;

const std::string& table(double code, double index) { return str_catalogue().s_get_str(code, index); }

}  // namespace

void sys_dic::build_guns() {
    reset_list();
    type = 0;
    num = kGunCount;
    animaxy = std::floor(kGunCount / 4.0) * 200 - 800;
    ccbg = grey_blend(cc.num(0), eng::make_colour_rgb(128, 128, 128), 0.4);
    for (int r = 0; r < kGunCount; ++r) {
        const int id = r + 1, k = r + kFirstRow;
        // r % 4 picks the column and r / 4 the line: r = 5 lands at x = 280, y = 400.
        s_ui_btn_set(*this, k, 120 + 160 * (r % 4), 200 + 200 * (r / 4), 80);
        spr.set(at(k), s_getpic(3, id));
        // The loop sets no tint itself; cc and the slot are handed over here. The first gun's
        // white is therefore written after the loop, where this call cannot replace it.
        s_getcost(3, id, k, &cc);
        txt.set(at(k), std::string());
        txt2.set(at(k), std::string());
        txt3.set(at(k), std::string());
    }
    // The starting gun has no grade.
    cc.set(at(kFirstRow), static_cast<double>(kWhite));
}

void sys_dic::build_outfits() {
    reset_list();
    type = 2;
    num = 35;
    // Rows are 160 apart, so the limit is 4800, which brings the last row from 200 + 34 * 160 =
    // 5640 up to 840.
    animaxy = 35 * 160 - 800;
    // Tint slots follow the page buttons, not type: outfits are button 1 but type 2, and enemies
    // are button 2 but type 1.
    ccbg = grey_blend(cc.num(1), eng::make_colour_rgb(64, 64, 64), 0.6);
    for (int r = 0; r < 35; ++r) {
        const int id = r + 1, k = r + kFirstRow;
        s_ui_btn_set(*this, k, 120, 200 + 160 * r, 80);
        spr.set(at(k), s_getof(100 + id));
        const double body = s_getof(id);
        spr2.set(at(k), body);
        sp.set(at(k), eng::sprite_get_height(static_cast<int>(body)) - 1.0);
        // The bands are uneven: ids 1 to 15 go by fives, 16 to 25 share band 4, and 26 to 35 fall
        // into band 5.
        const int band = id <= 5 ? 1 : id <= 10 ? 2 : id <= 15 ? 3 : id <= 25 ? 4 : 5;
        cc.set(at(k), static_cast<double>(s_get_color(band)));
        txt.set(at(k), table(2, id));
        txt2.set(at(k), table(3, id));
        txt3.set(at(k), "[" + table(9, id) + "]:" + table(4, id));
    }
}

void sys_dic::build_enemies() {
    reset_list();
    type = 1;
    const bool rebirth = IS_RB_OPEN() == 1;
    // num also bounds the loop below, so the sin rows exist only while IS_RB_OPEN returns 1. The
    // scroll limit follows it: 8320 for 57 rows, 7200 for 50.
    num = rebirth ? 57 : 50;
    animaxy = num * 160 - 800;
    ccbg = grey_blend(cc.num(2), eng::make_colour_rgb(64, 64, 64), 0.8);
    for (int r = 0; r < static_cast<int>(num); ++r) {
        const int id = r + 1, k = r + kFirstRow;
        s_ui_btn_set(*this, k, 120, 200 + 160 * r, 80);
        const double drop = get_boss_item(id);
        if (r < 50) {
            // Sprites come in pairs, the odd number for the picture and the even one for the body:
            // id 3 uses s_boss_5 and s_boss_6.
            const double body = sprite_of("s_boss_" + std::to_string(2 * id));
            spr.set(at(k), static_cast<double>(sprite_of("s_boss_" + std::to_string(2 * id - 1))));
            spr2.set(at(k), body);
            sp.set(at(k), eng::sprite_get_height(static_cast<int>(body)) - 1.0);
            cc.set(at(k), static_cast<double>(s_get_color(std::floor(r / 10.0))));
            const TraitFace face = trait_dic_row(id);
            txt.set(at(k), face.title);
            txt2.set(at(k), face.info);
            // Drops numbered up to 40 are named from table 13, which also names the treasures;
            // higher numbers share one fixed text.
            txt3.set(at(k), drop > 40 ? std::string("属性精华") : table(13, drop));
        } else {
            // Rows 50 to 56 become sins 1 to 7 for sprites and colour, while the text tables still
            // go by id, 51 to 57.
            const int sin = r - 49;
            const std::string n = std::to_string(sin);
            const double body = sprite_of("s_sin_body" + n);
            spr.set(at(k), static_cast<double>(sprite_of("s_sin_head" + n)));
            spr2.set(at(k), body);
            sp.set(at(k), static_cast<double>(eng::sprite_get_height(static_cast<int>(body))));
            cc.set(at(k), get_sin_data(0, sin).num());
            static constexpr const char* kShape[3] = {"方", "圆", "角"};
            txt.set(at(k), table(5, id) + " <" + kShape[sin % 3] + ">");
            txt2.set(at(k), s_strbreak(table(6, id), 840));
            txt3.set(at(k), table(13, drop));
        }
    }
}

void sys_dic::build_treasures() {
    reset_list();
    type = 3;
    num = 82;
    animaxy = 82 * 160 - 800;
    ccbg = grey_blend(cc.num(3), eng::make_colour_rgb(64, 64, 64), 0.6);
    const double sheet = sprite_of("spr_item");
    for (int r = 0; r < 82; ++r) {
        const int id = r + 1, k = r + kFirstRow;
        s_ui_btn_set(*this, k, 120, 200 + 160 * r, 80);
        spr.set(at(k), sheet);
        // The colour moves on every ten rows, starting from 2: row 0 gives 2 and row 81 gives 8 +
        // 2 = 10.
        cc.set(at(k), static_cast<double>(s_get_color(std::floor(r / 10.0) + 2)));
        txt.set(at(k), table(13, id));
        txt2.set(at(k), table(14, id));
        txt3.set(at(k), std::string());
    }
}

void sys_dic::catalogue_button(int b) {
    if (b >= 0 && b <= 3) {
        // Page button b shows list kind: guns, outfits, enemies, treasures.
        static constexpr int kListOf[4] = {0, 2, 1, 3};
        // The list already shown is not rebuilt, and no sound plays.
        if (type == kListOf[b]) return;
        static constexpr int kBuilder[4] = {3, 5, 4, 6};
        user_event(kBuilder[b]);
        SC_Sound_n(4, 0.5);
        return;
    }
    if (b < kFirstRow || b >= kFirstRow + static_cast<int>(num)) return;
    // Undoes the builders' numbering: slot 10 is id 1, and slot 66, the last sin, is id 57.
    const double id = b - (kFirstRow - 1);
    if (type == 0) {
        ui_qqinfo* card = eng::instance_create<ui_qqinfo>(160, 640);
        card->spr_gun = spr.num(at(b));
        card->initial = 1;
        card->gunid = id;
        snd_play(id, SndGroup::gun_reload);
        return;
    }
    ui_3dinfo* card = eng::instance_create<ui_3dinfo>(0, 0);
    // Its own place is among the theatre's stars, under the encyclopedia: lift it over us.
    card->depth = kCardDepth;
    card->type = id;
    // Sin rows count as bosses too, since they share type 1. Outfits set neither flag, so for them
    // the card keeps its own defaults.
    if (type == 1) card->isboss = 1;
    else if (type == 3) card->isitem = 1;
}

}  // namespace game
