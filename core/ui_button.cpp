/*
 * Puts the pointer and the buttons into one space, room pixels, so that hit tests can compare
 * them. DesignMap::now copies the view's origin and scales once, and both pointer functions
 * convert touch 0 through the copy they are given.
 */
#include "core/ui_button.h"

#include "core/design_space.h"
#include "core/global.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"

namespace game {

double SC_pointInBox(double px, double py, double x1, double y1, double x2, double y2) {
    return x1 <= px && px <= x2 && y1 <= py && py <= y2 ? 1 : 0;
}

double point_in_rec(double px, double py, double x1, double y1, double x2, double y2) {
    return x1 < px && px < x2 && y1 < py && py < y2 ? 1 : 0;
}

DesignMap DesignMap::now() {
    DesignXY d;
    view_v_set(d);
    const eng::ViewRect v = eng::view_get();
    DesignMap m;
    m.vx = v.x;
    m.vy = v.y;
    m.sxs = d.sxs;
    m.sys = d.sys;
    m.fix_y = global.dpi_fix_y;
    return m;
}

// The pointer comes in design coordinates of the window; the view shows the room there.
double pointer_room_x(const DesignMap& m) { return m.vx + eng::touch_design_x(0) * m.sxs; }
// With vy = 100, sys = 2 and a touch at design y 50 this gives 200.
double pointer_room_y(const DesignMap& m) { return m.vy + eng::touch_design_y(0) * m.sys; }

bool pointer_pressed() { return eng::touch_pressed(0); }
bool pointer_released() { return eng::touch_released(0); }

}  // namespace game
