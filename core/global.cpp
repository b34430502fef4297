#include "core/global.h"

namespace game {

Globals global;

}  // namespace game
