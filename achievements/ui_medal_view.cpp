/*
 * Shows the special entries gained in a run and, when type is 0, fuses a chosen set of entries
 * into them. create copies the run's table into cab; user_event(0) runs preview, which totals the
 * chosen set in cab2 and marks the differences; user_event(2) runs fuse, which raises cab to those
 * totals and writes it back to the run. A fusion is paid for in answers, once the box opened by
 * the fuse button is answered. preview has to come before fuse, because fuse takes its numbers
 * from cab2. The opener sets type after create and before the first step.
 */
#include "achievements/ui_medal_view.h"

#include <algorithm>
#include <cmath>

#include "achievements/medal.h"
#include "achievements/medal_eval.h"
#include "achievements/medal_tags.h"
#include "achievements/ui_medal.h"
#include "achievements/ui_medal_kit.h"
#include "achievements/ui_mtbook.h"
#include "art/art.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/message_box.h"
#include "core/panel_icons.h"
#include "core/panel_kit.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "equipment/floor_shop.h"
#include "growth/wallet.h"
#include "objects/player.h"
#include "objects/system.h"
#include "core/run_log.h"

namespace game {

namespace kit = panel_kit;
namespace icon = panel_icons;

namespace {

// Stored in a box's my_back_id, so answers can tell which question came back; the same answer
// number means different things in the two boxes.
constexpr double kAnswerMoons = 1, kAnswerFreeOrMoons = 2;
// Buttons a mode does not use are parked here; draw leaves out round buttons with a negative x.
constexpr double kFar = -10000;
constexpr int kYellow = 0x02EBEB;   // (235, 235, 2), blue in the high byte
constexpr int kGreen = 0x51CD15;    // (21, 205, 81)
constexpr double kListTop = 250, kLineGap = 38;

std::string num(double v) { return eng::num_to_text(v); }
// Ids 50 and 99 are left out of the list, the comparison and the fusion alike.
bool listed(int id) { return id != 50 && id != 99; }

}  // namespace

void ui_medal_view::create() {
    ui_basic::create();
    depth = -4600;
    s_ui_btn_set(*this, 0, 630, 195, 40);
    s_ui_btn_set(*this, 1, 220, 1000, 70);
    s_ui_btn_set(*this, 2, 500, 1000, 70);
    s_ui_btn_set(*this, 3, kFar, kFar, 70);
    for (std::size_t k = 0; k < 4; ++k) btn_s.set(k, 1);
    btn_num = 4;
    block_on<ui_info>();
    block_on<ui_mtbook>();
    block_on<ui_medal>();
    // 1.
    const system* run = eng::first<system>();
    // Without a running system the table is all zero and the list starts empty.
    for (std::size_t k = 0; k < 100; ++k) {
        cab.set(k, run ? run->cab.num(k) : 0);
        cab2.set(k, 0);
    }
    // 2.-4.
    build_list();
    fuse_value = get_v2s(v2s_fuse_value);
    fuse_max = get_v2s(v2s_fuse_max);
    fuse_times = get_v2s(v2s_fuse_times);
    // Starts at the stored charge, so only what the first step adds is counted up on screen.
    fuse_show = fuse_value;
    db = medal_unlocked_array();
    item_num = static_cast<double>(db.size());
}

// Doubles with each fusion done in the run: 20 for the first, 40 for the second, 160 after three.
// It reads the stored count, so it must be taken before fuse raises that count.
double ui_medal_view::price() const { return 10 * std::pow(2, get_v2s(v2s_fuse_times) + 1); }

void ui_medal_view::notice(const std::string& text) { s_call_info(0, text)->depth = depth - 1; }

// Rebuilds the list from cab alone, in id order and in white. line_text, line_colour and line_id_
// are parallel: the same index is the same line in all three, so they must grow together.
void ui_medal_view::build_list() {
    line_text = line_colour = eng::GArray{};
    line_id_ = {};
    for (int id = 0; id < 100; ++id) {
        const double v = cab.num(static_cast<std::size_t>(id));
        if (!listed(id) || !(v > 0)) continue;
        line_text.push(medal_effect_text(id, num(v)));
        line_colour.push(0xFFFFFF);
        line_id_.push_back(id);
    }
    line_num = static_cast<double>(line_text.size());
}

void ui_medal_view::preview() {
    // 1.
    const eng::GArray slots = str_extract_list(starmedal_ready_str, 28);
    const MedalEval ex = medal_eval(slots);
    ex_text = ex.text;
    ex_colour = ex.colour;
    names_line = ex.names;
    // 2.
    for (std::size_t k = 0; k < 100; ++k) cab2.set(k, 0);
    for (std::size_t k = 0; k < slots.size(); ++k) {
        const double e = slots.num(k);
        // Repeated entries stack: one worth 5 chosen twice gives 10. The range test also keeps an
        // empty slot's id from being used as an index.
        if (e >= 1 && e <= 99) cab2.set(static_cast<std::size_t>(e), cab2.num(static_cast<std::size_t>(e)) + medal_tag_value(e));
    }
    const auto xid = static_cast<std::size_t>(ex.id);
    // The mysterious entry goes into the same totals, so it stacks with a chosen entry of the same
    // id.
    if (ex.id >= 1 && ex.id <= 99) cab2.set(xid, cab2.num(xid) + ex.value);
    // 3.
    build_list();
    new_num = rise_num = 0;
    for (int id = 0; id < 100; ++id) {
        const double now = cab.num(static_cast<std::size_t>(id)), next = cab2.num(static_cast<std::size_t>(id));
        if (!listed(id) || !(next > 0)) continue;
        // A set replaces an owned value only when it is higher; the two are not summed. Owned 3
        // against 5 turns the line into "3 > 5" in yellow, while owned 5 against 3 leaves it as it
        // was.
        if (now > 0 && next > now) {
            const auto at = std::find(line_id_.begin(), line_id_.end(), id) - line_id_.begin();
            line_text.set(static_cast<std::size_t>(at), medal_effect_text(id, num(now) + " > " + num(next)));
            line_colour.set(static_cast<std::size_t>(at), kYellow);
            ++rise_num;
        } else if (!(now > 0)) {
            // New entries go after all owned ones, whatever their id.
            line_text.push(medal_effect_text(id, num(next)));
            line_colour.push(kGreen);
            line_id_.push_back(id);
            ++new_num;
        }
    }
    line_num = static_cast<double>(line_text.size());
    // 4.
    changed = rise_num + new_num > 0 ? 1 : 0;
    // Scrolls to the end, where the new entries stand. With 20 lines in a box 400 high this is
    // -(760 - 400 + 20) = -380; a list that fits stays at 0.
    list_top = -std::max(0.0, line_num * kLineGap - list_h + 20);
}

// Keeps the higher of the owned and previewed value for each listed entry. The rise is what was
// gained: from 3 to 5 it is 2, from nothing to 5 it is 5, and entries without a gain are skipped.
void ui_medal_view::fuse() {
    system* run = eng::first<system>();
    for (int id = 0; id < 100; ++id) {
        const auto k = static_cast<std::size_t>(id);
        const double now = cab.num(k), next = cab2.num(k);
        if (!listed(id) || !(next > 0)) continue;
        double rise = 0;
        if (now > 0 && next > now) rise = next - now;
        else if (!(now > 0)) rise = next;
        else continue;
        cab.set(k, next);
        // The run's table already holds the new total when the start effect is granted.
        if (run) run->cab.set(k, next);
        // The call with amount 0 serves as a question: only ids for which it returns 1 are granted
        // the rise and logged.
        if (start_cab_do(id, 0) == 1) {
            start_cab_do(id, rise, next);
            add_glog(kGlogFree, "特殊词条生效:" + medal_effect_text(id, num(rise)));
        }
    }
    if (run)
        for (std::size_t k = 0; k < 100; ++k) run->cab.set(k, cab.num(k));
    // Lines go back to plain white values, and clearing changed makes the fuse button refuse until
    // another preview finds a difference.
    build_list();
    changed = new_num = rise_num = 0;
    set_v2s(v2s_fuse_times, get_v2s(v2s_fuse_times) + 1);
    fuse_times = get_v2s(v2s_fuse_times);
    SC_Sound_n(kSndClick, 0.6);
    SC_Sound(sound_of("snd_getitem"), 1.2);
}

void ui_medal_view::step() {
    // 1.5: the opener has set the type by now.
    if (set_up == 0) {
        set_up = 1;
        if (type == 1) {
            s_ui_btn_set(*this, 1, kFar, kFar, 70);
            s_ui_btn_set(*this, 2, kFar, kFar, 70);
            s_ui_btn_set(*this, 3, 360, 1000, 70);
            list_h = 532;
        } else if (fuse_value < fuse_max) {
            // Opening the view charges a bar that is not yet full, with one extra point per 50
            // floors: floor 120 adds 2. It is stored at once, so closing before the count-up ends
            // loses nothing.
            fuse_value += irand2(1, 20) + std::floor(get_v2s(v2s_floor) / 50);
            set_v2s(v2s_fuse_value, fuse_value);
        }
    }
    if (type == 0 && pp < 9) global.G_UI_ISOPEN = 1;
    if (eng::exists<system>() && global.GAME_STOP == 0 && !eng::exists<sys_choose>())
        if (player* p = eng::first<player>()) p->camara_type = 3;
    ui_basic::step();
    // The base step can end or close the view, and nothing below may run after that.
    if (!alive() || pp == 9) return;
    atime += 1;
    // The fusion bar counts up once the view is fully shown.
    if (type == 0 && image_alpha >= 1 && static_cast<long>(atime) % 4 == 0 && fuse_show < fuse_value) {
        fuse_show += 1;
        fuse_gain += 1;
        SC_Sound(sound_of("snd_click_ok"), 1.7 + fuse_show / 100);
    }
    // Stands before the input check, so an answer is handled even in a step where the view takes
    // no input.
    answers();
    if (!takes_input()) return;
    // The list follows a drag inside its box, glides on and springs back.
    const kit::Point p = kit::pointer();
    const double range = std::max(0.0, line_num * kLineGap - list_h + 20);
    // Only a press that begins inside the list box starts a drag; it also stops a running glide.
    if (eng::touch_pressed(0) && p.y > kListTop && p.y < kListTop + list_h) {
        tomove = 1;
        anisp = 0;
        anioy = p.y;
    }
    if (eng::touch_released(0)) tomove = 0;
    if (eng::touch_held(0) && tomove == 1) {
        anisp = SC_VS_TO(anisp, p.y - anioy);
        anioy = p.y;
        list_top += anisp;
    } else {
        // The glide loses 1 per step, and the max and min stop it at exactly zero instead of
        // letting it swing back.
        anisp = anisp > 0 ? std::max(0.0, anisp - 1) : std::min(0.0, anisp + 1);
        list_top += anisp;
        // Past either end the glide is dropped and the list is eased back to the bound, so it
        // rests between -range and 0.
        if (list_top > 0 || list_top < -range) anisp = 0;
        if (list_top > 0) list_top = SC_VS_TO(list_top, 0);
        else if (list_top < -range) list_top = SC_VS_TO(list_top, -range);
    }
}

// Event 0 previews the chosen set and event 2 fuses it; event 1 is a button press, with the
// button's index in i.
void ui_medal_view::user_event(int n) {
    if (n == 0) {
        preview();
        return;
    }
    if (n == 2) {
        fuse();
        return;
    }
    if (n != 1) return;
    const int b = static_cast<int>(i);
    if (b == 0) {
        pp = 9;
        SC_Sound_n(kSndClick, 1.1);
    } else if (b == 1) {
        ui_mtbook* book = eng::instance_create<ui_mtbook>(0, 0);
        book->mode_type = 1;
        book->depth = depth - 1;
    } else if (b == 2) {
        // Asked before any box opens, so a fusion that would change nothing cannot be paid for.
        if (changed == 0) {
            notice("当前词条无变化#请选择其他词条进行融合");
            return;
        }
        const std::string cost = "当前需要消耗[" + num(price()) + "]星月";
        const std::string left = "-星月剩余数量:[" + num(get_moon()) + "]-";
        ui_info* box = nullptr;
        // A full bar offers a choice between the free fusion and moons; otherwise the box only
        // asks to confirm the cost.
        if (fuse_value >= fuse_max) {
            box = s_call_info(5, "是否使用融合魔力免费融合\n选否则消耗星月进行融合\n" + cost + "\n" + left);
            box->text_title = "";
            box->btntext.set(0, "免费融合");
            box->btntext.set(1, "消耗星月");
            box->my_back_id = kAnswerFreeOrMoons;
        } else {
            box = s_call_info(1, "确认进行融合词条吗\n融合次数越多消耗越多\n" + cost + "\n" + left);
            box->my_back_id = kAnswerMoons;
        }
        box->myid = id();
        box->depth = depth - 1;
    } else if (b == 3) {
        ui_medal* medal = eng::instance_create<ui_medal>(0, 0);
        medal->type = 1;
        medal->depth = depth - 10;
    }
}

void ui_medal_view::answers() {
    const auto taken = take_answer(*this);
    if (!taken) return;
    const auto [which, answer] = *taken;
    // Moons are spent on answer 1 of the plain confirmation but on answer 2 of the choice box,
    // where 1 is the free fusion.
    const bool pay = (which == kAnswerMoons && answer == 1) || (which == kAnswerFreeOrMoons && answer == 2);
    if (pay) {
        const double cost = price();
        if (get_moon() > cost) {
            set_moon(-cost);
            user_event(2);
        } else {
            notice("剩余星月不足");
        }
    } else if (which == kAnswerFreeOrMoons && answer == 1) {
        // Charge above the limit carries over and the next limit doubles: 110 of 100 becomes 10 of
        // 200.
        fuse_value -= fuse_max;
        fuse_max *= 2;
        set_v2s(v2s_fuse_value, fuse_value);
        set_v2s(v2s_fuse_max, fuse_max);
        // Restarting from zero lets step count the carried charge up again.
        fuse_show = 0;
        fuse_gain = 0;
        user_event(2);
    }
}

void ui_medal_view::destroy() {
    if (eng::exists<system>() && global.GAME_STOP == 0 && !eng::exists<sys_choose>())
        if (player* p = eng::first<player>()) p->camara_type = 3;
    // Matches step, which raises the open flag only for type 0.
    if (type == 0) ui_isopen_off(*this);
}

void ui_medal_view::draw() {
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    if (!(a > 0)) return;
    const kit::Map m = kit::map_now();
    const int theme = static_cast<int>(main_ccr);
    draw_black_bg(*this, 0.6 * a);
    kit::box(m, 40, 150, 680, 1120, 0x1a1420, a);
    kit::box(m, 40, 150, 680, 1120, theme, 0.9 * a, true);
    kit::text(m, 90, 200, "徽章词条", 2.0, 0xFFFFFF, a, kit::Align::left);
    kit::text(m, 570, 200, "生效词条:" + num(line_num), 1.2, 0xDDDDDD, a, kit::Align::right);
    icon::close(m, btn_x.num(0), btn_y.num(0), 0.8 * btn_s.num(0), theme, a);

    // The list, fading out at the box's top and bottom.
    kit::box(m, 70, kListTop, 650, kListTop + list_h, 0x000000, 0.35 * a);
    for (int k = 0; k < static_cast<int>(line_num); ++k) {
        const double y = kListTop + 30 + kLineGap * k + list_top;
        const double edge = std::min(y - kListTop, kListTop + list_h - y);
        const double la = std::clamp(edge / 30, 0.0, 1.0) * a;
        if (!(la > 0)) continue;
        const auto kk = static_cast<std::size_t>(k);
        kit::text(m, 95, y, num(k + 1) + "." + line_text.get(kk).text(), 1.25, medal_colour(line_colour.num(kk)), la,
                  kit::Align::left);
    }

    if (type == 0) {
        // The fusion bar.
        const double bar_y = 700;
        kit::text(m, 360, bar_y - 35, "融合条(充能满可以免费融合一次)", 1.2, 0xDDDDDD, a);
        kit::box(m, 100, bar_y - 14, 620, bar_y + 14, 0x000000, 0.6 * a);
        // The bar stops at full width, though the numbers under it may show more than the limit.
        const double f = fuse_max > 0 ? std::clamp(fuse_show / fuse_max, 0.0, 1.0) : 0;
        if (f > 0) kit::box(m, 100, bar_y - 14, 100 + 520 * f, bar_y + 14, 0xFFB04A, 0.9 * a);
        if (fuse_gain > 0) kit::text(m, 110 + 520 * f, bar_y - 30, "+" + num(fuse_gain), 1.1, kGreen, a, kit::Align::left);
        kit::text(m, 360, bar_y + 35, num(fuse_show) + "/" + num(fuse_max), 1.2, 0xFFFFFF, a);
        const double row = 780;
        kit::text(m, 100, row, "融合次数:" + num(fuse_times), 1.2, 0xFFFFFF, a, kit::Align::left);
        kit::text(m, 300, row, "词条新增:" + num(new_num), 1.2, new_num > 0 ? kGreen : 0xFFFFFF, a, kit::Align::left);
        kit::text(m, 490, row, "词条更变:" + num(rise_num), 1.2, rise_num > 0 ? kYellow : 0xFFFFFF, a, kit::Align::left);
        if (names_line.empty() && starmedal_ready_str.empty()) {
            kit::text(m, 360, 860, "还未选择词条", 1.3, 0x777777, 0.8 * a);
        } else {
            kit::text(m, 360, 830, ex_text, 1.3, medal_colour(ex_colour), a);
            eng::draw_set_font(kit::font());
            const double w = eng::string_width(names_line) * 1.3;
            // Shrinks long name lines to 580: a raw width of 580 measures 754 at 1.3, so the scale
            // becomes 1.0.
            const double s = w > 580 ? 1.3 * 580 / w : 1.3;
            kit::text(m, 360, 875, names_line, s, 0xFFFFFF, a);
        }
    }
    // The mode's buttons.
    const auto round_button = [&](int b, const std::string& caption, const std::string& under) {
        const auto bb = static_cast<std::size_t>(b);
        const double bx = btn_x.num(bb), by = btn_y.num(bb), s = btn_s.num(bb);
        if (bx < 0) return;
        icon::disc(m, bx, by, 66 * s, 0x2a2430, 0.95, theme, a);
        kit::text(m, bx, by, caption, 1.5 * s, 0xFFFFFF, a);
        kit::text(m, bx, by + 92, under, 1.0, 0xBBBBBB, a);
    };
    round_button(1, "词条本", "-从词条本选择词条-");
    round_button(2, "融合", "-选择当前词条融合-");
    round_button(3, "星星徽章", "-查看初始徽章词条-");
}

}  // namespace game
