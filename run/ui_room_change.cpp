/*
 * Runs the curtain through phases held in pp: step() drops it, asks for the room change once it is
 * down, destroys the mode select, waits for alarm 0, then lifts the curtain and destroys itself.
 * It must be persistent, since the later phases run after the room change.
 */
#include "run/ui_room_change.h"

#include <cmath>

#include "art/art.h"
#include "art/art.h"
#include "core/design_space.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/sound.h"
#include "core/ui_basic.h"
#include "effects/effects.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"
#include "hub/ui_start.h"
#include "objects/system.h"

namespace game {

namespace {

void destroy_mode_select() {
    if (ui_start* start = eng::first<ui_start>()) eng::instance_destroy(*start);
}

}  // namespace

void ui_room_change::create() {
    persistent = true;
    depth = -21111;
    scale = 1.06875 / global.GHS;
}

void ui_room_change::step() {
    atime += 0.1;
    view_v_set(*this);
    if (pp == 0) {
        ease(curtain_y, 1300, 0.07);
        ease(mx, -1100, 0.1);
        ease(my, 1050, 0.2);
        // The ease aims at 1300, past this threshold, so an approach that slows near its target
        // still crosses 1280.
        if (curtain_y > 1280) {
            pp = 1;
            // Saved before the zeroing, or the offset would be lost. draw() subtracts both values:
            // an offset of 100 counts as 100 + 0 during the fall and 0 + 100 afterwards, so the
            // curtain does not jump.
            keep_fix_y = global.dpi_fix_y;
            global.dpi_fix_y = 0;
            rm_to(room_id);
        }
    } else if (pp == 1) {
        if (eng::Instance* fire = c_ef_fire(200, 765 + keep_fix_y, 5, 0)) fire->depth = -22222;
        if (eng::Instance* glow = c_ef_glow(200, 765 + keep_fix_y, 1, 0xFFFFFF)) glow->depth = -22222;
        SC_Sound(sound_of("snd_14"), 1.3);
        destroy_mode_select();
        // No branch of step() handles 2, so the curtain holds until alarm 0 sets 3.
        pp = 2;
        alarms[0] = 3;
    } else if (pp == 3) {
        ease(curtain_y, -300, 0.1);
        if (mx > -1700) mx -= 10;
        if (curtain_y < -198) {
            destroy_mode_select();
            eng::instance_destroy(*this);
        }
    }
}

void ui_room_change::alarm(int n) {
    if (n != 0) return;
    pp = 3;
    if (system* s = eng::first<system>()) s->alarms[1] = 1;
}

void ui_room_change::draw() {
    const int spr = sprite_of("spr_curtain");
    const double y = -1280 + curtain_y - global.dpi_fix_y - keep_fix_y;
    eng::draw_sprite_ext(spr, 0, 360 + std::sin(atime / 3), y + 3 * std::sin(atime / 3),
                         -1.5 + 0.01 * std::sin(atime / 5), scale, 0.5 * std::sin(atime / 8),
                         0xFFFFFF, 1);
    eng::draw_sprite_ext(spr, 0, 360 + std::sin(atime / 2), y - 20 + 5 * std::sin(atime / 3),
                         1.5 + 0.01 * std::sin(atime / 5), scale, 0, 0xFFFFFF, 1);
    // Eased here and not in step(), so the picture's scale advances once per draw.
    ease(ms, 1.5, 0.1);
    if (gun_spr >= 0)
        eng::draw_sprite_ext(static_cast<int>(gun_spr), 0, mx, my + keep_fix_y, ms, ms, 0, 0xFFFFFF, 1);
}

}  // namespace game
