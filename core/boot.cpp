#include "core/boot.h"

namespace game {

void boot(eng::World& w) {
    // stand-in: the title room arrives with the title screen
    w.add_room({0, {}});
}

}  // namespace game
