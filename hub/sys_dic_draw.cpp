// The encyclopedia's drawing: the sliding backdrop, the four home quadrants with their icons,
// the catalogue lists, the badge book and the close bar.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/app_services.h"
#include "core/easing.h"
#include "core/markup.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "bosses/roster.h"
#include "hub/dic_icons.h"
#include "hub/dic_scene.h"
#include "core/panel_kit.h"
#include "hub/sys_dic.h"

namespace game {

namespace kit = panel_kit;

namespace {

// Cuts a double down to an index, dropping the fraction. The dictionary arrays are addressed by
// quadrant, page button and row numbers, some of them held as doubles. The argument must not be
// negative, because converting a negative double to an unsigned type is undefined.
std::size_t at(double k) { return static_cast<std::size_t>(k); }
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
// Colours are packed with red in the low byte and blue in the high one: 0x33 is 51 red, 0xA7 is
// 167 green, 0xF7 is 247 blue. Read the same way, 0x70E0FF further down is a warm yellow and not a
// light blue.
constexpr int kBackdrop = 0xF7A733;   // RGB 51, 167, 247
constexpr int kGreyTint = 0x404040;
constexpr double kEnemyArtFit = 0.6;
constexpr double kOutfitArtFit = 0.9;
// Captions and icon places share the quadrant index: 0 top left, 1 top right, 2 bottom left, 3
// bottom right. draw_home also casts that index straight to dic_icons::Kind, so reordering one of
// these tables means reordering the others and checking the enum.
const char* const kCaptions[4] = {"图鉴", "场景", "帮助", "徽章"};
constexpr double kIconX[4] = {180, 540, 180, 540};
constexpr double kIconY[4] = {320, 320, 960, 960};

// Takes design coordinates and maps them to the screen here. Alpha goes back to 1 afterwards but
// the colour stays changed, so later drawing must set its own.
void rect(const kit::Map& m, double x1, double y1, double x2, double y2, int c, double a) {
    eng::draw_set_colour(c);
    eng::draw_set_alpha(a);
    eng::draw_rectangle(m.X(x1), m.Y(y1), m.X(x2), m.Y(y2), false);
    eng::draw_set_alpha(1);
}

void line(const kit::Map& m, double x1, double y1, double x2, double y2, double w, int c, double a) {
    eng::draw_set_colour(c);
    eng::draw_set_alpha(a);
    eng::draw_line_width(m.X(x1), m.Y(y1), m.X(x2), m.Y(y2), w * m.d.sxs);
    eng::draw_set_alpha(1);
}

// A faint pattern of diagonal dashes drifting with the clock, over the band y1..y2.
void pattern(const kit::Map& m, double y1, double y2, double t, double a) {
    // Written as a negated test so that a NaN alpha is turned away as well as zero and negative
    // ones.
    if (!(a > 0)) return;
    // The shift runs from 0 to 80 and wraps each time the clock gains 10. Since the dashes repeat
    // every 80 units, the jump back to 0 cannot be seen. Both loops start one cell early, which
    // keeps the top and left edges filled while the shift grows.
    const double shift = std::fmod(t * 8, 80);
    for (double y = y1 - 80 + shift; y < y2; y += 80)
        for (double x = -80 + shift; x < 760; x += 80) {
            // Cuts a dash to the band. Its width is then taken from the rows left, which keeps the
            // slope at 45 degrees: with y2 at 1280, a dash starting at 1270 keeps 10 rows and so
            // runs 10 across instead of 30.
            const double yy = std::clamp(y, y1, y2), yy2 = std::clamp(y + 30, y1, y2);
            if (yy2 > yy) line(m, x, yy, x + (yy2 - yy), yy2, 6, 0xFFFFFF, a);
        }
}

void sprite(int spr, double frame, const kit::Map& m, double x, double y, double s, double rot, int c, double a) {
    // A negative or missing sprite id draws nothing, so a row without art still shows its box and
    // text.
    if (spr < 0 || !eng::sprite_exists(spr) || !(a > 0)) return;
    eng::draw_sprite_ext(spr, frame, m.X(x), m.Y(y), s * m.d.sxs, s * m.d.sys, rot, c, a);
}

// The four page buttons along the bottom, each a disc in its colour with its icon.
void page_buttons(const sys_dic& d, const kit::Map& m, const dic_icons::Kind (&icons)[4], double a) {
    for (int k = 0; k < 4; ++k) {
        const double s = d.btn_s.num(at(k));
        const double x = d.btn_x.num(at(k)), y = d.btn_y.num(at(k));
        eng::draw_set_alpha(a);
        eng::draw_set_colour(0x000000);
        eng::draw_circle(m.X(x + 4), m.Y(y + 6), 58 * s * m.d.sxs, false);
        // Entries 0 to 3 of this colour array belong to the page buttons. The home quadrants read
        // entries 4 to 7, and list rows read from kFirstRow on.
        eng::draw_set_colour(static_cast<int>(d.cc.num(at(k))));
        eng::draw_circle(m.X(x), m.Y(y), 58 * s * m.d.sxs, false);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_circle(m.X(x), m.Y(y), 58 * s * m.d.sxs, true);
        dic_icons::draw(icons[k], m, x, y, 0.6 * s, 0, 0xFFFFFF, a);
    }
    eng::draw_set_alpha(1);
}

// The lower band every list page shares: the list frame, the white rule and the panel.
void list_frame(const sys_dic& d, const kit::Map& m, double top, double a) {
    rect(m, 0, 0, 720, 1280, static_cast<int>(d.ccbg), a);
    pattern(m, 0, 1280, d.atime, 0.1 * a);
    kit::box(m, 20, top, 700, 990, 0x000000, 0.18 * a);
    kit::box(m, 20, top, 700, 990, 0xFFFFFF, 0.5 * a, true);
    // The rule opens from the middle as the page fades in: an image_alpha of 0.5 gives a half
    // width of 160, so it spans 200 to 520.
    const double half = 320 * d.image_alpha;
    line(m, 360 - half, 1020, 360 + half, 1020, 3, 0xFFFFFF, a);
}

// Edge fade of a list row at on-screen y.
double row_fade(double y, double top, double fade, double bottom_edge, double bottom_span) {
    // With top 175 and fade 50, a row at 150 gives (150 - 125) / 50 = 0.5 and one at 125 gives 0.
    // Farther out the result turns negative instead of stopping at 0, so callers must skip rows
    // whose alpha is not above zero.
    if (y < top) return (y - (top - fade)) / fade;
    if (y > bottom_edge) return (bottom_edge + bottom_span - y) / bottom_span;
    return 1;
}

std::string num(double v) { return eng::num_to_text(v); }

void draw_home(sys_dic& d, const kit::Map& m) {
    // One clock stages the opening: the panels grow while anitime goes from 0 to 1, the ring
    // bursts from 1 to 1.6, the icons spring out from 1 to 2 and the captions fade in from 1.5 to
    // 2.5.
    const double grow = clamp01(d.anitime);
    // Stays -1 until the zoom clock anitime3 starts, so before that no quadrant is treated as
    // chosen and the four panels draw alike.
    const int chosen = d.anitime3 > 0 ? static_cast<int>(d.j) : -1;
    // Panels from the outer corners toward (360, 620); the chosen one grows over everything.
    for (int q = 0; q < 4; ++q) {
        const bool right = q % 2 == 1, low = q >= 2;
        const double cx = right ? 720 : 0, cy = low ? 1280 : 0;
        // The panels meet at y 620, not at mid-screen, so the lower pair must be 660 high to reach
        // 1280.
        const double w = 360 * grow, h = (low ? 660 : 620) * grow;
        const double s = q == chosen ? 1 + 2 * d.anitime3 : 1;
        const double x2 = right ? cx - w * s : cx + w * s, y2 = low ? cy - h * s : cy + h * s;
        const int colour = static_cast<int>(d.cc.num(at(q + 4)));
        auto box_at = [&](int c, double a) { rect(m, std::min(cx, x2), std::min(cy, y2), std::max(cx, x2), std::max(cy, y2), c, a); };
        // The chosen panel is held back and painted after the dividing lines. Painted here, it
        // would be covered by quadrants with a higher index and by the lines.
        if (q != chosen) box_at(colour, 1);
        // Moves the glow a fifth of the way toward the button's swelling above 1 on each draw. For
        // a button scale of 1.2 the target is 0.2, and the glow goes 0, 0.04, 0.072. The state
        // lives in the drawing, so its speed follows the draw rate.
        d.lit[q] += (std::max(0.0, d.btn_s.num(at(q)) - 1) - d.lit[q]) * 0.2;
        if (q != chosen && d.lit[q] > 0.01) box_at(0xFFFFFF, d.lit[q]);
    }
    pattern(m, 0, 1280, d.atime, 0.1 * d.anitime2);
    // The burst's white ring, growing out of the centre.
    if (d.anitime > 1 && d.anitime < 1.6) {
        const double t = (d.anitime - 1) / 0.6;
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_set_alpha(1 - t);
        // Three outlines 4 units apart give the ring its thickness.
        for (int w = 0; w < 3; ++w)
            eng::draw_circle(m.X(360), m.Y(620), (60 + 640 * sinpro(t) + w * 4) * m.d.sxs, true);
        eng::draw_set_alpha(1);
    }
    // Dividing lines.
    const double l2 = clamp01(d.anitime2);
    line(m, 360 - 360 * l2, 620, 360 + 360 * l2, 620, 6, 0xFFFFFF, 1);
    line(m, 360, 620 - 620 * l2, 360, 620 + 660 * l2, 6, 0xFFFFFF, 1);
    if (chosen >= 0) {
        const bool right = chosen % 2 == 1, low = chosen >= 2;
        const double cx = right ? 720 : 0, cy = low ? 1280 : 0;
        // Grows from the panel's own corner: at anitime3 0.5 the scale is 2 and the panel already
        // spans the 720 width, and at 1 it is 3, well past the far edges in both directions.
        const double s = 1 + 2 * d.anitime3;
        const double x2 = right ? cx - 360 * s : cx + 360 * s, y2 = low ? cy - 660 * s : cy + 620 * s;
        rect(m, std::min(cx, x2), std::min(cy, y2), std::max(cx, x2), std::max(cy, y2),
             static_cast<int>(d.cc.num(at(chosen + 4))), 1);
    }
    // Icons spring out of the centre, rings turn behind them, captions fade in.
    const double spring = clamp01(d.anitime - 1);
    if (spring > 0) {
        for (int q = 0; q < 4; ++q) {
            double x = ease_in_out_back(360, kIconX[q], spring), y = ease_in_out_back(620, kIconY[q], spring);
            double s = d.btn_s.num(at(q)) > 1 ? 1.85 : 1.6;   // a pressed quadrant's icon swells
            double a = 1;
            if (q == chosen) {
                // The chosen icon finishes its trip to the centre at 70% of the zoom, growing from
                // 1.6 to 3. The remaining 30% is left for the fading copy: at anitime3 0.85, e is
                // 0.5 and the copy is drawn at scale 4.5 with half alpha.
                const double t = clamp01(d.anitime3 / 0.7);
                x = ease_in_out_back(kIconX[q], 360, t);
                y = ease_in_out_back(kIconY[q], 640, t);
                s = 1.6 + 1.4 * t;
                if (d.anitime3 > 0.7) {
                    const double e = (d.anitime3 - 0.7) / 0.3;
                    dic_icons::draw(static_cast<dic_icons::Kind>(q), m, x, y, s * (1 + e), 0, 0xFFFFFF, 1 - e);
                }
            } else if (chosen >= 0) {
                // The other icons, with their rings and captions, are gone after the first third
                // of the zoom.
                a = clamp01(1 - d.anitime3 * 3);
            }
            if (spring > 0.6 && a > 0) {
                // Fades the ring in over the last 40% of the spring: at 0.8 the factor is 0.5,
                // giving 0.175 for a fully visible icon. The test above keeps this alpha from
                // going negative.
                eng::draw_set_alpha(0.35 * a * (spring - 0.6) / 0.4);
                eng::draw_set_colour(0xFFFFFF);
                const double r = 105 * s / 1.6;
                for (int k = 0; k < 8; ++k) {
                    // Eight chords of 0.5 radian start pi / 4, about 0.785, apart, which leaves
                    // gaps of about 0.285 between them.
                    const double a0 = d.atime * 0.05 + k * std::numbers::pi / 4;
                    eng::draw_line_width(m.X(x + std::cos(a0) * r), m.Y(y + std::sin(a0) * r),
                                         m.X(x + std::cos(a0 + 0.5) * r), m.Y(y + std::sin(a0 + 0.5) * r), 5 * m.d.sxs);
                }
                eng::draw_set_alpha(1);
            }
            if (a > 0) dic_icons::draw(static_cast<dic_icons::Kind>(q), m, x, y, s, 0, 0xFFFFFF, a);
            const double cap = clamp01(d.anitime - 1.5) * a;
            if (cap > 0 && q != chosen) kit::text(m, kIconX[q], kIconY[q] + 140, kCaptions[q], 2.6, 0xFFFFFF, cap);
        }
    }
}

void draw_catalogue(sys_dic& d, const kit::Map& m) {
    const double a = clamp01(d.image_alpha);
    list_frame(d, m, 120, a);
    // Type 0 is the gun grid, 2 the outfits and 3 a plain picture with two texts. Other values
    // fall through to the enemy branch at the end of the loop.
    const bool grid = d.type == 0;
    // Sideways travel by grid column: as cells fade, the two left columns leave to the left and
    // the two right ones to the right. At a fade of 0.5 the second column stands 200 units left of
    // its place.
    static constexpr double kFly[4] = {-200, -400, 400, 200};
    for (int r = 0; r < static_cast<int>(d.num); ++r) {
        // Row data sits behind the fixed buttons in the same arrays, hence the kFirstRow offset,
        // while the level tables are keyed by the one-based id below.
        const int k = r + sys_dic::kFirstRow;
        const double s = d.btn_s.num(at(k));
        // The scroll offset aniy is added to a local copy, so the stored button positions stay
        // unscrolled.
        double x = d.btn_x.num(at(k)), y = d.btn_y.num(at(k)) + d.aniy;
        if (y < -100 || y > 1380) continue;
        const double td = row_fade(y, 175, 50, 900, 50);
        const double id = r + 1;
        double ra = a * td;
        if (!(ra > 0) || !(s > 0)) continue;
        const int tint = static_cast<int>(d.cc.num(at(k)));
        if (grid) {
            x += kFly[r % 4] * (1 - td);
            const double st = s * td;
            const double lv = d.db_gun.num(at(id));
            // A negative level means locked and 0 means owned without a plus mark. Locked cells
            // halve their alpha, and the padlock is later drawn with 2 * ra to get the full
            // strength back.
            const bool locked = lv < 0;
            if (locked) ra *= 0.5;
            const double bob = 3 * std::sin(d.atime * 0.5 + r);
            kit::box(m, x - 90 * st, y - 80 * st, x + 90 * st, y + 80 * st, tint, ra);
            kit::box(m, x - 90 * st, y - 80 * st, x + 90 * st, y + 80 * st, 0xFFFFFF, ra, true);
            // Guns are painted upright with their origin at the grip: laid flat and centred.
            const int gun = static_cast<int>(d.spr.num(at(k)));
            if (gun >= 0 && eng::sprite_exists(gun)) {
                // The gun is turned on its side, so its sprite height becomes its length across
                // the cell. A height of 400 gives 0.4, fitting 160 units, while a height of 200
                // stops at the 0.55 cap. The max keeps a zero height from dividing.
                const double gs = std::min(0.55, 160.0 / std::max(1, eng::sprite_get_height(gun))) * st;
                // Distance from the sprite's origin to its middle, which lies sideways after the
                // turn. With height 400, origin at 300 and scale 0.4 it is -40, so the origin goes
                // 40 left and the gun's middle lands on x.
                const double off = (eng::sprite_get_height(gun) / 2.0 - eng::sprite_get_yoffset(gun)) * gs;
                sprite(gun, 0, m, x + off, y, gs, -90, locked ? kGreyTint : 0xFFFFFF, ra);
            }
            if (lv > 0) kit::text(m, x + 70 * st, y - 60 * st, "+" + num(lv), 1.3 * st, 0xFFFFFF, ra, kit::Align::right);
            kit::text(m, x, y + 100 * st + bob, "No." + num(id), 1.2 * st, locked ? kGreyTint : 0xFFFFFF, ra);
            if (locked) dic_icons::draw(dic_icons::Kind::lock, m, x, y, 0.7 * st, 0, 0xFFFFFF, 2 * ra);
            continue;
        }
        // Fading rows slide left near the top and right near the bottom. The fade was taken from
        // the unshifted y, so this movement does not feed back into it.
        x += (1 - td) * 200 * (y < 500 ? -1 : 1);
        y += (1 - td) * 50;
        // A button scale of 0.7 counts as full size here, so dividing by it makes the layout
        // numbers below hold at rest; 0.35 draws the row's box at half size.
        const double sc = s / 0.7;
        const bool outfit = d.type == 2;
        const double lv = outfit ? d.db_out.num(at(id)) : 0;
        const bool locked = outfit && lv < 0;
        if (locked) ra *= 0.5;
        kit::box(m, 40, y - 68 * sc, 690, y + 68 * sc, 0x000000, 0.35 * ra);
        // The portrait box: dark, washed with the row tint, rimmed in it.
        kit::box(m, x - 66 * sc, y - 66 * sc, x + 66 * sc, y + 66 * sc, 0x1A1A1A, 0.8 * ra);
        if (!locked) kit::box(m, x - 66 * sc, y - 66 * sc, x + 66 * sc, y + 66 * sc, tint, 0.45 * ra);
        kit::box(m, x - 66 * sc, y - 66 * sc, x + 66 * sc, y + 66 * sc, locked ? 0x606060 : tint, ra, true);
        kit::text(m, 30, y - 50 + 2 * std::sin(d.atime * 0.4 + r), num(id), 1.1, 0xFFFFFF, ra, kit::Align::left);
        const int art = locked ? kGreyTint : 0xFFFFFF;
        const double tx = 210;
        if (d.type == 3) {
            kit::text(m, tx + 2, y - 28 + 2, d.txt.get(at(k)).text(), 2.0, 0x000000, 0.6 * ra, kit::Align::left);
            kit::text(m, tx, y - 28, d.txt.get(at(k)).text(), 2.0, 0xFFFFFF, ra, kit::Align::left);
            // The last argument is 470 divided by the text's own scale, so the two multiply back
            // to 470 for each text size. Changing one scale means changing its divisor too.
            kit::text(m, tx, y + 22, d.txt2.get(at(k)).text(), 1.2, 0xE0E0E0, ra, kit::Align::left, -1, 470 / 1.2);
            sprite(static_cast<int>(d.spr.num(at(k))), id - 1, m, x, y + 3 * std::sin(d.atime * 0.5 + r), sc, 0, 0xFFFFFF, ra);
            continue;
        }
        // Figures stand on a base line near the box's foot: the body hangs from the neck
        // line, the head sits on it. Our enemy art is painted larger than the outfits', so
        // its drawing scale is brought to the box.
        const double base = y + 60 * sc;
        const double body_h = d.sp.num(at(k));
        const double fig = outfit ? 0.4 * kOutfitArtFit : s_get_boss_size(id) * 1.2 * kEnemyArtFit;
        const int body = static_cast<int>(d.spr2.num(at(k))), head = static_cast<int>(d.spr.num(at(k)));
        const double breathe = outfit ? 0 : 0.03 * std::sin(d.atime * 0.6 + r);
        // Places the neck so that the body ends on the base line: a body 200 high at an outfit's
        // 0.36 and full row size puts it 72 above. The breathing factor is here and in the
        // vertical scale below, so enemies stretch upward while their feet stay still.
        const double neck = base - body_h * fig * sc * (1 + breathe);
        eng::draw_sprite_ext(body, 0, m.X(x), m.Y(neck), fig * sc * m.d.sxs, fig * sc * (1 + breathe) * m.d.sys, 0, art, ra);
        sprite(head, 0, m, x, neck + (outfit ? 0 : 2 * std::sin(d.atime * 0.7 + r)), fig * sc, 0, art, ra);
        if (outfit) {
            kit::text(m, tx, y - 42, "头:" + d.txt.get(at(k)).text(), 1.2, 0xFFFFFF, ra, kit::Align::left, -1, 470 / 1.2);
            kit::text(m, tx, y - 6, "衣:" + d.txt2.get(at(k)).text(), 1.2, 0xFFFFFF, ra, kit::Align::left, -1, 470 / 1.2);
            kit::text(m, tx, y + 32, d.txt3.get(at(k)).text(), 1.05, s_get_color(4), ra, kit::Align::left, -1, 470 / 1.05);
            if (lv > 0) kit::text(m, x + 60 * sc, y - 60 * sc, "+" + num(lv), 1.3, 0xFFFFFF, ra, kit::Align::right);
            if (locked) dic_icons::draw(dic_icons::Kind::lock, m, x, y, 0.6 * sc, 0, 0xFFFFFF, 2 * ra);
        } else {
            kit::text(m, tx + 2, y - 42 + 2, d.txt.get(at(k)).text(), 1.7, 0x000000, 0.6 * ra, kit::Align::left);
            kit::text(m, tx, y - 42, d.txt.get(at(k)).text(), 1.7, tint, ra, kit::Align::left);
            kit::text(m, tx, y - 2, d.txt2.get(at(k)).text(), 1.1, 0xE0E0E0, ra, kit::Align::left, -1, 470 / 1.1);
            kit::text(m, tx, y + 48, "掉落:" + d.txt3.get(at(k)).text(), 1.15, 0xA0FFFF, ra, kit::Align::left);
        }
    }
    static constexpr dic_icons::Kind kIcons[4] = {dic_icons::Kind::gun, dic_icons::Kind::outfit, dic_icons::Kind::enemy,
                                                  dic_icons::Kind::treasure};
    page_buttons(d, m, kIcons, a);
}

void draw_badges(sys_dic& d, const kit::Map& m, bool medal_screen) {
    const double a = clamp01(d.image_alpha);
    list_frame(d, m, 240, a);
    // While the medal screen is up the cells are left out, but the frame, header, page buttons and
    // gift are still drawn.
    if (!medal_screen) {
        for (int r = 0; r < static_cast<int>(d.num); ++r) {
            const int k = r + sys_dic::kFirstRow;
            const double s = d.btn_s.num(at(k));
            const double x = d.btn_x.num(at(k)), y = d.btn_y.num(at(k)) + d.aniy;
            if (y < -100 || y > 1380) continue;
            double ca = a;
            if (y < 325) ca *= (y - 275) / 50;
            // Cells fade out inside the frame rather than behind the page buttons.
            if (y > 900) ca *= (1000 - y) / 100;
            if (!(ca > 0) || !(s > 0)) continue;
            const double id = d.acid.num(at(k)), lv = d.aclv.num(at(k)), tier = d.acmlv.num(at(k));
            const double sc = s / 0.7;
            // Ids above 150 are drawn by tier alone, without crown or star. For the rest the level
            // decides: 0 or less gives a faint turning coin, 2 adds the crown and 5 adds the star
            // as well.
            if (id > 150) {
                dic_icons::medal(m, x, y - 36, 0.5 * sc, d.medal_angle, std::max(0.0, tier), true, ca);
            } else if (lv > 0) {
                dic_icons::medal(m, x, y - 36, 0.5 * sc, d.medal_angle, tier, false, ca);
                if (lv >= 2) dic_icons::draw(dic_icons::Kind::crown, m, x, y - 36 - 30 * sc, 0.35 * sc, d.medal_angle, 0x70E0FF, ca);
                if (lv >= 5) {
                    // The star travels round the coin with its turn: at medal_angle 0 the
                    // direction is -90 degrees and the star sits 36 units below, at 90 it sits to
                    // the right. Subtracting the sine accounts for screen y growing downward.
                    const double dir = (d.medal_angle - 90) * std::numbers::pi / 180;
                    // Screen angles turn anticlockwise, so medal_angle - 90 points below the centre.
                    dic_icons::draw(dic_icons::Kind::star, m, x + 36 * std::cos(dir) * sc, y - 36 - 36 * std::sin(dir) * sc,
                                    0.3 * sc, d.medal_angle, 0xFFFFFF, ca);
                }
            } else {
                dic_icons::medal(m, x, y - 36, 0.5 * sc, d.atime * 2, -1, false, 0.2 * ca);
            }
            kit::text(m, x, y + 35 + 3 * std::sin(d.atime * 0.5 + r), d.txt.get(at(k)).text(), 0.95, 0xFFFFFF, ca);
        }
    }
    // Painted after the list so that it covers the drifting pattern at the foot of the screen, and
    // before the page buttons so that they stay on top.
    rect(m, 0, 1195, 720, 1280, static_cast<int>(d.ccbg), a);
    // Clamped before the cast because the title and icon tables have three entries while there are
    // four page buttons: an ac_type of 3 keeps the last title.
    const int tab = static_cast<int>(std::clamp(d.ac_type, 0.0, 2.0));
    static constexpr const char* kTitle[3] = {"恶徽章", "善徽章", "星徽章"};
    static constexpr dic_icons::Kind kTabIcon[3] = {dic_icons::Kind::evil, dic_icons::Kind::good, dic_icons::Kind::star};
    kit::text(m, 360, 135, kTitle[tab], 2.2, 0xFFFFFF, a);
    for (int side : {-1, 1})
        dic_icons::draw(kTabIcon[tab], m, 360 + side * 90, 135, 0.35, 15 * std::sin(d.atime * 0.3) * side, 0xFFFFFF, a);
    kit::text(m, 30, 140, "勋章点数:" + num(d.ac_total), 1.1, 0xFFFFFF, a, kit::Align::left);
    for (int t = 0; t < 4; ++t) {
        const double tx = 150 + 128 * t;
        dic_icons::medal(m, tx - 25, 190, 0.3, 0, t, false, a);
        kit::text(m, tx + 5, 195, d.aclnum.get(at(t)).text(), 1.1, 0xFFFFFF, a, kit::Align::left);
    }
    line(m, 40, 235, 680, 235, 3, 0xFFFFFF, a);
    static constexpr dic_icons::Kind kIcons[4] = {dic_icons::Kind::evil, dic_icons::Kind::good, dic_icons::Kind::star,
                                                  dic_icons::Kind::medal_book};
    page_buttons(d, m, kIcons, a);
    // The exchange gift.
    const double s4 = d.btn_s.num(4);
    // With stars to collect the gift pulses between 0.92 and 1.08 of its size and shows the count;
    // otherwise it stands still and grey.
    if (d.ac_getstar > 0) {
        const double pulse = 1 + 0.08 * std::sin(d.atime * 1.2);
        dic_icons::draw(dic_icons::Kind::gift, m, 670, 180, 0.7 * s4 * pulse, 0, 0xFFFFFF, a);
        kit::text(m, 700, 116, "X" + num(d.ac_getstar), 1.0, 0x70E0FF, a, kit::Align::right);
        if (d.ac_exstar > 0) kit::text(m, 700, 136, "X" + num(d.ac_exstar), 1.0, 0x70E0FF, a, kit::Align::right);
        dic_icons::draw(dic_icons::Kind::star, m, 608, 126, 0.22, d.atime * 5, 0x70E0FF, a);
    } else {
        dic_icons::draw(dic_icons::Kind::gift, m, 670, 180, 0.7 * s4, 0, 0xC0C0C0, a);
    }
}

}  // namespace

void dic_draw_close_bar(const sys_dic& d) {
    if (d.gaming != 1) return;
    const kit::Map m = kit::map_now();
    const double rise = clamp01(d.atime / 2);
    // The bar starts at 1340, below the 1280 high screen, and settles at 1240 once atime reaches
    // 2; at atime 1 it is at 1290.
    const double y = 1340 - 100 * rise, s = d.gclose;
    kit::box(m, 360 - 300 * s, y - 45 * s, 360 + 300 * s, y + 45 * s, 0x202020, 0.85);
    kit::box(m, 360 - 300 * s, y - 45 * s, 360 + 300 * s, y + 45 * s, 0xFFFFFF, 0.9, true);
    dic_icons::draw(dic_icons::Kind::close, m, 360, y, 0.5 * s, 0, 0xFFFFFF, 1);
}

void sys_dic::draw() {
    // Adds to the step on the next line, so below 2 the clock runs at 0.2 per draw, or 0.12 when
    // big_type is 2. The animations read this clock, so an extra draw call in a frame would speed
    // them up.
    if (pp < 2) atime += 0.1;
    atime += big_type == 2 ? 0.02 : 0.1;
    const kit::Map m = kit::map_now();
    const eng::ViewRect v = eng::view_get();
    eng::draw_set_colour(kBackdrop);
    // back_x is used as the backdrop's top edge, in room coordinates and not through the map. The
    // bottom lies 1280 past the lower of that edge and the view's end, so no gap opens beneath it
    // while it slides.
    eng::draw_rectangle(v.x, back_x, v.x + v.w, std::max(back_x, v.y + v.h) + 1280, false);
    if (pp < 0) return;
    if (pp < 2 && pp != 9) draw_home(*this, m);
    // From 1 up to 2 this runs as well as draw_home, so the page fades in over the home screen by
    // its image_alpha.
    if (pp >= 1) {
        if (big_type == 1) draw_catalogue(*this, m);
        else if (big_type == 4) draw_badges(*this, m, first_named("ui_medal") != nullptr);
        else if (big_type == 2) dic_scene_draw(*this);
    }
    dic_draw_close_bar(*this);
    // Leaves the pen opaque and white, since the helpers above reset alpha but not colour.
    eng::draw_set_alpha(1);
    eng::draw_set_colour(0xFFFFFF);
}

}  // namespace game
