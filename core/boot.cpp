#include "core/boot.h"

#include "art/art.h"
#include "core/global.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "run/rooms.h"

namespace game {

namespace {

// stand-in: the title screen ui_logo arrives with the hub screens; this does what its
// Create does before anything else: the design space, the save's first launch, the app
// controller.
struct title_standin : eng::Object<title_standin> {
    void create() override {
        global.SSN = 0;
        global.GWV = 720;
        global.GHV = 1280;
        global.GHS = 0.5625;
        Pfirst();
        global.dpi_fix_y = 0;
        sys_all_ensure();
    }
};

}  // namespace

void boot(eng::World& w) {
    // Sprites and sounds exist before any room draws or plays.
    art_load();
    w.add_room({0, [](eng::World& wd) { wd.create<title_standin>(0, 0); }});
    add_run_rooms(w);
}

}  // namespace game
