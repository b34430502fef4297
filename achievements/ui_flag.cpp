/*
 * Builds a paged grid of choices, takes the player's tap and hands the answer to the opener at the
 * end of the fade-out. The list exists only after user event 2, which runs build() and so has to
 * come once type and sp_type are set. build() leaves the whole list in item, fill_page() copies
 * one page of it into the slot arrays, and draw() and tap_slot() work from those arrays rather
 * than from item. Taps arrive as user event 1 with the button index in i. A choice sets pp to 9,
 * after which step() does nothing but fade, write back and destroy.
 */
#include "achievements/ui_flag.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "achievements/profile_flag.h"
#include "achievements/ui_medal_kit.h"
#include "art/gun_count.h"
#include "core/message_box.h"
#include "core/panel_icons.h"
#include "core/panel_kit.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "equipment/goods.h"
#include "growth/evolution.h"
#include "objects/player.h"
#include "objects/system.h"

namespace game {

namespace kit = panel_kit;
namespace icon = panel_icons;

namespace {

constexpr double kFar = -10000;
constexpr double kGridTop = 250, kGridRow = 84, kGridLeft = 104, kGridCol = 128, kButtonsY = 1160;
constexpr int kRed = 0x3030E0;

std::string num(double v) { return eng::num_to_text(v); }
bool badges_set() { return SC_INI_STR_R(kSaveSection, "ac0", "0") != "0"; }

}  // namespace

// Slots run left to right, five to a row: slot 7 is column 2 of row 1, so it stands at x = 104 + 2
// * 128 = 360 and y = 250 + 84 = 334.
double ui_flag::slot_x(int k) { return kGridLeft + kGridCol * (k % 5); }
double ui_flag::slot_y(int k) { return kGridTop + kGridRow * (k / 5); }

void ui_flag::create() {
    ui_basic::create();
    // Above the run's particle layers and every screen it opens over, under the message boxes.
    depth = -9500;
    for (int k = 0; k < kSlots; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        s_ui_btn_set(*this, k, slot_x(k), slot_y(k), 0);
        rect_w.set(kk, 120);
        rect_h.set(kk, 76);
        slot_s.set(kk, 0);
    }
    // The controls start parked far off screen, and build() moves in the ones its type needs.
    // draw() takes a negative x to mean parked and leaves the button out.
    for (int k = kClose; k <= kConfirm; ++k) s_ui_btn_set(*this, k, kFar, kFar, 46);
    btn_num = kConfirm + 1;
    for (std::size_t k = 0; k < static_cast<std::size_t>(btn_num); ++k) btn_s.set(k, 1);
    block_on<ui_info>();
}

void ui_flag::build() {
    item = eng::GArray{};
    // Shifts the list by one page for type 0; fill_page() subtracts it again when it turns a page
    // number into a list index.
    frames_page = type == 0 ? 1 : 0;
    const int t = static_cast<int>(type);
    if (t >= 0 && t <= 3) {
        // 1.-2.
        static constexpr double kGate[4] = {8, 5, 2, 3};
        const int last = t == 3 ? 211 : 150;
        if (badges_set())
            for (int b = 1; b <= last; ++b)
                if (get_ac(b) > kGate[t] - 1) item.push(t == 3 ? eng::Value(text_get("detail_tag_text", b)) : eng::Value(b));
    } else if (t == 6) {
        // 3.
        bool marked[101] = {};
        if (badges_set())
            for (int b = 1; b <= 80; ++b) {
                const double tr = ac2item(b);
                if (get_ac(b) >= 5 && tr >= 1 && tr <= 100) marked[static_cast<int>(tr)] = true;
            }
        for (int tr = 1; tr <= 100; ++tr)
            if (marked[tr]) item.push(tr);
    } else if (t == 4) {
        // 4.
        const player* p = eng::first<player>();
        // With sp_type 1 and no player in the world no gun passes, and the list stays empty.
        for (int g = 1; g <= kGunCount; ++g)
            if (sp_type != 1 || (p && p->gunre.num(static_cast<std::size_t>(g)) == 1)) item.push(g);
    } else if (t == 5) {
        for (int o = 1; o <= 35; ++o) item.push(o);
    }
    item_num = static_cast<double>(item.size());
    // 5.
    page_max = std::ceil(item_num / kSlots) - 1;
    if (frames_page == 1) page_max = item_num > 0 ? page_max + 1 : 0;
    page = 0;
    // The controls of the type.
    const auto put = [&](int b, double x) { s_ui_btn_set(*this, b, x, kButtonsY, 46); };
    if (t == 1 || t == 2) {
        put(kPrev, 100), put(kClose, 280), put(kClear, 440), put(kNext, 620);
    } else if (t == 3) {
        put(kPrev, 80), put(kClose, 220), put(kClear, 360), put(kConfirm, 500), put(kNext, 640);
    } else {
        put(kPrev, 120), put(kClose, 360), put(kNext, 600);
    }
    fill_page();
}

// Copies the current page into the slot arrays. Slots past the end of the list get -1, which
// draw() skips and tap_slot() refuses, and the scales go back to 0 so that the new page pops in.
void ui_flag::fill_page() {
    const system* run = eng::first<system>();
    for (int k = 0; k < kSlots; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        eng::Value it = -1;
        std::string caption, name;
        if (frames_page == 1 && page == 0) {
            it = k;
            caption = num(k);
        } else {
            // On page 2 of type 0 the first item is (2 - 1) * 50 = 50, because page 0 is taken by
            // the free frames and is not part of item.
            const double first = (page - frames_page) * kSlots;
            const std::size_t at = static_cast<std::size_t>(first) + kk;
            if (at < item.size()) {
                it = item.get(at);
                const double id = it.num();
                // Badge frames are captioned from 101 up, badge 7 as 107, which keeps them apart
                // from the free frames 0 to 49.
                if (type == 0) caption = num(id + 100);
                else if (type == 3) caption = it.text();
                else caption = num(id);
                if (type == 4) name = get_gunevo(id) > 0 ? text_get("evo_name", id) : s_get_str(10, id);
                if (type == 5) name = s_get_str(9, id);
                if (type == 6) name = s_get_str(13, id);
                if (!name.empty()) name = num(id) + ":[" + name + "]";
                if (type == 5 && sp_type == 5 && run && run->ak_ok.num(static_cast<std::size_t>(id)) > 0)
                    caption = "*" + caption;
            }
        }
        slot_item.set(kk, it);
        slot_caption.set(kk, caption);
        slot_name.set(kk, name);
        slot_s.set(kk, 0);
    }
}

// Only records the answer and starts the fade. The opener hears of it in step(), once the picker
// is invisible.
void ui_flag::choose(const eng::Value& v) {
    answer = v;
    chosen = 1;
    pp = 9;
    SC_Sound_n(kSndClick, 1.1);
}

void ui_flag::tap_slot(int k) {
    const auto kk = static_cast<std::size_t>(k);
    const eng::Value& it = slot_item.get(kk);
    if (type == 3) {
        const std::string word = it.text();
        if (it.is_number() || word.empty()) return;
        // Length counts characters, not bytes. With 12 already composed a word of 3 still fits,
        // while one of 4 leaves the text alone and starts the warning flash.
        if (static_cast<double>(eng::utf8_length(text) + eng::utf8_length(word)) <= kSignMax) {
            text += word;
            SC_Sound_n(kSndClick, 1.3);
        } else {
            flash = 30;
        }
        return;
    }
    const double id = it.num();
    // The first test refuses the -1 of an empty slot. Id 0 is a real choice only on the free-frame
    // page; elsewhere 0 is the answer the clear button gives.
    if (!(id >= 0) || (id == 0 && !(frames_page == 1 && page == 0))) return;
    // The answer for a frame carries its kind: free frame 3 becomes 103, the frame of badge 7
    // becomes 207.
    if (type == 0) choose(frames_page == 1 && page == 0 ? 100 + id : 200 + id);
    else choose(id);
}

void ui_flag::step() {
    if (pp == 9) {
        image_alpha -= 0.06;
        if (image_alpha <= 0) {
            if (chosen == 1 && myid >= 100001)
                if (eng::Instance* owner = eng::find(myid)) {
                    owner->set_field("call_id", my_back_id);
                    owner->set_field("call_c_id", answer);
                    // An opener whose answer field holds only numbers reads a text answer here.
                    if (answer.is_string()) owner->set_field("call_c_text", answer);
                }
            eng::instance_destroy(*this);
        }
        return;
    }
    if (flash > 0) flash -= 1;
    // Slots wait for the panel to be fully opaque, then grow by 0.1 a step to full size.
    if (image_alpha >= 1)
        for (std::size_t k = 0; k < kSlots; ++k) slot_s.set(k, std::min(1.0, slot_s.num(k) + 0.1));
    fit_rect_buttons(*this, rect_w, rect_h);
    ui_basic::step();
    // The base step can end this instance, so nothing of it is touched afterwards unless it is
    // still alive.
    if (!alive()) return;
    // A slot counts as held only while its button scale is above 1; draw() then enlarges its
    // picture and shows its name.
    held = btnid >= 0 && btnid < kSlots && btn_s.num(static_cast<std::size_t>(btnid)) > 1 ? btnid : -1;
}

// Event 2 builds the list, event 3 refills the page from the list as it stands, and event 1
// handles the button in i.
void ui_flag::user_event(int n) {
    if (n == 2) {
        build();
        return;
    }
    if (n == 3) {
        fill_page();
        return;
    }
    if (n != 1) return;
    const int b = static_cast<int>(i);
    if (b >= 0 && b < kSlots) {
        tap_slot(b);
    } else if (b == kClose) {
        pp = 9;
        SC_Sound_n(kSndClick, 1.1);
    } else if (b == kClear) {
        // In the signature grid this empties the draft and the picker stays open; for the other
        // types it answers 0 and closes.
        if (type == 3) text.clear();
        else choose(0);
    } else if (b == kConfirm) {
        choose(text);
    } else if ((b == kPrev || b == kNext) && page_max >= 1) {
        // Paging wraps round at both ends: back from page 0 goes to page_max, forward from
        // page_max to 0.
        page = b == kPrev ? (page <= 0 ? page_max : page - 1) : (page >= page_max ? 0 : page + 1);
        fill_page();
        SC_Sound_n(kSndClick, 1.1);
    }
}

void ui_flag::draw() {
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    if (!(a > 0)) return;
    const kit::Map m = kit::map_now();
    const int theme = static_cast<int>(main_ccr);
    eng::draw_set_colour(0);
    eng::draw_set_alpha(0.6 * a);
    eng::draw_rectangle(m.X(-400), m.Y(-400), m.X(1120), m.Y(1700), false);
    kit::box(m, 24, 30, 696, 1240, 0x1a1420, 0.97 * a);
    kit::box(m, 24, 30, 696, 1240, theme, 0.9 * a, true);

    // Title, and what the type adds under it.
    const int t = static_cast<int>(type);
    static const char* kTitles[7] = {"选择你喜欢的样式", "选择你喜欢的样式", "选择你喜欢的样式", "签名预览",
                                      "选择武器", "选择套装", "选择宝物"};
    kit::text(m, 360, 85, kTitles[std::clamp(t, 0, 6)], 2.0, 0xFFFFFF, a);
    if (t == 4 && sp_type == 1) kit::text(m, 360, 130, "(本局已购买的武器)", 1.2, 0xCCCCCC, a);
    if (t == 3) {
        // Red shows in five of every ten steps, so the 30-step flash blinks three times.
        const bool red = flash > 0 && static_cast<int>(flash) % 10 < 5;
        if (text.empty()) kit::text(m, 360, 140, "点击任意标签开始组合签名", 1.4, 0x808080, 0.7 * a);
        else kit::text(m, 360, 140, text, 1.5, red ? kRed : 0xFFE9A0, a);
        kit::text(m, 360, 185, flash > 0 ? "字数最多15个" : "(" + num(static_cast<double>(eng::utf8_length(text))) + "/15)",
                  1.15, flash > 0 ? kRed : 0xCCCCCC, a);
    }
    if (held >= 0) {
        const std::string name = slot_name.get(static_cast<std::size_t>(held)).text();
        if (!name.empty()) kit::text(m, 360, 175, name, 1.5, 0xFFE9A0, a);
    }

    // The slots.
    const bool empty = item_num == 0 && frames_page == 0;
    if (empty) kit::text(m, 360, 640, "暂无可选择的内容", 1.6, 0x9a9a9a, a);
    for (int k = 0; k < kSlots && !empty; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        const eng::Value& it = slot_item.get(kk);
        if (it.is_number() && it.num() < 0) continue;
        // Pop-in and press scale are multiplied, so a slot can react to a finger while it is still
        // growing.
        const double s = slot_s.num(kk) * btn_s.num(kk);
        if (!(s > 0)) continue;
        const double x = btn_x.num(kk), y = btn_y.num(kk);
        const double id = it.num();
        kit::box(m, x - 58 * s, y - 38 * s, x + 58 * s, y + 38 * s, 0x2c2636, 0.9 * a);
        const std::string caption = slot_caption.get(kk).text();
        if (t == 3) {
            if (caption.empty()) continue;
            const double w = eng::string_width(caption);
            // Long words shrink to 104 wide: a caption measuring 208 is drawn at 0.5, while short
            // ones stop at 1.3.
            kit::text(m, x, y, caption, std::min(1.3, 104 / std::max(1.0, w)) * s, 0xFFFFFF, a);
            continue;
        }
        const double py = y - 12 * s;
        if (t <= 2) {
            // The layer itself, as the profile flag will wear it.
            const bool base = frames_page == 1 && page == 0;
            // The flag drawing is reused with the other layers' alpha at 0, so that a slot shows
            // just the layer being chosen.
            FlagLook only;
            only.frame_a = t == 0 ? 1 : 0;
            only.icon_a = t == 1 ? 1 : 0;
            only.top_a = t == 2 ? 1 : 0;
            only.top_raise = 0;
            // The frame number sits above six lower digits: the frame of badge 7 gives 207999999.
            // Icons and decorations are put into the default flag instead.
            const double flag = t == 0 ? (base ? 100 + id : 200 + id) * 1000000 + 999999
                                       : set_pinfo(t, kDefaultFlag, id);
            // Icons and decorations are small beside a frame: they are shown larger.
            const double fk = (t == 0 ? 0.5 : t == 1 ? 1.1 : 0.9) * (held == k ? 1.25 : 1) * s;
            draw_profile_flag(m.X(x), m.Y(py), fk * m.d.sxs, fk * m.d.sys, flag, a, only);
        } else {
            const double spr = t == 4 ? s_getpic(3, id) : t == 5 ? s_getpic(4, 100 + id) : s_getpic(8, id);
            const int sp = static_cast<int>(spr);
            if (sp > 0 && eng::sprite_exists(sp)) {
                // Guns are painted pointing up: turned, they lie across the slot.
                const bool gun = t == 4;
                // Width and height are swapped for guns because they are drawn turned by 90
                // degrees. A sprite 40 wide and 120 high counts as 120 by 40 and is scaled by 96 /
                // 120 = 0.8.
                const double w = gun ? eng::sprite_get_height(sp) : eng::sprite_get_width(sp);
                const double h = gun ? eng::sprite_get_width(sp) : eng::sprite_get_height(sp);
                const double fit = std::min(96 / std::max(1.0, w), 48 / std::max(1.0, h)) * (held == k ? 1.3 : 1);
                eng::draw_sprite_ext(sp, 0, m.X(x), m.Y(py), fit * s * m.d.sxs, fit * s * m.d.sys, gun ? -90 : 0,
                                     eng::c_white, a);
            }
        }
        kit::text(m, x, y + 26 * s, caption, 0.95 * s, 0xDDDDDD, a);
    }
    if (item_num > 0) {
        const double pages = page_max + 1;
        kit::text(m, 360, 1090, "(" + num(page + 1) + "/" + num(pages) + ")", 1.2, 0xCCCCCC, a);
    }

    // The controls.
    const auto control = [&](int b, const std::string& caption, int fill) {
        const auto bb = static_cast<std::size_t>(b);
        const double x = btn_x.num(bb);
        if (x < 0) return;
        const double y = btn_y.num(bb), s = btn_s.num(bb);
        kit::box(m, x - 64 * s, y - 32 * s, x + 64 * s, y + 32 * s, fill, 0.95 * a);
        kit::text(m, x, y, caption, 1.35 * s, 0xFFFFFF, a);
    };
    control(kClose, "关闭", 0x585050);
    control(kClear, "清除", eng::make_colour_rgb(150, 50, 60));
    control(kConfirm, "确定", eng::make_colour_rgb(40, 130, 80));
    if (page_max >= 1) {
        for (int b : {kPrev, kNext}) {
            const auto bb = static_cast<std::size_t>(b);
            if (btn_x.num(bb) < 0) continue;
            icon::disc(m, btn_x.num(bb), btn_y.num(bb), 34 * btn_s.num(bb), 0x2a2430, 0.95, theme, a);
            icon::glyph(m, b == kPrev ? icon::Glyph::arrow_left : icon::Glyph::arrow_right, btn_x.num(bb), btn_y.num(bb),
                        0.6 * btn_s.num(bb), 0xFFFFFF, a);
        }
    }
}

}  // namespace game
