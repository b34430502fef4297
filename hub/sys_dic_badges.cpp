// The encyclopedia's badge book: three tabs of earned badges as medals, the tier counts, and
// the exchange of medal points for stars (once per point, with a bonus per hundred).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "achievements/badge_names.h"
#include "achievements/badges.h"
#include "achievements/ui_acinfo.h"
#include "achievements/ui_medal.h"
#include "core/message_box.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "growth/wallet.h"
#include "hub/sys_dic.h"
#include "objects/sys_level.h"

namespace game {

namespace {

// Turns the saved string of badge levels, one digit per badge id, into a scrolling grid of medals,
// and pays stars for the points those levels are worth. build_badges fills the row arrays from
// slot 10 up for the current tab; badge_button switches tabs, opens a badge from those arrays or
// starts the exchange. Two saved marks, acstar and acstar2, record how far points and hundreds
// have been paid, and both the waiting amounts and exchange subtract them. medal_swing stands
// apart: each call advances a damped swing driven by the app's tilt.
std::size_t at(double k) { return static_cast<std::size_t>(k); }

// The level digit at position `pos` (from 1); 0 past the end or for anything not a digit.
int level_at(const std::string& s, int pos) {
    if (pos < 1 || pos > static_cast<int>(s.size())) return 0;
    const char c = s[static_cast<std::size_t>(pos - 1)];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

std::string read_ac0() { return SC_INI_STR_R(kSaveSection, "ac0", "0"); }

// A saved count read as a whole number; anything unreadable counts as nothing exchanged.
double read_count(std::string_view key) {
    const std::string s = SC_INI_STR_R(kSaveSection, key, "0");
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // strtod leaves end at the start when it finds no number. Infinity, NaN and negatives also
    // become 0, and a fraction is cut, so "12.7" gives 12.
    if (end == s.c_str() || !std::isfinite(v) || v < 0) return 0;
    return std::floor(v);
}

}  // namespace

double dic_medal_points(const std::string& ac0) {
    double total = 0;
    for (int p = 1; p <= 299; ++p) {
        const int l = level_at(ac0, p);
        // Level 3 gives 3 * 4 / 2 = 6, so the string "203" is worth 3 + 0 + 6 = 9.
        total += l * (l + 1) / 2;
    }
    return total;
}

void sys_dic::build_badges() {
    const int tab = static_cast<int>(std::clamp(ac_type, 0.0, 2.0));
    ccbg = eng::merge_colour(static_cast<int>(cc.num(at(tab))), eng::make_colour_rgb(128, 128, 128), 0.4);
    reset_list();
    const int rows = tab == 0 ? 80 : tab == 1 ? 49 : 100;
    const int first = tab == 0 ? 1 : tab == 1 ? 101 : 81;
    ac_str = read_ac0();
    ac_total = dic_medal_points(ac_str);
    // With 250 points, 120 of them exchanged and a bonus mark of 100, 130 * 100 = 13000 stars wait
    // here and floor(150 / 100) * 30000 = 30000 below.
    ac_getstar = (ac_total - read_count("acstar")) * 100;
    ac_exstar = std::floor((ac_total - read_count("acstar2")) / 100) * 30000;
    double tiers[4] = {0, 0, 0, 0};
    int skipped = 0;
    for (int i = 0; i < rows; ++i) {
        int id = first + i;
        // The star tab joins two id ranges: i from 0 to 19 gives 81 to 100, and i from 20 to 99
        // gives 151 to 230.
        if (tab == 2 && id > 100) id += 50;
        s_ui_btn_set(*this, i + kFirstRow, 104 + 128 * (i % 5), 350 + 180 * (i / 5), 72);
        const int level = level_at(ac_str, id);
        // Hidden badges and star badges stay out of the book until earned.
        if (tab != 1 && id > 60 && level == 0) {
            ++skipped;
            continue;
        }
        // Skipped badges leave no gap: data moves down by the number skipped, while positions were
        // set for the unshifted i. If badge 61 is skipped at i = 60, badge 62 takes slot 70 and
        // its place.
        const auto slot = at(i + kFirstRow - skipped);
        acid.set(slot, static_cast<double>(id));
        aclv.set(slot, static_cast<double>(level));
        txt.set(slot, ac_name(id));
        const double tier = ac_lv2medal(level);
        acmlv.set(slot, tier);
        if (tier >= 0 && id < 151) tiers[static_cast<int>(tier)] += 1;
    }
    type = 0;
    num = rows - skipped;
    // 80 badges end on line floor(79 / 5) = 15, so the limit is 15 * 180 - 540 = 2160. An empty
    // tab would go negative, which max lifts to 0.
    animaxy = std::max(0.0, std::floor((num - 1) / 5) * 180 - 540);
    for (int t = 0; t < 4; ++t) aclnum.set(at(t), "X" + eng::num_to_text(tiers[t]));
}

void sys_dic::badge_button(int b) {
    switch (b) {
        case 0:
        case 1:
        case 2:
            if (ac_type != b) {
                ac_type = b;
                build_badges();
                SC_Sound_n(4, 0.5);
            }
            return;
        case 3: {
            ui_medal* screen = eng::instance_create<ui_medal>(0, 0);
            screen->type = gaming;
            SC_Sound_n(4, 0.5);
            return;
        }
        case 4: exchange(); return;
        default: break;
    }
    if (b >= kFirstRow && b < kFirstRow + static_cast<int>(num)) {
        ac_show(acid.num(at(b)), aclv.num(at(b)));
        SC_Sound_n(6, 2);
    }
}

void sys_dic::exchange() {
    if (gaming == 1) {
        s_call_info(0, "星星剧场内才领取奖励");
        return;
    }
    if (!eng::exists<sys_level>()) return;
    const double T = dic_medal_points(read_ac0());
    const double A = read_count("acstar"), B = read_count("acstar2");
    if (T - A > 0) {
        SC_INI_STR_W(kSaveSection, "acstar", eng::num_to_text(T));
        const double h = std::floor((T - B) / 100);
        if (h > 0) {
            // The mark moves only to the last full hundred, so the rest carries over: T = 250 and
            // B = 100 give h = 1, a mark of 200 and 50 points towards the next bonus.
            SC_INI_STR_W(kSaveSection, "acstar2", eng::num_to_text(std::floor(T / 100) * 100));
            set_star(h * 30000);
        }
        set_star((T - A) * 100);
        std::string text = "兑换[" + eng::num_to_text(T - A) + "]勋章点数\n获得[" + eng::num_to_text((T - A) * 100) + "]星星";
        if (h > 0) text += "\n包含阶梯额外奖励[" + eng::num_to_text(h * 30000) + "]星星";
        s_call_info(0, text);
        ac_getstar = 0;
    } else {
        s_call_info(0, "已累计兑换[" + eng::num_to_text(A) +
                           "]勋章点数\n达成徽章条件获取勋章点数\n每点勋章点数可以兑换100星星\n每超过100点额外获得阶梯奖励30000星星");
        ac_getstar = (T - A) * 100;
    }
    ac_total = T;
    SC_Sound_n(4, 0.5);
}

void sys_dic::medal_swing() {
    medal_angle_t += 0.1;
    const sys_ALL* app = eng::first<sys_ALL>();
    const double tilt = app ? app->tilt_x : 0;
    // A jump of more than 0.05 since the previous call restarts the swing, sized by the jump;
    // slower changes only move the rest angle.
    if (std::fabs(tilt - medal_angle_v2) > 0.05) {
        medal_angle_v = medal_angle_v2 - tilt;
        medal_angle_t = medal_angle_v > 0 ? 0 : 2 * std::numbers::pi;
    }
    medal_angle_v2 = tilt;
    // The swing loses 4 percent per call, so under a steady tilt the angle settles at -45 * tilt,
    // for example -9 at 0.2.
    medal_angle_v += (0 - medal_angle_v) * 0.04;
    medal_angle = -45 * tilt + 150 * medal_angle_v * std::sin(2.7 * medal_angle_t);
}

}  // namespace game
