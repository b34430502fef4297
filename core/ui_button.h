#pragma once
// The button table every screen uses for taps: button centres in design pixels, a hit size
// each (above 0 a circle's radius, else a rectangle factor), a scale for the tap feedback,
// the button the current press landed on (btnid) and the released one (i) for the screen's
// button handler, user event 1.
//
// A screen declares the table among its own fields:
//     (eng::GArray, btn_x, {}), (eng::GArray, btn_y, {}), (eng::GArray, btn_area, {}),
//     (eng::GArray, btn_s, {}), (double, btn_num, 0), (double, btnid, -1), (double, i, 0)
// and the templates below work on it.
#include <cmath>

#include "engine/util/value.h"

namespace game {

// 1 when x1 <= px <= x2 and y1 <= py <= y2: edges inside.
double SC_pointInBox(double px, double py, double x1, double y1, double x2, double y2);
// 1 when x1 < px < x2 and y1 < py < y2: edges outside. Button hit tests use this one.
double point_in_rec(double px, double py, double x1, double y1, double x2, double y2);

// Design space to room pixels through the view as it is now (the conversion of set_s_xy in
// design_space.h, kept by value for a whole hit test), and the primary pointer in room
// pixels. sxs / sys: room pixels per design pixel.
struct DesignMap {
    double vx = 0, vy = 0, sxs = 1, sys = 1, fix_y = 0;
    static DesignMap now();
    double room_x(double x) const { return vx + x * sxs; }
    double room_y(double y) const { return vy + y * sys + fix_y; }
};
double pointer_room_x(const DesignMap& m);
double pointer_room_y(const DesignMap& m);
// The primary pointer (a touch or the left mouse button) this step.
bool pointer_pressed();
bool pointer_released();

// Puts button i at (x, y) with hit size r. The screen sets btn_num and the scales itself.
template <class T>
void s_ui_btn_set(T& self, double i, double x, double y, double r) {
    if (!(i >= 0) || i != std::floor(i)) return;
    auto k = static_cast<std::size_t>(i);
    self.btn_x.set(k, x);
    self.btn_y.set(k, y);
    self.btn_area.set(k, r);
}

// The standard hit test: a circle of radius btn_area x sxs, or for btn_area <= 0 a
// rectangle of 300a x 60a room pixels with a = |btn_area| x sxs (half sizes hw, hh per unit).
template <class T>
bool ui_btn_hit(const T& self, int i, double mx, double my, const DesignMap& m, double hw = 150, double hh = 30) {
    auto k = static_cast<std::size_t>(i);
    double sx = m.room_x(self.btn_x.num(k)), sy = m.room_y(self.btn_y.num(k));
    double area = self.btn_area.num(k);
    if (area > 0) return std::hypot(mx - sx, my - sy) < area * m.sxs;
    double a = std::fabs(area) * m.sxs;
    return point_in_rec(mx, my, sx - hw * a, sy - hh * a, sx + hw * a, sy + hh * a) == 1;
}

// The standard tap: a press marks every button under the pointer with the pressed scale and
// keeps the last one as btnid; a release still on btnid runs the handler (user event 1 with
// i = btnid). Every release puts the scales back to rest.
template <class T>
void ui_btn_taps(T& self, double rest, double pressed) {
    const DesignMap m = DesignMap::now();
    const int n = static_cast<int>(self.btn_num);
    if (pointer_pressed()) {
        self.btnid = -1;
        double mx = pointer_room_x(m), my = pointer_room_y(m);
        for (int k = 0; k < n; ++k) {
            if (!ui_btn_hit(self, k, mx, my, m)) continue;
            self.btnid = k;
            self.btn_s.set(static_cast<std::size_t>(k), pressed);
        }
    }
    if (pointer_released()) {
        int b = static_cast<int>(self.btnid);
        if (b >= 0 && b < n && ui_btn_hit(self, b, pointer_room_x(m), pointer_room_y(m), m)) {
            self.i = b;
            self.user_event(1);
        }
        for (int k = 0; k < n; ++k) self.btn_s.set(static_cast<std::size_t>(k), rest);
    }
}

}  // namespace game
