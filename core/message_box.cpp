/*
 * Runs pop-up boxes from opening, through a tap, to the reply their owner reads back. s_call_info
 * creates and stacks a box; step then grows it and looks for taps or, once pp is 9, shrinks it. A
 * tap becomes a slot number in i, user_event turns that into an answer code, and answer() writes
 * the code into the owner's fields when the shrinking has ended. The type selects colours, slots,
 * labels and codes, so place_buttons, uses_slot, user_event and draw must agree on what each slot
 * means.
 */
#include "core/message_box.h"

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "core/ui_3dinfo.h"
#include "core/data_dir.h"
#include "core/design_space.h"
#include "core/markup.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "equipment/goods.h"
#include "equipment/outfits.h"
#include "core/ui_qqinfo.h"
#include "objects/net.h"

namespace game {

namespace {

// Hue of a colour on the 0-255 scale.
double colour_hue(int c) {
    double r = eng::colour_get_red(c) / 255.0, g = eng::colour_get_green(c) / 255.0, b = eng::colour_get_blue(c) / 255.0;
    double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    // Greys have no hue; returning here also avoids dividing by zero below.
    if (d <= 0) return 0;
    double h;
    // Negative when red leads and blue exceeds green, hence the +6 below. Red 1, green 0, blue 0.5
    // gives -0.5, then 5.5, and 5.5 / 6 * 255 = 233.75.
    if (mx == r) h = std::fmod((g - b) / d, 6.0);
    else if (mx == g) h = (b - r) / d + 2;
    else h = (r - g) / d + 4;
    if (h < 0) h += 6;
    return h / 6 * 255;
}

// The box font before the app controller has one: the text font's file and size.
int fallback_font() {
    // Static, so the font is added on the first call and the same handle is reused by later boxes.
    static int f = eng::font_add(data_dir() + "/ch.ttf", 15, true, 32, 127);
    return f;
}

// Looks the controller's font up again for each new box and checks that it still exists, because
// the controller may be absent or its font not yet made.
int box_font() {
    if (sys_ALL* app = eng::first<sys_ALL>(); app && eng::font_exists(static_cast<int>(app->t_font)))
        return static_cast<int>(app->t_font);
    return fallback_font();
}

// Counts the open wait boxes, including one that is already shrinking, since a box stays an
// instance until close_step destroys it.
int count_waits() {
    int n = 0;
    eng::with<ui_info>([&](ui_info& b) { n += b.is_wait() ? 1 : 0; });
    return n;
}

void close_click() { SC_Sound_n(kSndClick, 1.1); }

// From a round button's centre to the near edge of its word: just outside the tap circle.
constexpr double kBesideGap = 62;

}  // namespace

// Nothing here can depend on the opener's kind or text: s_call_info assigns them after
// instance_create returns. Colours and button places set here are therefore provisional and are
// computed again there.
void ui_info::create() {
    view_v_set(*this);
    image_alpha = 0;
    btntext.set(0, "免费复活");
    btntext.set(1, "星星复活");
    t_font = box_font();
    for (int k = 0; k < kInfoSlots; ++k) btn_s.set(static_cast<std::size_t>(k), 0);
    gear_index = eng::cosmetic_rng().irand(14);
    int placeholder = sprite_of("s_ui_null");
    sp = placeholder;
    sp2 = placeholder;
    set_colours();
    place_buttons();
    snd_play(3, SndGroup::ui);
    alarms[0] = 2;
}

// Stores absolute positions derived from x and y, so it must run again whenever the box moves or
// its type changes. Slot 4 sits at y - 141, inside the header bar, which spans y - 175 to y - 125
// at full height. Type 6 moves slots 2 and 3 up into that bar too, on the left.
void ui_info::place_buttons() {
    s_ui_btn_set(*this, 0, x - 150, y + 120, -0.9);
    s_ui_btn_set(*this, 1, x + 150, y + 120, -0.9);
    s_ui_btn_set(*this, 2, x, y + 120, 60);
    s_ui_btn_set(*this, 3, x + 200, y - 35, 60);
    s_ui_btn_set(*this, 4, x + 285, y - 141, 60);
    if (type == 6) {
        s_ui_btn_set(*this, 2, x - 285, y - 141, 60);
        s_ui_btn_set(*this, 3, x - 160, y - 141, 60);
    }
}

// Derives text, button and box colours from one hue, differing in saturation and brightness. Types
// 2 and 3 read sp_rank_c, so it must be set first. The default case draws a random palette entry
// on every call, so such a box can change tint between create, s_call_info and alarm 0.
void ui_info::set_colours() {
    int c;
    switch (static_cast<int>(type)) {
        case 0: case 6: c = s_get_color(8); break;
        case 1: c = s_get_color(6); break;
        case 2: case 3: c = static_cast<int>(sp_rank_c); break;
        case 4: case 5: c = s_get_color(9); break;
        case 9: c = s_get_color(11); break;
        default: c = s_get_color(eng::cosmetic_rng().irand2(6, 9)); break;
    }
    double hue = colour_hue(c);
    // A font_cc above 0 overrides the derived text colour; 0, which would be black, counts as no
    // override.
    font_c = font_cc > 0 ? font_cc : eng::make_colour_hsv(hue, 230, 70);
    btn_c = eng::make_colour_hsv(hue, 200, 240);
    box_c = eng::make_colour_hsv(hue, 150, 230);
}

void ui_info::alarm(int n) {
    if (n == 0) {
        // Wrapped two steps after opening, when the opener has put in its text and kind.
        if (strbreak_flag != 1) {
            // s_strbreak measures in the current font, so the box font has to be selected around
            // the call and the previous one put back.
            int old = eng::draw_get_font();
            eng::draw_set_font(static_cast<int>(t_font));
            // The limit is at scale 1 while draw shows the text at 1.5: 400 becomes 600, inside
            // the 640 wide box.
            text = s_strbreak(text, 400);
            eng::draw_set_font(old);
        }
        // Picks up sp_rank_c or font_cc values the opener assigned after s_call_info returned.
        set_colours();
    } else if (n == 1) {
        // A wait box whose answer never came.
        if (is_wait() && pp != 9) pp = 9;
    }
}

// Decides which slots can be pressed. The default group accepts 2 to 4 for several kinds at once;
// where a kind gives one of these no meaning, user_event ignores the tap.
bool ui_info::uses_slot(int slot) const {
    switch (static_cast<int>(type)) {
        case 6: return true;
        case 5: return slot == 0 || slot == 1 || slot == 4;
        case 1: return slot == 0 || slot == 1;
        case 9: return false;
        default: return slot >= 2;
    }
}

void ui_info::step() {
    view_v_set(*this);
    // A closing box no longer reaches taps(), so a chosen answer cannot be replaced by another tap
    // while it shrinks.
    if (pp == 9) {
        close_step();
        return;
    }
    open_step();
    taps();
}

// Opens in stages, each gated by the one before: width, height, contents, buttons. Width covers a
// fifth of the remaining distance per step, so from 0 it passes 560 on the tenth step, at about
// 571.
void ui_info::open_step() {
    box_w += (640 - box_w) / 5;
    if (box_w > 560) {
        // A damped spring: box_h_spring is a speed that carries over between steps, so the height
        // can overshoot 350 before settling. From rest at height 0 the speed is 52.5, then 81.375,
        // giving heights 52.5 and 133.875.
        box_h_spring += ((350 - box_h) / 2 - box_h_spring) * 0.3;
        box_h += box_h_spring;
    }
    // Approaches 1 without a fixed end. From 0 it takes 11 such steps to pass the 0.9 that taps()
    // requires.
    if (box_h > 320) image_alpha += (1 - image_alpha) / 5;
    if (image_alpha > 0.5 && spring_on == 1) {
        // Slot 0 alone drives the spring and the same change is added to every slot, which works
        // because create starts them all at 0.
        btn_s_spring += ((0.9 - btn_s.num(0)) / 1.5 - btn_s_spring) * 0.4;
        for (int k = 0; k < kInfoSlots; ++k) btn_s.set(static_cast<std::size_t>(k), btn_s.num(static_cast<std::size_t>(k)) + btn_s_spring);
        // A spring on reals never lands on exactly 0; it stops once it has settled.
        if (std::fabs(btn_s_spring) < 1e-4 && std::fabs(0.9 - btn_s.num(0)) < 1e-3) {
            btn_s_spring = 0;
            spring_on = 0;
            for (int k = 0; k < kInfoSlots; ++k) btn_s.set(static_cast<std::size_t>(k), 0.9);
        }
    }
}

void ui_info::taps() {
    // Only the topmost box listens, and none does while a wait box is open. With two ordinary
    // boxes at levels 1 and 2 the count is 2, so the first is blocked; once the second is
    // destroyed the count drops to 1 and the first responds again.
    if (is_wait() || level < eng::count<ui_info>() || count_waits() > 0) return;
    if (!eng::rge(image_alpha, 0.9)) return;
    const DesignMap m = DesignMap::now();
    if (pointer_pressed()) {
        // Clearing the slot first makes a press on empty space cancel any earlier one. If tap
        // areas overlap, the highest slot number wins, as the loop does not stop at a hit.
        btnid = -1;
        double mx = pointer_room_x(m), my = pointer_room_y(m);
        for (int k = 0; k < kInfoSlots; ++k)
            if (uses_slot(k) && ui_btn_hit(*this, k, mx, my, m)) btnid = k;
        if (btnid >= 0) btn_s.set(static_cast<std::size_t>(btnid), 1);
    }
    if (pointer_released()) {
        int b = static_cast<int>(btnid);
        // The release must land on the slot that was pressed, so sliding off a button before
        // letting go cancels it.
        if (b >= 0 && uses_slot(b) && ui_btn_hit(*this, b, pointer_room_x(m), pointer_room_y(m), m)) {
            i = b;
            user_event(1);
        }
        for (int k = 0; k < kInfoSlots; ++k) btn_s.set(static_cast<std::size_t>(k), 0.9);
    }
}

// Translates the slot in i into the answer code for this type. The same slot can mean different
// things: slot 4 answers 2 in type 4, 3 in type 5 and -1 in type 6.
void ui_info::user_event(int n) {
    if (n != 1) return;
    const int slot = static_cast<int>(i);
    // Only records the answer and starts the closing; the owner hears of it after the shrink
    // animation. Type 6 passes false for slots 2 and 3 to close without the click.
    auto close = [&](double answer, bool click = true) {
        pp = 9;
        call_c_id = answer;
        if (click) close_click();
    };
    switch (static_cast<int>(type)) {
        case 1:
            if (slot == 0) close(1);
            else if (slot == 1) close(2);
            break;
        case 2: case 3:
            if (slot == 2) {
                close(1);
            } else if (slot == 3) {
                // The box stays open under the card.
                if (sp_anngle == -90) {
                    // An angle of -90, set by s_star_notice for guns, doubles as the mark that
                    // sp_id is a gun rather than an outfit. The exists check keeps repeated
                    // presses from stacking cards.
                    if (!eng::exists<ui_qqinfo>()) {
                        ui_qqinfo* card = eng::instance_create<ui_qqinfo>(0, 0);
                        card->spr_gun = sp;
                        card->gunid = sp_id;
                        card->initial = 1;
                        card->depth = depth - 1;
                        snd_play(sp_id, SndGroup::gun_reload);
                    }
                } else if (!eng::exists<ui_3dinfo>()) {
                    ui_3dinfo* card = eng::instance_create<ui_3dinfo>(0, 0);
                    card->type = sp_id;   // no kind flag: an outfit
                    card->depth = depth - 1;
                }
                close_click();
            }
            break;
        case 4:
            if (slot == 2) close(1);
            else if (slot == 4) close(2);
            break;
        case 5:
            if (slot == 0) close(1);
            else if (slot == 1) close(2);
            else if (slot == 4) close(3);
            break;
        // The -1 from slot 4 is also what s_back_ini stores in call_c_id, so an owner has to look
        // at call_id to tell this answer from no answer.
        case 6:
            if (slot == 0) close(1);
            else if (slot == 1) close(2);
            else if (slot == 2) close(3, false);
            else if (slot == 3) close(4, false);
            else if (slot == 4) close(-1);
            break;
        case 9: break;
        default:
            if (slot == 2) close(1);
            break;
    }
}

// Undoes the opening in reverse order, one stage at a time. From alpha 1 and 640 x 350 it takes 5
// steps to fade, 7 to bring the height under 30 and 6 for the width, so the answer goes out on the
// 19th.
void ui_info::close_step() {
    if (image_alpha > 0) {
        image_alpha = image_alpha > 0.1 ? image_alpha / 2 : 0;
        return;
    }
    if (box_h > 30) {
        box_h -= box_h * 0.3;
        return;
    }
    if (box_w > 30) {
        box_w -= box_w * 0.4;
        return;
    }
    // Must come before the destroy, since the reply is read from this box's own fields.
    answer();
    eng::instance_destroy(*this);
}

// Delivers the reply by field name, so the owner can be of any type. A negative myid means nobody
// is waiting; from 100001 up it is a single instance, below that an object kind.
void ui_info::answer() {
    if (myid < 0) return;
    auto write = [this](eng::Instance& owner) {
        owner.set_field("call_id", my_back_id);
        owner.set_field("call_c_id", call_c_id);
    };
    if (myid >= 100001) {
        // The owner may have been destroyed while the box was open; the reply is then dropped.
        if (eng::Instance* owner = eng::find(myid)) write(*owner);
        return;
    }
    // An object kind: every instance of it (or of a kind built on it).
    eng::with<eng::Instance>([&](eng::Instance& inst) {
        for (const eng::TypeInfo* t : inst.object_type().chain)
            if (t->index == myid) {
                // The chain includes parent kinds, and stopping at the first match writes to each
                // instance once.
                write(inst);
                break;
            }
    });
}

// Opens a box and returns it so the caller can fill in the rest, such as myid and my_back_id for
// the reply. The type must be set before the waits are counted, or a new wait box would miss
// itself.
ui_info* s_call_info(double kind, const std::string& text) {
    ui_info* box = eng::instance_create<ui_info>(360, 640);
    box->type = kind;
    box->text = text;
    const int waits = count_waits();
    // The network client closes every wait box when its alarm 8 runs out.
    if (waits > 0)
        if (net* client = eng::first<net>()) client->alarms[8] = kWaitBoxSteps;
    // Wait boxes are left out of the level but get an extra 100 of depth to stay in front. With
    // one ordinary box open, a wait box gets level 1 and depth -10201; an ordinary box opened next
    // gets level 2 and depth -10102, behind it.
    box->level = eng::count<ui_info>() - waits;
    box->depth = -10100 - box->level - (box->is_wait() ? 100 : 0);
    // Shifts each further box so those beneath stay visible: level 1 is not moved, level 2 goes by
    // (2, 10). From level 20 on the shift stays at (38, 190), which keeps tall stacks from
    // drifting away.
    if (box->level < 20) {
        box->x += 2 * box->level - 2;
        box->y += 10 * box->level - 10;
    } else {
        box->x += 38;
        box->y += 190;
    }
    // Every box opened meanwhile restarts the client's alarm; still, a wait box goes at the
    // latest this long after it opened.
    if (box->is_wait()) box->alarms[1] = kWaitBoxSteps;
    // Repeated from create because the type and position have changed since then.
    box->set_colours();
    box->place_buttons();
    return box;
}

// Puts an owner's reply fields into the idle state. Call it before opening a box, as calling it
// afterwards could wipe a reply or the my_back_id that answer() copies into call_id.
void s_back_ini(eng::Instance& owner) {
    owner.set_field("call_id", -1);
    owner.set_field("my_back_id", 0);
    owner.set_field("call_c_id", -1);
}

// Kinds 1 and 3 are guns, 2 and 4 outfits; 1 and 2 open the "NEW!" box, 3 and 4 the level-up box.
void s_star_notice(double kind, double id, double old_level, double new_level) {
    const bool gun = kind == 1 || kind == 3;
    ui_info* box = s_call_info(kind <= 2 ? 2 : 3, "");
    box->sp_id = id;
    if (gun) {
        box->sp = s_qq(static_cast<int>(id));
        box->sp_anngle = -90;
        s_get_item_rank(*box, 1, id);
    } else {
        // An outfit has two layers: draw paints sp2 first and sp over it. A gun leaves sp2 at the
        // placeholder.
        const eng::GArray pieces = get_of_spr(id);
        box->sp2 = pieces.num(0);
        box->sp = pieces.num(1);
        s_get_item_rank(*box, 2, id);
    }
    if (kind == 3 || kind == 4) {
        // An old level of -1 means there is none to show: 2 to 3 reads "+2 -> +3", while -1 to 3
        // reads just "+3".
        std::string line = "+" + eng::num_to_text(new_level);
        if (old_level != -1) line = "+" + eng::num_to_text(old_level) + " -> " + line;
        box->sp_text = line + "\n" + (gun ? "暴击率" : "格挡");
    }
    // The colours made in s_call_info predate the rank lookup, and these types are tinted by
    // sp_rank_c.
    box->set_colours();
}

void ui_info::draw() {
    // Animation time advances per draw call, not per step.
    atime += 0.1;
    const DesignMap m = DesignMap::now();
    const double a = image_alpha;
    // Besides the gentle sway, the whole box starts 80 units high and slides down as its contents
    // fade in. Tap tests use the resting positions, without this offset.
    const double bob = std::sin(atime / 2) * 2 - (1 - a) * 80;
    const double cx = x, cy = y + bob;
    auto rx = [&](double dx) { return m.room_x(cx + dx); };
    auto ry = [&](double dy) { return m.room_y(cy + dy); };
    const double k = m.sxs;
    // The frame fades with the width, so it shows at half strength at 320, while the contents wait
    // for image_alpha.
    const double fade = box_w / 640;

    const int old_colour = eng::draw_get_colour();
    const double old_alpha = eng::draw_get_alpha();
    const int old_font = eng::draw_get_font();
    const eng::HAlign old_h = eng::draw_get_halign();
    const eng::VAlign old_v = eng::draw_get_valign();

    // The box: shadow, header bar and body.
    const double hw = box_w / 2, hh = box_h / 2, sh = 15 * a;
    eng::draw_set_alpha(0.8 * fade);
    eng::draw_set_colour(4210752);
    eng::draw_rectangle(rx(-hw + sh), ry(-hh + sh), rx(hw + sh), ry(hh + sh), false);
    eng::draw_set_alpha(fade);
    eng::draw_set_colour(eng::c_white);
    eng::draw_rectangle(rx(-hw), ry(-hh), rx(hw), ry(hh), false);
    eng::draw_set_colour(static_cast<int>(box_c));
    // The header is capped at the box's height so it cannot stick out below while the box is still
    // low.
    eng::draw_rectangle(rx(-hw), ry(-hh), rx(hw), ry(-hh + std::min(50.0, box_h)), false);
    // The absolute value keeps the gears turning one way, by up to 3 degrees per draw, in uneven
    // jerks.
    gear_angle += std::fabs(std::sin(atime * 20) * 3);
    if (int gear = sprite_of("spr_gear"); gear >= 0) {
        eng::draw_sprite_ext(gear, gear_index, rx(-hw), ry(-hh + 25), k, k, gear_angle, static_cast<int>(box_c), fade);
        eng::draw_sprite_ext(gear, gear_index, rx(hw), ry(-hh + 25), k, k, -gear_angle, static_cast<int>(box_c), fade);
    }

    eng::draw_set_font(static_cast<int>(t_font));
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    auto caption = [&](double dx, double dy, const std::string& s, double scale, int colour) {
        eng::draw_set_colour(colour);
        eng::draw_set_alpha(a);
        eng::draw_text_transformed(rx(dx), ry(dy), s, scale * k, scale * k, 0);
    };

    // Body text, markup and "#" breaks included.
    eng::draw_set_colour(static_cast<int>(font_c));
    // White as base_colour means no override, so the same colour is also set as the drawing colour
    // beforehand. The spacing of 24 is scaled too, giving 36 design units between lines.
    draw_text_custom(rx(0), ry(-40 + txt_fixy), text, 1.5 * k, a, static_cast<int>(font_c), 24);

    const int t = static_cast<int>(type);
    if (t == 2 || t == 3) {
        if (int light = sprite_of("spr_star"); light >= 0)
            eng::draw_sprite_ext(light, 0, rx(0), ry(-60), 3 * k, 3 * k, atime * 10, eng::c_white, 0.3 * a);
        for (double spr : {sp2, sp}) {
            if (spr < 0) continue;
            eng::draw_sprite_ext(static_cast<int>(spr), 0, rx(0), ry(-60), sp_s * 1.1 * k, sp_s * 1.1 * k, sp_anngle, eng::c_black, 0.3 * a);
            eng::draw_sprite_ext(static_cast<int>(spr), 0, rx(0), ry(-60), sp_s * k, sp_s * k, sp_anngle, eng::c_white, a);
        }
        caption(-180, -110, sp_rank, 2, static_cast<int>(sp_rank_c));
        caption(-180, 0, s_get_str(sp_anngle == -90 ? 10 : 9, sp_id), 1.5, static_cast<int>(sp_rank_c));
        if (t == 2) {
            caption(0, -165, "(可以在游戏中的商店出现了！)", 0.75, static_cast<int>(font_c));
            caption(0, -10 + std::sin(atime / 1.5) * 5, "NEW!", 1.5, static_cast<int>(btn_c));
        } else {
            caption(0, 30, sp_text, 1.5, static_cast<int>(font_c));
        }
    }
    // A title stands in the body, its letters a few pixels under the header's seam.
    auto title = [&](double dy, double scale) {
        // Half the scaled text height keeps the top edge, not the centre, under the header. At
        // full height, scale 2 and a text height of 20, the limit is -175 + 56 + 20 = -99, which
        // overrides the requested -110.
        const double half = eng::string_height(text_title) * scale / 2;
        caption(0, std::max(dy, -hh + 50 + 6 + half), text_title, scale, static_cast<int>(font_c));
    };
    if (t == 4) title(-110, 2);
    if (t == 5 || t == 6) title(-120 + txt_fixy, 1.8);

    // Buttons, at their slots (relative to the box's resting centre, bobbing with it).
    const int longbtn = sprite_of("spr_ui_longbtn"), round = sprite_of("spr_ui_btn");
    auto long_button = [&](int slot, const std::string& label) {
        // Dividing by the resting scale 0.9 makes the button 270 x 54 at rest and 300 x 60 while
        // pressed.
        double s = btn_s.num(static_cast<std::size_t>(slot));
        double dx = btn_x.num(static_cast<std::size_t>(slot)) - x, dy = btn_y.num(static_cast<std::size_t>(slot)) - y;
        if (longbtn >= 0)
            eng::draw_sprite_ext(longbtn, 0, rx(dx), ry(dy), 270.0 / 400 * s / 0.9 * k, 54.0 / 100 * s / 0.9 * k, 0,
                                 static_cast<int>(btn_c), a);
        caption(dx, dy, label, 1.5 * s / 0.9, static_cast<int>(font_c));
    };
    auto round_button = [&](int slot, int icon, const std::string& label) {
        double s = btn_s.num(static_cast<std::size_t>(slot));
        double dx = btn_x.num(static_cast<std::size_t>(slot)) - x, dy = btn_y.num(static_cast<std::size_t>(slot)) - y;
        // Unlike the long button, this is not divided by 0.9: it is 108 across at rest and 120
        // while pressed.
        if (round >= 0)
            eng::draw_sprite_ext(round, icon, rx(dx), ry(dy), 120.0 / 128 * s * k, 120.0 / 128 * s * k, 0,
                                 static_cast<int>(btn_c), a);
        if (!label.empty()) caption(dx, dy, label, 1.2 * s, static_cast<int>(font_c));
    };
    // A round button's word beside it, just past its tap circle, for the boxes whose only
    // buttons are round: the icon alone does not say what a press does. A button at the
    // box's right edge has its word on its left.
    auto beside = [&](int slot, const std::string& word, bool on_left = false) {
        double s = btn_s.num(static_cast<std::size_t>(slot));
        double dx = btn_x.num(static_cast<std::size_t>(slot)) - x, dy = btn_y.num(static_cast<std::size_t>(slot)) - y;
        eng::draw_set_halign(on_left ? eng::HAlign::right : eng::HAlign::left);
        caption(dx + (on_left ? -kBesideGap : kBesideGap), dy, word, 1.5 * s / 0.9, static_cast<int>(font_c));
        // caption() relies on the alignment in force, so centring has to be restored for the
        // captions drawn after this word.
        eng::draw_set_halign(eng::HAlign::centre);
    };
    switch (t) {
        case 1:
            long_button(0, "确定");
            long_button(1, "取消");
            break;
        case 5: case 6:
            long_button(0, btntext.get(0).text());
            long_button(1, btntext.get(1).text());
            if (t == 6) {
                round_button(2, 0, "置顶");
                round_button(3, 0, "交换");
            }
            round_button(4, 3, "");
            break;
        case 9:
            if (int star = sprite_of("spr_star"); star >= 0)
                eng::draw_sprite_ext(star, 0, rx(0), ry(60), k, k, atime * 30, static_cast<int>(btn_c), a);
            break;
        default:
            round_button(2, 1, "");
            beside(2, "确定");
            if (t == 2 || t == 3) {
                round_button(3, 2, "");
                beside(3, "详情");
            }
            if (t == 4) {
                round_button(4, 3, "");
                beside(4, "取消", true);
            }
            break;
    }

    // Drawing state is shared with whatever draws next. The font matters even after
    // draw_text_custom, because a font command in the body text outlasts that call.
    eng::draw_set_colour(old_colour);
    eng::draw_set_alpha(old_alpha);
    eng::draw_set_font(old_font);
    eng::draw_set_halign(old_h);
    eng::draw_set_valign(old_v);
}

}  // namespace game
