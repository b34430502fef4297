#include "hub/sys_level.h"

#include "core/global.h"
#include "core/save_store.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"
#include "hub/draw_ui_high.h"
#include "guide/guide.h"
#include "core/app_services.h"

namespace game {

// stand-in: the star theatre arrives with its own work
void sys_level::create() {
    depth = 0;
    // The first visit marks the story as seen, so the intro plays only once, and welcomes
    // the player with the companion's beat.
    const char* own = platform() == Platform::ios ? "g_guide_ios" : "g_guide_r";
    const bool first_visit = SC_INI_R("game_db", own, 0) == 0;
    for (const char* key : {"g_guide_r", "g_guide_ios"})
        if (SC_INI_R("game_db", key, 0) < 1) SC_INI_W("game_db", key, 1);
    if (first_visit) guide_do(17);
    // The plain design view, whatever room came before.
    eng::view_set(0, 0, 720, global.GHV);
    eng::instance_create<draw_ui_high>(0, 0);
}

void sys_level::step() { atime += 0.1; }

void sys_level::draw() {
    const double top = eng::view_get().y + global.dpi_fix_y;
    eng::draw_rectangle_colour(0, top, 720, top + global.GHV, 0x3A1A2A, 0x3A1A2A, 0x100810, 0x100810, false);
    eng::draw_set_colour(0x7D1BFF);
    eng::draw_rectangle(60, top + 900, 660, top + 960, false);   // the stage
    eng::draw_set_colour(0xFFFFFF);
}

}  // namespace game
