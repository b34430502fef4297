// The camera follows the hero: full view, the overlay zooms, the sway, the lord-fight pan.
#include <cmath>

#include "core/easing.h"
#include "core/global.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "equipment/floor_shop.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/run_fields.h"
#include "player/stages.h"

namespace game {

namespace {

// Draws from the cosmetic generator, not through the eng::random calls used by the damage code.
double shake(double r) { return eng::cosmetic_rng().irand2(-r, r); }

// Tells the overlay that opened the zoom that the view has settled.
void zoom_done() { floor_shop_view_ok(); }

}  // namespace

// Each mode computes a new view from the current one, and a single view_set at the end applies it;
// an unknown mode keeps the view. Mode 2 hands over to 4 and mode 3 to 0 when they finish. A dead
// hero leaves the view where it was.
void stage_camera(player& self) {
    if (self.die > 0) return;
    const eng::ViewRect v = eng::view_get();
    const double X = v.x, Y = v.y, W = v.w, H = v.h;
    const double GHV = global.GHV, GWV = global.GWV, GHS = global.GHS;
    const double x = self.x, y = self.y;
    double nx = X, ny = Y, nw = W, nh = H;
    // The camera rises with a high jump, by up to 200 pixels.
    const double rise = y < 950 ? std::max((y - 950) / 2, -200.0) : 0;

    switch (static_cast<int>(self.camara_type)) {
    case 0: {
        // Widens back to full view. The width follows the height, so the proportions hold: half of
        // GHV gives 360. An overshoot is corrected on the next step by the exact full size.
        if (H < GHV) {
            nh = H + std::floor(27 / GHS);
            nw = 720 * nh / GHV;
        } else {
            nw = 720;
            nh = GHV;
        }
        double xt = 10 * run_num(&system::ui_tx1);
        // With the hero at y 750 the rise is -100; from y 550 upwards it stays at -200.
        double yt = 10 * run_num(&system::ui_ty1) + rise;
        nx = SC_VS_TO(X, xt);
        ny = SC_VS_TO(Y, yt);
        double a1 = self.alarms[1];
        if (a1 > 5) {
            nx += shake(6);
            ny += shake(6);
        } else if (a1 >= 1) {
            nx += shake(2);
            ny += shake(2);
        }
        break;
    }
    case 1:
    case 7: {
        // Both modes close in to 0.4 of the full height and differ in rounding and vertical
        // offset. Once there, zoom_done runs on every step the mode lasts.
        const bool seven = self.camara_type == 7;
        const double target = seven ? std::floor(0.4 * GHV) : 0.4 * GHV;
        if (H > target) {
            nh = SC_VS_TO(H, target);
            nw = 720 * nh / GHV;
        } else {
            zoom_done();
        }
        nx = x - nw / 2;
        // The factor grows from 0 at full view to 1 at the target, so the view moves to the hero
        // as it narrows. With GHV 1280 and nh 896 it is 384 / 768, or 0.5.
        ny = seven ? SC_VS_TO(Y, (y - 130) * (GHV - nh) / std::floor(0.6 * GHV))
                   : SC_VS_TO(Y, (y - 100) * (GHV - nh) / (0.6 * GHV));
        nx = eng::clamp(nx, 0, 720 - W);
        break;
    }
    case 2: {
        const double target = 0.4 * GHV;
        if (H > target) {
            nh = SC_VS_TO(H, target);
            nw = 720 * nh / GHV;
        } else {
            zoom_done();
            self.camara_type = 4;
            // Restarting the sway's phase puts both sines near 0, so mode 4 takes over without a
            // vertical jump.
            self.atime_slow = 0;
        }
        nx = eng::clamp(x - nw / 2, 0, 720 - W);
        ny = (y - 300) * (GHV - nh) / (0.6 * GHV);
        break;
    }
    case 4:
        self.atime_slow += 0.05;
        nx = x - W / 2 + 3 * std::sin(self.atime_slow / 1.5);
        ny = y - 300 + 5 * std::sin(self.atime_slow);
        break;
    case 3:
        if (H < GHV) {
            nw = W + 27;
            nh = H + std::floor(27 / GHS);
        } else {
            nw = 720;
            nh = GHV;
            self.camara_type = 0;
        }
        nx = SC_VS_TO(X, 0);
        // Tying y to x brings the view back to the corner along a straight line.
        ny = nx * GHS;
        nx = eng::clamp(nx, 0, 720 - nw);
        break;
    case 5: {
        if (H > std::floor(0.875 * GHV)) {
            nw = W - 9;
            nh = H - std::floor(9 / GHS);
        } else {
            nw = std::floor(0.875 * GWV);
            nh = std::floor(0.875 * GHV);
        }
        // The view is 630 wide here, leaving 90 to scroll. Hero x from 75 to 645 maps onto 0 to
        // 90, so x 360 gives 45.
        double xt = (x - 75) / 570 * 90;
        nx = SC_VS_TO(X, xt);
        ny = SC_VS_TO(Y, rise);
        if (self.alarms[1] > 0) {
            // Shake is half the remaining alarm, held between 3 and 10: an alarm of 12 shakes by
            // 6.
            double r = eng::clamp(self.alarms[1] / 2, 3, 10);
            nx += shake(r);
            ny += shake(r);
        }
        break;
    }
    case 6: {
        const double target = std::floor(0.5 * GHV);
        if (H > target) {
            nh = SC_VS_TO(H, target);
            nw = 720 * nh / GHV;
        }
        nx = eng::clamp(x - nw / 2, 0, 720 - W);
        ny = (y - 430) * (GHV - nh) / target;
        break;
    }
    default:
        break;
    }
    eng::view_set(nx, ny, nw, nh);
    // The particle system moves with the view, so its particles keep their place on screen; a
    // negative handle is skipped.
    const int act = parts()._p_act;
    if (act >= 0) eng::part_system_position(act, nx, ny);
}

}  // namespace game
