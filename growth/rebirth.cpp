#include "growth/rebirth.h"

#include "core/save_store.h"

namespace game {

double IS_RB_OPEN() { return SC_INI_R("game_db", "g_guide_r", 0) >= 6 ? 1 : 0; }

}  // namespace game
