#include "player/spbtn.h"

#include "core/global.h"
#include "core/sys_all.h"
#include "core/ui_button.h"
#include "effects/screen_fx.h"
#include "engine/world/world.h"
#include "equipment/floor_shop.h"
#include "equipment/network_shop.h"
#include "equipment/sys_event.h"
#include "growth/ui_evo.h"
#include "objects/player.h"
#include "player/energy.h"
#include "player/feedback.h"

namespace game {

bool hud_keys_routed() {
    const double g = global.g_guide;
    if (eng::exists<sys_choose>() && g != 11 && g != 14) return true;
    if (eng::exists<ui_cc>()) return true;
    return g < 0 && (eng::exists<sys_event>() || eng::exists<ui_evo>());
}

double check_spbtn_press(double x, double y, double which) {
    if (which != 0 && which != 1) return 0;
    const sys_ALL* app = eng::first<sys_ALL>();
    const double size = app ? (which == 1 ? app->btn_size2 : app->btn_size1) : 1;
    const double skill_left = app ? app->control_mode2 == 0 : false;
    const bool left = which == 1 ? skill_left : !skill_left;
    // Half sizes in design units; the key sits in its bottom corner.
    const double hw = 85 * size, hh = 45 * size;
    const double cx = left ? hw : 720 - hw, cy = 1280 - hh;
    // The same mapping as the screens' pointer, so a press and the key meet in design space
    // as they do in the duel.
    const DesignMap m = DesignMap::now();
    const double mx = m.vx + cx * m.sxs, my = m.vy + cy * m.sys;
    // A thumb reaches past the lower edge.
    const bool hit = x >= mx - hw * m.sxs && x <= mx + hw * m.sxs && y >= my - hh * m.sxs &&
                     y <= my + hh * m.sxs + 50;
    if (!hit) return 0;
    player* p = eng::first<player>();
    if (!p) return 1;
    if (which == 0) {
        changeqq(*p);
    } else if (playerskill(*p) == 1) {
        playerskill_do(*p);
        press_feedback(x, y);
    } else {
        ef_cancel(x, y);
    }
    return 1;
}

}  // namespace game
