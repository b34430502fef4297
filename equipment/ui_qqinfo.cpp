/*
 * Shows a full-screen card for one gun, in its plain or its evolved form. A raised initial flag
 * makes the next step refill everything from gunid and evo: stats and texts first, then lines that
 * depend on the run, then picture and recipe cells. The form button only flips evo and raises that
 * flag again. pp leads the card from opening (0) through open (1) to closing (9), and image_alpha
 * runs up to 2 so that the plate appears before its texts. Drawing works from the shared arrays
 * txt, cc, ccl and the button arrays, whose slots are agreed between the filling and the drawing
 * code.
 */
#include "equipment/goods.h"
#include "core/ui_qqinfo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/art.h"
#include "core/ui_3dinfo.h"
#include "core/design_space.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "core/snapshot.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/ui_button.h"
#include "core/draw_state.h"
#include "core/fonts.h"
#include "effects/theme.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "equipment/elf_items.h"
#include "equipment/gun_table.h"
#include "growth/evolution.h"
#include "growth/stars.h"
#include "objects/player.h"
#include "objects/sys_level.h"
#include "objects/system.h"

namespace game {

namespace {

using eng::rgb;
constexpr int kInk = 0xFFFFFF;
constexpr int kSndFormSwitch = 39;

// Turns a stored double into an index. Negative values become 0 rather than wrapping to a huge
// index.
std::size_t at(double i) { return static_cast<std::size_t>(std::max(0.0, i)); }
std::string num(double v) { return eng::num_to_text(v); }

// One stat row: the stored value, the shown factor, the full bar in each form, the colours,
// and the caption left of the bar (the card's plate is plain art with no words on it).
struct StatRow {
    // A member pointer, so one loop can read five different stat arrays of the card.
    eng::GArray ui_qqinfo::*field;
    // The bar compares the value after the factor with the full mark. A stored 0.03 with factor
    // 100 and full 5 shows 3 and fills 3/5 of 180, that is 108 units.
    double factor, full_plain, full_evo;
    int plain, evolved;
    const char* caption;
};
// The row's position is also its slot: row r owns txt[r], the drawn length ccl[r], its target
// ccl[r + 5] and the colour cc[r + 1]. Reordering rows changes the screen but needs no other edit.
constexpr StatRow kRows[5] = {
    {&ui_qqinfo::p_patk, 1, 150, 600, rgb(255, 95, 90), rgb(255, 27, 125), "攻击"},
    {&ui_qqinfo::p_num, 1, 100, 1000, rgb(51, 167, 247), rgb(106, 206, 255), "弹药"},
    {&ui_qqinfo::p_gunlen, 1, 300, 600, rgb(235, 235, 2), rgb(255, 255, 0), "感知"},
    {&ui_qqinfo::p_angle, 100, 5, 5, rgb(233, 106, 149), rgb(146, 2, 255), "稳定"},
    {&ui_qqinfo::p_asp, 100, 130, 130, rgb(21, 205, 81), rgb(0, 255, 0), "装填"},
};
constexpr double kStatTextScale = 0.8;
constexpr double kBarLength = 180;

// The presence of sys_level stands for the hub. There the texts that need a running floor are left
// out.
bool in_hub() { return eng::exists<sys_level>(); }

// The hero, or after the run its copy; null when neither exists.
const eng::Instance* hero_source() {
    if (const player* p = eng::first<player>()) return p;
    return eng::first<p_data>();
}

// With 3 of 5 this gives three full and two empty stars. A filled count above the total simply
// gives all full.
std::string stars(double filled, double total) {
    std::string s;
    for (double k = 0; k < total; ++k) s += k < filled ? "★" : "☆";
    return s;
}

// The element picked up with gun 52: the lines its scene gives.
void scene_lines(ui_qqinfo& c, double F, double D) {
    // S packs two numbers as 5 * m + k: m selects the effect and k, 0 to 4, its strength. GAME_MAP
    // 3 with D 2 gives 16, so m is 3, k is 1 and the freeze line reads 1.6 seconds. Without a
    // system S stays 0, which lands in the default case.
    double S = 0;
    if (c.wid > 0) {
        // A card with a wid reads the value stored for that slot. Slots from 2 up fall back to
        // slot 0.
        double slot = c.wid - 1;
        if (slot >= 2) slot = 0;
        if (const system* s = eng::first<system>()) S = s->sys_player_value.num(at(slot));
    } else {
        S = 5 * global.GAME_MAP + D - 1;
    }
    const double m = std::floor(S / 5), k = S - 5 * m;
    const double f = std::floor(F / 50);
    std::string detail = c.txt.get(9).text() + "\n[当前采集了-" + s_get_str(21, m) + "-中的元素]";
    std::string special;
    auto line = [&](const std::string& l) { detail += "\n" + l; };
    switch (static_cast<int>(m)) {
        case 1:
            // On floor 120 f is 2; with k 1 a kill gives 3 * 3 = 9 and a headshot 5 * 3 = 15.
            special = "击杀增加生命" + num((f + 1) * (2 + k)) + ",爆头击杀加" + num((2 * f + 1) * (2 + k));
            line("[敌人越强血量增加越多]");
            break;
        case 2:
            special = "爆头击杀攻击增加" + num((4 + 2 * k) * (f + 1));
            line("[敌人越强攻击增加越多]");
            break;
        case 3:
            special = "命中冰冻敌人";
            line("[命中冰冻时间:" + num(0.8 + 0.8 * k) + "秒]");
            break;
        case 4:
            special = "命中燃烧敌人持续伤害";
            // The duration is reckoned in steps, 60 to the second: k 2 gives 600 steps, shown as
            // 10 seconds.
            line("[命中燃烧时间:" + num((200 + 200 * k) / 60) + "秒]");
            line("[燃烧伤害受到燃烧时间影响]");
            break;
        case 5:
            special = num(20 + 20 * k) + "%概率出现小型子弹球";
            line("[子弹球持续时间：10秒]");
            line("[子弹球伤害:50%]");
            break;
        case 6:
            special = "散射" + num(3 + k) + "颗子弹";
            line("[子弹伤害:50%]");
            break;
        case 7: special = "终伤+" + num(80 + 80 * k) + "%伤害"; break;
        case 8: special = "命中掉落1~" + num(2 + 2 * k) + "金币"; break;
        case 9: special = "命中增加" + num(2 + 2 * k) + "子弹"; break;
        case 10: special = "射出随机异常状态子弹"; break;
        // Takes m 0 and whatever lies above 10.
        default: special = num(2 + k) + "连发"; break;
    }
    // Slot 5 is replaced while slot 9 is extended, so slot 9 must hold the fresh catalogue text
    // when this runs.
    c.txt.set(5, special);
    c.txt.set(9, detail);
}

// The six growth lines of gun 51.
std::string growth_lines() {
    std::string out = "\n";
    for (int i = 1; i <= 6; ++i) {
        const double v = get_estar(i);
        std::string value;
        std::string label;
        switch (i) {
            // Attack doubles its added part with each star: 80 at none, 360 at three.
            case 1: label = "【攻击:"; value = num(40 + 40 * std::pow(2, v)); break;
            case 2: label = "【装弹:"; value = num(25 * (v + 1)); break;
            case 3: label = "【感知:"; value = num(100 * (v + 1)); break;
            case 4:
                label = "【散射:";
                // The two ends grow in turn: 3 stars give 2~3, 4 stars give 3~3.
                value = num(1 + std::floor(v / 2)) + "~" + num(1 + std::floor((v + 1) / 2)) + "颗";
                break;
            case 5: label = "【伤害增加:"; value = num(50 * v) + "%"; break;
            default: label = "【暴击反弹分裂:"; value = num(v) + "颗"; break;
        }
        // The sixth line is counted out of 5 stars, the others out of 9.
        out += label + value + "|" + stars(v, i == 6 ? 5 : 9) + "】\n";
    }
    return out;
}

// The lines an evolved gun reads from the hero.
std::string evolved_hero_lines(double gun) {
    const eng::Instance* h = hero_source();
    if (!h) return "";
    // The source may be the player or its copy, so fields are read by name through the common
    // base. Renaming one of these fields means changing the string here too.
    auto f = [&](std::string_view name) { return h->get_field(name).num(); };
    std::string out;
    auto line = [&](const std::string& l) { out += "\n" + l; };
    switch (static_cast<int>(gun)) {
        case 1: {
            const double len = f("r_gunlen");
            line("[伤害增加:" + num(len) + "%]");
            // Length counts only above 130: 210 adds 20, and with super_len 20 the line shows (80
            // + 20 + 20) / 20 = 6%.
            line("[附带最大生命值:" + num((80 + std::max(len - 130, 0.0) / 4 + f("super_len")) / 20) + "%]");
            break;
        }
        case 14:
            if (get_gunevo(14) == 1) {
                line("[基础伤害:" + num(f("evo_14_count")) + "]");
                line("[散射:" + num(f("evo_14_count2")) + "]");
            }
            break;
        case 16: {
            const double j = std::floor(f("jumpv"));
            // The jump value is cut to a whole number first: 8 gives a spread of 3~9.
            line("[散射:" + num(1 + j / 4) + "~" + num(j / 4 + 7) + "]");
            break;
        }
        case 29:
            line("[拾取金币:" + num(f("evo_29_count")) + "]");
            line("[回收金币:" + num(f("evo_29_count2")) + "]");
            break;
        case 32: line("[处刑金币:" + num(f("evo_32_count2")) + "]"); break;
        default: break;
    }
    return out;
}

bool button_hit(const ui_qqinfo& c, int b) {
    const DesignMap m = DesignMap::now();
    return ui_btn_hit(c, b, pointer_room_x(m), pointer_room_y(m), m);
}

}  // namespace

// Gun 1 has a fixed grade and skips the price table. The limits are exclusive: a price of 240 is
// still S, and 20 is C.
std::string qq_grade_letter(double gun) {
    if (gun == 1) return "D";
    const double price = s_getcost(3, gun).num();
    if (price > 240) return "X";
    if (price > 99) return "S";
    if (price > 40) return "A";
    if (price > 20) return "B";
    return "C";
}

void ui_qqinfo::create() {
    depth = -12000;
    // The opening pose: nearly transparent and turned a quarter, from which animate() swings the
    // card upright.
    image_alpha = 0.2;
    image_angle = 90;
    image_xscale = image_yscale = 1;
    view_v_set(*this);
    main_cc_ini(*this);
    btn_text.set(0, "查看进化形态");
    for (std::size_t k = 0; k < 10; ++k) {
        txt.set(k, "");
        ccl.set(k, 0);
    }
    for (std::size_t k = 0; k < 6; ++k) cc.set(k, kInk);
    for (std::size_t k = 0; k < 7; ++k) rbg.set(k, 0);
    for (std::size_t k = 0; k < 15; ++k) {
        // All slots are first parked far outside the screen, where no tap reaches them. Only the
        // form button gets its place now; slots 5 to 14 are placed with the recipe.
        s_ui_btn_set(*this, static_cast<double>(k), 9999, 9999, 10);
        btn_s.set(k, 1);
    }
    s_ui_btn_set(*this, 0, 360, 170, 90);
    alarms[kBadgeAlarm] = 1;
}

// Rebuilds the card for the current gunid and evo. The attribute call must come first, as it fills
// the stat arrays the rows read. Slots 0 to 4 of txt take the stats, 5 the special line, 7 the
// grade, 8 the name and 9 the detail.
void ui_qqinfo::recompute() {
    if (evo == 1) s_set_evo_atr(*this, gunid);
    else s_set_qq_atr(*this, gunid);
    for (std::size_t r = 0; r < 5; ++r) {
        const StatRow& row = kRows[r];
        const double stored = (this->*row.field).num(1);
        const double shown = stored * row.factor;
        const double full = evo == 1 ? row.full_evo : row.full_plain;
        txt.set(r, num(shown));
        // Sets just the target length. animate() moves the drawn length there, so the bars glide
        // when the form changes.
        ccl.set(r + 5, std::clamp(shown / full, 0.0, 1.0) * kBarLength);
        cc.set(r + 1, evo == 1 ? row.evolved : row.plain);
    }
    s_getcost(3, gunid, 0, &cc);   // the offer table's grade colour into cc[0]
    txt.set(7, qq_grade_letter(gunid));
    // Has to follow the table call above, which would otherwise overwrite the white.
    if (gunid == 1) cc.set(0, kInk);
    if (evo == 1) {
        txt.set(5, text_get("evo_info", gunid));
        txt.set(8, text_get("evo_name", gunid));
        txt.set(9, text_get("evo_detail", gunid));
        btn_text.set(0, "进化形态");
    } else {
        txt.set(5, s_get_str(1, gunid));
        txt.set(8, s_get_str(10, gunid));
        const int font = eng::draw_get_font();
        // The line breaking runs with this font set, and the previous one is restored so that the
        // step leaves no trace in the drawing state.
        eng::draw_set_font(fx_text_font());
        txt.set(9, s_strbreak(s_get_str(11, gunid), 730));
        eng::draw_set_font(font);
        btn_text.set(0, "普通形态");
    }
    // Runs after the texts are set, because the live lines are appended to slot 9. Repeating it
    // without refilling that slot would add them twice.
    user_event(0);
    initial = 0;
    // Releases the recipe row for drawing, which would otherwise find its arrays still unfilled.
    recomputed = 1;
}

// Overwrites or extends the catalogue texts with numbers from the current floor, difficulty and
// rblv. The plain forms use whole blocks of 50 floors, the evolved ones the exact fraction.
void ui_qqinfo::live_texts() {
    const double F = get_v2s(v2s_floor), D = get_v2s(v2s_difficulty), R = get_v2s(v2s_rblv);
    const bool hub = in_hub();
    const double f = std::floor(F / 50);
    if (!hub) {
        // On floor 120 the plain form shows 3 per kill and 6 per headshot. Evolved, floor 50 with
        // D 2 and R 0 gives 2 * 51 * 2 / 20 = 10.2, cut to 10.
        if (gunid == 30) {
            if (evo == 1)
                txt.set(5, "击杀增加生命" + num(std::floor((F / 50 + 1) * (1 + F) * D / 20 * (1 + 0.1 * R))) +
                               ",爆头击杀翻倍");
            else
                txt.set(5, "击杀增加生命" + num(f + 1) + ",爆头击杀加" + num(2 * f + 2));
        } else if (gunid == 33) {
            if (evo == 1)
                txt.set(5, "爆头击杀攻击增加" + num(2 * std::floor((F / 50 + 1) * (1 + F * D / 10 * (1 + 0.1 * R)))));
            else
                txt.set(5, "爆头击杀攻击增加" + num(2 * (f + 1)));
        } else if (gunid == 44 && evo == 1) {
            // Grows with the square of the floor: floor 50 at D 2 gives 2500 / 25 * 2 = 200.
            txt.set(5, "当前攻击增加1~" + num(std::floor(F * F / 25 * D)));
        }
        if (gunid == 52 && evo == 0) scene_lines(*this, F, D);
    }
    // Depends on stars and not on the floor, so it is shown in the hub as well.
    if (gunid == 51) txt.set(9, txt.get(9).text() + growth_lines());
    if (evo == 1 && !hub) txt.set(9, txt.get(9).text() + evolved_hero_lines(gunid));
}

void ui_qqinfo::picture_and_materials() {
    // Parks the cells of the previous recipe again; otherwise they could still be tapped after
    // switching to the plain form.
    for (std::size_t k = 1; k < 15; ++k) s_ui_btn_set(*this, static_cast<double>(k), 9999, 9999, 10);
    evo_item_max = 0;
    evo_item = 0;
    if (evo != 1) {
        spr_gun = eng::sprite_find("s_qq_" + num(gunid));
        return;
    }
    const system* s = eng::first<system>();
    ingame = s ? 1 : 0;
    if (s) {
        const player* p = eng::first<player>();
        // A living player's own counts take precedence over those kept by the system.
        const eng::GArray& counts = p ? p->db_item : s->db_item;
        // Works on a copy: the matching below uses up counts, and the real stock must not change
        // because a card was opened.
        for (std::size_t k = 0; k < 100; ++k) db_item.set(k, counts.num(k));
    }
    evo_item = evo_is_item(gunid);
    spr_gun = evo_item > 0 ? sprite_of("spr_item") : get_evo_qq_spr(gunid);
    // The recipe starts with the number of materials, the level and the star cost; the treasure
    // ids follow from index 3. Anything shorter than those three leaves the cell count at 0.
    const std::vector<double> recipe = get_evo_data(gunid);
    if (recipe.size() < 3) return;
    // Ten is the limit because the cells use button slots 5 to 14 of the fifteen.
    const double n = std::min(recipe[0], 10.0);
    evo_lv = recipe[1];
    evo_star = recipe[2];
    evo_item_max = n;
    for (std::size_t k = 0; k < static_cast<std::size_t>(n) && k + 3 < recipe.size(); ++k) {
        const double id = recipe[k + 3];
        mat_id.set(k, id);
        mat_cc.set(k, get_item_cc(id));
        mat_rank.set(k, s_get_rank(3, id));
        const std::string& name = s_get_str(13, id);
        mat_name.set(k, name);
        bool held = false;
        if (ingame == 1 && id >= 0 && id < 100 && db_item.num(at(id)) > 0) {
            held = true;
            // Each match uses up one piece. If the recipe asks for a treasure twice and one is
            // held, the first cell counts as held and the second as missing.
            db_item.set(at(id), db_item.num(at(id)) - 1);
        }
        mat_have.set(k, held ? 1 : 0);
        // Names longer than four characters get a line break after the fourth, counted in
        // characters and not bytes.
        mat_show.set(k, eng::utf8_length(name) > 4 ? eng::utf8_substr(name, 0, 4) + "\n" + eng::utf8_substr(name, 4, 14)
                                                  : name);
        const double i = static_cast<double>(k);
        double x = 0, y = 0;
        // Up to five cells form one row centred on 360: three stand at 240, 360 and 480. From six
        // on, the first five fill the upper row and the rest are centred below; with seven, those
        // two stand at 300 and 420.
        if (n < 6) {
            x = 420 + 120 * i - 60 * n;
            y = 900;
        } else if (k < 5) {
            x = 120 + 120 * i;
            y = 845;
        } else {
            x = 420 + 120 * (i - 5) - 60 * (n - 5);
            y = 945;
        }
        s_ui_btn_set(*this, 5 + i, x, y, 50);
    }
}

// Event 0 refills the live parts, event 1 acts on the button whose index taps() has put in i.
void ui_qqinfo::user_event(int n) {
    if (n == 0) {
        live_texts();
        picture_and_materials();
        return;
    }
    if (n != 1) return;
    if (i == 0) {
        evo = evo == 1 ? 0 : 1;
        SC_Sound_n(kSndFormSwitch, evo == 1 ? 2 : 0.5);
        // The refill waits for the next step, so the event itself touches none of the texts.
        initial = 1;
    } else if (i >= 5 && i < 5 + evo_item_max) {
        ui_3dinfo* card = eng::instance_create<ui_3dinfo>(0, 0);
        card->type = mat_id.num(at(i - 5));
        card->isitem = 1;
        card->depth = depth - 1;
    }
}

void ui_qqinfo::alarm(int n) {
    if (n != kBadgeAlarm) return;
    // Looks only: the run's own stream is left alone.
    eng::Rng& looks = eng::cosmetic_rng();
    // Slots 0 to 2 hold how far the three copies fly, 3 to 5 their directions, 120 degrees apart,
    // and 6 the badge's opacity, which restarts at 0.1 and grows in draw().
    for (std::size_t k = 0; k < 3; ++k) rbg.set(k, looks.irand(22) + 25);
    const double dir = looks.irand(360);
    rbg.set(3, dir);
    rbg.set(4, dir + 120);
    rbg.set(5, dir + 240);
    rbg.set(6, 0.1);
    // The alarm sets itself again, so the badge keeps renewing for as long as the card lives.
    alarms[kBadgeAlarm] = kBadgePeriod;
}

// Changes the state only. step() plays the closing and destroys the card at its end.
void ui_qqinfo::start_closing() {
    SC_Sound_n(kSndClick, 0.6);
    pp = 9;
}

void ui_qqinfo::animate() {
    if (pp == 0) {
        image_angle += (0 - image_angle) * 0.3;
        // From 0.2 up to 2 takes 18 steps. The first unit of alpha fades the plate in, the second
        // the texts.
        image_alpha += 0.1;
        if (eng::rge(image_alpha, 2)) {
            pp = 1;
            image_angle = 0;
        }
    } else if (pp == 1) {
        // A damped spring with dec_spring as its speed, pulling dec_y to 270. From rest at 0 it
        // moves 27, then 16.2, and slows down from there.
        dec_spring += ((270 - dec_y) / 3 - dec_spring) * 0.3;
        dec_y += dec_spring;
        for (std::size_t r = 0; r < 5; ++r) ccl.set(r, ccl.num(r) + (ccl.num(r + 5) - ccl.num(r)) * 0.1);
    }
}

void ui_qqinfo::taps() {
    // While a treasure's card is open, taps belong to that card.
    if (eng::exists<ui_3dinfo>()) return;
    const int n = static_cast<int>(btn_num);
    if (pointer_pressed()) {
        // Remembers that the press began here. A release without it, such as the end of the tap
        // that opened this card, does nothing.
        pressed = 1;
        btnid = -1;
        for (int k = 0; k < n; ++k) {
            if (!button_hit(*this, k)) continue;
            // The loop runs on after a hit, so of two overlapping buttons the higher index wins.
            btnid = k;
        }
        if (btnid >= 0) btn_s.set(at(btnid), 1.1);
    }
    if (pointer_released()) {
        if (pressed == 1) {
            if (btnid >= 0) {
                // The finger must still be on the same button when it lifts; sliding off cancels
                // the action. A press that began beside every button closes the card instead.
                if (button_hit(*this, static_cast<int>(btnid))) {
                    i = btnid;
                    user_event(1);
                }
            } else {
                start_closing();
            }
        }
        pressed = 0;
        btnid = -1;
        for (int k = 0; k < n; ++k) btn_s.set(at(k), 1);
    }
}

void ui_qqinfo::step() {
    view_v_set(*this);
    // Closing comes before everything else, so a card on its way out takes no input. From alpha 2
    // it lasts ten steps, the texts vanishing in the first half.
    if (pp == 9) {
        image_angle += (90 - image_angle) * 0.3;
        image_xscale += (0.3 - image_xscale) * 0.1;
        image_yscale = image_xscale;
        dec_y += (0 - dec_y) * 0.2;
        image_alpha -= 0.2;
        if (eng::rle(image_alpha, 0)) eng::instance_destroy(*this);
        return;
    }
    // Comes before animate() and draw(), which need the targets and texts it sets.
    if (initial == 1) recompute();
    // The back key counts only once the card is fully open, while taps already work during the
    // opening.
    if (pp == 1 && eng::back_pressed()) {
        start_closing();
        return;
    }
    animate();
    taps();
}

}  // namespace game

namespace game {

namespace {

constexpr double kPicX = 360, kPicY = 420;
// The name's line, under the form button's caption and over the picture.
constexpr double kNameY = 336;

// Scales each channel to 32% and cuts the fraction: white becomes 81, 81, 81. Red is in the low
// byte.
int dim(int c) {
    auto ch = [&](int shift) { return static_cast<int>(((c >> shift) & 255) * 0.32); };
    return eng::make_colour_rgb(ch(0), ch(8), ch(16));
}
// The gun picture's size on the card.
constexpr double kGunScale = 0.4;

// Leaves its colour and alpha set and relies on the caller's font and alignment. Both axes use
// sxs, so letters keep their proportions.
void text_at(double x, double y, const std::string& s, double scale, int colour, double alpha, double sxs) {
    eng::draw_set_colour(colour);
    eng::draw_set_alpha(alpha);
    eng::draw_text_transformed(x, y, s, scale * sxs, scale * sxs, 0);
}

}  // namespace

void ui_qqinfo::draw() {
    view_v_set(*this);
    const double a = image_alpha;
    const double A = std::clamp(a, 0.0, 1.0);
    // At an image_alpha of 1.5 the plate is already opaque and the texts are at half strength.
    const double ta = std::clamp(a - 1, 0.0, 1.0);   // texts, the form button and the panel
    const auto X = [&](double x) { return sxx + x * sxs; };
    const auto Y = [&](double y) { return syy + y * sys; };
    const double sc = image_xscale;
    // The plates are painted light for the theme to tint; dimmed, so the white texts read on them.
    const int bright = main_ccr < 0 ? kInk : static_cast<int>(main_ccr);
    const int theme = dim(bright);
    // Some evolved forms are treasures instead of guns. They get other panels and no badge or stat
    // rows.
    const bool item_form = evo == 1 && evo_item > 0;
    atime += 0.1;
    // The absolute sine keeps each ring turning one way at an uneven speed, the two in opposite
    // directions.
    rr += std::fabs(std::sin(atime)) * 4;
    rr2 -= std::fabs(std::sin(atime / 1.3)) * 5;
    if (rbg.num(6) > 0) rbg.set(6, std::min(1.0, rbg.num(6) + 0.1));

    // The veil over the whole room.
    eng::draw_set_colour(rgb(6, 6, 10));
    // Reaches 0.8 at full alpha, so the darkening goes on while the texts appear.
    eng::draw_set_alpha(std::min(1.0, 0.4 * a));
    // Past every edge of the design screen, tall screens included.
    eng::draw_rectangle(X(-20), Y(-kTallBand - 20), X(kDesignWidth + 20), Y(kDesignHeight + 20), false);

    // Background: the card art for a gun, two notice panels for a treasure form.
    if (!item_form) {
        if (int plate = sprite_of("spr_qqinfo"); plate >= 0) {
            eng::draw_sprite_ext(plate, 0, X(kPicX), Y(kPicY), sc * sxs, sc * sys, image_angle, theme, A);
            eng::gpu_set_blendmode(eng::BlendMode::add);
            eng::draw_sprite_ext(plate, 0, X(kPicX), Y(kPicY), sc * sxs * 1.02, sc * sys * 1.02, image_angle, theme,
                                 0.15 * A * std::fabs(std::sin(atime / 3)));
            eng::gpu_set_blendmode(eng::BlendMode::normal);
        }
    } else if (int notice = sprite_of("spr_notice"); notice >= 0) {
        eng::draw_sprite_ext(notice, 0, X(360), Y(kPicY - 100), sc * sxs, sc * sys, 0, theme, A);
        // The negative height mirrors the same panel, making the lower half out of the upper one.
        eng::draw_sprite_ext(notice, 0, X(360), Y(kPicY + 100), sc * sxs, -sc * sys, 0, theme, A);
    }

    // The two decoration rings.
    if (int ring = sprite_of("spr_te"); ring >= 0) {
        eng::draw_sprite_ext(ring, 0, X(kPicX), Y(kPicY), 2.2 * sc * sxs, 2.2 * sc * sys, rr, theme, 0.6 * A);
        eng::draw_sprite_ext(ring, 1, X(kPicX), Y(kPicY), 2.2 * 1.13 * sc * sxs, 2.2 * 1.13 * sc * sys, rr2, theme,
                             0.6 * A);
    }

    // The element badge, bursting into three faint copies before each renewal.
    if (!item_form) {
        if (int res = sprite_of("spr_ui_res"); res >= 0) {
            const double frame = s_get_qqres(gunid);
            const double bx = kPicX + 150, by = kPicY - 150, fade = rbg.num(6) * A;
            const double t = alarms[kBadgeAlarm];
            // In the alarm's last 60 steps the badge splits. The sine sends the copies out,
            // farthest at 30, and brings them back together by 0.
            if (t >= 0 && t < 60) {
                const double out = std::sin(t / 60 * std::numbers::pi);
                for (std::size_t k = 0; k < 3; ++k) {
                    const double r = out * rbg.num(k), d = rbg.num(k + 3) * std::numbers::pi / 180;
                    eng::draw_sprite_ext(res, frame, X(bx + r * std::cos(d)), Y(by - r * std::sin(d)), 0.8 * sxs,
                                         0.8 * sys, 0, rgb(20, 20, 24), 0.2 * fade);
                }
            } else {
                eng::draw_sprite_ext(res, frame, X(bx), Y(by), 0.8 * sxs, 0.8 * sys, 0, kInk, fade);
            }
        }
    }

    // The picture.
    if (item_form) {
        // evo_item is a treasure id counted from 1, frames count from 0.
        eng::draw_sprite_ext(sprite_of("spr_item"), evo_item - 1, X(kPicX), Y(kPicY), 1.5 * sc * sxs, 1.5 * sc * sys, 0,
                             kInk, A);
    } else if (spr_gun >= 0) {
        eng::draw_sprite_ext(static_cast<int>(spr_gun), 0, X(kPicX), Y(kPicY), kGunScale * sc * sxs, kGunScale * sc * sys,
                             image_angle + 90, kInk, A);
    }

    text_font();
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    const double bob = 4 * std::sin(atime / 2);

    // The grade.
    if (evo == 1) {
        eng::draw_sprite_ext(sprite_of("spr_rank"), 6, X(360), Y(575 + bob), 0.8 * sxs, 0.8 * sys, 0, kInk, ta);
    } else {
        eng::draw_set_font(fx_font());
        text_at(X(361), Y(576 + bob), txt.get(7).text(), 0.5, rgb(64, 64, 64), ta, sxs);
        text_at(X(360), Y(575 + bob), txt.get(7).text(), 0.5, static_cast<int>(cc.num(0)), ta, sxs);
        text_font();
    }
    // The special line.
    text_at(X(360), Y(615), txt.get(5).text(), 0.5, kInk, ta, sxs);

    // The stat rows.
    if (pp == 1 && !item_form) {
        // Waits for the open state, the one in which animate() lets the bars grow.
        eng::draw_set_halign(eng::HAlign::left);
        for (std::size_t r = 0; r < 5; ++r) {
            const double y = 655 + 34 * static_cast<double>(r);
            const int colour = static_cast<int>(cc.num(r + 1));
            eng::draw_set_colour(colour);
            eng::draw_set_alpha(std::min(1.0, 0.4 * a));
            // Bars start at 250 and end at 430 at most. The number stands 10 units behind the
            // current end and travels with it.
            eng::draw_rectangle(X(250), Y(y - 9), X(250 + ccl.num(r)), Y(y + 9), false);
            text_at(X(260 + ccl.num(r)), Y(y), txt.get(r).text(), kStatTextScale, colour, ta, sxs);
        }
        eng::draw_set_halign(eng::HAlign::right);
        for (std::size_t r = 0; r < 5; ++r)
            text_at(X(240), Y(655 + 34 * static_cast<double>(r)), kRows[r].caption, kStatTextScale,
                    static_cast<int>(cc.num(r + 1)), ta, sxs);
        eng::draw_set_halign(eng::HAlign::centre);
    }

    // The detail panel rising on its spring.
    const double top = 1280 - dec_y;
    if (int box = sprite_of("spr_up_box"); box >= 0 && dec_y > 1) {
        eng::draw_sprite_ext(box, 0, X(360), Y(top + 350), sxs, sys, 0, theme, ta);
        const int head = evo == 1 ? rgb(233, 106, 149) : static_cast<int>(cc.num(0));
        eng::draw_sprite_ext(sprite_of("spr_upup2"), 0, X(360), Y(top), sxs, sys, 0, head, ta);
        if (evo == 1)
            eng::draw_sprite_ext(sprite_of("spr_upup2"), 0, X(360), Y(top), sxs, sys, 0, rgb(106, 206, 255),
                                 ta * 0.5 * std::fabs(std::sin(atime / 2)));
        eng::draw_set_valign(eng::VAlign::top);
        text_at(X(360), Y(top + 40), txt.get(9).text(), 0.5, kInk, ta, sxs);
        // The name and button texts below count on middle alignment.
        eng::draw_set_valign(eng::VAlign::middle);
    }

    // The name, and in the evolved form the notice, the star cost and the level. They head
    // the plate, under the form button: the screen's top strip belongs to the screens under
    // the card (the hub's wallet and corner buttons, a run's bars).
    text_at(X(360), Y(kNameY), txt.get(8).text(), 0.8, kInk, ta, sxs);
    if (evo == 1) {
        text_at(X(360), Y(kNameY - 36), "武器进化需要[双鱼座]宝物开启[武器进化]事件", 0.4, rgb(235, 235, 2), ta, sxs);
        eng::draw_set_halign(eng::HAlign::right);
        text_at(X(705), Y(kNameY), "星星消耗:" + num(evo_star), 0.45, kInk, ta, sxs);
        eng::draw_set_halign(eng::HAlign::left);
        text_at(X(15), Y(kNameY), "进化等级:" + num(evo_lv), 0.45, kInk, ta, sxs);
        eng::draw_set_halign(eng::HAlign::centre);
    }

    // The form button.
    const double bs = btn_s.num(0);
    if (int ring = sprite_of("spr_te"); ring >= 0) {
        eng::draw_sprite_ext(ring, 0, X(360), Y(170), 1.3 * bs * sxs, 1.3 * bs * sys, rr * 2, theme, ta);
        eng::draw_sprite_ext(ring, 1, X(360), Y(170), 1.15 * bs * sxs, 1.15 * bs * sys, -rr * 2, theme, ta);
    }
    eng::draw_sprite_ext(sprite_of("spr_ui_btn"), 0, X(360), Y(170), bs * (1 + 0.05 * std::sin(atime)) * sxs,
                         bs * (1 + 0.05 * std::sin(atime)) * sys, 0, bright, ta);
    text_at(X(360), Y(152), "切换", 0.5 * bs, rgb(40, 40, 48), ta, sxs);
    text_at(X(360), Y(188), "形态", 0.5 * bs, rgb(40, 40, 48), ta, sxs);
    text_at(X(360), Y(275), btn_text.get(0).text(), 0.45, kInk, ta, sxs);

    // The materials of the recipe.
    if (evo == 1 && recomputed == 1 && evo_item_max > 0) {
        // The cells come from the button slots, so what is drawn is also what can be tapped.
        eng::draw_set_colour(kInk);
        eng::draw_set_alpha(0.15 * ta);
        eng::draw_rectangle(X(40), Y(780), X(680), Y(1000), true);
        const int box = sprite_of("spr_btn_rec"), icon = sprite_of("spr_item"), rank = sprite_of("spr_rank");
        for (std::size_t k = 0; k < static_cast<std::size_t>(evo_item_max); ++k) {
            const double x = btn_x.num(k + 5), y = btn_y.num(k + 5), s = btn_s.num(k + 5);
            const double id = mat_id.num(k);
            const int grade = static_cast<int>(mat_cc.num(k));
            const double pulse = 0.5 + 0.5 * std::fabs(std::sin(atime / 2));
            // Three looks: held pieces in grade colour with a green dot, missing ones grey with a
            // faint pulsing frame, and outside a run all pieces in colour, since there is no stock
            // to compare with.
            if (ingame == 1 && mat_have.num(k) == 1) {
                eng::draw_sprite_ext(box, 0, X(x), Y(y), 0.36 * s * sxs, 0.36 * s * sys, 0, grade, ta);
                eng::draw_sprite_ext(icon, id - 1, X(x), Y(y), 0.8 * s * sxs, 0.8 * s * sys, 0, kInk, ta);
                eng::draw_set_colour(rgb(0, 255, 0));
                eng::draw_set_alpha(ta * pulse);
                eng::draw_circle(X(x + 34), Y(y - 34), 8 * sxs, false);
            } else if (ingame == 1) {
                eng::draw_sprite_ext(box, 0, X(x), Y(y), 0.36 * s * sxs, 0.36 * s * sys, 0, kInk, ta * 0.3 * pulse);
                eng::draw_sprite_ext(icon, id - 1, X(x), Y(y), 0.8 * s * sxs, 0.8 * s * sys, 0, rgb(128, 128, 128), ta);
            } else {
                // A scale above 1 means the cell is being pressed, which also brightens its frame.
                const double lit = s > 1 ? 1 : 0.8;
                eng::draw_sprite_ext(box, 0, X(x), Y(y), 0.36 * s * sxs, 0.36 * s * sys, 0, grade, ta * lit);
                eng::draw_sprite_ext(icon, id - 1, X(x), Y(y), 0.8 * s * sxs, 0.8 * s * sys, 0, kInk, ta);
            }
            eng::draw_set_valign(eng::VAlign::bottom);
            // A dark copy one unit down and right goes first, to keep the small white name
            // readable on bright art.
            text_at(X(x + 1), Y(y - 42 + 1), mat_show.get(k).text(), 0.3, rgb(10, 10, 14), ta, sxs);
            text_at(X(x), Y(y - 42), mat_show.get(k).text(), 0.3, kInk, ta, sxs);
            eng::draw_set_valign(eng::VAlign::middle);
            eng::draw_sprite_ext(rank, mat_rank.num(k), X(x + 32), Y(y + 32), 0.35 * sxs, 0.35 * sys, 0, kInk, ta);
        }
    }
    reset_draw_state();
}

}  // namespace game
