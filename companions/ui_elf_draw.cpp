// What the pet screen draws: veil and frame, title, the five rows with their rank badges and
// stars, the pet, the dice of an enhancement and the buttons the mode keeps.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "core/easing.h"
#include "core/heroes.h"
#include "companions/pet.h"
#include "companions/ui_elf.h"
#include "core/markup.h"
#include "core/utility.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "core/panel_icons.h"
#include "core/panel_kit.h"
#include "engine/world/motion.h"

namespace game {

namespace kit = panel_kit;
namespace icons = panel_icons;

namespace {

using eng::kPi;
constexpr int kInk = 0x1a1420;
const int kBlue = eng::merge_colour(eng::make_colour_rgb(51, 167, 247), eng::c_white, 0.2);
const int kRed = eng::merge_colour(eng::make_colour_rgb(255, 95, 90), eng::c_white, 0.2);
const int kGold = eng::make_colour_rgb(255, 214, 90);
const int kEmptyStar = eng::make_colour_rgb(150, 170, 230);

// Sets the shared draw colour and alpha, which stay in force until the next call. Alpha is clamped
// because callers multiply several fades together.
void colour(int c, double a) {
    eng::draw_set_colour(c);
    eng::draw_set_alpha(std::clamp(a, 0.0, 1.0));
}

// Like the helpers below it, takes layout units: positions go through the map and lengths are
// multiplied by m.d.sxs, so callers must not scale beforehand.
void disc(const kit::Map& m, double x, double y, double r, int c, double a) {
    colour(c, a);
    eng::draw_circle(m.X(x), m.Y(y), r * m.d.sxs, false);
}

// w counts outlines rather than units of thickness. Each outline sits half a unit inside the last,
// so w = 5 with r = 34 draws radii 34, 33.5, 33, 32.5 and 32.
void ring(const kit::Map& m, double x, double y, double r, double w, int c, double a) {
    colour(c, a);
    for (double k = 0; k < w; k += 1) eng::draw_circle(m.X(x), m.Y(y), (r - k * 0.5) * m.d.sxs, true);
}

void line(const kit::Map& m, double x1, double y1, double x2, double y2, double w, int c, double a) {
    colour(c, a);
    eng::draw_line_width(m.X(x1), m.Y(y1), m.X(x2), m.Y(y2), w * m.d.sxs);
}

void rect(const kit::Map& m, double x1, double y1, double x2, double y2, int c, double a) {
    colour(c, a);
    eng::draw_rectangle(m.X(x1), m.Y(y1), m.X(x2), m.Y(y2), false);
}

// The empty star of the run's prices: a hollow star with a turning glint.
void empty_star(const kit::Map& m, double x, double y, double r, double t, double a) {
    kit::solid_star(m, x, y, r, 0, kEmptyStar, a);
    // The ink star over the middle is what makes the shape look hollow, so it has to come after
    // the pale one.
    kit::solid_star(m, x, y, r * 0.55, 0, kInk, a);
    const double g = t * 0.6;
    // The glint is a line through the centre, reaching a tenth of the radius past the star on both
    // sides.
    line(m, x + std::cos(g) * r * 1.1, y + std::sin(g) * r * 1.1, x - std::cos(g) * r * 1.1, y - std::sin(g) * r * 1.1,
         2, eng::c_white, 0.6 * a);
}

// Ranks start at 0 but the colour is looked up at rank + 1. The enchanting rules repeat this
// formula for their particles, so a change here has to be made there too or sparks and badge will
// differ.
int rank_colour(double rank) { return eng::merge_colour(s_get_color(rank + 1), eng::c_white, 0.2); }

// The rank badge: a shield of the rank's colour whose star grows with the rank.
void badge(const kit::Map& m, double x, double y, double rank, double s, double a) {
    const int c = rank_colour(rank);
    disc(m, x, y, 34 * s, kInk, 0.9 * a);
    ring(m, x, y, 34 * s, 5, c, a);
    // The star's radius runs from 14 at rank 0 to 26 at rank 4, which stays inside the disc of 34.
    kit::solid_star(m, x, y, (14 + 3 * rank) * s, 0, c, a);
    // One dot per rank, fanned 0.5 radians apart and centred on the top of the badge; rank 0 has
    // none. For rank 2 the offsets are -0.25 and +0.25. rank is a double, so (rank - 1) / 2 keeps
    // its half and even counts stay centred.
    for (int k = 0; k < rank; ++k) {
        const double t = -kPi / 2 + (k - (rank - 1) / 2) * 0.5;
        disc(m, x + std::cos(t + kPi) * 26 * s, y - std::sin(t + kPi) * 26 * s + 0 * s, 3.5 * s, c, a);
    }
}

// The pips of a die face in a die of half size h.
void pips(const kit::Map& m, double x, double y, double h, double xs, int face, double a) {
    // Row f holds the cells of face f on a grid from -1 to 1. Unused cells are zero and would land
    // in the centre, so the loop must stop at face.
    static const int layout[7][6][2] = {{},
                                        {{0, 0}},
                                        {{-1, -1}, {1, 1}},
                                        {{-1, -1}, {0, 0}, {1, 1}},
                                        {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
                                        {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
                                        {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}}};
    // Keeps the table index inside its seven rows; face 0 draws nothing.
    face = std::clamp(face, 0, 6);
    // xs narrows the horizontal spacing alone, so the pips close up as the die turns edge-on. A
    // single pip is red, the others are ink.
    for (int k = 0; k < face; ++k)
        disc(m, x + layout[face][k][0] * h * 0.28 * xs, y + layout[face][k][1] * h * 0.28, h * 0.1, face == 1 ? kRed : kInk,
             a);
}

}  // namespace

// Paints back to front, so the order of the calls is the layering: veil, frame, backing,
// watermark, title, rows, pet, dice, buttons. Each part takes the screen's alpha and fades with
// it.
void ui_elf::draw() {
    const double a = image_alpha;
    if (!(a > 0) || ready != 1) return;
    const kit::Map m = kit::map_now();
    const int theme = static_cast<int>(main_ccr);

    // Veil and frame: two mirrored halves in the theme's colour.
    colour(eng::c_black, 0.6 * a);
    // The veil uses the view's own rectangle instead of the layout map, with 2 units to spare, so
    // it covers the whole view whatever its shape.
    const eng::ViewRect v = eng::view_get();
    eng::draw_rectangle(v.x - 2, v.y - 2, v.x + v.w + 2, v.y + v.h + 2, false);
    // side -1 gives x0 = 20 and x1 = 60, side 1 gives 700 and 660: two brackets that open toward
    // each other.
    for (int side : {-1, 1}) {
        const double x0 = 360 + side * 340, x1 = 360 + side * 300;
        line(m, x0, 70, x0, 1210, 4, eng::merge_colour(theme, eng::c_white, 0.3), 0.8 * a);
        line(m, x0, 70, x1, 70, 4, eng::merge_colour(theme, eng::c_white, 0.3), 0.8 * a);
        line(m, x0, 1210, x1, 1210, 4, eng::merge_colour(theme, eng::c_white, 0.3), 0.8 * a);
    }
    // The backing hides the busy screen under it: the wheel's buttons must not read through.
    kit::box(m, 24, 240, 696, 1200, eng::merge_colour(theme, kInk, 0.85), a);
    kit::box(m, 30, 248, 690, 752, eng::merge_colour(theme, kInk, 0.6), 0.6 * a);

    // The watermark behind the list.
    if (type == 0) icons::gear(m, 360, 500, 3.2, atime * 4, theme, 0.2 * a);
    else if (!super()) draw_spelf(type, m.X(360), m.Y(500), 2.2 * m.d.sxs, 0.2 * a, 999, atime / 2);

    // Title.
    kit::text(m, 360, 125, pet_name, 2.4, eng::c_white, a);
    // The underline grows from the middle with ani, from nothing at 0 to the span 250 to 470 at 1.
    line(m, 360 - 110 * ani, 165, 360 + 110 * ani, 165, 2, eng::c_white, 0.7 * a);
    // The super pet belongs to no hero; refresh() gives it "-" as hero name, which is left
    // undrawn.
    if (!super()) kit::text(m, 360, 200, hero_name, 1.4, get_hero_color(type), a);

    draw_rows(a);
    draw_pet(a);

    // The hint, once the rows have shown, until it fades.
    const double hint = std::clamp(tips_time, 0.0, 1.0);
    // The hint sits at 790, inside the band the dice use, so it stays away while pips are still
    // being counted.
    if (hint > 0 && spelfad_p <= 0) kit::text(m, 360, 790, "(点击精灵查看详情)", 1.1, eng::c_white, 0.8 * hint * a);

    if (mtype == 1 || mtype == 2) {
        kit::text(m, 668, 1140, "X" + eng::num_to_text(spelf_num), 1.5, eng::c_white, a, kit::Align::right);
        // The count is right-aligned, so the star has to move left as it grows: 12 units per
        // character, plus one for the X. For "X25" that is 668 - 22 - 36 = 610.
        empty_star(m, 668 - 22 - 12 * static_cast<double>(eng::num_to_text(spelf_num).size() + 1), 1140, 16, atime, a);
    }
    draw_dice(a);
    draw_buttons(a);
    // Alpha is shared state; without this reset whatever draws next would inherit the last
    // button's fade.
    eng::draw_set_alpha(1);
}

// name_time drives the reveal, and roll_re() sets it to 0 to replay it. Row i sits at 300 + 100 *
// i, a position the particles of the enchanting rules also rely on.
void ui_elf::draw_rows(double a) {
    const kit::Map m = kit::map_now();
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // A rank spans 20 levels. Level 47 gives rank 2; the cap of 4 matters from level 100 on.
        const double y = 300 + 100 * i, lv = elflv.num(k), rank = std::min(std::floor(lv / 20), 4.0);
        const int c = static_cast<int>(btn_cc.num(k));
        // The units set the length of the row's line: level 47 has 7, so it runs 70 + 350 = 420
        // units at full ani. It is drawn before the reveal test and so does not wait for its row's
        // turn.
        const double units = std::fmod(lv, 10);
        line(m, 70, y + 40, 70 + (70 + 50 * units) * ani, y + 40, 2, c, 0.35 * a);
        const double t = name_time - 10 * i;
        // Each row starts 10 frames after the one above it, so row 3 stays empty until name_time
        // passes 30.
        if (t <= 0) continue;
        // The badge eases in and slides 10 to the right.
        const double in = std::clamp(t / 30, 0.0, 1.0), bx = 60 + 10 * in;
        // While the skills are being switched, a tick or cross takes the place of the badge.
        // elf_off of 1 means off, any other value on.
        const bool editing = skill_off == 1 && mtype == 1;
        if (editing) {
            const bool on = elf_off.num(k) != 1;
            disc(m, bx, y, 34, kInk, 0.9 * a * in);
            ring(m, bx, y, 34, 4, on ? kBlue : kRed, a * in);
            if (on) {
                line(m, bx - 14, y + 2, bx - 4, y + 12, 6, kBlue, a * in);
                line(m, bx - 4, y + 12, bx + 16, y - 12, 6, kBlue, a * in);
            } else {
                line(m, bx - 12, y - 12, bx + 12, y + 12, 6, kRed, a * in);
                line(m, bx - 12, y + 12, bx + 12, y - 12, 6, kRed, a * in);
            }
        } else {
            badge(m, bx, y, rank, ease_in_out_back(0, 1, in), a * in);
            // Marks the upper ten levels of a rank. Level 53 reads as rank 2 (40), this star (10)
            // and three lit stars.
            if (std::fmod(lv, 20) > 9) kit::solid_star(m, bx + 26, y - 26, 9, 0, rank_colour(rank), a * in);
        }
        // The level beside it, bouncing after a tick.
        const double bounce = lvani.num(k) > 0 ? std::sin(lvani.num(k) / 10 * kPi) * 8 : 0;
        // The hop is half a sine over lvani: 0 at 10, the full 8 units at 5 and 0 again at 0. The
        // count-up sets lvani to 10 for the row it has just raised.
        kit::text(m, bx + 62, y - 2 - bounce, eng::num_to_text(lv), 1.7, eng::make_colour_rgb(232, 200, 104), a * in);
        // Name and description slide in 30 frames later.
        const double t2 = std::clamp((t - 30) / 30, 0.0, 1.0);
        if (t2 <= 0) continue;
        // Name and description start 40 units out on opposite sides and close in as t2 reaches 1.
        const double slide = (1 - t2) * 40;
        kit::text(m, 175 - slide, y - 18, elfname.get(k).text(), 1.45, c, a * t2, kit::Align::left);
        kit::text(m, 678 + slide, y + 20, elfinfo.get(k).text(), 1.05, c, 0.85 * a * t2, kit::Align::right);
        // Nine swaying stars: the units of the level.
        for (int s = 0; s < 9; ++s) {
            // Level 47 lights seven stars and level 50 none, as the tens have moved into the
            // badge. Nine are enough because units stays below 10.
            const bool lit = s < units;
            // The phase shift of 0.7 per star turns the sway into a wave along the row.
            const double sx = 185 + 24 * s, sy = y + 20 + std::sin(atime + s * 0.7) * 2;
            kit::solid_star(m, sx, sy, lit ? 9 : 7, std::sin(atime * 0.5 + s) * 0.2,
                            lit ? kGold : eng::make_colour_rgb(90, 84, 100), (lit ? 1 : 0.6) * a * t2);
        }
    }
}

void ui_elf::draw_pet(double a) {
    const kit::Map m = kit::map_now();
    const kit::Point p = kit::pointer();
    // Angle in degrees from the pet to the pointer. Screen y grows downward, hence the minus: a
    // pointer straight above gives 90. The ordinary pet uses it, while the super pet's hand takes
    // look_dir.
    const double look = std::atan2(-(p.y - 900), p.x - 360) * 180 / kPi;
    if (!super()) {
        draw_spelf(type, m.X(360), m.Y(900), 1.5 * m.d.sxs, a, look, atime);
        return;
    }
    // The super pet's mascot in its parts: it breathes, twitches its ears, blinks and points
    // its hand toward the finger.
    // Drawn 1.6 times its breathing size so it fills the pet's place, its ear resting on its head.
    const double k = (0.5 + 0.01 * std::sin(atime)) * 1.6 * m.d.sxs, px = m.X(360), py = m.Y(900);
    // Both timers rest once past their limit. At ear_time 9 the ear is a quarter taller and 15%
    // narrower; at blink_time 8 the cosine is 0 and the eyes are shut, opening again by 16.
    const double ear = ear_time < 18 ? std::sin(ear_time / 18 * kPi) : 0;
    const double blink = blink_time < 16 ? std::abs(std::cos(blink_time / 16 * kPi)) : 1;
    eng::draw_sprite_ext(sprite_of("spr_nova_body"), 0, px, py, k, k, 0, eng::c_white, a);
    eng::draw_sprite_ext(sprite_of("spr_nova_ear"), 0, px, py - 80 * k, k * (1 - 0.15 * ear), k * (1 + 0.25 * ear), 0,
                         eng::c_white, a);
    // The angles 15 and 165 mirror each other, placing the eyes about 37 to either side and 10
    // above the centre, before scaling by k.
    for (int side = 0; side < 2; ++side) {
        const double at = (side == 0 ? 15 : 165) * kPi / 180;
        eng::draw_sprite_ext(sprite_of("spr_nova_eye"), 0, px + std::cos(at) * 38 * k, py - std::sin(at) * 38 * k, k,
                             k * blink, 0, eng::c_white, a);
    }
    const double hand = look_dir * kPi / 180;
    // The hand circles the body at 90 and is turned by the same angle, so it points outward.
    eng::draw_sprite_ext(sprite_of("spr_nova_hand"), 0, px + std::cos(hand) * 90 * k, py - std::sin(hand) * 90 * k, k, k,
                         look_dir, eng::c_white, a);
}

void ui_elf::draw_dice(double a) {
    const kit::Map m = kit::map_now();
    // The band behind the dice lasts while pips are left. It runs past both sides of the layout so
    // that wider views show no end.
    if (spelfad_p > 0) rect(m, -200, 750, 920, 850, eng::c_black, 0.45 * a);
    const int n = static_cast<int>(spelfad_sp);
    for (int d = 0; d < n; ++d) {
        const auto k = static_cast<std::size_t>(d);
        // A die in the air gets a new random face on each draw, from cosmetic_rng and not from the
        // eng::irand2 that rolled the real one. Once landed it shows add_show, the pips it still
        // has to give.
        const bool landed = add_landed.num(k) == 1;
        const int face = landed ? static_cast<int>(add_show.num(k))
                                : static_cast<int>(eng::cosmetic_rng().irand2(1, 6));
        // Hides a landed die whose pips are used up, and one that has not landed when no count is
        // running.
        if (face <= 0 || (!landed && !counting())) continue;
        // Centres the row on 355 for any number of dice: two stand at 315 and 395. roll_ad()
        // places its bursts by the same formula, so both must change together.
        const double x = 395 + 80 * d - 40 * n, y = 800;
        // A landed die turns over as add_show_ani falls: 10 gives -0.5, 5 gives 0 (edge-on), 0
        // gives 0.5. The absolute value below makes the width, so a full face is 64 across.
        const double xs = landed ? 0.5 - add_show_ani.num(k) / 10 : 0.5;
        const double h = 64;   // half size at scale 0.5
        const double w = h * std::abs(xs) * 2;
        kit::box(m, x - w / 2 - 2, y - h / 2 - 2, x + w / 2 + 2, y + h / 2 + 2, kInk, a);
        kit::box(m, x - w / 2, y - h / 2, x + w / 2, y + h / 2, eng::make_colour_rgb(250, 246, 236), a);
        // Close to edge-on the face is too narrow to hold its pips.
        if (std::abs(xs) > 0.15) pips(m, x, y, h, std::abs(xs) * 2, face, a);
    }
}

void ui_elf::draw_buttons(double a) {
    const kit::Map m = kit::map_now();
    // A button is hidden by an x of -1000 or less. The two enchant buttons, the checkbox and the
    // edit button use btn_x just for this test and are drawn at fixed places, so moving one means
    // changing its numbers here.
    auto shown = [&](int b) { return btn_x.num(static_cast<std::size_t>(b)) > -1000; };
    auto sc = [&](int b) { return btn_s.num(static_cast<std::size_t>(b)); };
    const bool run = mtype != 0;
    // Mode 0 prices carry a gold star and those of other modes the empty star, the same split
    // not_enough() makes in its message.
    auto price = [&](double x, double y, double value) {
        const std::string t = "X" + eng::num_to_text(value);
        kit::text(m, x + 12, y, t, 1.2, eng::c_white, a, kit::Align::left);
        if (run) empty_star(m, x - 6, y, 12, atime, a);
        else kit::solid_star(m, x - 6, y, 12, atime * 0.5, kGold, a);
    };
    const int plate = eng::make_colour_rgb(52, 44, 70);
    if (shown(kElfRe)) {
        icons::disc(m, 150, 980, 56 * sc(kElfRe), plate, 0.95, kGold, a);
        icons::glyph(m, icons::Glyph::shuffle, 150, 980, 0.8 * sc(kElfRe), eng::c_white, a);
        kit::text(m, 150, 1055, "重新附魔", 1.3, eng::c_white, a);
        price(118, 1090, re_cost);
    }
    if (shown(kElfAdd)) {
        icons::disc(m, 570, 980, 56 * sc(kElfAdd), plate, 0.95, kGold, a);
        icons::glyph(m, icons::Glyph::awaken, 570, 980, 0.8 * sc(kElfAdd), eng::c_white, a);
        kit::text(m, 570, 1055, "附魔强化", 1.3, eng::c_white, a);
        price(538, 1090, add_cost);
    }
    if (shown(kElfSwitch)) {
        const double x = btn_x.num(kElfSwitch), y = btn_y.num(kElfSwitch);
        icons::disc(m, x, y, 46 * sc(kElfSwitch), plate, 0.95, kBlue, a);
        icons::glyph(m, icons::Glyph::arrows_both, x, y, 0.7 * sc(kElfSwitch), eng::c_white, a);
        kit::text(m, x, y + 68, elf_switch_caption(*this, kElfSwitch), 1.2, eng::c_white, a);
    }
    if (shown(kElfConfirm)) {
        const double x = btn_x.num(kElfConfirm), y = btn_y.num(kElfConfirm);
        icons::disc(m, x, y, 56 * sc(kElfConfirm), eng::make_colour_rgb(60, 140, 96), 0.95, eng::c_white, a);
        line(m, x - 22, y + 2, x - 6, y + 18, 8, eng::c_white, a);
        line(m, x - 6, y + 18, x + 24, y - 16, 8, eng::c_white, a);
        kit::text(m, x, y + 78, "确认选择", 1.3, eng::c_white, a);
    }
    if (shown(kElfSkip)) {
        // With skip_pay at 1 the box turns blue and gets its tick.
        const bool on = skip_pay == 1;
        kit::box(m, 48, 1118, 92, 1162, kInk, 0.9 * a);
        kit::box(m, 48, 1118, 92, 1162, on ? kBlue : eng::make_colour_rgb(170, 170, 180), a, true);
        if (on) {
            line(m, 56, 1140, 66, 1152, 6, kBlue, a);
            line(m, 66, 1152, 86, 1126, 6, kBlue, a);
        }
        kit::text(m, 104, 1140, "跳过确认框", 1.2, eng::c_white, a, kit::Align::left);
    }
    if (shown(kElfEdit)) {
        // The pencil rocks up to 3.6 units either way while the skills are being switched, and is
        // still otherwise.
        const double sway = skill_off == 1 ? std::sin(atime * 2) * 0.12 : 0;
        icons::disc(m, 70, 1140, 40 * sc(kElfEdit), plate, 0.95, skill_off == 1 ? kBlue : kGold, a);
        icons::pencil(m, 70 + sway * 30, 1140, 0.6 * sc(kElfEdit), static_cast<int>(main_ccr), a);
        kit::text(m, 118, 1140, "精灵附魔开关", 1.2, eng::c_white, a, kit::Align::left);
    }
    // These two switches depend on the mode and not on shown(). As with the rows, a flag of 1
    // means off.
    if (skill_off == 1 && mtype == 1)
        for (int b : {kElfPassive, kElfHoming}) {
            const double x = btn_x.num(static_cast<std::size_t>(b)), y = btn_y.num(static_cast<std::size_t>(b));
            const bool on = (b == kElfPassive ? pet_off : atk_off) != 1;
            icons::disc(m, x, y, 46 * sc(b), plate, 0.95, on ? kBlue : kRed, a);
            if (on) {
                line(m, x - 18, y + 2, x - 5, y + 15, 7, kBlue, a);
                line(m, x - 5, y + 15, x + 20, y - 14, 7, kBlue, a);
            } else {
                line(m, x - 15, y - 15, x + 15, y + 15, 7, kRed, a);
                line(m, x - 15, y + 15, x + 15, y - 15, 7, kRed, a);
            }
            kit::text(m, x, y + 68, elf_switch_caption(*this, b), 1.2, eng::c_white, a);
        }
    // Closing is offered in every mode, so no test guards it.
    icons::close(m, 360, 1140, sc(kElfClose), static_cast<int>(main_ccr), a);
}

}  // namespace game
