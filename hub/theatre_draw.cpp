// The theatre's drawing: the whole tall column in room coordinates, of which the view shows
// one page. The curtain's motion, the training meter's level-up and the trays' slide run
// here because they follow the frames drawn.
#include <cmath>
#include <string>

#include "companions/heroes.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/ui_button.h"
#include "effects/fonts.h"
#include "engine/gfx/draw.h"
#include "engine/util/clock.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "hub/hub_font.h"
#include "hub/quest_centre.h"
#include "hub/star_arena.h"
#include "hub/sys_level.h"
#include "hub/theatre_draw.h"
#include "hub/theatre_heroes.h"
#include "online/offers.h"

namespace game {

namespace {

constexpr int kGrey = eng::make_colour_rgb(128, 128, 128);
constexpr int kDarkGrey = eng::make_colour_rgb(64, 64, 64);
constexpr int kDrape = eng::make_colour_rgb(150, 20, 40);
constexpr int kDrapeDark = eng::make_colour_rgb(90, 10, 25);

// Captions in the text font; the scales below are relative to the theatre's caption size.
constexpr double kCaption = 1.8;

void text_at(double x, double y, const std::string& s, double scale, int colour, double alpha = 1) {
    eng::draw_set_alpha(alpha);
    eng::draw_set_colour(colour);
    eng::draw_text_transformed(x, y, s, scale * kCaption, scale * kCaption, 0);
    eng::draw_set_alpha(1);
}

void centred() {
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
}

void reset_draw() {
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
}

// A grey box behind a round button of the table, at its drawn scale.
void button_box(const sys_level& s, int k, int colour, double alpha = 1, double size = 1) {
    const auto kk = static_cast<std::size_t>(k);
    const double r = std::fabs(s.btn_area.num(kk)) * 0.75 * s.btn_s.num(kk) / 0.7 * size;
    eng::draw_set_alpha(alpha);
    eng::draw_set_colour(colour);
    eng::draw_circle(s.btn_x.num(kk), s.btn_y.num(kk), r, false);
    eng::draw_set_alpha(1);
}

void caption(const sys_level& s, int k, const std::string& t, double dy, double scale = 0.5, double alpha = 1) {
    const auto kk = static_cast<std::size_t>(k);
    text_at(s.btn_x.num(kk), s.btn_y.num(kk) + dy, t, scale, eng::c_white, alpha);
}

int tint(const sys_level& s, double saturation) {
    if (s.upbox_c == 16777215) return kGrey;
    return eng::make_colour_hsv(s.upbox_c, saturation, 160);
}

void training_meter(sys_level& s) {
    if (s.starting != kTrainingShow) return;
    if (s.bunum >= s.bunummax) {
        s.bunummax += 10;
        s.bunum = 0;
        s.addpoint += 1;
    }
    const int colour = s.addpoint <= 0 ? eng::c_white : s.addpoint <= 4 ? s_get_color(s.addpoint) : s_get_color(5);
    centred();
    eng::draw_set_alpha(std::min(1.0, 0.5 + s.addpoint / 10));
    eng::draw_set_colour(colour);
    const double burst = 30 * (0.4 + s.addpoint / 10);
    for (int k = 0; k < 6; ++k) {
        const double a = (40 * s.atime + 60 * k) * M_PI / 180;
        eng::draw_line_width(360, 120, 360 + burst * 2 * std::cos(a), 120 - burst * 2 * std::sin(a), 4);
    }
    eng::draw_set_font(fx_font());
    const std::string level = eng::num_to_text(s.addpoint);
    eng::draw_set_colour(0x101010);
    eng::draw_text_transformed(360, 120, level, 0.55, 0.55, 0);
    eng::draw_set_colour(colour);
    eng::draw_text_transformed(360, 120, level, 0.5, 0.5, 0);
    use_text_font();
    s.ww = SC_VS_TO(s.ww, 633 * 100 * s.bunum / s.bunummax);
    if (s.ww < 0) s.ww = 0;
    eng::draw_set_colour(kDarkGrey);
    eng::draw_rectangle(40, 60, 40 + 633, 90, true);
    eng::draw_set_alpha(0.8);
    eng::draw_set_colour(colour);
    eng::draw_rectangle(40, 60, 40 + s.ww / 100, 90, false);
    eng::draw_set_alpha(1);
}

void stage_front(const sys_level& s) {
    eng::draw_set_alpha(0.85);
    eng::draw_set_colour(0x141018);
    eng::draw_rectangle(0, 790, 720, 1010, false);
    eng::draw_set_alpha(1);
    centred();
    use_text_font();
    if (s.ac_point_up > 0) text_at(360, 770, "当前训练点数提升:" + eng::num_to_text(s.ac_point_up), 0.5, s_get_color(5));
    if (s.ac_outup >= 2) {
        text_at(360, 960, "概率提升", 0.6, s_get_color(5));
        text_at(150, 900, s.ac_txt_gun, 0.4, eng::c_white);
        text_at(570, 900, s.ac_txt_out, 0.4, eng::c_white);
    } else {
        text_at(360, 900,
                eng::num_to_text(std::floor(s.upTimeS)) + ":00到" + eng::num_to_text(std::floor(s.upTimeE)) + ":00会有限时提升",
                0.5, eng::c_white);
    }
}

void curtain(sys_level& s) {
    if (s.pp2 == 0) {
        s.abp += 2;
        s.curtain_y += s.abp;
        if (s.curtain_y >= 0) {
            s.curtain_y = 0;
            s.curtain_asp = 2000;
            s.pp2 = 1;
        }
    } else if (s.pp2 == 1) {
        if (s.alarms[0] < 0) s.curtain_y = SC_VS_TO(s.curtain_y, -820);
        s.curtain_asp = SC_VS_TO(s.curtain_asp, 100);
        s.abp = 0;
    }
    s.atime2 += s.curtain_asp / 2000;
    const double sway1 = (3 + 10 * s.pp2) * std::sin(s.atime2), sway2 = (5 + 10 * s.pp2) * std::sin(s.atime2 * 1.3);
    const double lift = 3 * std::sin(s.atime2 * 0.7);
    const double y0 = s.curtain_y + lift;
    // Two centre drapes meeting in the middle, with folds.
    for (int side = 0; side < 2; ++side) {
        const double sway = side == 0 ? sway1 : -sway2;
        const double x1 = side == 0 ? 0 : 360 + sway, x2 = side == 0 ? 360 + sway : 720;
        eng::draw_rectangle_colour(x1, y0, x2, y0 + 830, kDrape, kDrape, kDrapeDark, kDrapeDark, false);
        eng::draw_set_colour(kDrapeDark);
        for (int f = 1; f < 5; ++f) {
            const double fx = x1 + (x2 - x1) * f / 5;
            eng::draw_line_width(fx, y0, fx, y0 + 830, 6);
        }
    }
    eng::draw_set_colour(0x2080D0);
    eng::draw_rectangle(0, y0 + 820, 720, y0 + 832, false);
    // Side drapes hang fixed and breathe.
    const double breathe = 1 + 0.03 * std::sin(s.atime * 2);
    eng::draw_set_colour(kDrapeDark);
    eng::draw_triangle(0, 0, 110 * breathe, 0, 0, 820, false);
    eng::draw_triangle(720, 0, 720 - 110 * breathe, 0, 720, 820, false);
    eng::draw_set_colour(eng::c_white);
}

void throne(const sys_level& s) {
    const double ty = 2800;
    const int c = tint(s, 60);
    eng::draw_set_colour(c);
    eng::draw_set_alpha(0.8);
    eng::draw_rectangle(80, ty + 40, 640, ty + 110, false);
    eng::draw_set_alpha(0.35 + 0.15 * std::sin(s.atime * 2));
    eng::draw_circle(360, ty - 20, 170, true);
    eng::draw_set_alpha(1);
    const int orb_colour[4] = {s_get_color(6), s_get_color(5), s_get_color(1), s_get_color(2)};
    const char* symbols[4] = {"地", "火", "风", "水"};
    centred();
    use_text_font();
    for (int k = 0; k < 4; ++k) {
        const double ox = 165 + 130 * k, oy = ty + 20;
        eng::draw_set_colour(0x404040);
        eng::draw_rectangle(ox - 40, oy - 30, ox + 40, oy + 30, false);
        eng::draw_set_alpha(0.4 + 0.3 * std::sin(1.5 * s.atime));
        eng::draw_set_colour(orb_colour[k]);
        eng::draw_circle(ox, oy, 36, true);
        eng::draw_set_alpha(1);
        text_at(ox, oy, symbols[k], 0.5, orb_colour[k]);
        if (s.element.num(static_cast<std::size_t>(k)) > 0) {
            const double float_y = oy - (k == 0 || k == 3 ? 80 : 65) + 10 * std::sin(s.atime * 2 + k);
            eng::draw_set_colour(orb_colour[k]);
            eng::draw_circle(ox, float_y, 18, false);
            eng::draw_set_alpha(0.3 * std::fabs(std::sin(1.2 * s.atime)));
            eng::draw_circle(ox, float_y, 30, false);
            eng::draw_set_alpha(1);
        }
    }
}

void ribbon(sys_level& s) {
    s.btime += std::fabs(std::sin(s.atime)) / 500;
    if (s.btime >= 1) s.btime -= 1;
    eng::draw_set_colour(0x281830);
    eng::draw_rectangle(0, 2070, 720, 2100, false);
    eng::draw_set_colour(0x100810);
    for (int k = 0; k < 2; ++k) {
        const double bx = 720 * (1 - s.btime) - 720 * k;
        eng::draw_rectangle(bx, 2074, bx + 300, 2096, false);
    }
}

void arena_controls(const sys_level& s) {
    centred();
    use_text_font();
    const bool running = s.starting > 0 && s.alarms[2] < 0 && s.alarms[0] < 0;
    if (ad_isopen() == 1 && !running) {
        button_box(s, kBtnFreeDraw, kGrey);
        const double left = s.ad_time_max - eng::seconds_between(s.ad_time1, eng::now_seconds());
        caption(s, kBtnFreeDraw, left > 0 ? eng::num_to_text(std::round(left)) + "秒" : "可领取", 40, 0.4);
    }
    if (running) {
        button_box(s, kBtnSkip, kGrey);
        const double nudge = 6 * std::fabs(std::sin(s.atime * 4));
        const double bx = s.btn_x.num(kBtnSkip) + nudge, by = s.btn_y.num(kBtnSkip);
        eng::draw_set_colour(eng::c_white);
        eng::draw_triangle(bx - 20, by - 20, bx - 20, by + 20, bx + 10, by, false);
        eng::draw_triangle(bx, by - 20, bx, by + 20, bx + 30, by, false);
    }
    button_box(s, kBtnAutoTen, s.auto_get > 0 ? s_get_color(5) : kGrey);
    {
        const double bx = s.btn_x.num(kBtnAutoTen), by = s.btn_y.num(kBtnAutoTen);
        const double a = s.auto_get > 0 ? -200 * s.atime * M_PI / 180 : 0;
        const double r = s.auto_get > 0 ? 18 * (0.9 + 0.1 * std::sin(s.atime * 6)) : 18;
        eng::draw_set_colour(eng::c_white);
        eng::draw_line_width(bx - r * std::cos(a), by - r * std::sin(a), bx + r * std::cos(a), by + r * std::sin(a), 5);
        eng::draw_line_width(bx - r * std::sin(a), by + r * std::cos(a), bx + r * std::sin(a), by - r * std::cos(a), 5);
        caption(s, kBtnAutoTen, "自动10连", 62, 0.4);
    }
    const char* names[3] = {"武器演出", "服装演出", "训练演出"};
    for (int k = kBtnGunShow; k <= kBtnTrainingShow; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        const double bx = s.btn_x.num(kk), by = s.btn_y.num(kk), sc = s.btn_s.num(kk) / 0.7;
        eng::draw_set_colour(static_cast<int>(s.cc.num(kk)));
        eng::draw_rectangle(bx - 85 * sc, by - 80 * sc, bx + 85 * sc, by + 80 * sc, false);
        eng::draw_set_colour(0x202020);
        eng::draw_rectangle(bx - 85 * sc, by - 80 * sc, bx + 85 * sc, by + 80 * sc, true);
        text_at(bx, by - 30, names[k - kBtnGunShow], 0.55, eng::c_white);
        const std::string price = "    X" + eng::num_to_text(s.cost.num(kk));
        text_at(bx, by + 38 + 3, price, 0.5, kDarkGrey);
        text_at(bx, by + 38, price, 0.5, eng::c_white);
        eng::draw_set_colour(eng::make_colour_rgb(255, 220, 60));
        const double a = s.atime * 3;
        eng::draw_circle(bx - 42 + 2 * std::sin(a), by + 38, 12, false);
    }
}

void hall_buttons(const sys_level& s, double fade) {
    centred();
    use_text_font();
    button_box(s, kBtnChatter, kGrey, fade);
    caption(s, kBtnChatter, s.shutup == 0 ? "话" : "静", 0, 0.5, fade);
    if (s.ex_show == 0) {
        eng::draw_set_alpha(fade * std::fabs(std::sin(3 * s.atime)));
        eng::draw_set_colour(eng::make_colour_rgb(255, 220, 60));
        eng::draw_circle(s.btn_x.num(46), s.btn_y.num(46), 40, false);
        eng::draw_set_alpha(1);
    }
    for (int k = 1; k <= 4; ++k) {
        button_box(s, k, kGrey);
        caption(s, k, s.text.get(static_cast<std::size_t>(k)).text(), 0, 0.45);
    }
    if (s.canDR == 0) {
        eng::draw_set_colour(s_get_color(5));
        eng::draw_circle(s.btn_x.num(1) + 55, s.btn_y.num(1) - 55, 12, false);
    }
}

void trays(sys_level& s) {
    if (s.vt != 2) s.ex_show = s.ex2_show = 0;
    auto slide = [](double& v, double open) {
        if (open == 1 && v < 1) {
            v += 0.01;
            v += (1 - v) * 0.1;
            if (v >= 1) v = 1;
        } else if (open == 0 && v > 0) {
            v -= 0.01;
            v += (0 - v) * 0.1;
            if (v <= 0) v = 0;
        }
    };
    slide(s.ex_x, s.ex_show);
    slide(s.ex2_x, s.ex2_show);
    eng::draw_set_colour(0x181018);
    eng::draw_set_alpha(0.7 * s.ex_x);
    eng::draw_rectangle((s.ex_x - 1) * 720, 2490, (s.ex_x - 1) * 720 + 720, 2590, false);
    eng::draw_set_alpha(0.7 * s.ex2_x);
    eng::draw_rectangle((1 - s.ex2_x) * 720, 2490, (1 - s.ex2_x) * 720 + 720, 2590, false);
    eng::draw_set_alpha(1);
    centred();
    use_text_font();
    button_box(s, 39, kGrey, 1 - s.ex2_x);
    caption(s, 39, s.ex_show == 1 ? "关闭" : "帮助", 0, 0.45, 1 - s.ex2_x);
    button_box(s, 47, kGrey, 1 - s.ex_x);
    caption(s, 47, s.ex2_show == 1 ? "关闭" : "附加功能", 0, 0.4, 1 - s.ex_x);
    if (s.ex_show == 0 && s.ex2_show == 0 && (s.glog_tips > 0 || s.miti_tips > 0)) {
        eng::draw_set_colour(s_get_color(5));
        eng::draw_circle(s.btn_x.num(47) + 48, s.btn_y.num(47) - 48, 10, false);
    }
    const char* help[] = {"新手教程", "敌人对话", "强者证明", "祝福/诅咒", "网络", "隐藏徽章"};
    for (int k = 0; k < 6 && s.ex_x > 0; ++k) {
        const auto kk = static_cast<std::size_t>(40 + k);
        const double bx = s.btn_x.num(kk) + (s.ex_x - 1) * 720;
        eng::draw_set_alpha(s.ex_x);
        eng::draw_set_colour(kGrey);
        eng::draw_circle(bx, s.btn_y.num(kk), 40, false);
        text_at(bx, s.btn_y.num(kk), help[k], 0.25, eng::c_white, s.ex_x);
    }
    const char* extras[] = {"开发日志", "场外谜题"};
    for (int k = 0; k < 2 && s.ex2_x > 0; ++k) {
        const auto kk = static_cast<std::size_t>(48 + k);
        const double bx = s.btn_x.num(kk) + (1 - s.ex2_x) * 720;
        eng::draw_set_alpha(s.ex2_x);
        eng::draw_set_colour(kGrey);
        eng::draw_circle(bx, s.btn_y.num(kk), 40, false);
        text_at(bx, s.btn_y.num(kk), extras[k], 0.25, eng::c_white, s.ex2_x);
    }
    eng::draw_set_alpha(1);
}

void physics_overlay(const sys_level& s) {
    if (s.show_phy != 1) return;
    const DesignMap m = DesignMap::now();
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
    text_at(10, eng::view_get().y + 10,
            eng::num_to_text(std::floor(pointer_room_x(m))) + "," + eng::num_to_text(std::floor(pointer_room_y(m))), 0.4,
            eng::c_red);
    eng::draw_set_colour(eng::c_red);
    eng::with<phy_obj>([](phy_obj& o) {
        const double hw = 25 * o.image_xscale, hh = 25 * o.image_yscale;
        eng::draw_rectangle(o.x - hw, o.y - hh, o.x + hw, o.y + hh, true);
    });
    eng::with<phy_item>([](phy_item& p) { eng::draw_circle(p.x, p.y, p.psize, true); });
}

}  // namespace

void sys_level::draw() {
    use_text_font();
    // 1.
    training_meter(*this);
    // 2.
    stage_front(*this);
    // 3.
    curtain(*this);
    // 4.
    draw_hero(*this);
    // 5.
    throne(*this);
    // 7.
    ribbon(*this);
    // 8.
    arena_controls(*this);
    // 9-10.
    hall_buttons(*this, 1 - arrow_x / 100);
    // 11.
    draw_quest_centre(*this);
    // 12.
    trays(*this);
    // 13.
    draw_quest_hold_bar(*this);
    // 14.
    physics_overlay(*this);
    reset_draw();
}

}  // namespace game
