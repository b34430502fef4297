// The hero on its page: portrait and decorations, the lock, the selection ring, the pet, the
// page's hero buttons and the two wheels of signs that turn to the hero shown.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "companions/pet.h"
#include "core/global.h"
#include "core/hub_font.h"
#include "core/markup.h"
#include "core/readable.h"
#include "engine/gfx/draw.h"
#include "hub/theatre_heroes.h"
#include "objects/sys_level.h"

namespace game {

namespace {

constexpr double kCx = 360;          // the figure's centre line
constexpr double kFoot = 2330;       // where the figure stands
constexpr double kRingY = 2200;      // the selection ring, level with the step arrows
constexpr double kPetDx = 170;
constexpr double kWheelR = 300;      // radius of a sign wheel
constexpr double kSignGap = 90;      // the shown sign's distance from the page's edge
constexpr int kLockGrey = 0x808080;  // (128, 128, 128)
constexpr double kDeg = M_PI / 180;

double rad(double deg) { return deg * kDeg; }

void spr(const char* name, double frame, double x, double y, double xs, double ys, double rot, int colour, double alpha) {
    eng::draw_sprite_ext(sprite_of(name), frame, x, y, xs, ys, rot, colour, alpha);
}

// The four element bubbles float around hero 6: red, blue, green and yellow with their icons.
void hero6_bubbles(const sys_level& s, double alpha) {
    struct Bubble {
        double dx, dy;
        int colour;
        int icon;   // earth 0, fire 1, wind 2, water 3
        double phase;
    };
    static const Bubble bubbles[4] = {
        {-140, -190, eng::make_colour_rgb(255, 95, 90), 1, 0.0},
        {140, -190, eng::make_colour_rgb(51, 167, 247), 3, 1.3},
        {-150, -60, eng::make_colour_rgb(21, 205, 81), 2, 2.1},
        {150, -60, eng::make_colour_rgb(235, 235, 2), 0, 3.4},
    };
    for (const Bubble& b : bubbles) {
        const double x = kCx + b.dx, y = kFoot + b.dy + 10 * std::sin(s.atime * (1.6 + b.phase / 5) + b.phase);
        spr("spr_glow", 0, x, y, 0.9, 0.9, 0, b.colour, alpha * (0.25 + 0.35 * std::fabs(std::sin(s.atime * 2 + b.phase))));
        spr("spr_hero_bubble", 0, x, y, 0.6, 0.6, 0, b.colour, alpha * 0.5);
        spr("spr_hero_ele", b.icon, x, y, 0.7, 0.7, 0, b.colour, alpha);
    }
}

// Hero 7's marionette: its own treasure hung on a thread, swinging and bobbing.
void hero7_puppet(const sys_level& s, double alpha) {
    const double swing = 24 * std::cos(s.atime * 0.8);
    const double x = kCx - 170 + swing, y = kFoot - 150 + 8 * std::sin(s.atime * 1.7);
    eng::draw_set_alpha(alpha * 0.35);
    eng::draw_set_colour(eng::c_white);
    eng::draw_line_width(kCx - 170, kFoot - 330, x, y - 48, 2);
    eng::draw_set_alpha(1);
    spr("spr_item", 57, x, y, 1.5, 1.5, -swing / 3, eng::c_white, alpha);
}

// One figure: the body breathes sideways and the head bobs.
void figure(int body, int head, double head_frame, double x, double sx, double sy, double breathe, double bob, int tint,
            double alpha) {
    const double h = body >= 0 ? eng::sprite_get_height(body) * sy : 0;
    const double y = kFoot - h;
    if (body >= 0) eng::draw_sprite_ext(body, 0, x, y, sx * breathe, sy, 0, tint, alpha);
    if (head >= 0) eng::draw_sprite_ext(head, head_frame, x, y - bob, sx, sy, 0, tint, alpha);
}

void hero_figure(const sys_level& s, double alpha) {
    const int body = static_cast<int>(s.hero_sprb), head = static_cast<int>(s.hero_sprh);
    const double bob = 2 * std::fabs(std::sin(s.atime * 2));
    if (s.hero_id == 0) {
        // The first hero is never greyed: it is everyone's own.
        figure(body, head, 1, kCx, 0.8, 0.7, 1 + 0.1 * std::sin(s.atime * 2), bob, eng::c_white, alpha);
        return;
    }
    const int tint = s.hero_islock == 1 ? kLockGrey : eng::c_white;
    const double sc = s.hero_sprs, breathe = 1 + 0.05 * std::sin(s.atime * 2);
    if (s.hero_id == 9) {
        figure(body, head, 0, kCx + 60, sc, sc, breathe, bob, tint, alpha);
        figure(sprite_of("s_hero_191"), sprite_of("s_hero_181"), 0, kCx - 60, sc, sc, 1 + 0.05 * std::sin(s.atime * 2 + 1), bob,
               tint, alpha);
        return;
    }
    figure(body, head, 0, kCx, sc, sc, breathe, bob, tint, alpha);
}

void selection_ring(sys_level& s, double alpha) {
    s.ani_ang += std::fabs(std::sin(s.atime)) / 7;
    if (s.hero_id == global.g_hero) {
        spr("spr_hero_ring", 0, kCx, kRingY, 0.9, 0.9, 50 * s.atime, eng::c_white, alpha * 0.8);
        spr("spr_hero_ring", 1, kCx, kRingY, 0.9, 0.9, 45 * s.atime, eng::c_white, alpha * 0.8);
        spr("spr_hero_ring", 2, kCx, kRingY, 0.9, 0.9, -40 * s.atime, eng::c_white, alpha * 0.8);
        return;
    }
    const double pulse = 1 + 0.08 * std::sin(s.atime * 3);
    spr("spr_hero_ring", 0, kCx, kRingY, pulse, pulse, 3 * s.ani_ang, eng::c_white, alpha * 0.6);
    spr("spr_hero_ring", 1, kCx, kRingY, 1, 1, 2 * s.ani_ang, eng::c_white, alpha * 0.6);
    spr("spr_hero_ring", 2, kCx, kRingY, 1, 1, -3 * s.ani_ang, eng::c_white, alpha * 0.6);
}

void button_face(const sys_level& s, int k, int colour, double icon, const std::string& label, double alpha) {
    const auto kk = static_cast<std::size_t>(k);
    const double x = s.btn_x.num(kk), y = s.btn_y.num(kk), sc = s.btn_s.num(kk) / 0.7;
    const double size = std::fabs(s.btn_area.num(kk)) * 2 / 100 * sc;
    spr("spr_hero_box", 0, x, y, size, size, 0, colour, alpha);
    if (icon >= 0) spr("spr_hero_icon", icon, x, y - 12 * sc, 0.8 * sc, 0.8 * sc, 0, eng::c_white, alpha);
    eng::draw_set_alpha(alpha);
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    const double ts = readable_scale(icon >= 0 ? 0.75 : 1.1) * sc;
    eng::draw_text_transformed(x, y + (icon >= 0 ? 26 * sc : 0), label, ts, ts, 0);
    eng::draw_set_alpha(1);
}

void hero_buttons(const sys_level& s, double alpha) {
    const double slide = 15 * std::fabs(std::sin(s.atime * 3));
    const double blink = alpha * (1 - 0.7 * std::fabs(std::sin(s.atime * 2)));
    const double s18 = s.btn_s.num(kBtnHeroPrev) / 0.7, s19 = s.btn_s.num(kBtnHeroNext) / 0.7;
    spr("spr_hero_arrow", 0, s.btn_x.num(kBtnHeroPrev) + slide, s.btn_y.num(kBtnHeroPrev), -s18, s18, 0, eng::c_white, blink);
    spr("spr_hero_arrow", 0, s.btn_x.num(kBtnHeroNext) - slide, s.btn_y.num(kBtnHeroNext), s19, s19, 0, eng::c_white, blink);
    use_text_font();
    if (s.hero_id != global.g_hero)
        button_face(s, kBtnHeroChoose, s.hero_islock == 1 ? s_get_color(5) : s_get_color(1), -1,
                    s.hero_islock == 1 ? "解锁" : "出战", alpha);
    button_face(s, kBtnTalentPanel, s.show_ability == 1 ? s_get_color(5) : 0x707070, s.ability_type == 1 ? 1 : 0, "天赋", alpha);
}

void sign_wheels(sys_level& s) {
    s.hero_alpha = s.hero_id > 0 ? std::min(1.0, s.hero_alpha + 0.1) : std::max(0.0, s.hero_alpha - 0.1);
    // Tenths do not sum to exactly 1 or 0: snap the ends so the wheels really vanish.
    if (s.hero_alpha < 1e-5) s.hero_alpha = 0;
    if (s.hero_alpha > 1 - 1e-5) s.hero_alpha = 1;
    s.hero_time = std::min(100.0, s.hero_time + 2);
    s.hero_angle = hero_wheel_ease(s.hero_angle_old, s.hero_id * 30 + 150, s.hero_time / 100);
    if (s.hero_alpha <= 0) return;
    const double cy = s.btn_y.num(kBtnHeroPrev) - 330;
    const double sway = 2 * std::sin(s.atime);
    const double left = kSignGap - kWheelR, right = 720 - kSignGap + kWheelR;
    for (int i = 0; i < 12; ++i) {
        const bool shown = i == s.hero_id - 1;
        const double sc = 0.9 * s.hero_alpha + (shown ? s.hero_time / 1000 : 0);
        const double a = 0.5 * s.image_alpha + (shown ? s.hero_time / 250 : 0);
        // Each picture carries its sign 120 degrees round from the wheel's hub, so the turn
        // puts the shown sign level with the hub; the right wheel is the left one mirrored.
        const double tl = s.hero_angle - 30 * i + 60 + sway, tr = s.hero_angle - 30 * i - 60 + sway;
        const double pl = rad(tl + 120), pr = rad(tr + 60);
        spr("spr_hero_sign", i, left + kWheelR * std::cos(pl), cy - kWheelR * std::sin(pl), sc, sc, tl, eng::c_white, a);
        spr("spr_hero_sign", i, right + kWheelR * std::cos(pr), cy - kWheelR * std::sin(pr), -sc, sc, tr, eng::c_white, a);
    }
}

}  // namespace

double hero_wheel_ease(double from, double to, double t) {
    constexpr double c = 1.70158;
    const double u = std::clamp(t, 0.0, 1.0) - 1;
    return from + (to - from) * (u * u * ((c + 1) * u + c) + 1);
}

void draw_hero(sys_level& s) {
    const double alpha = s.image_alpha;
    // 1.
    if (s.hero_id == 6) hero6_bubbles(s, alpha);
    if (s.hero_id == 7) hero7_puppet(s, alpha);
    // 2.
    hero_figure(s, alpha);
    // 3.
    if (s.hero_islock == 1 && s.hero_id != 0) {
        const double body_h = s.hero_sprb >= 0 ? eng::sprite_get_height(static_cast<int>(s.hero_sprb)) * s.hero_sprs : 0;
        spr("spr_hero_lock", 0, kCx, kFoot - body_h, 0.7, 0.7, 0, eng::c_white, alpha * std::fabs(std::sin(2 * s.atime)));
    }
    // 4.
    selection_ring(s, alpha);
    // 5. The pet faces its hero from the ring's right.
    if (s.show_pet > 0)
        draw_spelf(s.hero_id, kCx + kPetDx, kRingY + 10 * std::sin(s.atime), -1, alpha, 180, s.atime);
    // 6.
    hero_buttons(s, alpha);
    // 7.
    sign_wheels(s);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
}

}  // namespace game
