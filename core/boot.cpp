#include "core/boot.h"

#include "run/rooms.h"

namespace game {

void boot(eng::World& w) {
    // stand-in: the title room arrives with the title screen
    w.add_room({0, {}});
    add_run_rooms(w);
}

}  // namespace game
