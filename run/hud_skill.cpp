// The skill key: backing plate, the current hero's icon group, the energy gauge, its numbers
// and the ring of its touch area. Three heroes' meters run on the frames this key is drawn.
#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "core/global.h"
#include "core/readable.h"
#include "core/sys_all.h"
#include "core/ui_basic.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/real.h"
#include "objects/enemy.h"
#include "objects/system.h"
#include "player/energy.h"
#include "run/hud.h"
#include "run/hud_common.h"

namespace game {

namespace {

// Indexed by element frame, so the order must match the frames of spr_element2 that Key::overlay
// tints.
constexpr int kElement[4] = {hud::rgb(255, 95, 90), hud::rgb(51, 167, 247), hud::rgb(21, 205, 81),
                             hud::rgb(235, 235, 2)};
constexpr int kRose = hud::rgb(255, 27, 125);
// The widest a line over the key runs: past its plate, short of the screen's edge.
constexpr double kKeyTextRoom = 170;
// Hero 12's tier text, centred 30 right of the key's middle.
constexpr double kTierTextRoom = 100;

// x, y: the key's design point; m maps it and every offset and size onto the view.
struct Key {
    // Key holds a reference to the system and is built anew for each draw. Its x and y already
    // include the first tilt layer's offset, so the helpers add only their own dx and dy.
    system& s;
    double x, y;
    hud::Design m;
    void icon(const char* name, double frame, double dx, double dy, double scale, bool lit, double angle = 0,
              double alpha = 1) const {
        eng::draw_sprite_ext(sprite_of(name), frame, m.x(x + dx), m.y(y + dy), m.w(scale), m.h(scale), angle,
                             lit ? 0xFFFFFF : hud::kGrey, alpha);
    }
    void tinted(const char* name, double frame, double dx, double dy, double scale, int colour, double alpha,
                double angle = 0) const {
        eng::draw_sprite_ext(sprite_of(name), frame, m.x(x + dx), m.y(y + dy), m.w(scale), m.h(scale), angle, colour,
                             alpha);
    }
    // A slowly turning glow whose scale beats between 0.5 and 0.7, or 0.4 and 0.6 when small. Call
    // it before the icon, which would otherwise be covered.
    void light(double dx = 0, double dy = 0, bool small = false, double alpha = 1) const {
        const double sc = (small ? 0.4 : 0.5) + 0.2 * std::abs(std::sin(s.atime));
        tinted("spr_bar_res", 0, dx, dy, sc, 0xFFFFFF, alpha, 5 * s.atime);
    }
    // Shows only while the sine is positive, so the colour swells and vanishes in turn. The frame
    // check keeps kElement from being read outside its four entries.
    void overlay(double frame, double dx, double dy, double scale) const {
        const double p = std::sin(s.atime);
        const int f = static_cast<int>(frame);
        if (p > 0 && f >= 0 && f < 4) tinted("spr_element2", frame, dx, dy, scale, kElement[f], p);
    }
};

// Slot 0 of hero_energy is the current energy, slot 1 its maximum and slot 2 the eased gauge; from
// slot 3 on the meaning depends on the hero. en and mx are read once up front, so a case that
// changes the energy must read slot 0 again.
void hero_icons(system& s, const Key& k) {
    eng::GArray& e = s.hero_energy;
    const double en = e.num(0), mx = e.num(1);
    const bool full = eng::req(en, mx);
    // The caller has checked that g_hero is a whole number from 0 to 12, so the cast loses
    // nothing.
    switch (static_cast<int>(global.g_hero)) {
    case 0:
        k.tinted("spr_star", 0, 0, 0, 0.2 + 0.1 * std::abs(std::sin(s.atime)), 0xFFFFFF, 0.8);
        k.icon("spr_gear", 0, 0, 0, 0.5, full, 3 * s.atime);
        break;
    case 1:
        if (full) k.light();
        // A 4 here is no single element and has no entry in kElement, so it gets its own spinning
        // icon and no overlay.
        if (e.num(3) == 4) {
            k.icon("spr_pick_elf", 2 * s.atime, 0, 0, 0.9, true, 35 * s.atime);
        } else {
            k.icon("spr_element", e.num(3), 0, 0, 0.5, true);
            k.overlay(e.num(3), 0, 0, 0.5);
        }
        break;
    case 2: {
        const double r = mx != 0 ? en / mx : 0;
        // The icon grows with the energy: at half, its scale beats between 0.15 and 0.25. An unset
        // maximum counts as empty.
        const double sc = 0.3 * r + 0.1 * std::abs(std::sin(s.atime));
        k.tinted("skill_3", 0, 0, 0, sc, kRose, 1);
        if (std::sin(s.atime) > 0) k.tinted("skill_3", 0, 0, 0, sc, 0xFFFFFF, std::sin(s.atime));
        hud::text_font();
        eng::draw_set_halign(eng::HAlign::centre);
        eng::draw_set_valign(eng::VAlign::middle);
        eng::draw_set_colour(hud::tint(s.ccx));
        eng::draw_set_alpha(1);
        const double ts = readable_scale_in(e.get(3).text(), 0.38, kKeyTextRoom);
        eng::draw_text_transformed(k.m.x(k.x), k.m.y(k.y - 30), e.get(3).text(), k.m.w(ts), k.m.h(ts), 0);
        break;
    }
    case 3:
        // A negative slot 3 means there is nothing to show beside the icon, which stays grey.
        if (e.num(3) < 0) {
            k.icon("skill_4", 0, 0, 0, 0.6, false);
        } else {
            k.light();
            k.icon("skill_4", 0, 0, 0, 0.6, true);
            k.icon("spr_rank", e.num(3), 50, -10, 0.3, true);
            k.icon("spr_ui_res_w", e.num(4), -50, -10, 0.3, true);
        }
        break;
    case 4:
        // Slots 3 and 4 hold the frame plus one, leaving 0 for "none": a 3 draws frame 2, and a 0
        // draws frame 0 in grey.
        if (e.num(3) > 0) { k.light(-35, 0, true, 0.5); k.icon("spr_acher_skill", e.num(3) - 1, -35, 0, 0.8, true); }
        else k.icon("spr_acher_skill", 0, -35, 0, 0.8, false);
        if (e.num(4) > 0) k.icon("spr_acher_skill", e.num(4) - 1, 40, 0, 0.6, true);
        else k.icon("spr_acher_skill", 0, 40, 0, 0.6, false);
        break;
    case 5:
        if (e.num(3) > 0) {
            k.icon("skill_4", 0, -40, 0, 0.7, true);
            k.light(40, 0, true, 0.5);
            static constexpr const char* effect[5] = {"", "spr_pick_ammo", "bbs_6_atk", "spr_pick_heart", "spr_box_icon"};
            // The empty first entry lets slot 3 index the table directly. The clamp keeps larger
            // values inside it and lifts a fraction such as 0.5, which the cast turns into 0, to
            // 1.
            const int f = std::clamp(static_cast<int>(e.num(3)), 1, 4);
            k.tinted(effect[f], 0, 40, 0, 0.8, 0xFFFFFF, 0.8);
        } else {
            k.icon("skill_4", 0, 0, 0, 0.8, false);
        }
        break;
    case 6:
        // This key lights from 20 energy, not from the maximum. Below 20 the timer stands still
        // and the current element stays on show in grey.
        if (en >= 20) {
            // The offered element moves on every 182 drawn frames; a change due under an
            // overlay waits for it to close.
            if (e.num(4) < 0 && ui_isopen() == 0) {
                e.set(3, std::fmod(e.num(3) + 1, 4));
                // Counting from 180 to -1 takes 181 frames and the change happens on the one
                // after. The count runs on under an open overlay; only the change itself waits.
                e.set(4, 180);
            } else if (e.num(4) >= 0) {
                e.set(4, e.num(4) - 1);
            }
            k.light(0, 0, false, 0.6);
            k.tinted("spr_pick_elf", 0, 0, 0, 0.35, 0xFFFFFF, 0.5);
            k.icon("spr_element", e.num(3), 0, 0, 0.5, true);
            k.overlay(e.num(3), 0, 0, 0.5);
        } else {
            k.icon("spr_pick_elf", 0, 0, 0, 0.35, false);
            k.icon("spr_element", e.num(3), 0, 0, 0.5, false);
        }
        break;
    case 7:
        if (en >= mx) k.light();
        k.icon("spr_mode_skill", e.num(3), 0, 0, 0.6, en >= mx);
        break;
    case 8:
        if (en >= 5) {
            k.light();
            k.icon("skill_4", 0, 0, 0, 0.6, true);
            if (e.num(3) == 1 && std::sin(2 * s.atime) > 0)
                k.tinted("skill_4", 0, 0, 0, 0.6 + 0.1 * std::abs(std::sin(s.atime)), kRose, std::sin(2 * s.atime));
        } else {
            k.icon("skill_4", 0, 0, 0, 0.6, false);
        }
        break;
    case 9:
        // The meter refills one point per drawn frame, whatever the game speed.
        if (eng::rlt(en, mx)) e.set(0, en + 1);
        // Slot 0 is read again because en is from before the refill, so the key lights on the very
        // frame the meter gets full.
        if (e.num(0) >= mx) k.light();
        k.icon("skill_4", 0, 0, 0, 0.8, e.num(0) >= mx);
        k.tinted("spr_element", s.sys_player_value.num(3) == 0 ? 0 : 1, 60, -25, 0.2,
                 s.sys_player_value.num(3) == 0 ? kElement[0] : kElement[1], 0.8);
        break;
    case 10:
        k.icon("spr_elf", 0, 0, 0, 1.3, full, 3 * s.atime, 0.8);
        if (std::sin(s.atime) > 0) k.icon("spr_bar_res", 0, 0, 0, 1.7, full, 0, std::sin(s.atime));
        break;
    case 11: {
        // A colour order of its own, indexed by slot 4; it differs from kElement, so the two
        // tables cannot be swapped.
        static constexpr int kind[3] = {hud::rgb(255, 95, 90), hud::rgb(235, 235, 2), hud::rgb(51, 167, 247)};
        const int f = std::clamp(static_cast<int>(e.num(4)), 0, 2);
        k.icon("spr_qq_knife", 0, 50, 7, 1.3, true);
        if (std::sin(s.atime) > 0) k.tinted("spr_qq_knife", 0, 50, 7, 1.3, kind[f], std::sin(s.atime));
        k.icon("spr_ui_res", e.num(4), -40, 7, 0.4, true);
        hud::text_font();
        eng::draw_set_halign(eng::HAlign::centre);
        eng::draw_set_valign(eng::VAlign::middle);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_set_alpha(1);
        const double ts = readable_scale_in(e.get(8).text(), 0.6, kKeyTextRoom);
        eng::draw_text_transformed(k.m.x(k.x), k.m.y(k.y - 43), e.get(8).text(), k.m.w(ts), k.m.h(ts), 0);
        break;
    }
    case 12: {
        // While slot 5 is above 0, slot 7 counts down to the next playerskill_add(6), then
        // restarts at a length that depends on slot 3. The count moves only when the game is
        // running, no overlay is open and an enemy exists.
        if (e.num(5) > 0) {
            if (e.num(7) < 0) {
                playerskill_add(6);
                e.set(7, hero12_countdown(e.num(3)));
            } else if (global.GAME_SPEED > 0 && global.GAME_STOP == 0 && ui_isopen() == 0 && eng::exists<enemy>()) {
                e.set(7, e.num(7) - 1);
            }
        }
        // Reads slot 0 afresh, as playerskill_add may have run since en was taken.
        const bool ready = e.num(0) >= 5;
        if (ready) k.light(-50, -10, true, 0.5);
        k.icon("spr_sp_icon12", e.num(3), -50, -10, 0.6, ready);
        hud::text_font();
        eng::draw_set_halign(eng::HAlign::centre);
        eng::draw_set_valign(eng::VAlign::middle);
        eng::draw_set_colour(hud::tint(s.ccx));
        eng::draw_set_alpha(1);
        // The tier's number and name, each a readable line, the pair lifted by half what it
        // grew so its foot stays clear of the energy count below.
        const double ts = readable_scale_in(e.get(4).text(), 0.5, kTierTextRoom);
        // With a text 80 high and a scale raised from 0.5 to 0.7, the lift is 80 * 0.2 / 2 = 8.
        // The height is measured with the current font, so text_font must come first.
        const double sep = ready ? 50 : 40, lift = eng::string_height_ext(e.get(4).text(), sep, -1) * (ts - 0.5) / 2;
        eng::draw_text_ext_transformed(k.m.x(k.x + 30), k.m.y(k.y + (ready ? -10 : -15) - lift), e.get(4).text(), sep,
                                       10000, k.m.w(ts), k.m.h(ts), 0);
        break;
    }
    default:
        break;
    }
}

}  // namespace

// Moves the ring up and away from its screen edge as it grows. At s = 1 it sits on the key at
// scale 0.8; at s = 1.4 it shifts 34 inwards and 18 up, at scale 1.12.
RingPlace skill_ring(double skill_x, double skill_y, bool right, double s) {
    const double dx = (s - 1) * 85, dy = (s - 1) * 45;
    return {right ? skill_x - dx : skill_x + dx, skill_y - dy, 0.8 * s};
}

void hud_draw_skill(system& s) {
    const double guide = global.g_guide;
    // Through the guide steps from 0 to 19, and at 20 until g_guide2 is above 0, the function ends
    // here, so the hero timers in hero_icons stand still too.
    if (!(guide < 0 || (guide == 20 && global.g_guide2 > 0) || guide > 20)) return;
    const sys_ALL* app = eng::first<sys_ALL>();
    // The opposite reading of control_mode2 to the one in draw_gun_key, which puts the two keys on
    // different sides.
    const bool right = app ? app->control_mode2 == 1 : true;
    const double size = app ? app->btn_size2 : 1;
    s.skill_x = right ? 630 : 90;
    s.skill_y = 1235;
    s.alpha = 1;
    const double lx = s.ui_tx1 * s.ui_fix, ly = s.ui_ty1 * s.ui_fix;
    const hud::Design m = hud::design_of(s);
    const Key key{s, s.skill_x + lx, s.skill_y + ly, m};
    const int theme = hud::tint(s.main_ccr);

    eng::draw_sprite_ext(sprite_of("spr_box_info_1"), 0, m.x(key.x), m.y(key.y), m.w(0.8), m.h(0.8), 0, theme, 0.5);

    eng::GArray& e = s.hero_energy;
    const auto g = static_cast<int>(global.g_hero);
    // Rejects a hero outside 0 to 12 or with a fraction. Only the plate and the ring are drawn
    // then, and hero_energy is left alone.
    const bool known = g >= 0 && g <= 12 && g == global.g_hero;
    if (known) {
        // Must be set before hero_icons, which colours the texts of heroes 2 and 12 with it.
        s.ccx = s.main_ccr < 0 ? 0xFFFFFF : s.main_ccr;
        const double mx = e.num(1) != 0 ? e.num(1) : 1;
        // Slot 2 follows the fill in hundredths of a 633-wide bar, a tenth of the gap per frame.
        // Half energy aims at 31650, which is drawn as 31650 / 100 * 0.25 = 79 of the gauge's 158
        // units.
        e.set(2, e.num(2) + 0.1 * (633 * e.num(0) / mx * 100 - e.num(2)));
        hero_icons(s, key);

        // Gauge: back and fill, a quarter wide.
        const double gx = key.x - 80, gy = key.y + 20;
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_set_alpha(0.5);
        eng::draw_rectangle(m.x(gx), m.y(gy), m.x(gx + 633 * 0.25), m.y(gy + 8), false);
        eng::draw_set_colour(theme);
        eng::draw_set_alpha(0.6);
        eng::draw_rectangle(m.x(gx), m.y(gy), m.x(gx + std::max(0.0, e.num(2) / 100) * 0.25), m.y(gy + 8), false);

        // Heroes 7 and 9 get the gauge without numbers. Hero 12 adds slot 5 in brackets, as in
        // "3/5(2)".
        if (g != 7 && g != 9) {
            std::string t = eng::num_to_text(e.num(0)) + "/" + eng::num_to_text(e.num(1));
            if (g == 12) t += "(" + eng::num_to_text(e.num(5)) + ")";
            hud::number_font();
            eng::draw_set_halign(eng::HAlign::centre);
            eng::draw_set_valign(eng::VAlign::top);
            eng::draw_set_colour(theme);
            eng::draw_set_alpha(1);
            // A readable line, kept to the gauge's width; a raised line grows upwards, as the
            // key stands on the screen's bottom edge.
            const double ts = readable_scale_in(t, 0.15, 633 * 0.25);
            // Lifts the line by exactly what it grew, so its foot stays put: 100 high at scale
            // 0.25 instead of 0.15 moves it up 10.
            const double ty = key.y + 19 - eng::string_height(t) * (ts - 0.15);
            eng::draw_text_transformed(m.x(key.x), m.y(ty), t, m.w(ts), m.h(ts), 0);
        }
    }

    RingPlace ring = skill_ring(s.skill_x, s.skill_y, right, size);
    // The pulse only shrinks the ring, by up to 0.05, so it never exceeds the scale skill_ring
    // gave. The ring rides on the third tilt layer, while the key uses the first.
    const double sc = ring.scale - 0.05 * std::abs(std::sin(s.atime));
    eng::draw_sprite_ext(sprite_of("spr_bar_res"), 0, m.x(ring.x + s.ui_tx3 * s.ui_fix),
                         m.y(ring.y + s.ui_ty3 * s.ui_fix), m.w(sc), m.h(sc), 0, theme, 1);
    hud::reset_draw_state();
}

}  // namespace game
