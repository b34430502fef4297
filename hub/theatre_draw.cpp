// The theatre's drawing: the whole tall column in room coordinates, of which the view shows
// one page. The curtain's motion, the training meter's level-up and the trays' slide run
// here because they follow the frames drawn.
#include <cmath>
#include <string>

#include "art/art.h"
#include "core/easing.h"
#include "core/hub_font.h"
#include "core/markup.h"
#include "core/readable.h"
#include "core/ui_button.h"
#include "effects/bbg.h"
#include "core/fonts.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/util/clock.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/outfits.h"
#include "hub/quest_centre.h"
#include "hub/star_arena.h"
#include "hub/theatre_draw.h"
#include "hub/theatre_heroes.h"
#include "objects/sys_level.h"
#include "online/offers.h"

namespace game {

namespace {

constexpr int kGrey = eng::make_colour_rgb(128, 128, 128);
constexpr int kDarkGrey = eng::make_colour_rgb(64, 64, 64);
constexpr int kDrape = eng::make_colour_rgb(150, 20, 40);
constexpr int kDrapeDark = eng::make_colour_rgb(90, 10, 25);

// Captions in the text font; the scales below are relative to the theatre's caption size.
constexpr double kCaption = 1.8;

// The scale is in caption units: 0.5 is drawn at 0.5 * 1.8 = 0.9. Alpha returns to 1 afterwards,
// but the colour stays changed, and font and alignment are whatever the caller set.
void text_at(double x, double y, const std::string& s, double scale, int colour, double alpha = 1) {
    eng::draw_set_alpha(alpha);
    eng::draw_set_colour(colour);
    eng::draw_text_transformed(x, y, s, scale * kCaption, scale * kCaption, 0);
    eng::draw_set_alpha(1);
}

// A caption's scale raised to the readable minimum, narrowed back where it would run past
// `room` (in the font set now).
double grown(double scale, const std::string& text = "", double room = 1e9) {
    // The readable minimum works on the drawn scale, so kCaption is multiplied in and divided out
    // again; text_at multiplies it once more.
    return readable_scale_in(text, scale * kCaption, room) / kCaption;
}

void centred() {
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
}

void reset_draw() {
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
}

// upbox_c serves as a hue, except 16777215, which means no hue and gives kGrey. Callers compare
// the result with kGrey to put their own colour in its place.
int tint(const sys_level& s, double saturation) {
    if (s.upbox_c == 16777215) return kGrey;
    return eng::make_colour_hsv(s.upbox_c, saturation, 160);
}

// Icons of the theatre's pictogram sheet.
enum Icon {
    // Each value is the frame drawn from spr_th_icon, so the order must follow the sheet:
    // kIcSignIn is 0, kIcAuto 8, kIcTraining 22. Inserting a name in the middle shifts every later
    // picture.
    kIcSignIn = 0, kIcNotice, kIcCode, kIcMusic, kIcHelp, kIcExtras, kIcTalk, kIcQuiet, kIcAuto, kIcGift,
    kIcTutorial, kIcEnemyTalk, kIcProof, kIcBlessCurse, kIcNetwork, kIcBadge, kIcDevLog, kIcPuzzle, kIcSkip,
    kIcClose, kIcGun, kIcOutfit, kIcTraining,
};

void spr(const char* name, double frame, double x, double y, double sc, double rot, int colour, double alpha) {
    eng::draw_sprite_ext(sprite_of(name), frame, x, y, sc, sc, rot, colour, alpha);
}

// The plate of a round button of the table, sized to its touch area and press scale; near a
// screen edge it shrinks to stay whole on screen.
double plate_scale(const sys_level& s, int k) {
    const auto kk = static_cast<std::size_t>(k);
    const double x = s.btn_x.num(kk);
    // An area of 60 at x 360 gives a half width of 45. At x 40 only 36 fits with the 4 pixel
    // margin, so the plate shrinks to that. The sign of the area is ignored.
    const double half = std::min(std::fabs(s.btn_area.num(kk)) * 0.75, std::min(x, 720 - x) - 4);
    // Turns the half width into a scale of the 110 pixel plate, so 45 gives 90 / 110 = 0.82. A
    // btn_s of 0.7 is the neutral press scale and leaves that unchanged.
    return half * 2 / 110 * s.btn_s.num(kk) / 0.7;
}

// A caption under a plate's icon: its scale raised to the readable minimum as far as the
// plate's width allows.
void caption(const sys_level& s, int k, const std::string& t, double dy, double scale = 0.5, double alpha = 1) {
    const auto kk = static_cast<std::size_t>(k);
    // The plate's drawn width less 8 pixels: a scale of 0.82 leaves about 82 pixels for the words.
    const double room = plate_scale(s, k) * 110 - 8;
    text_at(s.btn_x.num(kk), s.btn_y.num(kk) + dy, t, grown(scale, t, room), eng::c_white, alpha);
}

void plate(const sys_level& s, int k, int colour, double alpha) {
    const auto kk = static_cast<std::size_t>(k);
    spr("spr_th_plate", 0, s.btn_x.num(kk), s.btn_y.num(kk), plate_scale(s, k), 0, colour, alpha);
}

void icon_at(const sys_level& s, int k, int icon, double dy, double size, double rot, int colour, double alpha,
             double dx = 0) {
    const auto kk = static_cast<std::size_t>(k);
    // The icon's size follows the plate, shrinking at the edges and moving with a press, while dx
    // and dy stay plain room pixels.
    spr("spr_th_icon", icon, s.btn_x.num(kk) + dx, s.btn_y.num(kk) + dy, size * plate_scale(s, k), rot, colour, alpha);
}

// Something new or waiting: the red dot at a button's upper right.
void red_dot(double x, double y, double alpha = 1) { spr("spr_th_dot", 0, x, y, 1, 0, eng::c_white, alpha); }

// The meter hangs just below the tab bar's top strip, so the wallet never hides it.
constexpr double kMeterY = 104;

// Besides drawing, this moves the training state on: it runs once per frame drawn, takes at most
// one level each time, and does nothing outside the training show.
void training_meter(sys_level& s) {
    if (s.starting != kTrainingShow) return;
    // With a limit of 20, reaching 20 raises the level by one, sets the limit to 30 and restarts
    // the count at 0. It comes before the colour and bar so both use the new level.
    if (s.bunum >= s.bunummax) {
        s.bunummax += 10;
        s.bunum = 0;
        s.addpoint += 1;
    }
    // Level 0 is white, levels 1 to 4 take their own colours, and from 5 on the colour stays that
    // of 5.
    const int colour = s.addpoint <= 0 ? eng::c_white : s.addpoint <= 4 ? s_get_color(s.addpoint) : s_get_color(5);
    centred();
    // The burst grows with the level: at level 3 its scale is 0.7 and its alpha 0.8. From level 5
    // the alpha is held at 1 while the scale goes on growing.
    spr("spr_hero_burst", 0, 360, kMeterY + 80, 0.4 + s.addpoint / 10, 40 * s.atime, colour, std::min(1.0, 0.5 + s.addpoint / 10));
    eng::draw_set_font(fx_font());
    const std::string level = eng::num_to_text(s.addpoint);
    eng::draw_set_colour(0x101010);
    eng::draw_text_transformed(360, kMeterY + 80, level, 0.55, 0.55, 0);
    eng::draw_set_colour(colour);
    eng::draw_text_transformed(360, kMeterY + 80, level, 0.5, 0.5, 0);
    use_text_font();
    // ww holds the bar's length in hundredths of a pixel. A half-full meter aims at 31650, drawn
    // as 316.5 of the 633 pixels, and ww moves towards that aim instead of jumping.
    s.ww = SC_VS_TO(s.ww, 633 * 100 * s.bunum / s.bunummax);
    if (s.ww < 0) s.ww = 0;
    eng::draw_set_alpha(0.6);
    eng::draw_set_colour(0x101010);
    eng::draw_rectangle(40, kMeterY, 40 + 633, kMeterY + 30, false);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
    eng::draw_rectangle(38, kMeterY - 2, 40 + 635, kMeterY + 32, true);
    eng::draw_set_alpha(0.8);
    eng::draw_set_colour(colour);
    eng::draw_rectangle(40, kMeterY, 40 + s.ww / 100, kMeterY + 30, false);
    eng::draw_set_alpha(1);
}

// The featured outfit on the stage front, its body breathing and its head bobbing, with the
// featured gun turned a quarter clockwise in front of it.
void rate_up_pictures(const sys_level& s) {
    constexpr double kFoot = 968, kScale = 0.42;
    // A negative picture number means there is none, and each draw below skips it.
    int body = static_cast<int>(s.sprb), head = static_cast<int>(s.sprh), gun = static_cast<int>(s.sprg);
    if (s.ac_gunup <= 0) {
        // No gun featured: the pictures an earlier window left are not this outfit's, so the
        // featured outfit stands alone.
        const eng::GArray pics = get_of_spr(s.ac_outup);
        head = static_cast<int>(pics.num(0));
        body = static_cast<int>(pics.num(1));
        gun = -1;
    }
    // Swings between 0.9 and 1.1 and is applied to the body's width alone, so its height and the
    // foot line stay still.
    const double breathe = 1 + 0.1 * std::sin(s.atime * 2);
    // Measured up from the foot line, so bodies of different heights stand on the same floor: 200
    // pixels high gives 968 - 84 = 884. Without a body the head is placed at the foot line itself.
    const double top = body >= 0 ? kFoot - eng::sprite_get_height(body) * kScale : kFoot;
    eng::draw_set_alpha(0.35);
    eng::draw_set_colour(s_get_color(5));
    eng::draw_ellipse(300, kFoot - 10, 420, kFoot + 8, false);
    eng::draw_set_alpha(1);
    if (body >= 0) eng::draw_sprite_ext(body, 0, 360, top, kScale * breathe, kScale, 0, eng::c_white, 1);
    // The absolute sine only lifts the head, by up to 2 pixels, so it never sinks into the body.
    if (head >= 0) eng::draw_sprite_ext(head, 0, 360, top - 2 * std::fabs(std::sin(s.atime * 2)), kScale, kScale, 0,
                                        eng::c_white, 1);
    if (gun >= 0) eng::draw_sprite_ext(gun, 0, 400, kFoot - 30, 0.6, 0.6, -90, eng::c_white, 1);
}

void stage_front(const sys_level& s) {
    eng::draw_set_alpha(0.85);
    eng::draw_set_colour(0x141018);
    eng::draw_rectangle(0, 790, 720, 1010, false);
    eng::draw_set_alpha(1);
    // With no arena hue the edge line turns a muted violet instead of grey.
    eng::draw_set_colour(tint(s, 120) == kGrey ? eng::make_colour_rgb(120, 90, 150) : tint(s, 120));
    eng::draw_line_width(0, 791, 720, 791, 4);
    centred();
    use_text_font();
    if (s.ac_point_up > 0) text_at(360, 770, "当前训练点数提升:" + eng::num_to_text(s.ac_point_up), grown(0.5), s_get_color(5));
    // The featured pictures need an outfit number of at least 2; with anything lower the panel
    // announces the hours of the window instead. theatre_windows zeroes ac_outup outside those
    // hours.
    if (s.ac_outup >= 2) {
        rate_up_pictures(s);
        text_at(360, 990, "概率提升", 0.8, s_get_color(5));
        // Each description keeps to its side of the pictures, wrapped again at the size drawn.
        constexpr double kSide = 1.1, kSideWidth = 230;
        eng::draw_set_colour(eng::c_white);
        // The wrap width is counted before scaling, so 230 / 1.1 = 209 comes out 230 wide on
        // screen. Centred on 135 and 585, the columns span 20 to 250 and 470 to 700, clear of the
        // figure at 360.
        eng::draw_text_ext_transformed(135, 900, s.ac_txt_gun, -1, kSideWidth / kSide, kSide, kSide, 0);
        eng::draw_text_ext_transformed(585, 900, s.ac_txt_out, -1, kSideWidth / kSide, kSide, kSide, 0);
    } else {
        text_at(360, 900,
                eng::num_to_text(std::floor(s.upTimeS)) + ":00到" + eng::num_to_text(std::floor(s.upTimeE)) + ":00会有限时提升",
                grown(0.65), eng::c_white);
    }
}

// pp2 is the curtain's phase: 0 while it falls, 1 once it has landed and may rise again. The state
// advances on each draw, so drawing it twice in a frame would double its speed.
void curtain(sys_level& s) {
    if (s.pp2 == 0) {
        // The fall gains 2 pixels of speed per frame. From -820 at rest it covers 2 + 4 + 6 and so
        // on, passing 0 on the 29th frame, where it is clamped.
        s.abp += 2;
        s.curtain_y += s.abp;
        if (s.curtain_y >= 0) {
            s.curtain_y = 0;
            s.curtain_asp = 2000;
            s.pp2 = 1;
        }
    } else if (s.pp2 == 1) {
        // The curtain stays down while alarm 0 is still counting and rises towards -820 only after
        // that.
        if (s.alarms[0] < 0) s.curtain_y = SC_VS_TO(s.curtain_y, -820);
        s.curtain_asp = SC_VS_TO(s.curtain_asp, 100);
        // The fall speed is cleared so that the next fall starts from rest.
        s.abp = 0;
    }
    // The landing sets curtain_asp to 2000, a step of a whole radian per frame; as it settles to
    // 100 the step drops to 0.05 and the cloth calms.
    s.atime2 += s.curtain_asp / 2000;
    // After landing the swing widens from 3 to 13 pixels on the left and from 5 to 15 on the
    // right; the differing rates keep the two edges from moving as one.
    const double sway1 = (3 + 10 * s.pp2) * std::sin(s.atime2), sway2 = (5 + 10 * s.pp2) * std::sin(s.atime2 * 1.3);
    const double lift = 3 * std::sin(s.atime2 * 0.7);
    const double y0 = s.curtain_y + lift;
    // Two centre drapes meeting in the middle, with folds.
    for (int side = 0; side < 2; ++side) {
        const double sway = side == 0 ? sway1 : -sway2;
        const double x1 = side == 0 ? 0 : 360 + sway, x2 = side == 0 ? 360 + sway : 720;
        eng::draw_rectangle_colour(x1, y0, x2, y0 + 830, kDrape, kDrape, kDrapeDark, kDrapeDark, false);
        eng::draw_set_colour(kDrapeDark);
        for (int f = 1; f < 5; ++f) {
            // The folds lie at fifths of the drape's current width, so they spread and close with
            // the swaying edge; at 360 wide they are 72 apart.
            const double fx = x1 + (x2 - x1) * f / 5;
            eng::draw_line_width(fx, y0, fx, y0 + 830, 6);
        }
    }
    eng::draw_set_colour(0x2080D0);
    // The hem reaches 2 pixels below the cloth. With curtain_y at -820 it still lies around 0 to
    // 12, so a strip remains at the top of the room.
    eng::draw_rectangle(0, y0 + 820, 720, y0 + 832, false);
    // Side drapes hang fixed and breathe.
    const double breathe = 1 + 0.03 * std::sin(s.atime * 2);
    const double tilt = 3 * std::sin(s.atime * 1.5) * M_PI / 180;
    eng::draw_set_colour(kDrapeDark);
    for (int side = 0; side < 2; ++side) {
        // Hung from its top corner, scaled and turned about it; the right one mirrors the left.
        const double m = side == 0 ? 1 : -1, ox = side == 0 ? 0 : 720;
        // u runs inward from the screen edge and v downward. With no tilt and no breathing, u =
        // 110 lands at 110 on the left and at 610 on the right, as m flips the direction.
        auto px = [&](double u, double v) { return ox + m * (u * std::cos(tilt) - v * std::sin(tilt)) * breathe; };
        auto py = [&](double u, double v) { return (u * std::sin(tilt) + v * std::cos(tilt)) * breathe; };
        eng::draw_triangle(px(0, 0), py(0, 0), px(110, 0), py(110, 0), px(0, 820), py(0, 820), false);
    }
    eng::draw_set_colour(eng::c_white);
}

// Where orb k's stone stands and where its ball floats (orbs 0 and 3 ride higher).
constexpr double kStoneY = 2835;
// Gives 165, 295, 425 and 555, evenly spaced about the centre line at 360.
double stone_x(int k) { return 165 + 130 * k; }
// Orb 0 floats around 2740 and orb 1 around 2760, each moving 10 pixels either way. Adding k to
// the phase keeps the four from bobbing together.
double orb_y(int k, double atime) { return kStoneY - (k == 0 || k == 3 ? 95 : 75) + 10 * std::sin(atime * 2 + k); }

// k must be 0 to 3, as it indexes the table directly; the order matches the element array and the
// frames of spr_th_ele.
int element_kind(int k) {
    const ParticleHandles& p = parts();
    const int kinds[4] = {p._p_element0, p._p_element1, p._p_element2, p._p_element3};
    return kinds[k];
}

void throne(const sys_level& s) {
    const int c = s.upbox_c == 16777215 ? eng::c_white : eng::make_colour_hsv(s.upbox_c, 70, 255);
    // The dais: two mirrored halves.
    spr("spr_th_dais", 0, 360, kStoneY - 20, 1, 0, c, 0.95);
    // The same half again with an x scale of -1, which flips it about the sprite's origin at 360.
    eng::draw_sprite_ext(sprite_of("spr_th_dais"), 0, 360, kStoneY - 20, -1, 1, 0, c, 0.95);
    // Two halos turning against each other behind the throne, one breathing.
    spr("spr_th_halo", 0, 360, 2660, 1.1, 6 * s.atime, c, 0.45);
    spr("spr_th_halo", 1, 360, 2660, 1.25, -4 * s.atime, c, 0.25 + 0.2 * std::fabs(std::sin(s.atime * 2)));
    spr("spr_th_throne", 0, 360, kStoneY - 20, 1, 0, c, 1);
    const int orb_colour[4] = {s_get_color(6), s_get_color(5), s_get_color(1), s_get_color(2)};
    const ParticleHandles& p = parts();
    // The particle system and its emitter may not be there, so both are checked once before the
    // loop; without them the orbs are drawn but give off no sparks.
    const bool can_spark = p._p_act >= 0 && eng::part_system_exists(p._p_act) && p._p_act_em >= 0;
    eng::Rng& r = scenery_rng();
    for (int k = 0; k < 4; ++k) {
        const double ox = stone_x(k);
        spr("spr_glow", 0, ox, kStoneY - 10, 1.1, 0, orb_colour[k], 0.35 + 0.25 * std::sin(1.5 * s.atime));
        spr("spr_th_stone", 0, ox, kStoneY, 1, 0, c, 1);
        spr("spr_th_ele", k, ox, kStoneY + 22, 0.55, 0, orb_colour[k], 0.9);
        // An element at zero or below keeps its stone and sign but has no ball or sparks.
        if (s.element.num(static_cast<std::size_t>(k)) <= 0) continue;
        const double oy = orb_y(k, s.atime);
        // Earth and wind spark now and then, fire and water often.
        const bool spark = k == 0 || k == 2 ? r.irand(10) == 1 : r.irand(3) == 1;
        // The random draw is made before can_spark is looked at, so a lit orb uses one number per
        // frame whether or not particles are available.
        if (spark && can_spark) {
            eng::part_emitter_region(p._p_act, p._p_act_em, ox - 50, ox + 50, oy - 50, oy + 50, eng::ps_shape_rectangle,
                                     eng::ps_distr_linear);
            eng::part_emitter_burst(p._p_act, p._p_act_em, element_kind(k), 1);
        }
        spr("spr_glow", 0, ox, oy, 0.8 + 0.2 * std::fabs(std::sin(1.2 * s.atime)), 0, orb_colour[k],
            0.3 + 0.4 * std::fabs(std::sin(1.2 * s.atime)));
        spr("spr_th_disc", 0, ox, oy, 0.5, 0, orb_colour[k], 0.95);
        spr("spr_th_ele", k, ox, oy, 0.6, 0, eng::c_white, 1);
    }
}

void ribbon(sys_level& s) {
    // btime is the band's position from 0 to 1. The step varies with the sine and is at most
    // 1/500, about 1.4 pixels of the 720 per frame.
    s.btime += std::fabs(std::sin(s.atime)) / 500;
    if (s.btime >= 1) s.btime -= 1;
    const int c = tint(s, 90) == kGrey ? eng::make_colour_rgb(70, 40, 90) : tint(s, 90);
    eng::draw_set_colour(eng::merge_colour(c, 0x000000, 0.5));
    eng::draw_rectangle(0, 2068, 720, 2102, false);
    eng::draw_set_colour(c);
    eng::draw_line_width(0, 2069, 720, 2069, 3);
    eng::draw_line_width(0, 2101, 720, 2101, 3);
    // The dark band: slanted bars, one copy a screen width behind the other.
    eng::draw_set_colour(eng::merge_colour(c, 0x000000, 0.8));
    eng::draw_set_alpha(0.55);
    for (int k = 0; k < 2; ++k) {
        // At btime 0.25 the copies start at 540 and -180, which together cover the screen. Each
        // copy is 18 bars of 40 = 720 wide, so when btime wraps from 1 to 0 the pattern falls on
        // itself without a jump.
        const double bx = 720 * (1 - s.btime) - 720 * k;
        for (int j = 0; j < 18; ++j) {
            const double x = bx + 40 * j;
            // Two triangles make one slanted bar, 16 wide, whose top edge is shifted 16 to the
            // right of its bottom edge.
            eng::draw_triangle(x, 2098, x + 16, 2072, x + 32, 2072, false);
            eng::draw_triangle(x, 2098, x + 32, 2072, x + 16, 2098, false);
        }
    }
    eng::draw_set_alpha(1);
}

void arena_controls(const sys_level& s) {
    centred();
    use_text_font();
    // A show counts as running only once alarms 0 and 2 are both idle. The free draw button gives
    // way to the skip button for that time.
    const bool running = s.starting > 0 && s.alarms[2] < 0 && s.alarms[0] < 0;
    if (ad_isopen() == 1 && !running) {
        plate(s, kBtnFreeDraw, kGrey, 1);
        icon_at(s, kBtnFreeDraw, kIcGift, -8 - 4 * std::fabs(std::sin(s.atime * 3)), 0.8, 0, eng::c_white, 1);
        // Seconds left of the wait: with a maximum of 300 and 120 passed, 180 are shown. At zero
        // or below the caption says the draw can be claimed.
        const double left = s.ad_time_max - eng::seconds_between(s.ad_time1, eng::now_seconds());
        caption(s, kBtnFreeDraw, left > 0 ? eng::num_to_text(std::round(left)) + "秒" : "可领取", 30, 0.38);
    }
    if (running) {
        plate(s, kBtnSkip, kGrey, 1);
        icon_at(s, kBtnSkip, kIcSkip, 0, 0.9, 0, eng::c_white, 1, 6 * std::fabs(std::sin(s.atime * 4)));
    }
    plate(s, kBtnAutoTen, kGrey, 1);
    if (s.auto_get > 0)
        // Spins and pulses between 0.4 and 0.5 of the plate's icon size.
        icon_at(s, kBtnAutoTen, kIcAuto, -8, 0.9 * (0.8 + 0.2 * std::fabs(std::sin(s.atime * 6))), -200 * s.atime,
                s_get_color(5), 1);
    else
        icon_at(s, kBtnAutoTen, kIcAuto, -8, 0.9, 0, eng::c_white, 1);
    caption(s, kBtnAutoTen, "自动10连", 24, 0.36);
    const int pictures[3] = {kIcGun, kIcOutfit, kIcTraining};
    // The three show buttons must keep consecutive numbers in the order gun, outfit, training,
    // since k - kBtnGunShow picks the picture while k itself indexes place, colour and cost.
    for (int k = kBtnGunShow; k <= kBtnTrainingShow; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        const double bx = s.btn_x.num(kk), by = s.btn_y.num(kk), sc = s.btn_s.num(kk) / 0.7;
        const int c = static_cast<int>(s.cc.num(kk));
        // These plates are sized by fixed factors and the press scale, not by plate_scale, so they
        // do not shrink near an edge.
        eng::draw_sprite_ext(sprite_of("spr_th_plate"), 0, bx, by, 1.45 * sc, 1.3 * sc, 0, c, 1);
        // A darker copy 3 pixels lower acts as the icon's shadow; both use the same sine and
        // phase, so they float together.
        spr("spr_th_icon", pictures[k - kBtnGunShow], bx, by - 22 * sc + 3 * std::sin(s.atime * 2 + k), 1.3 * sc, 0,
            eng::merge_colour(c, 0x000000, 0.45), 0.6);
        spr("spr_th_icon", pictures[k - kBtnGunShow], bx, by - 25 * sc + 3 * std::sin(s.atime * 2 + k), 1.3 * sc, 0,
            eng::c_white, 1);
        // The leading spaces leave room for the star drawn left of the price below.
        const std::string price = "    X" + eng::num_to_text(s.cost.num(kk));
        text_at(bx, by + 42 * sc + 3, price, grown(0.6), kGrey);
        text_at(bx, by + 42 * sc, price, grown(0.6), eng::c_white);
        spr("spr_star", 0, bx - 40 * sc, by + 42 * sc, 0.4, 40 * s.atime, eng::make_colour_rgb(255, 220, 60), 1);
    }
}

// fade reaches only the chatter button and the pulsing star of button 46. Buttons 1 to 4 are drawn
// at full alpha.
void hall_buttons(const sys_level& s, double fade) {
    centred();
    use_text_font();
    plate(s, kBtnChatter, kGrey, fade);
    icon_at(s, kBtnChatter, s.shutup == 0 ? kIcTalk : kIcQuiet, 0, 0.85, 0, eng::c_white, fade);
    // The star is left out while the help tray is open.
    if (s.ex_show == 0) {
        const double pulse = std::fabs(std::sin(3 * s.atime));
        spr("spr_glow", 0, s.btn_x.num(46), s.btn_y.num(46), 0.9 + 0.3 * pulse, 0, eng::make_colour_rgb(255, 220, 60),
            fade * (0.3 + 0.4 * pulse));
        spr("spr_star", 0, s.btn_x.num(46), s.btn_y.num(46), 0.9 + 0.15 * pulse, 10 * std::sin(s.atime), eng::c_white, fade);
    }
    const int icons[4] = {kIcSignIn, kIcNotice, kIcCode, kIcMusic};
    for (int k = 1; k <= 4; ++k) {
        plate(s, k, kGrey, 1);
        icon_at(s, k, icons[k - 1], -10, 0.9, 0, eng::c_white, 1);
        caption(s, k, s.text.get(static_cast<std::size_t>(k)).text(), 34, 0.45);
    }
    if (s.canDR == 0) red_dot(s.btn_x.num(1) + 44, s.btn_y.num(1) - 44);
}

// A tray entry's label, readable but no wider than its place: the entries stand 95 apart.
double tray_label(const std::string& t) { return grown(0.36, t, 88); }

// How many orbs each help entry needs, for its row of pips (entries 41 to 44).
double help_pips(int entry) { return entry >= 41 && entry <= 44 ? entry - 40 : 0; }

void trays(sys_level& s) {
    // Off page 2 both trays are told to close, but only the flags change at once; ex_x and ex2_x
    // still slide back to 0 over the following frames.
    if (s.vt != 2) s.ex_show = s.ex2_show = 0;
    // Each frame adds 0.01 and then a tenth of what is left: the first opening step goes from 0 to
    // 0.01 and then to 0.109. The tenth alone would only creep towards the end; the fixed 0.01
    // makes it arrive, and the clamp stops it there.
    auto slide = [](double& v, double open) {
        if (open == 1 && v < 1) {
            v += 0.01;
            v += (1 - v) * 0.1;
            if (v >= 1) v = 1;
        } else if (open == 0 && v > 0) {
            v -= 0.01;
            v += (0 - v) * 0.1;
            if (v <= 0) v = 0;
        }
    };
    slide(s.ex_x, s.ex_show);
    slide(s.ex2_x, s.ex2_show);
    eng::draw_set_colour(0x181018);
    eng::draw_set_alpha(0.7 * s.ex_x);
    // Closed, the help tray's panel lies from -740 to -20, outside the screen; fully open it spans
    // -20 to 700. The extras' panel mirrors this from the right, going from 740 to 20.
    eng::draw_roundrect_ext((s.ex_x - 1) * 720 - 20, 2478, (s.ex_x - 1) * 720 + 700, 2616, 30, 30, false);
    eng::draw_set_alpha(0.7 * s.ex2_x);
    eng::draw_roundrect_ext((1 - s.ex2_x) * 720 + 20, 2478, (1 - s.ex2_x) * 720 + 740, 2616, 30, 30, false);
    eng::draw_set_alpha(1);
    centred();
    use_text_font();
    {
        // Each tray's button fades out as the other tray opens, so an open tray is not overlapped
        // by the other's button.
        const double a = 1 - s.ex2_x;
        plate(s, 39, kGrey, a);
        // The turn runs from -45 to -360; the pictures are painted upright at -45 and at -360.
        const double turn = -45 + (-360 + 45) * s.ex_x;
        icon_at(s, 39, s.ex_show == 1 ? kIcClose : kIcHelp, -10, 0.8 + 0.3 * s.ex_x, turn + (s.ex_show == 1 ? 90 : 45),
                eng::c_white, a);
        caption(s, 39, s.ex_show == 1 ? "关闭" : "帮助", 34, 0.42, a);
    }
    {
        const double a = 1 - s.ex_x;
        plate(s, 47, kGrey, a);
        // Closed, -45 + 45 gives an upright icon; open, 270 + 90 = 360 is upright again after a
        // full turn, in the opposite direction to the help icon. The picture itself changes with
        // the flag, not at the end of the slide.
        const double turn = -45 + (270 + 45) * s.ex2_x;
        icon_at(s, 47, s.ex2_show == 1 ? kIcClose : kIcExtras, -10, 0.8, turn + (s.ex2_show == 1 ? 90 : 45), eng::c_white,
                a);
        caption(s, 47, s.ex2_show == 1 ? "关闭" : "附加功能", 34, 0.42, a);
        // The dot shows here only while both trays are closed; with the extras open, the entries
        // below carry their own dots.
        if (s.ex_show == 0 && s.ex2_show == 0 && (s.glog_tips > 0 || s.miti_tips > 0))
            red_dot(s.btn_x.num(47) + 40, s.btn_y.num(47) - 40, a);
    }
    const char* help[] = {"新手教程", "敌人对话", "强者证明", "祝福/诅咒", "网络", "隐藏徽章"};
    const int help_icons[] = {kIcTutorial, kIcEnemyTalk, kIcProof, kIcBlessCurse, kIcNetwork, kIcBadge};
    for (int k = 0; k < 6 && s.ex_x > 0; ++k) {
        const int b = 40 + k;
        // The button table holds the open positions, so the entries start 720 to the left and
        // travel in with their panel.
        const double dx = (s.ex_x - 1) * 720;
        const double bx = s.btn_x.num(static_cast<std::size_t>(b)) + dx, by = s.btn_y.num(static_cast<std::size_t>(b));
        spr("spr_th_disc", 0, bx, by - 8, 0.8, 0, kGrey, s.ex_x);
        spr("spr_th_icon", help_icons[k], bx, by - 10, 0.7, 0, eng::c_white, s.ex_x);
        text_at(bx, by + 34, help[k], tray_label(help[k]), eng::c_white, s.ex_x);
        const double need = help_pips(b);
        // Four pips are drawn, the first need of them white: entry 42 gets two white and two grey.
        // Entries 40 and 45 need none and get no row.
        for (int j = 0; j < 4 && need > 0; ++j)
            spr("spr_th_pip", 0, bx - 21 + 14 * j, by + 58, 0.7, 0, j < need ? eng::c_white : kGrey, s.ex_x);
    }
    const char* extras[] = {"开发日志", "场外谜题"};
    const int extra_icons[] = {kIcDevLog, kIcPuzzle};
    // Entries 48 and 49 slide in from the right, so their offset falls from 720 to 0 as the tray
    // opens.
    for (int k = 0; k < 2 && s.ex2_x > 0; ++k) {
        const auto kk = static_cast<std::size_t>(48 + k);
        const double bx = s.btn_x.num(kk) + (1 - s.ex2_x) * 720, by = s.btn_y.num(kk);
        spr("spr_th_disc", 0, bx, by - 8, 0.8, 0, kGrey, s.ex2_x);
        spr("spr_th_icon", extra_icons[k], bx, by - 10, 0.7, 0, eng::c_white, s.ex2_x);
        text_at(bx, by + 34, extras[k], tray_label(extras[k]), eng::c_white, s.ex2_x);
        // These counts are set by theatre_arrival, which compares the server's numbers with those
        // last saved.
        const double tips = k == 0 ? s.glog_tips : s.miti_tips;
        if (tips > 0) red_dot(bx + 30, by - 38, s.ex2_x);
    }
    eng::draw_set_alpha(1);
}

void physics_overlay(const sys_level& s) {
    if (s.show_phy != 1) return;
    const DesignMap m = DesignMap::now();
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
    // The column is taller than the view, so the pointer's coordinates are placed relative to the
    // view's top to stay visible on each page.
    text_at(10, eng::view_get().y + 10,
            eng::num_to_text(std::floor(pointer_room_x(m))) + "," + eng::num_to_text(std::floor(pointer_room_y(m))), 0.4,
            eng::c_red);
    eng::draw_set_colour(eng::c_red);
    eng::with<phy_obj>([](phy_obj& o) {
        // The outline takes a base size of 50 units: an image_xscale of 2 gives a half width of 50
        // and a box 100 wide. Rotation is not shown.
        const double hw = 25 * o.image_xscale, hh = 25 * o.image_yscale;
        eng::draw_rectangle(o.x - hw, o.y - hh, o.x + hw, o.y + hh, true);
    });
    eng::with<phy_item>([](phy_item& p) { eng::draw_circle(p.x, p.y, p.psize, true); });
}

}  // namespace

// The order is the layering: the curtain falls over the stage front, the hero stands before the
// curtain, and the trays cover the quest centre. Several parts also advance their own state here,
// so a skipped draw pauses them.
void sys_level::draw() {
    use_text_font();
    // 1.
    training_meter(*this);
    // 2.
    stage_front(*this);
    // 3.
    curtain(*this);
    // 4.
    draw_hero(*this);
    // 5.
    throne(*this);
    // 7.
    ribbon(*this);
    // 8.
    arena_controls(*this);
    // 9-10.
    hall_buttons(*this, 1 - arrow_x / 100);
    // 11.
    draw_quest_centre(*this);
    // 12.
    trays(*this);
    // 13.
    draw_quest_hold_bar(*this);
    // 14.
    physics_overlay(*this);
    // The parts leave colour and alignment as they last used them, so the defaults are put back
    // for whatever draws next; the font is not restored.
    reset_draw();
}

}  // namespace game
