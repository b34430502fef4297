/*
 * Shows a four-page handbook over the game and lets the player turn its pages or close it. Step
 * fades the page in, then grows the buttons and reads the pointer; a release on the pressed button
 * stores its index in i and runs user_event(1), which the back key uses as well. A press also
 * starts a timer in step that draw runs down, and this timer sets how strongly the dark veil,
 * hints and buttons show. Closing only sets pp to 9, after which step fades everything out and
 * destroys the object.
 */
#include "guide/obj_ui_guide.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/art.h"
#include "core/message_box.h"
#include "core/sound.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/ui_button.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "core/panel_kit.h"

namespace game {

namespace kit = panel_kit;

namespace {

constexpr double kRadius = 80;
// These index the button arrays, the cases in user_event and the caption, frame and turn tables in
// draw, so all of them must keep the same order.
constexpr int kClose = 0, kPrev = 1, kNext = 2;

}  // namespace

const HandbookPage& handbook_page(int page) {
    static const std::array<HandbookPage, kHandbookPages> pages{{
        {"欢迎来到星之剧场", "元素宝珠被偷走了!\n在楼梯上与敌人对决\n夺回全部4颗宝珠\n\n剧场里做什么都需要星星\n战斗和任务都能获得星星"},
        {"战斗", "左右移动躲开子弹\n点击跳跃可以侧跳\n\n子弹进入红色瞄准线时跳跃\n就会进入子弹时间\n\n打中头部伤害更高"},
        {"属性克制", "圆形(石头) 克制 三角(剪刀)\n三角(剪刀) 克制 方形(布)\n方形(布) 克制 圆形(石头)\n\n点击下方按钮切换武器\n用克制敌人的属性攻击"},
        {"成长", "楼层之间会出现各种事件\n商店里可以买到武器和服装\n\n集齐套装可以获得宝物\n\n在剧场里抽取武器和服装\n让下一局更加强大"},
    }};
    // An out-of-range page gives the nearest one: -1 reads the first, 9 the last.
    return pages[static_cast<std::size_t>(std::clamp(page, 0, kHandbookPages - 1))];
}

void obj_ui_guide::create() {
    depth = -5000;
    image_alpha = 0;
    image_index = 0;
    image_speed = 0;
    s_ui_btn_set(*this, kClose, 650, 100, kRadius);
    s_ui_btn_set(*this, kPrev, 100, 800, kRadius);
    s_ui_btn_set(*this, kNext, 620, 800, kRadius);
    for (std::size_t k = 0; k < 3; ++k) btn_s.set(k, 0);
}

void obj_ui_guide::step() {
    // Returning here keeps a closing book from taking input; from full opacity the fade lasts
    // about 20 steps.
    if (pp == 9) {
        image_alpha -= 0.05;
        if (eng::rle(image_alpha, 0)) eng::instance_destroy(*this);
        return;
    }
    if (image_alpha < 1) {
        image_alpha = std::min(1.0, image_alpha + 0.05);
        if (eng::rge(image_alpha, 1)) image_alpha = 1;
    } else if (btn_s.num(0) < 0.7 && eng::rlt(btn_s.num(0), 0.7)) {
        // Button 0 stands for all three: they grow together from 0 to 0.7 in seven steps, once the
        // page is opaque.
        for (std::size_t k = 0; k < 3; ++k) btn_s.set(k, btn_s.num(k) + 0.1);
    }
    // The fades above still run while ui_info exists; only the veil timer and the pointer wait.
    if (eng::exists<ui_info>()) return;
    if (dtime2 > 0) {
        dtime2 = SC_VS_TO(dtime2, 110);
        // This overwrites what draw subtracts, so the countdown begins only after dtime2 reaches
        // 110 and is zeroed. Dtime then stands near 1.1, which holds full strength for about ten
        // draws before fading over a hundred more.
        dtime = dtime2 / 100;
        if (eng::rge(dtime2, 110)) dtime2 = 0;
    }
    if (image_alpha < 1) return;
    const kit::Point p = kit::pointer();
    const int n = static_cast<int>(btn_num);
    auto hit = [&](int k) {
        const auto kk = static_cast<std::size_t>(k);
        return std::hypot(p.x - btn_x.num(kk), p.y - btn_y.num(kk)) < btn_area.num(kk);
    };
    if (pointer_pressed()) {
        if (dtime2 == 0) dtime2 = 0.1;
        btnid = -1;
        for (int k = 0; k < n; ++k) {
            if (!hit(k)) continue;
            btnid = k;
            btn_s.set(static_cast<std::size_t>(k), 0.8);
        }
    }
    if (pointer_released()) {
        const int b = static_cast<int>(btnid);
        // The release must land on the button that took the press, so sliding off it cancels.
        if (b >= 0 && b < n && hit(b)) {
            i = b;
            user_event(1);
        }
        btnid = -1;
        for (int k = 0; k < n; ++k) btn_s.set(static_cast<std::size_t>(k), 0.7);
    }
}

void obj_ui_guide::user_event(int n) {
    if (n != 1) return;
    switch (static_cast<int>(i)) {
        case kClose:
            pp = 9;
            SC_Sound_n(kSndClick, 1.1);
            break;
        // The book stays on its first and last page rather than wrapping around.
        case kPrev:
            image_index = std::max(0.0, image_index - 1);
            SC_Sound_n(kSndClick, 1.5);
            break;
        case kNext:
            image_index = std::min(kHandbookPages - 1.0, image_index + 1);
            SC_Sound_n(kSndClick, 1.5);
            break;
        default: break;
    }
}

void obj_ui_guide::key_press(int key) {
    // Ignoring the key once pp is 9 keeps the click from sounding again. The fade-in is not
    // checked, so back can close a half-opened book.
    if (key != eng::keys::back || pp == 9 || eng::exists<ui_info>()) return;
    i = kClose;
    user_event(1);
}

void obj_ui_guide::draw() {
    const kit::Map m = kit::map_now();
    const double a = image_alpha;
    atime += 0.1;
    const int page = std::clamp(eng::to_int(image_index), 0, kHandbookPages - 1);
    // The page: its picture at full design size, then its words.
    const int pic = sprite_of("spr_ui_guide");
    if (pic >= 0) eng::draw_sprite_ext(pic, page, m.X(0), m.Y(0), 2 * m.d.sxs, 2 * m.d.sys, 0, 0xFFFFFF, a);
    const HandbookPage& hp = handbook_page(page);
    kit::text(m, 360, 192, hp.heading, 2, 0x5a3010, a);
    kit::text(m, 360, 810, hp.body, 1.6, 0x3a2a20, a, kit::Align::centre, 30, 440);
    if (dtime > 0) dtime -= 0.01;
    const double v = std::clamp(dtime, 0.0, 1.0);
    if (v > 0) {
        eng::draw_set_colour(0);
        eng::draw_set_alpha(a * 0.6 * v);
        eng::draw_rectangle(m.X(0), m.Y(0), m.X(720), m.Y(global.GHV), false);
        eng::draw_set_alpha(1);
        eng::draw_set_colour(0xFFFFFF);
    }
    // Bobs the hints by 3 units and lifts them up to 80 while the page is faint.
    const double d = 3 * std::sin(atime) - (1 - a) * 80;
    const double ca = a * v;
    // Twice in white, the first copy two pixels down and right: a thick stroke over the veil.
    auto doubled = [&](double x, double y, const char* s, double scale) {
        kit::text(m, x + 2, y + 2, s, scale, 0xFFFFFF, ca, kit::Align::centre, 30, 1300);
        kit::text(m, x, y, s, scale, 0xFFFFFF, ca, kit::Align::centre, 30, 1300);
    };
    // As v goes from 0 to 1 this line rises from 1350 to 1200, while the title below drops from
    // -100 to 50.
    doubled(360, 1350 + d - 150 * v, "点击任意位置唤醒按钮", 1);
    doubled(360, -100 + d + 150 * v, "新人手册", 1.5);
    const int btn = sprite_of("spr_ui_guide_btn");
    static constexpr const char* kCaptions[] = {"", "上一页", "下一页"};
    // Previous and next share frame 1, turned opposite ways.
    static constexpr double kFrame[] = {0, 1, 1}, kTurn[] = {0, 270, 90};
    for (std::size_t k = 0; k < 3; ++k) {
        const double s = btn_s.num(k);
        const double bx = btn_x.num(k), by = btn_y.num(k);
        if (btn >= 0)
            eng::draw_sprite_ext(btn, kFrame[k], m.X(bx), m.Y(by), s * m.d.sxs, s * m.d.sys, kTurn[k], 0xFFFFFF, ca);
        if (kCaptions[k][0]) kit::text(m, bx, by + 60, kCaptions[k], s * 1.6, 0xFFFFFF, ca, kit::Align::centre, 30, 300);
    }
}

}  // namespace game
