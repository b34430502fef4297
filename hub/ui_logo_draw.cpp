// The title's look: the splash, the scene (a tinted night sky with its stars and sinking moon,
// the stair to the throne and the masked figure on it), drawn with shapes so the camera's
// deep close-up stays sharp; and over the camera, in screen space, the logo, the caption,
// the two menu buttons and the privacy strip. Also the title's particle bursts.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/data_dir.h"
#include "core/global.h"
#include "core/utility.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "core/hub_font.h"
#include "core/shape_kit.h"
#include "engine/world/motion.h"
#include "hub/ui_logo.h"

namespace game {

namespace {

using namespace shape_kit;

// The close-up magnifies the scene up to twenty times: glows take more steps.
constexpr int kCloseSteps = 12;

using eng::kPi;

constexpr int kGold = rgb(255, 206, 84);
constexpr int kGoldDark = rgb(170, 112, 30);
constexpr int kInk = rgb(26, 14, 38);
constexpr int kCloak = rgb(44, 24, 66);
constexpr int kCloakLight = rgb(82, 48, 116);
constexpr int kPorcelain = rgb(238, 232, 244);
constexpr int kEyeGlow = rgb(255, 176, 64);

// An HSV colour (0-255 each) as 0xBBGGRR.
int hsv(double h, double s, double v) {
    h = std::fmod(std::fmod(h, 256) + 256, 256) / 256 * 6;
    s /= 255;
    v /= 255;
    const int k = static_cast<int>(h);
    const double f = h - k, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = v, g = t, b = p;
    switch (k % 6) {
        case 1: r = q; g = v; b = p; break;
        case 2: r = p; g = v; b = t; break;
        case 3: r = p; g = q; b = v; break;
        case 4: r = t; g = p; b = v; break;
        case 5: r = v; g = p; b = q; break;
        default: break;
    }
    auto c = [](double x) { return std::clamp(static_cast<int>(x * 255 + 0.5), 0, 255); };
    return c(r) | (c(g) << 8) | (c(b) << 16);
}

void colour(int c, double a = 1) {
    eng::draw_set_colour(c);
    eng::draw_set_alpha(a);
}

// The logo's letters, in a size of their own so they stay crisp at the logo's scale.
int logo_font() {
    static const int font = eng::font_add(data_dir() + "/ch.ttf", 56, true, 32, 127);
    return font;
}

// A fixed scatter of sky stars, the same every frame.
double hash01(int n) {
    const double v = std::sin(n * 12.9898 + 78.233) * 43758.5453;
    return v - std::floor(v);
}

void text(double x, double y, const std::string& s, double scale, int c, double a) {
    colour(c, a);
    eng::draw_text_transformed(x, y, s, scale, scale, 0);
}

}  // namespace

// ---- particles -------------------------------------------------------------------------------

void ui_logo::title_sparks() {
    const ParticleHandles& p = parts();
    const eng::ViewRect v = eng::view_get();
    for (int k = 0; k < 6; ++k)
        q_ppc(p._p_ui, v.x + v.w * (k + eng::cosmetic_rng().random(1)) / 6, v.y + v.h, p._p_title2, 1);
}

void ui_logo::title_star_burst() {
    const ParticleHandles& p = parts();
    const eng::ViewRect v = eng::view_get();
    q_ppc(p._p_ui, v.x + v.w / 2, v.y + v.h * 0.3, p._p_title_t, 24);
    q_ppc(p._p_ui, v.x + v.w / 2, v.y + v.h * 0.3, p._p_title4, 10);
}

void ui_logo::title_reveal_bursts() {
    const ParticleHandles& p = parts();
    q_ppc(p._p_ui, 360, kLogoMenuY, p._p_title_t, 40);
    q_ppc(p._p_ui, 360, kLogoMenuY, p._p_title4, 16);
    for (int k = 0; k < 12; ++k) q_ppc(p._p_ui, 30 + 60 * k, global.GHV - 10, p._p_title, 2);
}

// ---- drawing ---------------------------------------------------------------------------------

void ui_logo::draw() {
    use_text_font();
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    if (pp <= kLogoSplashHold) {
        draw_splash();
    } else if (opened == 1) {
        // The close-up magnifies the scene up to twenty times: rounder circles.
        eng::draw_set_circle_precision(64);
        draw_scene();
        eng::draw_set_circle_precision(24);
        eng::draw_begin_gui();
        draw_overlay();
        eng::draw_begin_world();
    }
    eng::draw_set_alpha(1);
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
    eng::draw_set_colour(0xFFFFFF);
}

void ui_logo::draw_splash() {
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    const double slide = (1 - a) * 80;
    eng::draw_rectangle_colour(0, 0, 720, global.GHV, 0, 0, 0, 0, false);
    // The game's mark from the left, the studio's line from the right.
    star(360 - slide, 392, 38, 0, kGold, a);
    text(360 - slide, 560, "STAIR DUEL", 2, 0xFFFFFF, a);
    line(250 + slide, 640, 470 + slide, 640, 2, kGoldDark, a);
    text(360 + slide, 700, "a small game studio", 1, rgb(200, 200, 210), a);
}

void ui_logo::draw_scene() {
    const double H = global.GHV;
    // The sky in the tint, its stars and the moon sinking through the cycle.
    const int top = hsv(bg_hue, 170, 70), bottom = hsv(bg_hue + 24, 200, 26);
    eng::draw_rectangle_colour(0, 0, 720, H, top, top, bottom, bottom, false);
    for (int k = 0; k < 70; ++k) {
        const double sx = 720 * hash01(k), sy = 1000 * hash01(k + 100);
        const double tw = 0.5 + 0.5 * std::sin(atime * (0.6 + hash01(k + 200)) + k);
        disc(sx, sy, 1 + 1.6 * hash01(k + 300), 0xFFFFFF, 0.25 + 0.6 * tw);
    }
    const double moon_y = 200 + 400 * (bg_time / kLogoTintCycle);
    glow(560, moon_y, 150, rgb(255, 240, 210), 0.35, kCloseSteps);
    disc(560, moon_y, 90, rgb(255, 246, 224));
    disc(530, moon_y - 25, 16, rgb(232, 222, 200));
    disc(585, moon_y + 20, 22, rgb(236, 226, 206));
    disc(548, moon_y + 42, 9, rgb(232, 222, 200));
    // A glow behind the throne, in the tint.
    glow(360, 820, 330, hsv(bg_hue + 128, 120, 255), 0.18, kCloseSteps);

    // The stair up to the throne: five steps, widening downward.
    const int stone = hsv(bg_hue, 60, 52), stone_dark = hsv(bg_hue, 70, 30);
    for (int k = 4; k >= 0; --k) {
        const double y1 = 1100 + 36 * k, half = 170 + 56 * k;
        rect(360 - half, y1, 360 + half, y1 + 36, k % 2 == 0 ? stone : hsv(bg_hue, 60, 46));
        line(360 - half, y1 + 1, 360 + half, y1 + 1, 3, hsv(bg_hue, 40, 110), 0.8);
        rect(360 - half, y1 + 30, 360 + half, y1 + 36, stone_dark, 0.8);
    }

    // The throne: a tall back with three spires and a gem, arms and a seat, gold trimmed.
    const int wood = hsv(bg_hue + 220, 140, 62), wood_dark = hsv(bg_hue + 220, 150, 38);
    quad(236, 640, 484, 640, 484, 1060, 236, 1060, wood_dark);
    quad(256, 660, 464, 660, 464, 1040, 256, 1040, wood);
    tri(236, 642, 300, 642, 268, 560, wood_dark);
    tri(420, 642, 484, 642, 452, 560, wood_dark);
    tri(296, 642, 424, 642, 360, 500, wood_dark);
    tri(314, 640, 406, 640, 360, 530, wood);
    for (double x : {268.0, 452.0}) disc(x, 566, 7, kGold);
    line(236, 641, 484, 641, 4, kGold);
    line(236, 640, 236, 1060, 4, kGold, 0.9);
    line(484, 640, 484, 1060, 4, kGold, 0.9);
    glow(360, 596, 34, rgb(255, 80, 140), 0.6 + 0.3 * std::sin(atime * 1.5), kCloseSteps);
    tri(360, 578, 376, 598, 360, 618, rgb(236, 40, 110));
    tri(360, 578, 344, 598, 360, 618, rgb(255, 110, 160));
    // Arms and the seat.
    rect(214, 950, 306, 978, wood_dark);
    rect(414, 950, 506, 978, wood_dark);
    line(214, 951, 306, 951, 3, kGold);
    line(414, 951, 506, 951, 3, kGold);
    rect(226, 978, 246, 1060, wood_dark);
    rect(474, 978, 494, 1060, wood_dark);
    rect(250, 1000, 470, 1044, wood_dark);
    line(250, 1001, 470, 1001, 3, kGold);

    // The masked figure, seated: cloak, coat, arms, legs, then the hooded head.
    const int rim = hsv(bg_hue + 128, 90, 255);
    quad(300, 850, 420, 850, 458, 1004, 262, 1004, kCloak);
    line(300, 850, 262, 1004, 3, rim, 0.35);
    line(420, 850, 458, 1004, 3, rim, 0.35);
    quad(338, 862, 382, 862, 392, 1004, 328, 1004, kCloakLight);
    for (int k = 0; k < 4; ++k) disc(360, 900 + 26 * k, 3.5, kGold);
    // Legs and boots on the first step.
    rect(326, 1004, 352, 1086, kCloak);
    rect(368, 1004, 394, 1086, kCloak);
    rect(318, 1080, 356, 1100, kInk);
    rect(364, 1080, 402, 1100, kInk);
    // Arms resting on the throne's arms; the right hand holds a pistol along the arm.
    line(306, 862, 276, 930, 20, kCloak);
    line(276, 930, 298, 962, 18, kCloak);
    line(414, 862, 444, 930, 20, kCloak);
    line(444, 930, 422, 962, 18, kCloak);
    rect(424, 952, 478, 964, rgb(60, 60, 72));
    rect(462, 949, 482, 955, rgb(90, 90, 104));
    rect(428, 962, 440, 980, rgb(44, 40, 52));
    // Gloved hands, dark cuffs first.
    disc(298, 962, 8, kCloak);
    disc(422, 962, 8, kCloak);
    disc(298, 966, 5.5, kPorcelain);
    disc(422, 966, 5.5, kPorcelain);
    // The gold collar and the clasp with its red stone.
    line(326, 846, 360, 874, 5, kGold);
    line(394, 846, 360, 874, 5, kGold);
    disc(360, 874, 8, kGold);
    disc(360, 874, 4.5, rgb(220, 30, 60));
    // The hood, pointed, with a rim of light; the mask inside it.
    tri(316, 800, 404, 800, 360, 730, kInk);
    disc(360, 806, 46, kInk);
    ring(360, 806, 46, rim, 0.5);
    line(318, 790, 360, 732, 2, rim, 0.4);
    line(402, 790, 360, 732, 2, rim, 0.4);
    disc(360, 808, 32, kPorcelain);
    disc(360, 816, 28, rgb(222, 214, 232), 0.6);
    // The star on the forehead.
    glow(360, 786, 14, kGold, 0.7, kCloseSteps);
    star(360, 786, 8, 0, kGold);
    star(360, 786, 4, 0, rgb(255, 246, 200));
    // Eyes that follow the gaze, glowing in their sockets.
    const double ex = 2.6 * std::cos(eye_dir * kPi / 180), ey = 1.8 * std::sin(eye_dir * kPi / 180);
    for (double side : {-1.0, 1.0}) {
        const double cx = 360 + 13 * side, cy = 805;
        tri(cx - 9, cy - 1, cx + 9, cy - 1, cx + 6 * side, cy - 6, kInk);
        disc(cx, cy, 7.5, kInk);
        glow(cx + ex, cy + ey, 6, kEyeGlow, 0.8, kCloseSteps);
        disc(cx + ex, cy + ey, 3.6, kEyeGlow);
        disc(cx + ex - 1.2, cy + ey - 1.3, 1.2, 0xFFFFFF);
        // The painted marks under each eye.
        line(cx + 1 * side, cy + 10, cx + 3 * side, cy + 19, 2, rgb(120, 60, 170));
    }
    // A thin, knowing smile.
    line(351, 827, 360, 830, 1.6, kInk);
    line(360, 830, 369, 827, 1.6, kInk);
}

void ui_logo::draw_overlay() {
    const double W = eng::gui_get_width(), H = eng::gui_get_height();
    const double kx = W / 720;
    auto X = [&](double x) { return x * kx; };
    auto Y = [&](double y) { return y * H / global.GHV; };
    const double s = kx;

    // The logo: grows in during the title, rises to the sky with the reveal, leaves upward in
    // the lead-in.
    const double grow = std::clamp((atime - 10) / 1.2, 0.0, 1.0);
    const double pop = grow >= 1 ? 1 : 1 + 2.7 * std::pow(grow - 1, 3) + 1.7 * std::pow(grow - 1, 2);
    double ly = kLogoMenuY, ls = 1;
    if (pp == kLogoTitle) {
        ly = kLogoTitleY;
        ls = pop;
    } else if (pp == kLogoReveal) {
        const double k = std::clamp((atime2 - 0.2) / 0.8, 0.0, 1.0);
        ly = kLogoTitleY + (kLogoMenuY - kLogoTitleY) * k;
    } else if (pp >= kLogoLeadIn) {
        ly = kLogoMenuY - 12 * atime8;
    }
    if ((pp > kLogoTitle || atime > 10) && ls > 0.01) {
        const double cx = X(360), cy = Y(ly), z = ls * s;
        colour(kInk, 0.72);
        eng::draw_roundrect_ext(cx - 262 * z, cy - 58 * z, cx + 262 * z, cy + 58 * z, 26 * z, 26 * z, false);
        colour(kGold, 0.95);
        eng::draw_roundrect_ext(cx - 262 * z, cy - 58 * z, cx + 262 * z, cy + 58 * z, 26 * z, 26 * z, true);
        eng::draw_roundrect_ext(cx - 252 * z, cy - 48 * z, cx + 252 * z, cy + 48 * z, 20 * z, 20 * z, true);
        // Five gold steps climb under the name toward the star.
        for (int k = 0; k < 5; ++k)
            rect(cx + (-150 + 60 * k) * z, cy + (42 - 5 * k) * z, cx + (-92 + 60 * k) * z, cy + 50 * z, kGoldDark, 0.8);
        glow(cx - 236 * z, cy - 50 * z, 30 * z, kGold, 0.8, kCloseSteps);
        star(cx - 236 * z, cy - 50 * z, 24 * z, atime * 8, kGold);
        const int font = logo_font();
        if (font >= 0) eng::draw_set_font(font);
        const double ts = font >= 0 ? 0.95 * z : 3.4 * z;
        for (int k = 0; k < 8; ++k) {
            const double a = k * kPi / 4;
            text(cx + 3 * z * std::cos(a), cy - 4 * z + 3 * z * std::sin(a), "STAIR DUEL", ts, kInk, 1);
        }
        text(cx, cy - 4 * z, "STAIR DUEL", ts, kGold, 1);
        text(cx, cy - 6 * z, "STAIR DUEL", ts, rgb(255, 236, 170), 0.45);
        use_text_font();
    }
    // The caption waits for the tap.
    if (pp == kLogoTitle && atime > 10) {
        // It pulses, but never so faint that the wait for a tap goes unread.
        const double a = (0.85 + 0.15 * std::sin(atime * 0.6)) * grow;
        colour(kInk, 0.6 * grow);
        eng::draw_roundrect_ext(X(170), Y(1112), X(550), Y(1188), 34 * s, 34 * s, false);
        colour(kGold, 0.5 * grow);
        eng::draw_roundrect_ext(X(170), Y(1112), X(550), Y(1188), 34 * s, 34 * s, true);
        text(X(360), Y(1150), "点击任意处开始", 1.8 * s, 0xFFFFFF, a);
        star(X(198), Y(1150), 10 * s, atime * 20, kGold, a);
        star(X(522), Y(1150), 10 * s, -atime * 20, kGold, a);
    }
    // The two buttons: a disc with its icon and caption, sinking away in the lead-in.
    if (pp == kLogoMenu || pp == kLogoLeadIn) {
        const double sink = 8 * atime8;
        const char* caps[2] = {"开始游戏", "继承数据"};
        const int fills[2] = {rgb(255, 95, 90), rgb(51, 167, 247)};
        for (std::size_t k = 0; k < 2; ++k) {
            const double bx = btn_x.num(k), by = btn_y.num(k) + sink, bs = btn_s.num(k);
            if (bx < 0) continue;
            const double cx = X(bx), cy = Y(by), r = 96 * bs * s;
            disc(cx, cy + 6 * s, r, 0x000000, 0.35);
            colour(0xFFFFFF, 1);
            eng::draw_circle_colour(cx, cy, r, lighten(fills[k], 0.45), fills[k], false);
            ring(cx, cy, r, 0xFFFFFF, 0.9);
            ring(cx, cy, r - 8 * s, 0xFFFFFF, 0.4);
            if (k == 0) {
                tri(cx - 16 * s * bs, cy - 46 * s * bs, cx - 16 * s * bs, cy - 6 * s * bs, cx + 20 * s * bs, cy - 26 * s * bs,
                    0xFFFFFF);
            } else {
                rect(cx - 22 * s * bs, cy - 40 * s * bs, cx + 22 * s * bs, cy - 10 * s * bs, 0xFFFFFF);
                tri(cx - 12 * s * bs, cy - 40 * s * bs, cx + 12 * s * bs, cy - 40 * s * bs, cx, cy - 54 * s * bs,
                    0xFFFFFF);
                rect(cx - 14 * s * bs, cy - 30 * s * bs, cx + 14 * s * bs, cy - 24 * s * bs, fills[k]);
            }
            text(cx, cy + 28 * s * bs, caps[k], 1.5 * bs * s, 0xFFFFFF, 1);
        }
    }
    // The privacy strip: the box and its tick, the line, and the agreement in green.
    if (pp == kLogoMenu) {
        const double y = Y(1215);
        colour(0x000000, 0.35);
        eng::draw_roundrect_ext(X(24), Y(1186), X(696), Y(1244), 16 * s, 16 * s, false);
        colour(0xFFFFFF, 1);
        eng::draw_rectangle(X(40), Y(1197), X(76), Y(1233), true);
        // Unticked, the tick is a faint grey ghost: a faint green one on the dark strip read
        // as ticked.
        const bool ticked = privacy == 1;
        const int ink = ticked ? rgb(81, 205, 21) : rgb(170, 170, 170);
        const double tick = ticked ? 1 : 0.12;
        line(X(46), Y(1214), X(56), Y(1226), 5 * s, ink, tick);
        line(X(56), Y(1226), X(72), Y(1201), 5 * s, ink, tick);
        eng::draw_set_halign(eng::HAlign::left);
        text(X(92), y, "我已经阅读并同意", 1.2 * s, 0xFFFFFF, 1);
        text(X(kPrivacySplitX), y, "《用户隐私协议》", 1.2 * s, rgb(81, 205, 21), 1);
        eng::draw_set_halign(eng::HAlign::centre);
    }
}

}  // namespace game
