#pragma once
// The design space every screen lays out in (720 wide, global.GHV tall), how the window,
// the frame and the view are fitted to it, and the conversions from design to room pixels.
//
// A screen converts each design point just before drawing or testing it:
//     view_v_set(self);                 // in Create and in each Step / Draw that converts
//     set_s_xy_local(self, 360, 640);   // then draws at self.s_x, self.s_y
// The results land in the caller's fields sxs, sys (room pixels per design pixel), sxx, syy
// (room position of the design origin) and s_x, s_y (the last converted point). A type that
// declares them among its FIELDS gets them there; any other instance gets them as fields by
// name. Code that keeps the values in a plain struct uses DesignXY.
#include <optional>

namespace eng {
class Instance;
}

namespace game {

inline constexpr double kDesignWidth = 720;
inline constexpr double kDesignHeight = 1280;
inline constexpr double kTallBand = 304;   // extra rows at dpi_ratio 1

struct DesignXY {
    double sxs = 1, sys = 1;
    double sxx = 0, syy = 0;
    double s_x = 0, s_y = 0;
};

// Scales and origin from the view as it is now (syy includes global.dpi_fix_y).
void view_v_set(DesignXY& d);
// From the view's position now and the scale of the last view_v_set.
void set_s_xy(DesignXY& d, double x, double y);
// From the values the last view_v_set stored: the usual form inside a Draw.
void set_s_xy_local(DesignXY& d, double x, double y);
// No vertical origin: for a surface whose top row is the view's top.
void set_s_xy_local1(DesignXY& d, double x, double y);

// The same on an instance's fields.
void view_v_set(eng::Instance& self);
void set_s_xy(eng::Instance& self, double x, double y);
void set_s_xy_local(eng::Instance& self, double x, double y);
void set_s_xy_local1(eng::Instance& self, double x, double y);

// The design height for a tall-screen setting: floor(1280 + 304 x dpi_ratio).
double design_height(double dpi_ratio);
// The tall-screen offset the hub uses: 304 x dpi_ratio.
double dpi_fix_y_hub(double dpi_ratio);

// Fits the app to a design size: global.GWV / GHV / GHS, the view's size, and the port
// (window, frame and screen-space layer). On the desktop a shrink divides the port.
void set_dpi(double width, double height, std::optional<double> shrink = std::nullopt);

// The desktop window was resized to w × h by the player: the shrink that fits the design
// into it (the letterbox's), with the port and the screen-space layer following it. The
// window keeps the size the player gave it. Returns 0 (and changes nothing) off the desktop.
double fit_port_to_window(int w, int h);

// The port set by the last set_dpi: the window's pixels on the desktop (not rounded), the
// design pixels of the whole view on phones.
struct PortSize {
    double w = kDesignWidth, h = kDesignHeight;
};
PortSize port_size();

}  // namespace game
