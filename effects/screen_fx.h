#pragma once
// Effects on the whole screen or the frame rate, and a few small puffs: the screen shake,
// the screen-edge hit burst, the theatre curtain, the heart cut-in of a lord's lost life,
// the end-of-run photo, hue-shifted sprite copies, the frame-rate guards, the awakening
// button sparkle, step and jump puffs, the refusal feedback and the lock ring of a lord.
#include "engine/world/instance.h"

namespace game {

struct player;

// Starts a shake of `frames` steps unless one runs.
void ui_shake(double frames);
// A burst along one screen edge: 0 right, 1 bottom, 2 left, 3 top.
void ui_hit_ef(double side);
// Replaces the run's photo with a capture around the hero, read as this frame's scene is drawn.
void create_photo();
// Frame 0 of the sprite with its hue turned by `hue` (0-1 a full turn); the caller owns the
// new sprite. -1 for an unknown sprite.
int create_sprite_hue(double sprite, double hue);
// 1 when the frame rate is low and more player bullets exist than it can bear.
double keep_fps_clear_bu();
// The number of summons to create, thinned when the frame rate is low and too many exist.
double keep_fps_clear_ojj(double count);
// Sparkle on awakening button slot 0-3 of the hero.
void akss_ef(const player& hero, double slot);
// The current map's footstep puff at the caller, and its step sound.
void step_ef(const eng::Instance& self, double count);
// The puff of an extra jump at the caller.
void ef_exjump(const eng::Instance& self);
// Refusal feedback at a point.
void ef_cancel(double x, double y);
// A red lock ring following the calling lord at a vertical offset, growing by `growth`.
void c_ef_weak(const eng::Instance& lord, double offset, double growth);
// Closes every lock ring.
void off_ef_weak();

// The red curtain that sweeps down when the hub switches to the theatre.
struct ef_down_change : eng::Object<ef_down_change> {
    FIELDS(ef_down_change,
        (double, show_back, 1)
        (double, back_x, 0)       // the curtain's lower edge, in design px
        (double, phase, 1)
        (double, cc, 0))

    void create() override;
    void step() override;
    void draw() override;
};

// The heart cut-in when a lord loses one of its lives; x and y are design points.
struct ef_heart : eng::Object<ef_heart> {
    FIELDS(ef_heart,
        (double, pp, 0)
        (double, atime, 0)
        (double, atime2, 0)
        (double, atime3, 0)
        (double, cc, 0xFFFFFF))

    void create() override;
    void step() override;
    void draw() override;
};

}  // namespace game
