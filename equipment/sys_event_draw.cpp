// What the player sees of the event wheel, drawn over the frozen duel in the design space.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "core/sys_all.h"
#include "core/ui_button.h"
#include "core/fonts.h"
#include "core/readable.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "equipment/sys_event.h"

namespace game {

namespace {

// The ring's centre in design points; the gears, the devil and the centred headings hang on it.
constexpr double kCx = 360, kCy = 640;
constexpr int kRed = eng::make_colour_rgb(255, 95, 90);
constexpr int kLightBlue = eng::make_colour_rgb(106, 206, 255);
constexpr int kPurple = eng::make_colour_rgb(146, 2, 255);
constexpr int kYellow = eng::make_colour_rgb(235, 235, 2);
// How wide a caption may stand across its button's ring at rest.
constexpr double kCaptionRoom = 130;

// A cc of -1 means no tint. White is the neutral tint and leaves a sprite's own colours alone,
// while 0 is still a real colour, black.
int tint_of(double cc) { return cc < 0 ? eng::c_white : static_cast<int>(cc); }

// Turns design points and scales into room ones, so the helpers below work in design coordinates
// throughout. It is built once per frame from the current map, and fade multiplies the alpha a
// helper asks for.
struct Pen {
    DesignMap m;
    double fade;   // the wheel's image_alpha

    double rx(double x) const { return m.room_x(x); }
    double ry(double y) const { return m.room_y(y); }
    double k() const { return m.sxs; }

    // Pass faded = false for what must keep its own strength while the wheel fades, such as the
    // level stars. A name that resolves to no sprite draws nothing.
    void sprite(std::string_view name, double frame, double x, double y, double sx, double sy, double rot, int colour,
                double alpha, bool faded = true) const {
        const int spr = sprite_of(name);
        if (spr < 0) return;
        eng::draw_sprite_ext(spr, frame, rx(x), ry(y), sx * k(), sy * k(), rot, colour, faded ? alpha * fade : alpha);
    }
    // sep > 0: the distance between lines, in unscaled font units.
    void text(double x, double y, const std::string& s, double scale, int colour = eng::c_white, double alpha = 1,
              bool shadow = false, double xsqueeze = 1, double sep = 0) const {
        if (s.empty()) return;
        auto put = [&](double px, double py) {
            // The wrap width of 100000 is far beyond any caption, so lines break just where the
            // string breaks them; this form is used for its line distance. xsqueeze acts on the
            // horizontal scale alone.
            if (sep > 0) eng::draw_text_ext_transformed(px, py, s, sep, 100000, scale * xsqueeze * k(), scale * k(), 0);
            else eng::draw_text_transformed(px, py, s, scale * xsqueeze * k(), scale * k(), 0);
        };
        // The shadow goes down first and lies one room pixel off, whatever the design scale. It
        // changes colour and alpha, which is why both are set again for the text itself.
        if (shadow) {
            eng::draw_set_colour(eng::c_black);
            eng::draw_set_alpha(0.7 * alpha * fade);
            put(rx(x) + 1, ry(y) + 1);
        }
        eng::draw_set_colour(colour);
        eng::draw_set_alpha(alpha * fade);
        put(rx(x), ry(y));
    }
    // Spans the design width and runs from -400 to 1700, past the top and bottom of the design
    // screen, so a tall display is darkened there too.
    void veil(double alpha) const {
        eng::draw_set_colour(eng::make_colour_rgb(8, 8, 12));
        eng::draw_set_alpha(alpha * fade);
        eng::draw_rectangle(rx(0), ry(-400), rx(720), ry(1700), false);
    }
};

// The first ring has no heading. Rings 1 to 3 return early with title, stars and prompt; ring 4
// adds its question, while 5 and 6 get just the veil and the gear.
void header(const sys_event& w, const Pen& pen) {
    const int t = static_cast<int>(w.ev_type);
    if (t == 0) return;
    if (t >= 1 && t <= 3) {
        pen.veil(0.3);
        const bool blessing = t == 1;
        const int gear = blessing ? kLightBlue : kPurple;
        // Blessing and curse gears turn opposite ways, and their size follows image_alpha, so the
        // gear grows as the wheel opens and shrinks as it closes.
        pen.sprite("spr_big_gear2", 0, kCx, kCy, 2 * w.image_alpha, 2 * w.image_alpha, (blessing ? 2 : -2) * w.angle, gear,
                   0.3);
        // Title, stars and prompt stay above the top button of the ring.
        pen.text(kCx, 80, blessing ? "祝福等级" : "诅咒/祝福等级", 1, eng::c_white, 1, true);
        // The level stars stay at full strength while the rest fades, one gone per application.
        const int n = static_cast<int>(std::min(w.ev_lv, 20.0));
        for (int row = 0; row < 2; ++row) {
            // Up to ten stars a row, centred: ev_lv 13 gives a full first row and three in the
            // second, at x 296, 360 and 424. Levels above 20 show 20 stars.
            const int in_row = std::clamp(n - row * 10, 0, 10);
            for (int j = 0; j < in_row; ++j) {
                const double x = kCx + (j - (in_row - 1) / 2.0) * 64;
                pen.sprite("s_star", 0, x, 135 + row * 64, 0.45, 0.45, std::sin((w.atime + 2 * j) / 8) * 30, eng::c_white,
                           1, false);
            }
        }
        const char* prompt = t == 1 ? "请选择一个祝福效果" : t == 2 ? "请选择一个诅咒效果" : "请选择一个受到诅咒后的奖励";
        // From the 11th star on there is a second row at y 199, which would run into a prompt at
        // 190, so the prompt moves down to 250.
        pen.text(kCx, n > 10 ? 250 : 190, prompt, 0.8, eng::c_white, 1, true);
        return;
    }
    if (t == 4) {
        pen.veil(0.2);
        pen.text(kCx, 200, "是否使用[ 元素宝珠 ]束缚恶魔\n束缚会激发恶魔潜在力量进行更难的挑战", 0.8, eng::c_white, 1, true);
    } else {
        pen.veil(0.3);
    }
    pen.sprite("spr_big_gear2", 0, kCx, kCy, 2 * w.image_alpha, 2 * w.image_alpha, 2 * w.angle, kLightBlue, 0.3);
}

// The skip hint stands below the ring and below the HUD's music banner, whose credit line ends
// at 1093 and which may slide in while the wheel is open; the hero's heart starts under 1190.
constexpr double kSkipHintY = 1125;

void skip_hints(const sys_event& w, const Pen& pen) {
    const double y = kSkipHintY;
    // The band sprite hangs from its top-left corner: 64 px stretched across the screen.
    pen.sprite("spr_whitebg", 0, 0, y - 32, 720.0 / 64, 1, 0, eng::c_black, std::fabs(std::sin(w.atime / 2)) * 0.4 + 0.1);
    // Tells the player that holding an empty spot for a second skips the event.
    pen.text(kCx, y, "空白处长按1秒跳过事件", 0.8, eng::c_white, 1, true);
    if (w.auto_skip <= 0) return;
    // The bar shrinks towards its middle as the count runs down: 180 frames are 600 points wide,
    // and 90 frames are 300, from x 210 to 510, with 1.5 seconds in the text.
    const double len = w.auto_skip / 180 * 600;
    eng::draw_set_colour(kYellow);
    eng::draw_set_alpha(0.5 * pen.fade);
    eng::draw_rectangle(pen.rx(kCx - len / 2), pen.ry(y + 40), pen.rx(kCx + len / 2), pen.ry(y + 64), false);
    pen.text(kCx, y + 52, eng::num_to_text(w.auto_skip / 60) + "s后自动跳过事件", 0.7, eng::c_white, 1, true);
}

// The pact belongs to the first ring, so it is hidden on the others even while sin_flag is set.
// Devils count from 1 and icon frames from 0.
void devil(const sys_event& w, const Pen& pen) {
    if (w.sin_flag <= 0 || w.ev_type != 0) return;
    const double f = w.sin_flag - 1;
    if (w.sin_ok == 1) {
        pen.sprite("spr_glow", 0, kCx, kCy, 4, 4, 0, eng::c_black, 1);
        pen.sprite("spr_sin_icon", f, kCx, kCy, 1, 1, 0, eng::c_white, 1);
        // Once confirmed, a tinted copy swells and fades over the plain icon. The caption is
        // likewise drawn twice, so the devil's colour comes and goes over steady white text.
        const double s = 1 + 0.2 * std::fabs(std::sin(w.atime));
        pen.sprite("spr_sin_icon", f, kCx, kCy, s, s, 0, tint_of(w.sin_cc), 0.7 * std::fabs(std::sin(w.atime / 2)));
        pen.text(kCx, kCy + 80, "已确认迎战\n" + w.sin_str, 0.8, eng::c_white, 1, true);
        pen.text(kCx, kCy + 80, "已确认迎战\n" + w.sin_str, 0.8, tint_of(w.sin_cc), 0.5 * std::fabs(std::sin(w.atime / 2)));
    } else {
        // While unanswered the glow breathes between 3.5 and 4.5; after the answer it stands still
        // at 4.
        const double g = 3.5 + std::fabs(std::sin(w.atime / 4));
        pen.sprite("spr_glow", 0, kCx, kCy, g, g, 0, eng::c_black, 1);
        pen.sprite("spr_sin_icon", f, kCx, kCy, 1, 1, 0, eng::c_white, 1);
        pen.text(kCx, kCy + 80, "点此准备迎战\n" + w.sin_str, 0.7, eng::c_white, 1, true);
    }
}

// A caption's scale: as large as a player reads once its button stands at its rest size
// `rest`, growing and shrinking with the button's scale `s`, and narrowed back where it
// would run wider than `room` at rest.
double caption_scale(const std::string& t, double scale, double s, double rest, double room) {
    // At s == rest this is exactly the readable scale, and at half of rest it is half that. A rest
    // size of 0 would divide by zero, so the plain product is used there.
    return rest > 0 ? s / rest * readable_scale_in(t, scale * rest, room) : scale * s;
}

// The icon of a first-ring kind, rocking with the clock.
void kind_icon(const sys_event& w, const Pen& pen, int i, double x, double y, double s) {
    // Kinds 11 to 15 have pictures of their own; the others use their number as the frame of the
    // event icon sheet.
    const int kind = static_cast<int>(w.type.num(static_cast<std::size_t>(i)));
    const double rock = std::sin(w.atime / 5) * 10;
    switch (kind) {
        case 11:
            pen.sprite("spr_item", 59, x, y, s, s, rock, eng::c_white, 1);
            pen.text(x, y - 70 * s, w.out_text, caption_scale(w.out_text, 0.45, s, w.btn_size, 150), eng::c_white, 1,
                     true);
            // The star stays dimmed until out_get_flag is set.
            pen.sprite("s_star", 0, x, y + 35 * s, 0.4 * s * (1 + 0.1 * std::sin(w.atime)), 0.4 * s, 0,
                       w.out_get_flag == 0 ? 4210752 : eng::c_white, 1);
            break;
        case 12: pen.sprite("spr_elf", 1, x, y, 1.5 * s, 1.5 * s, w.atime * 10, eng::c_white, 1); break;
        case 13:
            // Sine and cosine widths pass through zero and turn negative, so each star seems to
            // flip over; one is widest when the other is a thin line.
            pen.sprite("p_lstar", 0, x, y, 1.5 * s * std::sin(w.atime / 10), 1.5 * s, w.atime * 10, eng::c_white, 1);
            pen.sprite("p_lstar", 0, x, y, 1.5 * s * std::cos(w.atime / 10), 1.5 * s, -w.atime * 10, eng::c_white, 1);
            break;
        case 14: pen.sprite("spr_item", 61, x, y, s, s, rock, eng::c_white, 1); break;
        case 15: pen.sprite("spr_box_icon", 16, x, y, 0.8 * s, 0.8 * s, rock, eng::c_white, 1); break;
        default:
            pen.sprite("spr_ui_event_icon", kind, x, y, s, s, rock, eng::c_white, 1);
            // A confirmed lord challenge keeps its button and shows the choice by a pulsing copy
            // of the icon and a red mark above it.
            if (kind == 8 && w.to_boss == 1) {
                const double sw = s * (1 + 0.2 * std::fabs(std::sin(w.atime)));
                pen.sprite("spr_ui_event_icon", kind, x, y, sw, sw, rock, eng::c_white, 0.7 * std::fabs(std::sin(w.atime / 2)));
                pen.text(x, y - 110 * s, "已确认", readable_scale(0.55), kRed, 1, true);
            }
            break;
    }
}

void bc_icon(const sys_event& w, const Pen& pen, int i, double x, double y, double s) {
    const int icon = static_cast<int>(w.sp.num(static_cast<std::size_t>(i)));
    const double rock = std::sin(w.atime / 5) * 10;
    static constexpr struct {
        const char* sprite;
        double frame, scale;
    } icons[10] = {{"spr_rune", 1, 1},          {"spr_rune", 0, 1},          {"spr_rune", 2, 1}, {"spr_rune", 3, 1},
                   {"spr_gear", 2, 1},          {"spr_ui_btn", 12, 1},       {"spr_ui_event_icon", 5, 1},
                   {"spr_ui_event_icon", 7, 1}, {"spr_item", 61, 1},         {"spr_box_icon", 16, 0.8}};
    // Guards the table lookup: an index outside 0 to 9 leaves the button without a picture but
    // keeps its ring and caption.
    if (icon < 0 || icon > 9) return;
    pen.sprite(icons[icon].sprite, icons[icon].frame, x, y, icons[icon].scale * s, icons[icon].scale * s, rock,
               eng::c_white, 1);
}

void button(const sys_event& w, const Pen& pen, int i) {
    const auto k = static_cast<std::size_t>(i);
    const double s = w.btn_s.num(k);
    // A button whose turn in the opening has not come still has scale 0, so neither its circles
    // nor its caption may show.
    if (s <= 0) return;
    const double x = w.btn_x.num(k), y = w.btn_y.num(k);
    const int tint = tint_of(w.cc.num(k));
    const int t = static_cast<int>(w.ev_type);
    const double fs = t == 6 ? 0.7 * s : s;
    // Two rings of slightly different size turn against each other. The hero ring draws them at
    // 0.7 of the usual size.
    pen.sprite("spr_ui_circle", 0, x, y, fs, fs, w.angle, tint, 1);
    pen.sprite("spr_ui_circle", 0, x, y, 0.9 * fs, 0.9 * fs, -w.angle, tint, 1);
    const std::string caption = w.text.get(k).text();
    if (t == 6) {
        pen.sprite("spr_ui_circle", 1, x, y, 0.65 * s, 0.65 * s, 0, tint, 1);
        // type holds the hero's number here: 0 gets the gear, and hero h gets frame h - 1.
        const double h = w.type.num(k);
        if (h == 0) pen.sprite("spr_gear", 0, x, y, 0.8 * s, 0.8 * s, w.angle, eng::c_white, 1);
        else pen.sprite("spr_pet_icon", h - 1, x, y, s, s, 0, eng::c_white, 1);
        pen.text(x, y + 40, caption, readable_scale_in(caption, 0.5, 110), eng::c_white, 1, true);
        return;
    }
    if (t == 5) {
        pen.sprite("spr_ui_circle", 1, x, y, s, s, 0, tint, 1);
        pen.text(x, y, caption, caption_scale(caption, 0.7, s, w.btn_size, kCaptionRoom), eng::c_white, 1, true);
        // Buttons 1 and 2 cost 2 and 5 empty stars. With 3 held, the first reads 3/2 in white and
        // the second 3/5 in red.
        if (i == 1 || i == 2) {
            const double price = i == 1 ? 2 : 5;
            const int c = w.spelf_num >= price ? eng::c_white : kRed;
            pen.sprite("p_lstar", 0, x - 40, y + 60, 0.2, 0.2, w.atime * 10, eng::c_white, 1);
            pen.text(x + 10, y + 60, eng::num_to_text(w.spelf_num) + (i == 1 ? "/2" : "/5"), readable_scale(0.6), c, 1,
                     true);
        }
        return;
    }
    if (t == 4) {
        pen.sprite("spr_ui_circle", 1, x, y, s, s, 0, tint, 1);
        pen.text(x, y, caption, 1, eng::c_white, 1, true);
        return;
    }
    if (t >= 1 && t <= 3) {
        bc_icon(w, pen, i, x, y, s);
        pen.sprite("spr_ui_circle", 1, x, y, s, s, 0, tint, 0.35);
        // A wide caption is squeezed across rather than made smaller.
        const double rest = readable_scale(0.7 * w.btn_size);
        // Measured at rest size, so the squeeze stays the same while the button grows: a caption
        // 200 wide gets 160 / 200 = 0.8. The room of 1e9 below switches off the narrowing in
        // caption_scale, which would otherwise apply on top of this one. An empty caption has
        // width 0 and is not squeezed.
        const double width = eng::string_width(caption) * rest;
        const double squeeze = width > 0 ? std::min(160 / width, 1.0) : 1;
        pen.text(x, y + 60, caption, caption_scale(caption, 0.7, s, w.btn_size, 1e9), eng::c_white, 1, true, squeeze,
                 40);
        return;
    }
    kind_icon(w, pen, i, x, y, s);
    pen.sprite("spr_ui_circle", 1, x, y, s, s, 0, tint, 0.35);
    pen.text(x, y + 60 * s, caption, caption_scale(caption, 0.7, s, w.btn_size, kCaptionRoom), eng::c_white, 1, true);
}

void hold_feedback(const sys_event& w, const Pen& pen) {
    // The first ten frames show nothing, so a plain tap does not flash the skip mark.
    if (w.pp != 0 || w.cancel_v <= 10) return;
    const double x = w.touch_x, y = w.touch_y;
    // The black disc darkens with the hold and reaches full strength at 60 frames; it ignores the
    // wheel's fade.
    pen.sprite("spr_circle", 0, x, y, w.cancel_v, w.cancel_v, 0, eng::c_black, w.cancel_v / 60, false);
    const double r = 4.6875 * w.cancel_v / 40;
    pen.sprite("spr_circle", 0, x, y, r, r, 0, kRed, 0.7);
    pen.sprite("spr_ui_circle", 0, x, y, r / 4, r / 4, w.atime + 2 * w.cancel_v, eng::c_white, 1);
    pen.text(x, y - 80, "跳过事件", 0.8, eng::c_white, 1, true);
}

}  // namespace

void sys_event::draw() {
    // Font and alignment are shared drawing state, so they are read here and put back at the end;
    // alpha and colour are left at 1 and white.
    const int old_font = eng::draw_get_font();
    const eng::HAlign old_h = eng::draw_get_halign();
    const eng::VAlign old_v = eng::draw_get_valign();
    eng::draw_set_font(fx_text_font());
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);

    const Pen pen{DesignMap::now(), image_alpha};
    // Painted back to front: the header's veil must come before the buttons it darkens behind, and
    // the hold mark lies over everything.
    header(*this, pen);
    skip_hints(*this, pen);
    devil(*this, pen);
    for (int k = 0; k < static_cast<int>(btn_num); ++k) button(*this, pen, k);
    hold_feedback(*this, pen);

    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_font(old_font);
    eng::draw_set_halign(old_h);
    eng::draw_set_valign(old_v);
}

}  // namespace game
