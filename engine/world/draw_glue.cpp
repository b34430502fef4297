/*
 * Fills a world's drawing hooks with functions that capture nothing, so that a pass steps and
 * opens the particles first, offers them each instance's depth in between, and finishes them last.
 */
#include "engine/world/draw_glue.h"

#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"

namespace eng {

void draw_self(const Instance& inst) {
    // A negative index means no sprite, so nothing is drawn.
    if (inst.sprite_index < 0) return;
    draw_sprite_ext(static_cast<int>(inst.sprite_index), inst.image_index, inst.x, inst.y,
                    inst.image_xscale, inst.image_yscale, inst.image_angle,
                    static_cast<int>(inst.image_blend), inst.image_alpha);
}

void connect_drawing(World& w) {
    World::DrawHooks& h = w.draw_hooks();
    h.default_draw = [](Instance& i) { draw_self(i); };
    h.before_draw = [] {
        particles_step_all();
        draw_begin_world();
        particles_draw_begin();
    };
    h.before_instance = [](double depth) { particles_draw_until(depth); };
    h.after_draw = [] { particles_draw_finish(); };
    h.before_gui = [] { draw_begin_gui(); };
}

}  // namespace eng
