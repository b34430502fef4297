#include "equipment/blessings.h"

#include <algorithm>

#include "core/str_catalogue.h"
#include "core/markup.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"
#include "equipment/sys_event.h"
#include "run/system.h"

namespace game {

void ev_set(sys_event& w, double slot, double kind) {
    if (!(slot >= 0) || kind < 0 || kind > 15) return;
    const auto k = static_cast<std::size_t>(slot);
    const int e = static_cast<int>(kind);
    static constexpr int word[16] = {31, 32, 33, 34, 35, 36, 37, 38, 39, 46, 41, 45, 47, 48, 49, 50};
    // Palette numbers for kinds 0-11 (0 white, -1 none); 12-15 have their own colours.
    static constexpr int palette[12] = {0, 4, 5, 1, 3, 8, 6, 7, 9, 2, -1, 11};
    w.type.set(k, kind);
    w.sp.set(k, kind);
    w.text.set(k, eng::Value(s_get_str(7, word[e])));
    double tint = -1;
    if (e < 12) tint = palette[e] < 0 ? -1 : s_get_color(palette[e]);
    else if (e == 12) tint = eng::make_colour_rgb(192, 192, 192);
    else if (e == 13) tint = eng::make_colour_rgb(0, 0, 128);
    else if (e == 14) tint = eng::make_colour_rgb(106, 206, 255);
    else tint = eng::make_colour_rgb(233, 106, 149);
    w.cc.set(k, tint);
}

void bc_event_open(sys_event& w, double kind) {
    system* s = eng::first<system>();
    if (!s) return;
    s->BCok = 0;
    if (kind == 5) {
        s->Blv += 1;
        w.ev_type = 1;
    } else {
        s->Clv += 2;
        w.ev_type = 2;
    }
    w.ev_lv = std::min(s->Blv + s->Clv + w.BCLV, 20.0);
}

}  // namespace game
