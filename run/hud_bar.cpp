// The gun-switch key, the music and map banners, the notices, the pause fade, the top bar,
// the HP display and the quest banner.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art/art.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/readable.h"
#include "core/run_values.h"
#include "core/sys_all.h"
#include "core/ui_basic.h"
#include "core/utility.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "equipment/floor_shop.h"
#include "objects/player.h"
#include "objects/system.h"
#include "run/hud.h"
#include "run/hud_common.h"
#include "run/map_banner.h"

namespace game {

namespace hud {

// The game's number font `font`; the app's digit sprite font has no "∞", letters or "%".
void number_font() { eng::draw_set_font(fx_font()); }

// Uses whatever font and alignment the caller has set, so those must be set first. The shadow is
// drawn before the text so that the text covers it, and its offset passes through m like the
// position, which keeps it in proportion when the view zooms. On return the draw colour is white
// and the draw alpha is the text's own.
void shadowed(const Design& m, double x, double y, const std::string& t, double scale, double alpha, double off) {
    eng::draw_set_colour(0);
    eng::draw_set_alpha(0.7 * alpha);
    eng::draw_text_transformed(m.x(x + off), m.y(y + off), t, m.w(scale), m.h(scale), 0);
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_set_alpha(alpha);
    eng::draw_text_transformed(m.x(x), m.y(y), t, m.w(scale), m.h(scale), 0);
}

}  // namespace hud

namespace {

constexpr int kDark = hud::rgb(1, 1, 1);

// Gives the scale at which a gun sprite fits its box. draw_gun_box turns the sprite a quarter, so
// its height is held to 150 across the screen and its width to 100 down it. A 300 by 200 sprite
// gets min(0.75, 0.33, 0.5) = 0.33, and a small one stops at 0.5. The max with 1 keeps a zero size
// from being a divisor.
double fit_scale(double spr) {
    const int id = static_cast<int>(spr);
    const double w = std::max(1, eng::sprite_get_width(id)), h = std::max(1, eng::sprite_get_height(id));
    return std::min({150 / h, 100 / w, 0.5});
}

// A count of exactly 0 reads as endless; any other count is shown as it is.
std::string ammo_text(double n) { return n == 0 ? "∞" : eng::num_to_text(n); }

// Draws one gun's box around the design point (bx, by). draw_gun_key passes sizes that slide
// between 0.6 (holstered) and 0.8 (in hand). in_hand picks the layout, not the size, so during a
// swap a box already has its new layout at an in-between size.
void draw_gun_box(system& s, const player& hero, double slot, double bx, double by, double box, double fit,
                  double alpha, bool in_hand) {
    const int theme = hud::tint(s.main_ccr);
    const sys_ALL* app = eng::first<sys_ALL>();
    const double big = app ? app->btn_size1 : 1;
    const auto k = static_cast<std::size_t>(slot);
    // The plate, gun and numbers use the first tilt layer and the frame the second, so they shift
    // against each other when the tilt changes.
    const double lx1 = s.ui_tx1 * s.ui_fix, ly1 = s.ui_ty1 * s.ui_fix;
    const double lx2 = s.ui_tx2 * s.ui_fix, ly2 = s.ui_ty2 * s.ui_fix;
    const hud::Design m = hud::design_of(s);
    eng::draw_sprite_ext(sprite_of("spr_box_info_1"), 0, m.x(bx + lx1), m.y(by + ly1), m.w(box), m.h(box), 0, theme,
                         alpha);
    if (in_hand) {
        const bool left = s.qq_x < 360;
        // Grows the frame from almost nothing to full size as a gun slides into the hand. At box
        // 0.8 the bracket is 1 less a pulse of up to 0.05, so the frame runs between 0.76 and 0.8;
        // at box 0.7 it is at most 0.35.
        const double grow = box * ((box - 0.6) / 0.2 - 0.05 * std::abs(std::sin(s.atime)));
        // An enlarged key pushes its frame up and towards the middle of the screen, by the same 85
        // and 45 steps as skill_ring. With btn_size1 at 1.2 on the left side that is 17 right and
        // 9 up.
        eng::draw_sprite_ext(sprite_of("spr_box_info_2"), 0, m.x(bx + (left ? 1 : -1) * (big - 1) * 85 + lx2),
                             m.y(by - (big - 1) * 45 + ly2), m.w(big * grow), m.h(big * grow), 0, theme, alpha);
    } else {
        eng::draw_sprite_ext(sprite_of("spr_box_info_2"), 0, m.x(bx + lx2), m.y(by + ly2), m.w(box), m.h(box), 0, theme,
                             alpha);
    }
    // A negative sprite number skips only the gun's picture; the element and the ammo are still
    // drawn.
    const double spr = hero.com_gun_spr.num(k);
    // Turned a quarter, so its x-scale runs down the screen.
    if (spr >= 0)
        eng::draw_sprite_ext(static_cast<int>(spr), 1, m.x(bx + lx1), m.y(by + ly1), m.h(fit * box), m.w(-fit * box),
                             270, 0xFFFFFF, alpha);
    // This is 1 once the box has its resting size, and the offsets below are multiplied by it so
    // the contents keep their places while the box slides. In hand at box 0.7 it is 0.875, which
    // turns the offset -60 into -52.5.
    const double ic = box / (in_hand ? 0.8 : 0.6);
    // The gun's element.
    eng::draw_sprite_ext(sprite_of("spr_ui_res_w"), s_get_qqres(hero.com_gun.num(k)),
                         m.x(bx + (in_hand ? -60 : -47) * ic + lx1), m.y(by + (in_hand ? -23 : -15) * ic + ly1),
                         m.w(box), m.h(box), 0, 0xFFFFFF, alpha);
    eng::draw_sprite_ext(sprite_of("s_qqnum"), 0, m.x(bx + (in_hand ? -58 : -45) * ic + lx1),
                         m.y(by + (in_hand ? 25 : 14) * ic + ly1), m.w(1), m.h(1), 0, 0xFFFFFF, 1);
    hud::number_font();
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::middle);
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_set_alpha(alpha);
    // The gun in hand takes its count from the run value, the holstered one from the hero's slot
    // array.
    const double ammo = in_hand ? get_v2s(v2s_ammo) : hero.com_gun_num.num(k);
    const double ts = in_hand ? 0.25 : 0.2;
    eng::draw_text_transformed(m.x(bx + (in_hand ? -38 : -30) * ic + lx1), m.y(by + (in_hand ? 23 : 12) * ic + ly1),
                               ammo_text(ammo), m.w(ts), m.h(ts), 0);
    // The letter follows the slot, not the side of the screen: slot 0 is L and slot 1 is R.
    if (in_hand)
        eng::draw_text_transformed(m.x(bx + 60 + lx1), m.y(by - 26 + ly1), slot == 0 ? "L" : "R", m.w(0.25),
                                   m.h(0.25), 0);
}

// Advances the swap animation as well as drawing it, so its speed follows drawn frames. With no
// hero, or while g_guide is from 0 to 6, it returns before touching any state, and a raised
// change_gun waits for the next frame that gets past this test.
void draw_gun_key(system& s) {
    player* hero = eng::first<player>();
    if (!hero || !(global.g_guide < 0 || global.g_guide > 6)) return;
    // gun_can is the key's opacity in hundredths, aimed at 80 when nofire is -10 and at 20
    // otherwise; while a sys_choose exists, a second step aims it at 80. At 80 the gun in hand is
    // drawn at 0.8 and the holstered one at 0.4.
    s.gun_can = SC_VS_TO(s.gun_can, hero->nofire == -10 ? 80 : 20);
    if (eng::exists<sys_choose>()) s.gun_can = SC_VS_TO(s.gun_can, 80);
    const double c = s.gun_can / 100;
    const sys_ALL* app = eng::first<sys_ALL>();
    // hud_draw_skill makes the same control_mode2 test and takes the opposite side, so the two
    // keys do not share a corner. Change both together.
    const bool left = app ? app->control_mode2 == 1 : true;
    s.qq_x = left ? 90 : 630;
    s.qq_y = 1235;
    const double in_hand = hero->gun_no == 1 ? 1 : 0, holstered = 1 - in_hand;
    // change_gun is a one-shot request, cleared as it is taken. Each box starts in the other's
    // seat: the gun in hand (the fields ending in 2) at the small seat up and to the right, the
    // holstered one at the key's centre. The easing below then makes them trade places.
    if (s.change_gun == 1) {
        s.change_gun = 0;
        s.gun_xx2 = s.qq_x + 40; s.gun_yy2 = s.qq_y - 65; s.gun_ss2 = 0.6;
        s.gun_xx = s.qq_x; s.gun_yy = s.qq_y; s.gun_ss = 0.8;
        // This function works the fits out only on a swap, so code that changes a gun's sprite
        // must raise change_gun as well.
        s.gun_fit2 = fit_scale(hero->com_gun_spr.num(static_cast<std::size_t>(in_hand)));
        s.gun_fit = fit_scale(hero->com_gun_spr.num(static_cast<std::size_t>(holstered)));
    }
    // Each frame closes a tenth of the remaining gap, fast at first and then slower: gun_ss goes
    // 0.8, 0.78, 0.762 on its way to 0.6.
    s.gun_xx += (s.qq_x + 40 - s.gun_xx) * 0.1; s.gun_yy += (s.qq_y - 65 - s.gun_yy) * 0.1;
    s.gun_ss += (0.6 - s.gun_ss) * 0.1;
    s.gun_xx2 += (s.qq_x - s.gun_xx2) * 0.1; s.gun_yy2 += (s.qq_y - s.gun_yy2) * 0.1;
    s.gun_ss2 += (0.8 - s.gun_ss2) * 0.1;
    // The holstered gun goes first so that the one in hand lies on top where the boxes overlap.
    draw_gun_box(s, *hero, holstered, s.gun_xx, s.gun_yy, s.gun_ss, s.gun_fit, 0.5 * c, false);
    draw_gun_box(s, *hero, in_hand, s.gun_xx2, s.gun_yy2, s.gun_ss2, s.gun_fit2, c, true);
    if (s.move_guide == 1) {
        // A pulsing circle on the key and a finger bobbing over it.
        const hud::Design m = hud::design_of(s);
        const double pulse = std::sin(s.atime);
        eng::draw_sprite_ext(sprite_of("p_circle_alpha"), 0, m.x(s.qq_x), m.y(s.qq_y), m.w(0.5 * pulse),
                             m.h(0.5 * pulse), 0, 0xFFFFFF, 1 - pulse);
        eng::draw_sprite_ext(sprite_of("spr_guide_finger"), 0, m.x(s.qq_x),
                             m.y(s.qq_y - 40 * std::fabs(std::sin(s.atime))), m.w(1), m.h(1), 0, 0xFFFFFF, 1);
        hud::text_font();
        eng::draw_set_halign(eng::HAlign::centre);
        eng::draw_set_valign(eng::VAlign::middle);
        eng::draw_set_alpha(0.8);
        eng::draw_set_colour(kDark);
        eng::draw_text_transformed(m.x(s.qq_x + 1), m.y(s.qq_y - 129), "点击移动", m.w(1), m.h(1), 0);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_text_transformed(m.x(s.qq_x), m.y(s.qq_y - 130), "点击移动", m.w(1), m.h(1), 0);
    }
}

void draw_music_banner(system& s) {
    // atime6 is the banner's own clock: from 0 it runs itself up to 4, and from there on nothing
    // is drawn. Written as a negated test, it also returns for a value that is not a number.
    if (!(s.atime6 < 4)) return;
    const double l1 = s.ui_tx1 * s.ui_fix, l2 = s.ui_tx2 * s.ui_fix, l3 = s.ui_tx3 * s.ui_fix;
    const hud::Design m = hud::design_of(s);
    double ix, tx, bx, ta, ba, ia;
    // The way in takes 200 frames: the first 100 slide and fade, the rest hold still. At 0.5 the
    // icon is at 680 and both texts at 730, half opaque; from 1 on they stand at 640 and 700.
    if (s.atime6 < 2) {
        s.atime6 += 0.01;
        const double a = std::min(s.atime6, 1.0);
        ix = 720 - 80 * a; tx = bx = 760 - 60 * a; ta = ba = ia = a;
        // Notes rise from the turning icon every 30 hundredths.
        if (static_cast<long long>(std::floor(s.atime6 * 100 + 1e-9)) % 30 == 0)
            q_ppc(parts()._p_ui, m.x(ix + l1), m.y(930), parts()._p_ui_music, 5);
    } else {
        // The way out runs at double speed. The icon leaves at once and ends at 920, past the
        // 720-wide design; the name follows from 2.3 and the line under it from 2.6. The starting
        // places equal the end of the way in, so nothing jumps.
        s.atime6 += 0.02;
        const double u1 = std::max(s.atime6 - 2.3, 0.0), u2 = std::max(s.atime6 - 2.6, 0.0);
        ix = 640 + 140 * (s.atime6 - 2); ia = 1;
        tx = 700 + 100 * u1; ta = 1 - u1;
        bx = 700 + 100 * u2; ba = 1 - u2;
    }
    eng::draw_sprite_ext(sprite_of("spr_music_icon"), 0, m.x(ix + l1), m.y(930), m.w(0.8), m.h(0.8), s.atime6 * 640,
                         0xFFFFFF, ia);
    hud::text_font();
    eng::draw_set_halign(eng::HAlign::right);
    eng::draw_set_valign(eng::VAlign::middle);
    // ta drops below 0 once atime6 passes 3.3, and ba once it passes 3.6, so both are held at 0
    // before they serve as an alpha.
    hud::shadowed(m, tx + l2, 1050, s.music_name, 1, std::max(0.0, ta), 2);
    hud::shadowed(m, bx + l3, 1080, s.music_by, readable_scale(0.5), std::max(0.0, ba), 2);
}

void draw_notices(system& s) {
    const int theme = hud::tint(s.main_ccr);
    const hud::Design m = hud::design_of(s);
    hud::text_font();
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    // The wave is cut at 1 for half of its cycle, so the notices rest at full opacity and dip to
    // 0.7 in between.
    const double a = std::clamp(1 + 0.3 * std::sin(s.atime), 0.0, 1.0);
    const double ns = readable_scale(0.5);
    if (s.auto_shot > 25) {
        eng::draw_set_colour(theme);
        eng::draw_set_alpha(a);
        eng::draw_text_transformed(m.x(360), m.y(1160), "自动开火中(设置中可关闭)", m.w(ns), m.h(ns), 0);
    }
    if (s.nodie_mode > 0 && !eng::exists<sys_choose>())
        eng::draw_text_ext_transformed_colour(m.x(360), m.y(1107),
                                              "不死小强生效中,本局无法获得收益\n(回到剧场徽章词条中关闭)", 40, 100000, m.w(ns), m.h(ns), 0, 0xFFFFFF, 0xFFFFFF, theme, theme, a);
}

void draw_top_bar(system& s) {
    const int theme = hud::tint(s.main_ccr);
    const double l1 = s.ui_tx1 * s.ui_fix, m1 = s.ui_ty1 * s.ui_fix;
    const double l2 = s.ui_tx2 * s.ui_fix, m2 = s.ui_ty2 * s.ui_fix;
    const double l3 = s.ui_tx3 * s.ui_fix, m3 = s.ui_ty3 * s.ui_fix;
    const hud::Design m = hud::design_of(s);
    eng::draw_sprite_ext(sprite_of("spr_rec_info_1"), 0, m.x(360 + l1), m.y(26 + m1), m.w(1), m.h(1), 0, theme, 1);
    eng::draw_sprite_ext(sprite_of("spr_rec_info_2"), 0, m.x(360 + l2), m.y(26 + m2), m.w(1), m.h(1), 0, theme, 1);
    eng::draw_sprite_ext(sprite_of("spr_box_icon3"), 9, m.x(360 + l3), m.y(13 + m3), m.w(0.23), m.h(0.23), 0, 0xFFFFFF,
                         1);
    std::string main;
    // The shown score runs after m_game_score, and the floor hides the fractions it passes
    // through. Since the step is taken here, the count only moves while the bar is drawn.
    if (s.n_mode == 0 || s.n_mode == 3) {
        s.n_game_score = SC_VS_TO(s.n_game_score, s.m_game_score);
        main = eng::num_to_text(std::floor(s.n_game_score));
    } else if (s.n_mode == 2) {
        main = eng::num_to_text(s.gn);
    } else {
        // The clock always shows two decimals, so it does not jump in width each second.
        char clock[32];
        std::snprintf(clock, sizeof clock, "%.2f", s.game_time);
        main = clock;
    }
    hud::number_font();
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_set_alpha(1);
    eng::draw_text_transformed(m.x(360 + l3), m.y(37 + m3), main, m.w(0.2), m.h(0.2), 0);
    eng::draw_sprite_ext(sprite_of("spr_box_icon"), 20, m.x(260 + l3), m.y(13 + m3), m.w(0.18), m.h(0.18), 0, 0xFFFFFF,
                         1);
    // This counter and the coin one rely on the font, alignment and colour set for the main value
    // above.
    eng::draw_text_transformed(m.x(260 + l3), m.y(35 + m3), eng::num_to_text(get_v2s(v2s_stars_picked)), m.w(0.25), m.h(0.25), 0);
    eng::draw_sprite_ext(sprite_of("spr_ui_coin3"), 0, m.x(460 + l3), m.y(13 + m3), m.w(0.6), m.h(0.6), 0, 0xFFFFFF, 1);
    std::string gold = eng::num_to_text(get_v2s(v2s_coins));
    // The debuff is appended, not subtracted: 120 coins with a debuff of 15 read "120-15".
    if (s.sin_gold_debuff > 0) gold += "-" + eng::num_to_text(s.sin_gold_debuff);
    eng::draw_text_transformed(m.x(460 + l3), m.y(35 + m3), gold, m.w(0.25), m.h(0.25), 0);
}

void draw_hp(system& s) {
    const int theme = hud::tint(s.main_ccr);
    const int dark = hud::tint(s.main_ccr2);
    const int heart = sprite_of("full_heart");
    const double hp = get_v2s(v2s_hp);
    const double l1 = s.ui_tx1 * s.ui_fix, m1 = s.ui_ty1 * s.ui_fix;
    const double l2 = s.ui_tx2 * s.ui_fix, m2 = s.ui_ty2 * s.ui_fix;
    const double l3 = s.ui_tx3 * s.ui_fix, m3 = s.ui_ty3 * s.ui_fix;
    const sys_ALL* app = eng::first<sys_ALL>();
    const hud::Design m = hud::design_of(s);
    hud::number_font();
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_set_alpha(1);
    // With no boss_time running, one beating heart holds the bare number and the function ends
    // here, so hppro stays where it was until the rows are next drawn.
    if (!app || app->boss_time == 0) {
        const double sc = 1.2 + 0.1 * std::sin(s.atime);
        eng::draw_sprite_ext(heart, 0, m.x(360 + l1), m.y(1230 + m1), m.w(sc), m.h(sc), 0, kDark, 0.5);
        eng::draw_sprite_ext(heart, 0, m.x(360 + l2), m.y(1230 + m2), m.w(sc), m.h(sc), 0, dark, 1);
        eng::draw_set_valign(eng::VAlign::middle);
        const double ts = 0.4 * (1 + 0.1 * std::sin(s.atime));
        eng::draw_text_transformed(m.x(360 + l3), m.y(1220 + m3), eng::num_to_text(hp), m.w(ts), m.h(ts), 0);
        return;
    }
    // HP as a percentage, with a maximum of 0 replaced by 1 to avoid dividing by zero. hppro
    // follows it by a tenth of the gap per frame, so the hearts shrink smoothly while the number
    // changes at once.
    const double goal = 100 * hp / (s.gphpmax != 0 ? s.gphpmax : 1);
    s.hppro += (goal - s.hppro) * 0.1;
    eng::draw_set_valign(eng::VAlign::bottom);
    const std::string count = eng::num_to_text(hp) + "/" + eng::num_to_text(s.gphpmax);
    const double cs = readable_scale(0.15);
    eng::draw_text_transformed(m.x(360), m.y(1277), count, m.w(cs), m.h(cs), 0);
    const double hs = 0.55 * 0.6;
    const auto one = [&](double x, double y, double scale, bool full_row) {
        eng::draw_sprite_ext(heart, 0, m.x(x + l1), m.y(y + m1), m.w(scale), m.h(scale), 0, kDark, 0.5);
        eng::draw_sprite_ext(heart, 0, m.x(x + l2), m.y(y + m2), m.w(scale), m.h(scale), 0, theme, 1);
        // In a full row with perfect at 1, a white copy swells and fades over each heart: at p =
        // 0.4 it is 0.12 larger and at alpha 0.4.
        if (full_row && s.perfect == 1) {
            const double p = std::abs(std::sin(s.atime));
            eng::draw_sprite_ext(heart, 0, m.x(x + l2), m.y(y + m2), m.w(scale + 0.3 * p), m.h(scale + 0.3 * p), 0,
                                 0xFFFFFF, 0.8 - p);
        }
    };
    // Draws pro (0 to 50) as one heart per 10, the last scaled by the remainder, centred on 360.
    // For 37, n is 3: whole hearts at 285, 335 and 385, and one at 435 at 0.7 of the size.
    const auto row = [&](double pro, double y) {
        const double n = std::floor(pro / 10);
        for (double k = 0; k <= n; ++k)
            one(360 - 25 * n + 50 * k, y, k < n ? hs : hs * (pro / 10 - n), false);
    };
    const auto full_row = [&](double y) {
        for (int k = 0; k < 5; ++k) one(260 + 50 * k, y, hs, true);
    };
    // Below 50 there is a single row halfway between the two heights. From 50 on, the lower row is
    // full and the upper shows the rest: 72 gives five hearts below, then two whole ones and one
    // at 0.2 above. Above 100 no more hearts are added.
    if (s.hppro < 50) {
        row(std::max(0.0, s.hppro), 1230);
    } else {
        full_row(1250);
        if (s.hppro < 100) row(s.hppro - 50, 1210);
        else full_row(1210);
    }
}

// quest_suc_time counts down and ends the banner at 0. From 3 to 2 the plate bounces in over 50
// frames, from 2 to 1 it holds for 100, and over the last 100 it slides back out to the left while
// fading. A start above 3 just waits at the outer position, as the clamp keeps the bounce at its
// beginning.
void draw_quest_banner(system& s) {
    if (!(s.quest_suc_time > 0)) return;
    double a;
    if (s.quest_suc_time > 2) {
        a = bounce_out(std::clamp(3 - s.quest_suc_time, 0.0, 1.0));
        s.quest_suc_time -= 0.02;
    } else {
        a = std::min(s.quest_suc_time, 1.0);
        s.quest_suc_time -= 0.01;
    }
    const double x = 185 * a - 185;
    const int theme = hud::tint(s.main_ccr);
    // Blends two colours channel by channel, w being the share of `to`. A channel of 200 mixed
    // with 64 at 0.6 gives 118. Splitting the channels keeps one from carrying into the next.
    const auto mix = [](int c, int to, double w) {
        const auto ch = [&](int sh) {
            return static_cast<int>(((c >> sh) & 255) * (1 - w) + ((to >> sh) & 255) * w) << sh;
        };
        return ch(0) | ch(8) | ch(16);
    };
    const hud::Design m = hud::design_of(s);
    const int tip = sprite_of("spr_tip");
    // The slightly larger white plate has to come first: what shows around the tinted one is its
    // border.
    eng::draw_sprite_ext(tip, 0, m.x(x), m.y(200), m.w(2.85), m.h(1.15), 0, 0xFFFFFF, a);
    eng::draw_sprite_ext(tip, 0, m.x(x), m.y(200), m.w(2.8), m.h(1), 0, mix(theme, hud::rgb(64, 64, 64), 0.6), a);
    eng::draw_sprite_ext(sprite_of("spr_box_icon"), 0, m.x(x + 50), m.y(200), m.w(0.5 * a), m.h(0.5 * a),
                         std::sin(2 * s.ztime) * 5, 0xFFFFFF, 1);
    hud::text_font();
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::middle);
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_set_alpha(a);
    eng::draw_text_transformed(m.x(x + 75), m.y(200), "任务完成", m.w(0.8), m.h(0.8), 0);
}

}  // namespace

void hud_draw_gun_and_banners(system& s) {
    draw_gun_key(s);
    draw_music_banner(s);
    draw_notices(s);
    draw_map_banner(s);
    // The pieces above leave their own font, alignment, colour and alpha behind, so the state is
    // reset for whatever draws next.
    hud::reset_draw_state();
}

void hud_draw_always(system& s) {
    // The fade eases towards 1 while the game is stopped and falls in fixed steps of 0.2 once it
    // runs, so it clears in about five frames.
    if (global.GAME_STOP == 0) {
        if (s.pause_alpha > 0) s.pause_alpha -= 0.2;
    } else {
        s.pause_alpha += (1 - s.pause_alpha) * 0.1;
    }
    draw_top_bar(s);
    draw_hp(s);
    // hud_draw_skill sets ccx to the theme colour for its texts; it is put back to white here.
    s.ccx = 0xFFFFFF;
    draw_quest_banner(s);
    hud::reset_draw_state();
}

}  // namespace game
