/*
 * Runs one floating icon of the bag from placement to fade-out. A new icon first pushes itself
 * away from its neighbours while the settling alarm counts down, then fills its texts and picture
 * once, and from then on reads the pointer in its step. Pressing claims the shared
 * global.g_item_show, which lets one icon at a time own the tooltip, and holding on opens a
 * ui_3dinfo card. Drawing carries its own timing: the tooltip's fade, the pulse and the depth
 * change advance there, once per draw.
 */
#include "equipment/ui_item.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/art.h"
#include "core/draw_state.h"
#include "core/ui_3dinfo.h"
#include "core/design_space.h"
#include "core/digit_string.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/message_box.h"
#include "core/readable.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/ui_basic.h"
#include "core/ui_button.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/elf_items.h"
#include "equipment/floor_shop.h"
#include "equipment/items.h"
#include "objects/system.h"
#include "player/hero_records.h"

namespace game {

namespace {

constexpr int kSndSelect = 15;
constexpr int kGreyBox = 0x404040;

std::string num(double v) { return eng::num_to_text(v); }

// Gives 0 when there is no system, so the caller can print the count without a check.
double elf_count(double id) {
    const system* s = eng::first<system>();
    return s ? get_str_i(s->elf, id) : 0;
}

// Widths of the tooltip lines, in the text font at scale 1.
double text_width(const std::string& s) {
    // The width depends on the font set at the time, so the text font goes in for the measurement
    // and the caller's font is put back.
    const int font = eng::draw_get_font();
    text_font();
    const double w = eng::string_width(s);
    eng::draw_set_font(font);
    return w;
}

// Both points are in room units, so the radius is scaled too: at sxs 2 the 35 design units reach
// 70 room units.
bool pointer_near(const ui_item& it, const DesignMap& m) {
    return std::hypot(pointer_room_x(m) - it.x, pointer_room_y(m) - it.y) < ui_item::kRadius * m.sxs;
}

}  // namespace

void ui_item::create() {
    depth = -9999;
    image_xscale = image_yscale = 0.8;
    icon_scale = 0.8;
    image_angle = eng::cosmetic_rng().irand2(-45, 45);
    image_speed = 0;
    // As long as this alarm runs, step() does nothing but settle: texts, fading and taps wait for
    // it.
    alarms[kSettleAlarm] = 10;
}

// Clears the request flag first, then chooses by mtype. strw is a half width, yet it is built from
// the whole line's width at 0.35, which leaves the box twice as wide as the text.
void ui_item::fill_texts() {
    initial = 0;
    if (mtype == 1) {
        str_name = s_get_str(26, type);
        str_detail = "(" + num(elf_count(type)) + ")";
        strw = text_width(str_name) * 0.35 + 30;
        sprite_index = sprite_of("spr_elf");
        image_blend = elf_color(type);
        // The 1.5 scale of these ids also passes the 1.4 test in draw(), which adds the pulsing
        // glow. The others stay below it.
        const bool large = (type >= 21 && type <= 29) || (type >= 40 && type <= 49);
        image_index = type <= 10 ? 0 : 1;
        icon_scale = type <= 10 ? 0.8 : (large ? 1.5 : 1);
        return;
    }
    sprite_index = sprite_of("spr_item");
    // Treasure ids start at 1 and sprite frames at 0, so treasure 5 shows frame 4.
    image_index = type - 1;
    str_name = s_get_str(13, type);
    if (mynum > 1) str_name += "(" + num(mynum) + ")";
    str_detail = s_get_str(14, type);
    // These treasures get a live value after the catalogue's line. For 59 the factor is cut to
    // whole percent: 0.256 adds "25%".
    if (type == 59) {
        str_detail += num(std::floor(hero_soul_atk(hero_soul_num()) * 100)) + "%";
    } else if (type == 60) {
        const system* s = eng::first<system>();
        const double outfit = s ? s->sp_item.num(0) : 0;
        if (outfit > 0) str_detail += "-[" + s_get_str(9, outfit) + "]";
    } else if (type == 62) {
        if (global.g_hero == 11) str_detail += "  [进化点数:" + num(get_v2s(v2s_evo_point)) + "]";
    } else if (type == 72) {
        str_detail += "(" + num(s_item_num(72)) + ")";
    }
    // The longer of the two lines sets the box. This comes last because both strings may have
    // grown above.
    strw = std::max(text_width(str_detail) * 0.35 + 10, text_width(str_name) * 0.35 + 30);
}

// Pairs this icon with those the walk meets before it and stops at itself, so two icons settling
// together are not pushed twice in one step.
void ui_item::settle() {
    const DesignMap m = DesignMap::now();
    bool reached = false;
    eng::with<ui_item>([&](ui_item& o) {
        if (reached) return;
        if (&o == this) {
            reached = true;
            return;
        }
        double limit = col_w * m.sxs;
        // Icons of the same kind may lie twice as close: about 40 units instead of 81.
        if (o.type == type && o.mtype == mtype) limit /= 2;
        // The lighter icon gives way more. With equal masses both ratios are 1 and k is 1.41, so
        // each moves 2.1 units a pass. With 200 against 100, the other moves four times as far as
        // this one.
        const double r1 = mass / o.mass, r2 = o.mass / mass;
        const double k = std::sqrt(r1 * r1 + r2 * r2);
        // Guarded: two icons in one spot part along x, and a stuck pair never loops forever.
        for (int pass = 0; pass < 200; ++pass) {
            double dx = o.x - x, dy = o.y - y;
            const double d = std::hypot(dx, dy);
            if (!(d < limit)) break;
            if (d == 0) {
                dx = 1;
                dy = 0;
            } else {
                dx /= d;
                dy /= d;
            }
            o.x += dx * 3 * r1 / k;
            o.y += dy * 3 * r1 / k;
            x -= dx * 3 * r2 / k;
            y -= dy * 3 * r2 / k;
        }
    });
}

void ui_item::step() {
    if (alarms[kSettleAlarm] > 0) {
        settle();
        return;
    }
    // Texts are built here, after settling, so type, mtype and mynum can still be set after the
    // icon's creation.
    if (initial == 1) fill_texts();
    if (pp == 9) {
        image_alpha -= 0.2;
        // Five steps of 0.2 from 1 leave a tiny rounding remainder above 0, which the small
        // threshold catches.
        if (image_alpha <= 0.0001) {
            eng::instance_destroy(*this);
            return;
        }
    }
    static constexpr std::string_view kHolds[] = {"par_info", "ui_info"};
    if (exists_named(kHolds)) return;
    const DesignMap m = DesignMap::now();
    const bool near = pointer_near(*this, m);
    if (pointer_pressed() && near) {
        // The first icon under the finger takes the tooltip. Another one overlapping it finds the
        // id already above 0 and leaves it alone.
        if (global.g_item_show <= 0) {
            global.g_item_show = type;
            click = 2;
            depth = -10000;
            info_n = 1;
        }
        if (recycle_state == 1) {
            select_me = select_me == 1 ? 0 : 1;
            SC_Sound_n(kSndSelect, select_me == 1 ? 1.2 : 0.8);
        }
    }
    // The press step itself is not counted. The counter starts at 1 and must exceed 20, so the
    // card opens after 20 further held steps. Sliding off the icon sets it back to 0.
    if (eng::touch_held(0) && !pointer_pressed() && info_n > 0) {
        if (near) {
            info_n += 1;
            if (info_n > kHoldSteps) {
                // Gives up the tooltip claim: any value of 0 or less lets the next press take it.
                global.g_item_show = -1;
                info_n = 0;
                ui_3dinfo* card = eng::instance_create<ui_3dinfo>(0, 0);
                card->type = type;
                card->depth = -10008;
                if (mtype == 1) card->iself = 1;
                else card->isitem = 1;
                if (eng::exists<sys_choose>()) card->_delete = 1;
            }
        } else {
            info_n = 0;
        }
    }
    if (pointer_released()) info_n = 0;
}

void ui_item::draw() {
    const double a0 = std::clamp(image_alpha, 0.0, 1.0);
    if (click == 1) str_alpha = std::min(1.0, str_alpha + 0.1);
    else str_alpha = std::max(0.0, str_alpha - 0.15);
    const DesignMap m = DesignMap::now();
    const double s = m.sxs;

    // atime stands still without the tooltip, which freezes tilt, bob and border. atime2 always
    // runs, for the glow of the large elves.
    if (click == 1) atime += 0.03;
    atime2 += 0.1;
    const double tilt = image_angle + 10 * std::sin(atime);
    const double bob = 3 * std::sin(atime / 5) * s;
    const double scale = icon_scale;
    const int blend = image_blend < 0 ? 0xFFFFFF : static_cast<int>(image_blend);
    // A chosen icon is drawn at half strength, but a fading one ignores the choice and follows its
    // own alpha.
    const double alpha = pp == 9 ? a0 : (select_me == 1 ? 0.5 : 1) * a0;

    if (sprite_index >= 0) {
        if (click == 1)
            eng::draw_sprite_ext(static_cast<int>(sprite_index), image_index, x, y + bob, (scale + 0.1) * s,
                                 (scale + 0.1) * s, tilt, blend, std::fabs(std::sin(atime)) * a0);
        if (scale > 1.4) {
            eng::gpu_set_blendmode(eng::BlendMode::add);
            eng::draw_sprite_ext(static_cast<int>(sprite_index), image_index, x, y + bob, scale * 1.2 * s,
                                 scale * 1.2 * s, tilt, blend, (0.3 + 0.2 * std::sin(atime2)) * a0);
            eng::gpu_set_blendmode(eng::BlendMode::normal);
        }
        eng::draw_sprite_ext(static_cast<int>(sprite_index), image_index, x, y + bob, scale * s, scale * s, tilt, blend,
                             alpha);
    }
    text_font();
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    if (mynum > 1) {
        eng::draw_set_alpha(a0);
        eng::draw_set_colour(kGreyBox);
        eng::draw_text_transformed(x + 1, y + 1, num(mynum), 0.7 * s, 0.7 * s, 0);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_text_transformed(x, y, num(mynum), 0.7 * s, 0.7 * s, 0);
    }
    if (select_me == 1 && pp != 9) {
        // The selection mark: a ring and a tick.
        eng::draw_set_alpha(a0);
        eng::draw_set_colour(eng::rgb(255, 95, 90));
        eng::draw_circle(x + 22 * s, y - 22 * s, 11 * s, false);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_line_width(x + 16 * s, y - 22 * s, x + 21 * s, y - 16 * s, 3 * s);
        eng::draw_line_width(x + 21 * s, y - 16 * s, x + 29 * s, y - 29 * s, 3 * s);
    }
    // The hold bar waits for the third count, so a short tap doesn't flash it. At count 10 it is
    // half full.
    if (info_n > 2) {
        const double fill = std::min(1.0, info_n / kHoldSteps);
        eng::draw_set_alpha(a0);
        eng::draw_set_colour(0);
        eng::draw_rectangle(x - 30 * s, y - 40 * s, x + 30 * s, y - 35 * s, false);
        const int shade = static_cast<int>(64 + 191 * fill);
        eng::draw_set_colour(eng::make_colour_rgb(shade, shade, shade));
        eng::draw_rectangle(x - 30 * s, y - 40 * s, x - 30 * s + 60 * s * fill, y - 35 * s, false);
    }

    // The tooltip, above everything of the bag while it shows.
    if (str_alpha > 0) {
        depth = -10000;
        const double a = std::sin(str_alpha * std::numbers::pi / 2) * a0;
        double left = x - strw * s, right = x + strw * s;
        const double view_l = m.vx, view_r = m.vx + kDesignWidth * s;
        // A box over the edge is shifted by the overhang on both sides, which keeps its width and
        // so the wrapping.
        if (left < view_l) {
            right += view_l - left;
            left = view_l;
        } else if (right > view_r) {
            left -= right - view_r;
            right = view_r;
        }
        // The name and the line as large as a player reads: the box, twice the line's width
        // at 0.35, holds it at that size, and grows upwards when the line wraps.
        const double ns = readable_scale(0.45), ds = readable_scale(0.35), sep = 26 / ds;
        const double wrap = (right - left) / (ds * s) - 20;
        const double detail_h = eng::string_height_ext(str_detail, sep, wrap) * ds;
        // The box starts 30 units above its resting place and comes down as it fades in.
        const double slide = 30 * (a - 1) * s;
        const double bottom = y - 80 * s + slide;
        // The box is at least 90 units high. A detail 60 high needs 48 + 60 = 108 and pushes the
        // top up.
        const double top = std::min(y - 170 * s + slide, bottom - (48 + detail_h) * s);
        eng::draw_set_alpha(a);
        eng::draw_set_colour(kGreyBox);
        eng::draw_rectangle(left, top, right, bottom, false);
        // The white border traces itself round the box.
        const double trace = std::fabs(std::sin(atime));
        const double w = right - left, h = bottom - top, per = 2 * (w + h);
        // At least a quarter of the outline shows. For a box of 300 by 90 the outline is 780: at
        // half, the run of 390 covers the top and the right edge and the loop ends.
        double run = per * std::max(trace, 0.25);
        eng::draw_set_colour(0xFFFFFF);
        const double pts[5][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
        for (int e = 0; e < 4 && run > 0; ++e) {
            const double ex = pts[e + 1][0] - pts[e][0], ey = pts[e + 1][1] - pts[e][1];
            const double len = std::hypot(ex, ey), part = std::min(len, run);
            eng::draw_line_width(pts[e][0], pts[e][1], pts[e][0] + ex * part / len, pts[e][1] + ey * part / len, 2);
            run -= part;
        }
        const double cx = (left + right) / 2;
        eng::draw_set_valign(eng::VAlign::top);
        eng::draw_text_transformed(cx, top + 8 * s, str_name, ns * s, ns * s, 0);
        eng::draw_text_ext_transformed(cx, top + 40 * s, str_detail, sep, wrap, ds * s, ds * s, 0);
    } else {
        depth = -9999;
    }
    reset_draw_state();
}

}  // namespace game
