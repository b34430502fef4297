// The quest centre as the theatre draws it, in room coordinates on its lowest page: the list
// frame, the four quest rows, the chain column, the refresh and world-quest buttons, and the
// bar that fills while the refresh button is held.
#include <cmath>
#include <string>

#include "art/art.h"
#include "core/hub_font.h"
#include "core/markup.h"
#include "core/readable.h"
#include "core/ui_button.h"
#include "core/fonts.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/still_layer.h"
#include "engine/util/numtext.h"
#include "engine/world/motion.h"
#include "growth/quests.h"
#include "hub/quest_centre.h"
#include "objects/sys_level.h"

namespace game {

namespace {

using eng::kPi;
constexpr double kCaption = 1.8;   // the theatre's caption size in the text font
constexpr int kGrey = eng::make_colour_rgb(128, 128, 128);
constexpr int kDarkGrey = eng::make_colour_rgb(64, 64, 64);
constexpr int kGold = eng::make_colour_rgb(255, 214, 80);
constexpr double kRowY = 3320, kRowStep = 90;
constexpr double kRowLeft = 128, kRowRight = 676;

// Rank colours C to X: grey-green, blue, violet, gold, red.
constexpr int kRankColour[5] = {eng::make_colour_rgb(120, 200, 120), eng::make_colour_rgb(90, 160, 255),
                                eng::make_colour_rgb(190, 110, 255), eng::make_colour_rgb(255, 200, 60),
                                eng::make_colour_rgb(255, 80, 80)};
constexpr const char* kRankLetter[5] = {"C", "B", "A", "S", "X"};

void text_at(double x, double y, const std::string& s, double scale, int colour, double alpha = 1) {
    eng::draw_set_alpha(alpha);
    eng::draw_set_colour(colour);
    eng::draw_text_transformed(x, y, s, scale * kCaption, scale * kCaption, 0);
    eng::draw_set_alpha(1);
}

// A caption's scale raised to the readable minimum, narrowed back where it would run past
// `room` (in the font set now: the text font for every caption here).
double grown(double scale, const std::string& text = "", double room = 1e9) {
    return readable_scale_in(text, scale * kCaption, room) / kCaption;
}

void align(eng::HAlign h, eng::VAlign v = eng::VAlign::middle) {
    eng::draw_set_halign(h);
    eng::draw_set_valign(v);
}

int tint(const sys_level& s, double saturation, double value = 160) {
    if (s.upbox_c == 16777215) return kGrey;
    return eng::make_colour_hsv(s.upbox_c, saturation, value);
}

void star_icon(double x, double y, double size, double angle_deg, int colour, double alpha = 1) {
    const int spr = sprite_of("spr_star");
    if (spr >= 0) {
        eng::draw_sprite_ext(spr, 0, x, y, size, size, angle_deg, colour, alpha);
        return;
    }
    eng::draw_set_alpha(alpha);
    eng::draw_set_colour(colour);
    eng::draw_circle(x, y, 20 * size, false);
    eng::draw_set_alpha(1);
}

// A filled star of `points` tips, turned by `angle` radians.
void star_shape(double x, double y, double outer, double inner, int points, double angle, int colour, double alpha) {
    eng::draw_set_alpha(alpha);
    eng::draw_set_colour(colour);
    for (int k = 0; k < points * 2; ++k) {
        const double a1 = angle + k * kPi / points, a2 = angle + (k + 1) * kPi / points;
        const double r1 = k % 2 == 0 ? outer : inner, r2 = k % 2 == 0 ? inner : outer;
        eng::draw_triangle(x, y, x + r1 * std::cos(a1), y - r1 * std::sin(a1), x + r2 * std::cos(a2),
                           y - r2 * std::sin(a2), false);
    }
    eng::draw_set_alpha(1);
}

void hexagon(double x, double y, double r, int colour, bool outline) {
    eng::draw_set_colour(colour);
    for (int k = 0; k < 6; ++k) {
        const double a1 = kPi / 6 + k * kPi / 3, a2 = kPi / 6 + (k + 1) * kPi / 3;
        const double x1 = x + r * std::cos(a1), y1 = y - r * std::sin(a1);
        const double x2 = x + r * std::cos(a2), y2 = y - r * std::sin(a2);
        if (outline) eng::draw_line_width(x1, y1, x2, y2, 3);
        else eng::draw_triangle(x, y, x1, y1, x2, y2, false);
    }
}

// The rank's emblem: a shield of the rank's colour over a badge that turns behind it.
void emblem(const sys_level& s, double x, double y, double rank) {
    const int r = rank >= 0 && rank <= 4 ? static_cast<int>(rank) : 0;
    const int c = kRankColour[r];
    star_shape(x, y, 38, 26, 8, s.atime * 0.8, eng::merge_colour(c, 0x000000, 0.35), 0.9);
    hexagon(x, y, 27, eng::merge_colour(c, 0x202020, 0.25), false);
    hexagon(x, y, 27, eng::merge_colour(c, 0xFFFFFF, 0.5), true);
    align(eng::HAlign::centre);
    eng::draw_set_font(fx_font());
    eng::draw_set_colour(0x101010);
    eng::draw_text_transformed(x + 2, y + 2, kRankLetter[r], 0.42, 0.42, 0);
    eng::draw_set_colour(eng::c_white);
    eng::draw_text_transformed(x, y, kRankLetter[r], 0.42, 0.42, 0);
    use_text_font();
}

// A long button of the table: 300 x 60 at its drawn scale.
void long_box(const sys_level& s, int b, int colour, double alpha) {
    const auto bb = static_cast<std::size_t>(b);
    const double f = s.btn_s.num(bb) / 0.7;
    const double x = s.btn_x.num(bb), y = s.btn_y.num(bb);
    eng::draw_set_alpha(alpha);
    eng::draw_set_colour(colour);
    eng::draw_roundrect_ext(x - 150 * f, y - 30 * f, x + 150 * f, y + 30 * f, 18, 18, false);
    eng::draw_set_colour(eng::merge_colour(colour, eng::c_white, 0.4));
    eng::draw_roundrect_ext(x - 150 * f, y - 30 * f, x + 150 * f, y + 30 * f, 18, 18, true);
    eng::draw_set_alpha(1);
}

void round_box(const sys_level& s, int b, int colour, double alpha) {
    const auto bb = static_cast<std::size_t>(b);
    const double r = std::fabs(s.btn_area.num(bb)) * s.btn_s.num(bb) / 0.7;
    eng::draw_set_alpha(alpha);
    eng::draw_set_colour(colour);
    eng::draw_circle(s.btn_x.num(bb), s.btn_y.num(bb), r, false);
    eng::draw_set_colour(eng::merge_colour(colour, eng::c_white, 0.45));
    eng::draw_circle(s.btn_x.num(bb), s.btn_y.num(bb), r, true);
    eng::draw_set_alpha(1);
}

// A scroll with a tick: the quest centre's own icon.
void scroll_icon(double x, double y, double size, double angle_deg, int colour, double alpha) {
    const double a = angle_deg * kPi / 180, ca = std::cos(a), sa = std::sin(a);
    auto pt = [&](double u, double v) { return std::pair<double, double>{x + (u * ca + v * sa) * size, y + (-u * sa + v * ca) * size}; };
    eng::draw_set_alpha(alpha);
    eng::draw_set_colour(colour);
    const auto [x1, y1] = pt(-14, -18);
    const auto [x2, y2] = pt(14, -18);
    const auto [x3, y3] = pt(14, 18);
    const auto [x4, y4] = pt(-14, 18);
    eng::draw_triangle(x1, y1, x2, y2, x3, y3, false);
    eng::draw_triangle(x1, y1, x3, y3, x4, y4, false);
    eng::draw_set_colour(0x303030);
    const auto [t1x, t1y] = pt(-7, 0);
    const auto [t2x, t2y] = pt(-2, 7);
    const auto [t3x, t3y] = pt(8, -8);
    eng::draw_line_width(t1x, t1y, t2x, t2y, 3 * size);
    eng::draw_line_width(t2x, t2y, t3x, t3y, 3 * size);
    eng::draw_set_alpha(1);
}

// Two arrows chasing round a circle: the refresh icon.
void refresh_icon(double x, double y, double r, double turn, int colour) {
    eng::draw_set_colour(colour);
    for (int half = 0; half < 2; ++half) {
        const double a0 = turn + half * kPi;
        for (int k = 0; k < 8; ++k) {
            const double a1 = a0 + k * 0.3, a2 = a0 + (k + 1) * 0.3;
            eng::draw_line_width(x + r * std::cos(a1), y - r * std::sin(a1), x + r * std::cos(a2), y - r * std::sin(a2), 4);
        }
        const double tip = a0 + 2.4;
        const double tx = x + r * std::cos(tip), ty = y - r * std::sin(tip);
        eng::draw_triangle(tx + 7 * std::cos(tip), ty - 7 * std::sin(tip), tx - 7 * std::cos(tip), ty + 7 * std::sin(tip),
                           tx + 9 * std::cos(tip + kPi / 2), ty - 9 * std::sin(tip + kPi / 2), false);
    }
}

// A globe: the world-quest icon.
void globe_icon(double x, double y, double r, int colour) {
    eng::draw_set_colour(colour);
    eng::draw_circle(x, y, r, true);
    eng::draw_line_width(x - r, y, x + r, y, 2);
    eng::draw_line_width(x, y - r, x, y + r, 2);
    eng::draw_ellipse(x - r * 0.45, y - r, x + r * 0.45, y + r, true);
}

void draw_quest_frame(const sys_level& s) {
    // Top half and its mirror below: a rail with a crest in the middle and curls at the ends.
    const double top = kRowY - 50, bottom = kRowY + 3 * kRowStep + 50;
    const int c = tint(s, 120, 220);
    for (int half = 0; half < 2; ++half) {
        const double y = half == 0 ? top : bottom, dir = half == 0 ? 1 : -1;
        eng::draw_set_colour(c);
        eng::draw_line_width(34, y, 686, y, 4);
        eng::draw_line_width(34, y, 34, y + dir * 40, 4);
        eng::draw_line_width(686, y, 686, y + dir * 40, 4);
        eng::draw_set_colour(kGold);
        eng::draw_triangle(360 - 30, y, 360 + 30, y, 360, y - dir * 16, false);
        eng::draw_circle(34, y, 7, false);
        eng::draw_circle(686, y, 7, false);
    }
}

void row_box(const sys_level& s, int k) {
    const double y = kRowY + kRowStep * k;
    eng::draw_set_alpha(0.85);
    eng::draw_set_colour(0x2a2430);
    eng::draw_roundrect_ext(kRowLeft, y - 40, kRowRight, y + 40, 14, 14, false);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(s.quest_state.num(static_cast<std::size_t>(k)) == 1 ? kGold : eng::make_colour_rgb(90, 80, 100));
    eng::draw_roundrect_ext(kRowLeft, y - 40, kRowRight, y + 40, 14, 14, true);
}

int refresh_colour(const sys_level& s) {
    return tint(s, 140, 150) == kGrey ? eng::make_colour_rgb(70, 100, 150) : tint(s, 140, 150);
}
int world_colour(bool ready) { return ready ? eng::make_colour_rgb(200, 120, 40) : eng::make_colour_rgb(80, 80, 96); }

// The claim button's scale, from its area and its press.
double claim_scale(const sys_level& s, int k) {
    const auto b = static_cast<std::size_t>(kBtnClaim0 + k);
    return std::fabs(s.btn_area.num(b)) * 2 / 90 * s.btn_s.num(b) / 0.7;
}

// Whether what row k draws over its box can reach the next row's: a claimable quest's glow,
// or its claim button's disc (96 across at scale 1) swollen by a press past the gap between
// the rows. At rest the disc stands 2 short of it.
bool row_reaches(const sys_level& s, int k) {
    constexpr double kDiscHalf = 48, kNextBox = kRowStep - 40;
    return s.quest_state.num(static_cast<std::size_t>(k)) == 1 || kDiscHalf * claim_scale(s, k) > kNextBox;
}

}  // namespace

void draw_quest_centre(sys_level& s) {
    // The panel starts below the hall's last row, so none of it shows under the tab bar there.
    const double top = 3180, title_y = top + 58;
    // The panel's boxes stand still while the rows' emblems turn and their stars swing: they
    // go first, apart from the rest, so that the still layer keeps them. A box drawn ahead of
    // the rows above it must lie clear of what those draw: every box down to the first row
    // whose drawing reaches past its own, and the two buttons at the foot once none does
    // (nothing else on the panel comes near them). The rows after that row come in their turn.
    int ahead = 0;
    while (ahead < 4 && !row_reaches(s, ahead)) ++ahead;
    const int boxes_ahead = std::min(ahead + 1, 4);
    const bool buttons_ahead = ahead == 4;
    // Whether the world quests can be taken, as it stands before the countdown is read anew.
    const bool ready = s.quest_show_time > s.quest_sec;
    {
        const eng::StillDraws still;
        // Backing panel.
        eng::draw_set_alpha(0.72);
        eng::draw_set_colour(tint(s, 80, 70));
        if (s.upbox_c == 16777215) eng::draw_set_colour(0x1c1820);
        eng::draw_roundrect_ext(20, top, 700, 3750, 24, 24, false);
        eng::draw_set_alpha(1);
        for (int k = 0; k < boxes_ahead; ++k) row_box(s, k);
        if (buttons_ahead) {
            long_box(s, kBtnRefresh, refresh_colour(s), 0.95);
            long_box(s, kBtnWorldQuests, world_colour(ready), 0.95);
        }
    }
    use_text_font();

    // Title, bobbing, with a scroll swinging either side.
    align(eng::HAlign::centre);
    const double bob = 7 * std::fabs(std::sin(s.atime * 2));
    text_at(360, title_y - bob, "任务中心", 1.0, eng::c_white);
    const double swing = 15 * std::sin(s.atime * 3);
    scroll_icon(236, title_y, 1, swing, kGold, 1);
    scroll_icon(484, title_y, 1, -swing, kGold, 1);

    // Special claims left today, on the title's row past its right scroll.
    align(eng::HAlign::right);
    text_at(672, title_y, "特殊奖励次数: " + eng::num_to_text(s.quest_db), grown(0.6), s.quest_db > 0 ? kGold : kGrey);

    draw_quest_frame(s);

    // Four quest rows.
    for (int k = 0; k < 4; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        const double y = kRowY + kRowStep * k;
        const double state = s.quest_state.num(kk), rank = s.quest_rank.num(kk);
        if (k >= boxes_ahead) row_box(s, k);
        emblem(s, kRowLeft + 40, y, rank);
        // Reward, right-aligned above the claim button's left edge, the star just left of it.
        eng::draw_set_font(fx_font());
        align(eng::HAlign::right);
        const std::string reward = "X" + eng::num_to_text(get_quest_cost(rank));
        eng::draw_set_colour(kGold);
        eng::draw_text_transformed(552, y - 20, reward, 0.26, 0.26, 0);
        const double w = eng::string_width(reward) * 0.26;
        star_icon(552 - w - 14, y - 20, 0.22, 20 * std::sin(s.atime), kGold);
        use_text_font();
        // The text, two lines: the mode and the goal.
        align(eng::HAlign::left);
        eng::draw_set_colour(state == 2 ? kGrey : eng::c_white);
        // Two lines 30 pixels apart fill the row; the font's own size sets the spacing value.
        constexpr double kTextScale = 1.35;
        eng::draw_text_ext_transformed(kRowLeft + 84, y, s.quest_text.get(kk).text(), 30 / kTextScale, -1, kTextScale,
                                       kTextScale, 0);
        // The claim button: a plate with the gift, bright once the quest is done.
        const double bx = s.btn_x.num(kk + 32), by = s.btn_y.num(kk + 32);
        const double sc = claim_scale(s, k);
        align(eng::HAlign::centre);
        const std::string claim = state == 1 ? s.text.get(kk + 32).text() : state == 2 ? "已领取" : "未完成";
        const double claim_s = grown(0.42, claim, 90 * sc - 6);
        if (state == 1) {
            const double pulse = 0.8 + 0.2 * std::fabs(std::sin(s.atime * 3));
            eng::draw_sprite_ext(sprite_of("spr_glow"), 0, bx, by, sc * 1.2, sc * 1.2, 0, s_get_color(5), 0.5 * pulse);
            eng::draw_sprite_ext(sprite_of("spr_th_disc"), 0, bx, by, sc, sc, 0, s_get_color(5), 1);
            eng::draw_sprite_ext(sprite_of("spr_th_icon"), 9, bx, by - 12, sc * 0.7, sc * 0.7, 8 * std::sin(s.atime * 6),
                                 eng::c_white, 1);
            text_at(bx, by + 22, claim, claim_s, eng::c_white);
        } else {
            eng::draw_sprite_ext(sprite_of("spr_th_disc"), 0, bx, by, sc, sc, 0, kDarkGrey, 0.9);
            eng::draw_sprite_ext(sprite_of("spr_th_icon"), state == 2 ? 0 : 9, bx, by - 12, sc * 0.6, sc * 0.6, 0, kGrey, 0.8);
            text_at(bx, by + 22, claim, claim_s, kGrey);
        }
    }

    // Chain reward: a faint box, its icon and caption; beside the rows, the four chain rewards.
    round_box(s, kBtnChain, kGrey, 0.35);
    star_shape(s.btn_x.num(kBtnChain), s.btn_y.num(kBtnChain) - 10, 18, 8, 5, kPi / 2, kGold, 0.9);
    star_shape(s.btn_x.num(kBtnChain) - 18, s.btn_y.num(kBtnChain) - 2, 10, 4, 5, kPi / 2, kGold, 0.7);
    star_shape(s.btn_x.num(kBtnChain) + 18, s.btn_y.num(kBtnChain) - 2, 10, 4, 5, kPi / 2, kGold, 0.7);
    align(eng::HAlign::centre);
    text_at(s.btn_x.num(kBtnChain), s.btn_y.num(kBtnChain) + 24, "连锁奖励",
            grown(0.5, "连锁奖励", std::fabs(s.btn_area.num(kBtnChain)) * 2 - 8), eng::c_white);
    const int lit = tint(s, 200, 255) == kGrey ? kGold : tint(s, 200, 255);
    for (int jj = 0; jj < 4; ++jj) {
        const double y = kRowY + kRowStep * jj;
        const bool on = s.quest_combo > jj;
        const double swing = on ? 20 * std::sin(s.atime * 4 + jj) : 0;
        star_icon(74, y - 16, 0.24, swing, on ? lit : kDarkGrey);
        const std::string value = eng::num_to_text(s.quick_cm_gold * std::pow(2.0, jj + 1));
        eng::draw_set_font(fx_font());
        const bool current = s.quest_combo - 1 == jj;
        eng::draw_set_colour(current ? lit : kGrey);
        eng::draw_text_transformed(74, y + 20, value, 0.2, 0.2, 0);
        if (current) {
            eng::draw_set_alpha(std::fabs(std::sin(s.atime * 4)));
            eng::draw_set_colour(eng::c_white);
            eng::draw_text_transformed(74, y + 20, value, 0.2, 0.2, 0);
            eng::draw_set_alpha(1);
        }
        use_text_font();
    }

    // Refresh: icon, the price with its star, and the caption.
    const double rx = s.btn_x.num(kBtnRefresh), ry = s.btn_y.num(kBtnRefresh);
    if (!buttons_ahead) long_box(s, kBtnRefresh, refresh_colour(s), 0.95);
    refresh_icon(rx - 110, ry, 16, s.atime, eng::c_white);
    align(eng::HAlign::centre);
    text_at(rx - 20, ry, "刷新任务", 0.75, eng::c_white);
    eng::draw_set_font(fx_font());
    eng::draw_set_colour(kGold);
    align(eng::HAlign::right);
    const std::string price = "X" + eng::num_to_text(s.quest_re * 100);
    eng::draw_text_transformed(rx + 140, ry, price, 0.22, 0.22, 0);
    star_icon(rx + 140 - eng::string_width(price) * 0.22 - 12, ry, 0.18, 0, kGold);
    use_text_font();

    // World quests: the countdown to the next window, or the take once it has turned.
    const double wx = s.btn_x.num(kBtnWorldQuests), wy = s.btn_y.num(kBtnWorldQuests);
    std::string world;
    if (ready) {
        world = "领取世界任务";
    } else {
        quest_quest_time_set();
        if (std::fabs(s.quest_show_min) > 10000) world = "时间获取失败\n点击重试";
        else
            world = eng::num_to_text(s.quest_show_min) + "分" + eng::num_to_text(std::floor(s.quest_show_sec)) + "秒" +
                    "后\n刷新世界任务";
    }
    if (!buttons_ahead) long_box(s, kBtnWorldQuests, world_colour(ready), 0.95);
    globe_icon(wx - 110, wy, 18, ready ? kGold : eng::c_white);
    align(eng::HAlign::centre);
    eng::draw_set_colour(eng::c_white);
    const double ws = readable_scale(1.2);
    eng::draw_text_ext_transformed(wx + 14, wy, world, kReadableLine / ws, -1, ws, ws, 0);
    align(eng::HAlign::left, eng::VAlign::top);
}

void draw_quest_hold_bar(const sys_level& s) {
    if (!(s.quick_re_quest_time > 2)) return;
    const DesignMap m = DesignMap::now();
    const double x = pointer_room_x(m), y = pointer_room_y(m) - 100;
    const double fill = std::min(1.0, s.quick_re_quest_time / 60);
    eng::draw_set_colour(kDarkGrey);
    eng::draw_rectangle(x - 100, y - 25, x + 100, y + 25, false);
    const int from = tint(s, 200, 255) == kGrey ? kGold : tint(s, 200, 255);
    const int to = eng::merge_colour(from, eng::c_white, fill);
    eng::draw_rectangle_colour(x - 96, y - 21, x - 96 + 192 * fill, y + 21, from, to, to, from, false);
    eng::draw_set_colour(eng::c_white);
    eng::draw_rectangle(x - 100, y - 25, x + 100, y + 25, true);
}

}  // namespace game
