/*
 * Carries a panel from fade-in to destruction and answers which overlays exist. Once the panel is
 * fully shown, a press picks a button from the table, and a release on that button hands its index
 * to user_event through i. Closing starts by setting pp to 9, after which the step does nothing
 * but fade and destroy.
 */
#include "core/ui_basic.h"

#include <cmath>

#include "core/design_space.h"
#include "core/global.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/util/real.h"
#include "effects/theme.h"

namespace game {

void ui_basic::create() {
    view_v_set(*this);
    pp = 0;
    image_alpha = 0;
    btnid = -1;
    myid = -1;
    my_back_id = -1;
    call_id = -1;
    call_c_id = 1;
    s_ui_btn_set(*this, 0, x, y + 430, 80);
    btn_num = 1;
    btn_s.set(0, 1);
    if (sys_ALL* app = eng::first<sys_ALL>()) t_font = app->t_font;
    main_cc_ini(*this);
    snd_play(3, SndGroup::ui);
}

// pp plays no part here: in the step that sets it to 9 the alpha is still 1, so this can stay true
// until the next step fades.
bool ui_basic::takes_input() const {
    if (!eng::rge(image_alpha, 1)) return false;
    for (auto blocked : obj_dis)
        if (blocked()) return false;
    return true;
}

bool ui_basic::button_hit(int k, double mx, double my, const DesignMap& m) const {
    auto u = static_cast<std::size_t>(k);
    // The scroll offset is added before the conversion to room pixels, so btn_ally counts in
    // design pixels.
    double f = btn_drag.num(u) == 1 ? btn_ally : 0;
    double sx = m.room_x(btn_x.num(u)), sy = m.room_y(btn_y.num(u) + f);
    if (btn_area.num(u) > 0) return std::hypot(mx - sx, my - sy) < btn_area.num(u) * m.sxs;
    double hw = 150 * btn_area_x.num(u), hh = 30 * btn_area_y.num(u);
    return point_in_rec(mx, my, sx - hw, sy - hh, sx + hw, sy + hh) == 1;
}

void ui_basic::step() {
    view_v_set(*this);
    if (pp == 9) {
        image_alpha -= 0.1;
        if (!eng::rgt(image_alpha, 0)) eng::instance_destroy(*this);
        return;
    }
    if (pp == 0) image_alpha = std::min(1.0, image_alpha + 0.05);
    if (!takes_input()) return;

    if (eng::key_pressed(eng::keys::back) && back_key_flag == 0) {
        pp = 9;
        return;
    }
    const DesignMap m = DesignMap::now();
    const int n = static_cast<int>(btn_num);
    if (pointer_pressed()) {
        // Cleared first so that a press on empty space cannot fire the previous button on release.
        // Where buttons overlap, the lowest index wins.
        btnid = -1;
        double mx = pointer_room_x(m), my = pointer_room_y(m);
        for (int k = 0; k < n; ++k) {
            if (!button_hit(k, mx, my, m)) continue;
            btnid = k;
            btn_s.set(static_cast<std::size_t>(k), 1.1);
            break;
        }
    }
    if (pointer_released()) {
        int b = static_cast<int>(btnid);
        // The release must land on the button that was pressed, so sliding off cancels the tap.
        if (b >= 0 && b < n && button_hit(b, pointer_room_x(m), pointer_room_y(m), m)) {
            i = b;
            user_event(1);
        }
        for (int k = 0; k < n; ++k) btn_s.set(static_cast<std::size_t>(k), 1);
    }
}

void ui_basic::user_event(int n) {
    if (n != 1) return;
    if (i == 0) {
        pp = 9;
        SC_Sound_n(kSndClick, 1.1);
    }
}

double ui_isopen() { return global.G_UI_ISOPEN; }

double ui_isopen_off(const eng::Instance& closing) {
    if (exists_named(kRunOverlays, &closing)) return 1;
    global.G_UI_ISOPEN = 0;
    return 0;
}

double level_ui_is_open() { return exists_named(kHubOverlays) ? 1 : 0; }

// Matching any name in the type chain lets descendants count. After a hit the walk continues, but
// the remaining instances return at once.
bool exists_named(std::span<const std::string_view> names, const eng::Instance* except) {
    bool found = false;
    eng::with<eng::Instance>([&](eng::Instance& inst) {
        if (found || &inst == except) return;
        for (const eng::TypeInfo* t : inst.object_type().chain)
            for (std::string_view n : names)
                if (t->name == n) found = true;
    });
    return found;
}

}  // namespace game
