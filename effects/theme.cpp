/*
 * Turns the player's hue setting into theme colours and hands them to the objects that keep a
 * copy. Holders store their colours rather than asking for them, so a changed setting shows in
 * running ones only after reset_main_cc pushes it out. An object that wants the theme at creation
 * gets it through main_cc_ini.
 */
#include "effects/theme.h"

#include "art/art.h"
#include "core/sys_all.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "effects/overlays.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"
#include "objects/sys_level.h"
#include "objects/system.h"

namespace game {

double get_main_ccr(double hue) {
    // Hue 0 is reserved for no theme; a hue of 0.5 becomes 127.5 on the 0-255 scale.
    if (hue == 0) return -1;
    return eng::make_colour_hsv(hue * 255, 130, 240);
}

double theme_shade(double theme, int toward, double p) {
    return eng::merge_colour(fx::tint(theme), toward, p);
}

void main_cc_ini(eng::Instance& self) {
    const double hue = app_setting(&sys_ALL::main_cc, 0);
    self.set_field("main_cc", hue);
    self.set_field("main_ccr", get_main_ccr(hue));
}

void reset_main_cc() {
    sys_ALL* app = eng::first<sys_ALL>();
    // Without an app controller the others are reset to the untinted state.
    const double hue = app ? app->main_cc : 0;
    eng::with<sys_level>([&](sys_level& lv) { lv.upbox_c = hue * 255; });
    eng::with<system>([&](system& s) {
        s.main_cc = hue;
        s.main_ccr = get_main_ccr(hue);
        // Built from main_ccr, so it has to follow the line above.
        s.main_ccr2 = theme_shade(s.main_ccr, 0x000001, 0.3);
    });
    eng::with<obj_back_mask>([](obj_back_mask& m) { m.recolour(); });
    if (app) app->main_ccr = theme_shade(get_main_ccr(hue), eng::c_white, 0.5);
}

void ui_backbg::create() {
    depth = 10000;
    atime = 0;
}

void ui_backbg::draw() {
    // Counted while drawing, so the pattern holds still when it is not drawn.
    atime += 1;
    eng::draw_sprite_tiled_ext(sprite_of_number(4), 5, atime, atime, 1, 1,
                               eng::make_colour_rgb(64, 64, 64), 0.2 * image_alpha);
}

}  // namespace game
