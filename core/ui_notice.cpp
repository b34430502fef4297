/*
 * Shows a notice panel that fades in, waits for its close button or the back key, then fades out
 * and destroys itself. s_call_notice creates the board and only afterwards fills in type and text,
 * so create sets alarm 3 and the text is prepared when that alarm fires. step drives two fades,
 * image_alpha for the panel and then image_alpha2 for its content, and draw reads both. Setting pp
 * to 9 starts the closing, which runs the fades in reverse order.
 */
#include "core/ui_notice.h"

#include <algorithm>
#include <cmath>

#include "core/design_space.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/message_box.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "core/ui_button.h"
#include "core/utility.h"
#include "effects/theme.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/sys_level.h"
#include "core/panel_icons.h"
#include "core/panel_kit.h"

#ifndef STAIRDUEL_WIKI_URL
#define STAIRDUEL_WIKI_URL ""
#endif

namespace game {

namespace kit = panel_kit;

namespace {

// The notes area: 620 x 664 design pixels, wrapped at 540 with lines 26 x 1.1 apart.
constexpr double kNotesH = 664, kNotesWrap = 540, kNotesLine = 26 * 1.1;
constexpr double kCloseR = 80;

int boxes_open() { return eng::count<ui_info>(); }

}  // namespace

std::string get_game_log_text() {
    static constexpr const char* kNotes[] = {
        "新增地图[星海回廊],领主会在第三次换装后召唤流星",
        "新增枪械进化路线两条,进化后的子弹带有追踪尾迹",
        "剧场新增音乐播放器,解锁的曲目可以随时收听",
        "设置新增按键调整,移动键和特技键可以自由摆放",
        "联赛结算时可以选择自动上传分数",
        "调整:霰弹类枪械的散布角度缩小,近距离伤害提高",
        "调整:挑战模式第50层之后的敌人血量成长放缓",
        "调整:星座英雄的能量获取速度略微提高",
        "修复:暂停时切换操作模式后换枪键位置不更新的问题",
        "修复:部分情况下续关后金币数量显示错误的问题",
        "修复:领主战中画面比例改变后镜头偏移的问题",
        "修复:长名字在排行榜中超出边框的问题",
    };
    std::string out = "\r\n";
    int n = 1;
    for (const char* note : kNotes) out += std::to_string(n++) + "\t" + note + "\r\n";
    return out;
}

ui_notice* s_call_notice(double kind, const std::string& text) {
    ui_notice* board = eng::instance_create<ui_notice>(360, 640);
    board->type = kind;
    board->text = text;
    board->level = boxes_open();
    board->depth = -5000 - board->level;
    // Each box already open moves the board 3 pixels down: level 0 gives y = 637, level 2 gives
    // 643, and 800 is the limit. The button is placed again below because create put it at the old
    // y.
    board->y = std::min(board->y + 3 * board->level - 3, 800.0);
    board->btn_y.set(0, board->y + 430);
    return board;
}

void ui_notice::create() {
    view_v_set(*this);
    text2 = "";
    ver_str = "本地版本:6.0.3  ver.6003";
    pp = 0;
    image_alpha = 0;
    image_alpha2 = 0;
    atime = allfix_y = 0;
    btn_x.set(0, x);
    btn_y.set(0, y + 430);
    btn_s.set(0, 0);
    btnid = -1;
    if (const sys_ALL* app = eng::first<sys_ALL>()) t_font = app->t_font;
    main_cc_ini(*this);
    snd_play(3, SndGroup::ui);
    if (sys_level* theatre = eng::first<sys_level>()) theatre->show_ability = 0;
    alarms[3] = 2;
}

void ui_notice::alarm(int n) {
    if (n != 3) return;
    if (type == 1) {
        text2 = text;
        return;
    }
    // Without a wiki the paragraph that points at it would show a bare line: it is left out.
    const std::string wiki = STAIRDUEL_WIKI_URL;
    text = global.IOS_CHECK == 1 ? "欢迎来到星星剧场"
           : wiki.empty()        ? get_game_log_text()
                                 : "详细更新公告请查看WIKI\n" + wiki + "\n(游戏内点百科>帮助可以直接跳转到WIKI哦)" +
                                get_game_log_text();
    break_notes();
}

void ui_notice::break_notes() {
    // Tabs and carriage returns have no glyph of their own: a tab reads as a gap.
    std::string shown;
    // Going byte by byte works for UTF-8 text, since the bytes of a multi-byte character never
    // equal a tab or a carriage return.
    for (char c : text) {
        if (c == '\r') continue;
        shown += c == '\t' ? std::string("  ") : std::string(1, c);
    }
    eng::draw_set_font(notes_font());
    const std::string broken = s_strbreak(shown, kNotesWrap);
    // Only the lines that fit the notes area are kept: the rest is cut off.
    lines = eng::GArray{};
    std::size_t at = 0;
    // A line is kept only if its full height fits: 664 / 28.6 is about 23.2, so at most 23 lines.
    // at may equal the size, which happens when the text ends in a line break and yields one last
    // empty line.
    for (double top = 0; top + kNotesLine <= kNotesH && at <= broken.size(); top += kNotesLine) {
        const std::size_t end = broken.find('\n', at);
        lines.push(broken.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
}

// Used both to break the lines and to draw them, so the widths agree. t_font stays -1 without a
// controller, and a font that does not exist falls back to the kit's.
int ui_notice::notes_font() const {
    return eng::font_exists(static_cast<int>(t_font)) ? static_cast<int>(t_font) : kit::font();
}

void ui_notice::step() {
    view_v_set(*this);
    // Closing returns before the input code, so a further tap cannot interrupt it. The content
    // fades first, and the panel starts only once image_alpha2 has reached 0.
    if (pp == 9) {
        if (image_alpha2 > 0) {
            image_alpha2 = std::max(0.0, image_alpha2 - 0.1);
        } else {
            image_alpha -= 0.1;
            if (!eng::rgt(image_alpha, 0)) eng::instance_destroy(*this);
        }
        return;
    }
    if (image_alpha < 1) {
        image_alpha = std::min(1.0, image_alpha + 0.05);
    } else {
        image_alpha2 = std::min(1.0, image_alpha2 + 0.1);
        // The button grows to its rest scale 0.7 as the content appears; the pressed scale 0.8 is
        // above that and is left alone.
        if (btn_s.num(0) < 0.7) btn_s.set(0, std::min(0.7, btn_s.num(0) + 0.1));
    }
    // Boxes open when the board was created are already counted in level, so only further ones
    // hold its input, the back key included. The fades above go on meanwhile.
    if (level < boxes_open() || !eng::rge(image_alpha, 1)) return;
    const kit::Point p = kit::pointer();
    const bool on_close = std::hypot(p.x - btn_x.num(0), p.y - btn_y.num(0)) < kCloseR;
    if (eng::touch_pressed(0)) {
        // A tap counts only when it both starts and ends on the button; a press elsewhere stores
        // -1, so sliding onto the button and letting go does nothing.
        btnid = on_close ? 0 : -1;
        if (on_close) btn_s.set(0, 0.8);
    }
    if (eng::touch_released(0)) {
        if (btnid == 0 && on_close) {
            pp = 9;
            SC_Sound_n(kSndClick, 1.1);
        }
        btnid = -1;
        btn_s.set(0, 0.7);
    }
    if (eng::key_pressed(eng::keys::back)) pp = 9;
}

void ui_notice::draw() {
    const double a = image_alpha;
    if (!(a > 0)) return;
    draw_black_bg(*this, 0.5);
    const kit::Map m = kit::map_now();
    const int theme = static_cast<int>(main_ccr);
    const double cy = 640 + allfix_y;

    // The panel opens from its centre: full height with the fade, nearly full width.
    const double hw = 330 * 0.95 * a, hh = 600 * a;
    kit::box(m, 360 - hw, cy - hh, 360 + hw, cy + hh, eng::merge_colour(0x18121a, theme, 0.12), 0.93 * a);
    kit::box(m, 360 - hw, cy - hh, 360 + hw, cy + hh, theme, 0.8 * a, true);
    kit::box(m, 360 - hw + 8, cy - hh + 8, 360 + hw - 8, cy + hh - 8, theme, 0.4 * a, true);

    const double ca = a * image_alpha2;
    if (type == 1) {
        kit::text(m, 360, 640, text2, 1.7, 0xFFFFFF, ca, kit::Align::centre, 50 / 1.7, 600 / 1.7);
    } else {
        // The heading slides from y 138 to 218 while image_alpha2 goes from 0 to 1.
        kit::text(m, 360, 120 + 80 * image_alpha2 + 18, s_get_str(8, 15), 2.4, 0xFFFFFF, ca);
        kit::text(m, 360, 120 + 80 * image_alpha2 + 53 + 10, ver_str, 1.1, 0xFFFFFF, ca);
        if (type == 0) {
            // The notes, left and top aligned in their 620 x 664 area, stroked three times.
            eng::draw_set_font(notes_font());
            eng::draw_set_halign(eng::HAlign::left);
            eng::draw_set_valign(eng::VAlign::top);
            eng::draw_set_colour(0xFFFFFF);
            eng::draw_set_alpha(ca);
            for (std::size_t k = 0; k < lines.size(); ++k) {
                const double ly = y - 350 + kNotesLine * static_cast<double>(k);
                for (int pass = 0; pass < 3; ++pass)
                    eng::draw_text_transformed(m.X(x - 300), m.Y(ly), lines.get(k).text(), 1.1 * m.d.sxs, 1.1 * m.d.sys, 0);
            }
            eng::draw_set_alpha(1);
        }
    }
    // Drawn 50 pixels low at first, the button rises to btn_y, the spot the hit test in step uses.
    panel_icons::close(m, btn_x.num(0), btn_y.num(0) + 50 - 50 * image_alpha2, btn_s.num(0) * 1.4, theme, a);
}

}  // namespace game
