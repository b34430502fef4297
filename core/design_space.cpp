/*
 * Fits the app to a design size and turns design points into room points. set_dpi stores the size
 * in global and resizes view, window and screen-space layer; view_v_set then derives scales and
 * origin from that view, and the set_s_xy family applies them. The instance overloads copy fields
 * into a DesignXY, run the same arithmetic and write the point back.
 */
#include "core/design_space.h"

#include <algorithm>
#include <cmath>

#include "core/app_services.h"
#include "core/global.h"
#include "engine/app/app.h"
#include "engine/gfx/draw.h"
#include "engine/world/instance.h"

namespace game {

namespace {

PortSize g_port;

// An instance that never ran view_v_set thus converts with scale 1 and origin 0.
double field(const eng::Instance& self, const char* name, double fallback) {
    return self.has_field(name) ? self.get_field(name).num() : fallback;
}

DesignXY read(const eng::Instance& self) {
    DesignXY d;
    d.sxs = field(self, "sxs", 1);
    d.sys = field(self, "sys", 1);
    d.sxx = field(self, "sxx", 0);
    d.syy = field(self, "syy", 0);
    return d;
}

void write_point(eng::Instance& self, const DesignXY& d) {
    self.set_field("s_x", d.s_x);
    self.set_field("s_y", d.s_y);
}

}  // namespace

// A view 360 wide under a GWV of 720 gives sxs 0.5, so design x 100 lands 50 right of the view's
// edge. GWV and GHV must be nonzero here.
void view_v_set(DesignXY& d) {
    const eng::ViewRect v = eng::view_get();
    d.sxs = v.w / global.GWV;
    d.sys = v.h / global.GHV;
    d.sxx = v.x;
    d.syy = v.y + global.dpi_fix_y;
}

void set_s_xy(DesignXY& d, double x, double y) {
    const eng::ViewRect v = eng::view_get();
    d.s_x = v.x + x * d.sxs;
    // The offset is added here because v.y, unlike the stored syy, does not contain it.
    d.s_y = v.y + y * d.sys + global.dpi_fix_y;
}

void set_s_xy_local(DesignXY& d, double x, double y) {
    d.s_x = d.sxx + x * d.sxs;
    d.s_y = d.syy + y * d.sys;
}

void set_s_xy_local1(DesignXY& d, double x, double y) {
    d.s_x = d.sxx + x * d.sxs;
    d.s_y = y * d.sys;
}

void view_v_set(eng::Instance& self) {
    DesignXY d;
    view_v_set(d);
    self.set_field("sxs", d.sxs);
    self.set_field("sys", d.sys);
    self.set_field("sxx", d.sxx);
    self.set_field("syy", d.syy);
}

void set_s_xy(eng::Instance& self, double x, double y) {
    DesignXY d = read(self);
    set_s_xy(d, x, y);
    write_point(self, d);
}

void set_s_xy_local(eng::Instance& self, double x, double y) {
    DesignXY d = read(self);
    set_s_xy_local(d, x, y);
    write_point(self, d);
}

void set_s_xy_local1(eng::Instance& self, double x, double y) {
    DesignXY d = read(self);
    set_s_xy_local1(d, x, y);
    write_point(self, d);
}

double design_height(double dpi_ratio) { return std::floor(kDesignHeight + kTallBand * dpi_ratio); }

double dpi_fix_y_hub(double dpi_ratio) { return kTallBand * dpi_ratio; }

// The globals change first, since the view and the app's design size are taken from them.
void set_dpi(double width, double height, std::optional<double> shrink) {
    // A broken setting must not leave the app without a design space.
    if (!(width > 0) || !std::isfinite(width)) width = kDesignWidth;
    if (!(height > 0) || !std::isfinite(height)) height = kDesignHeight;
    global.GWV = width;
    global.GHV = std::floor(height);
    global.GHS = global.GWV / global.GHV;

    const eng::ViewRect v = eng::view_get();
    eng::view_set(v.x, v.y, global.GWV, global.GHV);

    PortSize port{width, std::floor(height)};
    if (shrink && on_windows() && *shrink > 0 && std::isfinite(*shrink)) {
        // Never larger than the display holds: this session shrinks further, the setting
        // stays as it was, for a larger display next time.
        const eng::WindowArea room = eng::window_usable_area();
        // With no usable area reported, fit equals 1 / shrink and the shrink applies unchanged.
        // Otherwise a 720 x 1280 port with shrink 0.5 asks for double size; a 1920 x 1080 area
        // allows only 0.84375, giving 607.5 x 1080.
        const double fit = room.w > 0 && room.h > 0 ? std::min(room.w / port.w, room.h / port.h) : 1 / *shrink;
        if (fit < 1 / *shrink) {
            port.w *= fit;
            port.h *= fit;
        } else {
            port.w /= *shrink;
            port.h /= *shrink;
        }
    }
    g_port = port;
    // The window takes whole pixels; the frame keeps the design aspect inside it.
    eng::app_set_design_size(global.GWV, global.GHV);
    eng::window_set_size(static_cast<int>(port.w), static_cast<int>(port.h));
    eng::gui_set_size(port.w, port.h);
}

double fit_port_to_window(int w, int h) {
    if (!on_windows() || w <= 0 || h <= 0) return 0;
    // The tighter axis decides: a 720 x 1280 design in a 1000 x 640 window gives max(0.72, 2) = 2,
    // so the port becomes 360 x 640.
    const double shrink = std::max(global.GWV / w, global.GHV / h);
    g_port = PortSize{global.GWV / shrink, global.GHV / shrink};
    eng::gui_set_size(g_port.w, g_port.h);
    return shrink;
}

PortSize port_size() { return g_port; }

}  // namespace game
