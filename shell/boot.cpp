#include "shell/boot.h"

#include "art/art.h"
#include "engine/gfx/draw.h"
#include "hub/ui_logo.h"
#include "objects/sys_level.h"
#include "run/rooms.h"

namespace game {

void boot(eng::World& w) {
    // Sprites and sounds exist before any room draws or plays.
    art_load();
    // The app opens on the title. Each room's scene has what it will draw painted ahead;
    // what the room before asked for and never drew is let go as a room begins.
    w.add_room({0, [](eng::World& wd) {
                    eng::sprite_flush_all();
                    wd.create<ui_logo>(0, 0);
                }});
    add_run_rooms(w);
    // The hub room holds its controller and nothing else.
    w.add_room({kHubRoom, [](eng::World& wd) {
                    eng::sprite_flush_all();
                    wd.create<sys_level>(0, 0);
                }});
}

}  // namespace game
