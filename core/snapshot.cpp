#include "core/snapshot.h"

namespace game {

void save_now() {
    // stand-in: the run snapshot arrives with the end-of-run work; nothing is written yet.
}

}  // namespace game
