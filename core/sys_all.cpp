#include "core/sys_all.h"

#include "core/message_box.h"
#include "core/save_store.h"
#include "engine/world/world.h"

namespace game {

void sys_ALL::create() {
    persistent = true;
    // Before anything can emit.
    part_init(*this);
}

void sys_ALL::alarm(int n) {
    if (n == 5) {
        // The save failed its test: tell the player, then end the app once the box is gone.
        ui_info* box = savef_info();
        call_die = box ? box->id() : -1;
        gameend = 9;
    }
}

sys_ALL* sys_all_ensure() {
    if (sys_ALL* app = eng::first<sys_ALL>()) return app;
    return eng::instance_create<sys_ALL>(0, 0);
}

}  // namespace game
