// The opponent draws itself: body, head and gun, the status tints and their particles, the
// small bars over its head and the markers other rules hang on it. The drawing also advances
// its own clock, decays the recoil, eases the shown HP and places the gun-42 lock line.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "art/art.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/str_catalogue.h"
#include "core/fonts.h"
#include "core/particle_catalogue.h"
#include "enemies/lord_draw.h"
#include "enemies/lord_events.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/motion.h"
#include "engine/world/world.h"
#include "objects/enemy.h"
#include "objects/player.h"

namespace game {

namespace {

using eng::kPi;
using eng::dcos;
using eng::dsin;

using eng::rgb;
int spr(double s) { return eng::to_int(s); }   // a restored field may hold anything

// One particle of a kind in a box around the anchor; looks only, so its own stream.
void emit(int kind, double x1, double x2, double y1, double y2) {
    // The emitter is shared, so its region is set again before each burst; otherwise the particle
    // would appear in the box of the previous caller.
    const ParticleHandles& h = parts();
    eng::part_emitter_region(h._p_OBJ, h._p_OBJ_em, x1, x2, y1, y2, eng::ps_shape_rectangle,
                             eng::ps_distr_gaussian);
    eng::part_emitter_burst(h._p_OBJ, h._p_OBJ_em, kind, 1);
}

// True about once in p + 1 draws: odds(1) is roughly every second frame, odds(20) one in
// twenty-one. It uses the cosmetic stream, like the rest of the looks.
bool odds(double p) { return eng::cosmetic_rng().irand(p) == 0; }

// The amount is a percentage from 0 to 100, so callers scale and cap their own values first.
void bar(double x1, double y1, double x2, double y2, double amount, int back, int lo, int hi) {
    eng::draw_healthbar(x1, y1, x2, y2, amount, back, lo, hi, eng::BarDir::left_to_right, true, false);
}

void text_at(double x, double y, const std::string& s, double scale, double angle = 0) {
    // Font and alignment stay changed after the call. Colour and opacity are not set here and come
    // from the caller.
    eng::draw_set_font(fx_font());
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    eng::draw_text_transformed(x, y, s, scale, scale, angle);
}

// The console's diagnostic overlay: the hit box, and a plate over the head with the numbers
// a tuner reads (HP, ammunition, reload rate, ids and traits, the lord's state and timers).
void draw_dev_overlay(const enemy& e) {
    // The box stands on e.y and is ten units wide and high per unit of scale: a scale of 4 gives
    // 40 by 40. The width takes the absolute value because a mirrored opponent has a negative
    // scale.
    const double hw = 5 * std::fabs(e.image_xscale), hh = 10 * e.image_yscale;
    eng::draw_set_colour(eng::c_white);
    eng::draw_rectangle(e.x - hw, e.y - hh, e.x + hw, e.y, true);

    std::vector<std::string> left = {
        "hp " + eng::num_to_text(std::floor(e.hp)) + "/" + eng::num_to_text(std::floor(e.hpmax)),
        "gunnum " + eng::num_to_text(e.gunnum) + "/" + eng::num_to_text(e.gunnum_max),
        "guntimesp " + eng::num_to_text(e.guntimesp),
        "boss " + eng::num_to_text(e.boss) + (e.boss2 > 0 ? " + " + eng::num_to_text(e.boss2) : ""),
        "pp " + eng::num_to_text(e.boss_pp),
        "res " + eng::num_to_text(e.boss_res),
    };
    std::string traits = e.boss > 0 ? s_get_str(5, e.boss) : "杂兵";
    if (e.boss2 > 0) traits += "|" + s_get_str(5, e.boss2);
    constexpr double kScale = 0.25, kPad = 6;
    // The font has to be chosen before the measurements below, or the plate would be sized for
    // whatever font was used last.
    eng::draw_set_font(fx_font());
    const double kLine = eng::string_height("Hg") * kScale + 2;
    double wl = 0, wr = 0;
    for (const std::string& l : left) wl = std::max(wl, eng::string_width(l) * kScale);
    std::vector<std::string> right;
    for (int i = 0; i < 6; ++i) {
        right.push_back("t" + std::to_string(i) + " " + eng::num_to_text(e.boss_skill_time.num(i)));
        wr = std::max(wr, eng::string_width(right.back()) * kScale);
    }
    // As wide as the two columns with a gap of 12, or as the trait line if that is longer, plus
    // padding on both sides.
    const double w = std::max(wl + 12 + wr, eng::string_width(traits) * kScale) + 2 * kPad;
    // One line more than the left column, for the trait line on top: six entries make seven lines.
    const double h = kLine * (left.size() + 1) + 2 * kPad;
    // Over the head, kept inside the room's width.
    const double x1 = std::clamp(e.x - w / 2, 4.0, 716 - w);
    const double y2 = e.y + e.digy - e.heady - e.body - 20;
    const double y1 = y2 - h;
    eng::draw_set_alpha(0.6);
    eng::draw_set_colour(eng::make_colour_rgb(16, 18, 26));
    eng::draw_rectangle(x1, y1, x1 + w, y2, false);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::make_colour_rgb(235, 235, 2));
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
    eng::draw_text_transformed(x1 + kPad, y1 + kPad, traits, kScale, kScale, 0);
    eng::draw_set_colour(eng::c_white);
    for (std::size_t i = 0; i < left.size(); ++i)
        eng::draw_text_transformed(x1 + kPad, y1 + kPad + kLine * (i + 1), left[i], kScale, kScale, 0);
    for (std::size_t i = 0; i < right.size(); ++i)
        eng::draw_text_transformed(x1 + kPad + wl + 12, y1 + kPad + kLine * (i + 1), right[i], kScale, kScale, 0);
    // Back to centred text, undoing the left and top alignment set for the plate.
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
}

// The tints of the statuses over body and head, and their particles.
void enemy_draw_debuff(enemy& e, const LordLook& look, double X, double Y, double body_xs) {
    const double a = look.tint_share * e.image_alpha;
    const double p = look.spark_odds;
    // A lord's look may name other sprites to tint; kOwn means the opponent's own. A negative
    // index leaves that part without a tint.
    const int body = look.tint_body == LordLook::kOwn ? spr(e.sprb) : look.tint_body;
    const int head = look.tint_head == LordLook::kOwn ? spr(e.sprh) : look.tint_head;
    const double w = look.spark_w, h = look.spark_h;
    // Repeats the position, scale and angle used by draw() so the colour lies exactly on the
    // sprite beneath. If the body or head is drawn differently there, this has to follow.
    auto tint = [&](int colour, double alpha, bool with_body) {
        if (with_body && body >= 0)
            eng::draw_sprite_ext(body, 0, X, Y, body_xs, e.img_yscale, e.image_angle, colour, alpha);
        if (head >= 0)
            eng::draw_sprite_ext(head, 0, X, Y + e._hy, e.img_xscale * e.img_dir, std::fabs(e.img_xscale),
                                 e.image_angle, colour, alpha);
    };
    // Most tints fade with the time left: 75 of ice gives half strength, 150 full. Fire pulses
    // with a sine instead, and blindness colours only the head, almost black.
    if (e.ice > 0) tint(rgb(0, 255, 255), e.ice / 150 * a, true);
    if (e.poison > 0) tint(rgb(0, 128, 0), e.poison / 60 * 0.8 * a, true);
    if (e.ffire > 0) tint(rgb(255, 0, 0), std::fabs(std::sin(e.ffire / 30)) * a, true);
    if (e.freeze > 0) tint(rgb(0, 0, 255), e.freeze / 120 * a, true);
    if (e.blind > 0) tint(rgb(1, 0, 0), e.blind / 120 * a, false);

    // The tints stay visible while the game stands still, but no new particles are made.
    if (global.GAME_SPEED <= 0) return;
    const ParticleHandles& k = parts();
    // Poison goes by its own timer, not by chance: a particle appears whenever the remaining time
    // is a multiple of 5.
    if (e.poison > 0 && std::fmod(e.poison, 5) == 0) emit(k._p_poison_t, X - h, X + h, Y - h, Y);
    if (e.ffire > 0 && odds(p)) emit(k._p_fire_t, X - w, X + w, Y - h, Y + w);
    if (e.freeze > 0 && odds(p)) emit(k._p_freeze_t, X - h, X + h, Y - h, Y + w);
    if (e.blind > 0 && odds(p)) emit(k._p_blind_t, X - w, X + w, Y - h, Y);
    if (e.debuff_elec > 0 && odds(1)) emit(k._p_electric, X - h, X + h, Y - h, Y + w);
    if (e.lock_all > 0 && odds(20)) emit(k._p_bs_11_skill, X - h, X + h, Y - h, Y + w);
}

void bars(enemy& e) {
    // The shown percentage glides toward the real one over several frames, so a hit drains the bar
    // gradually. A maximum of zero or less counts as 0% and avoids the division.
    e.hps = SC_VS_TO(e.hps, e.hpmax > 0 ? e.hp / e.hpmax * 100 : 0);
    // B is the line at the head from which all bars are stacked upwards, so a new bar needs an
    // offset that is still free.
    const double x = e.x, B = e.y + e.digy - e.heady;
    const int grey = rgb(192, 192, 192), black = 0;
    if (e.lock_all > 0)
        bar(x - 50, B - 35, x + 50, B - 30, std::min(e.lock_all / 3, 100.0), black, rgb(247, 115, 255),
            rgb(146, 2, 255));
    if (e.wudi > 30) {
        const int yellow = rgb(235, 235, 2);
        bar(x - 40, B - 45, x + 40, B - 40, std::min(e.wudi / 6, 100.0), yellow, yellow, yellow);
    }
    bar(x - 50, B - 30, x + 50, B - 25, e.hps, black, rgb(255, 160, 64), rgb(0, 255, 0));
    bar(x - 50, B - 20, x + 50, B - 17, e.guntime * 10, grey, rgb(0, 255, 255), rgb(0, 255, 255));
    // Bosses and lords share this value but never both bars: a lord gets the wider one below, 140
    // pixels against 100.
    if (e.boss > 0 && e.big_boss == 0)
        bar(x - 50, B - 16, x + 50, B - 13, e.crazy_time, grey, s_get_color(5), s_get_color(9));
    if (e.big_boss > 0)
        bar(x - 70, B - 13, x + 70, B - 7, e.crazy_time, grey, s_get_color(5), s_get_color(9));
    if (e.gunid > 1 && e.e_evo_35_count > 0)
        bar(x - 50, B - 40, x + 50, B - 35, e.e_evo_35_count / e.e_evo_35_max * 100, black, rgb(255, 160, 64),
            rgb(255, 27, 125));
}

void overlays(enemy& e, const LordLook& look, double X, double Y, double drop) {
    const double t = e.atime2;
    if (global.g_gunid == 42 || e.e_ako_5_on > 0) {
        const double H = e.image_yscale * 10;
        const double s = std::fabs(std::sin(t / 5));
        // The mark bounces between the feet and a full body height H. With a vertical scale of 4,
        // H is 40, so at y = 500 it moves between 460 and 500; lock_below mirrors that downwards.
        // The height is stored in the opponent, so it changes only while one of these two marks is
        // shown.
        e.lock_y = look.lock_below ? e.y + (H - s * H) : e.y - (H - s * H);
        const int lock = sprite_of("spr_r_lock");
        if (global.g_gunid == 42) {
            const bool stacked = e.e_evo_42_count > 0;
            const double sc = stacked ? 0.4 : 0.35;
            eng::draw_sprite_ext(lock, 0, e.x, e.lock_y, sc, sc, 20 * t,
                                 stacked ? s_get_color(e.e_evo_42_count) : rgb(255, 255, 0),
                                 0.5 + 0.8 * std::fabs(std::sin(t)));
        }
        if (e.e_ako_5_on > 0) {
            // The white and the red pass pulse on cosine and sine, so one is strongest when the
            // other is gone and the mark seems to change colour.
            eng::draw_sprite_ext(lock, 0, e.x, e.lock_y, 0.35, 0.35, 20 * t, 0xFFFFFF, 0.5 + 0.8 * std::fabs(std::cos(t)));
            eng::draw_sprite_ext(lock, 0, e.x, e.lock_y, 0.35, 0.35, 20 * t, rgb(255, 95, 90), std::fabs(std::sin(t)));
        }
    }
    // One ring per count, each 0.3 larger than the last and turned a further 90 degrees so they
    // can be told apart.
    for (int i = 0; i < e.e_evo_6_count; ++i)
        eng::draw_sprite_ext(sprite_of("spr_te"), 0, X, Y, 0.5 + 0.3 * i, 0.5 + 0.3 * i, 30 * t + 90 * i, 0xFFFFFF,
                             0.4 + 0.4 * std::fabs(std::sin(t)));
    if (const double n = e.e_evo_49_count; n > 0) {
        // Growth stops at 10000. A count of 5000 gives k = 0.5, a base width of 4 and a text scale
        // of 0.35.
        const double k = std::min(n * 0.0001, 1.0);
        const double f = n > 1000 ? 4 : n > 100 ? 3 : 2;
        eng::draw_sprite_ext(sprite_of("spr_spark"), 0, e.x, e.y + 50 + drop, f + 0.2 * std::sin(t) + 2 * k,
                             1 + 0.2 * std::sin(t) + 2 * k, 0, 0xFFFFFF, 0.4 * e.image_alpha);
        text_at(e.x, e.y + 50 + drop, eng::num_to_text(n), 0.2 + 0.3 * k);
    }
    if (e.buble_flag == 1) {
        const double s = 2 + 0.1 * std::sin(t);
        eng::draw_sprite_ext(sprite_of("spr_buble"), 0, X, Y, s, s, 0, 0xFFFFFF, 0.4 * e.image_alpha);
    }
    if (e.immune_time > 0) {
        eng::draw_sprite_ext(sprite_of("spr_ef_safe"), 3 * e.anitime, e.x, e.y + e.digy, 2.4, 2.4, e.image_angle,
                             0xFFFFFF, e.image_alpha);
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_set_alpha(e.image_alpha);
        // The number is placed and tilted to the side that matches the facing, 60 pixels off the
        // centre.
        if (e.image_xscale < 0) text_at(e.x + 60, e.y + e.digy + 25, eng::num_to_text(e.immune_time), 0.3, -20);
        else text_at(e.x - 60, e.y + e.digy + 25, eng::num_to_text(e.immune_time), 0.3, 20);
        // text_at leaves the opacity alone, so it is restored here for whatever is drawn next.
        eng::draw_set_alpha(1);
    }
    if (e.dev_overlay == 1) draw_dev_overlay(e);
}

}  // namespace

void enemy::draw() {
    // Frame set-up: the ice shake, the anchor, the bobs, the target, the clock.
    double dx = 0, dy = 0;
    if (ice > 0) {
        // The shake weakens as the ice melts: up to 2 pixels each way at 150, 1 pixel at 75.
        const double r = 2 * ice / 150;
        dx = eng::cosmetic_rng().random_range(-r, r);
        dy = eng::cosmetic_rng().random_range(-r, r);
    }
    // Everyone but a lord gets the default look, so the code below needs no separate path for
    // them.
    const LordLook look = big_boss > 0 ? lord_look(*this) : LordLook{};
    const double X = x + dx;
    double Y = y + digy + dy;
    if (look.bob > 0) Y += look.bob * std::sin(atime2);
    else if (fly_ani_flag == 1) Y += 8 * std::sin(atime2);
    // Kept in a field because the tints and the gun must bob together with the head.
    _hy = 2 * std::fabs(std::sin(atime2));
    double speed_now = global.GAME_SPEED;
    // A model is shown without a running game: it gets a made-up hero position and a clock at
    // normal speed, even if the game itself is stopped.
    if (model > 0) {
        player_x = 360;
        player_y = 1000;
        player_digy = 50;
        player_exists = 1;
        speed_now = 1;
    } else if (player* p = eng::first<player>()) {
        player_x = p->x;
        player_y = p->y;
        player_digy = p->digy;
        player_exists = 1;
    } else {
        // The last known position stays in the fields, so readers have to check player_exists
        // first.
        player_exists = 0;
    }
    // The clock for all the sine movements. At normal speed a full swing takes about 63 frames,
    // and at speed 0 the figure stands still.
    atime2 += 0.1 * speed_now;

    // Body and head; a soldier's body is painted twice as wide as it is drawn.
    const double breath = 0.03 * std::sin(atime2);
    const double a = image_alpha;
    double body_xs = 0;
    double drop = 0;
    if (boss == 0) {
        // Only this branch paints the body with the opponent's colour cc; the head stays
        // uncoloured.
        body_xs = img_xscale / 2 * img_dir + breath;
        eng::draw_sprite_ext(spr(sprb), 0, X, Y, body_xs, img_yscale, image_angle, eng::to_int(cc), a);
        eng::draw_sprite_ext(spr(sprh), 0, X, Y + _hy, img_xscale * img_dir, std::fabs(img_xscale), image_angle,
                             0xFFFFFF, a);
    } else {
        body_xs = img_xscale * img_dir + breath;
        if (big_boss > 0) lord_draw_back(*this, X, Y);
        // lord_draw_body answers false when the lord has no body drawing of its own, and the
        // ordinary one is used. It is never asked about anyone but a lord.
        if (big_boss == 0 || !lord_draw_body(*this, X, Y)) {
            eng::draw_sprite_ext(spr(sprb), look.body_frame, X, Y, body_xs, img_yscale, image_angle, 0xFFFFFF, a);
            eng::draw_sprite_ext(spr(sprh), 0, X, Y + _hy, img_xscale * img_dir, img_yscale, image_angle, 0xFFFFFF,
                                 a);
        }
        // The returned offset moves the count label in overlays out of the way.
        if (is_sin > 0) drop = devil_draw_counter(*this);
    }
    enemy_draw_debuff(*this, look, X, Y, body_xs);

    // The recoil glides back in ten drawn frames, whatever the game speed; a lord's weapon in
    // front reads this frame's.
    fire_anix = -fire_ani * dcos(shotangle);
    fire_aniy = fire_ani * dsin(shotangle);
    fire_ani = SC_VS_TO(fire_ani, 0);
    if (big_boss > 0) lord_draw_front(*this, X, Y);

    // A sin, a dying opponent and a lord that does not fire a gun are drawn without one.
    if (is_sin == 0 && die == 0 && (big_boss == 0 || lord_fires_gun(*this))) {
        const double sx = img_xscale * img_dir >= 0 ? 0.25 : -0.25;
        eng::draw_sprite_ext(spr(sprg), 0, X + fire_anix, Y + fire_aniy + guny + _hy, sx, 0.25,
                             image_angle + shotangle - 90 * img_dir, 0xFFFFFF, a);
    }
    if (pp == 1 && die == 0) bars(*this);
    // Models stop here, so the lock marks, counters and the diagnostic plate belong only to
    // opponents in play.
    if (model > 0) return;
    overlays(*this, look, X, Y, drop);
}

}  // namespace game
