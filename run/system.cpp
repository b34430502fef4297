#include "run/system.h"

namespace game {

void system::create() {
    for (std::size_t k = 0; k < 5; ++k) {
        sys2p_str.set(k, "");
        sys2p_v.set(k, -999);
    }
    sys2p_do = 0;
}

}  // namespace game
