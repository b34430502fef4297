/*
 * Runs a speech bubble from opening through typing to fading, and draws it as a stretched sprite
 * with text on top. Each step may move one character from the raw text to the visible text and
 * measure the result, which sets a target size; each draw eases the shown size toward that target
 * and then works out the position from it. The factory functions set fields after creation, so
 * they override what create() chose.
 */
#include "guide/obj_dialog.h"

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "core/data_dir.h"
#include "core/design_space.h"
#include "core/markup.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "engine/audio/audio.h"
#include "engine/gfx/draw.h"
#include "engine/util/real.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "objects/ef_ani.h"

namespace game {

namespace {

constexpr int kBodyTint = 0x404040;   // rgb(64, 64, 64)

bool is_digit(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

// The next whole character of `s` from byte i ("" at the end).
std::string char_at(const std::string& s, std::size_t i) {
    if (i >= s.size()) return "";
    // Taking at least one byte keeps the typing moving forward even if the decoder reports a
    // length of 0.
    return s.substr(i, std::max<std::size_t>(1, eng::utf8_next(s, i)));
}

}  // namespace

int cutin_font() {
    static int font = -1;
    // The handle starts at -1 and is kept between calls; the font is loaded again if it no longer
    // exists.
    if (!eng::font_exists(font)) font = eng::font_add(data_dir() + "/ch.ttf", 30, true, 32, 127);
    return font;
}

void obj_dialog::create() {
    text_sep = 24 * text_size;
    if (const sys_ALL* app = eng::first<sys_ALL>()) t_font = app->t_font;
    log_spr = sprite_of("spr_dialog");
    snd_vocal = sound_of("snd_vocal");
}

void obj_dialog::blip() {
    if (type == -1 || type == 1) return;
    if (real_location != 0 || snd_vocal < 0) return;
    // A blip still sounding is left to finish, so fast typing does not stack copies of it.
    if (eng::audio_is_playing(static_cast<int>(snd_vocal))) return;
    SC_Sound(static_cast<int>(snd_vocal), snd_vocal_pitch);
}

// For a world-point bubble the emoji position is an offset from the bubble; otherwise it is used
// as it stands. The effect starts on a common sprite and carries the digit's own sprite in
// sp_time.
void obj_dialog::spawn_emoji(int d) {
    double ex = emoj_x, ey = emoj_y;
    if (real_location == 2) {
        ex += x;
        ey += y;
    }
    const int spr = sprite_of("spr_m_" + std::to_string(d));
    if (spr < 0) return;
    if (ef_ani* e = eng::instance_create<ef_ani>(ex, ey)) {
        e->sprite_index = sprite_of("spr_m_z");
        e->sp_time = spr;
        e->image_index = 0;
        e->depth = depth - 1;
    }
}

void obj_dialog::measure() {
    eng::draw_set_font(static_cast<int>(t_font));
    text_now_r = s_strbreak(text_now_z, text_len);
    const double w = eng::string_width_ext(text_now_r, text_sep, -1);
    const double h = eng::string_height_ext(text_now_r, text_sep, -1);
    // Sizes are scales of the frame sprite, not pixels: text 190 wide with board 10, sw 50 and
    // text_size 1 gives 4.
    text_w = (w + board) / sw * text_size;
    text_h = (h + board) / sh * text_size;
}

// text_now keeps the codes too, so its byte length is the read position in text, while text_now_z
// holds just what is shown. For "@5Hi" the first call consumes "@5" and shows nothing new; the
// second shows "H".
void obj_dialog::type_next() {
    const std::string c = char_at(text, text_now.size());
    text_now += c;
    if (c == "@" || c == "$") {
        const std::string d = char_at(text, text_now.size());
        text_now += d;
        if (is_digit(d)) {
            if (c == "@") text_cc = s_get_color(d[0] - '0');
            else spawn_emoji(d[0] - '0');
        }
    } else {
        text_now_z += c;
    }
    measure();
}

void obj_dialog::step() {
    atime += 0.1;
    if (pp == 0) {
        text_w += 0.1;
        text_h += 0.1;
        // With the default sw of 50 the opening ends once the scale passes 0.2, a few steps in.
        if (text_w > 10 / sw) pp = 1;
    } else if (pp == 1) {
        if (text_time < text_speed) {
            text_time += 1;
        } else {
            text_time = 0;
            blip();
            if (text_now.size() < text.size()) type_next();
            else pp = 2;
        }
    } else if (pp == 2) {
        if (ptime > 0) {
            ptime -= 1;
        } else {
            image_alpha -= 0.1;
            if (eng::rle(image_alpha, 0)) {
                eng::instance_destroy(*this);
                return;
            }
        }
    }
    // Covers a tenth of the remaining distance per step, so a gap of 100 becomes 90, then 81.
    // Without a speaker the bubble stays where it is.
    if (const eng::Instance* owner = eng::find(myid)) {
        x += (owner->x - x) * 0.1;
        y += (owner->y - y) * 0.1;
    }
}

void obj_dialog::anchor(double& ax, double& ay) {
    view_v_set(*this);
    // down_flag 1 puts the bubble's centre half its height above the point, -1 the same distance
    // below.
    const double lift = text_h_r * sh / 2 * down_flag;
    if (real_location == 0) {
        set_s_xy_local(*this, x + fix_x, y + fix_y - lift);
        ax = s_x;
        ay = s_y;
        return;
    }
    if (real_location == 1) {
        if (eng::Instance* nova = eng::find(myid)) {
            if (bubble_above_companion(*nova)) {
                fix_x = 0;
                fix_y = -50;
                emoj_x = nova->x + 100;
                emoj_y = y;
            } else {
                fix_y = 50;
                // Half the target width plus 60 keeps the near edge 60 from the companion's x: at
                // text_w 4 and sw 50 the offset is 160. It opens to the right when the companion
                // is left of 360, otherwise to the left.
                const double side = 60 + text_w * sw / 2;
                fix_x = nova->x < 360 ? side : -side;
                emoj_x = nova->x;
                emoj_y = y - 50;
            }
        }
    }
    ax = x + fix_x;
    ay = y + fix_y - text_h_r * sh / 2 * down_flag;
    // The companion's bubble stays above the tab bar when it stands on the heroes' stand.
    if (real_location == 1) ay = std::min(ay, syy + 1165 * sys - text_h_r * sh / 2 * sys);
    if (real_location == 2) {
        // Kept inside the view sideways and between design rows 50 and 1050.
        const eng::ViewRect v = eng::view_get();
        const double hw = text_w_r * sw / 2 * sxs, hh = text_h_r * sh / 2 * sys;
        const double left = v.x + hw, right = v.x + v.w - hw;
        // std::clamp needs its lower bound not above the upper one, so a bubble wider than the
        // view is centred instead. The vertical case below does likewise.
        ax = left <= right ? std::clamp(ax, left, right) : v.x + v.w / 2;
        const double top = syy + 50 * sys + hh, bottom = syy + 1050 * sys - hh;
        ay = top <= bottom ? std::clamp(ay, top, bottom) : (top + bottom) / 2;
    }
}

void obj_dialog::draw() {
    // Each draw closes 70 percent of the gap to the measured size, so a gap of 1 shrinks to 0.3,
    // then 0.09. This comes before anchor(), which places the bubble by the eased size.
    text_w_r += (text_w - text_w_r) * 0.7;
    text_h_r += (text_h - text_h_r) * 0.7;
    double ax = 0, ay = 0;
    anchor(ax, ay);
    const int spr = static_cast<int>(log_spr);
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    // log_spr2 is a frame number of the same sprite, and 0 means no decoration. Two copies, the
    // second turned over by negative scales, pulse between 1.5 and 1.9 times the bubble's size out
    // of step.
    if (log_spr2 > 0) {
        const double k1 = 1.5 + std::fabs(0.4 * std::sin(atime)), k2 = 1.5 + std::fabs(0.4 * std::cos(atime));
        eng::draw_sprite_ext(spr, log_spr2, ax, ay, text_w_r * k1 * sxs, text_h_r * k1 * sys, 0, 0xFFFFFF, a);
        eng::draw_sprite_ext(spr, log_spr2, ax, ay, -text_w_r * k2 * sxs, -text_h_r * k2 * sys, 0, 0xFFFFFF, a);
    }
    // The untinted copy goes first and is larger by board in all, leaving a rim around the dark
    // body; just this copy sways, by up to a degree.
    eng::draw_sprite_ext(spr, 0, ax, ay, (text_w_r + board / sw) * sxs, (text_h_r + board / sh) * sys,
                         image_angle + std::sin(atime), 0xFFFFFF, a);
    eng::draw_sprite_ext(spr, 0, ax, ay, text_w_r * sxs, text_h_r * sys, image_angle, kBodyTint, a);
    if (text_now_r.empty()) return;
    eng::draw_set_font(static_cast<int>(t_font));
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    const int cc = static_cast<int>(text_cc);
    eng::draw_text_ext_transformed_colour(ax, ay, text_now_r, text_sep, -1, text_size * sxs, text_size * sys,
                                          image_angle, cc, cc, cc, cc, a);
    // Alignment is shared drawing state, so later text would inherit the centring if it were not
    // put back.
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
}

obj_dialog* c_dialog(double owner, double fix_x, double fix_y, const std::string& text, double speed, double wrap) {
    obj_dialog* d = eng::instance_create<obj_dialog>(0, 0);
    if (!d) return nullptr;
    d->myid = owner;
    d->fix_x = fix_x;
    d->fix_y = fix_y;
    d->text = text;
    if (speed > 0) d->text_speed = speed;
    if (wrap > 0) d->text_len = wrap;
    return d;
}

obj_dialog* c_dialog_ext(double owner, double fix_x, double fix_y, const std::string& text, double depth,
                         double size, double angle) {
    obj_dialog* d = c_dialog(owner, fix_x, fix_y, text);
    if (!d) return nullptr;
    d->depth = depth;
    // Starting at the owner avoids the glide from the room origin that a plain c_dialog bubble
    // makes.
    if (const eng::Instance* o = eng::find(owner)) {
        d->x = o->x;
        d->y = o->y;
    }
    d->log_spr = sprite_of("spr_dialog2");
    // measure() divides by sw and sh, so they must match the new frame sprite or the bubble would
    // not fit its text.
    d->sw = eng::sprite_get_width(static_cast<int>(d->log_spr));
    d->sh = eng::sprite_get_height(static_cast<int>(d->log_spr));
    d->t_font = cutin_font();
    d->text_size = size;
    d->image_angle = angle;
    d->board = 30;
    d->text_sep = 40;
    return d;
}

}  // namespace game
