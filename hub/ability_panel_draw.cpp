// The talent panel over the hero page: the hero's name and description, four rising columns
// of talents with their upgrade buttons, the full-talent treasure with its wear switch, the
// talent switch and the constellation buttons. It only draws; the theatre takes the presses.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "core/easing.h"
#include "core/heroes.h"
#include "core/hub_font.h"
#include "core/markup.h"
#include "core/readable.h"
#include "core/fonts.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "hub/theatre_draw.h"
#include "hub/theatre_heroes.h"
#include "objects/sys_level.h"

namespace game {

namespace {

constexpr int kGrey = 0x808080;
constexpr int kDark = 0x404040;      // (64, 64, 64)
constexpr double kText = 1.6;        // the panel's text scales are relative to this caption size
constexpr double kColumnW = 80;
constexpr double kColumnMax = 350, kCapMax = 345;
constexpr double kTop = 1350;        // the backing's top; its notch frames the panel toggle
constexpr double kName = 1412;       // the hero's name plate

void spr(const char* name, double frame, double x, double y, double xs, double ys, double rot, int colour, double alpha) {
    eng::draw_sprite_ext(sprite_of(name), frame, x, y, xs, ys, rot, colour, alpha);
}

void text(double x, double y, const std::string& t, double scale, int colour, double alpha) {
    eng::draw_set_alpha(alpha);
    eng::draw_set_colour(colour);
    eng::draw_text_transformed(x, y, t, scale * kText, scale * kText, 0);
    eng::draw_set_alpha(1);
}

void centred() {
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
}

double bx(const sys_level& s, int k) { return s.btn_x.num(static_cast<std::size_t>(k)); }
double by(const sys_level& s, int k) { return s.btn_y.num(static_cast<std::size_t>(k)); }

// A column from the foot up to a wavy top edge of 11 points; the colours run foot to top.
void column(double x, double foot, double h, double wave, double speed, double j, double atime, int foot_c, int top_c,
            double alpha) {
    if (h <= 0) return;
    eng::draw_primitive_begin(eng::PrimKind::triangle_strip);
    for (int i = 0; i <= 10; ++i) {
        const double px = x - kColumnW / 2 + kColumnW * i / 10;
        const double top = std::min(foot, foot - h - wave * std::sin(speed * atime + i + j));
        eng::draw_vertex_colour(px, foot, foot_c, alpha);
        eng::draw_vertex_colour(px, top, top_c, alpha);
    }
    eng::draw_primitive_end();
}

int element_colour(int j) {
    static const int palette[4] = {6, 5, 1, 2};   // earth, fire, wind, water
    return s_get_color(palette[j & 3]);
}

void grey_box(const sys_level& s, int k, double icon, const std::string& label, double oy, double alpha, double size = 1,
              double dy = 0) {
    const double x = bx(s, k), y = by(s, k) + oy + dy, sc = size * s.btn_s.num(static_cast<std::size_t>(k)) / 0.7;
    spr("spr_hero_box", 0, x, y, sc, sc, 0, 0x707070, alpha * 0.9);
    spr("spr_hero_icon", icon, x, y - 12 * sc, 0.8 * sc, 0.8 * sc, 0, eng::c_white, alpha);
    // The caption keeps the readable size on the small boxes too.
    const double press = s.btn_s.num(static_cast<std::size_t>(k)) / 0.7;
    text(x, y + 28 * sc + (size < 1 ? 8 : 0), label, readable_scale(0.4 * kText) / kText * press, eng::c_white, alpha);
}

void treasure(const sys_level& s, double oy, double a) {
    const double x = bx(s, kBtnHeroItem), y = by(s, kBtnHeroItem) + oy;
    const double bob = 5 * std::sin(2 * s.atime);
    const double sc = 1.3 * s.btn_s.num(kBtnHeroItem) / 0.7;
    if (s.canbe_use == 1) {
        spr("spr_hero_burst", 0, x, y + bob, 0.7, 0.7, 40 * s.atime, get_hero_color(s.hero_id), a * 0.8);
        const double bx_ = 1 + 0.05 * std::sin(3 * s.atime), by_ = 1 + 0.05 * std::cos(3 * s.atime);
        spr("spr_item", s.spr_hero_item, x, y + bob, sc * bx_, sc * by_, 0, eng::c_white, a);
    } else {
        spr("spr_item", s.spr_hero_item, x, y + bob, sc, sc, 0, kGrey, a * 0.8);
    }
    const std::string label = std::string(s.canbe_use == 1 ? "|已佩戴|" : "|已卸下|") + "\n-满天赋宝物-\n(点击查看详情)";
    text(x, y + 76, label, 0.46, s.canbe_use == 1 ? s_get_color(5) : eng::c_white, a);
}

void wear_switch(const sys_level& s, double oy, double a) {
    if (s.canbe_use < 0) return;
    const double x = bx(s, kBtnWear), y = by(s, kBtnWear) + oy + 30;
    eng::draw_set_alpha(a * 0.8);
    eng::draw_set_colour(0x181018);
    eng::draw_roundrect_ext(x - 90, y - 24, x + 90, y + 24, 22, 22, false);
    eng::draw_set_alpha(1);
    const bool worn = s.canbe_use == 1;
    struct Half {
        double dx;
        const char* label;
        bool on;
    } halves[2] = {{-40, "卸下", !worn}, {40, "佩戴", worn}};
    for (const Half& h : halves) {
        const double sc = h.on ? 0.6 : 0.4;
        spr("spr_hero_switch", h.on ? 1 : 0, x + h.dx, y, sc * 1.4, sc * 1.4, 0, eng::c_white, a);
        text(x + h.dx, y, h.label, sc * 0.9, h.on ? 0x202020 : eng::c_white, a);
    }
}

void talent_column(sys_level& s, int j, double oy, double a) {
    const auto jj = static_cast<std::size_t>(j);
    const bool temple = s.ability_type == 1;
    const double id = (temple ? 60 : 0) + 4 * s.hero_id + j;
    const std::string name = get_hero_ability_name(id);
    const int c = get_hero_ability_color(name);
    const double level = s.ability.num(jj);
    const int m = eng::merge_colour(temple ? element_colour(j) : c, kGrey, 0.4);
    s.ccx = c;
    s.ccx2 = m;
    const double x = bx(s, kBtnTalent0 + j), foot = by(s, kBtnTalent0 + j) - 70 + oy;
    s.height.set(jj, SC_VS_TO(s.height.num(jj), level / kTalentMaxLevel * kColumnMax));
    const double h = std::clamp(s.height.num(jj), 0.0, kColumnMax);
    // Back: the cap the temples allow, or the column itself shading into its muted top.
    if (temple) {
        s.height.set(jj + 4, SC_VS_TO(s.height.num(jj + 4), s.a_max.num(jj) / kTalentMaxLevel * kCapMax));
        // Half lit, so the room the temples allow reads apart from the levels bought.
        column(x, foot, std::clamp(s.height.num(jj + 4), 0.0, kCapMax), 5, 8, j, s.atime, m, m, a * 0.5);
    } else {
        column(x, foot, h, 5, 8, j, s.atime, c, m, a);
    }
    column(x, foot, std::clamp(s.height.num(jj) - 5, 0.0, kColumnMax), 6, 5, j, s.atime, c, c, a);
    // The frame shows the whole height a talent can reach.
    eng::draw_set_alpha(a * 0.3);
    eng::draw_set_colour(c);
    eng::draw_rectangle(x - kColumnW / 2 - 3, foot - kColumnMax - 3, x + kColumnW / 2 + 3, foot, true);
    eng::draw_set_colour(eng::c_white);
    eng::draw_rectangle(x - kColumnW / 2 - 1, foot - kColumnMax - 1, x + kColumnW / 2 + 1, foot, true);
    eng::draw_set_alpha(1);
    const double bob = 5 * std::sin(s.atime + j);
    // The names keep their small size where the font allows it, else the smallest that reads.
    text(x, foot - 370 + bob, name, readable_scale(0.55) / kText, c, a);
    const std::string value = eng::num_to_text(s_getAbilityValue(id, level));
    text(x + 1, foot - 405 + bob + 1, value, 0.75, eng::c_white, a);
    text(x, foot - 405 + bob, value, 0.75, c, a);
    // The upgrade button under the column.
    const int k = kBtnTalent0 + j;
    const double ux = x, uy = by(s, k) + oy + std::fabs(std::sin(2 * s.atime + j)) * 5;
    const double sc = s.btn_s.num(static_cast<std::size_t>(k)) / 0.7;
    const bool usable = temple ? s.a_can.num(jj) == 1 : level < kTalentMaxLevel;
    if (!usable) {
        spr("spr_hero_box", 0, ux, uy, sc, sc, 0, kDark, a);
        spr("spr_hero_icon", 4, ux, uy, 0.8 * sc, 0.8 * sc, 0, 0x909090, a);
        return;
    }
    spr("spr_hero_box", 0, ux, uy, sc, sc, 0, c, a);
    spr("spr_hero_icon", 4, ux, uy - 20, 0.6 * sc, 0.6 * sc, 0, eng::c_white, a);
    spr("s_star", 0, ux - 38, uy + 14, 0.25, 0.25, 90 * s.atime, eng::c_white, a);
    const std::string price = "X" + eng::num_to_text(s.cost.num(jj));
    const double ps = ability_price_scale(price);
    eng::draw_set_font(fx_font());
    const double py = uy + 10 + 23 * (1 - ps);
    eng::draw_set_alpha(a * 0.6);
    eng::draw_set_colour(0x202020);
    eng::draw_text_transformed(ux + 6, py + 3, price, ps, ps, 0);
    eng::draw_set_alpha(a);
    eng::draw_set_colour(eng::c_white);
    eng::draw_text_transformed(ux + 6, py, price, ps, ps, 0);
    eng::draw_set_alpha(1);
    use_text_font();
}

}  // namespace

double ability_price_scale(const std::string& price) {
    eng::draw_set_font(fx_font());
    const double ps = 68 / std::max(1.0, eng::string_width(price));
    use_text_font();
    return ps;
}

void draw_abilitybar(sys_level& s) {
    // 1.
    if (s.show_ability == 0 && s.ab_ally <= -800) return;
    // 2.
    const double a = (1 - std::fabs(s.ab_ally) / 800) * s.image_alpha;
    const double oy = s.ab_ally;
    use_text_font();
    centred();
    // 3.
    spr("spr_hero_panel", 0, 360, kTop + oy, 1, 1, 0, eng::c_white, a);
    spr("spr_hero_panel", 0, 360, kTop + oy, -1, 1, 0, eng::c_white, a);
    const double glow = a * 0.2 * std::fabs(std::sin(5 * s.atime));
    eng::draw_set_alpha(glow);
    eng::draw_set_colour(eng::c_white);
    eng::draw_ellipse(110, kName - 32 + oy, 610, kName + 32 + oy, false);
    eng::draw_ellipse(190, kName - 20 + oy, 530, kName + 20 + oy, false);
    eng::draw_set_alpha(1);
    // 4.
    if (s.atime5 < 1) s.atime5 = std::min(1.0, s.atime5 + std::fabs(std::sin(3 * s.atime)) / 40);
    const int orn = sprite_of("spr_hero_ornament");
    eng::draw_sprite_part_ext(orn, 0, 0, 0, s.atime5 * 306, 200, 8, kName - 50 + oy, 0.5, 0.5, eng::c_white, a);
    eng::draw_sprite_part_ext(orn, 0, 0, 0, s.atime5 * 306, 200, 712, kName - 50 + oy, -0.5, 0.5, eng::c_white, a);
    // 5.
    // A dark copy under the name keeps it legible over the pulsing ellipses.
    text(362, kName + 3 + oy, get_hero_name(s.hero_id), 1.3 * 0.75, 0x201018, a * 0.8);
    text(360, kName + oy, get_hero_name(s.hero_id), 1.3 * 0.75, get_hero_color(s.hero_id), a);
    eng::draw_set_valign(eng::VAlign::top);
    text(360, kName + 36 + oy, s.hero_detail_str, kHeroDetailScale / kText, eng::c_white, a);
    centred();
    // 6-8.
    treasure(s, oy, a);
    wear_switch(s, oy, a);
    grey_box(s, kBtnTalentKind, s.ability_type == 1 ? 1 : 0, "天赋切换", oy, a);
    // 9-10: these two stand at the hero and only fade.
    // They stand on the hero and the pet, so they keep small and low in their circles.
    grey_box(s, kBtnHeroCard, 2, "星座技能", 0, a * 0.9, 0.7, 36);
    if (s.show_pet > 0) grey_box(s, kBtnElfScreen, 3, "星座精灵", 0, a * 0.9, 0.7, 36);
    // 11.
    for (int j = 0; j < 4; ++j) talent_column(s, j, oy, a);
    // 12.
    spr("spr_hero_arrow", 0, bx(s, kBtnTalentPanel), by(s, kBtnTalentPanel) - 70 - 15 * std::fabs(std::sin(5 * s.atime)) + oy, 0.6,
        0.6, -90, eng::c_white, a);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(eng::c_white);
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
}

}  // namespace game
