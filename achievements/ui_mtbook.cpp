/*
 * Lists the saved combinations as rows of buttons, lets one be applied, deleted, moved or swapped,
 * and sells the saving of a typed code for stardust. Presses reach user_event(), which opens a box
 * or a text prompt. A box's answer comes back through answers() on a later step, and a prompt's
 * text through async_dialog(). In between, chosen and typed hold what the answer is about. Changes
 * to the stored records are followed by list(), because the rows keep slots read from the store.
 */
#include "achievements/ui_mtbook.h"

#include <algorithm>
#include <cmath>

#include "achievements/medal_book.h"
#include "achievements/medal_tags.h"
#include "achievements/ui_medal.h"
#include "achievements/ui_medal_kit.h"
#include "achievements/ui_medal_view.h"
#include "core/digit_string.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/message_box.h"
#include "core/panel_icons.h"
#include "core/panel_kit.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/utility.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/input/prompt.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "objects/system.h"

namespace game {

namespace kit = panel_kit;
namespace icon = panel_icons;

namespace {

constexpr std::string_view kDb = "game_db";
// Sent as a box's my_back_id and matched again in answers(), so each kind of question needs its
// own number.
constexpr double kAnswerActions = 1, kAnswerTyped = 2, kAnswerClear = 3;
constexpr double kFar = -10000;   // a button placed here is out of reach

bool in_run() { return eng::exists<system>(); }

std::string num(double v) { return eng::num_to_text(v); }

}  // namespace

// Lays out the four fixed buttons as for mode_type 0; step() moves them once for a run. The row
// buttons follow from index kFirstRow, placed by list().
void ui_mtbook::create() {
    ui_basic::create();
    depth = -5200;
    s_ui_btn_set(*this, 0, 110, 1150, 60);
    s_ui_btn_set(*this, 1, 275, 1150, 60);
    s_ui_btn_set(*this, 2, 445, 1150, 60);
    s_ui_btn_set(*this, 3, 610, 1150, 60);
    for (std::size_t k = 0; k < kFirstRow; ++k) btn_s.set(k, 1);
    btn_num = kFirstRow;
    block_on<ui_info>();
    list();
}

void ui_mtbook::notice(const std::string& text) {
    ui_info* box = s_call_info(0, text);
    box->depth = depth - 1;
}

// Rebuilds the parallel rec_ arrays, where index k is the same record in each, and gives record k
// the button kFirstRow + k, so record 0 has button 4.
void ui_mtbook::list() {
    const BookListing l = mt_list();
    if (l.damaged) notice(std::string(kBookResetText));
    rec_slot = rec_raw = rec_code = rec_names = rec_label = rec_medal = eng::GArray{};
    const int n = static_cast<int>(l.shown.size());
    for (int k = 0; k < n; ++k) {
        const BookRecord& r = l.shown[static_cast<std::size_t>(k)];
        // A record without a bar has no description of its own, so one is made from its ids.
        const std::string description = r.has_bar ? r.description : medal_mysterious_text(r.ids);
        rec_slot.push(r.slot);
        rec_raw.push(r.raw);
        rec_code.push(r.code);
        rec_names.push(medal_names_joined(r.ids));
        // The number before the first dot is the position counted from 1, the same one the swap
        // prompt asks for. user_event() cuts it off again for the box title.
        rec_label.push(num(k + 1) + "." + description);
        rec_medal.push(mt_medal_string(r.ids));
        const auto b = static_cast<std::size_t>(kFirstRow + k);
        s_ui_btn_set(*this, static_cast<double>(b), 360, kRowTop + kRowGap * k, 0);
        rect_w.set(b, 600);
        rect_h.set(b, 60);
        btn_drag.set(b, 1);
        btn_s.set(b, 1);
    }
    rec_num = n;
    // Lowering btn_num after a deletion puts the leftover row buttons outside the range
    // user_event() accepts.
    btn_num = kFirstRow + n;
    // Scrolled fully down, the last row stands at y 720: with 20 records the range is 1000, and
    // 200 + 80 * 19 - 1000 = 720. Up to 8 rows don't scroll.
    animaxy = n > 8 ? kRowGap * n - 600 : 0;
    // A shorter list has a smaller range, so an old scroll is pulled back: going from 20 records
    // to 19 at the bottom moves it from -1000 to -920.
    btn_ally = std::clamp(btn_ally, -animaxy, 0.0);
}

void ui_mtbook::step() {
    if (set_up == 0) {
        set_up = 1;
        // A run offers close, show codes and the record actions only.
        if (mode_type == 1) {
            s_ui_btn_set(*this, 0, 360, 1150, 60);
            s_ui_btn_set(*this, 1, kFar, kFar, 1);
            s_ui_btn_set(*this, 2, kFar, kFar, 1);
        }
    }
    // While a text prompt is open the whole step stands still, buttons included, until
    // async_dialog() sets the flag back to 0.
    if (global.G_TAPING != 0) return;
    fit_rect_buttons(*this, rect_w, rect_h);
    ui_basic::step();
    // The base step can end the book, and pp is 9 once it is closing; neither state may go on to
    // take answers.
    if (!alive() || pp == 9) return;
    answers();
    // The list neither drags nor glides behind an open box.
    if (eng::exists<ui_info>()) return;
    const double py = kit::pointer().y;
    if (kit::ListDrag{tomove, anioy, anisp}.step(py)) {
        btn_ally -= 2 * anisp;
    } else {
        // After release the list glides on, slowing by one a step; past either end the glide
        // stops and the list springs back.
        anisp = anisp > 0 ? std::max(0.0, anisp - 1) : std::min(0.0, anisp + 1);
        btn_ally -= anisp;
        if (btn_ally > 0 || btn_ally < -animaxy) anisp = 0;
        if (btn_ally > 0) btn_ally = SC_VS_TO(btn_ally, 0);
        else if (btn_ally < -animaxy) btn_ally = SC_VS_TO(btn_ally, -animaxy);
    }
}

// Handles event 1 alone, with i as the pressed button: 0 to 3 are the fixed ones, and from
// kFirstRow up they are records.
void ui_mtbook::user_event(int n) {
    if (n != 1) return;
    const int b = static_cast<int>(i);
    if (b == 0) {
        pp = 9;
        SC_Sound_n(kSndClick, 1.1);
    } else if (b == 1) {
        if (in_run()) {
            notice("请在剧场中进行清空操作");
            return;
        }
        ui_info* box = s_call_info(1, "确定清空所有保存词条吗？");
        box->myid = id();
        box->my_back_id = kAnswerClear;
        box->depth = depth - 1;
    } else if (b == 2) {
        kb_code = eng::get_string_async("请输入词条编号，格式为:数字编号 | 描述 (例010203|描述) ", "");
        global.G_TAPING = 1;
    } else if (b == 3) {
        show_code = show_code == 1 ? 0 : 1;
        SC_Sound_n(kSndClick, 1.1);
    } else if (b >= kFirstRow && b < btn_num) {
        const int k = b - kFirstRow;
        const double y = row_y(k);
        // Rows scrolled beyond the list's visible band still have buttons, so presses on them are
        // dropped here.
        if (y < 160 || y > 1000) return;
        chosen = k;
        std::string title = rec_label.get(static_cast<std::size_t>(k)).text();
        // Only the first dot ends the number, so dots inside a description stay: "3.a.b" gives
        // "a.b".
        title = title.substr(title.find('.') + 1);
        ui_info* box = s_call_info(6, rec_names.get(static_cast<std::size_t>(k)).text());
        box->text_title = title;
        box->btntext.set(0, "套用词条");
        box->btntext.set(1, "删除词条");
        box->myid = id();
        box->my_back_id = kAnswerActions;
        box->depth = depth - 1;
    }
}

// Takes at most one answer a step and sends it on by the number its box was given. For the typed
// and clear questions, anything but answer 1 changes nothing.
void ui_mtbook::answers() {
    const auto taken = take_answer(*this);
    if (!taken) return;
    const auto [id_, answer] = *taken;
    if (id_ == kAnswerActions) {
        act(answer);
    } else if (id_ == kAnswerTyped && answer == 1) {
        // The balance is read again, since the one shown in the box dates from when it was opened.
        // Stardust is taken only after write_mt() returns 0, so a duplicate or a full book costs
        // nothing.
        const double stardust = SC_INI_R(kDb, "starmedal_star", 100);
        if (stardust < typed_price) {
            notice("星屑不足");
            return;
        }
        const double r = write_mt(typed);
        if (r == 0) {
            SC_INI_STR_W(kDb, "starmedal_star", num(stardust - typed_price));
            notice(typed + "\n保存成功");
            list();
            // An open editor holds its own copy of the balance, which must follow the saved one.
            if (ui_medal* editor = eng::first<ui_medal>()) editor->starmedal_star = SC_INI_R(kDb, "starmedal_star", 100);
        } else if (r == 1) {
            notice("已保存过相同的词条");
        } else if (r == 2) {
            notice("最多只能储存200条,请删减");
        }
    } else if (id_ == kAnswerClear && answer == 1) {
        notice("消息已清空");
        mt_clear();
        list();
    }
}

// Acts on the record remembered in chosen. It is cleared first so no later answer can reuse the
// position; only the swap sets it again, for on_swap() to read.
void ui_mtbook::act(double answer) {
    const int k = static_cast<int>(chosen);
    chosen = -1;
    if (k < 0 || k >= rec_num) return;
    // The store's functions take the record's slot, not its position in the shown list.
    const double slot = rec_slot.num(static_cast<std::size_t>(k));
    if (answer == 1) {
        apply(k);
    } else if (answer == 2) {
        if (in_run()) {
            notice("请在剧场中进行删除操作");
            return;
        }
        if (mt_delete(slot)) list();
    } else if (answer == 3) {
        if (mt_move_top(slot)) list();
    } else if (answer == 4) {
        chosen = k;
        kb_swap = eng::get_string_async("当前ID:" + num(k + 1) + ",输想要交换的ID，范围1~" + num(rec_num), num(k + 1));
        global.G_TAPING = 1;
    }
}

// Checks the combination's length against the saved limit, then its entries against the opener's
// unlocked ones. A refusal leaves the book open and the opener untouched.
void ui_mtbook::apply(int k) {
    const std::string medal = rec_medal.get(static_cast<std::size_t>(k)).text();
    const eng::GArray ids = str_extract_list(medal, 28);
    eng::GArray unlocked;
    ui_medal* editor = eng::first<ui_medal>();
    ui_medal_view* view = eng::first<ui_medal_view>();
    if (mode_type == 1 && view) unlocked = view->db;
    else if (editor) unlocked = editor->db;
    if (medal_len(ids) > SC_INI_R(kDb, "starmedal_len", 6)) {
        notice("无法套用,因为该词条长度超过当前上限");
        return;
    }
    const std::string missing = medal_missing_names(ids, unlocked);
    if (!missing.empty()) {
        notice("无法套用,因以下词条尚未解锁\n" + missing);
        return;
    }
    if (mode_type == 1) {
        if (view) {
            // The combination is put in place before the event is raised, so the opener already
            // holds it when the event runs. The editor branch keeps the same order.
            view->starmedal_ready_str = medal;
            view->user_event(0);
        }
    } else {
        SC_INI_STR_W(kDb, "starmedal_str", medal);
        if (editor) {
            editor->starmedal_str = medal;
            editor->user_event(3);
        }
    }
    pp = 9;
}

void ui_mtbook::async_dialog(const eng::AsyncEvent& e) {
    const double rid = e.num("id");
    if (rid != kb_code && rid != kb_swap) return;
    // Cleared for a cancelled prompt too, or step() would never run again.
    global.G_TAPING = 0;
    const bool ok = e.num("status") == 1;
    const std::string text = e.text("result");
    if (rid == kb_code) {
        kb_code = -1;
        if (ok) on_typed(text);
    } else {
        kb_swap = -1;
        if (ok) on_swap(text);
        chosen = -1;
    }
}

void ui_mtbook::on_typed(const std::string& text) {
    if (text.empty()) return;
    if (std::count(text.begin(), text.end(), '|') > 1) {
        notice("词条编号有误,请使用正确的编号");
        return;
    }
    // The price is one stardust per digit before the bar, counted up to 56: "010203|abc" costs 6.
    // Entry ids are two digits each, so an odd count is refused.
    const std::string digits = digits_of(text.substr(0, text.find('|'))).substr(0, 56);
    const double price = static_cast<double>(digits.size());
    if (price < 2 || digits.size() % 2 == 1) {
        notice("词条编号有误,请使用正确的编号");
        return;
    }
    typed = text;
    typed_price = price;
    const double stardust = SC_INI_R(kDb, "starmedal_star", 100);
    ui_info* box = s_call_info(1, "是否消耗[" + num(price) + "]星屑保存该词条\n当前剩余星屑:" + num(stardust));
    box->myid = id();
    box->my_back_id = kAnswerTyped;
    box->depth = depth - 1;
}

void ui_mtbook::on_swap(const std::string& text) {
    const int k = static_cast<int>(chosen);
    const std::string digits = digits_of(text);
    if (digits.empty() || k < 0 || k >= rec_num) return;
    // Twelve digits at most keep the number exact as a double; a longer input still falls outside
    // the range below.
    const double to = eng::text_to_num(digits.substr(0, 12), 0);
    if (to >= 1 && to <= rec_num) {
        if (to == k + 1) return;
        const double a = rec_slot.num(static_cast<std::size_t>(k));
        // The typed number counts from 1 and rec_slot from 0.
        const double b = rec_slot.num(static_cast<std::size_t>(to - 1));
        if (mt_swap(a, b)) list();
        return;
    }
    notice("输入的范围只能是1~" + num(rec_num));
}

void ui_mtbook::draw() {
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    if (!(a > 0)) return;
    kit::Map m = kit::map_now();
    // The book slides up as it fades in.
    m.d.syy += 300 * (1 - a) * m.d.sys;
    const int theme = static_cast<int>(main_ccr);
    draw_black_bg(*this, 0.5 * a);
    kit::box(m, 30, 40, 690, 1230, 0x1a1420, a);
    kit::box(m, 30, 40, 690, 1230, theme, 0.9 * a, true);
    kit::text(m, 360, 90, "词条本", 2.2, 0xFFFFFF, a);
    kit::text(m, 60, 140, "已存词条:" + num(rec_num), 1.3, 0xDDDDDD, a, kit::Align::left);
    // The list box, rows fading out toward its edges.
    kit::box(m, 50, 160, 670, 1040, 0x000000, 0.3 * a);
    for (int k = 0; k < static_cast<int>(rec_num); ++k) {
        const auto kk = static_cast<std::size_t>(k);
        const double y = row_y(k);
        // Opacity climbs from y 150 to 200 and falls from 900 to 1000, so a row at 175 or at 950
        // is drawn at half strength.
        const double ra = std::min(std::clamp((y - 150) / 50, 0.0, 1.0), std::clamp((1000 - y) / 100, 0.0, 1.0)) * a;
        if (!(ra > 0)) continue;
        const bool pressed = btn_s.num(static_cast<std::size_t>(kFirstRow + k)) > 1;
        kit::box(m, 60, y - 34, 660, y + 34, pressed ? theme : 0x3a3440, (pressed ? 0.8 : 0.7) * ra);
        std::string label = rec_label.get(kk).text();
        // Cut by characters, not bytes, so a Chinese character is never split; 23 of them and the
        // ellipsis make 24.
        if (eng::utf8_length(label) > 24) label = eng::utf8_substr(label, 0, 23) + "…";
        if (show_code == 1) {
            std::string code = rec_code.get(kk).text();
            if (eng::utf8_length(code) > 40) code = eng::utf8_substr(code, 0, 39) + "…";
            kit::text(m, 80, y - 15, code, 1.0, 0x9ad0ff, ra, kit::Align::left);
            kit::text(m, 80, y + 14, label, 1.2, 0xFFFFFF, ra, kit::Align::left);
        } else {
            kit::text(m, 80, y, label, 1.35, 0xFFFFFF, ra, kit::Align::left);
        }
    }
    // Buttons.
    const auto button = [&](int b, const std::string& caption, int fill) {
        const auto bb = static_cast<std::size_t>(b);
        const double bx = btn_x.num(bb), by = btn_y.num(bb), s = btn_s.num(bb);
        // Skips the buttons that step() parked at kFar during a run.
        if (bx < 0) return;
        kit::box(m, bx - 75 * s, by - 34 * s, bx + 75 * s, by + 34 * s, fill, 0.95 * a);
        kit::text(m, bx, by, caption, 1.2 * s, 0xFFFFFF, a);
    };
    button(0, "关闭", 0x585050);
    button(1, "清空所有", eng::make_colour_rgb(150, 50, 60));
    button(2, "输入编号", eng::make_colour_rgb(40, 130, 80));
    button(3, "切换显示编号", show_code == 1 ? eng::make_colour_rgb(122, 74, 160) : 0x4e4046);
}

}  // namespace game
