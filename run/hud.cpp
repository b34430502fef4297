// The frame of the controller's Draw, the tilt layers, the opponent panel, the buff row, the
// corner keys and the next-opponent preview.
#include "run/hud.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "achievements/badge_ids.h"
#include "achievements/badges.h"
#include "art/art.h"
#include "bosses/roster.h"
#include "core/design_space.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/readable.h"
#include "core/run_values.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "core/ui_basic.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "objects/system.h"
#include "run/hud_common.h"
#include "run/result_screen.h"

namespace game {

using hud::Design;

Design hud::design_of(const system& s) { return {s.sxx, s.syy, s.sxs, s.sys}; }

namespace {

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

// ---- frame ------------------------------------------------------------------------------------

// The HUD draws over the whole scene; the pause menu takes its body's place while it shows.
void system::draw() { hud_draw(*this); }

// Runs one frame: the clocks advance, then come the tilt, the opponent panel, and either the pause
// menu or the usual HUD parts. The tilt goes first because the panel reads the offsets it
// computes.
void hud_draw(system& s) {
    view_v_set(s);
    // atime follows the game speed and ztime does not, so whatever swings on atime slows or
    // quickens with play.
    s.atime += 0.1 * global.GAME_SPEED;
    s.ztime += 0.1;
    // game_over sets this value. The early return also skips hud_draw_always, so nothing of the
    // HUD is drawn with the result screen.
    if (s.pp == 9) {
        result_screen_frame(s);
        return;
    }
    hud_tilt(s);
    if (s.pp == 1) {
        // The step may set pp to 0 when the closing ends. The panel is still drawn in that frame,
        // with its progress at 0, and then not again until pp is back at 1.
        hud_panel_open_step(s);
        hud_draw_panel(s);
    }
    if (s.pause_alpha > 0) {
        draw_pause_menu(s);
    } else {
        // When ui_isopen is not 0, only the buff row and the corner keys are left out; the skill,
        // gun and banner parts still draw.
        if (ui_isopen() == 0) {
            draw_buff_icon(s);
            hud_draw_corner(s);
        }
        hud_draw_skill(s);
        hud_draw_gun_and_banners(s);
    }
    hud_draw_always(s);
    hud::reset_draw_state();
}

// ---- tilt layers --------------------------------------------------------------------------------

void hud_tilt(system& s) {
    const sys_ALL* app = eng::first<sys_ALL>();
    const double tx = 5 * (app ? app->tilt_x : 0), ty = 5 * (app ? app->tilt_y : 0);
    s.ui_fix = 12;
    // Only the change in tilt since the last frame feeds the layers, and each layer then decays,
    // so a tilt that is held still lets the HUD drift back to rest. If tilt_x goes from 0 to 1, dx
    // is -5 and the layers stand at -4.75, -4.5 and -4.25 after this frame; the panel multiplies
    // the first by ui_fix and shifts by -57.
    const double dx = s.ui_tx - tx, dy = s.ui_ty - ty;
    s.ui_tx1 += dx; s.ui_tx2 += dx; s.ui_tx3 += dx;
    s.ui_ty1 += dy; s.ui_ty2 += dy; s.ui_ty3 += dy;
    s.ui_tx = tx;
    s.ui_ty = ty;
    // The three decay rates differ, which is what makes the layers move apart: the first returns
    // slowest and the third fastest.
    s.ui_tx1 -= s.ui_tx1 * 0.05; s.ui_ty1 -= s.ui_ty1 * 0.05;
    s.ui_tx2 -= s.ui_tx2 * 0.10; s.ui_ty2 -= s.ui_ty2 * 0.10;
    s.ui_tx3 -= s.ui_tx3 * 0.15; s.ui_ty3 -= s.ui_ty3 * 0.15;
}

// ---- opponent panel ------------------------------------------------------------------------------

void hud_panel_open_step(system& s) {
    // L is the panel's progress, kept in atime3: it climbs from 0 to about 5 while there is an
    // opponent and falls back when there is none. reveal() turns it into the separate stages.
    double& L = s.atime3;
    if (s.bosshp > 0 || s.big_boss_life > -1) {
        if (L < 5) {
            // The constant step carries L over 1 and 2, since easing alone would close in on those
            // marks without passing them. From 0 the first call gives 0.01 + 0.099 = 0.109.
            L += 0.01;
            if (L < 1) L += (1 - L) * 0.1;
            else if (L < 2) L += (2 - L) * 0.1;
            else if (L < 5) L += (5 - L) * 0.05;
        }
    } else if (L > 0) {
        // The constant part brings L to zero or just below in a finite number of calls; the next
        // call then snaps it to 0 and closes the panel.
        L = L - 0.05 * L - 0.005;
    } else {
        s.pp = 0;
        L = 0;
    }
}

namespace {

// Progress of the panel's parts, each reaching 1 in its own stretch of L: a from 0 to 0.5, b from
// 0.5 to 1, c from 1 to 2, d from 2 to 3, e from 3 to 4, f from 4 to 5, and the opacity op from 0
// to 1. At L = 2.5, a, b, c and op are 1, d is 0.5, and e and f are still 0.
struct Reveal {
    double a, b, c, d, e, f, op;
};

Reveal reveal(double L) {
    return {std::min(L, 0.5) * 2, clamp01(2 * (L - 0.5)), clamp01(L - 1), clamp01(L - 2),
            clamp01(L - 3), clamp01(L - 4), clamp01(L)};
}


// Draws four rows of rate_text. Entries 1 to 3 are the current figures and entries 5 to 7 their
// limits; entry 4 has no limit and fades between two colours instead.
void draw_rating_rows(system& s, const Reveal& r, double lx, const Design& m) {
    const int red = hud::rgb(255, 95, 90);
    const double hp = get_v2s(v2s_hp);
    // Entry 2 is worked out afresh at each draw from the live HP, as a whole percentage of
    // gphpmax; a maximum of 0 is replaced by 1 to keep the division defined.
    s.rate_text.set(2, std::floor(hp / (s.gphpmax != 0 ? s.gphpmax : 1) * 100));
    // With a badge banner the rows start 40 lower, to leave room for it.
    const double diff = s.boss_ac_text.empty() ? 55 : 95;
    const auto n = [&](std::size_t k) { return eng::num_to_text(s.rate_text.num(k)); };
    const std::string texts[4] = {n(1) + "/" + n(5), n(2) + "/" + n(6) + "%", n(3) + "/" + n(7) + "%", n(4)};
    // White means the limit is kept: the first figure must not exceed its limit, while the second
    // and third must not fall below theirs. The last row is drawn red first.
    const bool white[4] = {eng::rle(s.rate_text.num(1), s.rate_text.num(5)),
                           eng::rge(s.rate_text.num(2), s.rate_text.num(6)),
                           eng::rge(s.rate_text.num(3), s.rate_text.num(7)), false};
    const int icon = sprite_of("spr_box_icon");
    hud::number_font();
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::middle);
    for (int row = 1; row <= 4; ++row) {
        // The rows slide down out of the HP bar as e grows: row 1 without a banner goes from 100
        // to 175.
        const double y = m.y(100 + (diff + 20 * row) * r.e);
        eng::draw_sprite_ext(icon, 10 + row, m.x(50 + lx), y, m.w(0.2), m.h(0.2), 0, 0xFFFFFF, r.f);
        eng::draw_set_alpha(r.f);
        eng::draw_set_colour(white[row - 1] ? 0xFFFFFF : red);
        eng::draw_text_transformed(m.x(70 + lx), y, texts[row - 1], m.w(0.2), m.h(0.2), 0);
        if (row == 4) {
            eng::draw_set_colour(0xFFFFFF);
            // A white copy lies over the red one with an opacity of entry 4 over 60, so the text
            // turns red as the entry falls: at 60 it is white, at 15 only a quarter of the white
            // is left.
            eng::draw_set_alpha(r.f * s.rate_text.num(4) / 60);
            eng::draw_text_transformed(m.x(70 + lx), y, texts[3], m.w(0.2), m.h(0.2), 0);
        }
    }
}

void draw_badge_banner(system& s, const Reveal& r, const Design& m) {
    const int cc = hud::tint(s.boss_ac_cc);
    eng::draw_sprite_ext(sprite_of("spr_rec_info_1"), 0, m.x(360), m.y(181), m.w(s.boss_ac_ss2), m.h(1), 0, cc, r.f);
    const int star = sprite_of("spr_star");
    // The stars sit 150 to each side at full width and move in with boss_ac_ss2, so they keep to
    // the ends of the banner while it stretches. Their angle follows the first tilt layer.
    for (double side : {-1.0, 1.0})
        eng::draw_sprite_ext(star, 0, m.x(360 + side * 150 * s.boss_ac_ss2), m.y(181), m.w(0.35), m.h(0.35),
                             15 * s.ui_tx1, cc, 0.8 * r.f);
    hud::text_font();
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_set_alpha(r.f);
    eng::draw_text_transformed(m.x(360), m.y(200), s.boss_ac_text, m.w(s.boss_ac_ss1), m.h(s.boss_ac_ss1), 0);
    if (!s.boss_ac_info.empty()) {
        eng::draw_set_colour(cc);
        eng::draw_set_alpha(0.5 * r.f);
        eng::draw_rectangle(m.x(360 - 0.7 * 156), m.y(218), m.x(360 + 0.7 * 156), m.y(220), false);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_set_alpha(r.f);
        // The badge's state under the banner, as large as a player reads within the banner's width.
        const double is = readable_scale_in(s.boss_ac_info, 0.5, 2 * 156 * s.boss_ac_ss2);
        eng::draw_text_transformed(m.x(360), m.y(235), s.boss_ac_info, m.w(is), m.h(is), 0);
    }
}

}  // namespace

// Room for the boss panel's name line, from its start to the heart.
constexpr double kNameLineWidth = 430;
// The top of the HP frame, which covers the foot of the name plate.
constexpr double kFrameTop = 97;
// The name's ring: near-black copies up to kRingOut design pixels around it.
constexpr int kInkRing = hud::rgb(1, 1, 1);
// Also taken off the room for the name, so that the ring stays inside the name line as well.
constexpr double kRingOut = 1.5;
// Four copies straight out at 1.5 and four diagonal ones at about 1.41 give an outline of nearly
// even thickness.
constexpr std::pair<double, double> kRing[] = {{-kRingOut, 0}, {kRingOut, 0}, {0, -kRingOut}, {0, kRingOut},
                                               {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

// Draws the whole opponent panel from back to front, so the order of the blocks decides what
// covers what. It also advances the eased bar widths and two timers (ww2, hpww, atime4, atime5),
// so it should run once per frame; a second call would speed up the animation.
void hud_draw_panel(system& s) {
    const double L = s.atime3;
    const Reveal r = reveal(L);
    const Design m = hud::design_of(s);
    const double lx = s.ui_tx1 * s.ui_fix, ly = std::floor(s.ui_ty1 * s.ui_fix);
    const int cc = hud::tint(s.hpcc);
    const enemy* foe = eng::first<enemy>();
    // devil can be true only when foe exists, which is what allows the branch below to read
    // foe->bbsafe without another test.
    const bool devil = foe && foe->is_sin > 0;
    // 0 still counts as a lord; -1 means there is none. The hearts below need a value above 0.
    const bool lord = s.big_boss_life > -1;

    // The band does not move with the tilt.
    eng::draw_sprite_ext(sprite_of("spr_blackbg"), 0, m.x(0), m.y(-170 + 170 * r.a), m.w(720), m.h(-1), 0, 0,
                         0.5 * r.a);

    // Name plate and name. The plate is a painted ribbon tinted with the opponent colour, so
    // even a white lord's plate shows its bevel and notch rather than a bare gradient. The
    // name reads a readable line tall; every awakening puts its name in front of the line,
    // and a long one narrows, at last below that, to stay clear of the heart on the right.
    hud::text_font();
    const double name_w = eng::string_width(s.bosstxt), room = kNameLineWidth - kRingOut;
    double name_s = readable_scale_in(s.bosstxt, 0.6, room);
    // The readable scale may still be too wide. A name 1000 wide at 0.6 would take 600 of the
    // 428.5 available, so it drops to 0.4285.
    if (name_w * name_s > room) name_s = room / name_w;
    // The opponent colour mixed 40 percent towards black, used for the lower edge of the HP fill.
    const int shade = eng::merge_colour(cc, 0, 0.4);
    const int plate = sprite_of("spr_name_plate");
    // Without the sprite the plate is skipped and the name is drawn all the same.
    if (plate >= 0) {
        const double pw = eng::sprite_get_width(plate), ph = eng::sprite_get_height(plate);
        // Only the left part of the ribbon is drawn, its width growing with e, so it unrolls to
        // the right. The scales bring the full plate to 294 by 28 whatever the sprite's own size.
        eng::draw_sprite_part_ext(plate, 0, 0, 0, pw * r.e, ph, m.x(60 + lx), m.y(74 + ly), m.w(294 / pw),
                                  m.h(28 / ph), cc, r.op);
    }
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
    // The name stands in the middle of what the HP frame leaves of the plate.
    const double nx = 90 + lx, ny = (74 + kFrameTop) / 2 - eng::string_height(s.bosstxt) * name_s / 2 + ly;
    // A near-black ring keeps the white name readable on a pale plate (lord 58's is white).
    eng::draw_set_colour(kInkRing);
    eng::draw_set_alpha(0.9 * r.f);
    // The ring goes down before the white text, which then covers all but the edges.
    for (const auto& [dx, dy] : kRing)
        eng::draw_text_transformed(m.x(nx + dx), m.y(ny + dy), s.bosstxt, m.w(name_s), m.h(name_s), 0);
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_set_alpha(r.f);
    eng::draw_text_transformed(m.x(nx), m.y(ny), s.bosstxt, m.w(name_s), m.h(name_s), 0);

    if (!devil) {
        // Ammunition bar, half scale, sliding in from the left.
        const double goal = 633 * s.b_num / (s.gunnum_max != 0 ? s.gunnum_max : 1) * 100;
        s.ww2 += (goal - s.ww2) * 0.1;
        const double bx = 50 + 167 * r.f + lx, by = 145 + ly;
        eng::draw_set_colour(0);
        eng::draw_set_alpha(0.5 * r.f);
        eng::draw_rectangle(m.x(bx), m.y(by), m.x(bx + 633 * 0.5), m.y(by + 8), false);
        const double w = std::max(0.0, s.ww2 / 100) * 0.5;
        eng::draw_set_colour(cc);
        eng::draw_set_alpha(r.f);
        eng::draw_rectangle(m.x(bx), m.y(by), m.x(bx + w), m.y(by + 8), false);
        // Only the positive half of the sine lights the bar, so a white flash alternates with an
        // equal pause.
        const double pulse = 0.8 * r.f * std::sin(s.atime);
        if (pulse > 0) {
            eng::draw_set_colour(0xFFFFFF);
            eng::draw_set_alpha(pulse);
            eng::draw_rectangle(m.x(bx), m.y(by), m.x(bx + w), m.y(by + 8), false);
        }
    } else {
        // This kind of opponent shows bbsafe as a percentage where the ammunition bar would be.
        hud::number_font();
        eng::draw_set_halign(eng::HAlign::centre);
        eng::draw_set_valign(eng::VAlign::middle);
        eng::draw_text_transformed_colour(m.x(50 + 79 * r.e + lx), m.y(141 + ly),
                                          eng::num_to_text(foe->bbsafe * 100) + "%", m.w(0.6), m.h(0.6), 0, 0xFFFFFF,
                                          0xFFFFFF, cc, cc, r.e);
    }

    // Underline under the name.
    eng::draw_set_colour(cc);
    eng::draw_set_alpha(r.e);
    eng::draw_rectangle(m.x(60 + lx), m.y(104 + 20 * r.e + ly - 20), m.x(354 + lx), m.y(106 + 20 * r.e + ly - 20),
                        false);

    if (lord && s.big_boss_life > 0) {
        const int heart = sprite_of("full_heart");
        // Part of a life shows no heart: 2.5 draws two. The row stays centred on 129, so three
        // hearts stand at 107, 129 and 151.
        const double n = std::floor(s.big_boss_life);
        for (double k = 0; k < n; ++k)
            eng::draw_sprite_ext(heart, 0, m.x(129 + (k - (n - 1) / 2) * 22 + lx), m.y(100 + 45 * r.e + ly), m.w(0.25),
                                 m.h(0.25), 0, cc, r.e);
    }

    if (s.show_rate == 1 && s.rate_text.num(4) >= 0 && s.rate_text.size() > 4) draw_rating_rows(s, r, lx, m);

    // HP frame, revival ghost and fill. The fill's track is darkened first, so the fill
    // reads as a gauge and a pale lord's bar is no bare outline box; the frame's top margin
    // stays clear, where the name's lower edge overlaps it.
    eng::draw_set_colour(0);
    eng::draw_set_alpha(0.55 * r.op);
    eng::draw_rectangle(m.x(64 + lx), m.y(103 + ly), m.x(64 + 644 * r.d + lx), m.y(141 + ly), false);
    eng::draw_set_colour(cc);
    eng::draw_set_alpha(r.op);
    eng::draw_rectangle(m.x(64 + lx), m.y(kFrameTop + ly), m.x(64 + 644 * r.d + lx), m.y(141 + ly), true);
    eng::draw_rectangle(m.x(65 + lx), m.y(98 + ly), m.x(63 + 644 * r.d + lx), m.y(140 + ly), true);
    // A faint bar over the full width shows behind the fill while revivals remain, so the emptied
    // part does not look like the last of the HP.
    if (s.RBTIMES > 0) {
        eng::draw_set_alpha(0.3);
        eng::draw_rectangle(m.x(70 + lx), m.y(103 + ly), m.x(70 + 633 * r.d + lx), m.y(135 + ly), false);
    }
    // Like ww2, hpww is in hundredths: 250 of 1000 HP aims at 15825, or 158.25 of 633. Multiplying
    // by d keeps the fill empty until the frame starts to uncover, and the lower bound keeps it
    // from running left of its start.
    const double target = 633 * s.bosshp / (s.bosshpmax != 0 ? s.bosshpmax : 1) * 100;
    s.hpww = std::max(0.0, SC_VS_TO(s.hpww, target) * r.d);
    const double fill = s.hpww / 100;
    eng::draw_set_alpha(r.op);
    eng::draw_rectangle_colour(m.x(70 + lx), m.y(103 + ly), m.x(70 + fill + lx), m.y(135 + ly), cc, cc, shade, shade,
                               false);

    // The count is left out for lords, whose remaining lives are shown as hearts.
    if (s.RBTIMES > 0 && !lord) {
        hud::number_font();
        eng::draw_set_halign(eng::HAlign::centre);
        eng::draw_set_valign(eng::VAlign::middle);
        eng::draw_text_transformed_colour(m.x(650 + lx), m.y(113 + ly), "X" + eng::num_to_text(s.RBTIMES), m.w(0.7),
                                          m.h(0.7), 0, 0xFFFFFF, 0xFFFFFF, cc, cc, r.f);
    }

    // Hit spurts: one droplet a frame at the end of the fill.
    if (s.atime5 > 0) {
        // atime5 is a countdown that loses 0.1 per draw, so a value of 2 gives about twenty frames
        // of droplets. No droplet may come back, hence the test before its fields are set.
        s.atime5 -= 0.1;
        if (obj_point* drop = c_ef_blood(m.x(70 + fill + lx), m.y(103 + 12 + ly), 0.05, 3 + eng::random(5),
                                         eng::irand2(-150, 10), s.hpcc)) {
            drop->image_alpha = 4;
            drop->depth = s.depth - 1;
        }
    }

    // The glint waits until the frame is fully uncovered. atime4 runs from 0 to 4 in about 200
    // draws and the sprite shows only in the first half, travelling 540 to the right; its opacity
    // rises from 0 to a peak at 1 and is back to 0 at 2, so it neither pops in nor cuts off.
    if (r.d >= 1) {
        s.atime4 += 0.02;
        if (s.atime4 > 4) s.atime4 = 0;
        if (s.atime4 < 2)
            eng::draw_sprite_ext(sprite_of("spr_bar_ef"), 0, m.x(270 * s.atime4 + lx), m.y(100 + ly), m.w(1), m.h(1), 0,
                                 0xFFFFFF, 2 - 2 * std::abs(std::fmod(s.atime4, 2) - 1));
    }

    // Element emblem, sliding to the left end as the frame uncovers.
    const double ex = m.x(360 - 310 * r.c + lx), ey = m.y(100 + ly);
    eng::draw_sprite_ext(sprite_of("spr_bar_res"), 0, ex, ey, m.w(r.a), m.h(r.a), r.a * 360, cc, r.op);
    // The icon shrinks into place from 2.7 to 0.7 while b fades it in.
    const double icon = 0.7 + 2 * (1 - r.b);
    eng::draw_sprite_ext(sprite_of("spr_ui_res"), s.bossres, ex, ey, m.w(icon), m.h(icon), 0, 0xFFFFFF,
                         r.b * (1 + 0.5 * std::sin(s.atime)));
    if (lord)
        eng::draw_sprite_ext(sprite_of("spr_ui_event_icon"), 8, ex, ey, m.w(0.3 * r.b), m.h(0.3 * r.b), 2 * std::sin(L),
                             0xFFFFFF, r.op);
    else
        eng::draw_sprite_ext(sprite_of("spr_skull"), 0, ex, ey, m.w(0.4 * r.b), m.h(0.4 * r.b), 2 * std::sin(L),
                             0xFFFFFF, r.op);

    if (!s.boss_ac_text.empty()) draw_badge_banner(s, r, m);
    hud::reset_draw_state();
}

// ---- buff row ----------------------------------------------------------------------------------------

void draw_buff_icon(system& s) {
    player* hero = eng::first<player>();
    if (!hero) return;
    const Design m = hud::design_of(s);
    const int yellow = hud::rgb(235, 235, 2), red = hud::rgb(255, 95, 90);
    const int icons = sprite_of("spr_box_icon");
    // Counts the slots handed out so far. Only active buffs take one, so the row closes up without
    // gaps.
    double n = 0;
    // Gives the next buff its centre, 100, then 250, 400 and so on, and paints the box behind it.
    // Each buff has to call it once, before drawing its icon, or the box would cover the icon.
    const auto slot = [&]() {
        const double x = 100 + 150 * n;
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_set_alpha(0.4 * s.alpha);
        eng::draw_rectangle(m.x(x - 60), m.y(1100 - 60), m.x(x + 60), m.y(1100 + 60), false);
        n += 1;
        return x;
    };
    // Leaves the font alone, so the caller has to select one first.
    const auto label = [&](double x, double y, const std::string& t, int colour_top, int colour_bottom,
                           double scale) {
        eng::draw_set_halign(eng::HAlign::centre);
        eng::draw_set_valign(eng::VAlign::middle);
        eng::draw_text_transformed_colour(m.x(x), m.y(y), t, m.w(scale), m.h(scale), 0, colour_top, colour_top,
                                          colour_bottom,
                                          colour_bottom, s.alpha);
    };
    // Counts 60 frames to the second: 150 frames is 2.5 seconds.
    const auto secs = [](double frames) { return eng::num_to_text(frames / 60) + "S"; };

    if (hero->ako_5_count > 0) {
        const double x = slot();
        eng::draw_sprite_ext(sprite_of("spr_qq_knife"), 0, m.x(x), m.y(1085), m.w(0.5), m.h(0.5), 50, 0xFFFFFF,
                             s.alpha);
        hud::number_font();
        label(x, 1135, "X" + eng::num_to_text(hero->ako_5_count), 0xFFFFFF, 0xFFFFFF, 0.25);
    }
    if (hero->ako_6_on > 0) {
        const double x = slot();
        // The time turns yellow over red while the attack bonus is still below time times count,
        // and white once it has caught up.
        const bool rising = eng::rlt(hero->ako_6_atk, hero->ako_6_time * hero->ako_6_count);
        hud::number_font();
        label(x, 1080, secs(hero->ako_6_time), rising ? yellow : 0xFFFFFF, rising ? red : 0xFFFFFF, 0.25);
        label(x, 1125, "ATK+" + eng::num_to_text(hero->ako_6_atk) + "%", 0xFFFFFF, 0xFFFFFF, 0.2);
    }
    if (hero->ako_7_count > 0) {
        const double x = slot();
        const int star = sprite_of("spr_star");
        // The two stars use the sine and the cosine of the same clock, so one is brightest when
        // the other is gone and the colours cross-fade.
        eng::draw_sprite_ext(star, 0, m.x(x), m.y(1085), m.w(0.5), m.h(0.5), 20 * s.atime, hud::rgb(106, 206, 255),
                             std::abs(std::sin(s.atime)) * s.alpha);
        eng::draw_sprite_ext(star, 0, m.x(x), m.y(1085), m.w(0.5), m.h(0.5), 20 * s.atime, hud::rgb(233, 106, 149),
                             std::abs(std::cos(s.atime)) * s.alpha);
        hud::number_font();
        label(x, 1135, "X" + eng::num_to_text(hero->ako_7_count), 0xFFFFFF, 0xFFFFFF, 0.25);
    }
    if (hero->ako_8_count > 0) {
        const double x = slot();
        eng::draw_sprite_ext(sprite_of("s_qqnum"), 0, m.x(x), m.y(1085), m.w(1), m.h(1), 0, 0xFFFFFF, s.alpha);
        hud::number_font();
        label(x, 1135, "X" + eng::num_to_text(hero->ako_8_count), 0xFFFFFF, 0xFFFFFF, 0.25);
    }
    if (hero->ako_26_cd > 0) {
        const double x = slot();
        hud::text_font();
        // Readable, its ends a pixel past the slot's box, well short of the next slot.
        label(x, 1080, "切枪子弹时间", 0xFFFFFF, 0xFFFFFF, readable_scale(0.45));
        // The font changes between the two lines: the words need the text font, the seconds use
        // the number font.
        hud::number_font();
        label(x, 1125, secs(hero->ako_26_cd), 0xFFFFFF, 0xFFFFFF, 0.25);
    }
    (void)icons;
    hud::reset_draw_state();
}

// ---- corner keys ---------------------------------------------------------------------------------------

// The auto-skip label's room, from the far end of its jiggle to the top bar's end, and the
// middle of its two lines.
constexpr double kSkipLabelRoom = 95, kSkipLabelY = 46;

void hud_draw_corner(system& s) {
    const int c = hud::tint(s.ccx);
    const Design m = hud::design_of(s);
    const int icons = sprite_of("spr_box_icon");
    eng::draw_sprite_ext(icons, 1, m.x(670), m.y(47), m.w(0.3), m.h(0.3), 0, c, 0.5 * s.alpha);
    // With g_guide at 0 or above, only the first key is shown.
    if (global.g_guide >= 0) return;
    hud::text_font();
    if (s.skip_e == 0) {
        eng::draw_sprite_ext(icons, 2, m.x(45), m.y(50), m.w(0.3), m.h(0.3), 0, c, 0.5 * s.alpha);
    } else {
        // Key and label take their swing from the same sine, so they move together: the key
        // between 45 and 58, the label between 80 and 103.
        eng::draw_sprite_ext(icons, 2, m.x(45 + 13 * std::abs(std::sin(s.atime))), m.y(50), m.w(0.3), m.h(0.3), 0, c,
                             0.8 * s.alpha);
        const double lx = 80 + 23 * std::abs(std::sin(s.atime));
        eng::draw_set_halign(eng::HAlign::left);
        eng::draw_set_valign(eng::VAlign::middle);
        eng::draw_set_alpha(s.alpha);
        // Readable, it takes two lines to stay short of the top bar at the far end of its
        // jiggle, lifted a little to stay clear of the name plate below.
        const double ls = readable_scale(0.4), wrap = kSkipLabelRoom / ls;
        eng::draw_set_colour(hud::rgb(1, 1, 1));
        // A near-black copy one pixel down and right serves as a shadow, so it has to come before
        // the white text.
        eng::draw_text_ext_transformed(m.x(lx + 1), m.y(kSkipLabelY + 1), "自动跳过事件", -1, wrap, m.w(ls), m.h(ls), 0);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_text_ext_transformed(m.x(lx), m.y(kSkipLabelY), "自动跳过事件", -1, wrap, m.w(ls), m.h(ls), 0);
    }
    if (s.jj_stop == 0) {
        eng::draw_sprite_ext(icons, 3, m.x(570), m.y(45), m.w(0.9), m.h(0.9), 0, c, 0.8 * s.alpha);
    } else {
        // The stopped state shows the same key turned upside down and grey.
        eng::draw_sprite_ext(icons, 3, m.x(570), m.y(45), m.w(0.9), m.h(0.9), 180, hud::kGrey, 0.9 * s.alpha);
        eng::draw_set_halign(eng::HAlign::centre);
        eng::draw_set_valign(eng::VAlign::middle);
        eng::draw_set_colour(0xFFFFFF);
        // The caption shows during the positive half of a slow sine and vanishes for the other
        // half, leaving the key visible in between.
        eng::draw_set_alpha(std::max(0.0, std::sin(s.atime / 3)) * s.alpha);
        const double ls = readable_scale(0.5);
        // The wrap width of 1000 is wide enough that the line break in the text is meant to be
        // what splits it; 40 is the line spacing.
        eng::draw_text_ext_transformed(m.x(570), m.y(45), "子弹球\n停止攻击", 40, 1000, m.w(ls), m.h(ls), 0);
    }
    hud::reset_draw_state();
}

// ---- next-opponent preview ------------------------------------------------------------------------------

namespace {

// Turns the floor count into the id of the opponent to preview. At 12, modes 0 and 3 ask for slot
// floor(2.4) + 1 = 3, mode 1 for slot 2, and modes 2 and 9 for slot 12. Another mode gives 0,
// which preview() treats as nothing to show.
double preview_slot_id(double kills) {
    const double m = global.g_mode;
    if (m == 0 || m == 3) return s_get_boss_id(std::floor(kills / 5) + 1);
    if (m == 1) return s_get_boss_id(std::floor(kills / 5));
    if (m == 2 || m == 9) return s_get_boss_id(kills);
    return 0;
}

void preview(system& s, double id) {
    // Written as a negation so that NaN is turned away as well. Only the size is cleared, so the
    // other preview fields keep their old values.
    if (!(id > 0)) {
        s.boss_s = 0;
        return;
    }
    s.boss_hud_type = 0;
    // Ids above 50 share one sprite and take their element from the remainder by 3: 58 gives 1.
    // Lower ids have their own sprite under an odd number, so id 7 uses s_boss_13.
    if (id > 50) {
        s.boss_icon = sprite_of("s_boss_1");
        s.boss_res = std::fmod(std::floor(id), 3);
        s.boss_hud_type = 1;
    } else {
        s.boss_res = s_get_boss_res(id);
        s.boss_icon = sprite_of("s_boss_" + eng::num_to_text(2 * id - 1));
    }
    s.boss_s = s_get_boss_size(id) / 0.7 * 0.9;
    s.boss_name = s_get_str(5, id);
    const double badge = ac_e2id(id);
    const double level = get_ac(badge);
    // At level 9 and above there is no badge line left to show. A line that holds only the
    // placeholder text is blanked as well.
    if (level < 9) {
        std::string line = text_get("ac_text", badge, level);
        if (line == "（暂未开放,请等待更新）") line.clear();
        s.boss_ac_hud = line;
        // The width depends on the selected font, so the font is set before measuring.
        hud::text_font();
        const double w = eng::string_width(line) * 0.8;
        // Lines up to 500 keep the scale of 0.7 and longer ones shrink: a text 1000 wide counts as
        // 800 and gets 0.625 * 0.7 = 0.4375. The minimum of 100 keeps an empty line from dividing
        // by zero.
        s.boss_ac_hud_ss = std::min(500 / std::max(w, 100.0), 1.0) * 0.7;
    } else {
        s.boss_ac_hud = "";
    }
}

}  // namespace

// Copies the floor and combo counts into the controller and works out the next opponent from the
// floor, so it has to be called again after those values change.
void hud_refresh() {
    system* s = eng::first<system>();
    if (!s) return;
    s->hud_kill = get_v2s(v2s_floor);
    s->hud_combo = get_v2s(v2s_combo);
    preview(*s, preview_slot_id(s->hud_kill));
}

// For a caller that already knows the opponent: the id skips the mode rule, and an id of 0 or less
// hides the preview.
void hud_refresh(double boss_id) {
    system* s = eng::first<system>();
    if (!s) return;
    s->hud_kill = get_v2s(v2s_floor);
    s->hud_combo = get_v2s(v2s_combo);
    preview(*s, boss_id);
}

}  // namespace game
