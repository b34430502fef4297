// The editor's automatic-search panel: its buttons, prompts and drawing, and the search's
// step, all on the editor's fields.
#include <algorithm>
#include <cmath>

#include "achievements/ui_medal.h"
#include "achievements/ui_mtbook.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/message_box.h"
#include "core/save_store.h"
#include "engine/gfx/draw.h"
#include "engine/input/prompt.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "core/panel_kit.h"

namespace game {

namespace kit = panel_kit;

namespace {

constexpr std::string_view kDb = "game_db";

}  // namespace

// Copies dbs, the entries ordered by name length, into the plain int list that MedalSearch takes;
// an empty dbs gives an empty list.
std::vector<int> ui_medal::length_order() const {
    std::vector<int> out;
    for (std::size_t k = 0; k < dbs.size(); ++k) out.push_back(static_cast<int>(dbs.num(k)));
    return out;
}

// Runs one step of the search and carries its outcome back into the editor. A read-only medal
// returns at once, so it is not altered from here.
void ui_medal::search_step() {
    if (type != 0) return;
    // Passed to the search while a message box, the entry book or a text prompt is open.
    const bool holding = eng::exists<ui_info>() || eng::exists<ui_mtbook>() || global.G_TAPING != 0;
    const MedalSearchOutcome o = ms.step(length_order(), holding);
    if (o.short_flash) star_flash = 5;
    if (o.applied) {
        // An applied result is read back from the save store. Both fields must be fresh before
        // user_event(3) runs, or it would work on the previous medal.
        starmedal_str = SC_INI_STR_R(kDb, "starmedal_str", "");
        starmedal_star = SC_INI_R(kDb, "starmedal_star", 100);
        user_event(3);
    }
    if (!o.notice.empty()) s_call_info(0, o.notice)->depth = depth - 1;
}

void ui_medal::search_button(int b) {
    // The slot keeps the request id that async_dialog later matches. G_TAPING stays 1 until that
    // answer arrives, which search_step reports as holding.
    const auto prompt = [&](double& slot, const std::string& caption, const std::string& fill) {
        slot = eng::get_string_async(caption, fill);
        global.G_TAPING = 1;
    };
    switch (b) {
        case 29:
            prompt(kb_target,
                   "输入一个或多个目标词条编号，多个编号用,(逗号)隔开，格式例子:[1,20]，不使用直接填写0,任意位置输入'!'"
                   "感叹号,切换条件是否同时满足才停止",
                   SC_INI_STR_R(kDb, "target_exsm_id", ""));
            break;
        case 30:
            prompt(kb_rate, "请输入目标倍率，格式例子[3]，表示神秘词条倍率大于3倍就停止",
                   SC_INI_STR_R(kDb, "target_exsm_rate", "1"));
            break;
        case 31: ms.set_base(starmedal_str); break;
        case 32: ms.switch_rule(); break;
        case 33:
            if (ms.com_type == 0)
                prompt(kb_param, "输入一个或多个词条编号额外概率随机插入，多个编号用,(逗号)隔开，格式例子:[1,15]",
                       SC_INI_STR_R(kDb, "exsm_ag0", ""));
            else
                prompt(kb_param, "输入插入位置与当前顺序编号，格式例子:[3,2]，意思为在第3个词条位置插入已拥有第2个的词条",
                       ms.pc_text);
            break;
        case 34: ms.toggle(length_order()); break;
        default: break;
    }
}

void ui_medal::async_dialog(const eng::AsyncEvent& e) {
    const double rid = e.num("id");
    // Answers to prompts opened elsewhere leave here before G_TAPING is touched. A slot with no
    // open prompt holds -1.
    if (rid != kb_target && rid != kb_rate && rid != kb_param) return;
    // Cleared before the status is read, so a cancelled prompt ends the hold as well.
    global.G_TAPING = 0;
    const bool ok = e.num("status") == 1;
    const std::string text = e.text("result");
    if (rid == kb_target) {
        kb_target = -1;
        if (ok) ms.answer_target(text);
    } else if (rid == kb_rate) {
        kb_rate = -1;
        if (ok) ms.answer_rate(text);
    } else {
        kb_param = -1;
        if (!ok) return;
        if (ms.com_type == 0) {
            ms.answer_prefer(text);
        } else {
            // An empty string means the sequence was accepted; otherwise it is the message to
            // show.
            const std::string err = ms.answer_sequence(text);
            if (!err.empty()) s_call_info(0, err)->depth = depth - 1;
        }
    }
}

// Draws the five setting plates and the go button at the positions and scales held in the btn
// arrays, which hit testing shares, so a plate's number is its button index.
void ui_medal::draw_search(double a, int theme) const {
    const kit::Map m = kit::map_now();
    const auto plate = [&](int b, const std::string& caption, const std::string& value, int value_colour) {
        const auto bb = static_cast<std::size_t>(b);
        const double x = btn_x.num(bb), y = btn_y.num(bb), s = btn_s.num(bb);
        kit::box(m, x - 150 * s, y - 38 * s, x + 150 * s, y + 38 * s, 0x3a3048, 0.95 * a);
        kit::box(m, x - 150 * s, y - 38 * s, x + 150 * s, y + 38 * s, theme, 0.5 * a, true);
        kit::text(m, x, y - 16 * s, caption, 1.15 * s, 0xC8C8C8, a);
        // string_width measures in the current font, so the font is set first.
        eng::draw_set_font(kit::font());
        // At least 1, so an empty value does not divide by zero below. A value 400 wide is drawn
        // at 0.7 to fit 280, while one 140 wide stops at the cap of 1.3.
        const double w = std::max(1.0, eng::string_width(value));
        kit::text(m, x, y + 14 * s, value, std::min(1.3, 280 / w) * s, value_colour, a);
    };
    plate(29, "目标编号", ms.target_text + (ms.target_mode == 0 ? "  任意条件满足停止" : "  所有条件满足停止"), 0xFFFFFF);
    plate(30, "目标倍率", eng::num_to_text(ms.target_rate), ms.rate_colour);
    plate(31, "基础词条", ms.base_com_str.empty() ? "点此以当前词条为基础" : ms.base_com_str,
          ms.base_com_str.empty() ? 0x9a9a9a : 0xFFFFFF);
    plate(32, "组合规则", ms.com_type == 0 ? "<随机>" : "<顺序>", 0xFFE9A0);
    plate(33, "组合参数", ms.com_type == 0 ? ms.prefer_text : ms.pc_text, 0xFFFFFF);
    // The go button, with a ring that fills as the wait runs out.
    const double x = btn_x.num(34), y = btn_y.num(34), s = btn_s.num(34);
    const int fill = ms.running == 1 ? eng::make_colour_rgb(150, 50, 60) : eng::make_colour_rgb(40, 130, 80);
    kit::box(m, x - 150 * s, y - 38 * s, x + 150 * s, y + 38 * s, fill, 0.95 * a);
    kit::text(m, x, y, ms.go_label(), 1.5 * s, 0xFFFFFF, a);
    if (ms.running == 1 && ms.wait_span > 0) {
        // The share of the wait that has passed: 15 left of 60 gives 0.75, and so 27 of the 36
        // ring segments below. The wait_span test above keeps the division valid.
        const double f = std::clamp(1 - ms.wait / ms.wait_span, 0.0, 1.0);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_set_alpha(0.8 * a);
        const double r = 22 * m.d.sxs, cx = m.X(x + 115), cy = m.Y(y);
        for (int k = 0; k < static_cast<int>(36 * f); ++k) {
            // Each segment spans ten degrees, starting from the top of the ring.
            const double t1 = -M_PI / 2 + k * M_PI / 18, t2 = t1 + M_PI / 18;
            eng::draw_line_width(cx + std::cos(t1) * r, cy + std::sin(t1) * r, cx + std::cos(t2) * r, cy + std::sin(t2) * r,
                                 4 * m.d.sxs);
        }
        // Alpha is drawing state that outlives this call, so it is put back for whatever is drawn
        // next.
        eng::draw_set_alpha(1);
    }
}

}  // namespace game
