/*
 * Builds the buttons of the event wheel and runs its blessing and curse rings from opening to
 * close. bc_event_open raises the run's counters, works out the level and fills the choices;
 * bc_choose copies the chosen type and the level into delay_type and delay_time and starts alarm
 * 4; bc_alarm then calls bc_apply and sets itself again until the count is spent. The stage is
 * kept in ev_type: 1 a blessing ring, 2 a curse ring, 3 the reward ring that follows a curse.
 * Captions, colours and icons come from two constant tables whose row numbers are the effect
 * numbers, with 50 added for curses.
 */
#include "equipment/blessings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "achievements/badges.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "core/fonts.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "equipment/sys_event.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "core/seeds.h"

namespace game {

namespace {

using eng::rgb;
constexpr int kRose = rgb(255, 27, 125), kRed = rgb(255, 95, 90), kGold = rgb(235, 235, 2),
              kBlue = rgb(51, 167, 247), kWhite = rgb(255, 255, 255), kSand = rgb(232, 200, 104),
              kGreen = rgb(21, 205, 81), kSky = rgb(106, 206, 255), kPink = rgb(233, 106, 149);

// The row number is the blessing id that bc_apply switches on, so moving a row would pair a
// caption with another effect. BC_set also searches these texts for "*难度" and "+" to place its
// line break.
constexpr BcLook kBlessings[26] = {
    {"生命+1%*难度~10%", kRose, 0},   {"最大生命+2*难度%", kRose, 0},     {"生命+50*难度", kRose, 0},
    {"攻击+1%*难度~15%", kRed, 1},    {"攻击+100*难度", kRed, 1},         {"攻击+1~250*难度", kRed, 1},
    {"金币+2%*难度~20%", kGold, 2},   {"金币+100*难度", kGold, 2},        {"金币+10~250*难度", kGold, 2},
    {"子弹+10~500*难度", kBlue, 3},   {"子弹+4%*难度~30%", kBlue, 3},     {"能量加满", kWhite, 4},
    {"获得1个B宝物", kSand, 5},       {"获得1个A宝物", kSand, 5},         {"获得1个S宝物", kSand, 5},
    {"获得1个X宝物", kSand, 5},       {"BASX宝物各获得1个", kGreen, 6},   {"获得1星星精华", kSand, 5},
    {"获得1星星卷", kSand, 5},        {"融合值+1~20", kSky, 8},           {"进化一个未进化武器", kPink, 9},
    {"30%祝福等级+1", kGreen, 6},     {"空星+1*难度", kGreen, 6},         {"10%祈祷Nova降临", kGreen, 6},
    {"庇护+10", kGreen, 6},           {"拾取星星+50*难度", kGreen, 6},
};

// Row k is curse 50 + k: row 17, halved gold drops, is case 67 in the effects.
constexpr BcLook kCurses[26] = {
    {"生命-50%", kRose, 0},            {"攻击-50%", kRed, 1},                {"生命变为1", kRose, 0},
    {"攻击-80%", kRed, 1},             {"金币变为0", kGold, 2},              {"子弹变为1", kBlue, 3},
    {"能量变为0", kWhite, 4},          {"什么也不发生", kGreen, 6},          {"失去当前套装", kPink, 7},
    {"武器变成默认枪", kPink, 7},      {"随机丢失1个宝物", kSand, 5},        {"随机丢失2个宝物", kSand, 5},
    {"随机丢失3个宝物", kSand, 5},     {"随机丢失4个宝物", kSand, 5},        {"随机丢失5个宝物", kSand, 5},
    {"随机英雄天赋值变0", kPink, 7},   {"所有英雄天赋值变0", kPink, 7},      {"金币掉落数量-50%", kGold, 2},
    {"商店基础刷新价格翻倍", kGold, 2}, {"商店基础刷新价格+5", kGold, 2},     {"敌人血量+20%*难度", kRose, 0},
    {"敌人基础攻击+2*难度", kRed, 1},  {"生命流逝+15*难度", kRose, 0},       {"欠债+500*难度", kGold, 2},
    {"事件概率-50", kPink, 7},         {"拾取星星减半", kPink, 7},
};

constexpr int kPurple = rgb(146, 2, 255);

// The constant stands first in std::max so that NaN, like a negative number, gives slot 0.
std::size_t at(double i) { return static_cast<std::size_t>(std::max(0.0, i)); }

// Width of a caption as the ring draws it, in the text font.
double caption_width(const std::string& text) {
    // The width depends on the current font, so the text font is set for the measurement and the
    // caller's font is put back afterwards.
    const int old = eng::draw_get_font();
    eng::draw_set_font(fx_text_font());
    const double w = string_width_s(0.7, text);
    eng::draw_set_font(old);
    return w;
}

// The three choices of a ring, drawn from the run's event seed and the floor.
void draw_choices(sys_event& w, double table, bool redraw_25) {
    // Seeding comes before the first draw, which makes the ring repeatable; an extra draw inside
    // the loop would change the buttons after it.
    RD_SEED_SET(0);
    for (std::size_t k = 0; k < at(w.btn_num); ++k) {
        double id = get_BC(table);
        // The second draw stands even if it is 25 again. Slots are not compared with each other,
        // so one ring can offer the same choice twice.
        if (redraw_25 && id == 25 && v_random() > 50) id = get_BC(table);
        BC_set(w, static_cast<double>(k), id, table);
    }
}

// Has to run before draw_choices, which fills as many slots as btn_num says.
void fresh_ring(sys_event& w, double hit) {
    w.pp = 0;
    w.anit = 0;
    w.image_alpha = 0;
    w.btn_num = 3 + w.BCMAX;
    w.layout(hit);
}

}  // namespace

void ev_set(sys_event& w, double slot, double kind) {
    if (!(slot >= 0) || kind < 0 || kind > 15) return;
    const auto k = static_cast<std::size_t>(slot);
    const int e = static_cast<int>(kind);
    // The rows follow 31 + kind only up to kind 8; kind 9 is 46, 10 is 41 and 11 is 45, so the row
    // can't be computed from the kind.
    static constexpr int word[16] = {31, 32, 33, 34, 35, 36, 37, 38, 39, 46, 41, 45, 47, 48, 49, 50};
    // Palette numbers for kinds 0-11 (0 white, -1 none); 12-15 have their own colours.
    static constexpr int palette[12] = {0, 4, 5, 1, 3, 8, 6, 7, 9, 2, -1, 11};
    w.type.set(k, kind);
    w.sp.set(k, kind);
    w.text.set(k, eng::Value(s_get_str(7, word[e])));
    double tint = -1;
    if (e < 12) tint = palette[e] < 0 ? -1 : s_get_color(palette[e]);
    else if (e == 12) tint = eng::make_colour_rgb(192, 192, 192);
    else if (e == 13) tint = eng::make_colour_rgb(0, 0, 128);
    else if (e == 14) tint = eng::make_colour_rgb(106, 206, 255);
    else tint = eng::make_colour_rgb(233, 106, 149);
    w.cc.set(k, tint);
}

const BcLook& bc_look(double table, double index) {
    const BcLook* rows = table == 2 ? kCurses : kBlessings;
    // Written as a negated range so that NaN also falls back to row 0; a fraction such as 3.5 does
    // the same.
    if (!(index >= 0 && index <= 25) || index != std::floor(index)) return rows[0];
    return rows[static_cast<int>(index)];
}

void str_BCtxt(sys_event& w) {
    for (std::size_t k = 0; k < 26; ++k) {
        w.Btxt.set(k, eng::Value(kBlessings[k].text));
        w.Ctxt.set(k, eng::Value(kCurses[k].text));
    }
}

// A draw by tickets: each id enters the list as often as its weight, and one position is picked.
// An id of weight 8 holds 8 of the 200 places, a chance of 4%. At least one weight must be 1 or
// more, or there is no position to pick.
double get_BC(double table) {
    std::vector<int> list;
    for (int id = 0; id < 26; ++id) list.insert(list.end(), static_cast<std::size_t>(get_w(table, id)), id);
    return list[static_cast<std::size_t>(eng::irand(static_cast<double>(list.size()) - 1))];
}

void BC_set(sys_event& w, double slot, double index, double table) {
    if (!(slot >= 0) || !(index >= 0 && index <= 25)) return;
    const std::size_t k = at(slot);
    const auto row = static_cast<std::size_t>(index);
    w.cc.set(k, -1);
    // The caption tables may not be filled yet when a caller sets a button directly.
    if (w.Btxt.size() < 26 || w.Ctxt.size() < 26) str_BCtxt(w);
    std::string text;
    if (table == 2) {
        // The offset of 50 is how bc_alarm and bc_apply later tell a curse from a blessing.
        w.type.set(k, 50 + index);
        text = w.Ctxt.get(row).text();
    } else {
        w.type.set(k, index);
        text = w.Btxt.get(row).text();
    }
    if (caption_width(text) > 160) {
        std::size_t cut = std::string::npos;
        // A scaled caption breaks before its plus sign, so "子弹+10~500*难度" puts "子弹" on its own
        // line. Others break after four characters, counted as characters and not bytes so that
        // none is cut in half: "随机丢失1个宝物" becomes "随机丢失" and "1个宝物".
        if (text.find("*难度") != std::string::npos) cut = text.find('+');
        else if (eng::utf8_length(text) > 4) cut = eng::utf8_byte_offset(text, 4);
        if (cut != std::string::npos && cut > 0) text.insert(cut, "\n");
    }
    w.text.set(k, eng::Value(text));
    const BcLook& look = bc_look(table, index);
    w.cc.set(k, look.colour);
    w.sp.set(k, look.icon);
}

void bc_event_open(sys_event& w, double kind) {
    system* s = eng::first<system>();
    w.pp = 0;
    str_BCtxt(w);
    if (s) s->BCok = 0;
    if (kind == 5) {
        if (s) s->Blv += 1;
        w.ev_type = 1;
        if (const double n = get_ab(7); global.g_hero == 10 && n > 0) {
            set_v2s(v2s_star_glow, get_v2s(v2s_star_glow) + n);
            if (get_v2s(v2s_star_glow) > 19) ac_player(w, 0, 147, 2, -99);
            if (player* p = eng::first<player>())
                c_ef_num(p->x, p->y + p->digy - 80, eng::Value(get_v2s(v2s_star_glow)), num_glow_banner);
        }
    } else {
        w.ev_type = 2;
        if (s) s->Clv += 2;
    }
    // The counters are raised before this sum, so the ring being opened counts toward its own
    // level. With Blv 3, Clv 2 and BCLV 0, a curse lifts Clv to 4 and opens at level 7.
    w.ev_lv = std::min((s ? s->Blv + s->Clv : 0) + w.BCLV, 20.0);
    fresh_ring(w, 97);
    // Here ev_type doubles as the table number, 1 or 2, so it must be set first.
    draw_choices(w, w.ev_type, w.ev_type == 1);
}

void bc_choose(sys_event& w, int i) {
    w.delay_type = w.type.num(at(i));
    // The level becomes the number of applications still to run.
    w.delay_time = w.ev_lv;
    if (player* p = eng::first<player>()) {
        const double cy = p->y + p->digy;
        if (w.ev_type == 2) {
            SC_Sound_n(kSndClick, 0.5);
            q_ppc(parts()._p_OBJ, p->x, cy, parts()._p_curse, w.ev_lv * 10);
            if (ef_blured* r = c_ef_blured(p->x, cy, 2, kPurple)) r->type = 1;
        } else {
            SC_Sound_n(kSndClick, 1.6);
            q_ppc(parts()._p_OBJ, p->x, cy - 300, parts().p_bonus_plume, w.ev_lv * 10);
            c_ef_circle(p->x, cy, 0.1, kSky);
        }
    }
    w.alarms[4] = 5;
}

void bc_alarm(sys_event& w) {
    if (w.delay_time > 0) {
        // Zeroing the count first makes it -1 below, so the next alarm goes on to the reward ring.
        if (w.delay_type >= 50) w.delay_time = 0;   // a curse strikes once
        // A level 3 blessing runs three times, with 2, 1 and 0 left, and the fourth alarm closes
        // the wheel.
        bc_apply(w.delay_type, std::max(0.0, w.delay_time - 1));
        w.delay_time -= 1;
        // Blessing rings show the count running down. A curse ring keeps its level, because the
        // reward ring takes its number of applications from it.
        if (w.ev_type == 1 || w.ev_type == 3) w.ev_lv = std::max(0.0, w.delay_time);
        w.alarms[4] = 15;
    } else if (w.ev_type == 2) {
        // The reward ring after a curse: the same seed again, blessings only, at the curse's level.
        w.ev_type = 3;
        fresh_ring(w, 90);
        // The table is given as 1 because ev_type is now 3, and a drawn 25 is kept on this ring.
        draw_choices(w, 1, false);
    } else {
        // Alarm 4 is not set again here, which ends the chain.
        w.alarms[2] = 60;
        w.pp = 9;
    }
}

}  // namespace game
