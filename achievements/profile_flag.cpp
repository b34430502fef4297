/*
 * Keeps a player's emblem as one nine-digit number and paints it as up to three stacked sprites.
 * Each edit first passes the number through nine_digits, so the text being patched has all three
 * fields in place. Drawing takes the split fields from get_headicon and skips a layer whose sprite
 * or frame index doesn't exist.
 */
#include "achievements/profile_flag.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "achievements/badge_names.h"
#include "art/art.h"
#include "engine/gfx/draw.h"

namespace game {

namespace {

std::string nine_digits(double flag) {
    double f = std::floor(flag);
    // Flag 7 becomes 107999999: the id lands in the frame digits, which stop at 149.
    if (f >= 0 && f < 100) f = 100999999 + std::min(f, 49.0) * 1000000;   // a legacy base frame
    // The negated range also sends NaN, which fails both comparisons, to the default.
    if (!(f >= 100000000 && f <= 999999999)) f = kDefaultFlag;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%09.0f", f);
    return buf;
}

}  // namespace

double set_pinfo(double part, double flag, double value) {
    if (!(part == 0 || part == 1 || part == 2)) return flag;
    if (!(value >= 0 && value <= 999) || value != std::floor(value)) return flag;
    char field[8];
    std::snprintf(field, sizeof field, "%03.0f", value);
    std::string digits = nine_digits(flag);
    // Part 1 starts at digit 3: icon 12 put into 107999999 gives 107012999.
    digits.replace(static_cast<std::size_t>(part) * 3, 3, field);
    return std::stod(digits);
}

void draw_profile_flag(double x, double y, double xs, double ys, double flag_id, double alpha, const FlagLook& look) {
    if (!(alpha > 0)) return;
    const std::array<double, 3> parts = get_headicon(std::floor(flag_id));
    const double frame = parts[0], icon = parts[1], top = parts[2];
    const auto put = [&](const char* set, double index, double dy, double k, double a) {
        const int spr = sprite_of(set);
        if (!(a > 0) || !(k > 0) || spr < 0 || !eng::sprite_exists(spr)) return;
        if (!(index >= 0 && index < eng::sprite_get_number(spr))) return;
        eng::draw_sprite_ext(spr, index, x, y - dy * ys, xs * k, ys * k, 0, eng::c_white, alpha * std::min(1.0, a));
    };
    if (frame < 100) put("spr_flag", frame, 0, look.frame_k, look.frame_a);
    else put("spr_border", frame - 101, 0, look.frame_k, look.frame_a);
    if (icon > 0) put("spr_icon", icon - 1, 0, look.icon_k, look.icon_a);
    if (top > 0) put("spr_top", top - 1, look.top_raise, 0.8, look.top_a);
}

}  // namespace game
