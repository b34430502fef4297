#include "guns/fire.h"

namespace game {

void s_fire(player&, double, std::optional<double>) {
    // stand-in: the trigger pull and its bullets arrive with the guns; nothing leaves yet.
}

}  // namespace game
