/*
 * Shows a badge card in two forms, an award toast (type 1) and an info card closed by a touch or
 * the back key (type 0). The openers set id, level and starting point, but texts are looked up in
 * fill, when the card's turn comes. From there step drives everything through pp: -1 waits, 0
 * fills, 1 grows, 2 holds, 9 fades and destroys. Cards share the screen by waiting for each other,
 * and a toast holds the global game speed down until destroy gives it back. Drawing changes none
 * of this; it reads what step left behind.
 */
#include "achievements/ui_acinfo.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "achievements/badge_names.h"
#include "achievements/badges.h"
#include "core/design_space.h"
#include "core/digit_string.h"
#include "core/global.h"
#include "core/panel_kit.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/utility.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/util/numtext.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/player.h"
#include "objects/sys_level.h"
#include "objects/system.h"

namespace game {

namespace {

namespace kit = panel_kit;

// Above the game's screens and message boxes, below the room change curtain.
constexpr double kCardDepth = -15000;
// Compared with ptime, which starts with the growth, so about 50 of these steps pass before the
// toast stands still.
constexpr double kToastSteps = 120;
constexpr double kSlowSpeed = 0.1;
// Draw compares the condition text with this string to grey it out, so it must match the
// catalogue's wording exactly.
const std::string kNotOpen = "（暂未开放,请等待更新）";

// Back ease-out: overshoots a little past 1 before settling.
double back_out(double t) {
    constexpr double s = 1.70158;
    t = std::clamp(t, 0.0, 1.0) - 1;
    // Starts at 0 and ends at 1; halfway through, t is -0.5 and the result about 1.088.
    return t * t * ((s + 1) * t + s) + 1;
}

// Medal colours by tier: bronze, silver, gold, platinum.
constexpr int kTierLight[4] = {0x7fb8f0, 0xf2f2f2, 0x5ee6ff, 0xfff4e0};   // blue in the high byte
// Both tables are indexed by aclv_img, 0-3. A negative tier means no medal yet and must be sorted
// out before the lookup.
constexpr int kTierDark[4] = {0x1f4a8c, 0x8c8c8c, 0x0f8fcc, 0xc89ab4};
constexpr int kSecretLight = 0xe07fd0;
constexpr int kSecretDark = 0x5a1f66;

// Gives 0 outside a run, which looks the same as an empty slot; callers that care ask in_run as
// well.
double run_slot(double slot) {
    const system* s = eng::first<system>();
    return s ? s->ac_flag_count.num(static_cast<std::size_t>(slot)) : 0;
}
bool in_run() { return eng::exists<system>(); }

std::string done_line(double n) { return "当前已完成目标:" + eng::num_to_text(n); }

// The progress line of the info card; "" when the badge's family has none at this level.
std::string progress_line(const ui_acinfo& card, double id, double lv) {
    const int b = static_cast<int>(id);
    if (b >= 1 && b <= 50) {
        // These are the digits the kill rule of the trait badges reads: the badge's own index for
        // level 0 and 50 further on for level 3.
        if (lv == 0) return done_line(get_sv("ac_e", b));
        if (lv == 3) return done_line(get_sv("ac_e", b + 50));
        return "";
    }
    const auto query = [&]() -> std::string {
        const double p = ac_player(card, 1, id, lv)[0];
        // Zero or less gives an empty line, so a badge not yet started shows no progress at all.
        return p > 0 ? done_line(p) : "";
    };
    const auto slot_line = [&](double slot) -> std::string {
        if (!in_run()) return "";
        const double v = run_slot(slot);
        return v > 0 ? done_line(v) : "";
    };
    if (b >= 81 && b <= 91) {
        if (lv == 1 || lv == 7) return query();
        if (lv != 4) return "";
        // Badges 81-91 become 0-10, the range of both tables. Badge 83 counts in slot 11; badge 84
        // has -1 in the first table and slot 12 in the second; badge 88 is in neither and gets no
        // line.
        const int map = b - 81;
        static constexpr int kCounting[11] = {9, 10, 11, -1, -1, -1, 15, -1, 16, -1, -1};
        static constexpr int kFailing[11] = {-1, -1, -1, 12, 13, 14, -1, -1, -1, 17, 18};
        if (kCounting[map] >= 0) return slot_line(kCounting[map]);
        // In these slots a value above 0 means the condition is already broken, so the text says
        // failed instead of giving a number.
        if (kFailing[map] >= 0 && in_run() && run_slot(kFailing[map]) > 0) return "条件未达成,当前已失败";
        return "";
    }
    if (b == 92) return "游玩次数:" + eng::num_to_text(SC_INI_R("game_db", "gun_num", 0));
    if (b == 94) return "总共消耗星星:" + eng::num_to_text(SC_INI_R("game_db", "b_star", 0));
    if (b == 96) return "签到次数:" + eng::num_to_text(get_aac(200));
    if (b == 95) {
        // Stays -1 at level 5, which has no counter. Unlike the lines above, a count of 0 is shown
        // here, because the test at the end is n >= 0. Levels 2 to 4 read counters 101 to 103.
        double n = -1;
        if (lv == 0) n = get_aac(100);
        else if (lv == 1 || lv == 6) n = get_aac(105);
        else if (lv >= 2 && lv <= 4) n = get_aac(99 + lv);
        else if (lv == 7) n = get_aac(104);
        else if (lv == 8) n = get_aac(100) + get_aac(101) + get_aac(102) + get_aac(103) + get_aac(104);
        return n >= 0 ? done_line(n) : "";
    }
    if (b > 100 && b <= 149) {
        if (lv >= 0 && lv <= 3) return query();
        const bool hero = b >= 137;
        if (lv == 7) {
            if (hero) return query();
            // Slots follow the badge number, 101 at slot 4 up to 133 at slot 36, with 134 added at
            // 37. The three numbers picked out, and the rest above 133, get an empty line.
            if (b == 121 || b == 128 || b == 135 || b > 133) return b == 134 ? slot_line(37) : "";
            return slot_line(b - 97);
        }
        if (lv == 8 && hero) {
            static constexpr int kSlots[13] = {2, 3, 4, 5, -1, -1, 6, 7, -1, 8, -1, 38, -1};
            // Thirteen entries cover badges 137-149, where -1 means no line: 148 reads slot 38 and
            // 149 shows nothing.
            const int s = kSlots[b - 137];
            return s >= 0 ? slot_line(s) : "";
        }
    }
    return "";
}

// Design-space text with the card's alpha.
void say(const kit::Map& m, double x, double y, const std::string& s, double scale, int colour, double alpha) {
    if (s.empty() || alpha <= 0) return;
    kit::text(m, x, y, s, scale, colour, alpha);
}

// The condition line is drawn large, shrunk to keep inside the card's width.
double line_scale(const std::string& line) {
    // Widths are measured in the current font, so it has to be set first. A text 880 wide is drawn
    // at 0.75; anything up to 440 gets the full 1.5.
    eng::draw_set_font(kit::font());
    const double w = eng::string_width(line);
    return w > 0 ? std::min(1.5, 660 / w) : 1.5;
}

void plate(const kit::Map& m, double x1, double y1, double x2, double y2, double alpha, int edge) {
    // The fill goes first so that the edge lies on top of it.
    kit::box(m, x1, y1, x2, y2, 0x2a1c14, 0.82 * alpha);
    kit::box(m, x1, y1, x2, y2, edge, 0.9 * alpha, true);
}

}  // namespace

ui_acinfo* ac_medal_show(double x, double y, double id, double lv) {
    ui_acinfo* card = eng::instance_create<ui_acinfo>(x, y);
    // Every opener of this form wants the award toast; the info card comes from ac_show.
    card->type = 1;
    card->acid = id;
    // Nine is the last level with an unlock text, so higher ones are brought down to it.
    card->aclv = std::min(lv, 9.0);
    card->ox = x;
    card->oy = y;
    return card;
}

ui_acinfo* ac_award_show(const eng::Instance& from, double id, double lv) {
    double x = from.x, y = from.y;
    // A source at exactly (0, 0) is taken to have no place of its own; the toast then grows out of
    // the hero, or from a fixed point when there is none.
    if (x == 0 && y == 0) {
        if (const player* hero = eng::first<player>()) {
            x = hero->x;
            y = hero->y;
        } else {
            x = 360;
            y = 640;
        }
    }
    return ac_medal_show(x, y, id, lv);
}

ui_acinfo* ac_show(double id, double lv) {
    const kit::Point p = kit::pointer();
    ui_acinfo* card = ac_medal_show(p.x, p.y, id, lv);
    // Turns the toast just made into an info card. This is in time because create doesn't look at
    // type; fill and the later stages do. The start at the pointer makes the card grow out of the
    // spot touched.
    card->type = 0;
    return card;
}

void ui_acinfo::create() {
    view_v_set(*this);
    depth = kCardDepth;
    image_alpha = 0;
    ox = x;
    oy = y;
    // Level 1 sits at index 0, and draw takes the same lv - 1 when it reads them.
    for (int lv = 1; lv <= 9; ++lv) unlock_txt.set(static_cast<std::size_t>(lv - 1), ac_unlock_text(lv));
}

// Looks up all texts once, as the card's turn comes. Level means something different in the two
// forms: a toast carries the level just reached, so the condition met is the text one below it,
// while an info card shows the condition still ahead. At level 3 the toast reads text 2 and the
// card text 3. Ids above 150 are secret and have one text each, whatever the level.
void ui_acinfo::fill() {
    initial = 1;
    secret = acid > 150 ? 1 : 0;
    exshow = ac_has_music(acid) ? 1 : 0;
    exshowstr = ac_music_text(acid);
    txt = ac_name(acid);
    if (type == 1) {
        txt2 = secret == 1 ? text_get("aac_text", acid - 150) : text_get("ac_text", acid, aclv - 1);
        SC_Sound_n(209, 1);
    } else {
        txt2 = secret == 1 ? text_get("aac_text", acid - 150)
                           : aclv < 9 ? text_get("ac_text", acid, aclv) : std::string();
        txt3 = progress_line(*this, acid, aclv);
    }
    eng::draw_set_font(kit::font());
    const double w = eng::string_width(txt2);
    txts = w > 0 ? std::min(1.0, 700 / w) : 1;
    aclv_img = ac_lv2medal(aclv);
    detail = text_get("detail_tag_text", acid);
    rewards_str = ac_reward_text(acid);
}

void ui_acinfo::step() {
    if (pp == -1) {
        // While waiting, the card does nothing but count down, and draw skips it because pp is
        // below 1.
        if (--wait_time > 0) return;
        bool busy = false;
        eng::with<ui_acinfo>([&](ui_acinfo& c) {
            // A card in any stage but -1 holds the screen, its fade included.
            if (&c != this && c.pp != -1) busy = true;
        });
        if (busy) {
            // Looks again on the fifth step from now.
            wait_time = 5;
            return;
        }
        // Taking stage 0 right away makes this card busy for the others, so two waiting cards
        // cannot both start in the same round.
        pp = 0;
        return;
    }
    if (pp == 0) {
        // A toast of a level the no-death run refuses never shows.
        if (type == 1 && aclv > 5 && open_nodie("medal_show") == 1) {
            // Leaves before fill has run and before the speed is touched, so destroy has nothing
            // to restore.
            eng::instance_destroy(*this);
            return;
        }
        fill();
        pp = 1;
    }

    ++age;
    if (type == 1) {
        ++ptime;
        // Written on each step, so a speed set elsewhere lasts no longer than until the toast's
        // next step.
        global.GAME_SPEED = kSlowSpeed;
    }

    // The medal follows the tilt; a sharp change sets it wobbling.
    const double tilt = eng::tilt_x();
    // Swing is in degrees. A jump of 0.1 in tilt adds 3 to the speed of the swing at once; smaller
    // drifts work through the spring below alone.
    if (std::abs(tilt - last_tilt) > 0.05) swing_v += (tilt - last_tilt) * 30;
    last_tilt = tilt;
    // A damped spring: it pulls towards 45 degrees times the tilt, and the loss of 15% per step
    // lets the wobble die out there.
    swing_v += (45 * tilt - swing) * 0.15;
    swing_v *= 0.85;
    swing += swing_v;

    if (pp == 1) {
        // About 50 steps for a toast and 100 for an info card. This one value drives opacity, size
        // and path together, and the panels follow once it is past 0.3.
        image_alpha = std::min(1.0, image_alpha + (type == 1 ? 0.02 : 0.01));
        medal_alpha = std::min(1.0, medal_alpha + 0.2);
        if (image_alpha > 0.3) panel_alpha = std::min(1.0, panel_alpha + 0.05);
        const double e = back_out(image_alpha);
        card_scale = e;
        // Since e goes a little above 1, the card flies past its place and comes back: from ox = 0
        // it is near 392 at the halfway step before settling at 360.
        cx = ox + (360 - ox) * e;
        cy = oy + (500 - oy) * e;
        if (image_alpha >= 1) pp = 2;
    } else if (pp == 2) {
        card_scale = 1;
        cx = 360;
        cy = 500;
        panel_alpha = std::min(1.0, panel_alpha + 0.05);
        if (type == 1 && ptime > kToastSteps) pp = 9;
    } else if (pp == 9) {
        image_alpha = std::max(0.0, image_alpha - 0.1);
        medal_alpha = std::max(0.0, medal_alpha - 0.1);
        panel_alpha = std::max(0.0, panel_alpha - 0.1);
        // Ten falls of 0.1 leave 1.4e-16, not 0: the tenth step must end it.
        if (eng::rle(image_alpha, 0)) {
            eng::instance_destroy(*this);
            return;
        }
    }
    // A toast can't be tapped away. An info card can, even while it is still growing, and the fade
    // then starts from the opacity reached so far.
    if (type == 0 && pp != 9 && (eng::touch_pressed(0) || eng::back_pressed())) pp = 9;
}

void ui_acinfo::destroy() {
    // An info card never slowed the game, and a toast that left before fill hadn't yet, so neither
    // may reset the speed.
    if (type != 1 || initial != 1) return;
    // A speed of 0 or less was set by something else after the toast's last step; raising it to 1
    // would set a stopped game running.
    if (!(global.GAME_SPEED > 0)) return;
    // Bullet time keeps its own pace; the theatre has none.
    const player* p = eng::first<player>();
    const bool bullet_time = p && p->supertime > 0 && !eng::exists<sys_level>();
    if (!bullet_time) global.GAME_SPEED = 1;
}

void ui_acinfo::draw_profile_parts(const panel_kit::Map& m, double x0, double y0, double a) const {
    // The decoration (a laurel), the icon above level 4 (a gem) and the frame above level 7,
    // side by side as the profile shows them.
    std::vector<int> parts{0};
    if (aclv > 4) parts.push_back(1);
    if (aclv > 7) parts.push_back(2);
    const double step = 70;
    // Centres the row on x0: two parts stand at -35 and +35, three at -70, 0 and +70.
    double x = x0 - step * (static_cast<double>(parts.size()) - 1) / 2;
    eng::draw_set_alpha(a);
    for (int part : parts) {
        if (part == 0) {
            eng::draw_set_colour(0x3ca050);
            for (int side : {-1, 1}) {
                for (int i = 0; i < 4; ++i) {
                    // Four leaves from 120 to 216 degrees, with side mirroring them to the left
                    // and right.
                    const double t = (120 + i * 32) * std::numbers::pi / 180;
                    eng::draw_circle(m.X(x + side * std::cos(t) * -22), m.Y(y0 + std::sin(t) * 22), 5 * m.d.sxs, false);
                }
            }
        } else if (part == 1) {
            eng::draw_set_colour(0x4040ff);
            eng::draw_triangle(m.X(x), m.Y(y0 - 24), m.X(x - 18), m.Y(y0 - 4), m.X(x + 18), m.Y(y0 - 4), false);
            eng::draw_set_colour(0x2020b0);
            eng::draw_triangle(m.X(x - 18), m.Y(y0 - 4), m.X(x + 18), m.Y(y0 - 4), m.X(x), m.Y(y0 + 22), false);
        } else {
            eng::draw_set_colour(0x70d0ff);
            eng::draw_roundrect_ext(m.X(x - 24), m.Y(y0 - 24), m.X(x + 24), m.Y(y0 + 24), 8 * m.d.sxs, 8 * m.d.sys, true);
            eng::draw_roundrect_ext(m.X(x - 20), m.Y(y0 - 20), m.X(x + 20), m.Y(y0 + 20), 6 * m.d.sxs, 6 * m.d.sys, true);
        }
        x += step;
    }
    eng::draw_set_alpha(1);
}

// Draws the medal from back to front: ribbon, disc, star, then laurel and gem. Positions put
// through rot swing with the tilt; the disc and the question box are placed directly and stay
// upright. Sets its own alpha throughout and leaves it at 1.
void ui_acinfo::draw_medal(double x0, double y0, double k, double a) const {
    const kit::Map m = kit::map_now();
    const double tier = aclv_img;
    const bool is_secret = secret == 1;
    // Secret is asked first because such a medal has its own colours at any tier. The test for
    // tier >= 0 keeps -1 from being used as an index.
    const int light = is_secret ? kSecretLight : tier >= 0 ? kTierLight[static_cast<int>(tier)] : 0x9a9a9a;
    const int dark = is_secret ? kSecretDark : tier >= 0 ? kTierDark[static_cast<int>(tier)] : 0x4a4a4a;
    const double ang = swing * std::numbers::pi / 180;
    const auto rot = [&](double dx, double dy, double& rx, double& ry) {
        // Turns the offset by the swing, scales it by k, and then maps the design point to the
        // room.
        rx = m.X(x0 + (dx * std::cos(ang) - dy * std::sin(ang)) * k);
        ry = m.Y(y0 + (dx * std::sin(ang) + dy * std::cos(ang)) * k);
    };

    // Ribbon tails behind the disc.
    eng::draw_set_alpha(a);
    for (int side : {-1, 1}) {
        double x1, y1, x2, y2, x3, y3;
        rot(side * 20, 40, x1, y1);
        rot(side * 70, 150, x2, y2);
        rot(side * 20, 150, x3, y3);
        eng::draw_set_colour(side < 0 ? 0x3030c8 : 0x2828a8);
        eng::draw_triangle(x1, y1, x2, y2, x3, y3, false);
        // A darker triangle over the tail's lower end, with its tip at 130, makes the ribbon look
        // notched.
        rot(side * 70, 150, x1, y1);
        rot(side * 45, 130, x2, y2);
        rot(side * 20, 150, x3, y3);
        eng::draw_set_colour(0x141450);
        eng::draw_triangle(x1, y1, x2, y2, x3, y3, false);
    }

    if (tier < 0 && !is_secret) {
        // Not earned yet: a question box.
        const double h = 70 * k;
        eng::draw_set_colour(0x3a3a3a);
        eng::draw_roundrect_ext(m.X(x0) - h * m.d.sxs, m.Y(y0) - h * m.d.sys, m.X(x0) + h * m.d.sxs,
                                m.Y(y0) + h * m.d.sys, 18 * m.d.sxs, 18 * m.d.sys, false);
        eng::draw_set_colour(0x9a9a9a);
        eng::draw_roundrect_ext(m.X(x0) - h * m.d.sxs, m.Y(y0) - h * m.d.sys, m.X(x0) + h * m.d.sxs,
                                m.Y(y0) + h * m.d.sys, 18 * m.d.sxs, 18 * m.d.sys, true);
        say(m, x0, y0, "?", 5 * k, 0xdddddd, a);
        eng::draw_set_alpha(1);
        // Ends here, so an unearned medal has neither disc nor star, laurel or gem.
        return;
    }

    // The disc: a rim, a face shaded from the centre, and a star.
    const double r = 80 * k * m.d.sxs;
    eng::draw_set_alpha(a);
    eng::draw_circle_colour(m.X(x0), m.Y(y0), r * 1.08, dark, dark, false);
    eng::draw_circle_colour(m.X(x0), m.Y(y0), r, light, dark, false);
    // The inner disc runs from dark to light, the reverse of the one around it, which gives the
    // face a raised ring.
    eng::draw_circle_colour(m.X(x0), m.Y(y0), r * 0.72, dark, light, false);
    eng::draw_set_colour(light);
    eng::draw_set_alpha(a * 0.9);
    for (int i = 0; i < 5; ++i) {
        double xa, ya, xb, yb, xc, yc;
        // Five points 72 degrees apart; the quarter turn taken off puts the first one straight up.
        const double t0 = i * 2 * std::numbers::pi / 5 - std::numbers::pi / 2;
        rot(std::cos(t0) * 48, std::sin(t0) * 48, xa, ya);
        rot(std::cos(t0 + 2.2) * 18, std::sin(t0 + 2.2) * 18, xb, yb);
        rot(std::cos(t0 - 2.2) * 18, std::sin(t0 - 2.2) * 18, xc, yc);
        eng::draw_triangle(xa, ya, xb, yb, xc, yc, false);
    }
    double ccx, ccy;
    rot(0, 0, ccx, ccy);
    // The inner corners of the star's points lie at radius 18, so this circle of 20 covers the
    // place where they meet.
    eng::draw_circle_colour(ccx, ccy, 20 * k * m.d.sxs, light, light, false);

    // Its decoration above level 1 (a laurel of leaves) and its icon above level 4 (a gem).
    if (!is_secret && aclv > 1) {
        eng::draw_set_colour(0x3ca050);
        eng::draw_set_alpha(a);
        for (int side : {-1, 1}) {
            for (int i = 0; i < 5; ++i) {
                const double t = (110 + i * 28) * std::numbers::pi / 180;
                double lx, ly;
                rot(side * std::cos(t) * -100, std::sin(t) * 100 - 10, lx, ly);
                eng::draw_circle(lx, ly, 11 * k * m.d.sxs, false);
            }
        }
    }
    if (!is_secret && aclv > 4) {
        double gx, gy, hx, hy, ix, iy, jx, jy;
        rot(0, -118, gx, gy);
        rot(-22, -92, hx, hy);
        rot(22, -92, ix, iy);
        rot(0, -66, jx, jy);
        eng::draw_set_colour(0x4040ff);
        eng::draw_triangle(gx, gy, hx, hy, ix, iy, false);
        eng::draw_set_colour(0x2020b0);
        eng::draw_triangle(hx, hy, ix, iy, jx, jy, false);
    }
    eng::draw_set_alpha(1);
}

void ui_acinfo::draw() {
    // Before stage 1 the texts and the medal tier haven't been filled in.
    if (pp < 1) return;
    const double a = image_alpha;
    if (!(a > 0)) return;
    view_v_set(*this);
    const kit::Map m = kit::map_now();
    const bool toast = type == 1;
    const bool is_secret = secret == 1;
    const double pa = panel_alpha * a;

    // A normal toast leaves the game visible behind it; info cards and secret toasts darken it.
    if (!toast || is_secret) draw_black_bg(*this, 0.6);

    // Light rays behind the medal, more of them and warmer with the tier.
    const double tier = is_secret ? 2 : aclv_img;
    // Tier 0 has 8 rays, 1 has 12, 2 and secret medals 16, and 3 has 20. An unearned medal at -1
    // is raised to 0 and also gets 8.
    const int rays = 8 + 4 * static_cast<int>(std::max(0.0, tier));
    // At 0.6 degrees a step, a full turn takes 600 steps.
    const double spin = age * 0.6 * std::numbers::pi / 180;
    const double ray_r = 260 * card_scale;
    eng::gpu_set_blendmode(eng::BlendMode::add);
    for (int i = 0; i < rays; ++i) {
        const double t = spin + i * 2 * std::numbers::pi / rays;
        // Half the width of a ray; together the rays fill 45% of the circle at any number of them.
        const double w = std::numbers::pi / rays * 0.45;
        // In the top tier the hues are spread over the rays and move on with age; the lower tiers
        // have one fixed colour.
        const int col = tier >= 3 ? eng::make_colour_hsv(std::fmod(i * 255.0 / rays + age, 255), 120, 255)
                        : tier >= 2 ? 0x66ddff
                        : tier >= 1 ? 0xeeeeee
                                    : 0x88bbee;
        eng::draw_set_alpha(0.22 * a);
        eng::draw_triangle_colour(m.X(cx), m.Y(cy), m.X(cx + std::cos(t - w) * ray_r),
                                  m.Y(cy + std::sin(t - w) * ray_r), m.X(cx + std::cos(t + w) * ray_r),
                                  m.Y(cy + std::sin(t + w) * ray_r), col, col, col, false);
    }
    if (toast) {
        // A soft glow behind the medal.
        eng::draw_set_alpha(0.35 * a);
        eng::draw_circle_colour(m.X(cx), m.Y(cy), 150 * card_scale * m.d.sxs, 0x99ffff, 0x000000, false);
    }
    // Additive blending has to end here, or the dark plates and bands below would add nothing to
    // the picture.
    eng::gpu_set_blendmode(eng::BlendMode::normal);
    eng::draw_set_alpha(1);

    // Level at the top of the medal, the medal, the name under it.
    if (!is_secret) say(m, cx, cy - 190 * card_scale, "Lv." + eng::num_to_text(aclv), 1.8 * card_scale, 0xffffff, a);
    draw_medal(cx, cy, card_scale, medal_alpha * a);
    say(m, cx, cy + 175 * card_scale, txt, 2.2 * card_scale, 0xffffff, a);

    if (is_secret) {
        plate(m, 160, 760, 560, 860, pa, 0xb080e0);
        say(m, 360, 785, "签名标签", 1.1, 0xd0b0ff, pa);
        say(m, 360, 828, detail, 1.6, 0xffffff, pa);
        if (aclv > 5 && !rewards_str.empty()) {
            plate(m, 80, 880, 640, 1000, pa, 0xb080e0);
            say(m, 360, 905, "解锁奖励", 1.1, 0xd0b0ff, pa);
            kit::text(m, 360, 955, rewards_str, 1.1, 0xffffff, pa, kit::Align::centre, 26, 520 / 1.1);
        }
        if (toast) {
            // Grows to 1.3 times the size over 60 steps while the shake dies away over the same
            // time.
            const double grow = 1 + std::min(ptime, 60.0) / 200;
            const double shake = std::sin(ptime * 0.9) * 3 * (1 - std::min(1.0, ptime / 60));
            say(m, 360 + shake, 1060, "解锁秘密徽章", 1.8 * grow, 0xe0a0ff, a);
        }
        say(m, 360, 1130, txt2, line_scale(txt2), 0xdddddd, a);
        eng::draw_set_alpha(1);
        // Secret badges have a layout of their own and skip both forms below.
        return;
    }

    if (!toast) {
        // Info card: what the levels unlock, the condition and the progress.
        double py = 720;
        if (aclv > 1) {
            plate(m, 60, py, 340, py + 110, pa, 0x60a0d8);
            say(m, 200, py + 22, "头像装饰", 1.1, 0x70d0ff, pa);
            draw_profile_parts(m, 200, py + 68, pa);
        }
        if (aclv > 2) {
            plate(m, 380, py, 660, py + 110, pa, 0x60a0d8);
            say(m, 520, py + 22, "签名标签", 1.1, 0x70d0ff, pa);
            say(m, 520, py + 68, detail, 1.6, 0xffffff, pa);
        }
        if (aclv > 1) py += 125;
        if (aclv > 2 && exshow == 1) {
            plate(m, 60, py, 660, py + 95, pa, 0x60a0d8);
            say(m, 360, py + 20, "音乐解锁", 1.1, 0x70d0ff, pa);
            kit::text(m, 360, py + 60, exshowstr, 1.0, 0xffffff, pa, kit::Align::centre, 24, 560);
            py += 110;
        }
        if (aclv > 4 && !rewards_str.empty()) {
            // At exactly level 5 the reward is on trial and the plate is grey; from 6 on it is
            // unlocked and coloured.
            plate(m, 60, py, 660, py + 110, pa, aclv == 5 ? 0x909090 : 0x60a0d8);
            say(m, 360, py + 22, aclv == 5 ? "特殊奖励试用中" : "解锁奖励", 1.1, aclv == 5 ? 0xb0b0b0 : 0x70d0ff, pa);
            kit::text(m, 360, py + 68, rewards_str, 1.0, 0xffffff, pa, kit::Align::centre, 24, 580);
        }
        if (!txt2.empty()) {
            kit::box(m, 20, 1090, 700, 1150, 0x000000, 0.5 * a);
            say(m, 360, 1120, txt2, line_scale(txt2), txt2 == kNotOpen ? 0xb0b0b0 : 0xffffff, a);
        }
        say(m, 360, 1180, txt3, 1.3, 0x80ffff, a);
        say(m, 360, 250, "点击任意位置关闭", 1.0, 0x909090, a * 0.8);
        eng::draw_set_alpha(1);
        return;
    }

    // Toast: what this level unlocks, then the condition met, struck through.
    const int lv = static_cast<int>(aclv);
    double ry = 800;
    // A dark band keeps the unlock lines readable over the duel.
    eng::draw_set_colour(0x000000);
    eng::draw_set_alpha(0.45 * a);
    eng::draw_rectangle(m.X(0), m.Y(720), m.X(720), m.Y(985), false);
    eng::draw_set_alpha(1);
    if (lv == 2) say(m, 360, ry, "头像装饰", 1.4, 0x70d0ff, pa);
    if (lv == 3) {
        say(m, 360, ry, "签名标签[" + detail + "]", 1.4, 0x70d0ff, pa);
        if (exshow == 1) {
            say(m, 360, ry + 45, "解锁电台音乐", 1.1, 0x80ffff, pa);
            kit::text(m, 360, ry + 90, exshowstr, 1.0, 0xffffff, pa, kit::Align::centre, 24, 560);
        }
    }
    if (lv == 5) {
        say(m, 360, ry - 40, "头像图标", 1.4, 0x70d0ff, pa);
        if (!rewards_str.empty()) {
            kit::text(m, 360, ry + 20, rewards_str, 1.1, 0xffffff, pa, kit::Align::centre, 26, 560 / 1.1);
            say(m, 360, ry + 95, "开启特殊奖励试用", 1.3, 0x30e0ff, pa);
        }
    }
    if (lv == 6 && !rewards_str.empty()) {
        kit::text(m, 360, ry, rewards_str, 1.1, 0xffffff, pa, kit::Align::centre, 26, 560 / 1.1);
    }
    if (lv == 8) say(m, 360, ry, "头像底框", 1.4, 0x70d0ff, pa);

    // The unlock texts cover levels 1-9, so any other level must not reach the lookup.
    if (lv >= 1 && lv <= 9) {
        const bool medal_level = lv == 1 || lv == 4 || lv == 7 || lv == 9;
        // The four medal levels grow to 1.32 times the size over 80 steps and shake for 70; the
        // others stand still.
        const double grow = medal_level ? 1 + std::min(ptime, 80.0) / 250 : 1;
        const double shake = medal_level ? std::sin(ptime * 0.9) * 4 * (1 - std::min(1.0, ptime / 70)) : 0;
        say(m, 360 + shake, 940, unlock_txt.get(static_cast<std::size_t>(lv - 1)).text(), 1.8 * grow, 0xffffff, a);
    }

    // The condition just met, at the top: grey beneath, white fading over 100 steps, a red
    // line drawn across between steps 60 and 90.
    const double top = 150;
    kit::box(m, 20, top - 35, 700, top + 35, 0x000000, 0.55 * a);
    say(m, 360, top - 70, "条件达成!", 1.6, 0x40ff80, a);
    say(m, 360, top, txt2, line_scale(txt2), 0x909090, a);
    // Lies exactly over the grey copy, so the text seems to lose its colour: at step 50 the white
    // is at half strength.
    say(m, 360, top, txt2, line_scale(txt2), 0xffffff, a * std::max(0.0, 1 - ptime / 100));
    if (ptime > 60 && !txt2.empty()) {
        eng::draw_set_font(kit::font());
        // Uses the same scale as the text, so the line ends where the letters do.
        const double w = std::min(680.0, eng::string_width(txt2) * line_scale(txt2));
        // At step 75 the line is half drawn; from 90 on it stays at full length.
        const double f = std::min(1.0, (ptime - 60) / 30);
        eng::draw_set_colour(0x2020ff);
        eng::draw_set_alpha(a);
        eng::draw_line_width(m.X(360 - w / 2), m.Y(top), m.X(360 - w / 2 + w * f), m.Y(top), 4 * m.d.sxs);
    }
    eng::draw_set_alpha(1);
}

}  // namespace game
