/*
 * Runs the awakening screen: it loads one outfit's saved level and points, turns them into display
 * texts and handles the buttons that change them. The outfit is set after create(), so the first
 * step does the loading and sets initial, which draw() waits for. Button presses arrive through
 * user_event(), write to the save and then update the shown values, mostly by calling refresh().
 * Available points are shared through a run-value slot that refresh() recomputes. The drifting
 * background stars are switched off while the panel is opaque and must be switched on again on
 * every way out.
 */
#include "growth/ui_awake.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "core/markup.h"
#include "core/message_box.h"
#include "core/panel_kit.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "effects/gain_fx.h"
#include "effects/ui_bg_star.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "growth/awakening.h"
#include "growth/awakening_data.h"
#include "growth/wallet.h"
#include "objects/sys_level.h"

namespace game {

namespace {

// Texts are measured at this scale of the text font: what the layout calls full size.
constexpr double kFull = 2.0;

void sound(const char* name, double pitch) { SC_Sound(sound_of(name), pitch); }

std::string grade_tag(double outfit) { return "[$=cc(" + std::to_string(ak_grade(outfit) + 2) + ")]"; }

// A bonus line wrapped at `width` full-size pixels, its numbers coloured afterwards so the
// tags never count toward the width.
std::string wrapped_line(const std::string& tpl, double value, double points, const std::string& tag) {
    // Each "vv" becomes the same number. With n as "12", the template "+vv#-vv" gives plain
    // "+12#-12" and the byte spans 1-3 and 5-7.
    const std::string n = ak_num(value * points);
    std::string plain;
    std::vector<std::pair<std::size_t, std::size_t>> numbers;   // byte spans of plain
    std::size_t from = 0;
    for (std::size_t at = tpl.find("vv"); ; at = tpl.find("vv", from)) {
        plain += tpl.substr(from, at == std::string::npos ? std::string::npos : at - from);
        if (at == std::string::npos) break;
        numbers.push_back({plain.size(), plain.size() + n.size()});
        plain += n;
        from = at + 2;
    }
    eng::draw_set_font(panel_kit::font());
    const std::string w = s_strbreak(plain, 460 / kFull, "#", 1);
    // The wrap only inserts breaks: walk both texts side by side.
    std::string out;
    std::size_t i = 0, span = 0;
    for (std::size_t j = 0; j < w.size(); ++j) {
        // A byte that differs from plain is an inserted break and is copied without advancing i.
        // The spans are therefore still met at the right byte, however many breaks came before
        // them.
        if (i < plain.size() && w[j] == plain[i]) {
            if (span < numbers.size() && i == numbers[span].first) out += tag;
            out += w[j];
            ++i;
            if (span < numbers.size() && i == numbers[span].second) {
                out += "[$=/]";
                ++span;
            }
        } else {
            out += w[j];
        }
    }
    return out;
}

std::string wrapped(const std::string& text, double width) {
    eng::draw_set_font(panel_kit::font());
    return s_strbreak(text, width / kFull, "#", 1);
}

// Everything up to and including the fifth "#", and the rest.
std::pair<std::string, std::string> split_fifth(const std::string& s) {
    // Scanning bytes is sound for UTF-8, since "#" never occurs inside a multibyte character. With
    // fewer than five breaks the second half is empty, and draw() then shows one steady text.
    std::size_t at = std::string::npos;
    int seen = 0;
    for (std::size_t k = 0; k < s.size(); ++k)
        if (s[k] == '#' && ++seen == 5) {
            at = k;
            break;
        }
    if (at == std::string::npos) return {s, ""};
    return {s.substr(0, at + 1), s.substr(at + 1)};
}

void notice(const std::string& text) { s_call_info(0, text); }

}  // namespace

void ui_awake_open(double outfit, double depth) {
    ui_awake* a = eng::instance_create<ui_awake>(0, 0);
    // create() sets type to 1, so the outfit has to be stored after the instance is made. Whatever
    // depends on it waits for first_step().
    a->type = outfit;
    a->depth = depth;
}

bool ui_awake::in_theatre() const { return eng::exists<sys_level>(); }

void ui_awake::create() {
    ui_basic::create();
    static const double kBtn[8][2] = {{620, 1200}, {100, 960}, {275, 960}, {445, 960},
                                      {620, 960},  {540, 1100}, {180, 1100}, {100, 1200}};
    for (int k = 0; k < 8; ++k) {
        s_ui_btn_set(*this, k, kBtn[k][0], kBtn[k][1], 80);
        btn_s.set(static_cast<std::size_t>(k), 1);
    }
    btn_num = 8;
    block_on<ui_info>();
    ak_save_ini();
    set_v2s(kAwakePointSlot, 0);
    type = 1;
    for (std::size_t k = 0; k < 4; ++k) awake_alv.set(k, 0);
    for (std::size_t k = 0; k < 13; ++k) ak_str.set(k, std::string());
    more_s = 0.8;
    show_more = show_more_time = 0;
    bg_alpha = ani = 0;
    initial = 0;
    de_bgstar = 0;
}

void ui_awake::first_step() {
    // NaN is caught first because clamp would let it through. 0.5 floors to 0 and becomes 1, and
    // 36.7 becomes 35.
    type = std::clamp(std::isnan(type) ? 1.0 : std::floor(type), 1.0, 35.0);
    const std::array<int, 2> look = get_ak_spr(type);
    sprh = look[0];
    sprb = look[1];
    typecc = eng::merge_colour(s_get_color(ak_grade(type) + 1), eng::c_white, 0.3);
    refresh();
    // draw() shows nothing until this is 1, so it has to follow the loading above.
    initial = 1;
}

// Rebuilds every shown value from the save, so a change to points must be saved before this is
// called.
void ui_awake::refresh() {
    awake_lv = ak_saved_cap_raise(type);
    awake_clv = ak_saved_level(type);
    for (int k = 0; k < 4; ++k) awake_alv.set(static_cast<std::size_t>(k), ak_saved_points(type, k));
    const double p0 = awake_alv.num(0), p1 = awake_alv.num(1), p2 = awake_alv.num(2), p3 = awake_alv.num(3);
    lv_cost = get_ak_cost(awake_clv + 1, type);
    // The points left are derived rather than saved: the level less what ak_spent() finds used up.
    set_v2s(kAwakePointSlot, awake_clv - ak_spent(type));
    ak_p = get_v2s(kAwakePointSlot);

    const eng::Value v = ak_text_get(0, type), tpl = ak_text_get(1, type), txt = ak_text_get(2, type);
    auto V = [&](int s) { return v.arr().get(static_cast<std::size_t>(s)); };
    auto T = [&](int s) { return tpl.arr().get(static_cast<std::size_t>(s)).text(); };
    auto X = [&](int s) { return txt.arr().get(static_cast<std::size_t>(s)).text(); };
    const std::string C = grade_tag(type);

    ak_str.set(0, "[" + X(0) + "]");
    ak_str.set(1, "NO." + eng::num_to_text(type));
    ak_str.set(2, ak_grade(type));
    // This entry stays a number, which draw() reads back for the grade letter and its colour.
    ak_str.set(3, wrapped_line(T(ak_head), V(ak_head).num(), p0, C));
    ak_str.set(4, wrapped_line(T(ak_clothes), V(ak_clothes).num(), p1, C));
    // The set bonus grows with the head and clothes points together: 4 and 6 points fill it as 10.
    ak_str.set(5, ak_fill(T(ak_set), V(ak_set), p0 + p1, C, "[$=/]"));
    ak_str.set(6, wrapped(X(1), 630));
    ak_str.set(7, ak_fill(T(ak_effect), V(ak_effect), p2, C));
    ak_str.set(8, wrapped(X(2), 630));
    const auto [skill, rest] = split_fifth(ak_fill(T(ak_skill), V(ak_skill), p2, C));
    ak_str.set(9, skill);
    ak_str_ex = rest;
    ak_str.set(10, ak_fill(T(ak_imprint), V(ak_imprint), p3, C));
    ak_str.set(11, ak_fill(T(ak_condition), V(ak_condition), 1));
    ak_str.set(12, X(3));

    more_s = 0.8;
    eng::draw_set_font(panel_kit::font());
    double widest = 0;
    // Both "#" and a newline end a line here, so each line is measured by itself and the widest
    // one decides the scale.
    for (const std::string& line : eng::string_split(eng::string_replace_all(X(3), "#", "\n"), "\n"))
        widest = std::max(widest, string_width_s(0.8 * kFull, line));
    // Measured at the drawn scale 0.8: 560 / widest draws the widest line 700 wide.
    if (widest > 700) more_s = 560 / widest;
}

void ui_awake::step() {
    if (initial == 0) first_step();
    atime += 1;
    skill_t += 0.01;
    show_more_time += (show_more - show_more_time) * 0.1;
    // Once closing has begun, answers and button presses are no longer handled.
    if (pp == 9) return closing_step();

    bg_alpha = std::min(1.0, bg_alpha + 0.2);
    if (image_alpha >= 0.7) ani += (1 - ani) * 0.1;
    // The stars go off only when the panel is fully opaque, and de_bgstar remembers it so that
    // they are switched off once.
    if (de_bgstar == 0 && image_alpha >= 1) {
        eng::deactivate<ui_bg_star>();
        de_bgstar = 1;
    }
    // The answer is taken before the early return below, so a dim that is still settling cannot
    // hold it up.
    const auto taken = take_answer(*this);
    if (taken && taken->box == kAwakeAskReset && taken->choice == 1) do_reset();
    // The panel waits for the dim to settle before it shows itself.
    if (bg_alpha < 0.6) {
        image_alpha = 0;
        return;
    }
    ui_basic::step();
}

void ui_awake::closing_step() {
    // From a settled ani of 1, the fifth step reaches about 0.33 and drops below 0.4. The panel
    // then fades by 0.1 a step, and the buttons have already begun to slide out.
    ani *= 0.8;
    if (ani < 0.4) image_alpha = std::max(0.0, image_alpha - 0.1);
    // The dim is held to the panel's alpha so that both vanish together.
    bg_alpha = std::min(bg_alpha, image_alpha);
    if (de_bgstar == 1 && image_alpha < 0.8) {
        eng::activate<ui_bg_star>();
        de_bgstar = 2;
    }
    if (image_alpha <= 0) eng::instance_destroy(*this);
}

void ui_awake::destroy() {
    // Covers a screen destroyed before closing_step() brought the stars back. The value 2 means
    // they are already active.
    if (de_bgstar == 1) eng::activate<ui_bg_star>();
    de_bgstar = 2;
}

void ui_awake::user_event(int n) {
    // Event 0 re-reads the save, and event 1 is a press on the button whose index is in i.
    if (n == 0) return refresh();
    if (n != 1) return;
    const int b = static_cast<int>(i);
    // The information panel covers the other buttons.
    if (show_more == 1 && b != 7) return;
    switch (b) {
        case 0:
            pp = 9;
            SC_Sound_n(kSndClick, 1.1);
            return;
        // Buttons 1 to 4 stand for fields 0 to 3.
        case 1: case 2: case 3: case 4: return place_point(b - 1);
        case 5: return buy_level();
        case 6: return ask_reset();
        case 7:
            show_more = show_more == 1 ? 0 : 1;
            SC_Sound_n(kSndClick, show_more == 1 ? 1.3 : 0.9);
            return;
        default: return;
    }
}

void ui_awake::place_point(int field) {
    sound("snd_awake_point", 1);
    if (!in_theatre()) return notice("在剧场里才可以加点哦~");
    const double avail = get_v2s(kAwakePointSlot);
    if (avail <= 0) return notice("觉醒点数不足");
    const double p = ak_saved_points(type, field);
    // From 10 points on, each further point costs 2, so a field at 10 with one point available is
    // refused.
    if (p >= 10 && avail < 2) return notice("觉醒点数不足\n10级之后每次消耗2点");
    // Two digits hold a field; a tampered level can never push one past them.
    if (p >= 99) return notice("觉醒点数不足");
    // Only the field is saved here. refresh() then works out the remaining points from the save,
    // so the slot is not reduced by hand.
    ak_save_points(type, field, p + 1);
    sound("snd_awake_ok", p + 1 >= 10 ? 1.4 : 1);
    refresh();
}

void ui_awake::buy_level() {
    if (!in_theatre()) return notice("在剧场里才可以升级捏~");
    const double R = ak_saved_cap_raise(type), L = ak_saved_level(type);
    // The cap is 30 plus the raise. A raise of 0 stops at level 30 and a raise of 90 at level 120,
    // where the message changes.
    if (L >= R + 30) {
        return notice(R >= 90 ? "该觉醒已经登峰造极!" : "已经到达当前觉醒等级上限\n需要突破觉醒等级\n使用星月去抽取觉醒上限吧");
    }
    const double price = get_ak_cost(L + 1, type);
    if (get_v2s(v2s_star_wallet) < price) return notice("星星不足~");
    ak_save_level(type, L + 1);
    sound("snd_awake_buy", 1);
    set_star(-price);
    ef_create_cost(360, 1100);
    awake_clv = L + 1;
    // A new level brings one point and leaves the four fields alone. The texts therefore stay
    // valid, and updating the counters and the next price is enough.
    set_v2s(kAwakePointSlot, get_v2s(kAwakePointSlot) + 1);
    ak_p = get_v2s(kAwakePointSlot);
    lv_cost = get_ak_cost(awake_clv + 1, type);
}

void ui_awake::ask_reset() {
    if (!in_theatre()) return notice("在剧场里才可以重置嗷！");
    ui_info* box = s_call_info(1, "是想要重置当前加点?\n重置完全无消耗~");
    // The answer comes back to this instance through myid, and step() recognises it by the id set
    // in my_back_id.
    box->myid = id();
    box->my_back_id = kAwakeAskReset;
}

void ui_awake::do_reset() {
    // The fields are cleared in the save first, because refresh() reads them back and recomputes
    // the available points from them.
    for (int k = 0; k < 4; ++k) ak_save_points(type, k, 0);
    set_v2s(kAwakePointSlot, ak_saved_level(type));
    refresh();
}

}  // namespace game
