#pragma once
// The small effect objects that give hits, shots, kills and skills their punch, and the
// creators that make them and hold their density caps.
//
// Every creator returns the new instance so the caller can change its kind, colour, scale,
// alpha, depth or motion in the same step; a refused effect returns nullptr. Colours are
// 0xBBGGRR; -1 is untinted (drawn white).
#include <string>
#include <string_view>

#include "engine/world/instance.h"

namespace game {

struct ef_circle;
struct o_qq;
struct sys_ALL;

// Default depths: effects sit in front of the duel, the screen flash in front of them all.
inline constexpr double kDepthFlash = -1000;
inline constexpr double kDepthGlow = -30;
inline constexpr double kDepthFire = -25;
inline constexpr double kDepthDroplet = -20;

// A full-screen flash: the sprite flash at the screen centre (type 1) or a rectangle over
// the whole screen (any other type).
struct ef_flash : eng::Object<ef_flash> {
    FIELDS(ef_flash,
        (double, type, 1)
        (double, true_time, 0)    // 1: fades in plain steps, ignoring the game speed
        (double, cc, 0)           // colour
        (double, time, 1)         // fade rate: alpha falls by time / 10 a step
        (double, xscale, 2)
        (double, yscale, 2)
        (double, flash_ef, 1)     // the screen-flash setting when made
        (double, sp_flag, 0)      // 1: full strength whatever the setting
        (double, flash_h, 1380))  // lower edge of the rectangle

    void create() override;
    void step() override;
    void draw() override;

private:
    // Washes alive together are drawn as one: the first of them drawn draws the others with
    // it (draw_stack), and they skip the step it did so.
    long long stacked_on_ = -1;
    double wash_alpha() const;
    bool covers_view() const;
    bool draw_stack();
};
// On at start. Tests turn it off to draw the same washes one by one.
void ef_flash_set_stacking(bool on);

// A glow that blooms and vanishes in a few steps; it stays on its spot of the staircase.
struct ef_glow : eng::Object<ef_glow> {
    FIELDS(ef_glow,
        (double, size, 0.5)       // growth
        (double, sy, 0)
        (double, ny, 0)
        (double, asp, 1)          // pace factor
        (double, img_speed, 0))   // animation of its sprite, scaled by the game speed

    void create() override;
    void step() override;
    void draw() override;
};

// A blur ring that expands (type 0) or closes in on an instance (type 1).
struct ef_blured : eng::Object<ef_blured> {
    FIELDS(ef_blured,
        (double, size, 0.5)
        (double, sy, 0)
        (double, ny, 0)
        (double, type, 0)
        (double, myid, -1)        // instance a closing ring sits on
        (double, spp, 0.1))       // pace

    void create() override;
    void step() override;
    void draw() override;
};

// A muzzle flame: two steps.
struct ef_fire : eng::Object<ef_fire> {
    void create() override;
    void step() override;
    void draw() override;
};

// A droplet or spark that is flung out and falls, or homes on a target.
struct obj_point : eng::Object<obj_point> {
    FIELDS(obj_point,
        (double, size, 0.2)
        (double, sy, 0)
        (double, ny, 0)
        (double, spp, 1)          // speed along its direction
        (double, gsp, -10)        // vertical fall speed, negative upward
        (double, auto_, 0)        // 1: homing (alarm 1 sets it)
        (double, tx, 0)
        (double, ty, 0)
        (double, tid, 0)          // instance to home on, 0 none
        (double, is_blood, 0)     // 1: the hero's blood (read by callers)
        (double, rotate, 0)       // 1: turns 1 degree a step
        (double, hit_ef, 1))      // the hit-effects setting when made; 0 hides it

    void create() override;
    void step() override;
    void alarm(int n) override;
    void draw() override;
};

// A generic sprite effect whose behaviour is switched on by the flags of ef_flag:
// 0 grow, 1 shrink, 2 fade in, 3 fade out, 4 speed up, 5 brake, 6 spin, 7 and 8 sway.
struct obj_ef : eng::Object<obj_ef> {
    FIELDS(obj_ef,
        (double, size, 1)
        (double, sy, 0)
        (double, ny, 0)
        (double, fv, 0.1)         // rate factor of every flag
        (double, spp, 0)
        (double, gsp, 0)          // fall speed; gravity while above 0
        (double, life, -10)       // off; 0 or more counts down, then fades out
        (double, atime, 0)
        (std::string, txt, "")
        (double, txt_font, 0)
        (eng::GArray, ef_flag, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
        (double, myid, -1)        // scenery piece to ride on
        (double, realx, 0)
        (double, realy, 0)
        (double, lock_xscale, 1)
        (double, lock_yscale, 1))

    void create() override;
    void step() override;
    void draw() override;
};

// ---- creators -----------------------------------------------------------------------------
// Re-arms a rectangle flash of the same colour, else makes a new sprite flash.
ef_flash* c_ef_flash(double colour, double rate);
// The sprite flash's wash is a big picture: a scene that may flash has its looks painted
// ahead (see eng::sprite_prefetch), so its first flash costs no step.
void ef_flash_prefetch();
// A hit glow; above 50 glows every droplet loses 0.1 alpha.
ef_glow* c_ef_hit(double x, double y, double scale, double colour);
ef_circle* c_ef_circle(double x, double y, double size, double colour);
ef_blured* c_ef_blured(double x, double y, double size, double colour);
// A droplet; above 100 droplets every one loses 0.1 alpha.
obj_point* c_ef_blood(double x, double y, double size, double speed, double direction, double colour);
// nullptr when more than 30 glows exist and the scale is below 0.5.
ef_glow* c_ef_glow(double x, double y, double scale, double colour);
// nullptr when more than 50 flames exist.
ef_fire* c_ef_fire(double x, double y, double scale, double angle);
// The thrown-away gun; its side follows the caller, not the point.
o_qq* c_ef_qq(const eng::Instance& caller, double x, double y, double direction, double scale, double sprite);
obj_ef* c_ef(double x, double y, double depth);

// Reads a setting of the app controller (0 or 1 switches and the like); `fallback` without one.
double app_setting(double sys_ALL::*setting, double fallback);

}  // namespace game
