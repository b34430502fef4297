// The tab bar's look: the theatre's hero panel and page arrows under it, the dark band at
// the top, the four tabs with their icons and captions, the two corner buttons and the
// wallet counter.
#include <cmath>

#include "core/global.h"
#include "core/hub_font.h"
#include "core/readable.h"
#include "core/shape_kit.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/still_layer.h"
#include "engine/world/world.h"
#include "growth/draw_ui_star.h"
#include "hub/draw_ui_high.h"
#include "hub/theatre_draw.h"
#include "hub/ui_setting.h"
#include "objects/sys_level.h"

namespace game {

namespace {

using namespace shape_kit;

constexpr int kInk = rgb(24, 20, 34);
constexpr int kPlain = rgb(80, 80, 80);

// The icon of tab k, r its half size.
void tab_icon(int k, double x, double y, double r, int c, double a) {
    switch (k) {
        case kTabSortie:   // a pistol, muzzle to the right
            rect(x - r * 0.8, y - r * 0.5, x + r * 0.9, y - r * 0.12, c, a);
            quad(x - r * 0.8, y - r * 0.2, x - r * 0.3, y - r * 0.2, x - r * 0.45, y + r * 0.8, x - r * 0.95,
                 y + r * 0.7, c, a);
            ring(x - r * 0.05, y + r * 0.08, r * 0.22, c, a);
            rect(x + r * 0.72, y - r * 0.7, x + r * 0.86, y - r * 0.5, c, a);
            break;
        case kTabTheatre:   // a star between two drapes
            tri(x - r, y - r * 0.85, x - r * 0.2, y - r * 0.85, x - r, y + r * 0.85, c, a);
            tri(x + r, y - r * 0.85, x + r * 0.2, y - r * 0.85, x + r, y + r * 0.85, c, a);
            rect(x - r, y - r * 0.95, x + r, y - r * 0.8, c, a);
            star(x, y + r * 0.15, r * 0.5, 0, c, a);
            break;
        case kTabDictionary:   // an open book
            quad(x - r, y - r * 0.6, x - r * 0.08, y - r * 0.45, x - r * 0.08, y + r * 0.75, x - r, y + r * 0.6, c, a);
            quad(x + r * 0.08, y - r * 0.45, x + r, y - r * 0.6, x + r, y + r * 0.6, x + r * 0.08, y + r * 0.75, c, a);
            break;
        default:   // the league: a cup on its foot
            quad(x - r * 0.7, y - r * 0.8, x + r * 0.7, y - r * 0.8, x + r * 0.4, y + r * 0.1, x - r * 0.4, y + r * 0.1,
                 c, a);
            ring(x - r * 0.7, y - r * 0.4, r * 0.28, c, a);
            ring(x + r * 0.7, y - r * 0.4, r * 0.28, c, a);
            rect(x - r * 0.1, y + r * 0.1, x + r * 0.1, y + r * 0.55, c, a);
            rect(x - r * 0.5, y + r * 0.55, x + r * 0.5, y + r * 0.8, c, a);
            break;
    }
}

// A letter: the envelope and its flap.
void letter(double x, double y, double r, int c, int ink, double a) {
    rect(x - r, y - r * 0.65, x + r, y + r * 0.65, c, a);
    line(x - r, y - r * 0.6, x, y + r * 0.1, r * 0.16, ink, a);
    line(x + r, y - r * 0.6, x, y + r * 0.1, r * 0.16, ink, a);
}

}  // namespace

void draw_ui_high::draw() {
    use_text_font();
    const double top = eng::view_get().y + global.dpi_fix_y;
    sys_level* lv = eng::first<sys_level>();
    // 1. The hero panel, above the hub screens; the page arrows on their bar.
    if (lv) draw_abilitybar(*lv);
    if (lv && global.G_MAIN_UI == kTabTheatre && !eng::exists<ui_setting>()) {
        const double ax = lv->btn_x.num(14), y14 = lv->btn_y.num(14), y15 = lv->btn_y.num(15);
        round_box(ax - 34, y14 - 44, ax + 34, y15 + 44, 30, kInk, 0.55);
        for (int k = 14; k <= 15; ++k) {
            const auto kk = static_cast<std::size_t>(k);
            const bool active = k == 14 ? lv->vt > 0 : lv->vt < 3;
            const double d = k == 14 ? -1 : 1;
            const double bob = active ? 4 * std::sin(atime * 6) * d : 0;
            const double y = lv->btn_y.num(kk) + bob;
            tri(ax - 22, y - 10 * d, ax + 22, y - 10 * d, ax, y + 16 * d, 0xFFFFFF, active ? 1 : 0.3);
        }
    }
    // 2. What stands still under the icons and captions: the dark bands at the top and the
    // foot, the tabs' discs and the corner buttons'. The still layer keeps them while they
    // stay put; the icons hop and rock over them, drawn after.
    auto corner_scale = [&](std::size_t k) {
        const double held = btn_s.num(k) > 1 ? 1 + 0.06 * std::sin(atime * 40) : 1;   // a held one pulses
        return btn_s.num(k) * held;
    };
    {
        const eng::StillDraws still;
        rect(0, top, 720, top + 100, rgb(16, 16, 16), 0.6);
        rect(0, top + 1180, 720, top + 1280, rgb(16, 16, 16), 0.6);
        for (std::size_t k = 0; k < 4; ++k) {
            const bool current = static_cast<double>(k) == global.G_MAIN_UI;
            const double s = btn_s.num(k), x = btn_x.num(k), y = btn_y.num(k);
            const int fill = current ? static_cast<int>(cc.num(k)) : kPlain;
            disc(x, y + 4, 55 * s, kInk, 0.5);
            disc(x, y, 55 * s, fill, 1);
            ring(x, y, 55 * s, 0xFFFFFF, current ? 0.9 : 0.25);
        }
        for (std::size_t k = 4; k < 6; ++k) {
            const double s = corner_scale(k), x = btn_x.num(k), y = btn_y.num(k);
            disc(x, y + 3, 36 * s, kInk, 0.5);
            disc(x, y, 36 * s, rgb(200, 200, 208), 1);
            ring(x, y, 36 * s, 0xFFFFFF, 0.8);
        }
    }
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    // 3. The tabs' icons and captions, the current one's icon hopping.
    for (std::size_t k = 0; k < 4; ++k) {
        const bool current = static_cast<double>(k) == global.G_MAIN_UI;
        const double s = btn_s.num(k), x = btn_x.num(k), y = btn_y.num(k);
        const double hop = current ? 6 * std::fabs(std::sin(atime * 4)) : 0;
        tab_icon(static_cast<int>(k), x, y - 20 * s - hop, 16 * s, 0xFFFFFF, current ? 1 : 0.55);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_set_alpha(current ? 1 : 0.7);
        const double ts = readable_scale(1) * s;
        eng::draw_text_transformed(x, y + 12 * s, text.get(k).text(), ts, ts, 0);
    }
    // 4. The corner buttons' pictures, rocking gently.
    for (std::size_t k = 4; k < 6; ++k) {
        const double s = corner_scale(k), x = btn_x.num(k), y = btn_y.num(k);
        const double rock = 8 * std::sin(atime * 3 + static_cast<double>(k));
        if (k == kBtnSettings) {
            gear(x, y, 22 * s, 8, rock, rgb(60, 60, 72), 1, rgb(200, 200, 208));
        } else {
            double lx = x, ly = y;
            turn(x, y + 20 * s, rock, lx, ly);
            letter(lx, ly, 20 * s, rgb(60, 60, 72), rgb(200, 200, 208), 1);
        }
    }
    eng::draw_set_alpha(1);
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
    eng::draw_set_colour(0xFFFFFF);
    // 5. The wallet.
    draw_ui_star();
}

}  // namespace game
