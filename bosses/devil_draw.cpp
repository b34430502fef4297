// What a devil shows under its head: gluttony's meals, the countdown and rune of devil 4 and the
// count of devil 5, each in the large number font.
#include <string>

#include "art/art.h"
#include "core/fonts.h"
#include "enemies/lord_draw.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/real.h"
#include "objects/enemy.h"

namespace game {

namespace {

using eng::rgb;

// Font and alignment are shared drawing state and stay set after the call, which is why the devil
// 5 branch sets its own left alignment.
void text_at(double x, double y, const std::string& s, double scale) {
    eng::draw_set_font(fx_font());
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    eng::draw_text_transformed(x, y, s, scale, scale, 0);
}

}  // namespace

// Chooses the display by is_sin and returns 100 for 2, 4 and 5, the values that draw something,
// and 0 for the rest. Icon opacity is multiplied by image_alpha, so icons fade with the devil.
double devil_draw_counter(const enemy& e) {
    const double a = e.image_alpha;
    const int n = eng::to_int(e.is_sin);
    if (n == 2) {
        eng::draw_sprite_ext(sprite_of("spr_projectile"), 0, e.x, e.y + 50, 1, 1, 0, rgb(255, 27, 125), 0.4 * a);
        text_at(e.x, e.y + 50, eng::num_to_text(e.boss_skill_v.num(1)), 0.4);
    } else if (n == 4) {
        eng::draw_sprite_ext(sprite_of("spr_box_icon3"), 6, e.x, e.y + 40, 0.3, 0.3, 0, 0xFFFFFF, 0.9 * a);
        // The stored time is divided by 60 for display: 180 reads as 3.
        text_at(e.x, e.y + 80, eng::num_to_text(e.boss_skill_time.num(1) / 60), 0.3);
        // Slot 3 is both the switch and the frame number: 0 draws no rune, 2 draws frame 2.
        if (e.boss_skill_v.num(3) > 0)
            eng::draw_sprite_ext(sprite_of("spr_rune"), e.boss_skill_v.num(3), e.x, e.y + e.digy - 110, 0.8, 0.8, 0,
                                 0xFFFFFF, 0.9 * a);
    } else if (n == 5) {
        // The number beside this icon is slot 0, the same amount patterns 751 and 752 add to their
        // bullets' attack.
        eng::draw_sprite_ext(sprite_of("spr_ui_btn"), 7, e.x - 15, e.y + 35, 0.5, 0.5, 0, 0xFFFFFF, 0.9 * a);
        eng::draw_set_halign(eng::HAlign::left);
        eng::draw_set_font(fx_font());
        eng::draw_text_transformed(e.x, e.y + 40, eng::num_to_text(e.boss_skill_v.num(0)), 0.3, 0.3, 0);
    }
    return n == 2 || n == 4 || n == 5 ? 100 : 0;
}

}  // namespace game
